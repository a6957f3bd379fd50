#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/datamodel/detail/DMConnection.h"
#include "ZorControl/general/datamodel/detail/DMData.h"
#include "ZorControl/general/datamodel/detail/FieldEncode.h"

#include "classlib/ReadWriteSync.h"

#include <atomic>
#include <exception>
#include <memory>

namespace ZorControl {

// One record tree behind a many-readers, one-writer lock, filled by the
// replies of its connection. Open sends the request, Close stops it. A change
// of the tree notifies the data sources on the thread that made it.
//
// An active dataset closes when it is destroyed; when its connection goes
// away it is no longer active (nothing can be sent then). Nothing else closes it.
class ZORCONTROL_EXPORT TDMDataSet : public TDMBase {
public:
    explicit TDMDataSet(QObject* owner = nullptr);
    ~TDMDataSet() override;

    bool GetActive() const { return active_.load(); }
    void SetActive(bool value);
    void Open();
    void Close();

    TDMConnection* GetDMConnection() const;
    void SetDMConnection(TDMConnection* connection);

    // The path of the list kept sorted, and its sort.
    QString GetSortPath() const;
    void SetSortPath(const QString& path);
    TSortType GetSortType() const;
    QString GetSortField() const;
    // Keeps the sort and sorts the list at the sort path, under the write lock.
    // A path that leads to no list is logged as "(path)无效的字段" and sorts
    // nothing; it raises no error.
    void Sort(const QString& field, TSortType sortType);

    // Under the write lock: a root record of another class (or none) is
    // replaced by a new one of the class, sorted and announced.
    void SetDMDataItemClass(const TDMClass& itemClass);

    // The root record (or none) under the read lock; every BeginRead needs its EndRead.
    TDMDataBase* BeginRead();
    void EndRead();
    // The root record (or none) under the write lock, inside its update
    // bracket; EndWrite closes the bracket (which notifies) and unlocks.
    TDMDataBase* BeginWrite();
    void EndWrite();

    // The id of the dataset's latest request.
    qint32 GetRequestID() const { return requestId_.load(); }
    void SetRequestID(qint32 id) { requestId_.store(id); }

    // The root record's change handler: the notice goes to the data sources.
    void DoDataChanged(TDMDataBase* sender);

    TOnDataFilled GetOnDataFilled() const;
    void SetOnDataFilled(TOnDataFilled handler);
    TOnBeforeCombine GetOnBeforeCombine() const;
    void SetOnBeforeCombine(TOnBeforeCombine handler);
    TOnBeforeFillData GetOnBeforeFillData() const;
    void SetOnBeforeFillData(TOnBeforeFillData handler);
    TOnAfterFillData GetOnAfterFillData() const;
    void SetOnAfterFillData(TOnAfterFillData handler);

protected:
    void SenderRemoved() override;

private:
    void sortRoot();

    std::atomic<bool> active_{false};
    std::unique_ptr<TDMDataBase> root_;
    std::atomic<qint32> requestId_{0};
    classlib::TReadWriteSync lock_;
    // Guards the handlers and the sort settings, which the main thread sets
    // while the role's thread reads them.
    mutable std::mutex settingsMutex_;
    TOnDataFilled onDataFilled_;
    TOnBeforeCombine onBeforeCombine_;
    TOnBeforeFillData onBeforeFillData_;
    TOnAfterFillData onAfterFillData_;
    QString sortPath_;
    TFieldEncode sortEncode_;
    TSortType sortType_ = stNone;
    QString sortField_;
};

// Holds a dataset's read lock for a scope; without a dataset it holds nothing.
class ZORCONTROL_EXPORT TDMReadLock {
public:
    explicit TDMReadLock(TDMDataSet* dataSet) : dataSet_(dataSet), root_(dataSet ? dataSet->BeginRead() : nullptr) {}
    ~TDMReadLock()
    {
        if (dataSet_)
            dataSet_->EndRead();
    }
    TDMReadLock(const TDMReadLock&) = delete;
    TDMReadLock& operator=(const TDMReadLock&) = delete;

    // The root record, none without a dataset or a root record.
    TDMDataBase* Root() const { return root_; }

private:
    TDMDataSet* dataSet_;
    TDMDataBase* root_;
};

// Holds a dataset's write lock, inside its update bracket, for a scope. The
// closing notice may throw, and its error goes on to the caller; when the scope
// is already left by an error, that one goes on and the notice's is dropped.
class ZORCONTROL_EXPORT TDMWriteLock {
public:
    explicit TDMWriteLock(TDMDataSet& dataSet) : dataSet_(dataSet), root_(dataSet.BeginWrite()) {}
    ~TDMWriteLock() noexcept(false)
    {
        if (std::uncaught_exceptions() == errorsInFlight_) {
            dataSet_.EndWrite();
            return;
        }
        try {
            dataSet_.EndWrite();
        } catch (...) {
        }
    }
    TDMWriteLock(const TDMWriteLock&) = delete;
    TDMWriteLock& operator=(const TDMWriteLock&) = delete;

    // The root record, none without one.
    TDMDataBase* Root() const { return root_; }

private:
    TDMDataSet& dataSet_;
    TDMDataBase* root_;
    int errorsInFlight_ = std::uncaught_exceptions();
};

}  // namespace ZorControl

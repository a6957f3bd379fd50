#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/datamodel/DMData.h"
#include "ZorControl/general/datamodel/DMDataSet.h"
#include "ZorControl/general/datamodel/FieldEncode.h"

#include <QString>

#include <mutex>

// What the data-model grid, tree list and headers share: reading the record
// tree and taking change notices from the thread that made the change.
namespace ZorControl {

class TDMDataSourceLink;

// Holds a dataset's read lock for a scope; Root() is the root record, none
// without a dataset or a root record.
class ZORCONTROL_EXPORT TDMReadLock {
public:
    explicit TDMReadLock(TDMDataSet* dataSet);
    ~TDMReadLock();
    TDMReadLock(const TDMReadLock&) = delete;
    TDMReadLock& operator=(const TDMReadLock&) = delete;

    TDMDataItem* Root() const { return root_; }

private:
    TDMDataSet* dataSet_;
    TDMDataItem* root_;
};

// Holds a dataset's write lock, inside its update bracket, for a scope.
class ZORCONTROL_EXPORT TDMWriteLock {
public:
    explicit TDMWriteLock(TDMDataSet& dataSet) : dataSet_(dataSet) { dataSet_.BeginWrite(); }
    ~TDMWriteLock() { dataSet_.EndWrite(); }
    TDMWriteLock(const TDMWriteLock&) = delete;
    TDMWriteLock& operator=(const TDMWriteLock&) = delete;

private:
    TDMDataSet& dataSet_;
};

// The list at a path from a record; none when the value there is no list.
ZORCONTROL_EXPORT TDMData* ListAtPath(TDMDataItem* record, TFieldEncode& path);
// The text of the field of a list's record; empty for an index beyond the
// list, an empty slot or a Null field.
ZORCONTROL_EXPORT QString RecordFieldText(const TDMData& list, int index, const QString& field);

// Keeps a control's change notices, which run on the changing thread, from
// touching the control while or after it is destroyed: Run runs its work
// under a lock while the control lives; Close (the control's destructor)
// waits for work in progress and makes later work do nothing. Settings that
// the notices read (the field path) are changed under Run too.
class ZORCONTROL_EXPORT TDMNoticeGuard {
public:
    template <typename Work>
    void Run(Work work)
    {
        std::lock_guard lock(mutex_);
        if (alive_)
            work();
    }
    void Close();

private:
    std::mutex mutex_;
    bool alive_ = true;
};

// The count of the list at the link's path, read under the dataset's read
// lock; 0 without data or when the path leads to no list.
ZORCONTROL_EXPORT int ListCountOf(TDMDataSourceLink& link);

}  // namespace ZorControl

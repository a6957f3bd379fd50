#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/datamodel/DMDataSet.h"
#include "ZorControl/general/events/Events.h"

#include <QEvent>
#include <QPointer>

#include <mutex>

namespace ZorControl {

class TDMDataSourceLink;

// Passes its dataset's change notices to its handler and then to its links,
// on the thread that changed the data.
class ZORCONTROL_EXPORT TDMDataSource : public TDMBase {
public:
    explicit TDMDataSource(QObject* owner = nullptr) : TDMBase(owner) {}
    // Leaves the dataset before anything of this object is gone, so that a
    // notice running on another thread finishes first.
    ~TDMDataSource() override { SetDMDataSet(nullptr); }

    TDMDataSet* GetDMDataSet() const;
    void SetDMDataSet(TDMDataSet* dataSet);

    TNotifyEvent GetOnDataChanged() const;
    void SetOnDataChanged(TNotifyEvent handler);

    void DataNotification() override;

private:
    mutable std::mutex handlerMutex_;
    TNotifyEvent onDataChanged_;
};

// What a control embeds: a data source, the path from the dataset's root
// record to what the control shows, and the change event. The event runs on
// the thread that changed the data: a control posts itself a
// TDMDataChangedEvent there and re-reads the tree on its own thread.
class ZORCONTROL_EXPORT TDMDataSourceLink : public QObject {
public:
    explicit TDMDataSourceLink(QObject* owner = nullptr);
    ~TDMDataSourceLink() override;

    TDMDataSource* GetDMDataSource() const;
    void SetDMDataSource(TDMDataSource* source);
    QString GetFieldPath() const { return fieldPath_; }
    // Sets the parsed path too; sends no notice.
    void SetFieldPath(const QString& path);
    TFieldEncode& GetFieldPathEncode() { return encode_; }

    TDMDataSet* GetDMDataSet() const;
    // A data source, its dataset and the dataset's root record all exist.
    bool GetHasData() const;

    TNotifyEvent GetOnDataChanged() const;
    void SetOnDataChanged(TNotifyEvent handler);
    void DoDataChanged();

private:
    mutable std::mutex mutex_;
    TDMDataSource* source_ = nullptr;
    QMetaObject::Connection sourceWatch_;
    QString fieldPath_;
    TFieldEncode encode_;
    TNotifyEvent onDataChanged_;
};

// The event a control posts itself from a change notice (the window message
// 32769 of the design): it re-reads the tree when it handles it. Count is what
// the notice read under the read lock (a list's count, or 0).
class ZORCONTROL_EXPORT TDMDataChangedEvent : public QEvent {
public:
    explicit TDMDataChangedEvent(int count = 0) : QEvent(eventType()), count_(count) {}
    static QEvent::Type eventType();
    int Count() const { return count_; }

private:
    int count_;
};

// Posts the event to a control from any thread; nothing when it is gone.
ZORCONTROL_EXPORT void PostDataChanged(const QPointer<QObject>& control, int count = 0);

}  // namespace ZorControl

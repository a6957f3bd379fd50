#pragma once

#include "ZorControl_export.h"

#include <QList>
#include <QObject>

#include <functional>
#include <mutex>

namespace ZorControl {

// A link of the data-model chain: it takes notices from its sender and passes
// them to its receivers (connection -> datasets -> data sources -> links).
// Both directions are watched: a destroyed sender or receiver leaves by itself.
// Notices run on the thread that made the change; the receiver list may be
// changed meanwhile on the main thread.
class ZORCONTROL_EXPORT TDMBase : public QObject {
public:
    explicit TDMBase(QObject* owner = nullptr);
    ~TDMBase() override;

    QObject* GetReceiver(int index) const;
    int GetReceiverCount() const;
    QList<QObject*> Receivers() const;

    // Adds a receiver unless present; this component or its sender is refused
    // with CWrongInsertComponent.
    virtual void InsertNotifyComponent(QObject* component);
    void RemoveNotifyComponent(QObject* component);
    // Passes the notice to every receiver that is a TDMBase, in order.
    virtual void DataNotification();

protected:
    // Holds the receiver list: a receiver leaving meanwhile waits until the
    // lock is let go.
    std::unique_lock<std::recursive_mutex> LockReceivers() const { return std::unique_lock(mutex_); }
    // Calls visit for each receiver, in order, with the list held, so that a
    // receiver destroyed on another thread waits; one removed by a visit on
    // this thread is skipped from then on.
    void ForEachReceiver(const std::function<void(QObject*)>& visit) const;
    TDMBase* GetSender() const;
    void SetSender(TDMBase* sender);
    // The sender was destroyed; the reference is already cleared.
    virtual void SenderRemoved() {}

private:
    void senderDestroyed(QObject* sender);

    mutable std::recursive_mutex mutex_;
    QList<QObject*> receivers_;
    TDMBase* sender_ = nullptr;
    QMetaObject::Connection senderWatch_;
};

}  // namespace ZorControl

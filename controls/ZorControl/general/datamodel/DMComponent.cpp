/*
 * Links data model nodes into chains: a node has at most one sender above it and a list of
 * receivers below it. SetSender() keeps both ends in step, and destroyed signals take out an end
 * that dies. DataNotification() runs down the chain from receiver to receiver. The list is read
 * again while LockReceivers() holds it, so one thread must be able to take that lock repeatedly.
 */
#include "ZorControl/general/datamodel/detail/DMComponent.h"

#include "ZorControl/general/datamodel/detail/DMCommon.h"
#include "ZorControl/general/datamodel/detail/DMConst.h"

namespace ZorControl {

TDMBase::TDMBase(QObject* owner) : QObject(owner) {}

TDMBase::~TDMBase()
{
    SetSender(nullptr);
}

QObject* TDMBase::GetReceiver(int index) const
{
    std::lock_guard lock(mutex_);
    // An index outside the list gives nullptr.
    return receivers_.value(index);
}

int TDMBase::GetReceiverCount() const
{
    std::lock_guard lock(mutex_);
    return int(receivers_.size());
}

QList<QObject*> TDMBase::Receivers() const
{
    std::lock_guard lock(mutex_);
    return receivers_;
}

void TDMBase::InsertNotifyComponent(QObject* component)
{
    if (!component)
        return;
    std::lock_guard lock(mutex_);
    // A node that received from itself, or fed its own sender, would send DataNotification() round
    // in a circle without end.
    if (component == this || component == sender_) {
        DMCommon::WriteError(CWrongInsertComponent);
        return;
    }
    if (receivers_.contains(component))
        return;
    receivers_.append(component);
    // The direct connection removes the pointer in the destroying thread, before the object's
    // memory is released. A queued call would leave a dead pointer in the list until the event
    // loop ran.
    connect(component, &QObject::destroyed, this, [this](QObject* gone) { RemoveNotifyComponent(gone); },
            Qt::DirectConnection);
}

void TDMBase::RemoveNotifyComponent(QObject* component)
{
    std::lock_guard lock(mutex_);
    if (receivers_.removeAll(component) > 0)
        disconnect(component, &QObject::destroyed, this, nullptr);
}

void TDMBase::DataNotification()
{
    ForEachReceiver([](QObject* receiver) {
        if (auto* next = dynamic_cast<TDMBase*>(receiver))
            next->DataNotification();
    });
}

void TDMBase::ForEachReceiver(const std::function<void(QObject*)>& visit) const
{
    const auto lock = LockReceivers();
    // Walks a copy because visit may change the list, and checks the live list so that a receiver
    // removed by an earlier visit is not touched.
    for (QObject* receiver : QList<QObject*>(receivers_))
        if (receivers_.contains(receiver))
            visit(receiver);
}

TDMBase* TDMBase::GetSender() const
{
    std::lock_guard lock(mutex_);
    return sender_;
}

void TDMBase::SetSender(TDMBase* sender)
{
    // The old sender is noted under the lock, but both neighbours are called after its release.
    // Their own locks are thus not taken inside this one, where two nodes relinking at once could
    // block each other.
    TDMBase* old = nullptr;
    {
        std::lock_guard lock(mutex_);
        if (sender == sender_)
            return;
        old = sender_;
        disconnect(senderWatch_);
        sender_ = sender;
        if (sender_)
            senderWatch_ = connect(sender_, &QObject::destroyed, this,
                                   [this](QObject* gone) { senderDestroyed(gone); }, Qt::DirectConnection);
    }
    if (old)
        old->RemoveNotifyComponent(this);
    if (sender)
        sender->InsertNotifyComponent(this);
}

void TDMBase::senderDestroyed(QObject* sender)
{
    {
        std::lock_guard lock(mutex_);
        if (sender != sender_)
            return;
        sender_ = nullptr;
    }
    // Called outside the lock and with sender_ already null, so an override sees the node as
    // detached.
    SenderRemoved();
}

}  // namespace ZorControl

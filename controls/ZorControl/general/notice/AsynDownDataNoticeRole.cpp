/*
 * Ties one object to the notice bus for a single change key and passes arriving notices to a
 * handler. SetActive and SetChangeKey add the object to the bus or take it off, under the handle
 * obtained at construction. Notices come in as Qt events through event(), which hands their value
 * to SetDataChange. mutex_ guards the key, the handler and changes of registration, while active_
 * is atomic because it is also read without the lock.
 */
#include "ZorControl/general/notice/AsynDownDataNoticeRole.h"

namespace ZorControl {

using ZorPlugInterface::DownDataNoticeServices;

TAsynDownDataNoticeRole::TAsynDownDataNoticeRole(QObject* owner)
    : QObject(owner), handle_(ZorPlugInterface::RegisterReceiver(this))
{
}

TAsynDownDataNoticeRole::~TAsynDownDataNoticeRole()
{
    const std::lock_guard lock(mutex_);
    active_ = false;
    deleteFromBus(changeKey_);
}

void TAsynDownDataNoticeRole::addToBus(TChangeKey key) const
{
    if (key == ZorCommandKey::CKNone)
        return;
    // When there is no bus, nothing is registered and the caller is not told.
    if (const auto bus = DownDataNoticeServices.get())
        bus->Add(handle_, key);
}

void TAsynDownDataNoticeRole::deleteFromBus(TChangeKey key) const
{
    if (key == ZorCommandKey::CKNone)
        return;
    if (const auto bus = DownDataNoticeServices.get())
        bus->Delete(handle_, key);
}

bool TAsynDownDataNoticeRole::GetActive()
{
    return active_;
}

void TAsynDownDataNoticeRole::SetActive(bool value)
{
    const std::lock_guard lock(mutex_);
    if (active_ == value)
        return;
    active_ = value;
    if (value)
        addToBus(changeKey_);
    else
        deleteFromBus(changeKey_);
}

TChangeKey TAsynDownDataNoticeRole::GetChangeKey()
{
    const std::lock_guard lock(mutex_);
    return changeKey_;
}

TChangeKey TAsynDownDataNoticeRole::GetChangeKeyEx()
{
    return GetChangeKey();
}

// A new key is registered whether the receiver is active or not: notices then
// arrive and are dropped until Active becomes true.
void TAsynDownDataNoticeRole::SetChangeKey(TChangeKey value)
{
    const std::lock_guard lock(mutex_);
    if (changeKey_ == value)
        return;
    // The old key must leave the bus before it is overwritten, as Delete needs it.
    deleteFromBus(changeKey_);
    changeKey_ = value;
    addToBus(changeKey_);
}

TChangeDataEvent TAsynDownDataNoticeRole::GetOnDataChange()
{
    const std::lock_guard lock(mutex_);
    return onDataChange_;
}

void TAsynDownDataNoticeRole::SetOnDataChange(TChangeDataEvent handler)
{
    const std::lock_guard lock(mutex_);
    onDataChange_ = std::move(handler);
}

QString TAsynDownDataNoticeRole::GetDataNoticeName()
{
    return objectName();
}

// Does not look at active_, so a direct call fires even while inactive. The lock is released
// before the handler runs.
void TAsynDownDataNoticeRole::SetDataChange(qint32 value)
{
    // A copy, so that a handler may replace itself while it runs.
    if (const TChangeDataEvent handler = GetOnDataChange())
        handler(this, value);
}

void TAsynDownDataNoticeRole::SetLocalDataChange(qint32 value)
{
    SetDataChange(value);
}

ZorPlugInterface::TThreadMode TAsynDownDataNoticeRole::GetDataChangeThreadMode()
{
    return ZorPlugInterface::MainThread;
}

bool TAsynDownDataNoticeRole::event(QEvent* event)
{
    if (event->type() != ZorPlugInterface::NoticeEventType)
        return QObject::event(event);
    // Tested on delivery, not on posting, so a notice already queued when the receiver was
    // switched off is dropped here.
    if (active_)
        SetDataChange(static_cast<const ZorPlugInterface::TNoticeEvent*>(event)->wParam());
    return true;
}

}  // namespace ZorControl

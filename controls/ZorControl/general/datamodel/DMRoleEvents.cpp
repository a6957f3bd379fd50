/*
 * Keeps a role's two event handlers, each behind its own lock, so that they can be replaced on one
 * thread while another fires them. The filled and received events share no lock, so one does not
 * hold up the other.
 */
#include "ZorControl/general/datamodel/detail/DMRoleEvents.h"

#include "ZorControl/general/events/Events.h"
#include "ZorControl/general/events/detail/Locked.h"

namespace ZorControl {

TOnDataFilled TDMRoleEvents::GetOnDataFilled() const
{
    return lockedCopy(onDataFilled_, fillLock_);
}

TOnDataReceived TDMRoleEvents::GetOnDataReceived() const
{
    return lockedCopy(onDataReceived_, receiveLock_);
}

void TDMRoleEvents::SetOnDataFilled(TOnDataFilled handler)
{
    lockedAssign(onDataFilled_, std::move(handler), fillLock_);
}

void TDMRoleEvents::SetOnDataReceived(TOnDataReceived handler)
{
    lockedAssign(onDataReceived_, std::move(handler), receiveLock_);
}

void TDMRoleEvents::FireDataFilled(void* filledObject, QObject* flag, qint32& id, bool& cancel) const
{
    // Held until the handler returns, not just while it is read.
    std::lock_guard lock(fillLock_);
    fireEvent(onDataFilled_, nullptr, filledObject, flag, id, cancel);
}

void TDMRoleEvents::FireDataReceived(void* data, void* param, qint32 id) const
{
    std::lock_guard lock(receiveLock_);
    fireEvent(onDataReceived_, nullptr, data, param, id);
}

}  // namespace ZorControl

#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/datamodel/detail/DMConnection.h"

#include <mutex>

namespace ZorControl {

// The two events of a role: each is set, read and fired under a lock of its
// own, held while its handler runs, so that once the connection has cleared it
// it is no longer running and does not run again.
class ZORCONTROL_EXPORT TDMRoleEvents : public IDMConnection {
public:
    TOnDataFilled GetOnDataFilled() const override;
    TOnDataReceived GetOnDataReceived() const override;
    void SetOnDataFilled(TOnDataFilled handler) override;
    void SetOnDataReceived(TOnDataReceived handler) override;

protected:
    // The role is the sender: the connection passes none on.
    void FireDataFilled(void* filledObject, QObject* flag, qint32& id, bool& cancel) const;
    void FireDataReceived(void* data, void* param, qint32 id) const;
    // Re-entrant, so that a role may hold it around all of a request's filling.
    std::recursive_mutex& FillLock() const { return fillLock_; }

private:
    mutable std::recursive_mutex fillLock_;
    TOnDataFilled onDataFilled_;
    mutable std::recursive_mutex receiveLock_;
    TOnDataReceived onDataReceived_;
};

}  // namespace ZorControl

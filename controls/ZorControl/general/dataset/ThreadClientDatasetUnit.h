#pragma once

#include "ZorControl_export.h"

#include "classlib/ClientDataSet.h"

#include <mutex>

namespace ZorControl {

// A client dataset shared between threads. It does not lock by itself: every
// user brackets its access with Lock and UnLock. The lock is re-entrant for
// the thread holding it.
class ZORCONTROL_EXPORT TThreadClientDataSet : public classlib::ClientDataSet {
public:
    TThreadClientDataSet() = default;
    TThreadClientDataSet(const TThreadClientDataSet&) = delete;
    TThreadClientDataSet& operator=(const TThreadClientDataSet&) = delete;

    void Lock() { lock_.lock(); }
    void UnLock() { lock_.unlock(); }

    // For std::lock_guard and std::unique_lock.
    void lock() { Lock(); }
    void unlock() { UnLock(); }
    bool try_lock() { return lock_.try_lock(); }

private:
    std::recursive_mutex lock_;
};

}  // namespace ZorControl

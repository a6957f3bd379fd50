/*
 * Keeps a set of held file names behind a mutex. Enter polls the set until it can insert the name
 * or the time-out ends, and TFileLockHold ties Enter and Leave to a scope. Its construction also
 * completes after a time-out, so users must ask Held() before touching the file.
 */
#include "QuoteStore/files/FileLockManage.h"

#include <thread>

namespace QuoteStore {

std::atomic<std::chrono::milliseconds::rep> TFileLockManage::FTimeout{5000};

std::chrono::milliseconds TFileLockManage::Timeout()
{
    return std::chrono::milliseconds(FTimeout.load());
}

void TFileLockManage::SetTimeout(std::chrono::milliseconds timeout)
{
    FTimeout.store(timeout.count());
}

// Test and insertion share one lock, so two threads cannot both take a name. The set knows no
// owner: a thread entering a name it already holds waits like any other.
bool TFileLockManage::TryTake(const QString& fileName)
{
    std::lock_guard lock(FLock);
    if (FNames.contains(fileName))
        return false;
    FNames.insert(fileName);
    return true;
}

bool TFileLockManage::Enter(const QString& fileName)
{
    // The set's lock is never held while waiting.
    const auto deadline = std::chrono::steady_clock::now() + Timeout();
    // The name is tried before the clock is read, so even a time-out of 0 makes one attempt.
    while (!TryTake(fileName)) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

void TFileLockManage::Leave(const QString& fileName)
{
    std::lock_guard lock(FLock);
    FNames.remove(fileName);
}

bool TFileLockManage::InFind(const QString& fileName) const
{
    std::lock_guard lock(FLock);
    return FNames.contains(fileName);
}

TFileLockHold::TFileLockHold(TFileLockManage& locks, const QString& fileName)
    : FLocks(locks), FFileName(fileName), FHeld(locks.Enter(fileName))
{
}

TFileLockHold::~TFileLockHold()
{
    // After a time-out the name belongs to another holder, and releasing it would let a third one
    // in.
    if (FHeld)
        FLocks.Leave(FFileName);
}

}  // namespace QuoteStore

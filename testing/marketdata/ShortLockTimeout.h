/*
 * Replaces the file lock's shared timeout while the object lives and puts the previous one back at
 * its end.
 */
#pragma once

#include "QuoteStore/files/FileLockManage.h"

#include <chrono>

namespace QuoteStore {

// The file lock's wait shortened for one test.
class ShortLockTimeout {
public:
    explicit ShortLockTimeout(std::chrono::milliseconds timeout) : previous_(TFileLockManage::Timeout())
    {
        TFileLockManage::SetTimeout(timeout);
    }
    ~ShortLockTimeout() { TFileLockManage::SetTimeout(previous_); }
    // A copy would restore the old timeout a second time, at its own end.
    ShortLockTimeout(const ShortLockTimeout&) = delete;
    ShortLockTimeout& operator=(const ShortLockTimeout&) = delete;

private:
    std::chrono::milliseconds previous_;
};

}  // namespace QuoteStore

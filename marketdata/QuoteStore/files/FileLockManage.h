#pragma once

#include "QuoteStore_export.h"

#include <QSet>
#include <QString>

#include <atomic>
#include <chrono>
#include <mutex>

namespace QuoteStore {

// Keeps a reader and a writer of the same history file apart: a file is held
// by its name for the whole of its open, use and close.
class QUOTESTORE_EXPORT TFileLockManage {
public:
    // Takes the name; while another holder has it, waits up to Timeout().
    // False after the time-out.
    bool Enter(const QString& fileName);
    // Releases the name; nothing happens when it is not held.
    void Leave(const QString& fileName);
    bool InFind(const QString& fileName) const;

    // The longest wait for a held name, for every manager (5 seconds).
    static std::chrono::milliseconds Timeout();
    static void SetTimeout(std::chrono::milliseconds timeout);

private:
    bool TryTake(const QString& fileName);

    mutable std::recursive_mutex FLock;
    QSet<QString> FNames;
    static std::atomic<std::chrono::milliseconds::rep> FTimeout;
};

// Holds a name of a manager from construction to destruction.
class QUOTESTORE_EXPORT TFileLockHold {
public:
    TFileLockHold(TFileLockManage& locks, const QString& fileName);
    ~TFileLockHold();
    TFileLockHold(const TFileLockHold&) = delete;
    TFileLockHold& operator=(const TFileLockHold&) = delete;

    bool Held() const { return FHeld; }

private:
    TFileLockManage& FLocks;
    QString FFileName;
    bool FHeld;
};

}  // namespace QuoteStore

#pragma once

#include "ZorControl_export.h"

#include <QString>

#include <deque>
#include <mutex>
#include <optional>

namespace ZorControl {

// The downloads a file role has asked for and not yet received, each with the
// request id it was asked for. The framework's events name the server file and
// the local file, not the request: an arriving file answers the oldest
// outstanding download of its server file that named the same local file, or,
// failing that, the oldest one that named none (the event then names where
// the file landed). Two downloads of one file are answered one each.
// Safe to use from any thread.
class ZORCONTROL_EXPORT TPendingDownloads {
public:
    void Add(const QString& remoteFile, const QString& localFile, qint32 id);
    // The id of the download the file answers, no longer outstanding; nothing
    // when no outstanding download asked for it.
    std::optional<qint32> Take(const QString& remoteFile, const QString& localFile);
    int Count() const;

private:
    struct Download {
        QString remoteFile;
        QString localFile;  // empty: none named
        qint32 id;
    };

    mutable std::mutex mutex_;
    std::deque<Download> downloads_;  // oldest first
};

}  // namespace ZorControl

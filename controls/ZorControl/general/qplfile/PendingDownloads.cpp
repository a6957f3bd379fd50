/*
 * Remembers which request id belongs to each outstanding download, so that an arriving file can be
 * matched to its request; one mutex guards the list.
 */
#include "ZorControl/general/qplfile/detail/PendingDownloads.h"

#include <algorithm>

namespace ZorControl {

void TPendingDownloads::Add(const QString& remoteFile, const QString& localFile, qint32 id)
{
    std::lock_guard lock(mutex_);
    downloads_.push_back({remoteFile, localFile, id});
}

std::optional<qint32> TPendingDownloads::Take(const QString& remoteFile, const QString& localFile)
{
    std::lock_guard lock(mutex_);
    const auto oldestNaming = [&](const QString& named) {
        return std::ranges::find_if(downloads_, [&](const Download& download) {
            return download.remoteFile == remoteFile && download.localFile == named;
        });
    };
    // An exact local name wins over an entry recorded without one. With (a, none, 1) and (a, x, 2)
    // pending, taking (a, x) yields 2 first, then 1.
    auto found = localFile.isEmpty() ? downloads_.end() : oldestNaming(localFile);
    if (found == downloads_.end())
        found = oldestNaming(QString());
    if (found == downloads_.end())
        return std::nullopt;
    const qint32 id = found->id;
    downloads_.erase(found);
    return id;
}

int TPendingDownloads::Count() const
{
    std::lock_guard lock(mutex_);
    return static_cast<int>(downloads_.size());
}

}  // namespace ZorControl

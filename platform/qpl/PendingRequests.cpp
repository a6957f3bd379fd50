/*
 * Holds requests by sequence and hands each out by removing it, so one taken for its reply cannot
 * come up again as expired. The ordered map makes the lists run by rising sequence.
 */
#include "qpl/PendingRequests.h"

namespace qpl {

void PendingRequests::add(Outgoing request)
{
    // Read before the request is moved from; a request already held under this sequence is
    // replaced.
    const std::uint64_t sequence = request.frame.sequence;
    requests_.insert_or_assign(sequence, std::move(request));
}

std::optional<Outgoing> PendingRequests::take(std::uint64_t sequence)
{
    auto node = requests_.extract(sequence);
    if (node.empty())
        return std::nullopt;
    return std::move(node.mapped());
}

std::optional<Outgoing> PendingRequests::takeFirst()
{
    if (requests_.empty())
        return std::nullopt;
    return take(requests_.begin()->first);
}

std::vector<Outgoing> PendingRequests::takeExpired()
{
    // One clock reading judges every request alike.
    const auto now = timeoutClockNow();
    std::vector<Outgoing> expired;
    for (auto it = requests_.begin(); it != requests_.end();) {
        if (it->second.expiredAt(now)) {
            expired.push_back(std::move(it->second));
            it = requests_.erase(it);
        } else {
            ++it;
        }
    }
    return expired;
}

std::vector<Outgoing> PendingRequests::takeAll()
{
    std::vector<Outgoing> all;
    for (auto& [sequence, request] : requests_)
        all.push_back(std::move(request));
    requests_.clear();
    return all;
}

}  // namespace qpl

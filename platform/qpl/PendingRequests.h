#pragma once

#include "qpl/Outgoing.h"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace qpl {

// Requests by their sequence: those waiting to be written, or those written
// to the server whose replies have not come yet.
class PendingRequests {
public:
    void add(Outgoing request);
    std::optional<Outgoing> take(std::uint64_t sequence);
    // The one of the lowest sequence, the earliest sent.
    std::optional<Outgoing> takeFirst();
    std::size_t size() const { return requests_.size(); }
    bool empty() const { return requests_.empty(); }
    std::vector<Outgoing> takeExpired();
    std::vector<Outgoing> takeAll();

private:
    std::map<std::uint64_t, Outgoing> requests_;
};

}  // namespace qpl

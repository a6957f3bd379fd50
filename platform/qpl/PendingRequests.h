#pragma once

#include "qpl/Outgoing.h"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace qpl {

// The requests written to the server whose replies have not come yet.
class PendingRequests {
public:
    void add(Outgoing request);
    std::optional<Outgoing> take(std::uint64_t sequence);
    std::vector<Outgoing> takeExpired();
    std::vector<Outgoing> takeAll();

private:
    std::map<std::uint64_t, Outgoing> requests_;
};

}  // namespace qpl

#pragma once

#include "qpl/Endpoint.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace qpl {

// Which endpoints listen on which channel, for the publications the server
// pushes. Channel 0 is the connection's own and may have several listeners.
class Router {
public:
    void attach(std::uint32_t channel, std::shared_ptr<Endpoint> endpoint);
    void detach(std::uint32_t channel, const Endpoint* endpoint);
    std::vector<std::shared_ptr<Endpoint>> listeners(std::uint32_t channel) const;

private:
    mutable std::mutex mutex_;
    std::multimap<std::uint32_t, std::shared_ptr<Endpoint>> endpoints_;
};

}  // namespace qpl

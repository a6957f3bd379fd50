/*
 * Keeps the endpoints of each channel under one mutex. listeners copies shared pointers, so a
 * caller can use them after the lock is released, even if one is detached meanwhile.
 */
#include "qpl/Router.h"

namespace qpl {

void Router::attach(std::uint32_t channel, std::shared_ptr<Endpoint> endpoint)
{
    std::lock_guard lock(mutex_);
    endpoints_.emplace(channel, std::move(endpoint));
}

void Router::detach(std::uint32_t channel, const Endpoint* endpoint)
{
    std::lock_guard lock(mutex_);
    const auto [first, last] = endpoints_.equal_range(channel);
    for (auto it = first; it != last; ++it) {
        if (it->second.get() == endpoint) {
            // Removes one entry only: an endpoint attached twice stays attached once.
            endpoints_.erase(it);
            return;
        }
    }
}

std::vector<std::shared_ptr<Endpoint>> Router::listeners(std::uint32_t channel) const
{
    std::lock_guard lock(mutex_);
    std::vector<std::shared_ptr<Endpoint>> found;
    const auto [first, last] = endpoints_.equal_range(channel);
    for (auto it = first; it != last; ++it)
        found.push_back(it->second);
    return found;
}

}  // namespace qpl

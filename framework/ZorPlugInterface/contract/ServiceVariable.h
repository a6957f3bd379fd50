#pragma once

#include <memory>
#include <mutex>
#include <utility>

namespace ZorPlugInterface {

// A global service variable: assigned by the service's implementer, read by
// everybody. Reads and replacements may come from any thread; a reader keeps
// the service it got alive for as long as it holds the reference.
template <typename Service>
class ServiceVariable {
public:
    constexpr ServiceVariable() = default;
    ServiceVariable(const ServiceVariable&) = delete;
    ServiceVariable& operator=(const ServiceVariable&) = delete;

    std::shared_ptr<Service> get() const
    {
        std::lock_guard lock(mutex_);
        return service_;
    }

    void set(std::shared_ptr<Service> service)
    {
        std::shared_ptr<Service> previous;
        {
            std::lock_guard lock(mutex_);
            previous = std::exchange(service_, std::move(service));
        }
        // The previous service is released outside the lock: its destructor
        // may read other service variables.
    }

    void reset() { set(nullptr); }
    bool assigned() const { return get() != nullptr; }
    explicit operator bool() const { return assigned(); }

    // AddressServices->EnterAddress(...): the service stays alive for the call.
    std::shared_ptr<Service> operator->() const { return get(); }

private:
    mutable std::mutex mutex_;
    std::shared_ptr<Service> service_;
};

}  // namespace ZorPlugInterface

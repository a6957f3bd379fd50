#pragma once

#include <functional>
#include <memory>

namespace L1Login {

// A timer that fires once per start; tests fire it themselves.
class IOneShotTimer {
public:
    virtual ~IOneShotTimer() = default;
    // Starts again when running.
    virtual void Start(int intervalMs) = 0;
    virtual void Stop() = 0;
    virtual bool IsActive() const = 0;
    virtual void SetOnTimeout(std::function<void()> handler) = 0;
};

// On the event loop of the thread that makes it.
std::unique_ptr<IOneShotTimer> MakeOneShotTimer();

}  // namespace L1Login

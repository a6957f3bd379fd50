#pragma once

#include "qpl/Endpoint.h"
#include "qpl/Wire.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace qpl {

class Dispatcher;

// A component's place in the framework: its channel, the endpoint that
// receives its replies and publications, and the requests it sends. Channel 0
// is the connection's own; every other channel belongs to one component,
// whose subscription ends when the link goes.
class ComponentLink {
public:
    ComponentLink(std::uint32_t channel, Endpoint::FrameHandler onFrame, Endpoint::DropHandler onDrop);
    ~ComponentLink();
    ComponentLink(const ComponentLink&) = delete;
    ComponentLink& operator=(const ComponentLink&) = delete;

    // A channel of its own for a new component.
    static std::uint32_t newChannel();

    std::uint32_t channel() const { return channel_; }
    // Sends a frame on the link's channel; the frame's sequence number.
    // bookedCommand: see Outgoing.
    std::uint64_t send(Frame frame, int timeoutMs, const QString& owner,
                       std::optional<std::uint32_t> bookedCommand = std::nullopt) const;
    // Runs work on the dispatcher while the component lives.
    void post(Dispatcher& dispatcher, std::function<void()> work) const;
    // From here on nothing reaches the component; waits for a handler that is running.
    void detach();

private:
    std::uint32_t channel_;
    std::shared_ptr<Endpoint> endpoint_;
};

}  // namespace qpl

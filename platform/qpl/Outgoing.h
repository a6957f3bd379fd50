#pragma once

#include "qpl/Endpoint.h"
#include "qpl/TimeoutClock.h"
#include "qpl/Wire.h"

#include <QString>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

namespace qpl {

// A frame on its way to the server, with what the connection needs to keep
// track of it.
struct Outgoing {
    Frame frame;
    int timeoutMs = 0;  // 0: the request waits for its reply without limit
    std::optional<std::chrono::steady_clock::time_point> deadline;  // none: no limit
    QString owner;                       // component name, for log lines
    // For a message whose "CommandType" values mean something of their own:
    // the command (0 add, 1 remove) the subscription book applies instead.
    std::optional<std::uint32_t> bookedCommand;
    std::shared_ptr<Endpoint> endpoint;  // receives the reply, or hears of the drop

    // Starts the time-out on the time-out clock.
    void startClock()
    {
        deadline.reset();
        if (timeoutMs > 0)
            deadline = timeoutClockNow() + std::chrono::milliseconds(timeoutMs);
    }
    bool expiredAt(std::chrono::steady_clock::time_point now) const { return deadline && now >= *deadline; }
};

}  // namespace qpl

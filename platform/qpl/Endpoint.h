#pragma once

#include "qpl/Wire.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace qpl {

// The framework's handle on one component: the network thread hands it the
// frames for the component and the requests of it that were dropped. Calls
// reach the component only while it is attached; calls on different threads
// run side by side, so a long handler never holds up the network thread.
// Detaching waits for the calls running on other threads, so none runs once
// the component has gone.
class Endpoint {
public:
    using FrameHandler = std::function<void(Frame frame)>;
    using DropHandler = std::function<void(std::uint64_t sequence)>;

    Endpoint(FrameHandler onFrame, DropHandler onDrop);

    void deliver(Frame frame);
    void drop(std::uint64_t sequence);
    // Runs work (posted to another thread by the component) while attached.
    void runAttached(const std::function<void()>& work);
    void detach();

private:
    bool enter();
    void leave();

    std::mutex mutex_;
    std::condition_variable left_;
    bool attached_ = true;
    std::vector<std::thread::id> running_;  // one entry per call in progress
    FrameHandler onFrame_;
    DropHandler onDrop_;
};

}  // namespace qpl

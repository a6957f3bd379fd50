/*
 * Keeps the thread id of each call in progress so that detach can wait for them. Both deliver and
 * drop go through runAttached, which enters, runs the handler without holding the mutex, and
 * leaves. Once detach has cleared attached_, later calls do nothing.
 */
#include "qpl/Endpoint.h"

#include <algorithm>

namespace qpl {

Endpoint::Endpoint(FrameHandler onFrame, DropHandler onDrop)
    : onFrame_(std::move(onFrame)), onDrop_(std::move(onDrop))
{
}

void Endpoint::deliver(Frame frame)
{
    runAttached([&] {
        if (onFrame_)
            onFrame_(std::move(frame));
    });
}

void Endpoint::drop(std::uint64_t sequence)
{
    runAttached([&] {
        if (onDrop_)
            onDrop_(sequence);
    });
}

void Endpoint::runAttached(const std::function<void()>& work)
{
    if (!enter())
        return;
    // Leaves even when work throws; an entry left behind would keep a detach on another thread
    // waiting forever.
    struct Leave {
        Endpoint* endpoint;
        ~Leave() { endpoint->leave(); }
    } leave{this};
    work();
}

bool Endpoint::enter()
{
    std::lock_guard lock(mutex_);
    if (!attached_)
        return false;
    running_.push_back(std::this_thread::get_id());
    return true;
}

void Endpoint::leave()
{
    {
        std::lock_guard lock(mutex_);
        // Erases one entry only, as a nested call on this thread has its own.
        running_.erase(std::ranges::find(running_, std::this_thread::get_id()));
    }
    left_.notify_all();
}

void Endpoint::detach()
{
    std::unique_lock lock(mutex_);
    attached_ = false;
    // A component may go from inside its own handler: that call is not waited for.
    const std::thread::id self = std::this_thread::get_id();
    left_.wait(lock, [&] { return std::ranges::all_of(running_, [&](std::thread::id id) { return id == self; }); });
}

}  // namespace qpl

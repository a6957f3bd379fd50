#include "IntradayChartL2/notices/CoalescingTimer.h"

#include <algorithm>
#include <utility>

namespace IntradayChartL2 {

TQtCoalesceClock::TQtCoalesceClock()
{
    since_.start();
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    // Taken out first: the call may arm or disarm the clock again.
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] {
        if (const std::function<void()> elapsed = std::exchange(elapsed_, nullptr))
            elapsed();
    });
}

TMicros TQtCoalesceClock::Now() const
{
    return std::chrono::duration_cast<TMicros>(std::chrono::nanoseconds(since_.nsecsElapsed()));
}

void TQtCoalesceClock::Arm(TMicros delay, std::function<void()> elapsed)
{
    elapsed_ = std::move(elapsed);
    // Rounded up: the timer must not fire before the moment asked for.
    timer_.start(std::chrono::ceil<std::chrono::milliseconds>(delay));
}

void TQtCoalesceClock::Disarm()
{
    timer_.stop();
    elapsed_ = nullptr;
}

TCoalescingTimer::TCoalescingTimer(ICoalesceClock& clock, std::function<void()> onTimer)
    : clock_(clock), onTimer_(std::move(onTimer))
{
}

// The clock outlives the timer: its arming must not call back into it.
TCoalescingTimer::~TCoalescingTimer()
{
    clock_.Disarm();
}

void TCoalescingTimer::Restart()
{
    const TMicros now = clock_.Now();
    if (!pending_) {
        pending_ = true;
        firstPending_ = now;
    }
    const TMicros due = std::min(now + Quiet, firstPending_ + LongestWait);
    clock_.Arm(std::max(due - now, TMicros{0}), [this] { Elapsed(); });
}

void TCoalescingTimer::Stop()
{
    pending_ = false;
    clock_.Disarm();
}

void TCoalescingTimer::Elapsed()
{
    pending_ = false;
    onTimer_();
}

}  // namespace IntradayChartL2

#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <chrono>
#include <functional>

namespace IntradayChartL2 {

using TMicros = std::chrono::microseconds;

// The time source and the one single-shot timer a coalescing timer runs on.
class ICoalesceClock {
public:
    virtual ~ICoalesceClock() = default;
    virtual TMicros Now() const = 0;
    // Calls elapsed once after delay; arming again replaces the earlier arming.
    virtual void Arm(TMicros delay, std::function<void()> elapsed) = 0;
    virtual void Disarm() = 0;
};

// The clock of the running program: a monotonic clock and a precise QTimer.
class TQtCoalesceClock : public ICoalesceClock {
public:
    TQtCoalesceClock();
    TMicros Now() const override;
    void Arm(TMicros delay, std::function<void()> elapsed) override;
    void Disarm() override;

private:
    QElapsedTimer since_;
    QTimer timer_;
    std::function<void()> elapsed_;
};

// Folds a stream of change notices into few redraws: each notice postpones
// the redraw to Quiet after it, so that a burst costs one redraw, but never
// beyond LongestWait after the first notice still waiting, so that a stream
// denser than one notice per Quiet still redraws.
class TCoalescingTimer {
public:
    static constexpr TMicros Quiet{15'000};
    static constexpr TMicros LongestWait{100'000};

    // The clock must outlive the timer; onTimer runs on the clock's elapse.
    TCoalescingTimer(ICoalesceClock& clock, std::function<void()> onTimer);
    ~TCoalescingTimer();
    TCoalescingTimer(const TCoalescingTimer&) = delete;
    TCoalescingTimer& operator=(const TCoalescingTimer&) = delete;

    // A notice: the redraw is due Quiet from now, or LongestWait after the
    // first notice still waiting when that is earlier.
    void Restart();
    // Drops the waiting redraw.
    void Stop();
    bool IsActive() const { return pending_; }

private:
    void Elapsed();

    ICoalesceClock& clock_;
    std::function<void()> onTimer_;
    bool pending_ = false;
    TMicros firstPending_{0};
};

}  // namespace IntradayChartL2

#pragma once

namespace IntradayChartL2 {

// Holds the data-change notice bus paused while the window changes its code,
// so that no notice of the old code is handled halfway, and resumes it when
// the guard goes out of scope, also when the change throws. A change that
// ends in a later event (paging ends with the key's release) keeps the pause
// past the guard, and the guard of that later event adopts it.
class TNoticeBusPause {
public:
    struct TAdopt {};

    // Pauses the bus.
    TNoticeBusPause();
    // Takes over a pause that an earlier guard kept, without pausing again.
    explicit TNoticeBusPause(TAdopt) {}
    ~TNoticeBusPause();
    TNoticeBusPause(const TNoticeBusPause&) = delete;
    TNoticeBusPause& operator=(const TNoticeBusPause&) = delete;

    // Leaves the bus paused when the guard goes.
    void Keep() { resume_ = false; }

private:
    bool resume_ = true;
};

}  // namespace IntradayChartL2

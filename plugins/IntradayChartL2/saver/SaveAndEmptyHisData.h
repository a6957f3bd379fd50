#pragma once

#include "IntradayChartL2/saver/HistorySavePass.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace IntradayChartL2 {

class IHistorySaveStore;

// The chart window's background thread that keeps the data centres' memory
// bounded: it writes out the history of the securities the user has moved
// away from and drops it (THistorySavePass). It sleeps until a line joins the
// pending-save list; the pass follows PassInterval later, so that a burst of
// lines makes one pass, and a pass that left lines arms the next. It never
// touches a widget. Whoever owns it destroys it before the data centres and
// the package go; the destructor stops the thread and waits for it.
class TSaveAndEmptyHisData {
public:
    static constexpr std::chrono::milliseconds PassInterval{500};

    // Over the published data centres.
    TSaveAndEmptyHisData();
    // Empties the store's pending-save list, watches it, then starts the thread at once.
    explicit TSaveAndEmptyHisData(std::shared_ptr<IHistorySaveStore> store,
                                  std::chrono::milliseconds interval = PassInterval);
    ~TSaveAndEmptyHisData();
    TSaveAndEmptyHisData(const TSaveAndEmptyHisData&) = delete;
    TSaveAndEmptyHisData& operator=(const TSaveAndEmptyHisData&) = delete;

    // Asks the thread to end: a wait between passes ends at once, a pass that
    // has started runs to its end first.
    void Terminate();
    // Returns once the thread has ended; asks nothing itself.
    void WaitFor();

private:
    void Execute();
    void Arm();
    // Waits for a change, then the interval; false once termination is asked.
    bool WaitForNextPass();

    std::shared_ptr<IHistorySaveStore> store_;
    THistorySavePass pass_;
    const std::chrono::milliseconds interval_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool terminated_ = false;  // guarded by mutex_
    bool armed_ = false;       // guarded by mutex_: a pass is due
    // Last: it starts once everything it reads is made.
    std::thread thread_;
};

}  // namespace IntradayChartL2

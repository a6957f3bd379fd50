#pragma once

#include "IntradayChartL2_export.h"

#include "IntradayChartL2/saver/HistorySavePass.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace IntradayChartL2 {

class IHistorySaveStore;

// The chart window's background thread that keeps the data centres' memory
// bounded: every PassInterval it writes out the history of the securities the
// user has moved away from and drops it (THistorySavePass). It never touches a
// widget. Whoever owns it destroys it before the data centres and the package
// go; the destructor stops the thread and waits for it.
class INTRADAYCHARTL2_EXPORT TSaveAndEmptyHisData {
public:
    static constexpr std::chrono::milliseconds PassInterval{500};

    // Over the published data centres.
    TSaveAndEmptyHisData();
    // Empties the store's pending-save list, then starts the thread at once.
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
    // False when termination was asked before the interval ran out.
    bool WaitForNextPass();

    std::shared_ptr<IHistorySaveStore> store_;
    THistorySavePass pass_;
    const std::chrono::milliseconds interval_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool terminated_ = false;  // guarded by mutex_
    // Last: it starts once everything it reads is made.
    std::thread thread_;
};

}  // namespace IntradayChartL2

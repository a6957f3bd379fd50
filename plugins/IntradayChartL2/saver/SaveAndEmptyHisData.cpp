#include "IntradayChartL2/saver/SaveAndEmptyHisData.h"

#include "IntradayChartL2/saver/HistorySaveStore.h"

#include "IntradayChartL2/parts/detail/FormGuard.h"

namespace IntradayChartL2 {

TSaveAndEmptyHisData::TSaveAndEmptyHisData()
    : TSaveAndEmptyHisData(std::make_shared<TDataCentreSaveStore>())
{
}

TSaveAndEmptyHisData::TSaveAndEmptyHisData(std::shared_ptr<IHistorySaveStore> store,
                                           std::chrono::milliseconds interval)
    : store_(std::move(store)), pass_(*store_), interval_(interval)
{
    store_->TakePendingSaveCodes();
    store_->WatchPendingSaves([this] { Arm(); });
    thread_ = std::thread([this] { Execute(); });
}

// The lines the last pass left wait for the next saver.
TSaveAndEmptyHisData::~TSaveAndEmptyHisData()
{
    store_->WatchPendingSaves({});
    Terminate();
    WaitFor();
    pass_.ReturnWaiting();
}

void TSaveAndEmptyHisData::Terminate()
{
    {
        std::lock_guard lock(mutex_);
        terminated_ = true;
    }
    wake_.notify_one();
}

void TSaveAndEmptyHisData::WaitFor()
{
    if (thread_.joinable())
        thread_.join();
}

void TSaveAndEmptyHisData::Execute()
{
    // An exception must not leave the thread, which would end the program; it
    // is reported and the next pass goes on with the lines left.
    while (WaitForNextPass()) {
        detail::RunFormGuarded("SaveOrDel", [this] { pass_.SaveOrDel(); });
        if (pass_.HasWaiting())
            Arm();
    }
}

void TSaveAndEmptyHisData::Arm()
{
    {
        std::lock_guard lock(mutex_);
        armed_ = true;
    }
    wake_.notify_one();
}

bool TSaveAndEmptyHisData::WaitForNextPass()
{
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [this] { return terminated_ || armed_; });
    if (wake_.wait_for(lock, interval_, [this] { return terminated_; }))
        return false;
    armed_ = false;  // lines appended from here on arm the pass after this one
    return true;
}

}  // namespace IntradayChartL2

// The level-2 panes, which TLevel2Panes fills, and the short-line signals.
#include "IntradayChartL2/window/IntradayChartL2WL.h"

#include "IntradayChartL2/window/Level2Panes.h"
#include "IntradayChartL2/notices/ChartNotices.h"
#include "IntradayChartL2/shortline/ShortLineList.h"
#include "IntradayChartL2/shortline/ShortLinePanel.h"
#include "IntradayChartL2/shortline/ShortLineQueue.h"

#include "GraphKit/datamodule/MinuteGraphDM.h"

#include "L2QuoteStore/module/L2QuoteStore.h"
#include "L2QuoteStore/package/L2QuoteStoreGlobal.h"
#include "L2QuoteStore/quotes/L2QuoteData.h"
#include "L2QuoteStore/streams/L2LeaveOrderItems.h"

namespace IntradayChartL2 {

// These routines pass straight to level2Panes_, which is not checked, so the panes must be built
// before a notice or timer reaches one of them.
void TIntradayChartL2WL::FillPieBillData() { level2Panes_->FillPieBillData(); }
void TIntradayChartL2WL::ReflushL2BuySelLeaveOrderBill() { level2Panes_->ReflushL2BuySelLeaveOrderBill(); }
void TIntradayChartL2WL::ReflushL2DDEData() { level2Panes_->ReflushL2DDEData(); }
void TIntradayChartL2WL::ReflushL2OrderBuyQueue() { level2Panes_->ReflushL2OrderBuyQueue(); }
void TIntradayChartL2WL::ReflushL2OrderSelQueue() { level2Panes_->ReflushL2OrderSelQueue(); }
void TIntradayChartL2WL::ReflushL2StepDealData() { level2Panes_->ReflushL2StepDealData(); }
void TIntradayChartL2WL::ShowL2Bot() { level2Panes_->ShowL2Bot(); }
void TIntradayChartL2WL::ShowHugeBill() { level2Panes_->ShowHugeBill(); }
void TIntradayChartL2WL::ShowDrawBillInstance() { level2Panes_->ShowDrawBillInstance(); }
void TIntradayChartL2WL::ShowEveryBill() { level2Panes_->ShowEveryBill(); }
void TIntradayChartL2WL::ShowPercentBill() { level2Panes_->ShowPercentBill(); }
void TIntradayChartL2WL::ShowRightHugeBill() { level2Panes_->ShowRightHugeBill(); }

std::shared_ptr<L2QuoteStore::TL2StockData> TIntradayChartL2WL::CurrentL2Stock()
{
    // Slot 0 of the data module is asked for its level first. A null result means either that the
    // code has no level-2 data or that its data object is of another type, so callers must test
    // it.
    if (!dataModule_->GetIsLevle2(0))
        return nullptr;
    return std::dynamic_pointer_cast<L2QuoteStore::TL2StockData>(dataModule_->GetStockData(0));
}

L2QuoteStore::TL2LeaveOrderItemsArray TIntradayChartL2WL::LeaveOrderList()
{
    const auto store = L2QuoteStore::L2QuoteStoreModule.get();
    // With the store gone the caller gets an empty array, which looks the same as a code without
    // leave orders.
    return store ? store->LeaveOrders().GetList() : L2QuoteStore::TL2LeaveOrderItemsArray{};
}

void TIntradayChartL2WL::EmptyL2ShortTrvItem()
{
    // The queue is emptied as well as the panel; otherwise signals still waiting there would come
    // back at the next tmrShortTrvTimer.
    ShortLineQueue().Clear();
    shortLines_->Clear();
}

// The waiting signals are taken under the queue's lock; the panel is filled
// and repainted after it is left.
void TIntradayChartL2WL::tmrShortTrvTimer(QObject*)
{
    // Stopping the timer first makes each tick a single shot: it shows what has gathered so far,
    // and the timer has to be started again for signals that arrive later.
    notices_->Timers.tmrShortTrv.stop();
    // The code look-up lives just for this tick, so nothing of it is carried over to the next
    // batch.
    TModuleShortLineCodes codes;
    ShowShortLineSignals(ShortLineQueue().Take(), *shortLines_, *parts_.L2Vcl1, codes);
}

}  // namespace IntradayChartL2

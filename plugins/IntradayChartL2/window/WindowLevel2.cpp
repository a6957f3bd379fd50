// The level-2 panes (order queues, cancelled orders, DDE, deal distribution)
// and the short-line signals: their own refreshes are not carried yet, the
// price panels refresh through the right-pane state.
#include "IntradayChartL2/window/IntradayChartL2WL.h"

namespace IntradayChartL2 {

void TIntradayChartL2WL::FillPieBillData() { GetRightControlState().UpdateData(); }
void TIntradayChartL2WL::ReflushL2BuySelLeaveOrderBill() {}
void TIntradayChartL2WL::ReflushL2DDEData() {}
void TIntradayChartL2WL::ReflushL2OrderBuyQueue() {}
void TIntradayChartL2WL::ReflushL2OrderSelQueue() {}
void TIntradayChartL2WL::EmptyL2ShortTrvItem() {}
void TIntradayChartL2WL::tmrShortTrvTimer(QObject*) {}

}  // namespace IntradayChartL2

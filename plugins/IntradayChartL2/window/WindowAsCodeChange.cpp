// The chart window as its code change and multi-day intraday requests see it.
#include "IntradayChartL2/window/IntradayChartL2WL.h"

#include "IntradayChartL2/notices/ChartNotices.h"
#include "IntradayChartL2/notices/ChartSecurity.h"
#include "IntradayChartL2/parts/CodeHelpers.h"

#include "GraphKit/datamodule/MinuteGraphDM.h"
#include "QuoteStore/module/QuoteStore.h"

#include "ZorControl/quote/intraday/vcl/MinuteVcl.h"

namespace IntradayChartL2 {

bool TIntradayChartL2WL::IsL2Display() const
{
    // The level-2 right is one value of the quote store, not a setting of this window.
    return QuoteStore::IsLevel2Power;
}

void TIntradayChartL2WL::SetMultDayCodeNum(int codeNum)
{
    // Only the number is set here; no request goes out and nothing is redrawn.
    FMultDayCodeNum = codeNum;
}

std::vector<int> TIntradayChartL2WL::MultDayRequestDates() const
{
    return security_->MultDayDates();
}

void TIntradayChartL2WL::SetCodeNumTradeTime(int codeNum, bool primary)
{
    // The trading times belong to the intraday chart; primary is passed on unchanged.
    parts_.MinuteVcl1->SetCodeNumTradeTime(codeNum, primary);
}

void TIntradayChartL2WL::SetMultStockMultDays(bool value)
{
    parts_.MinuteVcl1->SetMultStockMultDays(value);
}

void TIntradayChartL2WL::SendHisRealCommand(int codeNum, const QString& dates)
{
    // This and the four request methods below use notices_ without testing it, so it must exist
    // before the first of them is called.
    notices_->Requests.SendHisRealCommand(codeNum, dates);
}

void TIntradayChartL2WL::MultDayMinuteReq(const QString& codeNum)
{
    // The code arrives as text. toInt gives 600000 for "600000" but 0 for text that is no number,
    // and that 0 is passed on like a code.
    notices_->Requests.MultDayMinuteReq(codeNum.toInt());
}

void TIntradayChartL2WL::ReqMinuteBotEx(const QString& tabCaption)
{
    notices_->Requests.ReqMinuteBotEx(tabCaption);
}

void TIntradayChartL2WL::ReqParaL2Data(const QString& techName)
{
    notices_->Requests.ReqParaL2Data(techName);
}

void TIntradayChartL2WL::ReqDDEL2Data(const QString& techName)
{
    notices_->Requests.ReqDDEL2Data(techName);
}

bool TIntradayChartL2WL::CheckMultIndexDateArray(int codeNum)
{
    // This check and the next need only the code number; neither uses the window's own state.
    return CodeHelpers::CheckMultIndexDateArray(codeNum);
}

bool TIntradayChartL2WL::CheckMultStockDateArray(int codeNum)
{
    return CodeHelpers::CheckMultStockDateArray(codeNum);
}

int TIntradayChartL2WL::CheckSendCommand(int codeNum, int date)
{
    // Unlike the two checks above, this one also works on the window's data module, so dataModule_
    // must be set.
    return CodeHelpers::CheckSendCommand(*dataModule_, codeNum, date);
}

}  // namespace IntradayChartL2

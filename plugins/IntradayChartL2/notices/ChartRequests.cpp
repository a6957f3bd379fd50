/*
 * Chooses which data to ask for from the current security, the display type and the selected
 * indicator, and hands the request to IQuoteRequests. Entering a page and leaving it are
 * counterparts: RequestHQData and UnsubCommand both test the same-code switch, so that a change
 * between two pages of one security keeps its markers and streams. The multi-day requests ask only
 * for what the window does not report as already covered.
 */
#include "IntradayChartL2/notices/ChartRequests.h"

#include "IntradayChartL2/control/RequestTerms.h"
#include "IntradayChartL2/notices/ChartSecurity.h"
#include "IntradayChartL2/notices/NoticeCentre.h"
#include "IntradayChartL2/notices/NoticeWindow.h"
#include "IntradayChartL2/notices/QuoteRequests.h"
#include "IntradayChartL2/parts/CodeHelpers.h"
#include "IntradayChartL2/parts/ChartParts.h"

#include "ZorControl/kline/tech/vcl/TechVcl.h"
#include "ZorControl/kline/vcl/KLineVcl.h"
#include "ZorControl/quote/intraday/vcl/MinuteVcl.h"

#include <QStringList>

#include <algorithm>

namespace IntradayChartL2 {

namespace {

// A plain cast between two types, so the pane's period values must match the numbering of
// THistoryPeriod.
THistoryPeriod PeriodOf(const ZorControl::TTechVcl& pane)
{
    return static_cast<THistoryPeriod>(pane.Period);
}

}  // namespace

TChartRequests::TChartRequests(const TChartParts& parts, IChartSecurity& security, IQuoteRequests& requests,
                               INoticeWindow& window, INoticeCentre& centre)
    : parts_(parts), security_(security), requests_(requests), window_(window), centre_(centre)
{
}

void TChartRequests::RequestHQData()
{
    // Another security's markers must not stay on the charts while the new data is on its way.
    if (!security_.IsSameCodeSwitch()) {
        parts_.MinuteVcl1->ClearRedGreen();
        parts_.KLineOne->ClearRedGreen();
        parts_.TechVcl1->ClearRedGreen();
    }
    if (centre_.GetDisplayType() == INoticeCentre::KLineDisplay)
        centre_.GetKLineControl().RequestData();
    else
        centre_.GetMinuteControlState().RequestData();
}

void TChartRequests::ReqMinuteBotEx(const QString& tabCaption)
{
    using ZorControl::TMinuteData;
    // The two volume panes need no level-2 statistics, so nothing is asked for them.
    if (tabCaption == TMinuteData::GetTabName(ZorControl::mtVolume)
        || tabCaption == TMinuteData::GetTabName(ZorControl::mtVolPercent))
        return;
    const int code = security_.GetCurCodeNum();
    // The index test comes first and decides alone: an index with TechNA set sends nothing and
    // does not fall through to the stock request. A security without level 2 sends nothing either.
    if (security_.GetIsLevle2Index()) {
        if (!parts_.MinuteVcl1->TechNA)
            requests_.SendHQ_L2IndexRealMinData(code, OwnMarket);
    } else if (security_.GetIsLevle2()) {
        requests_.SendHQ_L2RealMinData(code, OwnMarket);
    }
}

void TChartRequests::ReqParaL2Data(const QString& techName)
{
    // The period comes from TechVcl1, so the pane must already have its new period when this is
    // called.
    if (IsBigOrderIndicator(techName))
        requests_.SendParaL2Data(security_.GetCurCodeNum(), PeriodOf(*parts_.TechVcl1), OwnMarket, true);
}

void TChartRequests::ReqDDEL2Data(const QString& techName)
{
    if (IsDDEIndicator(techName))
        requests_.SendHQ_DDEL2Data(security_.GetCurCodeNum(), PeriodOf(*parts_.TechVcl1), OwnMarket, true);
}

void TChartRequests::RequestUpSpeed(const QString& codes)
{
    requests_.SendHQ_UpSpeedData(codes);
}

void TChartRequests::RequestUpSpeedINDU(const QString& codes)
{
    requests_.SendHQ_UpSpeedInduData(codes);
}

void TChartRequests::MultDayMinuteReq(int codeNum)
{
    // The three kinds of index share one minute-date request; any other code counts as a stock.
    const bool indexLike = security_.IsIndex(codeNum) || security_.IsInternationalIndex(codeNum)
                           || security_.IsHIndexCode(codeNum);
    // A true answer from the window's check means that no request is added. The second branch
    // repeats the test of indexLike so that an index which passed its check is not then treated as
    // a stock.
    if (indexLike && !window_.CheckMultIndexDateArray(codeNum))
        requests_.AddMultIndexMinuteDate(codeNum);
    else if (!indexLike && !window_.CheckMultStockDateArray(codeNum))
        requests_.AddMultStockMinuteDate(codeNum);

    const QString missing =
        CodeHelpers::MissingDayDates(security_.MultDayDates(), parts_.MinuteVcl1->GetMinuteGraphDays(),
                                     [&](int date) { return window_.CheckSendCommand(codeNum, date); });
    // An empty list means no day is missing; without this test a request with no dates would go
    // out.
    if (!missing.isEmpty())
        SendHisRealCommand(codeNum, missing);
}

void TChartRequests::SendHisRealCommand(int codeNum, const QString& dates)
{
    // The first character is dropped whatever it is, so a list without its leading comma would
    // lose a digit of the first date.
    const QString list = dates.mid(1);
    if (security_.IsAHCode(codeNum))
        requests_.SendHQ_AhHisReal(codeNum, 0, true, list, OwnMarket);
    else
        requests_.SendHQ_HisReal(codeNum, 0, true, list, OwnMarket);
}

// The streams outside the condition end whenever a page is left. Those inside belong to the
// security and survive a switch to its sibling page, which goes on using them. A new subscription
// tied to the code needs its cancellation inside the condition.
void TChartRequests::UnsubCommand()
{
    // The funds-flow detail pages of every address.
    constexpr int AllFlowPages = -2;
    requests_.UnsubHQ_INDUSTRYSORT();
    requests_.UnsubZjFlowsNowRealData(AllFlowPages);
    requests_.UnsubHQ_LEAVEORDERL2();
    window_.SendShortLineCommand(false);
    if (!security_.IsSameCodeSwitch()) {
        requests_.UnsubNowData();
        requests_.UnsubSZHQ_L2Now();
        requests_.UnsubHQ_DEALL2();
        requests_.UnsubSZHQ_DEALL2();
        requests_.UnsubHQ_ORDERQUEUELS2();
        requests_.UnsubSZHQ_ORDERQUEUELS2();
        requests_.UnsubHQ_ORDERQUEUELB2();
        requests_.UnsubSZHQ_ORDERQUEUELB2();
        requests_.UnsubHQ_ORDERQUEUELBIGB2();
        requests_.UnsubHQ_ORDERQUEUELBIGS2();
        // The chart states subscribe the red-green markers with the code's
        // other streams; the page left must not keep them.
        requests_.UnsubRedGreen();
    }
    requests_.UnsubHQ_UpSpeedInduData();
    requests_.UnsubHQ_UpSpeedData();
}

}  // namespace IntradayChartL2

/*
 * Carries out the work due when one of the chart window's timers fires: it redraws charts and
 * panels or sends quote requests for the current security. The handlers keep no state of their
 * own; a tick reads the code, display type and visible tabs afresh, then hands the work to the
 * notice centre, the window or the request objects. Many handlers stop their sender and so run
 * once per start, while others leave it running and poll. The delayed refresh can also restart the
 * main graph timer, which leads to a chart redraw.
 */
#include "IntradayChartL2/notices/TimerHandlers.h"

#include "IntradayChartL2/notices/ChartRequests.h"
#include "IntradayChartL2/notices/ChartSecurity.h"
#include "IntradayChartL2/notices/ChartTimers.h"
#include "IntradayChartL2/notices/NoticeCentre.h"
#include "IntradayChartL2/notices/NoticeWindow.h"
#include "IntradayChartL2/notices/QuoteRequests.h"
#include "IntradayChartL2/parts/ChartParts.h"
#include "IntradayChartL2/parts/detail/Shown.h"

#include "GraphKit/listgrids/SGridIndustIdx.h"
#include "GraphKit/listgrids/SGridRelationBid.h"
#include "GraphKit/techtabs/TechIndexTabs.h"
#include "ZorControl/kline/tech/vcl/TechVcl.h"
#include "ZorControl/kline/vcl/KLineVcl.h"
#include "ZorControl/quote/intraday/vcl/MinuteVcl.h"
#include "ZorControl/quote/panel/L1Vcl.h"

namespace IntradayChartL2 {

namespace {

// The parts of the price panels that the level-2 refresh copies.
constexpr unsigned Level2PanelParts = 0x2AC;

// True only while the panel is visible, on its level-2 statistics tab and in the given review
// mode, so figures are asked for just when the user can see them.
bool ShowsStatistics(const ZorControl::TL1Vcl& panel, int mode)
{
    return IsShown(&panel) && panel.GetTabIndex() == ZorControl::TL1Vcl::L2StatisticsTab
           && panel.GetBillReviewMode() == mode;
}

// The period is cast by number, so the chart's period values and those of THistoryPeriod must stay
// in step.
void RegisterHistory(INoticeState& state, const ZorControl::TKLineVcl& chart)
{
    const auto period = static_cast<THistoryPeriod>(chart.Data.GetPeriod());
    if (chart.Data.IsIndex)
        state.RegHisIndexData(chart.GetCodeNum(), period);
    else
        state.RegHisStockData(chart.GetCodeNum(), period);
}

}  // namespace

// Only references are kept, so the objects passed in must outlive the handlers.
TTimerHandlers::TTimerHandlers(const TChartParts& parts, IChartSecurity& security, IQuoteRequests& requests,
                               INoticeWindow& window, INoticeCentre& centre, TChartRequests& chartRequests,
                               TChartTimers& timers)
    : parts_(parts), security_(security), requests_(requests), window_(window), centre_(centre),
      chartRequests_(chartRequests), timers_(timers)
{
}

void TTimerHandlers::tmrMainGraphTimer()
{
    // Stopped before the update, so that a restart made while the charts update stays in force.
    timers_.tmrMainGraph.Stop();
    centre_.UpdateData();
}

void TTimerHandlers::tmrDelayTimer(QObject* sender)
{
    TChartTimers::DisableSender(sender);
    // The timer is already stopped here, so a tick that finds no page lock is dropped and not
    // tried again until something restarts the timer.
    if (!security_.GetPageLock())
        return;
    // With level-2 quotes the panels copy only the chosen parts, and the order queues and the pie
    // are refreshed by calls of their own; without them one full update does.
    if (window_.GetIsL2HQ()) {
        centre_.GetRightControlState().UpdateData(Level2PanelParts, false);
        window_.ReflushL2OrderBuyQueue();
        window_.ReflushL2OrderSelQueue();
        window_.FillPieBillData();
    } else {
        centre_.GetRightControlState().UpdateData();
    }
    if (security_.GetDisplayType() == IChartSecurity::HistoryDisplay) {
        if (centre_.IsMultKLine()) {
            centre_.GetKLineControlTwo().UpdateData();
            window_.RepaintFlyWindowTwo();
        }
        window_.RepaintFlyWindow();
        window_.RepaintAreaStat();
    }
    if (security_.GetIsSZ())
        window_.RefreshPreName();
    // The charts of such a code are not redrawn here: the restarted timer does it later through
    // tmrMainGraphTimer.
    if (security_.IsAHCode(security_.GetCurCodeNum()))
        timers_.tmrMainGraph.Restart();
    // This is the notice centre's display type, a separate value from the security's display type
    // tested above.
    if (centre_.GetDisplayType() == INoticeCentre::KLineDisplay)
        centre_.GetTechControlState().UpdateData();
}

void TTimerHandlers::tmrminuteTimer(QObject* sender)
{
    // The timer repeats while the page is intraday; the first tick on another display stops it and
    // sends nothing.
    if (security_.GetDisplayType() != IChartSecurity::MinuteDisplay) {
        TChartTimers::DisableSender(sender);
        return;
    }
    const ZorControl::TMinuteTab pane = parts_.MinuteVcl1->GetTabIndex();
    if (!security_.IsWarrant(security_.GetCurCodeNum())
        && (security_.GetIsLevle2() || security_.GetIsLevle2Index()) && pane != ZorControl::mtVolPercent
        && pane != ZorControl::mtUpDownCount)
        chartRequests_.ReqMinuteBotEx(parts_.FTechIndexTabs->GetActiveTab());
}

void TTimerHandlers::tmrCKOREDERSTATL2Timer(QObject* sender)
{
    TChartTimers::DisableSender(sender);
    const int code = security_.GetCurCodeNum();
    const ZorControl::TL1Vcl& panel = *parts_.L2Vcl1;
    // The two tests are independent. A DDE index on the chart needs the order figures too, so they
    // are requested even when the panel is hidden or on another tab.
    if (ShowsStatistics(panel, ZorControl::TL1Vcl::ActiveTradeMode))
        requests_.SendParaOneL2Data(code, -1);
    if (window_.IsDDETechIndex() || ShowsStatistics(panel, ZorControl::TL1Vcl::OrderIncludingMode))
        requests_.SendHQ_DDerStatL2Data(code, security_.GetMarkType());
}

void TTimerHandlers::tmrIsPersonHoldTimer(QObject* sender)
{
    TChartTimers::DisableSender(sender);
    requests_.SendHQ_L2DisperseHoldData(security_.GetCurCodeNum(), security_.GetPeriod(), security_.GetMarkType(),
                                        false);
}

void TTimerHandlers::tmrMajorHoldReqTimer(QObject* sender)
{
    TChartTimers::DisableSender(sender);
    requests_.SendHQ_L2MainHoldData(security_.GetCurCodeNum(), security_.GetPeriod(), security_.GetMarkType(), false);
}

void TTimerHandlers::tmrCKMAINHOLDSTATL2Timer(QObject*)
{
    // The timer is not stopped, so the request is repeated at each tick while a holding index is
    // shown, and other ticks send nothing.
    if (window_.IsHoldTechIndex())
        requests_.SendHQ_L2MainHoldStatData(security_.GetCurCodeNum(), security_.GetMarkType());
}

void TTimerHandlers::tmrCKDISPERSEHOLDSTATL2Timer(QObject*)
{
    if (window_.IsHoldTechIndex())
        requests_.SendHQ_L2DisperseHoldStatData(security_.GetCurCodeNum(), security_.GetMarkType());
}

void TTimerHandlers::tmrCKDDEL2Timer(QObject* sender)
{
    TChartTimers::DisableSender(sender);
    chartRequests_.ReqDDEL2Data(parts_.TechVcl1->GetTechName());
}

void TTimerHandlers::tmrDelayIndustIdxTimer(QObject* sender)
{
    TChartTimers::DisableSender(sender);
    // The first arg fills %1 and the second %2: a sort direction of 1 gives "103|900|905|1|27|1".
    requests_.SendIndustrySort(QStringLiteral("%1|900|905|1|27|%2")
                                   .arg(QLatin1String("103"))
                                   .arg(parts_.FSGridIndustIdx->GetSortDir()));
}

void TTimerHandlers::TmrIndustRelationTimer(QObject* sender)
{
    const QString codes = window_.GetRelationCodes();
    if (!codes.isEmpty() && IsShown(parts_.FSGridRelationBid)) {
        requests_.SendHQ_RelaData(codes);
        chartRequests_.RequestUpSpeed(codes);
    }
    TChartTimers::DisableSender(sender);
}

void TTimerHandlers::TmrIndustIdxRelaBidTimer(QObject*)
{
    const QString codes = window_.GetIndustCodes();
    // Polls like the holding statistics: a tick with no codes or a hidden grid sends nothing, and
    // the timer runs on.
    if (!codes.isEmpty() && IsShown(parts_.FSGridIndustBid)) {
        requests_.SendHQ_RelaInduData(codes);
        chartRequests_.RequestUpSpeedINDU(codes);
    }
}

void TTimerHandlers::tmrRequestMultTimer(QObject* sender)
{
    TChartTimers::DisableSender(sender);
    if (!centre_.IsMultKLine())
        return;
    // Each control is paired with its own chart, since the two may differ in code, period and
    // kind.
    RegisterHistory(centre_.GetKLineControl(), *parts_.KLineOne);
    RegisterHistory(centre_.GetKLineControlTwo(), *parts_.KLineTwo);
}

void TTimerHandlers::Timer2Timer(QObject* sender)
{
    TChartTimers::DisableSender(sender);
    window_.CheckRefreshStockInfo();
}

}  // namespace IntradayChartL2

// One tick of each of the chart window's timers, and the timers themselves.
#include "notices/NoticeFixture.h"

#include "ServiceFakes.h"

#include "GraphKit/listgrids/SGridIndustIdx.h"
#include "GraphKit/listgrids/SGridRelationBid.h"
#include "GraphKit/techtabs/TechIndexTabs.h"
#include "ZorControl/kline/tech/vcl/TechVcl.h"
#include "ZorControl/kline/vcl/KLineVcl.h"
#include "ZorControl/quote/intraday/vcl/MinuteVcl.h"
#include "ZorControl/quote/panel/L1Vcl.h"

#include <QCoreApplication>
#include <QObject>
#include <QTimer>

#include <stdexcept>

#include <gtest/gtest.h>

namespace {

using namespace noticetest;
using namespace std::chrono_literals;

// Each test sets switches on the fakes, calls a handler with the sender its timer would pass, and
// compares the shared log of requests and repaints, whose order counts. Parts have to be filled in
// before the first Handlers() or Timers() call, since that call builds the notices and clears the
// log. Except in the last test no event loop runs, so a started QTimer does not fire by itself and
// isActive() shows only what a handler did to it.
class TimerHandlersTest : public NoticeFixture {
protected:
    TTimerHandlers& Handlers() { return Notices().Handlers; }
    TChartTimers& Timers() { return Notices().Timers; }

    QObject windowSender;  // the window, calling a handler directly
};

TEST_F(TimerHandlersTest, TimersHaveTheirIntervalsAndOnlyTheRedrawRunsFromTheStart)
{
    // Each row names its timer by a pointer to member, so one loop can check them all; the object
    // name in the failure text tells which row was wrong.
    const struct {
        QTimer TChartTimers::*timer;
        int interval;
        bool oneShot;
    } table[] = {
        {&TChartTimers::tmrDelay, 5, true},
        {&TChartTimers::tmrminute, 500, false},
        {&TChartTimers::tmrCKOREDERSTATL2, 10, true},
        {&TChartTimers::tmrDelayIndustIdx, 800, true},
        {&TChartTimers::TmrIndustRelation, 6000, true},
        {&TChartTimers::TmrIndustIdxRelaBid, 6000, false},
        {&TChartTimers::tmrRequestMult, 3000, true},
        {&TChartTimers::tmrIsPersonHold, 6000, true},
        {&TChartTimers::tmrCKDDEL2, 6000, true},
        {&TChartTimers::tmrCKMAINHOLDSTATL2, 6000, false},
        {&TChartTimers::tmrCKDISPERSEHOLDSTATL2, 6000, false},
        {&TChartTimers::Timer2, 100, true},
        {&TChartTimers::tmrShortTrv, 1, true},
    };
    // A separate set of timers is built here because Notices() has already let the first redraw
    // run and cleared it from the log.
    TChartTimers timers(clock, [this] { log.push_back("redraw"); });
    for (const auto& row : table) {
        const QTimer& timer = timers.*row.timer;
        EXPECT_EQ(timer.interval(), row.interval) << timer.objectName().toStdString();
        EXPECT_EQ(timer.isSingleShot(), row.oneShot) << timer.objectName().toStdString();
        EXPECT_FALSE(timer.isActive()) << timer.objectName().toStdString();
    }
    EXPECT_TRUE(timers.tmrMainGraph.IsActive());
    // The redraw follows the manual clock, not the Qt event loop, so moving the clock by 15 ms is
    // enough to make it due, and it runs once.
    clock.Advance(15ms);
    EXPECT_EQ(log, TLog{"redraw"});
}

TEST_F(TimerHandlersTest, ADirectCallOfAHoldingHandlerChangesNoTimer)
{
    security.period = THistoryPeriod::Week;
    Timers().tmrIsPersonHold.start();
    // The sender decides whether the timer is touched: called with the window's object, the
    // handler sends its request but leaves the running timer alone. Called below with the timer
    // itself, it stops it.
    Handlers().tmrIsPersonHoldTimer(&windowSender);
    Handlers().tmrMajorHoldReqTimer(&windowSender);
    EXPECT_TRUE(Timers().tmrIsPersonHold.isActive());
    EXPECT_EQ(log, (TLog{"SendHQ_L2DisperseHoldData 600000 2 10 false", "SendHQ_L2MainHoldData 600000 2 10 false"}));

    Handlers().tmrIsPersonHoldTimer(&Timers().tmrIsPersonHold);
    EXPECT_FALSE(Timers().tmrIsPersonHold.isActive());
}

TEST_F(TimerHandlersTest, HoldingStatisticsAreAskedWhileAHoldingIndicatorShowsAndKeepRunning)
{
    // Only this timer is started, so that the last check can show that two ticks, one without and
    // one with a request, both leave it running.
    Timers().tmrCKMAINHOLDSTATL2.start();
    Handlers().tmrCKMAINHOLDSTATL2Timer(&Timers().tmrCKMAINHOLDSTATL2);
    Handlers().tmrCKDISPERSEHOLDSTATL2Timer(&Timers().tmrCKDISPERSEHOLDSTATL2);
    EXPECT_TRUE(log.empty());
    window.holdIndicator = true;
    Handlers().tmrCKMAINHOLDSTATL2Timer(&Timers().tmrCKMAINHOLDSTATL2);
    Handlers().tmrCKDISPERSEHOLDSTATL2Timer(&Timers().tmrCKDISPERSEHOLDSTATL2);
    EXPECT_EQ(log, (TLog{"SendHQ_L2MainHoldStatData 600000 10", "SendHQ_L2DisperseHoldStatData 600000 10"}));
    EXPECT_TRUE(Timers().tmrCKMAINHOLDSTATL2.isActive());
}

TEST_F(TimerHandlersTest, PanelRefreshByPanelKindAndDisplay)
{
    // A row gives the five switches and the exact calls in order. The Level 2 row refreshes the
    // queues and the pie instead of the charts; the two-chart row adds the second chart's calls,
    // and only the Shenzhen row has RefreshPreName.
    const struct {
        bool l2, kline, multKLine, shenzhen, ah;
        TLog expected;
    } cases[] = {
        {false, false, false, false, false, {"Right.UpdateData"}},
        {true, false, false, false, false,
         {"Right.UpdateData 684 false", "ReflushL2OrderBuyQueue", "ReflushL2OrderSelQueue", "FillPieBillData"}},
        {false, true, false, true, false,
         {"Right.UpdateData", "RepaintFlyWindow", "RepaintAreaStat", "RefreshPreName", "Tech.UpdateData"}},
        {false, true, true, false, false,
         {"Right.UpdateData", "KLineTwo.UpdateData", "RepaintFlyWindowTwo", "RepaintFlyWindow", "RepaintAreaStat",
          "Tech.UpdateData"}},
        {false, false, false, false, true, {"Right.UpdateData", "Centre.UpdateData"}},
    };
    // Creation moves the clock and clears the log, so it is done once here and not in the middle
    // of the first row.
    Notices();
    for (const auto& c : cases) {
        window.l2HQ = c.l2;
        // The security and the centre each hold a display type, and the two are set together so
        // that they agree. Every switch is written in every row, so nothing carries over from the
        // row before.
        security.displayType = c.kline ? 1 : 0;
        centre.displayType = c.kline ? 1 : 0;
        centre.multKLine = c.multKLine;
        security.shenzhen = c.shenzhen;
        security.ahCodes = c.ah ? std::set<int>{600000} : std::set<int>{};
        log.clear();
        Handlers().tmrDelayTimer(&Timers().tmrDelay);
        clock.Advance(1s);  // an A+H code also redraws the charts
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(TimerHandlersTest, PanelRefreshWithoutAnEnteredPageDoesNothing)
{
    security.pageLock = false;
    // Started only so that the stop can be seen: without an entered page the handler skips the
    // refresh but still stops its timer.
    Timers().tmrDelay.start();
    Handlers().tmrDelayTimer(&Timers().tmrDelay);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(Timers().tmrDelay.isActive());
}

TEST_F(TimerHandlersTest, LowerPanePollStopsOutsideTheIntradayPage)
{
    ZorControl::TMinuteVcl minute;
    GraphKit::TTechIndexTabs tabs;
    tabs.SetTabList({ZorControl::TMinuteData::GetTabName(ZorControl::mtBuySaleAvgPrice)});
    parts.MinuteVcl1 = &minute;
    parts.FTechIndexTabs = &tabs;
    // The selected tab is the one put in the tab list above, which gives the handler a lower pane
    // to ask data for.
    minute.SetTabIndex(ZorControl::mtBuySaleAvgPrice);

    Timers().tmrminute.start();
    Handlers().tmrminuteTimer(&Timers().tmrminute);
    EXPECT_EQ(log, TLog{"SendHQ_L2RealMinData 600000 -1"});

    log.clear();
    // A warrant only suppresses the request and the poll goes on, while leaving the intraday page,
    // below, ends the poll itself.
    security.warrants = {600000};
    Handlers().tmrminuteTimer(&Timers().tmrminute);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(Timers().tmrminute.isActive());

    security.displayType = 1;
    Handlers().tmrminuteTimer(&Timers().tmrminute);
    EXPECT_FALSE(Timers().tmrminute.isActive());
}

TEST_F(TimerHandlersTest, TwoChartRegistrationOnlyInTheTwoChartLayout)
{
    ZorControl::TKLineVcl one, two;
    // The request follows each chart's own IsIndex flag: the first chart registers index data for
    // 1399001, the second stock data for 600000.
    one.SetCodeNum(1399001);
    one.Data.IsIndex = true;
    two.SetCodeNum(600000);
    two.Data.IsIndex = false;
    parts.KLineOne = &one;
    parts.KLineTwo = &two;

    Handlers().tmrRequestMultTimer(&Timers().tmrRequestMult);
    EXPECT_TRUE(log.empty());
    centre.multKLine = true;
    Handlers().tmrRequestMultTimer(&Timers().tmrRequestMult);
    // The period is read from the first chart instead of being written as a number, and both
    // expected entries carry it.
    const QString period = QString::number(one.Data.GetPeriod());
    EXPECT_EQ(log, (TLog{"KLine.RegHisIndexData 1399001 " + period.toStdString(),
                         "KLineTwo.RegHisStockData 600000 " + period.toStdString()}));
}

TEST_F(TimerHandlersTest, IndustryAndRelatedQuotesAreAskedForVisibleGrids)
{
    GraphKit::TSGridIndustIdx industries;
    GraphKit::TSGridRelationBid related, members;
    parts.FSGridIndustIdx = &industries;
    parts.FSGridRelationBid = &related;
    parts.FSGridIndustBid = &members;
    window.relationCodes = "10600000,10600004";
    window.industCodes = "0000001";

    // The industry sort is asked for although its grid is never shown here. The other two handlers
    // log nothing until their grids are shown, after which each code list goes out twice, as
    // quotes and as up-speed data.
    Handlers().tmrDelayIndustIdxTimer(&Timers().tmrDelayIndustIdx);
    Handlers().TmrIndustRelationTimer(&Timers().TmrIndustRelation);
    Handlers().TmrIndustIdxRelaBidTimer(&Timers().TmrIndustIdxRelaBid);
    const std::string sort = "SendIndustrySort 103|900|905|1|27|" + std::to_string(industries.GetSortDir());
    EXPECT_EQ(log, TLog{sort});

    log.clear();
    related.show();
    members.show();
    Handlers().TmrIndustRelationTimer(&Timers().TmrIndustRelation);
    Handlers().TmrIndustIdxRelaBidTimer(&Timers().TmrIndustIdxRelaBid);
    EXPECT_EQ(log, (TLog{"SendHQ_RelaData 10600000,10600004", "SendHQ_UpSpeedData 10600000,10600004",
                         "SendHQ_RelaInduData 0000001", "SendHQ_UpSpeedInduData 0000001"}));
}

TEST_F(TimerHandlersTest, OrderStatisticsFollowTheLevel2PanelAndTheIndicator)
{
    ZorControl::TL1Vcl panel;
    parts.L2Vcl1 = &panel;
    Handlers().tmrCKOREDERSTATL2Timer(&Timers().tmrCKOREDERSTATL2);
    EXPECT_TRUE(log.empty());
    // The panel alone brings no request; the indicator has to show as well, and it is looked up at
    // each tick.
    window.ddeIndicator = true;
    Handlers().tmrCKOREDERSTATL2Timer(&Timers().tmrCKOREDERSTATL2);
    EXPECT_EQ(log, TLog{"SendHQ_DDerStatL2Data 600000 10"});
}

TEST_F(TimerHandlersTest, OneShotHandlersRunTheirWork)
{
    ZorControl::TTechVcl tech;
    tech.SetTechName("DDY");
    parts.TechVcl1 = &tech;
    Timers().tmrCKDDEL2.start();
    // The handler is given its own timer as sender and stops it, and the request is logged before
    // the stock info check of the second handler.
    Handlers().tmrCKDDEL2Timer(&Timers().tmrCKDDEL2);
    Handlers().Timer2Timer(&Timers().Timer2);
    EXPECT_FALSE(Timers().tmrCKDDEL2.isActive());
    EXPECT_EQ(log, (TLog{"SendHQ_DDEL2Data 600000 0 -1 true", "CheckRefreshStockInfo"}));
}

}  // namespace

namespace {

// A handler that throws is reported, never passed to the event loop.
TEST_F(TimerHandlersTest, AThrowingTimerHandlerIsReported)
{
    const auto debug = std::make_shared<servicefakes::RecordingDebug>();
    const servicefakes::Assigned<ZorPlugInterface::IDebugServers> debugs{ZorPlugInterface::DebugServers, debug};
    // The exception is thrown from inside the named handler, by way of the fake window it calls.
    window.reenterIn = "tmrShortTrvTimer";
    window.reentry = [] { throw std::runtime_error("lost"); };
    QTimer& timer = Notices().Timers.tmrShortTrv;
    // The timer has to fire through the event loop here, because a direct call would not show that
    // the exception is kept out of it. Zero replaces the 1 ms interval, and the timer stays
    // single-shot, so one report is expected.
    timer.start(0);
    // The loop ends at the handler's first log entry; the log is empty at this point because
    // Notices() cleared it above.
    while (log.empty())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    timer.stop();
    // An assertion and not an expectation, since front() must not be called on an empty list.
    ASSERT_EQ(debug->lines().size(), 1);
    EXPECT_TRUE(debug->lines().front().contains(QStringLiteral("tmrShortTrvTimer")));
}

}  // namespace

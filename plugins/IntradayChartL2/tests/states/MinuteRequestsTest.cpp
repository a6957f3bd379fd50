// The intraday state's requests: their order and arguments.
#include "MinutePage.h"

#include <gtest/gtest.h>

namespace {

using namespace statetest;

// The lists are compared whole, so a request that is added, lost or moved fails the test. In
// SendL2NowDataEx the 2 is the bottom tab and the 4 the right tab.
TEST(MinuteRequests, ALevel2StockOnTheOrderStatisticsTab)
{
    MinutePage page;
    page.show(Pufa, false);
    page.chart.IsL2 = true;
    page.window.rightTab = 4;
    page.window.bottomTab = 2;
    page.state().RequestData();
    EXPECT_EQ(page.requests.log,
              (QStringList{"SetChartCode(600000)", "SendL2NowData(7,600000,-1)",
                           "SendL2NowDataEx(7,600000,-1,2,4," + Rows(page.l2Panel) + ")",
                           "SendZjFlowsNowRealData(7,600000,-1)", "SendNowData(7,10600000,-1,0)",
                           "SendMinuteData(600000,-1)", "SendRedGreen(600000,-1)"}));
    // The window keeps its calls apart from the request log, so this shows that the timer method
    // ran once, not at which point among the requests.
    EXPECT_EQ(page.window.calls, QStringList{"tmrCKOREDERSTATL2Timer"});
}

// With sameCode set, the Level-2 quote, tick and money flow requests of the test above drop out,
// and so does SendRedGreen.
TEST(MinuteRequests, TheSamePageSwitchStillSendsTheMinuteRequest)
{
    MinutePage page;
    page.show(Pufa, false);
    page.chart.IsL2 = true;
    page.window.rightTab = 1;
    page.requests.sameCode = true;
    page.state().RequestData();
    EXPECT_EQ(page.requests.log, (QStringList{"SetChartCode(600000)", "SendMinuteData(600000,-1)"}));
}

// IsL2 is not set here, so the Level-2 list is dropped before the Level-1 quote is asked for.
// SendNowData takes a market number followed by six digits: 0 and 000001 make 0000001, while the
// other requests keep 1000001.
TEST(MinuteRequests, ALevel1ShenzhenStockWithTheCallAuctionPane)
{
    MinutePage page;
    page.show(PingAn, false);
    page.chart.SetTabIndex(ZorControl::mtGatherCompetePrice);
    page.state().RequestData();
    EXPECT_EQ(page.requests.log,
              (QStringList{"SetChartCode(1000001)", "DeleteL2ReCommandList(7,0,0)", "SendNowData(7,0000001,-1,0)",
                           "SendMinuteData(1000001,-1)", "SendStockDealExData(1000001," + Rows(page.l1Panel) + ",-1)",
                           "SendJHJJData(1000001,-1)", "SendRedGreen(1000001,-1)"}));
}

// For a stock the same page switch leaves SendNowData out; an index still sends it, here with
// market number 19 before 000001.
TEST(MinuteRequests, AnIndexSubscribesItsNowDataAlsoOnTheSamePageSwitch)
{
    MinutePage page;
    page.show(Composite, true);
    page.requests.sameCode = true;
    page.state().RequestData();
    EXPECT_EQ(page.requests.log, (QStringList{"SetChartCode(1)", "DeleteL2ReCommandList(7,19,1)",
                                              "SendNowData(7,19000001,-1,0)", "SendMinuteData(1,-1)"}));
}

TEST(MinuteRequests, OverlaysAskTheirMinutesAndOneNowSubscription)
{
    MinutePage page;
    // Slot 1 stays empty between the two overlays, so a gap has to be passed over without ending
    // the search.
    page.chart.SetMultStock(0, QString::number(PingAn));
    page.chart.SetMultStock(2, QString::number(Composite));
    page.state().ReqMultStock();
    EXPECT_EQ(page.requests.log, (QStringList{"SendMinuteData(1000001,-1)", "SendMinuteData(1,-1)",
                                              "SendNowData(7,0000001,19000001,-1,0)"}));

    // Without overlays there must be no now subscription with an empty code list either.
    MinutePage empty;
    empty.state().ReqMultStock();
    EXPECT_TRUE(empty.requests.log.isEmpty());
}

TEST(MinuteRequests, Level2TicksOnlyForALevel2ChartAndUnsubscribeByName)
{
    MinutePage page;
    page.show(Pufa, false);
    page.state().RequestL2NowDataEx();
    // Checked before IsL2 is set, because the later calls write to the same log.
    EXPECT_TRUE(page.requests.log.isEmpty());
    page.chart.IsL2 = true;
    page.window.rightTab = 1;
    page.window.bottomTab = 3;
    page.state().RequestL2NowDataEx();
    page.state().UnsubscribeCommand(QStringLiteral("HQ_DEALL2"));
    EXPECT_EQ(page.requests.log, (QStringList{"SendL2NowDataEx(7,600000,-1,3,1," + Rows(page.l2Panel) + ")",
                                              "DeleteCommand(7,HQ_DEALL2)"}));
}

}  // namespace

// The K-line state's requests: their order and arguments, and its slot.
#include "MinutePage.h"

#include "IntradayChartL2/states/KLineControl.h"

#include "ZorControl/kline/vcl/KLineVcl.h"

#include <gtest/gtest.h>

namespace {

using namespace statetest;

// The K-line page over the intraday page's data centre and panels.
struct KLinePage : MinutePage {
    // The base class has already made the centre when this body runs, so the charts are added to
    // the parts of an existing centre.
    KLinePage()
    {
        kLineOne.setObjectName(QStringLiteral("KLineOne"));
        kLineTwo.setObjectName(QStringLiteral("KLineTwo"));
        parts.KLineOne = &kLineOne;
        parts.KLineTwo = &kLineTwo;
    }

    TKLineControl& first() const { return *centre->GetKLineControl(); }

    // Sets by hand what loading would otherwise put into the chart, so the request log holds only
    // what RequestData sends. MarkType is read after show, which puts the security into slot 0.
    void showOnKLine(int codeNum, bool isIndex, bool shanghai)
    {
        show(codeNum, isIndex);
        kLineOne.SetCodeNum(codeNum);
        kLineOne.Data.IsIndex = isIndex;
        kLineOne.Data.MarkType = module->GetMarkType(0);
        kLineOne.IsSHCode = shanghai;
    }

    ZorControl::TKLineVcl kLineOne;
    ZorControl::TKLineVcl kLineTwo;
};

TEST(KLineRequests, ALevel1ShenzhenDayChartAsksItsHistoryAndTheComponentIndexs)
{
    KLinePage page;
    page.showOnKLine(PingAn, false, false);
    page.first().RequestData();
    // Checks order as well as arguments. The second argument of SendHistoryData is the period, 1
    // for this day chart. The row count is taken from the panel, so the expectation follows its
    // size.
    EXPECT_EQ(page.requests.log,
              (QStringList{"SetChartCode(1000001)", "SendCloseZjFlowsData(7,1)", "DeleteL2ReCommandList(7,0,0)",
                           "SendNowData(7,0000001,-1,0)", "SendHistoryData(1000001,1,-1,0,0)",
                           "SendHistoryData(1399001,1,-1,0,0)", "SendMinuteData(1000001,-1)",
                           "SendStockDealExData(1000001," + Rows(page.l1Panel) + ",-1)", "SendRedGreen(1000001,-1)"}));
}

TEST(KLineRequests, ALevel2ShanghaiStockOnTheSamePageSwitchKeepsItsSubscriptions)
{
    KLinePage page;
    page.showOnKLine(Pufa, false, true);
    page.kLineOne.IsLevle2 = true;
    page.kLineOne.Data.SetPeriod(5);  // 15 minutes
    page.window.rightTab = 4;
    // Makes the page switch count as one to the same code, so no DeleteL2ReCommandList or
    // SendNowData may appear in the log.
    page.requests.sameCode = true;
    page.first().RequestData();
    // Stock and index 1 are both asked for with period 5, the one set on the chart.
    EXPECT_EQ(page.requests.log,
              (QStringList{"SetChartCode(600000)", "SendCloseZjFlowsData(7,1)", "SendHistoryData(600000,5,-1,0,0)",
                           "SendHistoryData(1,5,-1,0,0)", "SendMinuteData(600000,-1)"}));
    // The log has no SendStockDealExData or SendRedGreen; the window gets this one call instead.
    EXPECT_EQ(page.window.calls, QStringList{"tmrCKOREDERSTATL2Timer"});
}

TEST(KLineRequests, InTheTwoChartLayoutTheNowSubscriptionKeepsTheRunningOne)
{
    KLinePage page;
    page.centre->MultKLine = true;
    page.first().RegHisStockData(PingAn, THistoryPeriod::Day);
    page.first().RegHisIndexData(Composite, THistoryPeriod::Day);
    // The last argument is 1 in this layout and 0 in the single-chart test above.
    EXPECT_EQ(page.requests.log, (QStringList{"SendNowData(7,0000001,-1,1)", "SendNowData(7,19000001,-1,1)"}));
}

TEST(KLineRequests, TheSlotFollowsTheBoundChartsName)
{
    KLinePage page;
    EXPECT_EQ(page.centre->GetKLineControl()->Slot(), 0);
    EXPECT_EQ(page.centre->GetKLineControlTwo()->Slot(), 1);
    page.kLineTwo.setObjectName(QStringLiteral("KLineOne"));
    // The answer changes from 1 to 0 right after the rename, so the slot is worked out from the
    // name at each call and not stored.
    EXPECT_EQ(page.centre->GetKLineControlTwo()->Slot(), 0);
}

}  // namespace

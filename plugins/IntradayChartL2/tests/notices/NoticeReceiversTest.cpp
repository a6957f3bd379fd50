// The chart window's own notice receivers: the servers' re-initialisation
// and the red-green markers.
#include "notices/NoticeFixture.h"

#include "GraphKit/l2lower/StringgridL2Bot.h"
#include "GraphKit/listgrids/SGridIndustIdx.h"
#include "GraphKit/techengine/Level2Globals.h"
#include "ZorControl/kline/tech/vcl/TechVcl.h"
#include "ZorControl/kline/vcl/KLineVcl.h"
#include "ZorControl/quote/intraday/vcl/MinuteVcl.h"
#include "ZorControl/quote/panel/L1Vcl.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

using namespace noticetest;

// The tests call the receivers' handlers by hand on real controls, then read back what the
// handlers left in those controls, in the global counters or in the fakes. The constructor fills
// in the parts before any test body runs, because the notices are built over them at the first
// call of Receivers().
class NoticeReceiversTest : public NoticeFixture {
protected:
    NoticeReceiversTest()
    {
        parts.MinuteVcl1 = &minute;
        parts.KLineOne = &klineOne;
        parts.KLineTwo = &klineTwo;
        parts.TechVcl1 = &tech;
        parts.L2Vcl1 = &level2;
        parts.L1VclLOne = &level1;
        parts.L1VclLTwo = &level1Two;
        parts.FStringgridL2Bot = &lowerGrid;
        parts.FSGridIndustIdx = &industries;
        // The first K-line chart and the tech pane share 600000 and the second chart has 600036,
        // so the controls that change show which code a notice was matched against.
        klineOne.SetCodeNum(600000);
        klineTwo.SetCodeNum(600036);
        tech.SetCodeNum(600000);
        TRedGreenTriangle red;
        red.TriggerDateTime = 202501101030;
        // The marker lists differ in length, two for 600000 and one for 600036, so a chart's
        // marker count tells whose set it was given.
        security.redGreen[600000] = {{red, red}, red};
        security.redGreen[600036] = {{red}, red};
    }

    TNoticeReceivers& Receivers() { return Notices().Receivers; }

    ZorControl::TMinuteVcl minute;
    ZorControl::TKLineVcl klineOne, klineTwo;
    ZorControl::TTechVcl tech;
    ZorControl::TL1Vcl level2, level1, level1Two;
    GraphKit::TStringgridL2Bot lowerGrid;
    GraphKit::TSGridIndustIdx industries;
};

TEST_F(NoticeReceiversTest, ReceiversFollowTheirKeysFromCreation)
{
    using namespace ZorCommandKey;
    EXPECT_EQ(Receivers().CSH.GetChangeKeyEx(), CKCSH);
    EXPECT_EQ(Receivers().AddnrRedGreen.GetChangeKeyEx(), CKRedGreen);
    EXPECT_EQ(Receivers().AddnrHideRedGreenFore.GetChangeKeyEx(), CKIndexData);
    EXPECT_EQ(Receivers().asyndwndtntcrlDataDownCKKLineMine.GetChangeKeyEx(), CKKLineMine);
    for (auto* receiver : {&Receivers().CSH, &Receivers().AddnrRedGreen, &Receivers().AddnrHideRedGreenFore,
                           &Receivers().asyndwndtntcrlDataDownCKKLineMine})
        EXPECT_TRUE(receiver->GetActive());
    // The change is sent through the receiver rather than by calling the handler, which proves the
    // two are connected. The log holds just this entry because the first Receivers() call above
    // cleared it.
    Receivers().asyndwndtntcrlDataDownCKKLineMine.SetDataChange(600000);
    EXPECT_EQ(log, TLog{"asyndwndtntcrlDataDownCKKLineMineDataChange 600000"});
}

TEST_F(NoticeReceiversTest, ReInitialisationEmptiesThePanesOnlyWhenItHasFinished)
{
    level2.SetShortLineList({TUIBillShortLine{}});
    // These counters are globals and outlive the fixture. They start non-zero so that the reset by
    // the finishing notice can be seen.
    GraphKit::GBillDealCountBuy = 5;
    GraphKit::GBillDealCountSel = 7;
    Receivers().CSHDataChange(nullptr, 1);  // started
    EXPECT_EQ(level2.GetShortLineList().size(), 1u);
    EXPECT_EQ(GraphKit::GBillDealCountBuy, 5);

    Receivers().CSHDataChange(nullptr, 0);  // finished
    EXPECT_TRUE(level2.GetShortLineList().empty());
    EXPECT_EQ(GraphKit::GBillDealCountBuy, 0);
    EXPECT_EQ(GraphKit::GBillDealCountSel, 0);
}

// The second panel's own flag counts, not whether the page is on the screen.
TEST_F(NoticeReceiversTest, ReInitialisationEmptiesTheSecondPanelWhileThePageIsOffScreen)
{
    QWidget page;  // never shown
    level1Two.setParent(&page);
    level1Two.BuyAvgTrend = 5;
    Receivers().CSHDataChange(nullptr, 0);
    EXPECT_EQ(level1Two.BuyAvgTrend, 0);
    // A QWidget deletes its children when destroyed. The panel is a member of the fixture, so it
    // must leave the local page before the page goes out of scope, or it would be destroyed twice.
    level1Two.setParent(nullptr);
}

TEST_F(NoticeReceiversTest, MarkersOfAShownCodeGoToTheCharts)
{
    Receivers().AddnrRedGreenDataChange(nullptr, 600519);  // shown nowhere
    EXPECT_TRUE(tech.RedGreen.empty());
    EXPECT_TRUE(klineOne.Data.RedGreenMarkers.empty());

    Receivers().AddnrRedGreenDataChange(nullptr, 600000);
    EXPECT_EQ(tech.RedGreen.size(), 2u);
    EXPECT_EQ(klineOne.Data.RedGreenMarkers.size(), 2u);
    EXPECT_NE(klineOne.ForecastMarker, nullptr);
}

TEST_F(NoticeReceiversTest, TheSecondChartTakesItsMarkersOnlyInTheTwoChartLayout)
{
    // The same notice is sent twice with only the layout flag changed between, so the flag is read
    // at each notice and not kept from creation.
    Receivers().AddnrRedGreenDataChange(nullptr, 600036);
    EXPECT_TRUE(klineTwo.Data.RedGreenMarkers.empty());
    centre.multKLine = true;
    Receivers().AddnrRedGreenDataChange(nullptr, 600036);
    EXPECT_EQ(klineTwo.Data.RedGreenMarkers.size(), 1u);
    EXPECT_TRUE(klineOne.Data.RedGreenMarkers.empty());
}

TEST_F(NoticeReceiversTest, TheForecastIsHandedAgainOnlyAfterTheClose)
{
    // One second before 150000 nothing is read; at 150000 itself the forecast is handed out, so
    // the limit is inclusive. Both codes are then read, 600036 too, although this test never turns
    // on the two-chart layout.
    security.indexMoment = 145959;
    Receivers().AddnrHideRedGreenForeDataChange(nullptr, 1);
    EXPECT_TRUE(security.redGreenRead.empty());
    security.indexMoment = 150000;
    Receivers().AddnrHideRedGreenForeDataChange(nullptr, 1);
    EXPECT_EQ(security.redGreenRead, (std::vector<int>{600000, 600036}));
    EXPECT_NE(klineOne.ForecastMarker, nullptr);
    EXPECT_NE(klineTwo.ForecastMarker, nullptr);
}

}  // namespace

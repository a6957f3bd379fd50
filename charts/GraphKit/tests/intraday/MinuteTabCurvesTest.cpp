/*
 * Checks the curves and captions of the graph's extra tabs by drawing on a test page, then
 * comparing the graph's buffers, its caption pieces and the pixel counts of single colours. A test
 * first puts its data into the store, then picks a tab, then draws; buffers, maxima and areas are
 * read after that draw. The level-2 curves need both a page built with true and a live
 * Level2Right, whose power flag is global.
 */
#include "GraphKit/datamodule/MinuteGraphDM.h"
#include "GraphKit/intraday/GraphMinuteBase.h"

#include "intraday/MinutePaintPage.h"

#include "QuoteStore/module/QuoteStore.h"

#include <gtest/gtest.h>

#include <array>
#include <mutex>

namespace {

using namespace GraphKit;
using namespace graphkittest;

constexpr int StripHeight = 16;

// Pufa's level-2 statistics: rising totals and averages about the price.
void TradeLevel2(const PaintPage& page)
{
    std::array<TL2RealMinInfo, MinuteGraphDaySlots> infos{};
    for (std::size_t i = 0; i < infos.size(); ++i) {
        // Totals go in times 100 and are expected back without that factor: at minute 10 the buy
        // total is 100 x 1100 and the sell total 100 x 850.
        infos[i].BuyPriceAll = 100.0F * (1000.0F + 10.0F * float(i));
        infos[i].SelPriceAll = 100.0F * (800.0F + 5.0F * float(i));
        // The remainder keeps the averages in two narrow bands that never meet, buying from 9.95
        // to 9.989 and selling from 10.1 to 10.139.
        infos[i].BuyPriceAve = 9.95F + 0.001F * float(i % 40);
        infos[i].SelPriceAve = 10.1F + 0.001F * float(i % 40);
    }
    page.centre.level2Stock(Pufa)->L2MinuteData()->SetL2StockRealMinInfos(infos);
}

// The level-2 right and the slot's level-2 flag, for as long as it lives.
struct Level2Right {
    Level2Right()
    {
        // Default member initialisers run before the constructor body, so module is already set
        // here.
        QuoteStore::IsLevel2Power = true;
        module->SetIsLevle2(0, true);
    }
    // The flag outlives this object, so it has to be off again for the tests that follow.
    ~Level2Right() { QuoteStore::IsLevel2Power = false; }
    std::shared_ptr<TMinuteGraphDM> module = AcquireMinuteGraphDM();
};

QRect LowerPart(PaintPage& page)
{
    QRect area;
    page.graph.GetBottomRectEx(area);
    return area;
}

void SplitTab(PaintPage& page, TMinuteTab tab)
{
    page.graph.SetTabIndex(tab);
    page.graph.SetBotHeightEx(StripHeight);
}

TEST(MinuteTabCurvesTest, TheVolumeRatioIsTheDaysVolumeOverTheFiveDayAverageOfTheMinutesGoneBy)
{
    PaintPage page;
    const auto stock = page.centre.store->GetStockData(Pufa);
    {
        // The inner block releases the lock before anything is drawn.
        std::lock_guard lock(stock->ObjectLock());
        stock->Last5AV = 2420.0F;  // hands a minute
    }
    SplitTab(page, mtVolPercent);
    page.draw();

    const int minutes = ZorShare100::ActiveSessionOrAShareDay(ZorShare100::GTradeTimeFactory()).GetTimeCount() - 1;
    ASSERT_EQ(int(page.graph.VolPercentBuf.size()), page.graph.GetLastMinuteIdx() + 1);
    // Minute 120 has traded 121,000 shares: 1210 hands against 120 minutes of 24.2 hands each.
    EXPECT_NEAR(page.graph.VolPercentBuf[119], minutes * 121000.0 / (120 * 100 * 2420.0), 1e-5);
    // Entry i covers i + 1 minutes. In a day of 240 minutes, 240 x 121000 / (120 x 100 x 2420) is
    // exactly 1; the tolerance leaves room for a count a little off 240.
    EXPECT_NEAR(page.graph.VolPercentBuf[119], 1.0, 0.01);
    EXPECT_NEAR(page.graph.VolPercentMax, minutes * 2000.0 / (100 * 2420.0), 1e-5);  // minute 1
    EXPECT_GT(page.count(LowerPart(page), PriceSame), 50);
    const QRect leftLabels(0, page.graph.DrawRect.top(), page.plotLeft() - 1, page.plotBottom() - page.graph.DrawRect.top());
    EXPECT_GT(page.count(leftLabels, PriceSame), 0);
}

TEST(MinuteTabCurvesTest, WithoutTheFiveDayAverageTheRatioIsZeroAndUnlabelled)
{
    PaintPage page;
    SplitTab(page, mtVolPercent);
    page.draw();
    EXPECT_EQ(page.graph.VolPercentMax, 0.0F);
    // No pixel of this colour in the strip also shows that the count in the test above comes from
    // the curve itself.
    EXPECT_EQ(page.count(LowerPart(page), PriceSame), 0);
}

TEST(MinuteTabCurvesTest, BuyAndSellTotalsOfALevel2StockRiseFromTheBottom)
{
    PaintPage page(true);
    Level2Right right;
    TradeLevel2(page);
    SplitTab(page, mtBuySaleVol);
    page.draw();

    // The buy total starts higher and climbs faster than the sell total, so its last minute is the
    // maximum of both.
    EXPECT_EQ(page.graph.BuySaleVolMax, 1000 + 10 * page.graph.GetLastMinuteIdx());
    const QRect area = LowerPart(page);
    EXPECT_GT(page.count(area, PriceUp), 50);
    EXPECT_GT(page.count(area, PriceDown), 50);
    // Captions and values alternate, the sell total first, so the values stand at 1 and 3.
    const auto pieces = page.graph.BotTitlePieces(mtBuySaleVol, 10);
    ASSERT_EQ(pieces.size(), 4U);
    EXPECT_EQ(pieces[1].text, QStringLiteral("850"));
    EXPECT_EQ(pieces[3].text, QStringLiteral("1100"));
}

TEST(MinuteTabCurvesTest, WithoutTheLevel2ModuleTheBuyAndSellTabStaysEmpty)
{
    PaintPage page;
    // The right is granted here but the page is built without true, so the right alone must not
    // fill the tab.
    Level2Right right;
    SplitTab(page, mtBuySaleVol);
    page.draw();
    EXPECT_EQ(page.graph.BuySaleVolMax, 0);
    EXPECT_EQ(page.count(LowerPart(page), PriceUp), 0);
    EXPECT_TRUE(page.graph.BotTitlePieces(mtBuySaleVol, 10).empty());
}

TEST(MinuteTabCurvesTest, Level2AveragesDrawOnTheirTab)
{
    PaintPage page(true);
    Level2Right right;
    TradeLevel2(page);
    // No strip height is set, because these curves belong in the price area.
    page.graph.SetTabIndex(mtBuySaleAvgPrice);
    page.draw();
    EXPECT_GT(page.count(page.priceArea(), SelBuyAvg), 100);
    // The selling averages start at 10.1, so the price scale has to reach at least that far to
    // hold them.
    EXPECT_GE(page.graph.PriceMax, 10.1F);

    page.graph.SetTabIndex(mtVolume);
    page.draw();
    EXPECT_EQ(page.count(page.priceArea(), SelBuyAvg), 0);
}

TEST(MinuteTabCurvesTest, AdvancesAndDeclinesOfAnIndexStandAroundTheirZeroLine)
{
    PaintPage page;
    page.showIndex(110000);
    SplitTab(page, mtUpDownCount);
    page.draw();

    EXPECT_EQ(page.graph.UpDownMax, 500);
    const QRect area = LowerPart(page);
    const int zero = page.graph.GetUpDownZeroPos();
    // Declines outnumber advances: the difference bars hang below the zero line.
    EXPECT_GT(page.count(QRect(QPoint(area.left(), zero), area.bottomRight()), PriceDown), 50);
    // A QRect made of two points includes both corners; stopping two rows above the zero line
    // keeps that line and its neighbour out of the count.
    EXPECT_GT(page.count(QRect(area.topLeft(), QPoint(area.right(), zero - 2)), PriceUp), 50);
}

TEST(MinuteTabCurvesTest, SeveralDaysOfAnIndexDrawTodayInTheRightmostColumn)
{
    PaintPage page;
    page.showIndex(110000);
    page.graph.CompactMode = false;
    page.graph.SetMinuteGraphDays(3);
    page.draw();

    // The column width is rounded down before it is doubled: a plot 602 wide has columns of 200,
    // so today starts 400 in, not 401.
    const int todayLeft = page.plotLeft() + 1 + (page.plotRight() - page.plotLeft()) / 3 * 2;
    const QRect price = page.priceArea();
    EXPECT_GT(page.count(QRect(QPoint(todayLeft + 1, price.top()), price.bottomRight()), PriceLine), 20);
    // The margins of one and two pixels keep the column border itself out of both counts.
    EXPECT_EQ(page.count(QRect(price.topLeft(), QPoint(todayLeft - 2, price.bottom())), PriceLine), 0);
    EXPECT_EQ(page.graph.DayLastIdx, page.graph.GetLastMinuteIdx());
}

}  // namespace

// The intraday state's loading and updating of the chart.
#include "MinutePage.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace statetest;

// The record date is the first of the three days the multi-day test lists and the one it expects
// in slot 0; Day1 and Day2 are the cached days before it.
constexpr int RecordDate = 20240614;
constexpr int Day1 = 20240613;
constexpr int Day2 = 20240612;

// Each item gets the same price, so one item, such as index 100, is enough to tell which day ended
// up in a slot.
TMultDayStockDataItem PastStockDay(int codeNum, int date, float price)
{
    TMultDayStockDataItem day{};
    day.Loaded = 1;
    day.CodeNum = codeNum;
    day.Date = date;
    for (auto& item : day.Items)
        item.Price = price;
    return day;
}

// The index has a quote but no minutes, and its day still comes back DayMinuteSlots long, while
// the stock gets a day of size 0. PreClose shows that the quote was read all the same: 3000 is the
// first figure given to setIndex.
TEST(MinuteData, AnIndexWithoutMinutesGetsAZeroDayAStockAnEmptyOne)
{
    MinutePage page;
    page.setIndex(Composite, {3000, 3010, 2990, 3005});
    page.show(Composite, true);
    page.state().UpdateData();
    ASSERT_TRUE(page.chart.GetIndexMinuteData(0));
    EXPECT_EQ(page.chart.GetIndexMinuteData(0)->size(), std::size_t(QuoteStore::DayMinuteSlots));
    EXPECT_FLOAT_EQ(page.chart.PreClose, 3000);

    page.show(Pufa, false);
    page.state().UpdateData();
    ASSERT_TRUE(page.chart.GetStockMinuteData(0));
    EXPECT_TRUE(page.chart.GetStockMinuteData(0)->empty());
}

// The 1 in PreClose is a marker: it has to survive both calls, which shows that neither wrote a
// previous close.
TEST(MinuteData, NothingWithoutTheChartDataModule)
{
    MinutePage page;
    // The page's pointer has to be the last owner, otherwise MinuteGraphDM() would still find the
    // module; the assertion below checks this first.
    page.module.reset();
    ASSERT_EQ(GraphKit::MinuteGraphDM(), nullptr);
    page.chart.PreClose = 1;
    page.state().InitData();
    page.state().UpdateData();
    EXPECT_FLOAT_EQ(page.chart.PreClose, 1);
}

TEST(MinuteData, TheEarlierDaysAreTheCodesCacheEntriesInOrder)
{
    MinutePage page;
    const graphkittest::PastDaysFolder folder(*page.data.store, {"2024-06-14", "2024-06-13", "2024-06-12"},
                                              RecordDate);
    folder.addStockDays(Pufa, QStringLiteral("SecuData/Old/MultDay/Sh/600000.Dat"),
                        {PastStockDay(Pufa, Day1, 10.5F), PastStockDay(Pufa, Day2, 10.2F)});
    page.show(Pufa, false);
    // Four days are asked for but only three are known, the record date and the two cached ones,
    // so slot 3 tests the missing day.
    page.chart.SetMinuteGraphDays(4);
    // Starts from an empty list, so what is checked below was put there by UpdateData.
    page.chart.FMultDayStockData.clear();
    page.state().UpdateData();

    const TMultDayStockDataEX& days = page.chart.FMultDayStockData;
    ASSERT_EQ(days.size(), std::size_t(ZorControl::MinuteMaxDays));
    EXPECT_EQ(days[0].Date, RecordDate);
    EXPECT_EQ(days[1].Date, Day1);
    EXPECT_FLOAT_EQ(days[1].Items[100].Price, 10.5F);
    EXPECT_EQ(days[2].Date, Day2);
    EXPECT_FLOAT_EQ(days[2].Items[100].Price, 10.2F);
    // A day the cache does not hold: date 0, its items as they were.
    EXPECT_EQ(days[3].Date, 0);
    EXPECT_EQ(days[3].Items.size(), std::size_t(page.chart.SessionCount()));
}

TEST(MinuteData, OverlaysGetTheirRangeRecords)
{
    MinutePage page;
    page.setStock(Pufa, {10, 10.3F, 9.9F, 10.1F});
    page.setStock(PingAn, {12, 12.6F, 12, 12.2F});
    page.setStock(graphkittest::ShenzhenFund, {1, 0, 0, 0});
    page.setIndex(Composite, {3000, 3010, 2995, 3005});
    page.show(Pufa, false);
    page.chart.SetMultStockMultDays(true);
    page.chart.SetMultStock(1, QString::number(PingAn));
    page.chart.SetMultStock(2, QString::number(graphkittest::ShenzhenFund));
    page.chart.SetMultStock(3, QString::number(Composite));
    page.state().MultDayData();  // UpdateData's drawing then shares one scale among them

    const auto& stock = page.chart.FMultMaxMin[1];
    EXPECT_EQ(stock.CodeNum, PingAn);
    EXPECT_EQ(stock.Name, QStringLiteral("平安银行"));
    // The range reaches equally far up and down from the previous close, by the larger move. The
    // high is 0.6 above 12 and the low is 12 itself, so it runs from 11.4 to 12.6.
    EXPECT_FLOAT_EQ(stock.TopPrice, 12.6F);
    EXPECT_FLOAT_EQ(stock.BottomPrice, 11.4F);
    EXPECT_FLOAT_EQ(stock.PreClose, 12);
    EXPECT_FALSE(stock.IsIndex);
    // Without a price the fund's range is its previous close.
    EXPECT_FLOAT_EQ(page.chart.FMultMaxMin[2].TopPrice, 1);
    EXPECT_FLOAT_EQ(page.chart.FMultMaxMin[2].BottomPrice, 1);
    // The index moved less than one percent: one percent either way.
    const auto& index = page.chart.FMultMaxMin[3];
    EXPECT_TRUE(index.IsIndex);
    // The larger move is 10 points, from 3000 to 3010, and one percent of 3000 is 30, so 30 is
    // used and gives 2970 to 3030.
    EXPECT_FLOAT_EQ(index.TopPrice, 3030);
    EXPECT_FLOAT_EQ(index.BottomPrice, 2970);
    EXPECT_FLOAT_EQ(page.chart.FStockNowData[1].NowPrice, 12.2F);
}

TEST(MinuteData, InitDataLoadsSlotZeroAndLevel2OnlyWithTheRefreshFlag)
{
    MinutePage page;
    // Only the module gets the code. The chart is not told through show(), so its code and index
    // flags below have to come from InitData.
    page.module->ChangCodeNum(QString::number(Composite), 0);
    page.window.l2Refresh = false;
    page.chart.IsL2 = false;
    page.chart.IsLevel2Index = false;
    page.state().InitData();
    EXPECT_EQ(page.chart.GetCodeNum(), QStringLiteral("1"));
    EXPECT_TRUE(page.chart.IsIndex);
    EXPECT_TRUE(page.chart.IsNoQuanIndex);
    EXPECT_TRUE(page.chart.TechNA);  // an index without level-2 index data
    EXPECT_TRUE(page.chart.IsDrawLeaf);
    EXPECT_TRUE(page.chart.DrawMine);
    EXPECT_TRUE(page.tabs.GetIsIndex());
    EXPECT_TRUE(page.tabs.IsSH);
    EXPECT_FALSE(page.tabs.IsSZ);

    // The same page is loaded again, so the flags set for the index have to be taken back for a
    // stock.
    page.module->ChangCodeNum(QString::number(PingAn), 0);
    page.state().InitData();
    EXPECT_FALSE(page.chart.IsIndex);
    EXPECT_FALSE(page.chart.IsNoQuanIndex);
    EXPECT_EQ(page.chart.MarketType, 0);
    EXPECT_TRUE(page.tabs.IsSZ);
}

}  // namespace

/*
 * Checks the state object behind the minute chart without drawing anything. Its setters and
 * getters keep indexes and day counts in range, find overlay data by code and fall back to
 * defaults when nothing matches. An out-of-range write is dropped, and an out-of-range read leaves
 * the caller's variable alone or returns an empty value. Minute series are held by shared pointer,
 * so the chart and the supplier see the same items.
 */
#include "ZorControl/quote/intraday/model/detail/MinuteData.h"

#include <gtest/gtest.h>

namespace ZorControl {
namespace {

TEST(MinuteData, DayCountOfZeroIsOneDay)
{
    TMinuteData chart;
    chart.SetMinuteGraphDays(0);
    EXPECT_EQ(chart.GetMinuteGraphDays(), 1);
    chart.SetMinuteGraphDays(10);
    EXPECT_EQ(chart.GetMinuteGraphDays(), 10);
}

TEST(MinuteData, SlotsOutsideTheirRangesAreIgnored)
{
    TMinuteData chart;
    TLocadStockNowData snapshot{};
    snapshot.NowPrice = 12.5F;
    // Both indexes are just outside the slots. Clamping them instead of dropping the write would
    // put 12.5 into an end slot, and the loop would find it.
    chart.SetStockNowData(6, snapshot);
    chart.SetStockNowData(-1, snapshot);
    for (const auto& slot : chart.FStockNowData)
        EXPECT_EQ(slot.NowPrice, 0);

    TLocadStockNowData out{};
    out.NowPrice = 7;
    chart.GetStockNowData(6, out);
    EXPECT_EQ(out.NowPrice, 7) << "left untouched outside the slots";

    // The bound is inclusive for colours: MaxMultStock is itself a valid index, while one further
    // is dropped and reads as 0.
    EXPECT_EQ(chart.GetPriceLineListColor(chart.MaxMultStock), 0);
    chart.SetPriceLineColor(chart.MaxMultStock, 0x123456);
    EXPECT_EQ(chart.GetPriceLineListColor(chart.MaxMultStock), 0x123456) << "the last overlay slot has a colour too";
    chart.SetPriceLineColor(chart.MaxMultStock + 1, 0x654321);
    EXPECT_EQ(chart.GetPriceLineListColor(chart.MaxMultStock + 1), 0);
    chart.SetPriceLineColor(4, 0x123456);
    EXPECT_EQ(chart.GetPriceLineListColor(4), 0x123456);

    EXPECT_EQ(chart.GetStockMinuteData(6), nullptr);
    EXPECT_EQ(chart.GetMultStock(6), QString());
    TL2RealMinInfo info{};
    info.SelPriceAve = 3;
    // 242 is one past the last minute slot, so info keeps its 3.
    chart.GetL2RealMinInfo(242, info);
    EXPECT_EQ(info.SelPriceAve, 3);
}

TEST(MinuteData, TabCaptionsMatchExactly)
{
    // The trailing space belongs to the caption. Without it the text matches no tab and falls back
    // to mtVolume, as unknown text does.
    EXPECT_EQ(TMinuteData::GetTabIndexOf(QStringLiteral("量比")), mtVolume);
    EXPECT_EQ(TMinuteData::GetTabIndexOf(QStringLiteral("量比 ")), mtVolPercent);
    EXPECT_EQ(TMinuteData::GetTabIndexOf(QStringLiteral("集合竞价")), mtGatherCompetePrice);
    EXPECT_EQ(TMinuteData::GetTabIndexOf(QStringLiteral("nothing")), mtVolume);
    EXPECT_EQ(TMinuteData::GetTabName(mtBuySaleVol), QStringLiteral("买卖总量"));
}

TEST(MinuteData, OverlayRangesByCode)
{
    TMinuteData chart;
    chart.InitMultMaxMin();
    // The bottom starts far above ordinary prices, so the first low compared with it can replace
    // it.
    EXPECT_EQ(chart.FMultMaxMin[3].BottomPrice, 99999.0F);
    EXPECT_EQ(chart.GetMultMaxMin(600001).BottomPrice, 0) << "no item holds the code";

    // Items are found by CodeNum, so it is set first. The call for 600002 finds no item and must
    // leave the range of 600001 as it is.
    chart.FMultMaxMin[2].CodeNum = 600001;
    chart.SetMultMaxMin(600001, 11, 9);
    chart.SetMultMaxMin(600002, 1, 1);
    const TMultMaxMinItem item = chart.GetMultMaxMin(600001);
    EXPECT_EQ(item.TopPrice, 11);
    EXPECT_EQ(item.BottomPrice, 9);

    chart.SetMultStockIndex(2, true);
    chart.SetMultStockIndex(6, true);
    EXPECT_TRUE(chart.GetMultStockIndex(2));
    EXPECT_FALSE(chart.GetMultStockIndex(6));
}

TEST(MinuteData, MinuteSeriesIsSharedWithThePage)
{
    TMinuteData chart;
    auto series = std::make_shared<TStockMinuteDataItems>(3);
    chart.SetFStockMinuteData(0, series);
    chart.GetStockMinuteData(0)->at(1).Price = 10.5F;
    EXPECT_EQ((*series)[1].Price, 10.5F);
}

TEST(MinuteData, MineInfoGrowsTheListToTheLine)
{
    TMinuteData chart;
    chart.SetMineInfo(2, QStringLiteral("text"));
    ASSERT_EQ(chart.MineList.size(), 3U);
    EXPECT_EQ(chart.GetMineInfo(2), QStringLiteral("text"));
    EXPECT_EQ(chart.GetMineInfo(3), QString());
    chart.MineList[0].Text = QStringLiteral("id=old");
    chart.SetMineInfo(0, QStringLiteral("new"));
    EXPECT_EQ(chart.MineList[0].Text, QStringLiteral("id=new"));
}

TEST(MinuteData, MultiDayContainersAreZeroedPerSessionMinute)
{
    TMinuteData chart;
    // Set before the call so that the containers per overlay are filled too. Ten days are
    // allocated although no day count has been set.
    chart.MultStockMultDays = true;
    chart.InitMultMinuteData();
    ASSERT_EQ(chart.FMultDayStockData.size(), 10U);
    EXPECT_EQ(chart.FMultDayStockData[9].Items.size(), size_t(chart.SessionCount()));
    EXPECT_EQ(chart.FMultDayIndexData[0].Date, 0);
    EXPECT_EQ(chart.FMultStockMultDayStockData[5].Days.size(), 10U);
}

TEST(MinuteData, SpecialColoursReplaceTheProperties)
{
    TMinuteData chart;
    EXPECT_EQ(chart.GetAvePriceColor(), chart.Color_AvePrice);
    chart.IsSpecialColor = true;
    EXPECT_EQ(chart.GetAvePriceColor(), 0x0096FF);
    EXPECT_EQ(chart.GetGridColor(), chart.Color_GridXColor);
    EXPECT_EQ(chart.GetPriceLineColor(), 0);
    // The first argument is the reference price, so 9 against 10 is a fall.
    EXPECT_EQ(chart.ColorByPriceEx(10, 10), chart.Color_PriceSame);
    EXPECT_EQ(chart.ColorByPriceEx(10, 9), chart.Color_PriceDown);
}

}  // namespace
}  // namespace ZorControl

namespace ZorControl {
namespace {

TEST(MinuteData, MainCodeNumberTakesTheOverlayCodesForm)
{
    struct Chart : TMinuteData {
        void code(const QString& value) { codeNum_ = value; }
    } chart;
    const struct {
        const char* code;
        bool shanghai;
        int number;
    } cases[] = {{"600000", true, 600000}, {"000001", false, 1000001}, {"1000001", false, 1000001},
                 {"399001", false, 1399001}, {"", false, 1000000}};
    // Codes outside Shanghai are moved up by 1000000, which keeps 000001 apart from the Shanghai
    // code with the same digits. A code already in that form is not moved again, and an empty one
    // counts as 0.
    for (const auto& c : cases) {
        chart.code(QString::fromLatin1(c.code));
        chart.IsSHCode = c.shanghai;
        EXPECT_EQ(chart.MainCodeNumber(), c.number) << c.code;
    }
}

TEST(MinuteData, DayCountStaysWithinTenDays)
{
    TMinuteData chart;
    // The limit of 10 matches the ten days that InitMultMinuteData allocates.
    for (const auto& [asked, kept] : {std::pair{-3, 1}, {11, 10}, {1000000, 10}, {7, 7}}) {
        chart.SetMinuteGraphDays(asked);
        EXPECT_EQ(chart.GetMinuteGraphDays(), kept) << asked;
    }
}

}  // namespace
}  // namespace ZorControl

/*
 * Draws price lines, leading bars and volume bars into the fixture's image and checks single
 * pixels for the expected colour or for black; one test checks TPMA::CalcPMA without drawing. A
 * drawing test fills the chart through stock() or index() or sets its fields directly, attaches
 * its data and renders. The expected row comes from CalcNowPriceY or is worked out from the
 * section heights. A black pixel beyond a line matters as much as a coloured one on it, since it
 * shows where drawing stops. The image keeps its pixels between renders until it is filled again
 * or the width is set.
 */
#include "MinuteLinesFixture.h"

#include "ZorControl/kline/averages/MovingAverages.h"
#include "ZorControl/quote/intraday/lines/detail/LeadingBars.h"
#include "ZorControl/quote/intraday/lines/PriceLines.h"
#include "ZorControl/quote/intraday/lines/detail/VolumeBars.h"

#include <cmath>
#include <limits>

namespace ZorControl {
namespace {

TStockMinuteSeries stockSeries(int count, float price, float average)
{
    return std::make_shared<TStockMinuteDataItems>(std::size_t(count), TStockMinuteDataItem{price, average, 0});
}

// Only the price is set. NPrice stays 0 until the test that draws the unweighted line fills it in.
TIndexMinuteSeries indexSeries(int count, float price)
{
    return std::make_shared<TIndexMinuteDataItems>(std::size_t(count), TIndexMinuteDataItem{price, 0, 0, 0, 0, 0});
}

class MinuteLines : public MinuteLinesFixture {
protected:
    // A stock around a previous close of 10 on a range of 9 to 11: 1.0 is a section.
    void stock(float nowPrice = 10.4F)
    {
        chart.PreClose = 10;
        chart.TopPrice = 11;
        chart.BottomPrice = 9;
        chart.FStockNowData[0].PrevClose = 10;
        chart.FStockNowData[0].NowPrice = nowPrice;
        chart.FStockNowData[0].TodayOpen = 10;
    }
    // An index at 3000 with a top of 3100, in top-only mode 100 points a section.
    void index()
    {
        chart.IsIndex = true;
        chart.PreClose = 3000;
        chart.TopPrice = 3100;
        chart.BottomPrice = 2900;
        TLocadIndexNowData& now = chart.FIndexNowData[0];
        now.PrevClose = 3000;
        now.NowPrice = 3050;
        now.TodayOpen = 3000;
        now.TodayHigh = 3100;
        now.TodayLow = 2950;
    }
    // The expected row comes from the layout function whose values the layout tests pin. topOnly
    // has to match the line: index prices are drawn with true, stock prices and the unweighted
    // index with false.
    int y(float price, float base, bool topOnly = false) const { return CalcNowPriceY(chart, price, base, topOnly); }
};

TEST_F(MinuteLines, LeadingZeroPricesRunAlongThePreviousClose)
{
    stock();
    auto series = stockSeries(242, 0, 0);
    // Slots 0 to 9 stay 0 and run at the previous close; slots 15 to 17 are a hole after a first
    // price, where the line holds 10.5 instead of falling back.
    for (int i = 10; i < 242; ++i)
        (*series)[std::size_t(i)].Price = i >= 15 && i <= 17 ? 0 : 10.5F;
    chart.FStockMinuteData[0] = series;
    chart.LastOffset = 20;
    render(DrawPriceLines);

    const QRgb line = rgb(chart.GetPriceLineColor());
    EXPECT_EQ(at(OneDaySlotX(chart, 5), g.zeroY), line);
    EXPECT_EQ(at(OneDaySlotX(chart, 16), y(10.5F, 10)), line) << "a gap keeps the last price";
    EXPECT_EQ(at(OneDaySlotX(chart, 30), y(10.5F, 10)), black()) << "the line stops at LastOffset";
}

TEST_F(MinuteLines, AMorningIndexSpreadsOverTheLeftHalf)
{
    index();
    chart.FIndexMinuteData[0] = indexSeries(242, 3050);
    const int lineY = y(3050, 3000, true);
    ASSERT_EQ(lineY, g.zeroY - g.section / 2);

    chart.LastOffset = 100;
    render(DrawIndexPrices);
    // Before noon 121 minutes share half the width: 100 * 242 / 121 = 200 pixels, so the line ends
    // at g.L + 201.
    const int lastX = g.L + 1 + RoundReal(100 * (g.W / 2.0) / 121);
    EXPECT_EQ(at(lastX - 1, lineY), rgb(chart.GetPriceLineColor()));
    EXPECT_EQ(at(lastX + 1, lineY), black());

    chart.LastOffset = 121;
    render(DrawIndexPrices);
    EXPECT_EQ(at(g.L + 1 + g.W / 2 - 1, lineY), rgb(chart.GetPriceLineColor()));
    EXPECT_EQ(at(g.L + 1 + g.W / 2 + 1, lineY), black()) << "noon lies in the middle";
}

TEST_F(MinuteLines, TheUnweightedIndexFollowsSymmetrically)
{
    index();
    chart.IsNoQuanIndex = true;
    auto series = indexSeries(242, 3050);
    // 3020 puts the unweighted line on a row of its own, below the price line at 3050, so neither
    // colour hides the other.
    for (auto& item : *series)
        item.NPrice = 3020;
    chart.FIndexMinuteData[0] = series;
    chart.LastOffset = 200;
    render(DrawIndexPrices);
    const int x = g.L + 1 + 2 * 50;
    EXPECT_EQ(at(x, y(3050, 3000, true)), rgb(chart.GetPriceLineColor()));
    EXPECT_EQ(at(x, y(3020, 3000, false)), rgb(chart.GetAvePriceColor()));
}

TEST_F(MinuteLines, SeveralIndexDaysSkipAnUnpricedCurrentDay)
{
    chart.SetMinuteGraphDays(3);
    setPlotWidth(3 * 242);
    index();
    chart.FMultDayIndexData.resize(MinuteMaxDays);
    for (int d = 0; d < 3; ++d) {
        chart.FMultDayIndexData[std::size_t(d)].Date = 20261214 - d;
        chart.FMultDayIndexData[std::size_t(d)].Items = *indexSeries(242, d == 0 ? 0 : 3050);
    }
    chart.LastOffset = 100;
    render(DrawPriceLines);
    EXPECT_EQ(at(DayStartX(chart, 1) + 240, y(3050, 3000, true)), rgb(chart.Color_PriceLine));
    EXPECT_EQ(at(DayStartX(chart, 0) + 50, g.zeroY), black()) << "no price yet today";

    // One price within LastOffset is enough to bring the day in; its 99 leading zeros run along
    // the previous close, hence the probe at zeroY.
    chart.FMultDayIndexData[0].Items[99].Price = 3050;
    render(DrawPriceLines);
    EXPECT_EQ(at(DayStartX(chart, 0) + 50, g.zeroY), rgb(chart.Color_PriceLine));
    EXPECT_EQ(at(DayStartX(chart, 0) + 150, g.zeroY), black());
}

TEST_F(MinuteLines, ALevel2StockBeforeTheOpenHasNoAverageLine)
{
    // Only the first case drops the average: Level 2 together with a now price of 0. Either one
    // alone still draws it.
    struct Case {
        bool level2;
        float nowPrice;
        bool averageDrawn;
    } const cases[] = {{true, 0, false}, {true, 10.2F, true}, {false, 0, true}};
    for (const Case& c : cases) {
        image.fill(Qt::black);
        stock(c.nowPrice);
        chart.IsL2 = c.level2;
        // Set after stock(), which writes 10. The series price of 0 keeps the price line at the
        // previous close, away from the average at 10.5.
        chart.FStockNowData[0].TodayOpen = 10.1F;
        chart.FStockMinuteData[0] = stockSeries(242, 0, 10.5F);
        chart.LastOffset = 20;
        render(DrawStockPrices);
        EXPECT_EQ(at(OneDaySlotX(chart, 10), y(10.5F, 10)) == rgb(chart.GetAvePriceColor()), c.averageDrawn)
            << c.level2 << " " << c.nowPrice;
    }
}

TEST_F(MinuteLines, LeadingBarsWithoutMovesDrawNothing)
{
    index();
    chart.FIndexMinuteData[0] = indexSeries(242, 3050);
    chart.LastOffset = 200;
    // With no change from minute to minute the bars are exactly 0, and nothing is drawn, not even
    // a base line.
    for (const float bar : LeadingBarValues(chart))
        EXPECT_EQ(bar, 0);
    render(DrawLingXian);
    EXPECT_TRUE(blank());
}

TEST_F(MinuteLines, LeadingBarsRiseAndFallWithTheIndex)
{
    index();
    auto series = indexSeries(242, 3000);
    // Climbs 3 points a minute from 3003 at slot 10 to 3060 at slot 29, then falls back to 3000 by
    // slot 49 and stays there, so slot 20 lies in the rise, 40 in the fall and 80 in the flat
    // part.
    for (int i = 10; i < 30; ++i)
        (*series)[std::size_t(i)].Price = 3000 + 3.0F * float(i - 9);
    for (int i = 30; i < 242; ++i)
        (*series)[std::size_t(i)].Price = std::max(3000.0F, 3060 - 3.0F * float(i - 29));
    chart.FIndexMinuteData[0] = series;
    chart.LastOffset = 100;
    render(DrawLingXian);

    // A bar sits one slot, two pixels, left of g.L + 2 * slot.
    const auto barX = [this](int slot) { return g.L - 2 + 2 * slot; };
    EXPECT_EQ(at(barX(20), g.zeroY - 10), rgb(chart.Color_PriceUp));
    EXPECT_EQ(at(barX(20), g.zeroY + 2), black());
    EXPECT_EQ(at(barX(40), g.zeroY + 10), rgb(chart.Color_PriceDown));
    EXPECT_EQ(at(barX(40), g.zeroY - 2), black());
    EXPECT_EQ(at(barX(80), g.zeroY), black()) << "a flat index has no bar";
    // A move of 3 points a minute (300 on the bar's scale) lies 30 points above the close.
    const int top = g.top + g.MT + RoundReal(g.section - 30.0 * g.section / 100);
    // The bar reaches 30 * 118 / 100 = 35.4 pixels above the close, so its top is row round(118 -
    // 35.4) = 83 under the top margin, and one row higher is black.
    EXPECT_EQ(at(barX(20), top), rgb(chart.Color_PriceUp));
    EXPECT_EQ(at(barX(20), top - 1), black());
}

TEST_F(MinuteLines, LeadingBarsOnAFlatTopFillAThirdOfTheSection)
{
    index();
    chart.TopPrice = 3000;  // no room above the close: the scale counts one point a section
    auto series = indexSeries(242, 3000);
    for (int i = 10; i < 242; ++i)
        (*series)[std::size_t(i)].Price = 3000.05F;
    chart.FIndexMinuteData[0] = series;
    chart.LastOffset = 100;
    render(DrawLingXian);

    // The tallest bar (slot 12) reaches a third of the section above the close.
    const int x = g.L - 2 + 2 * 12;
    // 118 - 39.33 = 78.67, so the top is row 79 under the top margin.
    const int top = g.top + g.MT + RoundReal(g.section - g.section / 3.0);
    EXPECT_EQ(at(x, top), rgb(chart.Color_PriceUp));
    EXPECT_EQ(at(x, top - 1), black());
}

TEST_F(MinuteLines, CalcPMAAveragesOverThePeriod)
{
    const std::vector<float> values{1, 2, 3, 4, 5, 6};
    std::vector<float> result(6, -1.0F);
    TPMA::CalcPMA(values, result, 3, 0, 5);
    // Each value is the mean of the last three: index 2 is (1 + 2 + 3) / 3 = 2 and index 5 is 5.
    // Indices 0 and 1 have no full period behind them and keep what the caller had there.
    EXPECT_EQ(result, (std::vector<float>{-1, -1, 2, 3, 4, 5}));

    std::vector<float> untouched(6, -1.0F);
    TPMA::CalcPMA(values, untouched, 3, 0, 2);  // the range is shorter than one period
    // A period of 0, like the empty source in the next call, leaves the result as it is.
    TPMA::CalcPMA(values, untouched, 0, 0, 5);
    TPMA::CalcPMA({}, untouched, 3, 0, 5);
    EXPECT_EQ(untouched, std::vector<float>(6, -1.0F));

    std::vector<float> shorter(4, 0.0F);
    TPMA::CalcPMA(values, shorter, 3, 0, 5);  // ends with the shorter array
    EXPECT_EQ(shorter, (std::vector<float>{0, 0, 2, 3}));
}

TEST_F(MinuteLines, ThreeDaysEndTheCurrentDayAtLastOffset)
{
    chart.SetMinuteGraphDays(3);
    setPlotWidth(3 * 242);  // one pixel a minute per day
    stock();
    // Day 0 below carries this same date and is the current day, cut at LastOffset; the two older
    // days run to their end.
    chart.RecDate = 20261214;
    chart.FMultDayStockData.resize(MinuteMaxDays);
    const int dates[] = {20261214, 20261211, 20261210};
    for (int d = 0; d < 3; ++d) {
        chart.FMultDayStockData[std::size_t(d)].Date = dates[d];
        chart.FMultDayStockData[std::size_t(d)].Items = *stockSeries(242, 10.5F, 10.2F);
    }
    chart.LastOffset = 100;
    render(DrawStockPrices);

    const QRgb price = rgb(chart.Color_PriceLine);
    const QRgb average = rgb(chart.GetAvePriceColor());
    const int current = DayStartX(chart, 0);
    EXPECT_EQ(at(current + 50, y(10.5F, 10)), price);
    EXPECT_EQ(at(current + 50, y(10.2F, 10)), average);
    EXPECT_EQ(at(current + 150, y(10.5F, 10)), black());
    EXPECT_EQ(at(current + 150, y(10.2F, 10)), black());
    for (const int older : {1, 2}) {
        EXPECT_EQ(at(DayStartX(chart, older) + 240, y(10.5F, 10)), price) << older;
        EXPECT_EQ(at(DayStartX(chart, older) + 240, y(10.2F, 10)), average) << older;
    }
}

TEST_F(MinuteLines, VolumeBarsScaleToTheVolumeSection)
{
    chart.FMaxVolume = 1000;
    chart.FVolumes.assign(242, 0);
    chart.FVolumes[10] = 500;
    chart.FVolumes[241] = 1000;
    chart.LastOffset = 241;
    render(DrawVolumeBars);

    const TVolumeArea area = VolumeArea(chart);
    EXPECT_EQ(area.base, g.plotBottom() - 1);
    EXPECT_EQ(area.height, g.volumeSection);
    const QRgb bar = rgb(chart.Color_TraVolColor);
    const int x = OneDaySlotX(chart, 10);
    // The section is 164 high, so 500 of 1000 gives a bar of 82 rows, from the base up to base -
    // 81; base - 82 is black again.
    const int half = RoundReal(0.5 * g.volumeSection);
    EXPECT_EQ(at(x, area.base), bar);
    EXPECT_EQ(at(x, area.base - half + 1), bar);
    EXPECT_EQ(at(x, area.base - half), black());
    // OneDaySlotX puts slot 241 at R - 1, but its bar stands one pixel further left, so R - 1
    // stays free.
    EXPECT_EQ(at(g.R - 2, area.base - g.volumeSection + 1), bar) << "the last minute at R - 2, full height";
    EXPECT_EQ(at(g.R - 1, area.base), black());
}

TEST_F(MinuteLines, VolumeAreaAboveTheLowerPane)
{
    chart.SetTab(mtVolPercent);
    const int rows = 2 * chart.YGridNum + chart.YGridNumVol;
    // The first division is an integer one: 7 / 2 = 3 rows, then 3 * 400 / 17 = 70.6, so the base
    // of the bars lies 71 pixels below the price pane.
    const int middle = g.priceBottom() + RoundReal(chart.YGridNumVol / 2 * double(g.H) / rows);
    EXPECT_EQ(VolumeArea(chart).base, middle);
    EXPECT_EQ(VolumeArea(chart).height, middle - g.priceBottom());

    // Once FVolGridY is filled it wins over the computed line; the entry at index 2 is used.
    chart.FVolGridY = {300, 310, 320, 330, 340, 350};
    EXPECT_EQ(VolumeArea(chart).base, 320) << "the grid's own middle line";

    chart.SetTab(mtBuySaleAvgPrice);
    EXPECT_EQ(VolumeArea(chart).base, g.plotBottom() - 1);
    // On this tab TechNA decides: without it the bars have the whole volume section, with it their
    // base moves up to the grid line.
    chart.TechNA = true;
    EXPECT_EQ(VolumeArea(chart).base, 320);
}

TEST_F(MinuteLines, MultiDayVolumesStartEachDayAtItsLeft)
{
    chart.SetMinuteGraphDays(3);
    setPlotWidth(3 * 242);
    chart.FMaxVolume = 1000;
    // Ends before minute 5, where each day has its volume, so the current day shows no bar while
    // the older ones do.
    chart.LastOffset = 3;
    chart.FMultDayStockData.resize(MinuteMaxDays);
    for (int d = 0; d < 3; ++d) {
        chart.FMultDayStockData[std::size_t(d)].Date = 20261214 - d;
        chart.FMultDayVolumes[std::size_t(d)].assign(242, 0);
        chart.FMultDayVolumes[std::size_t(d)][5] = 500;
    }
    render(DrawVolumeBars);

    const int base = VolumeArea(chart).base;
    EXPECT_EQ(chart.MultDayLastLeft, g.L + 2 * 242 + 1);
    // 5 / 723 * 726 = 5.02, so minute 5 is 5 pixels into its day.
    const int offset = RoundReal(5.0 / (241 * 3) * g.W);
    EXPECT_EQ(at(g.L + 242 + 1 + offset, base), rgb(chart.Color_VolumeLine));
    EXPECT_EQ(at(chart.MultDayLastLeft + offset, base), black()) << "the current day ends at LastOffset";
}

TEST_F(MinuteLines, OverlaysTakeTheirSlotColours)
{
    chart.MultStockMultDays = true;
    chart.SetCode(QStringLiteral("600000"));
    chart.IsSHCode = true;
    chart.PreClose = 10;
    chart.Moment = 150000;
    const struct {
        QString code;
        bool isIndex;
        float preClose;
        float price;
        TColor color;
    } overlays[] = {{QStringLiteral("600000"), false, 10, 10.5F, 0x00FF00},
                    {QStringLiteral("600036"), false, 20, 19, 0x0000FF},
                    {QStringLiteral("1399001"), true, 100, 104, 0xFF0000}};
    chart.InitMultMaxMin();
    for (int slot = 0; slot < 3; ++slot) {
        const auto& o = overlays[slot];
        chart.SetMultStock(slot, o.code);
        chart.SetPriceLineColor(slot, o.color);
        // Each overlay ranges 10 % around its own close, which lets securities at different prices
        // share one pane: 10.5 on 10 is half the way to 11, 19 on 20 half the way to 18, and 104
        // on 100 is 0.4 of the way to 110.
        chart.FMultMaxMin[std::size_t(slot)] = {o.code.toInt(), o.code, o.preClose * 1.1F, o.preClose * 0.9F,
                                                o.preClose, o.isIndex};
        if (o.isIndex) {
            chart.FIndexNowData[std::size_t(slot)].PrevClose = o.preClose;
            auto& days = chart.FMultStockMultDayIndexData[std::size_t(slot)].Days;
            days.resize(1);
            days[0].Date = 20261214;
            days[0].Items = *indexSeries(242, o.price);
        } else {
            chart.FStockNowData[std::size_t(slot)].PrevClose = o.preClose;
            auto& days = chart.FMultStockMultDayStockData[std::size_t(slot)].Days;
            days.resize(1);
            days[0].Date = 20261214;
            days[0].Items = *stockSeries(242, o.price, 0);
        }
    }
    render(DrawPriceLines);

    const int x = g.L + 100;
    EXPECT_EQ(at(x, g.zeroY - g.section / 2), rgb(chart.Color_PriceLine)) << "the main code keeps the price colour";
    EXPECT_EQ(at(x, g.zeroY + g.section / 2), rgb(0x0000FF)) << "minus 5 %";
    EXPECT_EQ(at(x, RoundReal(g.zeroY - 0.4 * g.section)), rgb(0xFF0000)) << "an index ranges from its close up";
}

TEST_F(MinuteLines, CallAuctionPriceAndVolume)
{
    stock();
    chart.SetTab(mtGatherCompetePrice);
    chart.Moment = 92500;  // all 100 steps
    chart.FMaxVolume = 1000;
    chart.LastOffset = 0;
    // In the steps set below, the third field is the volume and the last picks the bar's colour: 1
    // up, -1 down, 0 unchanged.
    chart.FStockJHJJData.assign(100, TCAMinuteDataItem{10.5F, 0, 0, 0});
    chart.FStockJHJJData[10] = {10.5F, 0, 500, 1};
    chart.FStockJHJJData[20] = {10.6F, 0, 500, -1};
    chart.FStockJHJJData[30] = {10.5F, 0, 700, 0};
    chart.FStockJHJJData[31] = {10.5F, 0, 700, 1};  // no change: no bar
    render(DrawPriceLines);
    render(DrawVolumeBars);

    const int strip = CallAuctionStripWidth(chart);
    EXPECT_EQ(at(g.L + strip / 2 + 10, y(10.5F, 10)), rgb(chart.GetPriceLineColor()));
    const int base = VolumeArea(chart).base;
    const auto stepX = [&](int step) { return g.L + RoundReal(step / 99.0 * strip); };
    EXPECT_EQ(at(stepX(10), base), rgb(chart.Color_PriceUp));
    EXPECT_EQ(at(stepX(10), base - RoundReal(0.5 * g.volumeSection) + 1), rgb(chart.Color_PriceUp));
    EXPECT_EQ(at(stepX(20), base), rgb(chart.Color_PriceDown));
    EXPECT_EQ(at(stepX(30), base), rgb(chart.Color_PriceSame));
    // If both steps fell on one pixel column, the bar of step 30 would colour the probe for step
    // 31.
    ASSERT_NE(stepX(31), stepX(30));
    EXPECT_EQ(at(stepX(31), base), black());
}

TEST_F(MinuteLines, BuyAndSellAveragesOnTheirPane)
{
    stock();
    chart.SetTab(mtBuySaleAvgPrice);
    // 10.1 keeps the price and its average away from the rows at 10.5 and 9.5 that are probed.
    chart.FStockMinuteData[0] = stockSeries(242, 10.1F, 10.1F);
    for (auto& info : chart.FL2RealMinInfos) {
        info.SelPriceAve = 10.5F;
        info.BuyPriceAve = 9.5F;
    }
    chart.LastOffset = 50;
    render(DrawPriceLines);
    const int x = RoundReal(g.L + 20.0 * g.W / 242) + 1;
    EXPECT_EQ(at(x, y(10.5F, 10)), rgb(chart.Color_SelBuyAvg));
    EXPECT_EQ(at(x, y(9.5F, 10)), rgb(chart.Color_SelBuyAvg));

    // Without clearing, the lines of the first render would still be there and the black check
    // would fail.
    image.fill(Qt::black);
    chart.TechNA = true;
    render(DrawPriceLines);
    EXPECT_EQ(at(x, y(10.5F, 10)), black());
}

TEST_F(MinuteLines, AHongKongDayStaysWithinTheSeries)
{
    useSession(ZorShare100::tdHKG);
    ASSERT_EQ(chart.SessionCount(), 302);
    stock();
    chart.SetTab(mtBuySaleAvgPrice);
    chart.FStockMinuteData[0] = stockSeries(242, 10.5F, 10.5F);
    chart.FVolumes.assign(242, 100);
    chart.FMaxVolume = 1000;
    // Beyond both limits: the session has 302 slots, the series and the volumes 242 items, so
    // drawing has to stop at the shorter one.
    chart.LastOffset = 400;
    chart.DrawMine = true;
    chart.MineKmBmp = QImage(8, 8, QImage::Format_RGB32);
    render(DrawPriceLines);
    render(DrawVolumeBars);
    EXPECT_EQ(at(OneDaySlotX(chart, 200), y(10.5F, 10)), rgb(chart.GetPriceLineColor()));
    EXPECT_EQ(at(OneDaySlotX(chart, 260), y(10.5F, 10)), black()) << "the series ends at 242 minutes";
}

TEST_F(MinuteLines, AHongKongLineLongerThanTheSessionEndsAtItsLastSlot)
{
    useSession(ZorShare100::tdHKG);
    const int sessionSlots = chart.SessionCount();
    for (const bool isIndex : {false, true}) {
        SCOPED_TRACE(isIndex ? "index" : "stock");
        image.fill(Qt::black);
        // stock() does not touch IsIndex, so the stock round has to come before the index round.
        isIndex ? index() : stock();
        chart.FStockMinuteData[0] = stockSeries(sessionSlots + 20, 10.5F, 10.2F);
        chart.FIndexMinuteData[0] = indexSeries(sessionSlots + 20, 3050);
        // The series is longer than the session here, so the slot count has to end the line; a
        // LastOffset 10 past it would otherwise carry it into the right margin.
        chart.LastOffset = sessionSlots + 10;
        render(DrawPriceLines);
        const int lineY = isIndex ? y(3050, 3000, true) : y(10.5F, 10);
        EXPECT_EQ(at(g.R - 1, lineY), rgb(chart.GetPriceLineColor())) << "the last slot";
        for (int x = g.R; x < image.width(); ++x)
            for (int row = 0; row < image.height(); ++row)
                ASSERT_EQ(at(x, row), black()) << "right margin at " << x << "," << row;
    }
}

TEST_F(MinuteLines, MissingOrBrokenInputsDrawNothingAndDoNotFault)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        int items;
        float preClose;
        float price;
        int days;
        bool isIndex;
    } const cases[] = {
        {"empty", 0, 10, 10.5F, 1, false},       {"empty index", 0, 3000, 3050, 1, true},
        {"empty days", 0, 10, 10.5F, 3, false},  {"zero close", 242, 0, 10.5F, 1, false},
        {"NaN close", 242, nan, 10.5F, 1, false}, {"NaN close index", 242, nan, 3050, 1, true},
        {"zero close index", 242, 0, 3050, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        chart.SetMinuteGraphDays(c.days);
        // Builds a fresh black image for each case, which blank() relies on.
        setPlotWidth(c.days * 242);
        c.isIndex ? index() : stock();
        // The broken close has to be written after stock() or index(), which set 10 or 3000.
        chart.PreClose = c.preClose;
        chart.FIndexNowData[0].PrevClose = c.isIndex ? c.preClose : 0;
        chart.FStockMinuteData[0] = stockSeries(c.items, c.price, c.price);
        chart.FIndexMinuteData[0] = indexSeries(c.items, c.price);
        chart.FMultDayStockData.assign(MinuteMaxDays, {});
        chart.FMultDayStockData[0].Date = 20261214;
        chart.FMultDayIndexData.assign(MinuteMaxDays, {});
        chart.FVolumes.clear();
        chart.FMaxVolume = 0;
        chart.LastOffset = 100;
        render(DrawPriceLines);
        render(DrawVolumeBars);
        EXPECT_TRUE(blank());
    }
}

TEST_F(MinuteLines, AShortOrNaNSeriesEndsWhereItsItemsEnd)
{
    stock();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Five items against a LastOffset of 100, with a NaN among them: the line has to start at slot
    // 0 and be gone by slot 10.
    auto series = stockSeries(5, 10.5F, 10.5F);
    (*series)[2] = {nan, nan, nan};
    chart.FStockMinuteData[0] = series;
    chart.LastOffset = 100;
    render(DrawPriceLines);
    EXPECT_EQ(at(OneDaySlotX(chart, 0) + 1, y(10.5F, 10)), rgb(chart.GetPriceLineColor()));
    EXPECT_EQ(at(OneDaySlotX(chart, 10), y(10.5F, 10)), black());

    index();
    chart.FIndexMinuteData[0] = indexSeries(2, 3050);
    render(DrawLingXian);  // a series under three minutes counts as a whole day
}

}  // namespace
}  // namespace ZorControl

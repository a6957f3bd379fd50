/*
 * Checks the numbers beside the intraday chart: prices on the left, percentages on the right and
 * volumes below. CoorLabels and ReDrawCoorLabels return labels with kind, value, text, colour and
 * position, so most tests compare these lists without painting; only the last renders through
 * DrawCoor and looks for ink. CoorChart supplies a complete snapshot, and tests break single
 * fields of it to see which labels disappear.
 */
#include "ZorControl/quote/intraday/frame/detail/MinuteCoorLabels.h"
#include "ZorControl/quote/intraday/frame/detail/MinuteFrame.h"

#include "MinuteTestChart.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ZorControl {
namespace {

using MinuteTest::TTestChart;

// 800 x 370 rows: L 60, R 740, sections of 109, previous-close line at 134 (labels from 126),
// volume section 152 from 243 to 395; volume lines 265 .. 374, the middle one at 308.
struct CoorChart : TTestChart {
    CoorChart()
        : TTestChart(800, 370)
    {
        PreClose = 10;
        FStockNowData[0].PrevClose = 10;
        FStockNowData[0].NowPrice = 10.5F;
        FStockNowData[0].TodayHigh = 11;
        FStockNowData[0].TodayLow = 9.5F;
        // Top and bottom lie equally far from the previous close of 10. With five rows per half, a
        // row is worth (11 - 10) / 5 = 0.2.
        TopPrice = 11;
        BottomPrice = 9;
    }
};

// Keeps the order of the labels, which the tests rely on when they take front() as the first row
// and back() as the highest one.
std::vector<TCoorLabel> ofKind(const std::vector<TCoorLabel>& labels, TCoorLabel::TKind kind)
{
    std::vector<TCoorLabel> result;
    std::copy_if(labels.begin(), labels.end(), std::back_inserter(result),
                 [kind](const TCoorLabel& label) { return label.kind == kind; });
    return result;
}

// Returns a pointer into the given list, or null if no price matches, so the list must outlive its
// use. The tolerance is needed because stepped prices such as 10.2 have no exact binary value.
const TCoorLabel* priceLabel(const std::vector<TCoorLabel>& labels, double price)
{
    for (const TCoorLabel& label : labels)
        if (label.kind == TCoorLabel::ckPrice && std::abs(label.value - price) < 1e-4)
            return &label;
    return nullptr;
}

const TCoorLabel* textLabel(const std::vector<TCoorLabel>& labels, const QString& text)
{
    for (const TCoorLabel& label : labels)
        if (label.text == text)
            return &label;
    return nullptr;
}

TEST(MinuteFrameCoor, IncompleteSnapshotLabelsOnlyThePreviousClose)
{
    CoorChart chart;
    // A low of 0 is enough to make the snapshot incomplete. Volume and ratio get values so that
    // their absence below is due to the snapshot and not to missing data.
    chart.FStockNowData[0].TodayLow = 0;
    chart.FMaxVolume = 70000;
    chart.FMaxVolRatio = 3;
    const auto labels = CoorLabels(chart);
    ASSERT_EQ(ofKind(labels, TCoorLabel::ckPrice).size(), 1U);
    EXPECT_FLOAT_EQ(labels[0].value, 10);
    EXPECT_EQ(labels[0].y, 127);
    EXPECT_EQ(labels[0].color, chart.Color_PriceSame);
    EXPECT_EQ(ofKind(labels, TCoorLabel::ckPercent).front().text, "0.00%");
    EXPECT_TRUE(ofKind(labels, TCoorLabel::ckVolume).empty());
    // CoorLabels also writes to the chart: the ratio of 3 set above has to be back at 0 after the
    // call.
    EXPECT_EQ(chart.FMaxVolRatio, 0);
}

struct IncompleteCase {
    // Used as the suffix of the test name, so it must be unique and valid within an identifier.
    const char* name;
    TMinuteTab tab;
    // Time of day as hhmmss without a leading zero: 92000 is 09:20:00.
    int moment;
    bool index;
    bool overlay;
    bool prices;   // labelled beyond the previous close
    bool volumes;  // volume rows labelled without any volume
};

class MinuteFrameCoorIncomplete : public ::testing::TestWithParam<IncompleteCase> {};

// Overlays and a stock's running call auction are labelled before the snapshot is complete.
TEST_P(MinuteFrameCoorIncomplete, LabelsPricesOnlyWhereTheSnapshotIsNotNeeded)
{
    const IncompleteCase& c = GetParam();
    CoorChart chart;
    chart.FStockNowData[0].TodayLow = 0;
    chart.setTab(c.tab);
    chart.Moment = c.moment;
    chart.IsIndex = c.index;
    chart.MultStockMultDays = c.overlay;
    // Clears the index's own snapshot except for the previous close, so that the index case is as
    // incomplete as the stock cases.
    chart.FIndexNowData[0] = {};
    chart.FIndexNowData[0].PrevClose = 10;
    const auto labels = CoorLabels(chart);
    // The previous close is labelled in any of these cases, so only a second price label shows
    // that the rows were labelled.
    EXPECT_EQ(ofKind(labels, TCoorLabel::ckPrice).size() > 1, c.prices);
    EXPECT_EQ(ofKind(labels, TCoorLabel::ckVolume).empty(), !c.volumes);
}

// The stockAuction case labels prices and volumes; the three after it each change one condition,
// namely index instead of stock, 09:30 instead of 09:20, or another tab, and each loses both.
INSTANTIATE_TEST_SUITE_P(
    Cases, MinuteFrameCoorIncomplete,
    ::testing::Values(IncompleteCase{"overlay", mtVolume, 100000, false, true, true, false},
                      IncompleteCase{"stockAuction", mtGatherCompetePrice, 92000, false, false, true, true},
                      IncompleteCase{"indexAuction", mtGatherCompetePrice, 92000, true, false, false, false},
                      IncompleteCase{"auctionOver", mtGatherCompetePrice, 93000, false, false, false, false},
                      IncompleteCase{"auctionOnVolumePane", mtVolume, 92000, false, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MinuteFrameCoor, PricesAndPercentagesStepAroundThePreviousClose)
{
    CoorChart chart;
    const auto labels = CoorLabels(chart);
    // Rows are 109 / 5 = 21.8 pixels high and counted from 126. One row up gives 104.2, so 104;
    // five rows up give 17; one row down gives 147.8, so 148. The percentage is the distance from
    // the previous close: 0.2 / 10 = 2%.
    struct Expected {
        double price;
        int y;
        TColor color;
        const char* percent;
    } const cases[] = {{10.2, 104, chart.Color_PriceUp, "2.00%"},
                       {11.0, 17, chart.Color_PriceUp, "10.00%"},
                       {9.8, 148, chart.Color_PriceDown, "-2.00%"},
                       {9.0, 235, chart.Color_PriceDown, "-10.00%"}};
    for (const Expected& e : cases) {
        const TCoorLabel* price = priceLabel(labels, e.price);
        ASSERT_NE(price, nullptr) << e.price;
        // Prices are placed 3 pixels left of the pane's edge at 60, percentages 3 pixels right of
        // its edge at 740.
        EXPECT_EQ(price->x, 57);
        EXPECT_EQ(price->y, e.y) << e.price;
        EXPECT_EQ(price->color, e.color) << e.price;
        const TCoorLabel* percent = textLabel(labels, e.percent);
        ASSERT_NE(percent, nullptr) << e.percent;
        EXPECT_EQ(percent->x, 743);
        EXPECT_EQ(percent->y, e.y);
    }
}

TEST(MinuteFrameCoor, NoRightAxisNoPercentages)
{
    CoorChart chart;
    chart.OutlineOptions.exclude(oloRightCoor);
    EXPECT_TRUE(ofKind(CoorLabels(chart), TCoorLabel::ckPercent).empty());
}

TEST(MinuteFrameCoor, MiniChartLowersItsTopLabel)
{
    CoorChart chart;
    chart.Mini = true;
    // Eight pixels lower puts the label at 25, the row of the pane's top border, instead of above
    // it.
    EXPECT_EQ(priceLabel(CoorLabels(chart), 11.0)->y, 17 + 8);
}

TEST(MinuteFrameCoor, NegativePricesAreNotLabelled)
{
    CoorChart chart;
    chart.PreClose = 1;
    chart.TopPrice = 3;  // 0.4 a row: 0.6 and 0.2 below, then negative
    const auto prices = ofKind(CoorLabels(chart), TCoorLabel::ckPrice);
    EXPECT_NE(priceLabel(prices, 0.2), nullptr);
    // The next row down would be 0.2 - 0.4 = -0.2 and has to be left out.
    EXPECT_TRUE(std::all_of(prices.begin(), prices.end(), [](const TCoorLabel& l) { return l.value >= 0; }));
}

// Volumes are held in shares and labelled in lots of 100. With a maximum of 70000 over 7 rows, a
// row is 10000 shares, so the first label reads 100 and the sixth, the highest labelled, 600. The
// short form writes 10000000 lots as 1000万. A maximum of 3 shares rounds to 0 in each row.
struct VolumeCase {
    TMinuteTab tab;
    bool shortTitle;
    float maxVolume;
    const char* firstText;  // the row above the bottom
    int firstY;
    const char* lastText;   // the highest row
};

class MinuteFrameVolumeLabels : public ::testing::TestWithParam<VolumeCase> {};

TEST_P(MinuteFrameVolumeLabels, LabelTheRowsInLots)
{
    const VolumeCase& c = GetParam();
    CoorChart chart;
    chart.setTab(c.tab);
    // The short form is on by default, so only the cases that want full digits change the option.
    if (!c.shortTitle)
        chart.OutlineOptions.exclude(oloShortVolTitle);
    chart.FMaxVolume = c.maxVolume;
    const auto volumes = ofKind(CoorLabels(chart), TCoorLabel::ckVolume);
    ASSERT_FALSE(volumes.empty());
    EXPECT_EQ(volumes.front().text, c.firstText);
    // A row of 152 / 7 is 21.7 pixels, rounded to 22, and the text starts 3 pixels higher: 391 -
    // 22 - 3 = 366.
    EXPECT_EQ(volumes.front().y, c.firstY);
    EXPECT_EQ(volumes.front().x, 57);
    EXPECT_EQ(volumes.back().text, c.lastText);
    EXPECT_EQ(volumes.front().color, chart.Color_VolumeLine);
}

// Whole volume pane: 7 rows of 152 / 7 from 391; upper half of a split pane: 3 rows of 65 / 3 from 308.
INSTANTIATE_TEST_SUITE_P(Panes, MinuteFrameVolumeLabels,
                         ::testing::Values(VolumeCase{mtVolume, true, 70000, "100", 391 - 22 - 3, "600"},
                                           VolumeCase{mtVolume, true, 7e9F, "1000万", 366, "6000万"},
                                           VolumeCase{mtVolume, false, 7e9F, "10000000", 366, "60000000"},
                                           VolumeCase{mtVolume, true, 3, "0", 366, "0"},
                                           VolumeCase{mtVolPercent, true, 30000, "100", 308 - 22 - 3, "200"}));

TEST(MinuteFrameCoor, RedrawLabelsSeveralDaysWhateverTheSnapshot)
{
    CoorChart chart;
    // The same gap that limits CoorLabels to the previous close; with three days it must not
    // matter here, with one day it does again.
    chart.FStockNowData[0].TodayLow = 0;
    chart.SetMinuteGraphDays(3);
    const auto labels = ReDrawCoorLabels(chart);
    EXPECT_NE(priceLabel(labels, 11.0), nullptr);
    EXPECT_EQ(textLabel(labels, "0.00%")->color, chart.Color_Dates);

    chart.SetMinuteGraphDays(1);
    EXPECT_EQ(ofKind(ReDrawCoorLabels(chart), TCoorLabel::ckPrice).size(), 1U);
}

TEST(MinuteFrameCoor, DrawsLabelsIntoTheMargins)
{
    CoorChart chart;
    chart.FMaxVolume = 70000;
    chart.draw(DrawCoor);
    const QImage& image = chart.FBackBuffer;
    // Reports whether a pixel in the half-open area x0..x1, y0..y1 differs from the black
    // background.
    auto inked = [&](int x0, int x1, int y0, int y1) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (image.pixelColor(x, y) != QColor(0, 0, 0))
                    return true;
        return false;
    };
    EXPECT_TRUE(inked(0, 58, 120, 150)) << "previous close";
    EXPECT_TRUE(inked(741, 800, 120, 150)) << "percentages";
    EXPECT_FALSE(inked(60, 740, 30, 390)) << "nothing inside the panes";
}

}  // namespace
}  // namespace ZorControl

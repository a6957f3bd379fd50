/*
 * Checks the title strip of the lower pane from its values to the screen. BotTitleSlot picks the
 * minute to show, BotTitlePieces turns it into coloured texts, DrawBottomBotTitle paints the strip
 * into FBotTitleBuffer, and CheckScroller copies the part that fits onto the chart, with a
 * scroller when the strip is too wide. The buffer has to be painted before CheckScroller runs. The
 * volume ratio tests begin a step earlier, with CalcLowerPaneScale filling FVolRatios.
 */
#include "ZorControl/quote/intraday/lowerpane/LowerPaneScale.h"
#include "ZorControl/quote/intraday/lowerpane/LowerPaneTitle.h"

#include "../frame/MinuteTestChart.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace ZorControl {
namespace {

using MinuteTest::colour;
using MinuteTest::TTestChart;

// Drops colours and gaps, so that tests can compare the words alone.
QStringList textsOf(const std::vector<TBotTitlePiece>& pieces)
{
    QStringList texts;
    for (const TBotTitlePiece& piece : pieces)
        texts << piece.text;
    return texts;
}

TEST(MinuteLowerPaneTitle, VolumeRatioWithoutFiveDayAverageShowsZeroRatios)
{
    TTestChart chart;
    chart.setTab(mtVolPercent);
    chart.LastOffset = 30;
    // The average is a divisor, so 0 has to give a ratio of 0 for each of the 31 slots up to
    // LastOffset instead of infinity. Slot 0 shows the caption alone, and slot 200 is brought back
    // to 30.
    chart.Last5AV = 0;
    (*chart.FStockMinuteData[0])[10].Volume = 5000;
    CalcLowerPaneScale(chart);

    EXPECT_EQ(chart.FVolRatios, std::vector<float>(31, 0.0F));
    EXPECT_EQ(chart.FMaxVolRatio, 0);
    EXPECT_EQ(textsOf(BotTitlePieces(chart, mtVolPercent, 0)), QStringList{"量比:"});
    EXPECT_EQ(textsOf(BotTitlePieces(chart, mtVolPercent, 12)), (QStringList{"量比:", "0.000"}));
    EXPECT_EQ(textsOf(BotTitlePieces(chart, mtVolPercent, 200)), (QStringList{"量比:", "0.000"}))
        << "kept within the ratios";
}

TEST(MinuteLowerPaneTitle, VolumeRatioComparesWithTheFiveDayAverage)
{
    TTestChart chart;
    chart.setTab(mtVolPercent);
    chart.LastOffset = 4;
    chart.Last5AV = 2.41F;  // (242 - 1) / (100 * 2.41) = 1 per lot of cumulative volume a minute
    auto& series = *chart.FStockMinuteData[0];
    for (int i = 0; i <= 4; ++i)
        series[i].Volume = float(2 * i);
    // A ratio is the cumulative volume divided by the minutes since slot 0: 2 / 1 = 2 at slot 1
    // and 12 / 3 = 4 here. The volume then falls to 8, and the title at slot 4 shows 4.000, the
    // ratio of slot 3, rather than 8 / 4 = 2.
    series[3].Volume = 12;
    CalcLowerPaneScale(chart);

    ASSERT_EQ(chart.FVolRatios.size(), 5U);
    EXPECT_FLOAT_EQ(chart.FVolRatios[0], 0);
    EXPECT_FLOAT_EQ(chart.FVolRatios[1], 2);
    EXPECT_FLOAT_EQ(chart.FVolRatios[3], 4);
    EXPECT_FLOAT_EQ(chart.FMaxVolRatio, 4);
    EXPECT_EQ(textsOf(BotTitlePieces(chart, mtVolPercent, 4)), (QStringList{"量比:", "4.000"}));
}

struct PiecesCase {
    const char* name;
    TMinuteTab tab;
    bool level2Index;
    bool level2Stock;
    bool cursor;
    QStringList texts;
};

class MinuteLowerPaneTitlePieces : public ::testing::TestWithParam<PiecesCase> {};

TEST_P(MinuteLowerPaneTitlePieces, ShowThePaneValuesAtTheSlot)
{
    const PiecesCase& c = GetParam();
    TTestChart chart;
    chart.IsLevel2Index = c.level2Index;
    chart.IsIndex = c.level2Index;
    chart.IsL2 = c.level2Index || c.level2Stock;
    chart.setShowCursor(c.cursor);
    chart.FL2IndexRealMinInfos[7] = {123456, 654321};
    // Level-2 values are shown in hundreds and rounded: 2049 becomes 20 and 150 becomes 2.
    chart.FL2RealMinInfos[7].SelPriceAll = 2049;
    chart.FL2RealMinInfos[7].BuyPriceAll = 150;
    (*chart.FIndexMinuteData[0])[7].UpCount = 300;
    (*chart.FIndexMinuteData[0])[7].DownCount = 512;
    // These counts differ from those of slot 7, so the texts reveal their source. With the cursor
    // the series gives 300 - 512 = -212; without it the snapshot gives 800 - 200 = 600, whatever
    // slot is passed.
    chart.FIndexNowData[0].UpNum = 800;
    chart.FIndexNowData[0].DownNum = 200;
    EXPECT_EQ(textsOf(BotTitlePieces(chart, c.tab, 7)), c.texts);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MinuteLowerPaneTitlePieces,
    ::testing::Values(
        PiecesCase{"level2Index", mtBuySaleVol, true, false, false, {"总卖量:", "1235", "总买量:", "6543"}},
        PiecesCase{"level2Stock", mtBuySaleVol, false, true, false, {"总卖量:", "20", "总买量:", "2"}},
        PiecesCase{"level1Stock", mtBuySaleVol, false, false, false, {}},
        PiecesCase{"countsAtCursor", mtUpDownCount, false, false, true,
                   {"上涨家数:", "300", "下跌家数:", "512", "差:", "-212"}},
        PiecesCase{"countsNow", mtUpDownCount, false, false, false,
                   {"上涨家数:", "800", "下跌家数:", "200", "差:", "600"}},
        PiecesCase{"volumePane", mtVolume, false, false, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MinuteLowerPaneTitle, CountsColourTheDifferenceBySign)
{
    TTestChart chart;
    chart.setShowCursor(true);
    (*chart.FIndexMinuteData[0])[7].UpCount = 300;
    (*chart.FIndexMinuteData[0])[7].DownCount = 512;
    const auto pieces = BotTitlePieces(chart, mtUpDownCount, 7);
    // Piece 2 is the second caption, set off by 8 from the value before it.
    EXPECT_EQ(pieces[2].gapBefore, 8);
    EXPECT_EQ(pieces.back().color, chart.Color_PriceDown);
    (*chart.FIndexMinuteData[0])[7].UpCount = 0;
    (*chart.FIndexMinuteData[0])[7].DownCount = 0;
    EXPECT_TRUE(BotTitlePieces(chart, mtUpDownCount, 7).empty()) << "all counts 0";
}

TEST(MinuteLowerPaneTitle, CursorOnAnEarlierDayLeavesTheStripEmpty)
{
    TTestChart chart(800, 400, 20);
    chart.setTab(mtVolPercent);
    chart.SetMinuteGraphDays(3);
    chart.setShowCursor(true);
    chart.LastOffset = 30;
    chart.FVolRatios.assign(31, 1.0F);
    // Offset 252 is slot 10 of day 1, counted from 0, and the strip has values for the last day
    // alone. There is thus no slot, and the strip is filled with the background colour.
    chart.CursorOffset = 242 + 10;  // the middle day
    EXPECT_FALSE(BotTitleSlot(chart));
    chart.Color_Backgd = 0x123456;
    EXPECT_EQ(DrawBottomBotTitle(chart, mtVolPercent), BotTitleEarlierDayWidth);
    EXPECT_EQ(chart.FBotTitleBuffer.size(), QSize(BotTitleWidth, 19));
    EXPECT_TRUE(chart.FBotTitleBuffer == [&] {
        QImage blank(BotTitleWidth, 19, QImage::Format_RGB32);
        blank.fill(colour(0x123456));
        return blank;
    }());

    chart.CursorOffset = 2 * 242 + 10;  // the current day, right of its first bar
    chart.MultDayLastLeft = 500;
    // Offset 494 is slot 10 of the last day. The cursor's x decides as well: left of that day's
    // edge at 500 the slot becomes 0, whatever the offset says.
    chart.FCursorX = 600;
    EXPECT_EQ(BotTitleSlot(chart), 10);
    chart.FCursorX = 400;
    EXPECT_EQ(BotTitleSlot(chart), 0);
    EXPECT_GT(DrawBottomBotTitle(chart, mtVolPercent), 0);
}

// A cursor beyond the data shows the last minute. Before the first minute the offset of -1 becomes
// slot 0, so no negative index reaches the tables.
TEST(MinuteLowerPaneTitle, OneDayKeepsTheSlotWithinTheLastMinute)
{
    TTestChart chart;
    chart.setShowCursor(true);
    chart.CursorOffset = 200;
    chart.LastOffset = 30;
    EXPECT_EQ(BotTitleSlot(chart), 30);
    chart.setShowCursor(false);
    chart.LastOffset = -1;
    EXPECT_EQ(BotTitleSlot(chart), 0);
}

struct ScrollerCase {
    int paneWidth;
    bool scroller;
};

class MinuteLowerPaneScroller : public ::testing::TestWithParam<ScrollerCase> {};

TEST_P(MinuteLowerPaneScroller, ShowsTheScrollerWhenThePaneIsNarrowerThanTheStrip)
{
    const ScrollerCase& c = GetParam();
    // The form is declared before the chart and so destroyed after it, which keeps
    // chart.DrawingForm valid for the chart's whole life.
    QWidget form;
    TTestChart chart(1900, 400, 20);
    chart.DrawingForm = &form;
    chart.Color_Backgd = 0x123456;
    chart.FBottomRect = EdgeRect(61, 300, 61 + c.paneWidth, 421);
    DrawBottomBotTitle(chart, mtVolume);
    chart.draw([](TMinuteData& data, QPainter& canvas) { CheckScroller(data, canvas, 64); });

    // The form is not shown, so isVisible() would be false for its children in any case;
    // isHidden() tells whether the scroller itself was shown.
    const bool shown = chart.FScroller && !chart.FScroller->isHidden();
    EXPECT_EQ(shown, c.scroller);
    if (shown) {
        EXPECT_EQ(chart.FScroller->parentWidget(), &form);
        EXPECT_EQ(chart.FScroller->pos(), QPoint(61 + c.paneWidth - chart.FScroller->width(), 300));
        EXPECT_EQ(chart.FScroller->GetMax(), BotTitleWidth - (c.paneWidth - 18));
    }
    // 18 pixels of the pane are not available to the strip: a pane of 1000 shows 982, and the rest
    // of the strip becomes the scroller's range.
    const int copied = std::min(BotTitleWidth, c.paneWidth - 18);
    EXPECT_EQ(chart.at(64, 300), colour(0x123456));
    EXPECT_EQ(chart.at(64 + copied - 1, 318), colour(0x123456));
    EXPECT_EQ(chart.at(64 + copied, 300), QColor(0, 0, 0));
}

// 1698 and 1699 are the two sides of the limit: with one pixel more the strip fits and no scroller
// appears.
INSTANTIATE_TEST_SUITE_P(Widths, MinuteLowerPaneScroller,
                         ::testing::Values(ScrollerCase{1000, true}, ScrollerCase{1698, true},
                                           ScrollerCase{1699, false}));

TEST(MinuteLowerPaneScroller, ScrollingCopiesTheStripFromItsPosition)
{
    QWidget form;
    TTestChart chart(1200, 400, 20);
    chart.DrawingForm = &form;
    chart.FBottomRect = EdgeRect(61, 300, 1061, 421);
    DrawBottomBotTitle(chart, mtVolume);
    // One marked column makes the copied offset visible: strip column 500 appears at x 564, and at
    // 464 once the strip is scrolled by 100.
    chart.FBotTitleBuffer.setPixelColor(500, 0, QColor(255, 0, 0));
    chart.draw([](TMinuteData& data, QPainter& canvas) { CheckScroller(data, canvas, 64); });
    ASSERT_TRUE(chart.FScroller);
    EXPECT_EQ(chart.at(64 + 500, 300), QColor(255, 0, 0));
    chart.FScroller->SetPosition(100);  // the scroller's click copies again
    EXPECT_EQ(chart.at(64 + 400, 300), QColor(255, 0, 0));
}

TEST(MinuteLowerPaneScroller, WithoutAFormTheVisiblePartIsCopied)
{
    TTestChart chart(1200, 400, 20);
    chart.Color_Backgd = 0x123456;
    chart.FBottomRect = EdgeRect(61, 300, 1061, 421);
    DrawBottomBotTitle(chart, mtVolume);
    chart.draw([](TMinuteData& data, QPainter& canvas) { CheckScroller(data, canvas, 64); });
    EXPECT_FALSE(chart.FScroller);
    // Without a form the scroller has no parent and is not created, but the copy still ends after
    // 1000 - 18 = 982 pixels, at x 1045.
    EXPECT_EQ(chart.at(64 + 981, 300), colour(0x123456));
    EXPECT_EQ(chart.at(64 + 982, 300), QColor(0, 0, 0));
}

}  // namespace
}  // namespace ZorControl

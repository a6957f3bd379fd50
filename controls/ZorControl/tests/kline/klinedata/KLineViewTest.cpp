/*
 * Checks the arithmetic that decides which bars a chart pane shows: how many fit at a zoom, where
 * the window starts and ends after scrolling, where a bar is drawn, and which zoom suits a wanted
 * number of bars. Zoom, pane width and bar count are set first, then the window or zoom is
 * computed from them. Extreme int values run through the same paths to show that results are
 * limited and do not wrap around.
 */
#include "ZorControl/kline/klinedata/KLineView.h"

#include <gtest/gtest.h>

#include <limits>

namespace ZorControl {
namespace {

constexpr int IntMax = std::numeric_limits<int>::max();
constexpr int IntMin = std::numeric_limits<int>::min();

struct TDrawNumCase {
    const char* name;
    int paneWidth;
    int zoom;
    int klineLen;
    THistoryPeriod period;
    int drawNum;
};

class DrawNumCases : public testing::TestWithParam<TDrawNumCase> {};

TEST_P(DrawNumCases, FitsThePane)
{
    TKLineView view;
    view.KPaneWidth = GetParam().paneWidth;
    view.SetZoomFactor(GetParam().zoom);
    view.KLineLen = GetParam().klineLen;
    EXPECT_EQ(view.GetKLineDrawNum(GetParam().period), GetParam().drawNum);
}

// The count is (width - 1) * 8 / spacing in eighths of a pixel, capped by the number of bars. At
// zoom 12 a bar takes 6 pixels, so 880 / 6 gives 146; at zoom 0 it takes 7 eighths, so 7040 / 7
// gives 1005. For the huge pane the product needs more than an int.
INSTANTIATE_TEST_SUITE_P(KLineView, DrawNumCases,
                         testing::Values(TDrawNumCase{"WidestZoom", 881, 20, 1000, hpDay, 16},
                                         TDrawNumCase{"DefaultZoom", 881, 12, 1000, hpWeek, 146},
                                         TDrawNumCase{"NarrowestZoom", 881, 0, 10000, hpMin60, 1005},
                                         TDrawNumCase{"FewerBarsThanFit", 881, 12, 40, hpDay, 40},
                                         TDrawNumCase{"OneBar", 881, 12, 1, hpDay, 1},
                                         TDrawNumCase{"NoBars", 881, 12, 0, hpDay, 0},
                                         TDrawNumCase{"PeriodZeroShowsOne", 881, 12, 100, 0, 1},
                                         TDrawNumCase{"CustomShowsOne", 881, 12, 100, hpCustom, 1},
                                         TDrawNumCase{"NoPane", 0, 12, 100, hpDay, 0},
                                         TDrawNumCase{"NegativePane", IntMin, 12, 100, hpDay, 0},
                                         TDrawNumCase{"HugePane", IntMax, 0, 10000, hpDay, 10000}),
                         [](const testing::TestParamInfo<TDrawNumCase>& info) { return info.param.name; });

struct TDrawPosCase {
    const char* name;
    int klineLen;
    int drawNum;
    int moveOffset;
    int start;
    int end;
    // The offset is written back after limiting, so that scrolling on starts from the shown
    // position and not from an overshoot.
    int moveOffsetAfter;
};

class DrawPosCases : public testing::TestWithParam<TDrawPosCase> {};

TEST_P(DrawPosCases, KeepsTheWindowWithinTheBars)
{
    const auto& c = GetParam();
    TKLineView view;
    view.KLineLen = c.klineLen;
    view.MoveOffset = c.moveOffset;
    // The arguments describe the newest window; MoveOffset then shifts it towards older bars.
    view.SetKLineDrawPos(c.klineLen - c.drawNum, c.klineLen - 1);
    EXPECT_EQ(view.ViewStartPos, c.start);
    EXPECT_EQ(view.ViewEndPos, c.end);
    EXPECT_EQ(view.MoveOffset, c.moveOffsetAfter);
}

// The offset is held between drawNum - klineLen and 0. With 100 bars and 30 shown, -90 becomes -70
// and the window 0 to 29, while 5 becomes 0. Without bars the window is 0 to -1, its end before
// its start.
INSTANTIATE_TEST_SUITE_P(KLineView, DrawPosCases,
                         testing::Values(TDrawPosCase{"Newest", 100, 30, 0, 70, 99, 0},
                                         TDrawPosCase{"ScrolledBack", 100, 30, -20, 50, 79, -20},
                                         TDrawPosCase{"ScrolledPastTheFirstBar", 100, 30, -90, 0, 29, -70},
                                         TDrawPosCase{"ScrolledPastTheNewestBar", 100, 30, 5, 70, 99, 0},
                                         TDrawPosCase{"AllBarsFit", 10, 10, -3, 0, 9, 0},
                                         TDrawPosCase{"NoBars", 0, 0, -4, 0, -1, 0},
                                         TDrawPosCase{"OneBar", 1, 1, 0, 0, 0, 0},
                                         TDrawPosCase{"LargestOffset", 100, 30, IntMax, 70, 99, 0},
                                         TDrawPosCase{"SmallestOffset", 100, 30, IntMin, 0, 29, -70}),
                         [](const testing::TestParamInfo<TDrawPosCase>& info) { return info.param.name; });

TEST(KLineView, DrawPosLoadsTheZoomRow)
{
    TKLineView view;
    view.SetZoomFactor(16);
    view.KLineLen = 5;
    view.SetKLineDrawPos(0, 4);
    EXPECT_EQ(view.CandleWidth, 11);
    // Spacing is kept in eighths of a pixel: 112 / 8 = 14, the step used for BarLeft below.
    EXPECT_EQ(view.BarSpacing8, 112);
    EXPECT_EQ(view.CandleHalf, 5);
    // Bar 3 starts at 60 + 42 + 1 = 103, one pixel into its slot.
    EXPECT_EQ(view.BarLeft(60, 3), 60 + 3 * 14 + 1);
    EXPECT_TRUE(view.HasBarsInView());
}

TEST(KLineView, FarBarsSaturateTheirEdge)
{
    TKLineView view;
    view.SetZoomFactor(KLineMaxZoom);
    view.KLineLen = 5;
    view.SetKLineDrawPos(0, 4);
    // The position is far beyond int, so it must stop at the limit; a wrapped value would put the
    // bar on the wrong side.
    EXPECT_EQ(view.BarLeft(60, IntMax), IntMax);
    EXPECT_EQ(view.BarLeft(-60, IntMin), IntMin);
}

TEST(KLineView, ZoomFactorIsClamped)
{
    TKLineView view;
    view.SetZoomFactor(25);
    EXPECT_EQ(view.GetZoomFactor(), KLineMaxZoom);
    view.SetZoomFactor(-1);
    EXPECT_EQ(view.GetZoomFactor(), 0);
    view.ResetZoom();
    EXPECT_EQ(view.GetZoomFactor(), 12);
}

struct TFitZoomCase {
    const char* name;
    int paneWidth;
    int dayNum;
    int zoom;
};

class FitZoomCases : public testing::TestWithParam<TFitZoomCase> {};

TEST_P(FitZoomCases, PicksTheWidestFittingZoom)
{
    TKLineView view;
    // A start value that no fitting case expects, so a result of 7 means that the zoom was left as
    // it was.
    view.SetZoomFactor(7);
    view.KPaneWidth = GetParam().paneWidth;
    view.DayNum = GetParam().dayNum;
    view.CalcFZoomFactor();
    EXPECT_EQ(view.GetZoomFactor(), GetParam().zoom);
}

// The room per bar, in eighths of a pixel, is (width - 1) * 8 / (DayNum + 5): 7040 / 16 = 440 for
// eleven bars, 7040 / 105 = 67 for a hundred. The widest zoom whose spacing fits is taken; if none
// fits, the zoom stays. DayNum -1 means no wish, and -5 would make the divisor 0. The int limits
// would overflow in the sum or the product if worked out in int.
INSTANTIATE_TEST_SUITE_P(KLineView, FitZoomCases,
                         testing::Values(TFitZoomCase{"NoDayNum", 881, -1, 7},
                                         TFitZoomCase{"ElevenBarsFitTheWidest", 881, 11, 20},          // 440 available
                                         TFitZoomCase{"HundredBars", 881, 100, 14},                  // 67 available
                                         TFitZoomCase{"TooManyKeepsTheZoom", 881, 2000, 7},          // 3 available
                                         TFitZoomCase{"ExactlyTheNarrowest", 8, 3, 0},               // 7 available
                                         TFitZoomCase{"MinusFiveDoesNotDivideByZero", 881, -5, 7},
                                         TFitZoomCase{"LargestDayNum", 881, IntMax, 7},
                                         TFitZoomCase{"HugePane", IntMax, 11, 20},
                                         TFitZoomCase{"NegativePane", IntMin, 11, 7}),
                         [](const testing::TestParamInfo<TFitZoomCase>& info) { return info.param.name; });

}  // namespace
}  // namespace ZorControl

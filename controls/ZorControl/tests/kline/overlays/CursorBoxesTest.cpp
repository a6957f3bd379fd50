/*
 * Checks the texts and places of the cursor's read-out boxes as plain values, without painting
 * anything.
 */
#include "ZorControl/kline/overlays/CursorBoxes.h"

#include "OverlayTestChart.h"

#include <gtest/gtest.h>

namespace ZorControl::KLineOverlays {
namespace {

using OverlayTest::TOverlayChart;

struct TDateTextCase {
    std::int64_t date;
    bool minute;
    const char* text;
};

TEST(KLineCursorTexts, TheDateBoxShowsTheDayOrTheMinute)
{
    // The minute form uses the last four digits of the number, so 9051435 gives 14:35, and pads
    // the hour with a space; the day form pads with zeros.
    const TDateTextCase cases[] = {
        {20130905, false, "2013-09-05"},
        {19991231, false, "1999-12-31"},
        {9051435, true, "14:35"},
        {12310935, true, " 9:35"},
        {0, false, "0000-00-00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CursorDateText(c.date, c.minute), QString::fromUtf8(c.text)) << c.date;
}

struct TShareCase {
    float above;
    float below;
    const char* aboveText;
    const char* belowText;
};

TEST(KLineCursorTexts, TheChipSharesArePercentagesOfTheirSum)
{
    // Shares are rounded to whole percents: 2 of 3 is 66.7 and shows as 67%.
    const TShareCase cases[] = {
        {0, 100, "0%", "100%"},
        {1, 3, "25%", "75%"},
        {2, 1, "67%", "33%"},
        {0.5F, 0, "100%", "0%"},
    };
    for (const auto& c : cases) {
        const auto texts = ChipShareTexts(c.above, c.below);
        ASSERT_TRUE(texts) << c.above;
        EXPECT_EQ(texts->Above, QString::fromUtf8(c.aboveText));
        EXPECT_EQ(texts->Below, QString::fromUtf8(c.belowText));
    }
    EXPECT_FALSE(ChipShareTexts(0, 0));
    // The sum is 0 here too, so there is nothing to divide by.
    EXPECT_FALSE(ChipShareTexts(-1, 1));
}

TEST(KLineCursorBoxes, TheDateBoxStaysOverThePane)
{
    TOverlayChart chart;
    // The box is 66 wide and the pane ends at 540: from 473 it reaches 539 and stays, from 474 it
    // would reach 540 and goes left to 474 - 66 = 408. A cursor left of the pane gets the box at
    // 60.
    const struct {
        int cursorX;
        int left;
    } cases[] = {{20, 60}, {200, 200}, {473, 473}, {474, 408}, {539, 473}};
    for (const auto& c : cases) {
        chart.Cursor.CursorX = c.cursorX;
        EXPECT_EQ(DateBoxRect(chart), QRect(c.left, 384, 66, 16)) << c.cursorX;
    }
}

TEST(KLineCursorBoxes, TheChipBoxGoesLeftNearThePanesRight)
{
    // The box changes sides 55 pixels before the right limit of 540. Its fill starts 2 pixels
    // right of the cursor, or ends 2 pixels left of it, at column 483 for 485.
    const struct {
        int x;
        bool left;
        QRect fill;
    } cases[] = {
        {484, false, QRect(486, 137, 43, 26)},
        {485, true, QRect(443, 137, 41, 26)},
    };
    for (const auto& c : cases) {
        const TChipBoxPlace place = ChipBoxPlace(c.x, 150, 540);
        EXPECT_EQ(place.LeftOfCursor, c.left) << c.x;
        EXPECT_EQ(place.Fill, c.fill) << c.x;
        EXPECT_TRUE(place.Outline.contains(place.Fill)) << c.x;
        EXPECT_TRUE(place.Outline.contains(QPoint(place.SideX, 150))) << c.x;
    }
}

}  // namespace
}  // namespace ZorControl::KLineOverlays

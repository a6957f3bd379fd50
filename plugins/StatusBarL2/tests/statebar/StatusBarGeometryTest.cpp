// The strip's arithmetic: layout, hit test, the marquee's items and clicks,
// the rotation, and the slot values.
#include "StatusBarL2/statebar/StatusBarGeometry.h"
#include "StatusBarL2/statebar/StatusBarValues.h"

#include "QStringPrinting.h"

#include <gtest/gtest.h>

namespace StatusBarL2 {
namespace {

using ZorControl::taCenter;
using ZorControl::taLeftJustify;
using ZorControl::taRightJustify;

// Entries are compared as numbers, so "000300" matches code 300. An unknown code gives 0, as does
// an empty list; a list of one entry gives that entry again.
TEST(GetNextCodeNum, WrapsMissesAndCountsNonNumbersAsOne)
{
    const QStringList rotation = {"000300", "1399005", "1399006"};
    struct Case {
        QStringList list;
        int code;
        int next;
    };
    const Case cases[] = {
        {rotation, 300, 1399005},
        {rotation, 1399005, 1399006},
        {rotation, 1399006, 300},  // the last gives the first
        {rotation, 1, 0},          // not in the list
        {{}, 300, 0},
        {{"000300"}, 300, 300},
        {{"abc", "000016"}, 1, 16},  // "abc" counts as 1
        {{"000016", "x"}, 16, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list.join(u',').toStdString() + " " + std::to_string(c.code));
        EXPECT_EQ(NextCodeNum(c.list, c.code), c.next);
    }
}

TEST(StatusBarLayout, PartsAndMarqueeFollowAlignmentAndWidth)
{
    struct Case {
        TAlignment alignment;
        int width;
        int part;
        int marquee;
        bool hasMarquee;
        bool hasValues;
    };
    // Left-aligned parts are fixed at 230 and the marquee takes the rest: 1200 - 690 = 510.
    // Right-aligned, the marquee is fixed at 150 and the parts share what is left: (246 - 150) div
    // 3 = 32. Centred, parts and marquee are a quarter each: 127 div 4 = 31. A part needs 32 to
    // have slot values.
    const Case cases[] = {
        {taLeftJustify, 1200, 230, 510, true, true},
        {taLeftJustify, 691, 230, 1, true, true},
        {taLeftJustify, 690, 230, 0, false, true},  // no marquee below 691
        {taLeftJustify, 500, 230, -190, false, true},
        {taRightJustify, 600, 150, 150, true, true},
        {taRightJustify, 246, 32, 150, true, true},  // a value picture 0 wide
        {taRightJustify, 245, 31, 150, true, false},  // labels only
        {taCenter, 800, 200, 200, true, true},
        {taCenter, 127, 31, 31, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.alignment)) + " " + std::to_string(c.width));
        const TStatusBarLayout layout = LayoutOf(c.alignment, c.width);
        EXPECT_EQ(layout.PartWidth, c.part);
        EXPECT_EQ(layout.MarqueeWidth, c.marquee);
        EXPECT_EQ(layout.MarqueeLeft(), 3 * c.part);
        EXPECT_EQ(layout.HasMarquee(), c.hasMarquee);
        EXPECT_EQ(layout.HasSlotValues(), c.hasValues);
    }
}

TEST(StatusBarLayout, SlotsAndLabelsSitAtTheirOffsets)
{
    // The offsets follow no common step: within parts starting at 0, 230 and 460, the pictures
    // begin at 28, 32 and 32 and the labels at 1, 4 and 2.
    const TStatusBarLayout layout = LayoutOf(taLeftJustify, 1200);
    EXPECT_EQ(SlotPictureLeft(layout, 0), 28);
    EXPECT_EQ(SlotPictureLeft(layout, 1), 262);
    EXPECT_EQ(SlotPictureLeft(layout, 2), 492);
    EXPECT_EQ(SlotLabelLeft(layout, 0), 1);
    EXPECT_EQ(SlotLabelLeft(layout, 1), 234);
    EXPECT_EQ(SlotLabelLeft(layout, 2), 462);
}

TEST(MouseRectType, RectanglesLeaveTheirEdgesOut)
{
    const TStatusBarLayout layout = LayoutOf(taLeftJustify, 1200);  // P 230, marquee from 690
    // The fields are strip width, strip height, icon width, text width and marquee position; the
    // icon therefore starts at 1200 - 16 = 1184.
    const THitState scrolled{1200, 23, 16, 300, 100};               // text from 790 to 1090
    const THitState entering{1200, 23, 16, 300, -50};               // text started 50 left of the marquee
    struct Case {
        THitState state;
        QPoint point;
        TStatBarArea area;
    };
    // A slot answers over 222 of its 230 columns, the first from x 4 to 225, so the gaps between
    // slots give sbaNull. Text that has partly left the marquee is hit from 690 on, not from its
    // own start at 640, which lies in the third slot.
    const Case cases[] = {
        {scrolled, {4, 10}, TStatBarArea::sbaSH},
        {scrolled, {3, 10}, TStatBarArea::sbaNull},
        {scrolled, {225, 10}, TStatBarArea::sbaSH},
        {scrolled, {226, 10}, TStatBarArea::sbaNull},
        {scrolled, {234, 10}, TStatBarArea::sbaSZ},
        {scrolled, {455, 10}, TStatBarArea::sbaSZ},
        {scrolled, {464, 10}, TStatBarArea::sba300},
        {scrolled, {685, 10}, TStatBarArea::sba300},
        {scrolled, {686, 10}, TStatBarArea::sbaNull},
        {scrolled, {1184, 10}, TStatBarArea::sbaIcon},
        {scrolled, {1199, 10}, TStatBarArea::sbaIcon},
        {scrolled, {1183, 10}, TStatBarArea::sbaNull},
        {scrolled, {789, 10}, TStatBarArea::sbaNull},
        {scrolled, {790, 10}, TStatBarArea::sbaScroll},
        {scrolled, {1069, 10}, TStatBarArea::sbaScroll},
        {scrolled, {1070, 10}, TStatBarArea::sbaNull},  // 20 short of the text's end
        {entering, {690, 10}, TStatBarArea::sbaScroll},
        {entering, {979, 10}, TStatBarArea::sbaScroll},  // 40 past the end
        {entering, {980, 10}, TStatBarArea::sbaNull},
        // y is taken 4 lower while that stays inside: the band is y 0 to 14 of 23.
        {scrolled, {100, 0}, TStatBarArea::sbaSH},
        {scrolled, {100, 14}, TStatBarArea::sbaSH},
        {scrolled, {100, 15}, TStatBarArea::sbaNull},
        {scrolled, {100, 22}, TStatBarArea::sbaNull},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.point.x()) + "," + std::to_string(c.point.y()));
        EXPECT_EQ(MouseRectType(layout, c.state, c.point), c.area);
    }
}

TEST(Marquee, TitlesJoinedBySeparatorsShowThreeBlanksAndAreItems)
{
    // Outer blanks are trimmed before the separators are replaced, so a separator at the end keeps
    // its three blanks.
    EXPECT_EQ(MarqueeDisplayText(" 甲@#$乙@#$丙 "), "甲   乙   丙");
    EXPECT_EQ(MarqueeDisplayText("甲@#$乙@#$"), "甲   乙   ");
    struct Case {
        QString text;
        QStringList items;
    };
    // A separator at the end adds no item, but an empty title between two separators stays one;
    // dropping it would shift the click numbers of later titles.
    const Case cases[] = {
        {"甲@#$乙@#$丙", {"甲", "乙", "丙"}},
        {"甲@#$乙@#$丙@#$", {"甲", "乙", "丙"}},
        {" 甲 @#$ 乙 ", {"甲", "乙"}},
        {"一条", {"一条"}},
        {"甲@#$@#$乙", {"甲", "", "乙"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(MarqueeItems(c.text), c.items);
    }
    EXPECT_FALSE(MarqueeItems("  ")) << "an empty text leaves the items as they were";
}

TEST(Marquee, AClickFindsItsItemByTheWidthsAfterTwentyPixels)
{
    // The items end at 20 + 50 = 70, then 130, then 200, and a click on an end still belongs to
    // the item before it. Item numbers start at 1.
    const std::vector<int> widths = {50, 60, 70};
    struct Case {
        int e;
        std::optional<int> item;
    };
    const Case cases[] = {
        {-5, std::nullopt}, {10, std::nullopt}, {19, std::nullopt},  // below 20: dropped
        {20, 1}, {70, 1}, {71, 2}, {130, 2}, {131, 3}, {200, 3},
        {201, 4},  // beyond the last item: one more than the count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.e);
        EXPECT_EQ(ClickedItem(widths, c.e), c.item);
    }
}

TEST(Marquee, TheTextRestartsAtTheRightEdgeOnceItHasLeft)
{
    // The arguments are position, text width, marquee width and icon width. A call moves the text
    // one pixel left; from -300, with the text gone, it restarts at 510 - 16 - 1 = 493.
    EXPECT_EQ(NextMarqueePosition(10, 300, 510, 16), 9);
    EXPECT_EQ(NextMarqueePosition(-299, 300, 510, 16), -300);
    EXPECT_EQ(NextMarqueePosition(-300, 300, 510, 16), 493);
}

TEST(SlotGeometry, ThePriceAndChangeShareTheRoomBeforeTheAmount)
{
    // The amount is placed from the right: 198 - 30 - 14 = 154. The change starts at gap 16 + w1
    // 62 + 6 = 84, and the arrow follows its 40 pixels at 124.
    const TSlotGeometry at = SlotGeometryOf(198, 50, 40, 30);
    EXPECT_EQ(at.AmountLeft, 154);
    EXPECT_EQ(at.YiLeft, 183);
    // amount edge 150, w1 62, w2 52: gap (150 - 62 - 52 - 4) div 2 = 16
    EXPECT_EQ(at.ChangeLeft, 84);
    EXPECT_EQ(at.ArrowLeft, 124);
    // amount edge -29: gap (-29 - 62 - 52 - 4) div 2 = -73, truncated toward 0
    EXPECT_EQ(SlotGeometryOf(20, 50, 40, 31).ChangeLeft, -5);
}

TEST(SlotValues, FollowTheIndexQuote)
{
    struct Case {
        TIndexQuote quote;
        float change;
        float ratio;
        float amount;
    };
    // The amount is in units of 1e8. Without its guard, a missing latest value would show as a
    // fall of 3000; a previous close of 0 would make the ratio divide by zero.
    const Case cases[] = {
        {{3010.5f, 3000.f, 2.5e11f}, 10.5f, 10.5f / 3000.f, 2500.f},
        {{2990.f, 3000.f, 1.2345e10f}, -10.f, -10.f / 3000.f, 123.45f},
        {{0.f, 3000.f, 0.f}, 0.f, 0.f, 0.f},          // no latest value: no change
        {{3000.f, 0.f, 5e7f}, 3000.f, 0.f, 0.5f},     // no previous close: no ratio
        {{3000.f, 3000.f, 1e8f}, 0.f, 0.f, 1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quote.Latest);
        const TZorStatusBarValues values = SlotValuesOf("上证", skFirst, c.quote);
        EXPECT_FLOAT_EQ(values.Price, c.quote.Latest);
        EXPECT_FLOAT_EQ(values.Change, c.change);
        EXPECT_FLOAT_EQ(values.ChangeRatio, c.ratio);
        EXPECT_FLOAT_EQ(values.Amount, c.amount);
        EXPECT_EQ(values.Kind, skFirst);
    }
}

TEST(SlotValues, TheNameKeepsFourBytesWithoutSplittingACharacter)
{
    // A Chinese character counts as two bytes, as in GBK; in UTF-8 it takes three. In "ABC上" it
    // would straddle the fourth byte, so the name ends after three.
    EXPECT_EQ(SlotName("上证指数"), "上证");
    EXPECT_EQ(SlotName("AB上证"), "AB上");
    EXPECT_EQ(SlotName("ABC上"), "ABC");
    EXPECT_EQ(SlotName("沪深"), "沪深");
}

}  // namespace
}  // namespace StatusBarL2

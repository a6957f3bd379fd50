/*
 * Checks the geometry of the hint balloon with plain numbers and no window. The functions form a
 * chain: balloonRoom measures the space around a target, placeBalloon picks a quadrant and the
 * point to aim at, balloonFrame turns that and the panel size into a window, and balloonOutline
 * draws the box and arrow for that window. Separate tables cover the animation flags, the width
 * chosen by text length and the part of the balloon visible during an animation. Expected values
 * are exact pixels, so a changed margin or arrow size shows up in several tables at once.
 */
#include "ZorControl/general/balloon/BalloonLayout.h"

#include <gtest/gtest.h>

using namespace ZorControl;

namespace {

const QRect Screen(0, 0, 1920, 1080);

TEST(BalloonLayoutTest, AnimationTypesTranslateToTheDesktopsFlags)
{
    // A slide has the direction bit of the matching wipe plus 0x40000: wiping right to left is 2,
    // sliding the same way is 0x40002.
    const std::pair<TZorHintBalloonAnimationType, std::uint32_t> cases[] = {
        {batNone, 0},
        {batBlend, 0x80000},
        {batCenter, 0x10},
        {batSlideLeftToRight, 0x40001},
        {batSlideRightToLeft, 0x40002},
        {batSlideTopToBottom, 0x40004},
        {batSlideBottomToTop, 0x40008},
        {batWipeLeftToRight, 1},
        {batWipeRightToLeft, 2},
        {batWipeTopToBottom, 4},
        {batWipeBottomToTop, 8},
    };
    for (const auto& [type, flags] : cases)
        EXPECT_EQ(TranslateAnimation(type), flags) << type;
}

TEST(BalloonLayoutTest, TheTextLengthChoosesBallWidthAndDuration)
{
    struct Case {
        qsizetype length;
        int width;
        int duration;
    };
    // The cases sit on both sides of each limit, and a limit belongs to the narrower step: 14
    // characters still get width 80, 15 get 100.
    const Case cases[] = {{0, 80, 5000},     {10, 80, 5000},     {14, 80, 5000},     {15, 100, 10000},
                          {30, 100, 10000},  {31, 150, 15000},   {50, 150, 15000},   {51, 250, 20000},
                          {100, 250, 20000}, {101, 350, 30000},  {150, 350, 30000},  {151, 450, 40000}};
    for (const Case& c : cases) {
        const TBallWidthChoice choice = ballWidthForLength(c.length);
        EXPECT_EQ(choice.width, c.width) << c.length;
        EXPECT_EQ(choice.duration, c.duration) << c.length;
    }
}

TEST(BalloonLayoutTest, RoomIsMeasuredFromTheTargetsCentreToTheScreensEdges)
{
    // The four results are left 110, up 170, right 1790 and down 830. The 20 added to left and
    // right is the distance of the arrow tip from the balloon's side edge, by which the balloon
    // reaches past the anchor.
    const TBalloonRoom room = balloonRoom(QRect(100, 200, 40, 20), Screen);
    // Anchor (120, 210), half sizes 20 and 10.
    EXPECT_EQ(room.left, 120 + 20 - 20 - 10);
    EXPECT_EQ(room.up, 210 - 10 - 20 - 10);
    EXPECT_EQ(room.right, 1920 + 20 - 120 - 20 - 10);
    EXPECT_EQ(room.down, 1080 - (210 + 10 + 20 + 10));
}

TEST(BalloonLayoutTest, TheLargestProductOfRoomsGivesTheMaximumPanelAndTiesGoLeftThenUp)
{
    // The rooms are given as left, up, right, down. Here left times up is 5000, while the other
    // three products are 1000, 500 and 100.
    EXPECT_EQ(maxPanelSize({100, 50, 10, 10}), QSize(100, 50));
    EXPECT_EQ(maxPanelSize({100, 10, 10, 50}), QSize(100, 50));
    EXPECT_EQ(maxPanelSize({10, 50, 100, 10}), QSize(100, 50));
    EXPECT_EQ(maxPanelSize({10, 10, 100, 50}), QSize(100, 50));
    EXPECT_EQ(maxPanelSize({20, 20, 20, 20}), QSize(20, 20));
    // Plain products are compared, so two negative rooms win: -10 times -10 is 100, against 25 for
    // right and down. The resulting size is negative, and code that uses it must expect that.
    EXPECT_EQ(maxPanelSize({-10, -10, 5, 5}), QSize(-10, -10));
}

// A balloon pointing at a spot: the quadrant, and the window whose arrow tip
// lies on the spot.
struct QuadrantCase {
    const char* name;
    QPoint spot;
    QSize panel;
    TZorHintBalloonArrowPosition position;
    QRect window;
};

class BalloonQuadrants : public testing::TestWithParam<QuadrantCase> {};

TEST_P(BalloonQuadrants, ChooseTheQuadrantWithRoomAndPutTheTipOnTheSpot)
{
    const QuadrantCase& c = GetParam();
    // An empty target makes its corners and its centre one point, so the anchor is the spot
    // whichever quadrant is chosen.
    const QRect target(c.spot, QSize(0, 0));
    const TBalloonRoom room = balloonRoom(target, Screen);
    const TBalloonPlacement placement = placeBalloon(bapAuto, target, room, c.panel);
    EXPECT_EQ(placement.position, c.position);
    EXPECT_EQ(placement.anchor, c.spot);
    const TBalloonFrame frame = balloonFrame(placement, c.panel);
    EXPECT_EQ(frame.window, c.window);
    // Below the target the arrow takes the top 22 rows of the window and the panel starts under
    // it. Above the target the panel starts at row 0 and the arrow hangs below.
    EXPECT_EQ(frame.panelTop, isAbove(c.position) ? 0 : 22);
    // The outline has a corner, the arrow's tip, on the spot.
    const QPointF tip(c.spot - frame.window.topLeft());
    EXPECT_TRUE(balloonOutline(c.position, frame.window.size()).toFillPolygon().contains(tip))
        << tip.x() << "," << tip.y();
}

// A 100 by 50 panel gives a window of 101 by 69 above the spot and 101 by 73 below it. The tall
// panel needs 400 rows, but a spot at y 300 has only 270 above and 750 below. The tiny panel would
// give a window narrower than the arrow needs, so the smallest size, 41 by 22, applies.
INSTANTIATE_TEST_SUITE_P(
    All, BalloonQuadrants,
    testing::Values(
        QuadrantCase{"BottomRightCornerGoesAboveLeft", {1900, 1060}, {100, 50}, bapTopLeft, {1819, 991, 101, 69}},
        QuadrantCase{"TopLeftCornerGoesBelowRight", {10, 10}, {100, 50}, bapBottomRight, {-10, 8, 101, 73}},
        QuadrantCase{"TopRightCornerGoesBelowLeft", {1900, 10}, {100, 50}, bapBottomLeft, {1819, 8, 101, 73}},
        QuadrantCase{"BottomLeftCornerGoesAboveRight", {10, 1060}, {100, 50}, bapTopRight, {-10, 991, 101, 69}},
        QuadrantCase{"TallPanelInTheMiddleGoesBelow", {960, 300}, {100, 400}, bapBottomLeft, {879, 298, 101, 423}},
        QuadrantCase{"TinyPanelKeepsTheSmallestWindow", {960, 540}, {10, 0}, bapTopLeft, {939, 518, 41, 22}}),
    [](const auto& info) { return info.param.name; });

TEST(BalloonLayoutTest, AFixedArrowPositionPointsAtTheTargetsCentre)
{
    const QRect control(100, 100, 40, 20);
    const TBalloonRoom room = balloonRoom(control, Screen);
    // With a requested quadrant and the default rule the anchor is the centre, 100 + 20 and 100 +
    // 10, and not a corner.
    const TBalloonPlacement placement = placeBalloon(bapBottomLeft, control, room, QSize(100, 50));
    EXPECT_EQ(placement.position, bapBottomLeft);
    EXPECT_EQ(placement.anchor, QPoint(120, 110));
}

TEST(BalloonLayoutTest, WithAutoAControlIsPointedAtByTheCornerOnTheBalloonsSide)
{
    const QRect control(1000, 500, 40, 20);
    const TBalloonRoom room = balloonRoom(control, Screen);
    // The rooms are left 1010, up 470, right 890 and down 530, and each axis is decided by itself.
    // Width 2000 does not fit on the left, so the balloon goes right even though 890 is too small
    // as well; height 900 goes below in the same way.
    EXPECT_EQ(placeBalloon(bapAuto, control, room, QSize(100, 50)).anchor, QPoint(1000, 500));
    EXPECT_EQ(placeBalloon(bapAuto, control, room, QSize(2000, 50)).anchor, QPoint(1040, 500));
    EXPECT_EQ(placeBalloon(bapAuto, control, room, QSize(100, 900)).anchor, QPoint(1000, 520));
    EXPECT_EQ(placeBalloon(bapAuto, control, room, QSize(2000, 900)).anchor, QPoint(1040, 520));
}

// The cyclic rule of the status bar's balloon control.
struct CyclicCase {
    const char* name;
    QRect target;
    TZorHintBalloonArrowPosition requested;
    QSize panel;
    TZorHintBalloonArrowPosition position;
    QPoint anchor;
};

class CyclicPlacement : public testing::TestWithParam<CyclicCase> {};

// The order is above left, above right, below left, below right, then above left again. Unlike the
// default rule, a requested quadrant is only the starting point and the anchor is the target's
// corner on that side.
TEST_P(CyclicPlacement, TriesTheQuadrantsFromTheRequestedOneAndPointsWithTheTargetsCorner)
{
    const CyclicCase& c = GetParam();
    const TBalloonPlacement placement =
        placeBalloon(c.requested, c.target, balloonRoom(c.target, Screen), c.panel, TBalloonPlacementRule::Cyclic);
    EXPECT_EQ(placement.position, c.position);
    EXPECT_EQ(placement.anchor, c.anchor);
}

const QRect PointedControl(1000, 500, 40, 20);

// In the last case no quadrant holds the panel, so the largest area decides: below left has 1010 x
// 530 = 535300, ahead of above left with 1010 x 470 = 474700. In the first three cases the target
// is empty, so all its corners coincide with the spot.
INSTANTIATE_TEST_SUITE_P(
    All, CyclicPlacement,
    testing::Values(
        // Room: left 1910, up 1030, right 30, down -10: only above left holds the panel.
        CyclicCase{"BottomRightCornerWrapsToAboveLeft", {1900, 1060, 0, 0}, bapBottomRight, {100, 50}, bapTopLeft,
                   {1900, 1060}},
        // Room: right 30, up -20: above right fails, below left is next.
        CyclicCase{"AboveRightGoesOnToBelowLeft", {1900, 10, 0, 0}, bapTopRight, {100, 50}, bapBottomLeft,
                   {1900, 10}},
        CyclicCase{"BelowLeftGoesOnPastBelowRight", {1900, 1060, 0, 0}, bapBottomLeft, {100, 50}, bapTopLeft,
                   {1900, 1060}},
        CyclicCase{"RequestedAboveLeft", PointedControl, bapTopLeft, {100, 50}, bapTopLeft, {1000, 500}},
        CyclicCase{"RequestedAboveRight", PointedControl, bapTopRight, {100, 50}, bapTopRight, {1040, 500}},
        CyclicCase{"RequestedBelowLeft", PointedControl, bapBottomLeft, {100, 50}, bapBottomLeft, {1000, 520}},
        CyclicCase{"RequestedBelowRight", PointedControl, bapBottomRight, {100, 50}, bapBottomRight, {1040, 520}},
        CyclicCase{"AutoStartsAboveLeft", PointedControl, bapAuto, {100, 50}, bapTopLeft, {1000, 500}},
        // Room of the control: left 1010, up 470, right 890, down 530; a panel
        // exactly as large as a room fits it.
        CyclicCase{"AnExactFitFits", PointedControl, bapTopRight, {890, 470}, bapTopRight, {1040, 500}},
        CyclicCase{"NothingFitsTakesTheLargestArea", PointedControl, bapTopRight, {5000, 5000}, bapBottomLeft,
                   {1000, 520}}),
    [](const auto& info) { return info.param.name; });

TEST(BalloonLayoutTest, TheLargestQuadrantIsTheOneOfTheMaximumPanel)
{
    const std::pair<TBalloonRoom, TZorHintBalloonArrowPosition> cases[] = {
        {{100, 50, 10, 10}, bapTopLeft},     {{100, 10, 10, 50}, bapBottomLeft}, {{10, 50, 100, 10}, bapTopRight},
        {{10, 10, 100, 50}, bapBottomRight}, {{20, 20, 20, 20}, bapTopLeft},
    };
    for (const auto& [room, position] : cases) {
        EXPECT_EQ(largestQuadrant(room), position);
        // The chosen quadrant and the maximum panel come from separate functions, which must agree
        // on ties too. Otherwise a panel cut to the maximum could land in a quadrant that is too
        // small for it.
        EXPECT_EQ(quadrantRoom(room, position), maxPanelSize(room));
    }
}

struct RevealCase {
    const char* name;
    TZorHintBalloonAnimationType type;
    double progress;
    // The part of the window that shows at this progress, in window coordinates.
    QRect visible;
    // How far the content is moved from its final place. It stays zero unless the balloon slides.
    QPoint shift;
};

class BalloonReveal : public testing::TestWithParam<RevealCase> {};

TEST_P(BalloonReveal, GrowsFromTheCentreOrTheStartingEdgeAndSlidesTheContentAlong)
{
    const RevealCase& c = GetParam();
    const TBalloonReveal reveal = balloonReveal(TranslateAnimation(c.type), QSize(100, 50), c.progress);
    EXPECT_EQ(reveal.visible, c.visible);
    EXPECT_EQ(reveal.shift, c.shift);
}

// The window is 100 by 50. At a quarter of a slide to the right, 25 columns show and the content
// sits at 25 - 100 = -75, so its right end enters first. Growing from the centre at one half gives
// 50 by 25, and the top offset of 12.5 is cut to 12. A progress above 1 counts as 1.
INSTANTIATE_TEST_SUITE_P(
    All, BalloonReveal,
    testing::Values(RevealCase{"None", batNone, 0.5, {0, 0, 100, 50}, {}},
                    RevealCase{"Center", batCenter, 0.5, {25, 12, 50, 25}, {}},
                    RevealCase{"WipeLeftToRight", batWipeLeftToRight, 0.25, {0, 0, 25, 50}, {}},
                    RevealCase{"WipeRightToLeft", batWipeRightToLeft, 0.25, {75, 0, 25, 50}, {}},
                    RevealCase{"WipeTopToBottom", batWipeTopToBottom, 0.5, {0, 0, 100, 25}, {}},
                    RevealCase{"WipeBottomToTop", batWipeBottomToTop, 0.5, {0, 25, 100, 25}, {}},
                    RevealCase{"SlideLeftToRight", batSlideLeftToRight, 0.25, {0, 0, 25, 50}, {-75, 0}},
                    RevealCase{"SlideRightToLeft", batSlideRightToLeft, 0.25, {75, 0, 25, 50}, {75, 0}},
                    RevealCase{"SlideTopToBottom", batSlideTopToBottom, 0.5, {0, 0, 100, 25}, {0, -25}},
                    RevealCase{"SlideBottomToTop", batSlideBottomToTop, 0.5, {0, 25, 100, 25}, {0, 25}},
                    RevealCase{"StartShowsNothing", batWipeLeftToRight, 0.0, {0, 0, 0, 50}, {}},
                    RevealCase{"EndShowsAll", batSlideBottomToTop, 1.0, {0, 0, 100, 50}, {}},
                    RevealCase{"ProgressIsClamped", batCenter, 7.0, {0, 0, 100, 50}, {}}),
    [](const auto& info) { return info.param.name; });

TEST(BalloonLayoutTest, TheOutlineJoinsTheRoundedBoxWithTheArrow)
{
    // This is the window of a 100 by 50 panel with the arrow tip at (81, 69). The points lie in
    // the box, in the arrow, beside the arrow under the box, and in the corner cut off by the
    // rounding.
    const QSize above(101, 69);
    const QPainterPath topLeft = balloonOutline(bapTopLeft, above);
    EXPECT_TRUE(topLeft.contains(QPointF(50, 20)));
    EXPECT_TRUE(topLeft.contains(QPointF(78, 60)));
    EXPECT_FALSE(topLeft.contains(QPointF(10, 60)));
    EXPECT_FALSE(topLeft.contains(QPointF(0.2, 0.2)));

    // Here the tip is at (20, 2) and the box starts at row 22. Row 15 is therefore inside only
    // near the arrow, at x 22, and outside at x 80.
    const QSize below(101, 73);
    const QPainterPath bottomRight = balloonOutline(bapBottomRight, below);
    EXPECT_TRUE(bottomRight.contains(QPointF(22, 15)));
    EXPECT_FALSE(bottomRight.contains(QPointF(80, 15)));
    EXPECT_TRUE(bottomRight.contains(QPointF(50, 50)));
}

}  // namespace

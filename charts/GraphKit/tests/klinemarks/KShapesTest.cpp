/*
 * Checks how a candlestick shape gets from its data to the screen and back to a mouse hit.
 * KShapeBox frames the shape's bars, PlaceKShapeCaption sets text, connector and hit area around
 * that box, DrawKShape paints the chosen shapes and fills the caption list, and IsInKShapeInfoArea
 * searches such a list. Expected pixels follow from MarkGeometry, where bar slots start at 11 +
 * 6i.
 */
#include "GraphKit/klinemarks/KShapes.h"

#include "klinemarks/KLineBars.h"
#include "klinemarks/MarkCanvas.h"

#include <gtest/gtest.h>

namespace {

using namespace GraphKit;
using namespace graphkittest;

constexpr ZorControl::TColor FrameGreen = 0x54FC54;

// Builds a shape by its last bar, since ShapeDate is the date the shape ends on; shape(5, 3, 0)
// covers bars 3 to 5. A labelPos of 0 puts the caption below the box and 1 above it.
TStockShapeDataItem shape(int lastBar, int span, std::uint8_t labelPos, int id = 1, int isRight = 0)
{
    TStockShapeDataItem item;
    item.ShapeId = id;
    item.IsRight = isRight;
    item.ShapeDate = std::uint32_t(DateOfBar(lastBar));
    item.BarSpan = std::uint16_t(span);
    item.ShapeName = QStringLiteral("早晨之星");
    item.LabelPos = labelPos;
    return item;
}

// Bar i trades 10 + i .. 12 + i; y(p) = 20 + 20 x (20 - p).
TEST(KShapeBox, SpansTheShapesBarsAndOneBarBefore)
{
    const auto bars = DayBars(10);
    const auto box = KShapeBox(MarkGeometry(), bars, shape(5, 3, 0));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->Left, 10 + 1 + 18) << "slot of bar 3";
    EXPECT_EQ(box->Middle, CentreOfBar(3));
    EXPECT_EQ(box->Right, CentreOfBar(5) + 2 + 2);
    EXPECT_EQ(box->Top, 20 + 20 * (20 - 17)) << "high of bar 5";
    EXPECT_EQ(box->Bottom, 20 + 20 * (20 - 12)) << "low of bar 2, one before the shape";
}

TEST(KShapeBox, NoneWithoutAPriceScaleOrOutsideTheView)
{
    const auto bars = DayBars(10);
    TKLineGeometry flat = MarkGeometry();
    // Equal prices leave a scale of zero height, on which no price can be turned into a row.
    flat.MinPrice = flat.MaxPrice;
    EXPECT_FALSE(KShapeBox(flat, bars, shape(5, 3, 0)));
    TKLineGeometry early = MarkGeometry();
    early.ViewEndPos = 4;
    EXPECT_FALSE(KShapeBox(early, bars, shape(5, 3, 0)));
    // Eight bars ending at bar 1 would begin at bar -6, so the start has to be limited to the bars
    // there are.
    EXPECT_TRUE(KShapeBox(MarkGeometry(), bars, shape(1, 8, 0))) << "a span longer than the bars before it";
}

TEST(KShapeCaption, SitsBesideTheMiddleBelowOrAboveTheBox)
{
    struct Case {
        std::uint8_t labelPos;
        bool right;
        QPoint text;
        int lineFrom, lineTo, lineY;
        int hitLeft, hitRight, hitBottom, hitTop;
    };
    // The caption's middle comes from Left and Right, not from the Middle field, which holds 31
    // here.
    const TKShapeBox box{29, 31, 47, 60, 100};   // middle 29 + round(9) = 38
    for (const Case c : {Case{0, true, {46, 98}, 38, 86, 110, 43, 89, 108, 93},
                         Case{0, false, {-10, 98}, -10, 38, 110, -13, 33, 108, 93},
                         Case{1, true, {43, 39}, 38, 83, 50, 40, 86, 49, 34},
                         Case{1, false, {-7, 39}, -7, 38, 50, -10, 36, 49, 34}}) {
        // The shape's own IsRight is 1 in each case and must reach the hit area unchanged; c.right
        // only picks the side of the caption. For label 0 on the right, the text starts at 38 + 8
        // = 46, the line ends at 46 + 40 = 86, and the hit area reaches 3 pixels further on both
        // sides.
        const TKShapeCaption caption = PlaceKShapeCaption(box, shape(5, 3, c.labelPos, 7, 1), 40, c.right);
        SCOPED_TRACE(::testing::Message() << "label " << int(c.labelPos) << (c.right ? " right" : " left"));
        EXPECT_EQ(caption.Text, c.text);
        EXPECT_EQ(std::tie(caption.LineFromX, caption.LineToX, caption.LineY), std::tie(c.lineFrom, c.lineTo, c.lineY));
        const TKShapeInfoPosItem& hit = caption.Hit;
        EXPECT_EQ(std::tie(hit.IsRight, hit.ShapeId), std::make_tuple(1, 7));
        EXPECT_EQ(std::tie(hit.Left, hit.Right, hit.Bottom, hit.Top),
                  std::tie(c.hitLeft, c.hitRight, c.hitBottom, c.hitTop));
    }
    const TKShapeCaption even = PlaceKShapeCaption({30, 0, 47, 60, 100}, shape(5, 3, 0), 40, true);
    EXPECT_EQ(even.LineFromX, 38) << "8.5 rounds to even";
}

struct DrawKShapes : ::testing::Test {
    std::vector<THisDataItem> bars = DayBars(10);
    TStockShape shapes{0, {shape(4, 2, 0, 1, 0), shape(6, 2, 1, 2, 1), shape(8, 3, 0, 3, 1)}};
    // Starts with a stale entry, so the size checks also prove that drawing replaces the list
    // instead of adding to it.
    TKShapeInfoPos captions{TKShapeInfoPosItem{}};

    MarkCanvas draw(const TKShapeState& state)
    {
        return MarkCanvas([&](QPainter& c) {
            DrawKShape(c, MarkGeometry(), bars, shapes, state, {RiseColour, FallColour, 0xFFFFFF, 0}, captions);
        });
    }
};

TEST_F(DrawKShapes, TheAnalysisShowsEveryShapeOfItsSide)
{
    const MarkCanvas page = draw({.EngineType = KSDialyse, .IsRight = 1});
    ASSERT_EQ(captions.size(), 2U);
    EXPECT_EQ(captions[0].ShapeId, 2);
    EXPECT_EQ(captions[1].ShapeId, 3);
    EXPECT_TRUE(page.is(CentreOfBar(6), 218, FallColour)) << "the wedge of a shape labelled above";
    EXPECT_TRUE(page.is(CentreOfBar(8), 218, RiseColour)) << "the wedge of a shape labelled below";
    EXPECT_GT(page.count({0, 20, 320, 200}, FrameGreen), 0) << "frames and connectors";
}

TEST_F(DrawKShapes, TheFlaggedShapeAloneGoesRightOrLeftOfItsMiddle)
{
    // The wide margin leaves room on the right; the later call with a margin of 0 forces the
    // caption to the left.
    draw({.EngineType = KSBlock, .FlagDate = DateOfBar(6), .RightMargin = 1000});
    ASSERT_EQ(captions.size(), 1U);
    EXPECT_EQ(captions[0].ShapeId, 2);
    const int middle = 47;   // box from the slot of bar 5 (41) to the centre of bar 6 + 4 (53)
    EXPECT_EQ(captions[0].Left, middle + 5 - 3);

    draw({.EngineType = KSSearch, .FlagDate = DateOfBar(6), .RightMargin = 0});
    ASSERT_EQ(captions.size(), 1U);
    EXPECT_LT(captions[0].Right, middle) << "left of the middle";

    // Bar 7 lies inside the shape covering bars 6 to 8, but only a shape's last date is matched.
    draw({.EngineType = KSSearch, .FlagDate = DateOfBar(7)});
    EXPECT_TRUE(captions.empty()) << "no shape of that date";
}

TEST(IsInKShapeInfoArea, OnlyStrictlyInsideACaption)
{
    const TKShapeInfoPos captions{{1, 7, 10, 50, 30, 15}};
    struct Case {
        int x, y;
        bool hit;
    };
    for (const Case c : {Case{30, 20, true}, Case{10, 20, false}, Case{50, 20, false}, Case{30, 15, false},
                         Case{30, 30, false}, Case{11, 29, true}}) {
        // Both start at -1 so that a miss, which sets isRight to 0, can be told from a call that
        // writes nothing.
        int isRight = -1, id = -1;
        EXPECT_EQ(IsInKShapeInfoArea(captions, KSDialyse, c.x, c.y, isRight, id), c.hit) << c.x << "," << c.y;
        EXPECT_EQ(isRight, c.hit ? 1 : 0);
        EXPECT_EQ(id, c.hit ? 7 : -1);
    }
    int isRight = -1, id = -1;
    EXPECT_FALSE(IsInKShapeInfoArea(captions, KSNone, 30, 20, isRight, id));
    EXPECT_EQ(isRight, -1) << "untouched without shapes";
}

}  // namespace

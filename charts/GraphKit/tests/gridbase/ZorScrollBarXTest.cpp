/*
 * Checks the scroll bar widget around the model: scaling and drawing of the style bitmap, mouse
 * input, the repeat timer and the resize on a change of kind. Each tile of the test bitmap has its
 * own grey level, so a single pixel tells which tile was drawn and which way it was turned. The
 * fixture lays out a vertical bar ten tiles long, counts OnChange calls and aims the mouse at
 * rectangles taken from the model. The last test leaves the fixture aside, because its bars are
 * deleted by their own handlers.
 */
#include "GraphKit/gridbase/ZorScrollBarX.h"

#include "PointerEvents.h"

#include <QImage>
#include <QPainter>
#include <QPointer>

#include <gtest/gtest.h>

namespace GraphKit {
namespace {

using namespace GraphKitTest;

// Tile i is filled with grey level 10 * (i + 1); the thumb tiles carry a red
// column at their right edge.
QImage styleOfTiles(int tile)
{
    QImage style(TScrollBarXPictures::TileCount * tile, tile, QImage::Format_RGB32);
    for (int i = 0; i < TScrollBarXPictures::TileCount; ++i) {
        const int level = 10 * (i + 1);
        // The temporary painter ends with the statement, which matters because a QImage can have
        // only one active painter and the next pass opens another.
        QPainter(&style).fillRect(i * tile, 0, tile, tile, QColor(level, level, level));
    }
    // The last column of tile 5, the right one of the two thumb tiles 4 and 5.
    QPainter(&style).fillRect(6 * tile - 1, 0, 1, tile, Qt::red);
    return style;
}

int greyOf(const QImage& image, int x, int y) { return qRed(image.pixel(x, y)); }

// The tile size comes from the system, so positions and sizes in these tests are written as
// multiples of it.
int Tile() { return TScrollBarXPictures::SystemTileSize(); }

// A bar whose repeat timer the test ticks.
class TickedScrollBar : public TZorScrollBarX {
public:
    using TZorScrollBarX::DoScrollTimer;
};

struct ScrollBarXTest : ::testing::Test {
    ScrollBarXTest()
    {
        bar.SetStyleBitmap(styleOfTiles(Tile()));
        bar.resize(Tile(), 10 * Tile());
        bar.show();
        // Connected last, so nothing done during the setup is counted as a change.
        bar.OnChange = [this](QObject*) { ++changes; };
    }
    QPoint middleOf(TZorScrollbarArea area) const { return bar.Model().AreaRect(area).center(); }

    TickedScrollBar bar;
    int changes = 0;
};

TEST_F(ScrollBarXTest, StyleBitmapIsScaledToTheSystemTileSize)
{
    const QImage original = styleOfTiles(Tile());
    EXPECT_EQ(bar.GetStyleBitmap(), original) << "a bitmap of the right height is kept as it is";

    bar.SetStyleBitmap(styleOfTiles(3 * Tile()));
    // The strip is three times too high; scaling keeps its 14 tiles, each now one tile size wide.
    EXPECT_EQ(bar.GetStyleBitmap().size(), QSize(14 * Tile(), Tile()));
    EXPECT_EQ(greyOf(bar.GetStyleBitmap(), 13 * Tile() + Tile() / 2, Tile() / 2), 140) << "tile 13 stays tile 13";
}

TEST_F(ScrollBarXTest, VerticalThumbIsTurnedWithItsRightEdgeOnTop)
{
    QImage picture(bar.size(), QImage::Format_RGB32);
    bar.render(&picture);
    const QRect thumb = bar.Model().AreaRect(saScroller);
    EXPECT_EQ(thumb.size(), QSize(Tile(), 2 * Tile()));
    // The right edge of the strip's thumb is red and has to end up on top. The bottom row then
    // comes from the left end, tile 4, with grey 10 * 5 = 50.
    EXPECT_EQ(picture.pixel(thumb.left() + Tile() / 2, thumb.top()), qRgb(255, 0, 0));
    EXPECT_EQ(greyOf(picture, thumb.left() + Tile() / 2, thumb.bottom()), 50);
    EXPECT_EQ(greyOf(picture, Tile() / 2, Tile() / 2), 30) << "the cold top arrow is tile 2";
    EXPECT_EQ(greyOf(picture, Tile() / 2, thumb.bottom() + 2), 140) << "the vertical track is tile 13";
}

TEST_F(ScrollBarXTest, HotArrowShowsTheTileSixFurther)
{
    moveTo(bar, middleOf(saArrowUp));
    QImage picture(bar.size(), QImage::Format_RGB32);
    bar.render(&picture);
    // The arrow's cold tile is 3, so its hot one is 9, with grey 10 * 10 = 100.
    EXPECT_EQ(greyOf(picture, Tile() / 2, bar.height() - Tile() / 2), 100) << "tile 3 + 6";
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&bar, &leave);
    EXPECT_EQ(bar.Model().AreaState(saArrowUp), asCold) << "leaving cools every area";
}

TEST_F(ScrollBarXTest, HoldingAnArrowRepeatsUntilRelease)
{
    bar.SetPosition(50);
    // Moving to 50 already fired OnChange once; the count has to start with the repeat.
    changes = 0;
    bar.SetScrollInterval(5);
    pressAt(bar, middleOf(saArrowDown));
    EXPECT_EQ(bar.GetPosition(), 50) << "no step on the press itself";
    ASSERT_TRUE(bar.Repeating());
    for (int tick = 0; tick < 3; ++tick)
        bar.DoScrollTimer();
    EXPECT_EQ(bar.GetPosition(), 47);
    releaseAt(bar, middleOf(saArrowDown));
    EXPECT_FALSE(bar.Repeating());
    EXPECT_EQ(bar.GetPosition(), 47);
    EXPECT_EQ(changes, 3) << "one OnChange per step of SmallChange";
}

TEST_F(ScrollBarXTest, DraggingTheThumbPastTheEndGivesMax)
{
    const QPoint grab = middleOf(saScroller);
    pressAt(bar, grab);
    const int grabOffset = grab.y() - bar.Model().AreaRect(saScroller).top();
    // The pointer is at 8 tiles plus the grab offset. Taking off one tile and the offset leaves 7
    // tiles, the whole drag range of 10 - 3, so the result is exactly 100. The move after it is
    // clamped to the same value and fires no second OnChange.
    moveTo(bar, QPoint(grab.x(), bar.height() - 2 * Tile() + grabOffset), Qt::LeftButton);
    EXPECT_EQ(bar.GetPosition(), 100);
    moveTo(bar, QPoint(grab.x(), 40 * Tile()), Qt::LeftButton);
    EXPECT_EQ(bar.GetPosition(), 100);
    EXPECT_EQ(changes, 1);
    releaseAt(bar, QPoint(grab.x(), 40 * Tile()));
    EXPECT_EQ(bar.Model().PressedArea(), saScroller) << "released outside, the thumb stays pressed";
}

TEST_F(ScrollBarXTest, ScrollIntervalTakesOneToNineThousandNineHundredNinetyNine)
{
    EXPECT_EQ(bar.GetScrollInterval(), 20);
    for (const int refused : {0, -1, 10000})
        bar.SetScrollInterval(refused);
    EXPECT_EQ(bar.GetScrollInterval(), 20);
    bar.SetScrollInterval(9999);
    EXPECT_EQ(bar.GetScrollInterval(), 9999);
}

TEST_F(ScrollBarXTest, KindChangeResizesTheBar)
{
    bar.SetKind(sbHorizontal);
    EXPECT_EQ(bar.size(), QSize(TZorScrollBarX::DefaultLength, Tile()));
    EXPECT_EQ(bar.Model().AreaRect(saArrowUp), QRect(TZorScrollBarX::DefaultLength - Tile(), 0, Tile(), Tile()));
}

TEST(ZorScrollBarX, AnOwnerMayFreeTheBarFromItsMouseHandlers)
{
    // 0, 1 and 2 free the bar from the press, the move and the release handler in turn.
    for (const int handler : {0, 1, 2}) {
        auto* bar = new TZorScrollBarX;
        bar->show();
        // Turns null when the bar is destroyed, which is how the test sees the deletion without
        // touching freed memory.
        const QPointer<TZorScrollBarX> alive(bar);
        // The second parameter is auto so that one lambda fits all three handlers, whatever each
        // passes there.
        const auto freeBar = [bar](QObject*, auto, Qt::KeyboardModifiers, int, int) { delete bar; };
        if (handler == 0)
            bar->OnMouseDown = freeBar;
        else if (handler == 1)
            bar->OnMouseMove = freeBar;
        else
            bar->OnMouseUp = freeBar;
        const QPoint arrow(2, 2);
        pressAt(*bar, arrow);
        // Once a handler has freed the bar, the remaining events have no target and must be
        // skipped.
        if (alive)
            moveTo(*bar, arrow, Qt::LeftButton);
        if (alive)
            releaseAt(*bar, arrow);
        EXPECT_TRUE(alive.isNull()) << handler;
        // Does nothing when the handler worked; it frees the bar if the expectation above failed.
        delete alive.data();
    }
}

}  // namespace
}  // namespace GraphKit

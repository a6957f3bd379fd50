/*
 * Checks how TCaptionButtons places, finds and paints the title buttons of a window, with strips
 * made in memory instead of picture files. The cases call Create with a list of definitions, then
 * Place with the row's width and whether the window is maximised, and then Find or Paint, which go
 * by the places and visibility found after Place. The order of the list matters: indexes 1 and 3
 * have the same kind and place, and their position alone makes them maximise and restore.
 */
#include "L2MainMenu/rows/CaptionButtons.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace L2MainMenu;

namespace {

// A strip of frameCount frames of 10 x 8 pixels, frame n filled with shade n.
QImage CaptionButtonsStrip(int frameCount)
{
    // Frames count from 0 here but from 1 in TCaptionButton::Frame, so frame 1 has red 10, frame 2
    // red 20 and so on; a pixel's red tells which frame was painted.
    QImage strip(10 * frameCount, 8, QImage::Format_RGB32);
    for (int frame = 0; frame < frameCount; ++frame)
        for (int x = 0; x < 10; ++x)
            for (int y = 0; y < 8; ++y)
                strip.setPixel(frame * 10 + x, y, qRgb(10 * (frame + 1), 0, 0));
    return strip;
}

// With fromRight, x is the distance from the row's right end to the button's left edge: x 12 in a
// row of 300 gives 288. With fromLeft it is the left edge itself.
TCaptionButtonDef CaptionButtonsDef(int kind, int anchor, int x, int y, int frames = 4)
{
    TCaptionButtonDef def;
    def.strip = CaptionButtonsStrip(frames);
    def.frameCount = frames;
    def.kind = kind;
    def.anchor = anchor;
    def.x = x;
    def.y = y;
    return def;
}

// The host's order: close, maximise, minimise, restore, each anchored right.
std::vector<TCaptionButtonDef> CaptionButtonsHostSet()
{
    return {CaptionButtonsDef(TCaptionButtonDef::kClose, TCaptionButtonDef::fromRight, 12, 2),
            CaptionButtonsDef(TCaptionButtonDef::kMaximizeRestore, TCaptionButtonDef::fromRight, 24, 2),
            CaptionButtonsDef(TCaptionButtonDef::kMinimize, TCaptionButtonDef::fromRight, 36, 2),
            CaptionButtonsDef(TCaptionButtonDef::kMaximizeRestore, TCaptionButtonDef::fromRight, 24, 2)};
}

}  // namespace

TEST(CaptionButtons, PlacedFromEitherEdgeOneFrameWide)
{
    TCaptionButtons buttons;
    auto defs = CaptionButtonsHostSet();
    defs.push_back(CaptionButtonsDef(TCaptionButtonDef::kClose, TCaptionButtonDef::fromLeft, 5, 3, 2));
    buttons.Create(defs);
    buttons.Place(300, false);
    EXPECT_EQ(buttons.At(0).Rect(), QRect(288, 2, 10, 8));
    EXPECT_EQ(buttons.At(2).Rect(), QRect(264, 2, 10, 8));
    EXPECT_EQ(buttons.At(4).Rect(), QRect(5, 3, 10, 8));
    // The bound is the left edge of minimise, 300 - 36; the left-anchored button at 5 does not
    // pull it down.
    EXPECT_EQ(buttons.LogoBound(), 264);
    EXPECT_EQ(buttons.Find(QPoint(290, 5)), &buttons.At(0));
    // Close covers x 288 to 297, so 287 is the first pixel outside it.
    EXPECT_EQ(buttons.Find(QPoint(287, 5)), nullptr);
}

TEST(CaptionButtons, MaximiseShowsWhileNormalAndRestoreWhileMaximised)
{
    TCaptionButtons buttons;
    buttons.Create(CaptionButtonsHostSet());
    struct Case {
        bool maximized;
        bool maximizeShown;
        bool restoreShown;
    };
    // Buttons 1 and 3 both cover x 276 to 285, so at x 280 visibility alone decides which one Find
    // returns.
    for (const Case c : {Case{false, true, false}, Case{true, false, true}}) {
        buttons.Place(300, c.maximized);
        EXPECT_TRUE(buttons.At(0).Visible());
        EXPECT_EQ(buttons.At(1).Visible(), c.maximizeShown);
        EXPECT_TRUE(buttons.At(2).Visible());
        EXPECT_EQ(buttons.At(3).Visible(), c.restoreShown);
        // The shown one of the two answers at their common place.
        EXPECT_EQ(buttons.Find(QPoint(280, 5)), &buttons.At(c.maximized ? 3 : 1));
    }
}

TEST(CaptionButtons, ASmallerSetIsPlacedButNeverDrawn)
{
    TCaptionButtons buttons;
    auto defs = CaptionButtonsHostSet();
    // Removes restore, which leaves three buttons.
    defs.pop_back();
    buttons.Create(defs);
    buttons.Place(300, true);
    EXPECT_TRUE(buttons.At(1).Visible()) << "only a full set swaps maximise and restore";
    QImage canvas(300, 20, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    EXPECT_FALSE(buttons.Paint(painter, true, 0xFF00FF));
    painter.end();
    // The point lies inside close, which covers x 288 to 297, so any painting would have changed
    // the white.
    EXPECT_EQ(canvas.pixelColor(290, 5), QColor(Qt::white));
}

TEST(CaptionButtons, FramesFollowTheLookAndTheWindowsActivity)
{
    TCaptionButton button(CaptionButtonsDef(TCaptionButtonDef::kClose, TCaptionButtonDef::fromRight, 12, 2));
    EXPECT_EQ(button.Frame(true), 1);
    button.SetLook(TCaptionButton::TLook::Hover);
    EXPECT_EQ(button.Frame(true), 2);
    button.SetLook(TCaptionButton::TLook::Pressed);
    EXPECT_EQ(button.Frame(true), 3);
    // An inactive window's frame wins over the button's look, here still Pressed.
    EXPECT_EQ(button.Frame(false), 4);
    TCaptionButton shortStrip(CaptionButtonsDef(TCaptionButtonDef::kClose, TCaptionButtonDef::fromRight, 12, 2, 3));
    shortStrip.SetLook(TCaptionButton::TLook::Pressed);
    // A strip of three has no fourth frame for the inactive window, so the first one stands in,
    // again whatever the look.
    EXPECT_EQ(shortStrip.Frame(false), 1);
}

TEST(CaptionButtons, AFullSetDrawsItsFramesAndHidesOtherKinds)
{
    TCaptionButtons buttons;
    auto defs = CaptionButtonsHostSet();
    // A fifth button of another kind does not stop the first four from counting as a full set. It
    // would cover 0 to 9 across and 0 to 7 down, so the point (2, 2) proves it neither painted nor
    // found.
    defs.push_back(CaptionButtonsDef(3, TCaptionButtonDef::fromLeft, 0, 0));
    buttons.Create(defs);
    buttons.Place(300, false);
    buttons.At(2).SetLook(TCaptionButton::TLook::Hover);
    QImage canvas(300, 20, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    EXPECT_TRUE(buttons.Paint(painter, true, 0xFF00FF));
    painter.end();
    EXPECT_EQ(canvas.pixel(290, 5), qRgb(10, 0, 0));  // close at rest
    EXPECT_EQ(canvas.pixel(266, 5), qRgb(20, 0, 0));  // minimise under the mouse
    EXPECT_EQ(canvas.pixel(2, 2), qRgb(255, 255, 255));
    EXPECT_FALSE(buttons.At(4).Visible());
    EXPECT_EQ(buttons.Find(QPoint(2, 2)), nullptr);
}

/*
 * Follows a window placement from saved text to the screen and back. A placement holds the
 * rectangle of the contents, a maximised flag and how far the title bar reaches above the
 * contents. It is written as comma-separated text, corrected against the screen areas before it is
 * shown, and taken again from a window's geometry. The last test shows real widgets and so needs a
 * running application object; the others work on plain numbers.
 */
#include "host/WindowPlacement.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

using host::PlacementOf;
using host::PlacementOfText;
using host::PlacementText;
using host::PlacementToShow;
using host::ScreenAreas;
using host::ShowPlaced;
using host::WindowGeometry;
using host::WindowPlacement;

// A 1600×1000 primary screen with a 40-pixel panel at its bottom, and a
// second screen to its right.
const ScreenAreas TwoScreens{QRect(0, 0, 1600, 960), {QRect(0, 0, 1600, 960), QRect(1600, 0, 1280, 1024)}};

TEST(WindowPlacementTest, TextKeepsThePlacement)
{
    for (const WindowPlacement& placement : {WindowPlacement{QRect(10, 20, 1600, 1000), false, 30},
                                             WindowPlacement{QRect(-5, 0, 800, 600), true, 0}}) {
        EXPECT_EQ(PlacementOfText(PlacementText(placement)), placement) << PlacementText(placement).toStdString();
    }
    EXPECT_EQ(PlacementText({QRect(10, 20, 1600, 1000), true, 28}), QStringLiteral("10,20,1600,1000,1,28"));
    EXPECT_EQ(PlacementOfText(QStringLiteral("10,20,1600,1000,1")), (WindowPlacement{QRect(10, 20, 1600, 1000), true, 0}))
        << "a text written before the title bar was kept";
}

TEST(WindowPlacementTest, TextThatIsNoPlacementGivesNone)
{
    // Five or six whole numbers are needed, with width and height above 0, a flag of 0 or 1 and a
    // title bar that is not negative; 201 is already too tall for one.
    for (const char* text : {"", "1,2,3,4", "1,2,3,4,1,6,7", "a,2,3,4,0", "1,2,0,4,0", "1,2,3,-4,0", "1,2,3,4,2",
                             "1,2,3,4,0,-1", "1,2,3,4,0,201", "1,2,3,4,0,x"})
        EXPECT_FALSE(PlacementOfText(QString::fromLatin1(text))) << text;
}

TEST(WindowPlacementTest, PlacementToShow)
{
    // A place is kept while its title bar can be reached, even 500 pixels off to the left; visible
    // contents alone do not save it. Otherwise the window is cut to the primary screen and
    // centred: 1000 by 700 lands at x (1600 - 1000) / 2 = 300 and y (960 - 700) / 2 = 130. A
    // 30-pixel title bar comes off the height first, so y becomes 30 + (930 - 700) / 2 = 145, and
    // 2000 by 1200 shrinks to 1600 by 930.
    const struct {
        const char* what;
        std::optional<WindowPlacement> saved;
        WindowPlacement shown;
    } cases[] = {
        {"first start fills the primary screen", std::nullopt, {QRect(0, 0, 1600, 960), true}},
        {"saved place is kept", WindowPlacement{QRect(30, 40, 1600, 900), false}, {QRect(30, 40, 1600, 900), false}},
        {"maximised is kept", WindowPlacement{QRect(30, 40, 1000, 700), true}, {QRect(30, 40, 1000, 700), true}},
        {"on the second screen", WindowPlacement{QRect(1700, 100, 1000, 700), false},
         {QRect(1700, 100, 1000, 700), false}},
        {"partly off a screen but grabbable", WindowPlacement{QRect(-500, 10, 1000, 700), false},
         {QRect(-500, 10, 1000, 700), false}},
        {"off every screen comes back centred", WindowPlacement{QRect(5000, 3000, 1000, 700), false},
         {QRect(300, 130, 1000, 700), false}},
        {"title bar above every screen", WindowPlacement{QRect(100, -400, 1000, 700), false},
         {QRect(300, 130, 1000, 700), false}},
        {"larger than the screen it comes back to", WindowPlacement{QRect(-9000, 0, 2000, 1200), true},
         {QRect(0, 0, 1600, 960), true}},
        {"title bar on the screen", WindowPlacement{QRect(100, 30, 1000, 700), false, 30},
         {QRect(100, 30, 1000, 700), false, 30}},
        {"contents on the screen, title bar above it", WindowPlacement{QRect(100, 10, 1000, 700), false, 30},
         {QRect(300, 145, 1000, 700), false, 30}},
        {"comes back with its title bar on the screen", WindowPlacement{QRect(-9000, 0, 2000, 1200), false, 30},
         {QRect(0, 30, 1600, 930), false, 30}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PlacementToShow(c.saved, TwoScreens), c.shown);
    }
}

TEST(WindowPlacementTest, ThePlacementKeepsHowFarTheTitleBarReachesAboveTheContents)
{
    const QRect normal(100, 100, 1000, 700);
    // The reach is the contents' top less the frame's top: 100 - 70 = 30 in the first case, 28 - 0
    // = 28 when maximised. The side and bottom borders are not kept, and the rectangle is the
    // normal one even for a maximised window.
    const struct {
        const char* what;
        WindowGeometry window;
        WindowPlacement placement;
    } cases[] = {
        {"a 30-pixel title bar and 4-pixel borders", {normal.adjusted(-4, -30, 4, 4), normal, normal, false},
         {normal, false, 30}},
        {"maximised", {QRect(0, 0, 1600, 960), QRect(0, 28, 1600, 932), normal, true}, {normal, true, 28}},
        {"no window manager's frame", {normal, normal, normal, false}, {normal, false, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PlacementOf(c.window), c.placement);
    }
}

TEST(WindowPlacementTest, AWindowShownAsPlacedReportsThatPlacement)
{
    const QRect screen = host::CurrentScreenAreas().primary;
    const QRect normal(screen.topLeft() + QPoint(20, 30), QSize(400, 300));
    // The offscreen platform, too, gives windows a frame.
    const auto titleBarOf = [](const QWidget& window) { return window.geometry().top() - window.frameGeometry().top(); };
    QWidget window;
    // No title bar is given, so it counts as 0, yet the one reported comes from the shown window.
    // The platform chooses that frame, so the expectation measures it.
    ShowPlaced(window, {normal, false});
    EXPECT_EQ(PlacementOf(window), (WindowPlacement{normal, false, titleBarOf(window)}));

    QWidget maximised;
    ShowPlaced(maximised, {normal, true});
    EXPECT_TRUE(maximised.isMaximized());
    // The rectangle must still be the normal one, not the area the maximised window fills.
    EXPECT_EQ(PlacementOf(maximised), (WindowPlacement{normal, true, titleBarOf(maximised)}));
}

}  // namespace

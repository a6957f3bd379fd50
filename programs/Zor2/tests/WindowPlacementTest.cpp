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
using host::WindowPlacement;

// A 1600×1000 primary screen with a 40-pixel panel at its bottom, and a
// second screen to its right.
const ScreenAreas TwoScreens{QRect(0, 0, 1600, 960), {QRect(0, 0, 1600, 960), QRect(1600, 0, 1280, 1024)}};

TEST(WindowPlacementTest, TextKeepsThePlacement)
{
    for (const WindowPlacement& placement :
         {WindowPlacement{QRect(10, 20, 1600, 1000), false}, WindowPlacement{QRect(-5, 0, 800, 600), true}}) {
        EXPECT_EQ(PlacementOfText(PlacementText(placement)), placement) << PlacementText(placement).toStdString();
    }
    EXPECT_EQ(PlacementText({QRect(10, 20, 1600, 1000), true}), QStringLiteral("10,20,1600,1000,1"));
}

TEST(WindowPlacementTest, TextThatIsNoPlacementGivesNone)
{
    for (const char* text : {"", "1,2,3,4", "1,2,3,4,1,6", "a,2,3,4,0", "1,2,0,4,0", "1,2,3,-4,0", "1,2,3,4,2"})
        EXPECT_FALSE(PlacementOfText(QString::fromLatin1(text))) << text;
}

TEST(WindowPlacementTest, PlacementToShow)
{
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
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PlacementToShow(c.saved, TwoScreens), c.shown);
    }
}

TEST(WindowPlacementTest, AWindowShownAsPlacedReportsThatPlacement)
{
    const QRect screen = host::CurrentScreenAreas().primary;
    const WindowPlacement placement{QRect(screen.topLeft() + QPoint(20, 30), QSize(400, 300)), false};
    QWidget window;
    ShowPlaced(window, placement);
    EXPECT_EQ(PlacementOf(window), placement);

    QWidget maximised;
    ShowPlaced(maximised, {placement.normal, true});
    EXPECT_TRUE(maximised.isMaximized());
    EXPECT_EQ(PlacementOf(maximised), (WindowPlacement{placement.normal, true}));
}

}  // namespace

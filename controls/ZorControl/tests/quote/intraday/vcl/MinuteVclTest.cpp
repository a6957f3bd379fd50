/*
 * Drives a shown minute chart of 1000 by 600 pixels with sample data, mouse events and key calls,
 * and judges it by the pixels of its back buffer and by its public state. The drawing tests fill
 * the chart from MinuteScenarios, call DrawInterface, then take positions from MinuteGeometry or
 * OneDaySlotX and look for the expected colours there. The cursor tests compare copies of the
 * whole buffer before and after mouse moves.
 */
#include "ZorControl/quote/intraday/vcl/MinuteVcl.h"

#include "../MinuteScenarios.h"
#include "../sessions/SessionFactoryGuard.h"
#include "ZorControl/quote/intraday/cursor/CursorPosition.h"
#include "ZorControl/quote/intraday/cursor/HitTests.h"
#include "ZorControl/quote/intraday/layout/detail/MinuteLayout.h"

#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace ZorControl {
namespace {

namespace S = MinuteScenarios;

class MinuteVclTest : public ::testing::Test {
protected:
    MinuteVclTest()
    {
        chart.resize(1000, 600);
        chart.show();
    }

    QColor pixel(int x, int y) const { return chart.FBackBuffer.pixelColor(x, y); }
    bool isColor(int x, int y, TColor color) const { return pixel(x, y) == colorOf(color); }

    // Pixels of a colour inside a rectangle of the back buffer.
    int countColor(const QRect& area, TColor color) const
    {
        int count = 0;
        const QColor wanted = colorOf(color);
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += chart.FBackBuffer.pixelColor(x, y) == wanted;
        return count;
    }
    QRect pricePane() const
    {
        const TMinuteGeometry g = MinuteGeometry(chart);
        return QRect(QPoint(g.L + 1, g.priceTop() + 1), QPoint(g.R - 2, g.priceBottom() - 3));
    }

    void pressMouse(int x, int y)
    {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(x, y), QPointF(x, y), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        // sendEvent delivers at once, without the event loop, so the handler has run when this
        // returns.
        QApplication::sendEvent(&chart, &press);
    }

    void moveMouse(int x, int y)
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(x, y), QPointF(x, y), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&chart, &move);
    }

    // Declared before the chart: the factories are saved before the chart exists and put back
    // after it is gone.
    testing::TSessionFactoryGuard sessions;
    TMinuteVcl chart;
};

TEST_F(MinuteVclTest, StockDayDrawsPriceLineAndVolumeBars)
{
    S::stockDay(chart);
    chart.DrawInterface();
    ASSERT_FALSE(chart.FBackBuffer.isNull());
    EXPECT_EQ(chart.LastOffset, 241);
    const auto& series = *chart.GetStockMinuteData(0);
    const int x = OneDaySlotX(chart, 100);
    const int y = CalcNowPriceY(chart, series[100].Price, chart.PreClose, false);
    // The exact point or a direct neighbour to the right, below or above may carry the colour,
    // which allows for one pixel of rounding in the line.
    EXPECT_TRUE(isColor(x, y, chart.GetPriceLineColor()) || isColor(x + 1, y, chart.GetPriceLineColor()) ||
                isColor(x, y + 1, chart.GetPriceLineColor()) || isColor(x, y - 1, chart.GetPriceLineColor()))
        << "the price line passes the slot's price";
    const TMinuteGeometry g = MinuteGeometry(chart);
    EXPECT_GT(countColor(QRect(QPoint(g.L + 1, g.priceBottom() + 1), QPoint(g.R - 2, g.plotBottom() - 2)),
                         chart.Color_TraVolColor),
              100)
        << "volume bars below the price pane";
}

TEST_F(MinuteVclTest, LinesLieOverTheBorderAndBarsOverTheGrid)
{
    S::stockDay(chart);
    for (auto& item : *chart.GetStockMinuteData(0))
        item.Price = chart.PreClose;  // along the previous-close line of the border
    chart.DrawInterface();
    const TMinuteGeometry g = MinuteGeometry(chart);
    // Border and price line share this pixel, so the colour shows which of them was painted last.
    EXPECT_TRUE(isColor(OneDaySlotX(chart, 100), g.zeroY, chart.GetPriceLineColor()));

    // The tallest bar is the likeliest to cross the grid line, so its slot is where bar and grid
    // compete for a pixel.
    const auto largest = std::max_element(chart.FVolumes.begin(), chart.FVolumes.end());
    const int x = OneDaySlotX(chart, int(largest - chart.FVolumes.begin()));
    ASSERT_FALSE(chart.FVolGridY.empty());
    EXPECT_TRUE(isColor(x, chart.FVolGridY.back(), chart.Color_TraVolColor));
}

TEST_F(MinuteVclTest, IndexDayDrawsLeadingBarsAroundThePreviousClose)
{
    S::indexDay(chart);
    chart.DrawInterface();
    const TMinuteGeometry g = MinuteGeometry(chart);
    // The two areas leave out rows zeroY and zeroY + 1, so colour found in them does not come from
    // the previous-close line itself.
    const QRect above(QPoint(g.L + 1, g.priceTop() + 1), QPoint(g.R - 2, g.zeroY - 1));
    const QRect below(QPoint(g.L + 1, g.zeroY + 2), QPoint(g.R - 2, g.priceBottom() - 3));
    EXPECT_GT(countColor(above, chart.Color_PriceUp), 0);
    EXPECT_GT(countColor(below, chart.Color_PriceDown), 0);
}

TEST_F(MinuteVclTest, HongKongDayOfThreeHundredAndTwoSlots)
{
    chart.IsHCode = true;
    chart.SetCodeNumTradeTime(700001, true);
    ASSERT_EQ(chart.SessionCount(), 302);
    S::stockDay(chart, 160000);
    chart.DrawInterface();
    EXPECT_GT(countColor(pricePane(), chart.GetPriceLineColor()), 300);
}

TEST_F(MinuteVclTest, TenDaysDrawAPriceLineInEveryDay)
{
    S::stockDay(chart);
    chart.SetMinuteGraphDays(10);
    S::stockDays(chart, 10);
    chart.DrawInterface();
    const TMinuteGeometry g = MinuteGeometry(chart);
    const int dayWidth = g.W / 10;
    for (int day = 0; day < 10; ++day) {
        const int left = DayStartX(chart, day);
        // Two pixels are left out at the start of a day and a few at its end, so a line in the
        // neighbouring day cannot make up the count.
        const QRect area(QPoint(left + 2, g.priceTop() + 1), QPoint(left + dayWidth - 4, g.priceBottom() - 3));
        EXPECT_GT(countColor(area, chart.Color_PriceLine), dayWidth / 2) << "day " << day;
    }
}

TEST_F(MinuteVclTest, SixOverlaysEachInItsColour)
{
    S::stockDay(chart);
    S::overlays(chart);
    chart.DrawInterface();
    // Slot 0 is the chart's own series, so overlays start at 1.
    for (int slot = 1; slot < chart.MaxMultStock; ++slot)
        EXPECT_GT(countColor(pricePane(), chart.GetPriceLineListColor(slot)), 50) << "slot " << slot;
}

TEST_F(MinuteVclTest, EveryLowerPaneDraws)
{
    for (const bool index : {false, true}) {
        if (index)
            S::indexDay(chart);
        else
            S::stockDay(chart);
        S::level2(chart);
        chart.IsLevel2Index = index;
        // Steps through the enum by number, which relies on the values from mtVolume to
        // MinuteTabCount being consecutive. The check asks only that each pane draws to the end
        // and leaves a buffer, with stock and with index data.
        for (int tab = mtVolume; tab < MinuteTabCount; ++tab) {
            chart.SetTabIndex(TMinuteTab(tab));
            chart.DrawInterface();
            EXPECT_FALSE(chart.FBackBuffer.isNull()) << tab;
        }
    }
}

TEST_F(MinuteVclTest, SelectingTheVolumePaneClearsTheUnavailableMark)
{
    chart.SetTabIndex(mtVolPercent);
    // Set by hand while another pane is selected, so the later selection of mtVolume has something
    // to clear.
    chart.TechNA = true;
    chart.SetTabIndex(mtUpDownCount);
    EXPECT_TRUE(chart.TechNA);
    chart.SetTabIndex(mtVolume);
    EXPECT_FALSE(chart.TechNA);
}

TEST_F(MinuteVclTest, CursorMovedAwayAndBackLeavesOneCursor)
{
    S::stockDay(chart);
    chart.SetShowCursor(true);
    moveMouse(300, 200);
    const QImage first = chart.FBackBuffer.copy();
    moveMouse(450, 260);
    // Shows that the cursor was drawn at all; otherwise the equality below would hold with nothing
    // painted.
    EXPECT_NE(chart.FBackBuffer, first);
    moveMouse(300, 200);
    EXPECT_EQ(chart.FBackBuffer, first);
}

TEST_F(MinuteVclTest, CursorOverTheLowerPaneTitleLeavesNoTrace)
{
    S::stockDay(chart);
    S::level2(chart);
    chart.SetBotHeightEx(16);
    chart.SetTabIndex(mtVolPercent);
    chart.SetShowCursor(true);
    moveMouse(300, 200);
    const QImage first = chart.FBackBuffer.copy();
    moveMouse(450, 260);
    moveMouse(300, 200);
    // The title strip is the top 16 pixels of the lower pane, across the whole width. It is
    // compared on its own so that a difference there is named apart from one elsewhere.
    const QRect strip(QPoint(0, chart.FBottomRect.top()), QSize(chart.width(), chart.GetBotHeightEx()));
    EXPECT_EQ(chart.FBackBuffer.copy(strip), first.copy(strip)) << "the title strip is repainted under the cursor";
    EXPECT_EQ(chart.FBackBuffer, first);
}

TEST_F(MinuteVclTest, APressReachesTheOverlayNameTheUnavailablePaneOrTheDockButton)
{
    S::stockDay(chart);
    chart.DrawInterface();
    std::vector<QString> heard;
    // The callbacks write to one list, so a press that reaches two targets, or the wrong one,
    // shows as a difference.
    chart.MultCodeClickNotifyEvent = [&](int code) { heard.push_back(QString::number(code)); };
    chart.TabAreaClickNotifyEvent = [&] { heard.push_back(QStringLiteral("tab")); };
    chart.OnHideClick = [&](QObject*) { heard.push_back(QStringLiteral("dock")); };
    const QRect pane = chart.FBottomRect;
    const QPoint dock = chart.FDockIconRect.center();
    struct Case {
        const char* name;
        bool ahPair, techNA;
        QPoint at;
        const char* heard;
    } const cases[] = {
        {"overlay name", false, false, {120, 10}, "600036"},
        {"overlay name of an A+H pair", true, false, {120, 10}, ""},
        {"lower pane, not available", false, true, pane.center(), "tab"},
        {"lower pane", false, false, pane.center(), ""},
        {"dock button", false, false, dock, "dock"},
    };
    for (const Case& c : cases) {
        heard.clear();
        // Each case writes the overlay box and both flags anew, so none inherits the state of the
        // case before.
        chart.MultStockInfoPos = {{600036, 100, 150, 25, 25}};
        chart.IsAHCode = c.ahPair;
        chart.TechNA = c.techNA;
        pressMouse(c.at.x(), c.at.y());
        EXPECT_EQ(heard, c.heard[0] ? std::vector<QString>{QString::fromUtf8(c.heard)} : std::vector<QString>{})
            << c.name;
    }
}

TEST_F(MinuteVclTest, APressOnThePlotPutsTheShownCursorOnItsSlot)
{
    S::stockDay(chart);
    chart.SetShowCursor(true);
    pressMouse(400, 300);
    EXPECT_EQ(chart.FCursorX, 400);
    EXPECT_EQ(chart.FCursorY, 300);
    EXPECT_EQ(chart.CursorOffset, MinuteCursor::MouseDownOffset(chart, 400));

    const QRect box = MinuteCursor::GetDataRect(chart);
    pressMouse(box.left() + 5, box.top() + 7);
    EXPECT_TRUE(chart.FDragging) << "the data box starts a drag";
    // A drag keeps the distance from the box's top left corner to the press, here 5 and 7.
    EXPECT_EQ(chart.FDragDX, 5);
    EXPECT_EQ(chart.FDragDY, 7);
    EXPECT_EQ(chart.FCursorX, 400) << "and leaves the cursor";
}

TEST_F(MinuteVclTest, PointingAtAnInformationMarkerRemembersItsEntry)
{
    S::stockDay(chart);
    QImage icon(8, 6, QImage::Format_RGB32);
    icon.fill(Qt::red);
    chart.SetMineKmBmp(icon);
    chart.SetMineJcBmp(icon);
    chart.SetDrawMine(true);
    auto entry = std::make_unique<TMineEntry>();
    entry->DateTime = QDateTime(QDate(2026, 12, 14), QTime(10, 0));
    entry->Kind = 4;
    chart.MineList.push_back({QStringLiteral("a"), std::move(entry)});
    chart.RefreshMineToData();
    chart.DrawInterface();
    ASSERT_EQ(chart.MineRect.size(), 1U);
    const TMineBox box = chart.MineRect[0];
    // The entry of 10:00 belongs to slot 30, thirty minutes after 09:30, and its box starts 3
    // pixels left of that slot.
    EXPECT_EQ(box.Left, OneDaySlotX(chart, 30) - 3);

    moveMouse(box.Left + 1, box.Top + 1);
    EXPECT_EQ(chart.FMineIndex, 0);
    EXPECT_EQ(chart.FMineKind, 4);
    EXPECT_EQ(chart.cursor().shape(), Qt::ArrowCursor) << "no hand without the price-panel hint";
}

TEST_F(MinuteVclTest, ACursorMovedOffARedGreenMarkerLeavesItAsDrawn)
{
    for (const bool markersFirst : {true, false}) {
        S::stockDay(chart);
        // Both rounds use one chart, so the cursor, the markers and the cursor position are reset
        // before the order is swapped.
        chart.SetShowCursor(false);
        chart.SetRedGreenState(false);
        chart.FCursorX = chart.FCursorY = 0;
        const auto setMarkers = [this] {
            chart.SetRedGreenState(true);
            chart.SetRedGreen({S::triangle(10.2F, S::Today, 103000, 1)});
        };
        if (markersFirst)
            setMarkers();
        chart.SetShowCursor(true);  // the cursor's horizontal line runs along the price pane's top, through the marker
        if (!markersFirst)
            setMarkers();
        const QRect marker = chart.FRedGreenControls.at(0)->geometry();
        ASSERT_FALSE(marker.isEmpty());
        moveMouse(marker.right() + 300, markersFirst ? 400 : 420);
        const QImage afterMove = chart.FBackBuffer.copy(marker);
        // Hiding the cursor gives the reference: the marker as it looks with no cursor on the
        // chart.
        chart.SetShowCursor(false);
        EXPECT_EQ(afterMove, chart.FBackBuffer.copy(marker)) << (markersFirst ? "markers first" : "cursor first");
    }
}

TEST_F(MinuteVclTest, KeysMoveTheCursorAndTheDayCount)
{
    S::stockDay(chart, 103000);
    chart.EndKey();
    EXPECT_TRUE(chart.GetShowCursor());
    // The data ends at 10:30, so End stops at the last filled slot, 61, and not at the end of the
    // session.
    EXPECT_EQ(chart.CursorOffset, 61);
    chart.HomeKey();
    EXPECT_EQ(chart.CursorOffset, 0);
    chart.MoveRight({}, Qt::Key_Right);
    EXPECT_EQ(chart.CursorOffset, 1);

    chart.MoveUp({}, Qt::Key_Up);
    EXPECT_EQ(chart.GetMinuteGraphDays(), 2);
    chart.MoveDown({}, Qt::Key_Down);
    // Up went from 1 to 2 days; two presses of Down end at 1, so the count does not fall below one
    // day.
    chart.MoveDown({}, Qt::Key_Down);
    EXPECT_EQ(chart.GetMinuteGraphDays(), 1);
}

TEST_F(MinuteVclTest, AKeyThatCannotMoveTheCursorLeavesTheNextMouseMoveToTheMouse)
{
    S::stockDay(chart);
    chart.EndKey();
    ASSERT_EQ(chart.CursorOffset, chart.SessionCount() - 1);
    // Neither key can do anything: the cursor is on the last slot and one day is the lowest count.
    // Had a key left its mark, the next mouse move would put the horizontal line at the price.
    chart.MoveRight({}, Qt::Key_Right);
    chart.MoveDown({}, Qt::Key_Down);
    moveMouse(400, 150);
    EXPECT_EQ(chart.FCursorY, 150) << "the horizontal line at the pointer, not at the price";
}

TEST_F(MinuteVclTest, ThePageUnderTheChartDoesNotGetItsMouse)
{
    // Qt passes a mouse event that a widget ignores on to its parent, so a count above 0 means the
    // chart let one through.
    struct TPage : QWidget {
        int events = 0;
        void mousePressEvent(QMouseEvent*) override { ++events; }
        void mouseMoveEvent(QMouseEvent*) override { ++events; }
        void mouseReleaseEvent(QMouseEvent*) override { ++events; }
    } page;
    TMinuteVcl* inner = new TMinuteVcl(&page);
    inner->resize(600, 400);
    page.show();
    const QPointF at(300, 200);
    for (const QEvent::Type type : {QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, at, button, button, Qt::NoModifier);
        QApplication::sendEvent(inner, &event);
    }
    EXPECT_EQ(page.events, 0);
}

TEST_F(MinuteVclTest, ColumnsRightOfANarrowerDataRectangleArePaintedInTheBackground)
{
    chart.Color = 0x203040;
    chart.SetMinuteGraphDays(10);
    chart.resize(1003, 600);  // 883 between the margins: the plot keeps 880, ten days of 88
    chart.DrawInterface();
    // 120 pixels of margins and 880 of plot make 1000, so columns 1000 to 1002 of the widget lie
    // outside the buffer.
    ASSERT_EQ(chart.FBackBuffer.width(), 1000);
    const QImage shown = chart.grab().toImage();
    for (const int x : {1000, 1002})
        EXPECT_EQ(shown.pixelColor(x, 300), colorOf(chart.Color)) << x;
}

TEST_F(MinuteVclTest, EmptyAndBrokenInputsDrawNoPriceLine)
{
    chart.DrawInterface();
    EXPECT_EQ(countColor(pricePane(), chart.GetPriceLineColor()), 0) << "no data";
    chart.PreClose = std::numeric_limits<float>::quiet_NaN();
    // A series that exists but holds no items, beside a NaN close, is a different case from having
    // no series at all.
    chart.SetFStockMinuteData(0, std::make_shared<TStockMinuteDataItems>());
    chart.SetShowCursor(true);
    moveMouse(500, 300);
    chart.SetMinuteGraphDays(10);
    chart.DrawInterface();
    EXPECT_EQ(countColor(pricePane(), chart.GetPriceLineColor()), 0) << "an empty series without a close";
    // Smaller than the margins alone, so no room is left for a plot; the buffer still takes the
    // widget's size.
    chart.resize(30, 20);
    chart.DrawInterface();
    EXPECT_EQ(chart.FBackBuffer.size(), QSize(30, 20));
}

}  // namespace
}  // namespace ZorControl

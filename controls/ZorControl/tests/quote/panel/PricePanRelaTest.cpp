/*
 * Drives a TPricePanRela list popup through its public calls and through input events sent
 * straight to it, then checks its rows, colours, visibility and callbacks. PopupFixture supplies a
 * popup with a caption in row 0 and two code=name entries below it. Text tests read the stored
 * entries, drawing tests render the widget into an image without showing it, and input tests show
 * it first. The last tests run the event loop, because there a timer decides when the popup hides.
 */
#include "ZorControl/quote/panel/PricePanRela.h"

#include "PanelTestSupport.h"

#include <QCursor>
#include <QKeyEvent>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace ZorControl;
using namespace paneltest;

namespace {

struct PopupFixture : ::testing::Test {
    PopupFixture()
    {
        popup.Init();
        popup.SetCellCount(3);
        // With false the text goes in front of what the row holds, so it makes a complete entry
        // only because SetCellCount has just left the row empty.
        popup.SetCells(false, 1, QStringLiteral("600001=邯郸钢铁"));
        popup.SetCells(false, 2, QStringLiteral("900901=云赛B股"));
    }

    QPoint rowPoint(int row) const { return popup.GetCellRect(row).center(); }

    TPricePanRela popup;
};

// Row 1 spans 22 to 44, one row height below the top. The widget's height of 108 is not two rows
// of 22, so it does not follow from the row count.
TEST_F(PopupFixture, InitSizesTheListWithTwoRows)
{
    TPricePanRela fresh;
    EXPECT_EQ(fresh.GetRow(), -1);
    fresh.Init();
    EXPECT_EQ(fresh.size(), QSize(152, 108));
    EXPECT_EQ(fresh.GetDefaultRowHeight(), 22);
    EXPECT_EQ(fresh.GetCellCount(), 2);
    EXPECT_EQ(fresh.GetCellRect(1), rectLTRB(0, 22, 152, 44));
}

TEST_F(PopupFixture, SetCellCountBuildsTheCaptionAndEmptyRows)
{
    TPricePanRela fresh;
    fresh.Init();
    fresh.SetCellCount(3);
    EXPECT_EQ(fresh.GetItems(), (QStringList{QStringLiteral("关联品种"), QString(), QString()}));
    EXPECT_EQ(fresh.GetCellRect(2), rectLTRB(0, 44, 152, 66));

    popup.SetCellCount(3);  // the same count keeps the rows
    EXPECT_EQ(popup.GetCells(0, 1), QStringLiteral("600001"));
    popup.SetCellCount(0);
    EXPECT_TRUE(popup.GetItems().isEmpty());
    EXPECT_EQ(popup.GetCells(0, 0), QString());
}

struct CellTextCase {
    int column;
    int row;
    const char* text;
};

class PopupCells : public PopupFixture, public ::testing::WithParamInterface<CellTextCase> {};

TEST_P(PopupCells, GiveTheColumnsOfARow)
{
    EXPECT_EQ(popup.GetCells(GetParam().column, GetParam().row), QString::fromUtf8(GetParam().text));
}

// The caption has no '=', so columns 0 and 1 both return all of it. Any other column, or a row
// outside 0 to 2, gives an empty string.
INSTANTIATE_TEST_SUITE_P(Cells, PopupCells,
                         ::testing::Values(CellTextCase{0, 0, "关联品种"}, CellTextCase{1, 0, "关联品种"},
                                           CellTextCase{0, 1, "600001"}, CellTextCase{1, 1, "邯郸钢铁"},
                                           CellTextCase{1, 2, "云赛B股"}, CellTextCase{2, 1, ""},
                                           CellTextCase{-1, 1, ""}, CellTextCase{0, 3, ""},
                                           CellTextCase{0, -1, ""}));

// With true the part before '=' stays and the new text replaces the rest, so the text must bring
// its own '='. With false it goes before the whole entry.
TEST_F(PopupFixture, SetCellsAppendsToTheNameOrPrependsToTheEntry)
{
    popup.SetCells(true, 1, QStringLiteral("=新名"));
    EXPECT_EQ(popup.GetItems()[1], QStringLiteral("600001=新名"));
    popup.SetCells(false, 1, QStringLiteral("X"));
    EXPECT_EQ(popup.GetItems()[1], QStringLiteral("X600001=新名"));
    popup.SetCells(false, 7, QStringLiteral("ignored"));
    EXPECT_EQ(popup.GetItems().size(), 3);
}

TEST_F(PopupFixture, CellAccessOutsideTheRowsIsGuarded)
{
    // Only GetPanCells throws for a missing row; the calls below return an empty rectangle or -1,
    // or do nothing.
    EXPECT_THROW(popup.GetPanCells(3), ZorControl::EAssertionFailed);
    EXPECT_EQ(popup.GetCellRect(3), QRect());
    popup.SetCellRect(5, QRect(0, 0, 1, 1));
    EXPECT_EQ(popup.MouseToCell(10, 500), -1);
    EXPECT_EQ(popup.MouseToCell(10, 30), 1);
}

// Availability follows the list given to SetRelaList: the fixture's filled rows alone do not make
// the popup available.
TEST_F(PopupFixture, AvailableWithAtLeastOneRelatedCode)
{
    EXPECT_FALSE(popup.GetAvailable());
    popup.SetRelaList({QStringLiteral("600001")});
    EXPECT_TRUE(popup.GetAvailable());
}

TEST_F(PopupFixture, HoverHighlightsRowsButNeverTheCaption)
{
    popup.show();
    move(popup, rowPoint(0));
    EXPECT_EQ(popup.GetRow(), -1);
    move(popup, rowPoint(2));
    EXPECT_EQ(popup.GetRow(), 2);
}

TEST_F(PopupFixture, ARowIsDrawnInTheColoursOfItsKind)
{
    popup.SetThemeColor(rctTitleColor, 0x0000FF);
    popup.SetThemeColor(rctColor, 0x00FF00);
    popup.SetThemeColor(rctSelectColor, 0xFF0000);
    popup.SetThemeColor(rctLineColor, 0xFFFFFF);
    // Row 2 is now the selected row, so the sample at y 55 shows the select colour while row 1 at
    // y 33 keeps the plain one.
    popup.SetRow(2);
    QImage shot(popup.size(), QImage::Format_RGB32);
    popup.render(&shot);
    EXPECT_EQ(shot.pixelColor(140, 11), colorOf(0x0000FF));
    EXPECT_EQ(shot.pixelColor(140, 33), colorOf(0x00FF00));
    EXPECT_EQ(shot.pixelColor(140, 55), colorOf(0xFF0000));
    EXPECT_EQ(shot.pixelColor(0, 50), colorOf(0xFFFFFF));
    EXPECT_EQ(shot.pixelColor(151, 50), colorOf(0xFFFFFF));
    EXPECT_EQ(shot.pixelColor(140, 43), colorOf(0xFFFFFF));  // the line along the bottom of row 1
}

// The press alone acts, without a release. On the caption it hides the popup but reports nothing,
// so the popup must be shown again before row 1 is tried.
TEST_F(PopupFixture, ClickingARowReportsItsCodeAndHides)
{
    QStringList clicked;
    popup.SetOnClickRow([&](QObject* sender, const QString& code) {
        EXPECT_EQ(sender, &popup);
        clicked << code;
    });
    popup.show();
    press(popup, rowPoint(0));
    EXPECT_FALSE(popup.isVisible());
    EXPECT_TRUE(clicked.isEmpty());
    popup.show();
    press(popup, rowPoint(1));
    EXPECT_FALSE(popup.isVisible());
    EXPECT_EQ(clicked, QStringList{QStringLiteral("600001")});
}

TEST_F(PopupFixture, EscapeHides)
{
    popup.show();
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    QCoreApplication::sendEvent(&popup, &key);
    EXPECT_FALSE(popup.isVisible());
}

TEST(PopupInput, EscapeAndClicksStayWithThePopup)
{
    InputCountingParent parent;
    parent.resize(400, 400);
    auto* popup = new TPricePanRela(&parent);
    popup->Init();
    popup->SetCellCount(3);
    // A child of a hidden parent is not visible either, so without this the checks for hiding
    // would pass whatever the popup did.
    parent.show();
    popup->show();
    move(*popup, popup->GetCellRect(1).center());
    press(*popup, popup->GetCellRect(1).center());
    EXPECT_FALSE(popup->isVisible());
    popup->show();
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    QCoreApplication::sendEvent(popup, &key);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(parent.keys, 0);
    EXPECT_EQ(parent.presses, 0);
    EXPECT_EQ(parent.moves, 0);
}

TEST_F(PopupFixture, TheOwnerMayRenameTheCodeColumn)
{
    QStringList asked;
    popup.SetOnGetCodeCNum([&](QString& text) {
        asked << text;
        text = QStringLiteral("shown");
    });
    QImage shot(popup.size(), QImage::Format_RGB32);
    popup.render(&shot);
    // One rendering asks once for each code row and not for the caption; asked keeps the text as
    // it was before the handler replaced it.
    EXPECT_EQ(asked, (QStringList{QStringLiteral("600001"), QStringLiteral("900901")}));
}

TEST_F(PopupFixture, HidesOnceTheMouseHasLeft)
{
    popup.move(100, 100);
    // The point (500, 500) lies outside the 152 x 108 popup, so the cursor is already away when
    // the timer first looks.
    QCursor::setPos(popup.mapToGlobal(QPoint(500, 500)));
    popup.ShowX();
    EXPECT_TRUE(popup.isVisible());
    EXPECT_TRUE(waitFor([&] { return !popup.isVisible(); }));
    EXPECT_FALSE(popup.IsHideTimerActive());
}

TEST_F(PopupFixture, StaysWhileTheMouseIsOverIt)
{
    popup.move(100, 100);
    popup.ShowX();
    QCursor::setPos(popup.mapToGlobal(QPoint(20, 30)));
    if (!popup.rect().contains(popup.mapFromGlobal(QCursor::pos())))
        GTEST_SKIP() << "this platform does not move the cursor";
    auto* timer = popup.findChild<QTimer*>();
    ASSERT_NE(timer, nullptr);
    int ticks = 0;
    // Counting real timeouts makes sure that the popup is checked after a tick, not merely before
    // the first one.
    QObject::connect(timer, &QTimer::timeout, [&] { ++ticks; });
    EXPECT_TRUE(waitFor([&] { return ticks > 0; }));
    EXPECT_TRUE(popup.isVisible());
    EXPECT_TRUE(popup.IsHideTimerActive());
    popup.hide();
}

TEST_F(PopupFixture, ATickWhileHiddenStopsTheTimer)
{
    popup.ShowX();
    popup.hide();
    // The timer may stop at its next tick and not within hide(), hence the wait.
    EXPECT_TRUE(waitFor([&] { return !popup.IsHideTimerActive(); }));
}

}  // namespace

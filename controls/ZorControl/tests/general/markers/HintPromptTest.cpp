/*
 * Exercises a pop-up list hint with a title row and code rows: geometry, cell text, clicks, hover
 * painting and hiding. A fixture builds three rows and records the codes that clicks report; its
 * tests call the hint directly or send it mouse and key events, then read back its state. A row is
 * one string, split at its first equals sign, so columns 0 and 1 are two views of the same stored
 * text.
 */
#include "ZorControl/general/markers/HintPrompt.h"

#include "../../general/grids/GridsTestSupport.h"

#include "ZorControl/general/grids/detail/HeadGrid.h"

#include <QCoreApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <gtest/gtest.h>

using namespace ZorControl;

namespace {

// Opens CheckMouse to the tests, so the mouse check can run at a chosen moment.
class PricePanHint : public TPricePanHint {
public:
    using TPricePanHint::CheckMouse;
};

// A list of a title and two related codes.
class PricePanHintTest : public ::testing::Test {
protected:
    PricePanHintTest()
    {
        // The rows built below put this title in row 0, which leaves rows 1 and 2 for codes.
        hint.title = QStringLiteral("相关代码");
        hint.Init();
        hint.SetCellCount(3);
        hint.SetCells(0, 1, QStringLiteral("600000=浦发银行"));
        hint.SetCells(0, 2, QStringLiteral("600036=招商银行"));
        hint.SetOnClickRow([this](QObject* sender, const QString& code) {
            EXPECT_EQ(sender, &hint);
            clicked << code;
        });
    }

    PricePanHint hint;
    QStringList clicked;
};

TEST_F(PricePanHintTest, InitAndRowsAre22PixelsHigh)
{
    EXPECT_EQ(hint.size(), QSize(152, 108));
    EXPECT_EQ(hint.GetDefaultRowHeight(), 22);
    EXPECT_EQ(hint.GetRow(), -1);
    ASSERT_EQ(hint.GetCellCount(), 3);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(hint.GetCellRect(row), QRect(0, 22 * row, 152, 22));
    EXPECT_EQ(hint.MouseToCell(5, 0), 0);
    EXPECT_EQ(hint.MouseToCell(5, 22), 1);
    // The far edges are exclusive: x 151 and y 65 are the last pixels inside, while x 152 and y 66
    // (3 * 22) already give -1.
    EXPECT_EQ(hint.MouseToCell(151, 65), 2);
    EXPECT_EQ(hint.MouseToCell(5, 66), -1);
    EXPECT_EQ(hint.MouseToCell(152, 5), -1);
}

TEST_F(PricePanHintTest, CellsSplitARowAtItsFirstEqualsSign)
{
    struct Case {
        int col;
        int row;
        QString text;
    };
    // The title has no equals sign, so both columns return it whole; a column or row out of range
    // gives an empty string.
    const Case cases[] = {
        {0, 0, "相关代码"}, {1, 0, "相关代码"}, {0, 1, "600000"}, {1, 1, "浦发银行"},
        {1, 2, "招商银行"}, {2, 1, ""},         {-1, 1, ""},     {0, 3, ""},
        {0, -1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hint.GetCells(c.col, c.row), c.text) << c.col << "," << c.row;
}

TEST_F(PricePanHintTest, SetCellsPrependsTheCodeOrReplacesTheText)
{
    hint.SetCells(0, 1, QStringLiteral("SH"));
    EXPECT_EQ(hint.GetCells(0, 1), QStringLiteral("SH600000"));
    // Without its own equals sign the new text would run into the code, and both columns would
    // return the joined string.
    hint.SetCells(1, 2, QStringLiteral("=平安银行"));  // the code followed directly by the text
    EXPECT_EQ(hint.GetCells(0, 2), QStringLiteral("600036"));
    EXPECT_EQ(hint.GetCells(1, 2), QStringLiteral("平安银行"));
    // Writes to a missing row are dropped without an exception.
    hint.SetCells(0, 7, QStringLiteral("ignored"));
    hint.SetCells(0, -1, QStringLiteral("ignored"));
}

TEST_F(PricePanHintTest, ACellCountChangeRebuildsTheRows)
{
    hint.SetCellCount(3);  // unchanged: the rows stay
    EXPECT_EQ(hint.GetCells(0, 1), QStringLiteral("600000"));
    // Even a smaller count discards the old rows: row 1 still exists but is blank, and only the
    // title is filled in again.
    hint.SetCellCount(2);
    EXPECT_EQ(hint.GetCells(0, 0), QStringLiteral("相关代码"));
    EXPECT_EQ(hint.GetCells(0, 1), QString());
    hint.SetCellCount(0);
    EXPECT_EQ(hint.GetCellCount(), 0);
    EXPECT_EQ(hint.MouseToCell(5, 5), -1);
    hint.SetCellCount(-4);
    EXPECT_EQ(hint.GetCellCount(), 0);
}

TEST_F(PricePanHintTest, ABadRowRaisesTheAssertion)
{
    // GetPanCells and GetCellRect throw for a bad row, whereas GetCells answers the same row with
    // an empty string.
    EXPECT_THROW(hint.GetPanCells(3), EAssertionFailed);
    EXPECT_THROW(hint.GetPanCells(-1), EAssertionFailed);
    EXPECT_THROW(hint.GetCellRect(3), EAssertionFailed);
    try {
        hint.GetPanCells(5);
    } catch (const EAssertionFailed& error) {
        EXPECT_EQ(QString::fromUtf8(error.what()), QStringLiteral("无效的绘制区域索引！"));
    }
    hint.ClearCells();
    EXPECT_THROW(hint.GetPanCells(0), EAssertionFailed);
    EXPECT_EQ(hint.GetCells(0, 0), QString());
}

TEST_F(PricePanHintTest, AClickHidesTheListAndReportsTheRowsCode)
{
    hint.show();
    // At 22 pixels a row, y 30 falls in row 1, y 5 in the title and y 50 in row 2. Events sent
    // directly still reach the hint after the first click has hidden it.
    sendMouse(hint, QEvent::MouseButtonPress, QPoint(10, 30));
    EXPECT_FALSE(hint.isVisible());
    sendMouse(hint, QEvent::MouseButtonPress, QPoint(10, 5));  // the title row reports nothing
    sendMouse(hint, QEvent::MouseButtonPress, QPoint(10, 50));
    EXPECT_EQ(clicked, QStringList({"600000", "600036"}));
}

TEST_F(PricePanHintTest, MovingOverARowSelectsItAndPaintsItInTheSelectColours)
{
    // A colour holds red in its low byte, so 0x0000FF paints as QColor(255, 0, 0) and 0xFF0000 as
    // QColor(0, 0, 255).
    hint.SetThemeColor(hctTitleColor, 0x0000FF);
    hint.SetThemeColor(hctColor, 0x000000);
    hint.SetThemeColor(hctSelectColor, 0xFF0000);
    sendMouse(hint, QEvent::MouseMove, QPoint(10, 5));
    EXPECT_EQ(hint.GetRow(), -1);  // never the title
    sendMouse(hint, QEvent::MouseMove, QPoint(10, 50));
    EXPECT_EQ(hint.GetRow(), 2);
    EXPECT_EQ(hint.cursor().shape(), Qt::PointingHandCursor);
    QImage image(hint.size(), QImage::Format_RGB32);
    image.fill(Qt::green);
    QPainter canvas(&image);
    hint.Paint(canvas);
    // y 2, 24 and 46 lie in rows 0, 1 and 2; y 80 is below the last row, which ends at 65, so the
    // green fill shows there.
    EXPECT_EQ(image.pixelColor(148, 2), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(148, 24), QColor(0, 0, 0));
    EXPECT_EQ(image.pixelColor(148, 46), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(148, 80), QColor(Qt::green));  // the background is never erased
}

TEST_F(PricePanHintTest, EscapeHides)
{
    hint.show();
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&hint, &key);
    EXPECT_FALSE(hint.isVisible());
}

TEST_F(PricePanHintTest, ShowXWatchesTheMouseAndHidesOnceItIsOutside)
{
    QCursor::setPos(QPoint(5, 5));
    hint.move(QCursor::pos() - QPoint(10, 10));
    hint.ShowX();
    EXPECT_TRUE(hint.isVisible());
    EXPECT_TRUE(hint.IsWatching());
    // The inside check runs only if the pointer really lies within the hint, since the window
    // system may place the window elsewhere.
    if (hint.rect().contains(hint.mapFromGlobal(QCursor::pos()))) {
        hint.CheckMouse();
        EXPECT_TRUE(hint.isVisible());
    }
    hint.move(QCursor::pos() + QPoint(500, 500));
    hint.CheckMouse();
    EXPECT_FALSE(hint.isVisible());
    EXPECT_FALSE(hint.IsWatching());
}

TEST(PanCellHintTest, MovesQuietlyAndReportsResizes)
{
    TPanCellHint cell;
    int resizes = 0;
    cell.SetOnResize([&](QObject*) { ++resizes; });
    cell.SetBoundsRect(QRect(0, 0, 100, 22));
    cell.SetBoundsRect(QRect(0, 0, 100, 22));
    EXPECT_EQ(resizes, 1);
    cell.SetBound(TPanCellHint::bkLeft, 5);
    cell.SetBound(TPanCellHint::bkTop, 44);
    EXPECT_EQ(resizes, 1);
    EXPECT_EQ(cell.GetBoundsRect(), QRect(5, 44, 100, 22));
    // An unchanged width is silent; the new width and the new height each report once, which
    // brings the count from 1 to 3.
    cell.SetBound(TPanCellHint::bkWidth, 100);
    cell.SetBound(TPanCellHint::bkWidth, 80);
    cell.SetBound(TPanCellHint::bkHeight, 30);
    // An unknown index is ignored on writing and reads back as 0.
    cell.SetBound(9, 1);
    EXPECT_EQ(resizes, 3);
    EXPECT_EQ(cell.GetBound(TPanCellHint::bkLeft), 5);
    EXPECT_EQ(cell.GetBound(TPanCellHint::bkTop), 44);
    EXPECT_EQ(cell.GetBound(TPanCellHint::bkWidth), 80);
    EXPECT_EQ(cell.GetBound(TPanCellHint::bkHeight), 30);
    EXPECT_EQ(cell.GetBound(9), 0);
}

TEST(PricePanHintRelaTest, RelatedListMakesTheListAvailable)
{
    TPricePanHint hint;
    EXPECT_FALSE(hint.GetAvailable());
    hint.SetRelaList({"600000"});
    EXPECT_TRUE(hint.GetAvailable());
    EXPECT_EQ(hint.GetRelaList(), QStringList{"600000"});
}

}  // namespace

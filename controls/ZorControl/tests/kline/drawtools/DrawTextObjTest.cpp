/*
 * Checks the text tool, from typing a label to drawing, hitting, moving and editing it, and
 * reading one from a file. A press opens a line edit on the form, Enter turns its text into a
 * stored item, and Esc closes it without storing. A label's size is measured when it is drawn, so
 * a test must draw a label before it can hit it. The stored text is a length byte followed by GBK
 * bytes, which limits it to 255 bytes.
 */
#include "ZorControl/kline/drawtools/DrawTextObj.h"

#include "ZorControl/kline/drawobjs/DrawCenter.h"
#include "ZorControl/kline/drawobjs/detail/DrawFiles.h"

#include "DrawTestChart.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace ZorControl {
namespace {

using DrawTest::Left;

class DrawTextObjTest : public ::testing::Test {
protected:
    DrawTextObjTest()
    {
        form.resize(600, 500);
        // The offset (20, 30) lets the tests see that chart positions are translated to the form;
        // the size matches the canvas.
        chartWidget.setGeometry(20, 30, 430, 340);
        tool.SetDrawInfo(&chart.info);
        tool.SetDrawingForm(&form);
        tool.SetParent(&chartWidget);
        tool.SetOnShow([this] { ++shown; });
        tool.SetOnHide([this] { ++hidden; });
    }

    // The handler takes the key by reference and may change it; the value left in it is returned,
    // 0 when the key was swallowed.
    int press(int key)
    {
        tool.EditInputKeyDown(key);
        return key;
    }

    void type(int x, int y, const QString& text)
    {
        tool.MouseDown(Left, Left, x, y);
        tool.Edit()->setText(text);
        press(Qt::Key_Return);
    }

    DrawTest::TDrawTestChart chart;
    QWidget form;
    // A child of form living on the stack: it must be declared after form, so that it is destroyed
    // first and form does not try to delete it.
    QWidget chartWidget{&form};
    TDrawTextObj tool{&chart.canvas};
    int shown = 0;
    int hidden = 0;
};

TEST_F(DrawTextObjTest, APressOpensAnEditOnTheFormAtThePoint)
{
    tool.MouseDown(Left, Left, 100, 100);
    ASSERT_NE(tool.Edit(), nullptr);
    EXPECT_EQ(tool.Edit()->parentWidget(), &form);
    // The press at (100, 100) plus the chart widget's offset of (20, 30).
    EXPECT_EQ(tool.Edit()->pos(), QPoint(120, 130));
    EXPECT_EQ(tool.Edit()->width(), 300);
    EXPECT_EQ(tool.Edit()->maxLength(), 30);
    EXPECT_FALSE(tool.Edit()->isHidden());
    EXPECT_EQ(shown, 1);
}

TEST_F(DrawTextObjTest, EnterPlacesTheTextAtTheEditsPlace)
{
    type(100, 100, QStringLiteral("突破"));
    ASSERT_EQ(tool.GetDataCount(), 1);
    const TDrawTextData& data = *tool.Item(0);
    EXPECT_EQ(data.X, 100);
    // Bar 100 + (100 - 11) * 8 / 40 = 117 and price 40 - 80 / 10 = 32. The width stays 0 until the
    // label is first drawn.
    EXPECT_EQ(data.N, 117);
    EXPECT_FLOAT_EQ(data.Price, 32);
    EXPECT_EQ(data.TextWidth, 0);
    EXPECT_EQ(TDrawTextObj::TextOf(data), QStringLiteral("突破"));
    // The first byte holds the length in bytes, not characters: two characters of two GBK bytes
    // each.
    EXPECT_EQ(data.Text[0], 4);
    EXPECT_TRUE(tool.Edit()->isHidden());
    EXPECT_EQ(hidden, 1);
}

TEST_F(DrawTextObjTest, EnterOnAnEmptyEditKeepsItOpenAndEscClosesIt)
{
    tool.MouseDown(Left, Left, 100, 100);
    // The Enter is swallowed, and the edit stays open for the user to type something.
    EXPECT_EQ(press(Qt::Key_Return), 0);
    EXPECT_FALSE(tool.Edit()->isHidden());
    EXPECT_EQ(hidden, 0);
    tool.Edit()->setText(QStringLiteral("abc"));
    press(Qt::Key_Escape);
    EXPECT_TRUE(tool.Edit()->isHidden());
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(tool.GetDataCount(), 0);
}

TEST_F(DrawTextObjTest, TheEditsKeysReachTheTool)
{
    tool.MouseDown(Left, Left, 100, 100);
    tool.Edit()->setText(QStringLiteral("abc"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Sent as real events, so this also covers the way from the edit to the tool, which press()
    // skips.
    QCoreApplication::sendEvent(tool.Edit(), &enter);
    EXPECT_EQ(tool.GetDataCount(), 1);
    tool.MouseDown(Left, Left, 100, 100);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(tool.Edit(), &escape);
    EXPECT_TRUE(tool.Edit()->isHidden());
    EXPECT_EQ(tool.GetDataCount(), 1);
}

TEST_F(DrawTextObjTest, WithoutAFormNoEditOpens)
{
    TDrawTextObj lone(&chart.canvas);
    lone.SetDrawInfo(&chart.info);
    lone.MouseDown(Left, Left, 100, 100);
    int key = Qt::Key_Return;
    lone.EditInputKeyDown(key);
    EXPECT_EQ(lone.Edit(), nullptr);
    EXPECT_EQ(lone.GetDataCount(), 0);
}

TEST_F(DrawTextObjTest, ALabelIsDrawnOnlyWhenItsBoxFitsAndDrawnAgainIsErased)
{
    type(100, 100, QStringLiteral("abc"));
    type(400, 100, QStringLiteral("abc"));
    const QImage before = chart.canvas.copy();
    tool.DrawObject(0);
    EXPECT_GT(tool.Item(0)->TextWidth, 1);
    EXPECT_GT(tool.Item(0)->TextHeight, 6);
    EXPECT_NE(chart.canvas, before);
    tool.DrawObject(0);
    EXPECT_EQ(chart.canvas, before);
    // The label starts close to column 400, and the chart ends at 410.
    tool.DrawObject(1);  // runs past the chart's right edge
    EXPECT_EQ(chart.canvas, before);
}

TEST_F(DrawTextObjTest, TheLabelsBoxIsHitAndMovesByWholeBars)
{
    // Column 99 is exactly where bar 117 is drawn, 14 + 17 * 5, so the label's box starts at the
    // position typed here.
    type(99, 100, QStringLiteral("abc"));
    tool.DrawObject(0);
    QString mode;
    tool.GetSelectedObject(101, 102, mode);
    EXPECT_EQ(mode, QStringLiteral("rmMove"));
    // The box's left edge does not count as a hit.
    tool.GetSelectedObject(99, 102, mode);
    EXPECT_EQ(mode, QString());
    tool.MoveByOffset(0, 10, 20);
    // Ten pixels right are two bars, and 20 pixels down take two units off the price of 32.
    EXPECT_EQ(tool.Item(0)->N, 119);
    EXPECT_FLOAT_EQ(tool.Item(0)->Price, 30);
}

TEST_F(DrawTextObjTest, ASelectedLabelIsEditedInPlaceAndReplacedOnEnter)
{
    type(99, 100, QStringLiteral("abc"));
    tool.DrawObject(0);
    QString mode;
    tool.GetSelectedObject(101, 102, mode);
    tool.SetSelIndex(0);
    // The press is far from the label, yet the edit opens on the selected label with its text.
    // Selection decides, not the position of the press.
    tool.MouseDown(Left, Left, 300, 300);
    EXPECT_EQ(tool.Edit()->text(), QStringLiteral("abc"));
    EXPECT_EQ(tool.Edit()->pos(), QPoint(99 + 20, 100 + 30));
    tool.Edit()->setText(QStringLiteral("xyz"));
    press(Qt::Key_Return);
    // Still one item: the new text replaces the old label, and the selection ends.
    ASSERT_EQ(tool.GetDataCount(), 1);
    EXPECT_EQ(TDrawTextObj::TextOf(*tool.Item(0)), QStringLiteral("xyz"));
    EXPECT_EQ(tool.SelIndex(), -1);
}

TEST(DrawTextFileTest, ALabelReadFromAFileIsDrawnWholePastTheEditsLimit)
{
    QTemporaryDir root;
    DrawTest::TDrawTestChart chart;
    chart.info.DrawInfoPath = root.path() + QStringLiteral("/SecuData\\");
    chart.info.AutoToFile = true;
    TDrawCenter center{&chart.canvas, &chart.info};
    // Two characters more than the edit accepts, which a file can still contain.
    const QString longText(32, QLatin1Char('1'));
    std::vector<TDrawTextData> records(2);
    TDrawTextObj::SetText(records[0], longText.left(30));
    TDrawTextObj::SetText(records[1], longText);
    records[0].N = records[1].N = 100;
    records[0].Price = 30;
    records[1].Price = 20;
    const QString path = root.path() + QStringLiteral("/SecuData/DrawTextInfo/600000.dat");
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(DrawFiles::Encode(records));
    // Flushes the records to disk before the centre reads them.
    file.close();

    ASSERT_TRUE(center.LoadData());
    TDrawTextObj& tool = *center.TextObj();
    ASSERT_EQ(tool.GetDataCount(), 2);
    EXPECT_EQ(TDrawTextObj::TextOf(*tool.Item(1)), longText);
    const QImage before = chart.canvas.copy();
    tool.DrawObject(1);
    // A label that doesn't fit is not drawn at all, so this has to hold for the next check to mean
    // anything.
    ASSERT_LT(chart.info.ConvertNtoX(100) + tool.Item(1)->TextWidth, chart.info.DrawRect.Right);
    EXPECT_NE(chart.canvas, before);
    tool.DrawObject(0);
    const int shortWidth = tool.Item(0)->TextWidth;
    // The bound is the short label plus about one digit, so both extra digits have to be measured,
    // not just one.
    EXPECT_GT(tool.Item(1)->TextWidth, shortWidth + (shortWidth - 1) / 30);
    const int y = chart.info.ConvertPtoY(20) + 2;
    QString mode;
    // Two pixels past the end of the 30-character width: a hit here shows that the box covers the
    // whole text.
    tool.GetSelectedObject(chart.info.ConvertNtoX(100) + shortWidth + 2, y, mode);
    EXPECT_EQ(mode, QStringLiteral("rmMove"));
}

TEST(DrawTextDataTest, TextIsCutTo255GbkBytesWithoutSplittingACharacter)
{
    TDrawTextData data;
    TDrawTextObj::SetText(data, QString(200, QChar(0x4E2D)));
    // 200 characters need 400 bytes. 127 of them fill 254, and the next would need byte 256, so it
    // is left out whole and one byte stays unused.
    EXPECT_EQ(data.Text[0], 254);
    EXPECT_EQ(TDrawTextObj::TextOf(data), QString(127, QChar(0x4E2D)));
    TDrawTextObj::SetText(data, QString(300, QLatin1Char('a')));
    EXPECT_EQ(data.Text[0], 255);
}

}  // namespace
}  // namespace ZorControl

/*
 * Follows a text from the press that opens a line edit to the item placed on the chart. Enter
 * turns the typed text into an item, Escape discards it, and GHistGraphDrawText is true while the
 * edit is open. The fixture gives the centre a plain widget to hold the edit, hands key codes
 * straight to the tool and counts the show and hide callbacks.
 */
#include "GraphKit/drawobjects/DrawTextObj.h"

#include "drawobjects/DrawTestGraph.h"

#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using GraphKit::GHistGraphDrawText;
using GraphKit::TDrawingMode;
using graphkittest::TDrawTestGraph;

class DrawTextObjTest : public ::testing::Test, public TDrawTestGraph {
protected:
    DrawTextObjTest()
    {
        // The flag is global, and a test that ends with the edit open leaves it true, so it is
        // cleared before each test.
        GHistGraphDrawText = false;
        form.resize(canvas.size());
        centre.SetDrawingForm(&form, &canvas);
        centre.SetOnEditShow([this] { ++shown; });
        centre.SetOnEditHide([this] { ++hidden; });
        centre.SetEvent();
    }

    GraphKit::TDrawTextObj& text() { return *centre.TextObj(); }
    QLineEdit& edit() { return *text().Edit(); }

    // Returns the code as it stands after the handler has run, so a test can check that Enter is
    // left unchanged.
    int key(int code)
    {
        text().EditInputKeyDown(code);
        return code;
    }

    void type(QPoint at, const QString& typed)
    {
        press(TDrawingMode::dmText, at);
        edit().setText(typed);
        key(Qt::Key_Return);
    }

    QWidget form;
    int shown = 0;
    int hidden = 0;
};

TEST_F(DrawTextObjTest, APressOpensTheEditAtThePressedPoint)
{
    press(TDrawingMode::dmText, {60, 100});
    EXPECT_EQ(edit().pos(), QPoint(60, 100));
    EXPECT_EQ(edit().width(), 300);
    EXPECT_EQ(edit().maxLength(), 30);
    EXPECT_TRUE(GHistGraphDrawText);
    EXPECT_EQ(shown, 1);
}

TEST_F(DrawTextObjTest, EscClosesTheEditAndLeavesNothing)
{
    press(TDrawingMode::dmText, {60, 100});
    edit().setText(QStringLiteral("abc"));
    key(Qt::Key_Escape);
    EXPECT_EQ(count(TDrawingMode::dmText), 0);
    EXPECT_TRUE(edit().isHidden());
    EXPECT_FALSE(GHistGraphDrawText);
    EXPECT_EQ(hidden, 1);
}

TEST_F(DrawTextObjTest, EnterOnAnEmptyEditKeepsItOpen)
{
    press(TDrawingMode::dmText, {60, 100});
    EXPECT_EQ(key(Qt::Key_Return), Qt::Key_Return);
    EXPECT_EQ(count(TDrawingMode::dmText), 0);
    EXPECT_FALSE(edit().isHidden());
    EXPECT_TRUE(GHistGraphDrawText);
}

TEST_F(DrawTextObjTest, EnterPlacesTheTextWhereTheEditWasAndASecondPaintErasesIt)
{
    type({60, 100}, QStringLiteral("abc"));
    ASSERT_EQ(count(TDrawingMode::dmText), 1);
    const ZorControl::TDrawTextData& data = *text().Item(0);
    // The item keeps a bar and a price instead of pixels, which ties it to the chart's scale.
    EXPECT_EQ(data.N, info.ConvertXtoN(60));
    EXPECT_EQ(data.Price, info.ConvertYtoP(100));
    EXPECT_FALSE(GHistGraphDrawText);
    EXPECT_EQ(hidden, 1);
    // Enter places the item without leaving it painted, so this first paint shows it and the next
    // one erases it.
    centre.Draw();
    EXPECT_FALSE(clean());
    EXPECT_EQ(centre.HasSelectedObject(63, 105), QStringLiteral("rmMove"));
    centre.Draw();
    EXPECT_TRUE(clean());
}

TEST_F(DrawTextObjTest, EnterWhileATextIsSelectedReplacesIt)
{
    type({60, 100}, QStringLiteral("abc"));
    centre.Draw();
    select({63, 105}, {63, 105});
    // The press is away from the text, yet the edit opens over the selected one with its content
    // filled in. It is also smaller than for a new text: 155 pixels and 20 characters instead of
    // 300 and 30.
    press(TDrawingMode::dmText, {200, 200});
    EXPECT_EQ(edit().pos(), QPoint(info.ConvertNtoX(text().Item(0)->N), 100));
    EXPECT_EQ(edit().width(), 155);
    EXPECT_EQ(edit().maxLength(), 20);
    EXPECT_EQ(edit().text(), QStringLiteral("abc"));
    edit().setText(QStringLiteral("xyz"));
    key(Qt::Key_Return);
    ASSERT_EQ(count(TDrawingMode::dmText), 1);
    EXPECT_EQ(GraphKit::TDrawTextObj::TextOf(*text().Item(0)), QStringLiteral("xyz"));
}

TEST_F(DrawTextObjTest, ATextThatKeptItsHitIsSelectedAndMovedWithTheLine)
{
    type({60, 100}, QStringLiteral("abc"));
    centre.Draw();
    drag(TDrawingMode::dmLine, {50, 200}, {150, 200});
    // This hit stays stored in the text tool because the searches at (100, 200) stop at the line,
    // so the press there selects both.
    centre.HasSelectedObject(63, 105);   // the text
    centre.HasSelectedObject(100, 200);  // the line, found first: the text keeps its hit
    select({100, 200}, {110, 220});
    EXPECT_EQ(text().SelIndex(), 0);
    EXPECT_EQ(centre.GetDrawObj(TDrawingMode::dmLine)->SelIndex(), 0);
    const ZorControl::TDrawTextData& moved = *text().Item(0);
    // The press at x = 60 fell on the bar at 59; the move adds 10 pixels, or two bars, and 20
    // rows.
    EXPECT_EQ(QPoint(info.ConvertNtoX(moved.N), info.ConvertPtoY(moved.Price)), QPoint(69, 120));
    // Text and line have each been painted once at their new places, so one more paint erases
    // both.
    centre.Draw();
    EXPECT_TRUE(clean());
}

}  // namespace

/*
 * Checks how the crosshair and its labels are painted into the chart's back buffer. DrawCursor
 * paints with XOR: it first removes the cursor at the remembered old position, then draws at the
 * new one and remembers that. The picture under the cursor therefore survives only if each erase
 * matches an earlier draw, and the tests compare whole images to prove it. They also cover the
 * limits that hold the cursor inside the plot, the jump to the price after a key, and the label
 * boxes.
 */
#include "ZorControl/quote/intraday/cursor/detail/CursorDraw.h"

#include "CursorTestChart.h"
#include "ZorControl/quote/intraday/cursor/CursorPosition.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <memory>

namespace ZorControl::MinuteCursor {
namespace {

using CursorTest::TCursorChart;

const QColor LabelFrame(0xFA, 0x00, 0x01);
const QColor LabelFill(0x00, 0x00, 0x81);

// A chart whose back buffer holds a picture that is not one colour, so
// that an XOR which does not undo itself shows.
class MinuteCursorDrawTest : public ::testing::Test {
protected:
    // The stock series is written in place, so it relies on the model having already made room for
    // at least 100 minutes. Volumes are cumulative, 100 more each minute.
    MinuteCursorDrawTest()
    {
        chart.FBackBuffer = QImage(chart.FDataRect.size(), QImage::Format_RGB32);
        chart.FBackBuffer.fill(QColor(10, 20, 30));
        QPainter canvas(&chart.FBackBuffer);
        canvas.fillRect(QRect(100, 50, 200, 150), QColor(200, 40, 90));
        chart.TopPrice = 11;
        chart.BottomPrice = 9;
        chart.PreClose = 10;
        auto& series = *chart.FStockMinuteData[0];
        for (int i = 0; i < 100; ++i)
            series[i] = {10.5F, 10.2F, float(100 * (i + 1))};
    }

    // Places the cursor and draws it as a mouse move would. The old position stays in the chart
    // between calls, so a second call also erases the first cursor. The returned copy is
    // independent of the buffer and can be compared after later draws.
    QImage drawAt(int x, int y, bool withLabels = false)
    {
        chart.FCursorX = x;
        chart.FCursorY = y;
        QPainter canvas(&chart.FBackBuffer);
        DrawCursor(chart, canvas, withLabels);
        return chart.FBackBuffer.copy();
    }

    QColor pixel(int x, int y) const { return chart.FBackBuffer.pixelColor(x, y); }

    TCursorChart chart;
};

TEST_F(MinuteCursorDrawTest, TheCursorChangesOnlyItsTwoLinesAndMovingBackRestoresIt)
{
    const QImage before = chart.FBackBuffer.copy();
    const QImage atA = drawAt(200, 120);
    const auto& g = chart.geometry();
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            const bool onHorizontal = y == 120 && x >= g.L && x < g.R - 2;
            const bool onVertical = x == 200 && y > g.priceTop() && y < g.plotBottom() - 1;
            // Where the lines cross, the pixel is XORed twice and is back at its first colour, so
            // the crossing counts as untouched. The mask 0xC0C0C0 leaves the alpha byte alone.
            if (onHorizontal == onVertical)  // off both lines, or where they cross and cancel
                ASSERT_EQ(atA.pixel(x, y), before.pixel(x, y)) << x << "," << y;
            else
                ASSERT_EQ(atA.pixel(x, y), before.pixel(x, y) ^ 0xC0C0C0U) << x << "," << y;
        }
    }
    drawAt(350, 250);
    EXPECT_EQ(chart.FBackBuffer.pixel(200, 100), before.pixel(200, 100)) << "the old line is gone";
    EXPECT_EQ(drawAt(200, 120), atA) << "moved away and back: one cursor";
    EXPECT_EQ(drawAt(200, 120), atA) << "drawn twice at one place: one cursor";
}

TEST_F(MinuteCursorDrawTest, ErasingTheCursorRestoresThePictureAndTheNextOneOnlyDraws)
{
    const QImage before = chart.FBackBuffer.copy();
    const QImage atA = drawAt(200, 120);
    EraseCursor(chart);
    EXPECT_EQ(chart.FBackBuffer, before);
    // An old position of 0, 0 means that no cursor is on the picture. Without this reset the next
    // draw would XOR the erased lines once more and make them visible again.
    EXPECT_EQ(chart.FCursorOldX, 0);
    EXPECT_EQ(chart.FCursorOldY, 0);
    EXPECT_EQ(drawAt(200, 120), atA);
}

TEST_F(MinuteCursorDrawTest, TheCursorStaysInsideThePlot)
{
    drawAt(5, 5);
    EXPECT_EQ(chart.FCursorX, 60);
    EXPECT_EQ(chart.FCursorY, 25);
    drawAt(600, 399);
    EXPECT_EQ(chart.FCursorX, 540) << "R - 2";
    EXPECT_EQ(chart.FCursorY, 377) << "bottom - MB - 1";
    chart.setTab(mtGatherCompetePrice);
    drawAt(62, 100);
    // On the call-auction tab an eighth of the width, 482 / 8 = 60, is taken off the left, so x 62
    // is pushed to 121.
    EXPECT_EQ(chart.FCursorX, 61 + 482 / 8) << "right of the call-auction strip";
}

TEST_F(MinuteCursorDrawTest, OverTheNotAvailablePictureTheCursorStaysAboveTheLowerPane)
{
    chart.TechNA = true;
    // The lower pane starts at 286, so the cursor asked for at 350 stops at 285. The vertical line
    // still marks row 284 and leaves row 287 as it was.
    chart.FBottomRect = QRect(QPoint(61, 286), QPoint(540, 377));
    const QImage before = chart.FBackBuffer.copy();
    drawAt(200, 350);
    EXPECT_EQ(chart.FCursorY, 285);
    EXPECT_NE(chart.FBackBuffer.pixel(200, 284), before.pixel(200, 284));
    EXPECT_EQ(chart.FBackBuffer.pixel(200, 287), before.pixel(200, 287)) << "no line over the picture";
}

TEST_F(MinuteCursorDrawTest, AfterAKeyTheCursorFollowsThePriceAndFillsTheFlyData)
{
    chart.CursorOffset = 20;
    chart.FKeyCursor = true;
    // With the key flag set, the y of 300 is ignored and replaced by the y of the price at the
    // cursor's minute. The x of 100 agrees with slot 20, as 60 + 2 x 20 = 100, and slot 20 is
    // 09:50.
    drawAt(100, 300);
    EXPECT_EQ(chart.FCursorY, CalcNowPriceY(chart, 10.5F, 10, false));
    EXPECT_FLOAT_EQ(chart.FFlyData.Price, 10.5F);
    EXPECT_EQ(chart.FFlyData.TimeText, QStringLiteral("09:50"));
    EXPECT_FALSE(chart.FKeyCursor) << "the next move is the mouse's until a key says otherwise";
}

TEST_F(MinuteCursorDrawTest, LabelsAreBoxedBesideAndBelowTheCursor)
{
    chart.IsDrawLeaf = true;
    // The labels need at least two volume grid lines; with fewer, their texts are empty.
    chart.FVolGridY = {chart.geometry().priceBottom() + 20, chart.geometry().priceBottom() + 40};
    chart.CursorOffset = 20;
    drawAt(100, 120, true);
    const auto& g = chart.geometry();
    EXPECT_EQ(chart.FTimeBoxLeft, 100);
    EXPECT_EQ(pixel(100, g.plotBottom()), LabelFrame) << "time box";
    EXPECT_EQ(pixel(101, g.plotBottom() + 1), LabelFill);
    EXPECT_EQ(pixel(g.left + 1, 120 - 19), LabelFrame) << "left label";
    EXPECT_EQ(pixel(g.R, 120 - 19), LabelFrame) << "right label in the price pane";
    EXPECT_EQ(chart.FLeafY, 120);

    // The buffer is about to be painted over, so the remembered cursor has to be forgotten too.
    // Otherwise the next draw would try to erase lines that are no longer there and so paint them.
    chart.FCursorOldX = chart.FCursorOldY = 0;
    chart.FBackBuffer.fill(Qt::black);
    drawAt(g.R - 5, g.priceBottom() + 30, true);
    EXPECT_EQ(chart.FTimeBoxLeft, g.R - 5 - 40) << "the time box turns left at the right edge";
    EXPECT_EQ(pixel(g.R, g.priceBottom() + 30 - 19), QColor(Qt::black)) << "no right label below the price pane";
}

// The grid lines are set, so the missing labels can only be due to the leaf option, which this
// test leaves at its default.
TEST_F(MinuteCursorDrawTest, NoLabelsWithoutTheLeafOption)
{
    chart.FVolGridY = {chart.geometry().priceBottom() + 20, chart.geometry().priceBottom() + 40};
    chart.FBackBuffer.fill(Qt::black);
    drawAt(100, 120, true);
    EXPECT_EQ(pixel(100, chart.geometry().plotBottom()), QColor(Qt::black));
    EXPECT_EQ(pixel(chart.geometry().left + 1, 120 - 19), QColor(Qt::black));
}

}  // namespace
}  // namespace ZorControl::MinuteCursor

// The drawing-tool bar: its buttons and pictures, the chart's drawing mode it
// sets and follows, and dragging it within its parent.
#include "IntradayChartL2/drawtool/DrawLineTool.h"

#include "ZorControl/kline/vcl/KLineVcl.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

using IntradayChartL2::TDrawLineTool;
using IntradayChartL2::TSpeedButtonEx;
using ZorControl::TDrawingMode;

// Twelve pictures 30 by 20, picture i filled with grey level 10 x i; none for 12.
QList<QPixmap> Pictures()
{
    QList<QPixmap> pictures;
    for (int i = 0; i < 12; ++i) {
        QPixmap picture(30, 20);
        // The grey level identifies the picture, so a single pixel of a glyph tells which one it
        // came from: level 70 means picture 7.
        picture.fill(QColor(10 * i, 10 * i, 10 * i));
        pictures << picture;
    }
    return pictures;
}

class DrawLineToolTest : public ::testing::Test {
protected:
    DrawLineToolTest()
    {
        parent.resize(400, 300);
        bar->SetImageList(Pictures());
        parent.show();
        bar->show();
    }

    TSpeedButtonEx& button(int i) { return *bar->Buttons()[i]; }

    // Declared before the chart and the bar because both are built from it. The chart is its Qt
    // child and is deleted with it, so no test deletes it.
    QWidget parent;
    ZorControl::TKLineVcl* chart = new ZorControl::TKLineVcl(&parent);
    TDrawLineTool* bar = IntradayChartL2::MakeDrawLineTool(parent, *chart);
};

TEST_F(DrawLineToolTest, ButtonsLineUpFromTheLeftMargin)
{
    // Six buttons of 30, a delimiter of 5 and a margin of 3 on either side give a width of 191.
    // The height is the picture's 20 plus the same two margins.
    EXPECT_EQ(bar->size(), QSize(6 + 6 * 30 + 5, 26));
    EXPECT_EQ(button(0).DrawingMode, 2);
    EXPECT_EQ(button(0).toolTip(), QStringLiteral("直线"));
    EXPECT_EQ(button(2).DrawingMode, 3) << "golden section third";
    EXPECT_EQ(button(0).geometry(), QRect(3, 3, 30, 20));
    // The delimiter at index 5 takes 5 pixels, so the last button starts at 3 + 150 + 5 = 158.
    EXPECT_EQ(button(6).geometry(), QRect(3 + 5 * 30 + 5, 3, 30, 20));
}

TEST_F(DrawLineToolTest, TheDelimiterIsDisabledAndAMissingPictureLeavesItWithoutGlyph)
{
    const TSpeedButtonEx& delimiter = button(5);
    EXPECT_FALSE(delimiter.isEnabled());
    EXPECT_EQ(delimiter.width(), 5);
    EXPECT_TRUE(delimiter.Glyph().isNull()) << "picture 12 is missing";

    QList<QPixmap> pictures = Pictures();
    // The copy becomes picture 12. Filling it red detaches it from picture 11, which keeps its
    // grey.
    pictures << pictures[11];
    pictures.back().fill(Qt::red);
    bar->SetImageList(pictures);
    const QImage glyph = delimiter.Glyph().toImage();
    // A glyph holds four frames side by side, each as wide as its button. For the delimiter that
    // is 4 times 5, so the picture of width 30 ends up in frames of 5, sampled near their middle.
    ASSERT_EQ(glyph.size(), QSize(4 * 5, 20));
    for (int frame = 0; frame < 4; ++frame)
        EXPECT_EQ(glyph.pixelColor(frame * 5 + 2, 10), QColor(Qt::red)) << frame;
}

TEST_F(DrawLineToolTest, AButtonsFramesShowItsUpAndDownPictures)
{
    const QImage glyph = button(1).Glyph().toImage();
    ASSERT_EQ(glyph.size(), QSize(4 * 30, 20));
    // The four samples lie in the middle of the 30-pixel frames. Button 1 takes picture 1 for up
    // and disabled, and picture 7, six further on, for clicked and down.
    EXPECT_EQ(glyph.pixelColor(15, 10), QColor(10, 10, 10)) << "up: picture 1";
    EXPECT_EQ(glyph.pixelColor(45, 10), QColor(10, 10, 10)) << "disabled: picture 1";
    EXPECT_EQ(glyph.pixelColor(75, 10), QColor(70, 70, 70)) << "clicked: picture 7";
    EXPECT_EQ(glyph.pixelColor(105, 10), QColor(70, 70, 70)) << "down: picture 7";
}

TEST_F(DrawLineToolTest, ClickingAPressedButtonAgainReleasesItAndTheChartsMode)
{
    button(0).click();
    EXPECT_TRUE(button(0).isChecked());
    EXPECT_EQ(chart->GetDrawingMode(), TDrawingMode::dmLine);
    button(1).click();
    EXPECT_FALSE(button(0).isChecked()) << "one button down at most";
    EXPECT_EQ(chart->GetDrawingMode(), TDrawingMode::dmPLine);
    // The buttons exclude one another, yet the pressed one can be released by a second click,
    // which leaves none down and the chart in dmNone.
    button(1).click();
    EXPECT_FALSE(button(1).isChecked());
    EXPECT_EQ(chart->GetDrawingMode(), TDrawingMode::dmNone);
}

TEST_F(DrawLineToolTest, FollowsTheChartsModeEveryTenthOfASecondWhileVisible)
{
    EXPECT_TRUE(bar->SyncTimer().isActive());
    EXPECT_EQ(bar->SyncTimer().interval(), 100);
    button(4).click();
    chart->SetDrawingMode(TDrawingMode::dmSelect);  // the chart finished the text
    // The timeout signal is triggered by name, so the test need not wait the 100 milliseconds and
    // still goes through the timer's real connection.
    QMetaObject::invokeMethod(&bar->SyncTimer(), "timeout");
    EXPECT_FALSE(button(4).isChecked()) << "at the timer's next tick";

    chart->SetDrawingMode(TDrawingMode::dmGanLine);
    // Calling DoTimer directly is the same step without the signal. It must also press a button
    // when the chart enters a mode by itself.
    bar->DoTimer();
    EXPECT_TRUE(button(3).isChecked());

    bar->hide();
    // The timer is tied to visibility, so a hidden bar does not keep polling the chart.
    EXPECT_FALSE(bar->SyncTimer().isActive());
}

TEST_F(DrawLineToolTest, NoneAndSelectCountAsTheSameMode)
{
    // setChecked does not emit clicked, so the mode stays at none while the button looks pressed.
    // If dmSelect counted as a change, updating the buttons would release it.
    button(2).setChecked(true);
    bar->SetCurDrawingMode(TDrawingMode::dmSelect);
    EXPECT_TRUE(button(2).isChecked());
}

TEST_F(DrawLineToolTest, CloseHidesTheBarAndEndsDrawing)
{
    button(0).click();
    // Button 6 closes the bar. It must not stay pressed itself, and the line mode started by
    // button 0 has to end with it.
    button(6).click();
    EXPECT_TRUE(bar->isHidden());
    EXPECT_FALSE(button(6).isChecked());
    EXPECT_EQ(chart->GetDrawingMode(), TDrawingMode::dmNone);
}

TEST_F(DrawLineToolTest, DraggingPastTheParentsEdgeLeavesTheBarFlush)
{
    bar->move(50, 50);
    const auto send = [&](QEvent::Type type, QPoint global) {
        // The local position stays at 1, 1 while the global one changes, so the drag has to be
        // measured in global coordinates.
        QMouseEvent event(type, QPointF(1, 1), QPointF(global), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(bar, &event);
    };
    send(QEvent::MouseButtonPress, {500, 500});
    send(QEvent::MouseMove, {1500, 400});
    // The pointer moved by +1000 and -100, which would put the bar at 1050, -50. It is held within
    // the parent at 400 - 191 = 209 and 0.
    EXPECT_EQ(bar->pos(), QPoint(400 - bar->width(), 0));
    send(QEvent::MouseButtonRelease, {1500, 400});
    // This move still reports the left button as held, so it is the release event that must end
    // the drag, not the button state of later moves.
    send(QEvent::MouseMove, {0, 0});
    EXPECT_EQ(bar->pos(), QPoint(400 - bar->width(), 0)) << "no drag after release";
}

}  // namespace

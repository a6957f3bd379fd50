/*
 * Exercises a pie chart's legend against a real item list: its default look, where its rows lie,
 * what it paints and how it answers the mouse. A shared fixture binds one legend to one list and
 * records the reported clicks. Expected positions are worked out from ItemRect, GetMaxCapLen and
 * the font metrics, so they hold for whatever font the machine supplies. The mouse tests send a
 * move before the press, so that the hovered row is set when the press arrives. The last tests
 * destroy the legend inside its own click handler, or one of a bound pair before the other.
 */
#include "ZorControl/general/piechart/detail/ZORPieCaption.h"

#include "../grids/GridsTestSupport.h"
#include "ZorControl/general/piechart/detail/ZorChartDatas.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace ZorControl;

namespace {

// An unusual colour that the legend itself does not paint in these tests, so a pixel that still
// has it was left untouched.
const QColor CaptionBackground(1, 2, 3);

// The five sample items in a 300 x 300 legend.
class PieCaptionTest : public ::testing::Test {
protected:
    PieCaptionTest()
    {
        legend.resize(300, 300);
        legend.SetChartDatas(&datas);
        // The handler checks its sender and list on every call, so the tests only need to compare
        // the recorded indexes.
        legend.SetOnCaptionClick([this](QObject* sender, TZorChartDatas* list, int index) {
            EXPECT_EQ(sender, &legend);
            EXPECT_EQ(list, &datas);
            clicks.push_back(index);
        });
    }

    QPoint middleOf(int index) const { return legend.ItemRect(index).center(); }

    // Declared before the legend, so it is destroyed after it and the legend is never left bound
    // to a dead list at teardown.
    TZorChartDatas datas;
    TZORPieCaption legend;
    std::vector<int> clicks;
};

TEST(ZORPieCaptionPropTest, StartsWithTheDesignedLook)
{
    TZORPieCaption legend;
    const TZORPieCaptionProp& prop = *legend.GetCaptionProp();
    EXPECT_EQ(prop.GetFont().font.family(), QStringLiteral("宋体"));
    EXPECT_EQ(prop.GetFont().font.pointSize(), 9);
    EXPECT_EQ(prop.GetFont().color, clBlack);
    EXPECT_EQ(prop.GetSelectColor(), clRed);
    EXPECT_EQ(prop.GetFrameColor(), clYellow);
    EXPECT_EQ(prop.GetGraphWidth(), 12);
    EXPECT_EQ(prop.GetGraphHeight(), 12);
    EXPECT_EQ(legend.GetSelectedIndex(), -1);
    EXPECT_EQ(legend.GetHoverIndex(), -1);
}

// The graph size stays with the receiving legend: the source has 30 x 40, yet the target keeps its
// default 12 x 12 after the copy.
TEST(ZORPieCaptionPropTest, SetCaptionPropCopiesFontSelectColourAndFrameColourOnly)
{
    TZORPieCaption source;
    TZORPieCaptionProp& from = *source.GetCaptionProp();
    from.SetFont(makeFont(QStringLiteral("Sans"), 20, clWhite));
    from.SetSelectColor(clGreen);
    from.SetFrameColor(clNavy);
    from.SetGraphWidth(30);
    from.SetGraphHeight(40);
    TZORPieCaption legend;
    legend.SetCaptionProp(&from);
    const TZORPieCaptionProp& prop = *legend.GetCaptionProp();
    EXPECT_EQ(prop.GetFont(), from.GetFont());
    EXPECT_EQ(prop.GetSelectColor(), clGreen);
    EXPECT_EQ(prop.GetFrameColor(), clNavy);
    EXPECT_EQ(prop.GetGraphWidth(), 12);
    EXPECT_EQ(prop.GetGraphHeight(), 12);
}

// A row starts at x = 5 and ends with the colour box, which is 12 wide and begins at capLen + 7,
// so the first column past it is capLen + 19. The + 1 is there because QRect::right() is the last
// column inside the rectangle.
TEST_F(PieCaptionTest, RowsAreOneLineAndEightPixelsApart)
{
    const int lineHeight = QFontMetrics(legend.GetCaptionProp()->GetFont().font).height();
    const int capLen = legend.GetMaxCapLen();
    for (int i = 0; i < 5; ++i) {
        const QRect row = legend.ItemRect(i);
        EXPECT_EQ(row.left(), 5);
        EXPECT_EQ(row.top(), i * (lineHeight + 8) + 5);
        EXPECT_EQ(row.height(), lineHeight);
        EXPECT_EQ(row.right() + 1, capLen + 12 + 7);
    }
}

// The blanks around "ab" do not count, and the widest caption gets 1 added. With no list the
// widest is 0, which leaves 1.
TEST_F(PieCaptionTest, GetMaxCapLenMeasuresTrimmedCaptions)
{
    datas.Clear();
    datas.Add(QStringLiteral("   ab   "), 1, clRed, QString());
    datas.Add(QStringLiteral("a"), 1, clRed, QString());
    const QFontMetrics metrics(legend.GetCaptionProp()->GetFont().font);
    EXPECT_EQ(legend.GetMaxCapLen(), metrics.horizontalAdvance(QStringLiteral("ab")) + 1);
    TZORPieCaption unbound;
    EXPECT_EQ(unbound.GetMaxCapLen(), 1);
}

// Samples sit on both sides of each edge. A box spans capLen + 7 to capLen + 18, with white
// outline columns at the ends and the item's colour between them. The frame's right side is at
// capLen + 21, so capLen + 32 must still be background.
TEST_F(PieCaptionTest, PaintsAColourBoxPerItemInsideTheFrame)
{
    const QImage image = shotOver(legend, CaptionBackground);
    const int capLen = legend.GetMaxCapLen();
    for (int i = 0; i < 5; ++i) {
        const int top = legend.ItemRect(i).top();
        EXPECT_EQ(tcolorOf(image.pixelColor(capLen + 12, top + 6)), datas.GetPieDataItems(i)->GetColor()) << i;
        EXPECT_EQ(image.pixelColor(capLen + 7, top + 6), QColor(Qt::white)) << i;  // the box's outline
        EXPECT_EQ(image.pixelColor(capLen + 7 + 11, top + 6), QColor(Qt::white)) << i;
    }
    // The fifth row ends at 5 * (height + 8) - 4, so the frame's lower edge lies 8 pixels below
    // it.
    const int bottom = (QFontMetrics(legend.GetCaptionProp()->GetFont().font).height() + 8) * 5 + 4;
    EXPECT_EQ(tcolorOf(image.pixelColor(1, 20)), clYellow);
    EXPECT_EQ(tcolorOf(image.pixelColor(20, bottom)), clYellow);
    EXPECT_EQ(tcolorOf(image.pixelColor(capLen + 12 + 9, 20)), clYellow);
    EXPECT_EQ(image.pixelColor(capLen + 12 + 20, 20), CaptionBackground);
    EXPECT_EQ(image.pixelColor(20, bottom + 10), CaptionBackground);
}

// The pixel (1, 20) is on the frame's left side when there are items, so background there means
// that not even an empty frame is drawn.
TEST_F(PieCaptionTest, AnEmptyOrMissingListPaintsNothing)
{
    datas.Clear();
    EXPECT_EQ(shotOver(legend, CaptionBackground).pixelColor(1, 20), CaptionBackground);
    legend.SetChartDatas(nullptr);
    EXPECT_EQ(shotOver(legend, CaptionBackground).pixelColor(1, 20), CaptionBackground);
}

TEST_F(PieCaptionTest, HoveringAnItemMarksItAndShowsTheHandCursor)
{
    sendMouse(legend, QEvent::MouseMove, middleOf(2));
    EXPECT_EQ(legend.GetHoverIndex(), 2);
    EXPECT_EQ(legend.cursor().shape(), Qt::PointingHandCursor);
    // This point is clear of the five rows, so the move has to undo both the hover index and the
    // cursor.
    sendMouse(legend, QEvent::MouseMove, QPoint(290, 290));
    EXPECT_EQ(legend.GetHoverIndex(), -1);
    EXPECT_EQ(legend.cursor().shape(), Qt::ArrowCursor);
}

TEST_F(PieCaptionTest, ClickingTheHoveredItemSelectsAndReportsIt)
{
    sendMouse(legend, QEvent::MouseMove, middleOf(3));
    sendMouse(legend, QEvent::MouseButtonPress, middleOf(3));
    EXPECT_EQ(legend.GetSelectedIndex(), 3);
    EXPECT_EQ(clicks, std::vector<int>{3});

    // A press away from the rows neither clears the selection nor reports a click: item 3 stays
    // selected and the record still has one entry.
    sendMouse(legend, QEvent::MouseMove, QPoint(290, 290));
    sendMouse(legend, QEvent::MouseButtonPress, QPoint(290, 290));
    EXPECT_EQ(legend.GetSelectedIndex(), 3);
    EXPECT_EQ(clicks, std::vector<int>{3});
}

// The hover was set while row 4 existed, but only row 0 is left when the press arrives. An index
// from an earlier move must therefore not reach the handler or the selection.
TEST_F(PieCaptionTest, AClickAfterTheListShrankReportsNothing)
{
    sendMouse(legend, QEvent::MouseMove, middleOf(4));
    datas.Clear();
    datas.Add(QStringLiteral("x"), 1, clRed, QString());
    sendMouse(legend, QEvent::MouseButtonPress, middleOf(4));
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(legend.GetSelectedIndex(), -1);
}

TEST_F(PieCaptionTest, SelectedAndHoveredCaptionsTakeTheSelectColour)
{
    sendMouse(legend, QEvent::MouseMove, middleOf(1));
    sendMouse(legend, QEvent::MouseButtonPress, middleOf(1));
    sendMouse(legend, QEvent::MouseMove, middleOf(2));
    // Set after the mouse events, which shows that the colour is looked up when a caption is drawn
    // and not stored at selection time.
    legend.GetCaptionProp()->SetSelectColor(clGreen);
    // Only the painter's pen is read, so the image's pixels need no initial fill.
    QImage image(1, 1, QImage::Format_ARGB32);
    QPainter canvas(&image);
    for (const auto& [index, colour] : std::vector<std::pair<int, TColor>>{{0, clBlack}, {1, clGreen}, {2, clGreen}}) {
        legend.setCanvasFontColor(canvas, index);
        EXPECT_EQ(tcolorOf(canvas.pen().color()), colour) << index;
    }
}

// Once the callback has returned, the press handling must not use the legend's members, because
// the object may be gone. The handler counts before it deletes, so it uses none of its captures
// afterwards.
TEST(ZORPieCaptionClickTest, TheClickHandlerMayFreeTheLegend)
{
    TZorChartDatas datas;
    auto* legend = new TZORPieCaption;
    legend->resize(300, 300);
    legend->SetChartDatas(&datas);
    int clicks = 0;
    legend->SetOnCaptionClick([&](QObject*, TZorChartDatas*, int) {
        ++clicks;
        delete legend;
    });
    const QPoint item = legend->ItemRect(0).center();
    sendMouse(*legend, QEvent::MouseMove, item);
    sendMouse(*legend, QEvent::MouseButtonPress, item);
    EXPECT_EQ(clicks, 1);
}

// Whichever side dies first has to detach itself: the list clears the legend's pointer, and the
// legend leaves the list's set of controls to notify. The final count of 6 is the five sample
// items plus the added one.
TEST(ZORPieCaptionBindingTest, ALegendAndItsListMayGoInEitherOrder)
{
    auto datas = std::make_unique<TZorChartDatas>();
    auto legend = std::make_unique<TZORPieCaption>();
    legend->SetChartDatas(datas.get());
    datas.reset();
    EXPECT_EQ(legend->GetDatas(), nullptr);

    TZorChartDatas kept;
    legend->SetChartDatas(&kept);
    legend.reset();
    kept.Add(QStringLiteral("x"), 1, clRed, QString());  // notifies no destroyed legend
    EXPECT_EQ(kept.GetCount(), 6);
}

}  // namespace

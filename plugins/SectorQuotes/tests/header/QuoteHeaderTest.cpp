// The two-band header widget: columns, mouse clicks, moves and resizes,
// sideways scrolling and painting.
#include "SectorQuotes/header/QuoteHeader.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

using namespace SectorQuotes;
using TSortState = TQuoteHeader::TSortState;

// Drives a real header widget with synthetic mouse events and off-screen renders, then checks
// column order, widths, sort mark and pixel colours. The fixture loads one fixed set of columns,
// so the x positions used in the tests follow from the widths 50, 60, 80 and three times 100. Its
// callbacks record clicks, moves and resizes in members that the tests compare after each gesture.
// The paint fixture adds a flat, distinct colour for each painted part, so one pixel is enough to
// tell which part was drawn there.
TQuoteColumn WidgetColumn(const char* caption, int width, THeaderBand band, bool visible = true)
{
    TQuoteColumn column;
    column.Name = QString::fromUtf8(caption);
    column.Caption = QString::fromUtf8(caption);
    column.Width = width;
    column.Band = band;
    column.Visible = visible;
    return column;
}

// Fixed 0..50, 50..110, 110..190; movable A 190..290, B 290..390, C 390..490;
// a hidden column last.
std::vector<TQuoteColumn> WidgetSampleColumns()
{
    return {WidgetColumn("序号", 50, THeaderBand::Fixed),     WidgetColumn("代码", 60, THeaderBand::Fixed),
            WidgetColumn("名称", 80, THeaderBand::Fixed),     WidgetColumn("A", 100, THeaderBand::Movable),
            WidgetColumn("B", 100, THeaderBand::Movable),     WidgetColumn("C", 100, THeaderBand::Movable),
            WidgetColumn("D", 70, THeaderBand::Movable, false)};
}

// Sends one event straight to the widget at a fixed height of 10. sendEvent is synchronous, so the
// header has handled the event and run its callbacks by the time this returns.
void WidgetMouse(QWidget& widget, QEvent::Type type, int x, Qt::MouseButton button = Qt::LeftButton)
{
    const QPointF at(x, 10);
    // Follows Qt's convention: a release no longer counts its button as held, while a move names
    // no button of its own but still reports the held one. A move without a held button would not
    // look like a drag.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, at, widget.mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : button, held,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
}

// A full left-button gesture with a stop halfway: 240 to 440 sends a press at 240, moves at 340
// and 440, and a release at 440. One such drag is expected to raise a single callback, however
// many moves it contains.
void WidgetDrag(QWidget& widget, int from, int to)
{
    WidgetMouse(widget, QEvent::MouseButtonPress, from);
    WidgetMouse(widget, QEvent::MouseMove, (from + to) / 2);
    WidgetMouse(widget, QEvent::MouseMove, to);
    WidgetMouse(widget, QEvent::MouseButtonRelease, to);
}

QStringList WidgetCaptionsOf(const TQuoteHeader& header)
{
    QStringList captions;
    for (const TQuoteColumn& column : header.Columns())
        captions << column.Caption;
    return captions;
}

QImage WidgetShot(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_RGB32);
    // Magenta is not among the colours the tests expect, so a pixel the header leaves unpainted
    // fails the comparison instead of matching by accident.
    image.fill(Qt::magenta);
    widget.render(&image);
    return image;
}

QImage WidgetPlain(QSize size, const QColor& color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

class QuoteHeaderTest : public ::testing::Test {
protected:
    // The 500 pixel width leaves 490..500 free to the right of the last visible column, which the
    // paint tests probe at x 495. The callbacks are attached after the columns and size are set,
    // so nothing from the setup itself is counted.
    void SetUp() override
    {
        header.SetColumns(WidgetSampleColumns());
        header.resize(500, 30);
        header.show();
        header.SetOnColumnClick([this](int column) { clicks.push_back(column); });
        header.SetOnHeaderMoved([this] { ++moves; });
        header.SetOnChangedColumnsWidth([this] { ++resizes; });
    }

    TQuoteHeader header;
    std::vector<int> clicks;
    int moves = 0;
    int resizes = 0;
};

TEST_F(QuoteHeaderTest, TheTableReadsTheColumnsAndTheRowHeight)
{
    const std::vector<THeaderColumn> columns = header.HeaderColumns();
    // Seven includes the hidden column. The check is an ASSERT because the lines below index up to
    // 6 and must not run on a shorter vector.
    ASSERT_EQ(columns.size(), 7u);
    EXPECT_EQ(columns[2].Caption, u"名称"_qs);
    EXPECT_EQ(columns[2].Band, THeaderBand::Fixed);
    EXPECT_EQ(columns[3].Band, THeaderBand::Movable);
    EXPECT_EQ(columns[3].Width, 100);
    EXPECT_FALSE(columns[6].Visible);
    EXPECT_EQ(header.FixedBandCount(), 3);
    EXPECT_EQ(header.DefaultRowHeight(), TQuoteHeader::DesignRowHeight);
    header.SetDefaultRowHeight(19);
    EXPECT_EQ(header.DefaultRowHeight(), 19);
}

TEST_F(QuoteHeaderTest, WidthOperationsOfTheForm)
{
    // 50 + 60 + 80 + 3 * 100 = 490; the 70 of the hidden column is left out.
    EXPECT_EQ(header.VisibleCaptionedWidth(), 490);
    // 50 becomes 75 and 60 becomes 90. The third column is then set to 140 directly, replacing its
    // scaled width.
    header.ScaleWidths(1.5L);
    EXPECT_EQ(header.Columns()[0].Width, 75);
    EXPECT_EQ(header.Columns()[1].Width, 90);
    header.SetColumnWidth(header.IndexOfCaption(u"名称"_qs), 140);
    EXPECT_EQ(header.Columns()[2].Width, 140);
    EXPECT_EQ(header.IndexOfName(u"C"_qs), 5);
    EXPECT_EQ(header.IndexOfName(u"none"_qs), -1);
}

// A shift of two pixels between press and release, 240 to 242, still counts as a click and not as
// a move. Both points lie in A, column 3, which spans 190..290.
TEST_F(QuoteHeaderTest, AClickOnATitleReportsItsColumn)
{
    WidgetMouse(header, QEvent::MouseButtonPress, 240);
    WidgetMouse(header, QEvent::MouseButtonRelease, 242);
    WidgetMouse(header, QEvent::MouseButtonPress, 20);
    WidgetMouse(header, QEvent::MouseButtonRelease, 20);
    // The right button does not click.
    WidgetMouse(header, QEvent::MouseButtonPress, 240, Qt::RightButton);
    WidgetMouse(header, QEvent::MouseButtonRelease, 240, Qt::RightButton);
    EXPECT_EQ(clicks, (std::vector<int>{3, 0}));
    EXPECT_EQ(moves, 0);
    EXPECT_EQ(resizes, 0);
}

TEST_F(QuoteHeaderTest, DraggingARightEdgeResizesDownToTheMinimumWidth)
{
    // The edge is grabbed one pixel to the right of 290. The width changes by the distance
    // dragged, 330 - 291 = 39, and not to the pointer's position, so 100 becomes 139.
    WidgetDrag(header, 291, 330);
    EXPECT_EQ(header.Columns()[3].Width, 139);
    EXPECT_EQ(resizes, 1);
    // A's right edge is now at 190 + 139 = 329. Dragging it 229 pixels left would give a negative
    // width, so the width stops at the minimum.
    WidgetDrag(header, 329, 100);
    EXPECT_EQ(header.Columns()[3].Width, TQuoteColumn::DefaultMinWidth);
    EXPECT_EQ(resizes, 2);
    EXPECT_TRUE(clicks.empty());
    // Four pixels off an edge is a press on a title.
    WidgetMouse(header, QEvent::MouseButtonPress, 54);
    WidgetMouse(header, QEvent::MouseButtonRelease, 54);
    EXPECT_EQ(clicks, std::vector<int>{1});
    clicks.clear();
    // A press on an edge released where it started changes nothing.
    WidgetMouse(header, QEvent::MouseButtonPress, 50);
    WidgetMouse(header, QEvent::MouseButtonRelease, 50);
    EXPECT_EQ(resizes, 2);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(QuoteHeaderTest, AColumnMovesWithinItsBandAndKeepsItsSortMark)
{
    header.SetSortState(3, TSortState::Descending);
    // The press lands in A and the drop in C (390..490), so A goes behind C but stays ahead of the
    // hidden D. The sort mark travels with the column, from index 3 to 5.
    WidgetDrag(header, 240, 440);
    EXPECT_EQ(WidgetCaptionsOf(header),
              (QStringList{u"序号"_qs, u"代码"_qs, u"名称"_qs, u"B"_qs, u"C"_qs, u"A"_qs, u"D"_qs}));
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(header.SortedColumn(), 5);
    EXPECT_EQ(header.SortState(5), TSortState::Descending);

    // Dropped over the fixed band, a movable column becomes the band's first.
    WidgetDrag(header, 440, 20);
    // All three movable columns are 100 wide, so after the first move A occupies 390..490 and a
    // press at 440 picks it up again.
    EXPECT_EQ(WidgetCaptionsOf(header).mid(3, 3), (QStringList{u"A"_qs, u"B"_qs, u"C"_qs}));
    EXPECT_EQ(header.SortedColumn(), 3);

    // A fixed column dropped over the movable band becomes the fixed band's last.
    WidgetDrag(header, 80, 440);
    // The press at 80 takes the second column (50..110). Its drop point lies in the other band,
    // yet it ends at index 2 and keeps its own band.
    EXPECT_EQ(WidgetCaptionsOf(header).mid(0, 4), (QStringList{u"序号"_qs, u"名称"_qs, u"代码"_qs, u"A"_qs}));
    EXPECT_EQ(header.Columns()[2].Band, THeaderBand::Fixed);
    EXPECT_EQ(moves, 3);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(QuoteHeaderTest, AtMostOneColumnIsSorted)
{
    header.SetSortState(3, TSortState::Descending);
    header.SetSortState(4, TSortState::Ascending);
    EXPECT_EQ(header.SortState(3), TSortState::None);
    EXPECT_EQ(header.SortState(4), TSortState::Ascending);
    // Setting None on a column that does not hold the mark leaves the mark where it is, on column
    // 4.
    header.SetSortState(3, TSortState::None);
    EXPECT_EQ(header.SortedColumn(), 4);
    header.ClearSortState();
    EXPECT_EQ(header.SortedColumn(), -1);
    header.SetSortState(4, TSortState::Ascending);
    // Loading columns drops the mark even though the same set is loaded again.
    header.SetColumns(WidgetSampleColumns());
    EXPECT_EQ(header.SortedColumn(), -1);
}

// The expected values follow position * (bandWidth - visibleWidth) / (maximum - pageSize), held
// between 0 and the band's overhang. For position 40 that is 40 * (300 - 210) / (100 - 20) = 45.
// The cases where maximum does not exceed pageSize would make the divisor zero or negative, and
// they expect 0.
TEST(QuoteHeaderScrollTest, LeftCoordinateOfAScrollPosition)
{
    struct TCase {
        int position, maximum, pageSize, bandWidth, visibleWidth, left;
    };
    const TCase cases[] = {
        {0, 100, 20, 300, 210, 0},    {40, 100, 20, 300, 210, 45},  {80, 100, 20, 300, 210, 90},
        {100, 100, 20, 300, 210, 90},  // beyond the range: the band's end
        {10, 20, 20, 300, 210, 0},     // no range: maximum equals the page size
        {10, 10, 20, 300, 210, 0},     // maximum below the page size
        {40, 100, 20, 200, 210, 0},    // the band fits the view
        {-5, 100, 20, 300, 210, 0},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TQuoteHeader::LeftCoordOfScroll(c.position, c.maximum, c.pageSize, c.bandWidth, c.visibleWidth),
                  c.left)
            << c.position << " " << c.maximum << " " << c.pageSize << " " << c.bandWidth;
}

TEST_F(QuoteHeaderTest, ScrollingMovesTheMovableBandUnderTheFixedOne)
{
    // The fixed band takes 190 of the 400 pixels and leaves 210 for a movable band of 300, so the
    // left coordinate can reach at most 90. The request for 500 is cut to that.
    header.resize(400, 30);
    EXPECT_EQ(header.ScrollableBandWidth(), 300);
    EXPECT_EQ(header.ScrollableVisibleWidth(), 210);
    header.SetLeftCoord(500);
    EXPECT_EQ(header.LeftCoord(), 90);
    EXPECT_EQ(header.ColumnAt(150), 2);
    // Past the fixed band the left coordinate is added to x: 195 + 90 = 285 is still in A, 205 +
    // 90 = 295 is in B. At 150 the fixed band is hit without any shift.
    EXPECT_EQ(header.ColumnAt(195), 3);
    EXPECT_EQ(header.ColumnAt(205), 4);
    WidgetMouse(header, QEvent::MouseButtonPress, 250);
    WidgetMouse(header, QEvent::MouseButtonRelease, 250);
    EXPECT_EQ(clicks, std::vector<int>{4});
    header.SetLeftCoord(-3);
    EXPECT_EQ(header.LeftCoord(), 0);
}

class QuoteHeaderPaintTest : public QuoteHeaderTest {
protected:
    void SetUp() override
    {
        // The base setup must come first, because the bar picture is made in the size it gives the
        // header.
        QuoteHeaderTest::SetUp();
        header.SetBarPicture(WidgetPlain(header.size(), QColor(10, 20, 30)));
        header.SetTitleLineColors({QColor(200, 0, 0), QColor(0, 200, 0)});
        // The first picture marks an ascending column (blue), the second a descending one
        // (yellow).
        header.SetSortPictures(WidgetPlain(QSize(13, 23), QColor(0, 0, 250)),
                               WidgetPlain(QSize(13, 23), QColor(250, 250, 0)));
        header.SetDrawSorted(true);
    }
};

TEST_F(QuoteHeaderPaintTest, TitlesShowTheBarPictureAndTheirTwoLines)
{
    const QImage image = WidgetShot(header);
    // The probe sits near A's left and bottom edges, away from the two lines. Those fill the last
    // two pixel columns of a title: 288 and 289 for A, and 48 for the first of them on the column
    // ending at 50.
    EXPECT_EQ(image.pixelColor(193, 27), QColor(10, 20, 30));
    EXPECT_EQ(image.pixelColor(288, 15), QColor(200, 0, 0));
    EXPECT_EQ(image.pixelColor(289, 15), QColor(0, 200, 0));
    EXPECT_EQ(image.pixelColor(48, 2), QColor(200, 0, 0));
    EXPECT_EQ(image.pixelColor(495, 15), QColor(10, 20, 30));
}

TEST_F(QuoteHeaderPaintTest, WithoutAPictureTitlesTakeTheHeaderColourAndTheRestTheBandColour)
{
    header.SetBarPicture(QImage());
    header.SetColor(QColor(40, 40, 40));
    header.SetBandColor(QColor(0, 60, 0));
    const QImage image = WidgetShot(header);
    EXPECT_EQ(image.pixelColor(193, 27), QColor(40, 40, 40));
    // x 495 lies beyond the last column. With a bar picture it shows the picture, without one the
    // band colour and not the title colour.
    EXPECT_EQ(image.pixelColor(495, 15), QColor(0, 60, 0));
}

TEST_F(QuoteHeaderPaintTest, TheSortedColumnShowsItsArrowAtItsRightEdge)
{
    header.SetSortState(3, TSortState::Descending);
    QImage image = WidgetShot(header);
    // WidgetColumn A ends at 290: the arrow spans 275..287, rows 0..22 of its 23.
    EXPECT_EQ(image.pixelColor(276, 1), QColor(250, 250, 0));
    EXPECT_EQ(image.pixelColor(286, 22), QColor(250, 250, 0));
    EXPECT_EQ(image.pixelColor(276, 27), QColor(10, 20, 30));
    // B ends at 390, so its arrow would cover 375..387. Probing 276 and 376 before and after the
    // switch shows that the old arrow goes when the new one appears.
    EXPECT_EQ(image.pixelColor(376, 1), QColor(10, 20, 30));
    header.SetSortState(4, TSortState::Ascending);
    image = WidgetShot(header);
    EXPECT_EQ(image.pixelColor(376, 1), QColor(0, 0, 250));
    EXPECT_EQ(image.pixelColor(276, 1), QColor(10, 20, 30));
}

TEST_F(QuoteHeaderPaintTest, NoArrowBeforeTheFirstBoardOpens)
{
    header.SetDrawSorted(false);
    header.SetSortState(3, TSortState::Descending);
    EXPECT_EQ(WidgetShot(header).pixelColor(276, 1), QColor(10, 20, 30));
    // Turning the drawing off hides the arrow but keeps the mark, unlike the cases in the next
    // test, where painting removes it.
    EXPECT_EQ(header.SortedColumn(), 3);
}

TEST_F(QuoteHeaderPaintTest, OfflineOrOnTheNumberColumnPaintingClearsTheMark)
{
    header.SetSortState(0, TSortState::Descending);
    // The render has to come before the SortedColumn check, since painting is what clears the
    // mark. The first column ends at 50, so an arrow there would cover 35..47, and 36 is the
    // matching probe.
    EXPECT_EQ(WidgetShot(header).pixelColor(36, 1), QColor(10, 20, 30));
    EXPECT_EQ(header.SortedColumn(), -1);

    bool online = false;
    // The query captures the local by reference, so changing the variable alters what the next
    // paint sees.
    header.SetOnlineQuery([&] { return online; });
    header.SetSortState(3, TSortState::Descending);
    EXPECT_EQ(WidgetShot(header).pixelColor(276, 1), QColor(10, 20, 30));
    EXPECT_EQ(header.SortedColumn(), -1);
    online = true;
    // The mark was lost in the offline paint, so it has to be set again before an arrow can show.
    header.SetSortState(3, TSortState::Descending);
    EXPECT_EQ(WidgetShot(header).pixelColor(276, 1), QColor(250, 250, 0));
}

}  // namespace

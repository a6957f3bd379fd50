/*
 * Checks THeadGrid alone and bound to a TDrawGrid: captions parsed from comma text, column widths,
 * index checks, painting and clicks. Unbound, the header shares its own width among its columns;
 * bound, it takes widths from the grid. The helpers collect captions, widths or drawn columns into
 * lists so that a test compares them whole. Tests that read ColRect or ImageRect paint the header
 * first.
 */
#include "ZorControl/general/grids/detail/HeadGrid.h"

#include "GridsTestSupport.h"

#include "classlib/Gbk.h"

#include <QEnterEvent>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace ZorControl;
using TRect = THeadGrid::TRect;

namespace {

QStringList captionsOf(THeadGrid& header)
{
    QStringList captions;
    for (int i = 0; i < header.GetColCount(); ++i)
        captions << header.GetColCaption(i);
    return captions;
}

std::vector<int> widthsOf(const THeadGrid& header)
{
    std::vector<int> widths;
    for (int i = 0; i < header.GetColCount(); ++i)
        widths.push_back(header.GetColWidth(i));
    return widths;
}

// Collects the columns through the custom draw handler, which runs during the shot, so the result
// is in drawing order and leaves out skipped columns.
std::vector<int> drawnColumns(THeadGrid& header)
{
    std::vector<int> drawn;
    header.SetOnCustomColDraw([&](QObject*, const QRect&, int col) { drawn.push_back(col); });
    (void)shot(header);
    return drawn;
}

// Reading the header after its handler deleted it shows in the sanitizer build.
TEST(HeadGridTest, AMouseDownHandlerMayDestroyTheHeader)
{
    // A plain pointer, because the handler below deletes the header and no other owner may free it
    // again.
    auto* header = new THeadGrid;
    showAt(*header, 200, 25);
    header->SetColCount(2);
    shot(*header);
    // Computed while the header still exists, as the press needs the point later.
    const QPoint onColumn(header->ColRect(1).Left + 5, 5);
    sendMouse(*header, QEvent::MouseMove, onColumn);
    bool clicked = false;
    header->SetOnColClick([&](QObject*, int) { clicked = true; });
    // The header is destroyed inside its own press handling, so it must stop there and not go on
    // to the column click.
    header->SetOnMouseDown([&](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { delete header; });
    sendMouse(*header, QEvent::MouseButtonPress, onColumn);
    EXPECT_FALSE(clicked);
}

}  // namespace

TEST(HeadGrid, StartsWithOneColumnOfTheFullWidth)
{
    THeadGrid header;
    EXPECT_EQ(header.size(), QSize(105, 25));
    EXPECT_EQ(header.GetColCount(), 1);
    EXPECT_EQ(header.GetColWidth(0), 105);
    EXPECT_EQ(header.GetColImageIndex(0), -1);
    EXPECT_EQ(header.GetBorderColor(), clDefault);
    EXPECT_EQ(header.GetSpaceing(), 4);
    EXPECT_EQ(header.GetImageLayOut(), glRight);
}

TEST(HeadGrid, CommaTextGivesTheCaptions)
{
    struct Case {
        const char* text;
        QStringList captions;
    };
    // A space separates like a comma unless the text is quoted, so a b,c gives three captions and
    // its quoted form two. A trailing comma adds an empty caption, and a suffix such as |0 stays
    // part of the text.
    for (const Case& c : {Case{"名称,涨跌幅,净流入力度", {"名称", "涨跌幅", "净流入力度"}},
                          Case{"a b,c", {"a", "b", "c"}}, Case{"\"a b\",c", {"a b", "c"}},
                          Case{"名称|0,代码,", {"名称|0", "代码", ""}}}) {
        THeadGrid header;
        header.SetColCount(int(c.captions.size()));
        header.SetCommaText(QString::fromUtf8(c.text));
        EXPECT_EQ(captionsOf(header), c.captions) << c.text;
    }
}

TEST(HeadGrid, CommaTextReadsBackQuotedWhereNeeded)
{
    THeadGrid header;
    // Inside quotes a doubled quote stands for one, so the last caption is d"e. It has to be
    // quoted and doubled again when read back.
    header.SetCommaText(QStringLiteral("\"a b\",c,\"d\"\"e\""));
    EXPECT_EQ(header.GetCommaText(), QStringLiteral("\"a b\",c,\"d\"\"e\""));
    // One empty caption is written as a pair of quotes, which keeps it apart from no text at all.
    header.SetCommaText(QStringLiteral("\"\""));
    EXPECT_EQ(header.GetCommaText(), QStringLiteral("\"\""));
}

TEST(HeadGrid, ColumnCountSharesTheWidth)
{
    THeadGrid header;
    header.resize(100, 25);
    header.SetColCount(3);
    // 100 / 3 gives 33 each, and the last column takes the remaining pixel to make 34.
    EXPECT_EQ(widthsOf(header), (std::vector<int>{33, 33, 34}));
    header.SetColCount(1);
    // A count of 0 still leaves one column, and it keeps the full width.
    header.SetColCount(0);
    EXPECT_EQ(header.GetColCount(), 1);
    EXPECT_EQ(widthsOf(header), (std::vector<int>{100}));
}

TEST(HeadGrid, SharingLeavesRoomForSeparatorsOnceAGridWasUnbound)
{
    THeadGrid header;
    // Passing null counts as unbinding even though no grid was bound. One separator then comes off
    // the default width of 105, and the other 104 pixels give 52 for each column.
    header.SetStrGrid(nullptr);
    header.SetColCount(2);
    EXPECT_EQ(widthsOf(header), (std::vector<int>{52, 52}));
}

TEST(HeadGrid, ImageIndexesGrowButNeverShrink)
{
    THeadGrid header;
    header.SetColCount(3);
    header.SetColImageIndex(2, 5);
    // Column 2 disappears here, but its image index must still be there when the count goes back
    // to 3.
    header.SetColCount(2);
    header.SetColCount(3);
    EXPECT_EQ(header.GetColImageIndex(2), 5);
}

TEST(HeadGrid, IndexesOutsideTheColumnsAreRefused)
{
    THeadGrid header;
    header.SetColCount(2);
    // Returns the text of the assertion or "none" if nothing was thrown, so one comparison checks
    // both that a call is refused and with which message. Other exception types pass through and
    // fail the test.
    auto message = [](auto call) {
        try {
            call();
        } catch (const EAssertionFailed& e) {
            return std::string(e.what());
        }
        return std::string("none");
    };
    EXPECT_EQ(message([&] { header.GetColCaption(2); }), "Out of Index");
    EXPECT_EQ(message([&] { header.GetColWidth(-1); }), "Out of Index");
    EXPECT_EQ(message([&] { header.GetColImageIndex(2); }), "Out of Index");
    // Here the column is valid and the value is not: -1 means no image, so -2 is the first value
    // refused.
    EXPECT_EQ(message([&] { header.SetColImageIndex(0, -2); }), "Out of Index or Value is invalid");
    EXPECT_EQ(message([&] { header.SetColWidth(0, -1); }), "Out of Index or Value is invalid");
    EXPECT_EQ(message([&] { header.SetColWidth(2, 10); }), "Out of Index or Value is invalid");
    EXPECT_EQ(header.GetColCaption(1), QString());  // a column without a caption
}

TEST(HeadGrid, DrawsOnlyItsColumnCount)
{
    THeadGrid header;
    showAt(header, 300, 25);
    // Five captions for three columns: the surplus ones must not add columns.
    header.SetCommaText(QStringLiteral("a,b,c,d,e"));
    header.SetColCount(3);
    EXPECT_EQ(drawnColumns(header), (std::vector<int>{0, 1, 2}));
}

TEST(HeadGrid, FollowsTheBoundGridsWidthsAndSkipsHiddenColumns)
{
    classlib::TDrawGrid grid;
    grid.SetColWidths(0, 50);
    grid.SetColWidths(1, 60);
    // A width of 0 hides the column.
    grid.SetColWidths(2, 0);
    THeadGrid header;
    showAt(header, 300, 25);
    header.SetStrGrid(&grid);
    header.SetColCount(4);
    EXPECT_EQ(drawnColumns(header), (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(header.ColRect(0), (TRect{-1, 1, 49, 23}));
    // Column 0 ends at 49 and column 1 starts at 50. The hidden column 2 yields empty rectangles.
    EXPECT_EQ(header.ColRect(1), (TRect{50, 1, 109, 23}));
    EXPECT_EQ(header.ColRect(2), TRect());
    EXPECT_EQ(header.ImageRect(2), TRect());
    // The point (60, 5) lies within 50 to 109. At y 0 it is above the rectangle's top of 1, so no
    // column is hit.
    EXPECT_EQ(header.GetCol(60, 5), 1);
    EXPECT_EQ(header.GetCol(60, 0), -1);
}

TEST(HeadGrid, FitsOnTheGrid)
{
    // Header and grid share this parent, so their geometries use the same coordinates. It is
    // declared first and therefore outlives both.
    QWidget page;
    classlib::TDrawGrid grid(&page);
    grid.setGeometry(10, 100, 300, 200);
    grid.SetColCount(7);
    THeadGrid header(&page);
    header.SetStrGrid(&grid);
    header.SetAutoFixStrGrid(true);
    // The header sits directly above the grid: its top is 100 - 25 = 75, and it takes the grid's
    // left edge and width.
    EXPECT_EQ(header.geometry(), QRect(10, 75, 300, 25));
    EXPECT_EQ(header.GetColCount(), 7);
}

TEST(HeadGrid, ForgetsAGridThatGoesAway)
{
    auto grid = std::make_unique<classlib::TDrawGrid>();
    THeadGrid header;
    header.SetStrGrid(grid.get());
    grid.reset();
    EXPECT_EQ(header.GetStrGrid(), nullptr);
    header.SetColCount(2);
    // A destroyed grid leaves the header as if unbound: (105 - 1) / 2 = 52.
    EXPECT_EQ(widthsOf(header), (std::vector<int>{52, 52}));
}

TEST(HeadGrid, TwoLineCaptionsSplitAtHalfTheirBytesWithoutPartingACharacter)
{
    struct Case {
        QString caption;
        qsizetype split;
    };
    // In GBK a Chinese character takes two bytes. "ab中文c" has 7 bytes and half is 3, inside 中, so
    // the split moves back to 2. "中文字" has 6 and half is 3, inside 文, so it also becomes 2.
    // "abcd中" splits at 3 because that byte starts a character.
    for (const Case& c : {Case{"abcdefg", 3}, Case{"ab中文c", 2}, Case{"abcd中", 3}, Case{"中a文", 2},
                          Case{"中文字", 3 - 1}, Case{"", 0}}) {
        EXPECT_EQ(captionSplitPoint(classlib::toGbk(c.caption)), c.split) << c.caption.toStdString();
    }
}

TEST(HeadGrid, BordersAreDrawnOnTheChosenSides)
{
    THeadGrid header;
    header.SetColor(clWhite);
    header.SetBorderColor(clRed);
    showAt(header, 100, 25);
    QImage image = shot(header);
    // One point in the middle of each side of the 100 by 25 header.
    for (QPoint at : {QPoint(0, 10), QPoint(50, 0), QPoint(99, 10), QPoint(50, 24)})
        EXPECT_EQ(image.pixelColor(at), QColor(Qt::red)) << at.x() << "," << at.y();
    // With the top side alone, the left edge falls back to the white fill.
    header.SetBorderSides(sdTop);
    image = shot(header);
    EXPECT_EQ(image.pixelColor(50, 0), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(0, 10), QColor(Qt::white));
}

TEST(HeadGrid, AClickOnAnImageIsAnImageClickAndBesideItAColumnClick)
{
    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    THeadGrid header;
    showAt(header, 200, 25);
    header.SetColCount(2);
    header.SetCommaText(QStringLiteral("ab,cd"));
    header.SetImageList(std::make_shared<const QList<QImage>>(QList<QImage>{picture}));
    header.SetColImageIndex(1, 0);
    const QImage image = shot(header);
    const TRect imageRect = header.ImageRect(1);
    ASSERT_NE(imageRect, TRect());
    EXPECT_EQ(imageRect.Bottom - imageRect.Top, 10);
    // Five pixels in from the corner is the middle of the 10 by 10 picture.
    const QPoint onImage(imageRect.Left + 5, imageRect.Top + 5);
    EXPECT_EQ(image.pixelColor(onImage), QColor(Qt::blue));

    std::vector<int> imageClicks;
    std::vector<int> columnClicks;
    header.SetOnColImageClick([&](QObject*, int col) { imageClicks.push_back(col); });
    header.SetOnColClick([&](QObject*, int col) { columnClicks.push_back(col); });
    // The header gets an enter first and then a move before each press, the order a real pointer
    // would produce.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(&header, &enter);
    sendMouse(header, QEvent::MouseMove, onImage);
    sendMouse(header, QEvent::MouseButtonPress, onImage);
    const QPoint beside(header.ColRect(1).Right - 2, 3);
    sendMouse(header, QEvent::MouseMove, beside);
    sendMouse(header, QEvent::MouseButtonPress, beside);
    // Each press must land in just one of the lists, so an image click is not reported as a column
    // click too.
    EXPECT_EQ(imageClicks, (std::vector<int>{1}));
    EXPECT_EQ(columnClicks, (std::vector<int>{1}));
}

/*
 * Checks a two-column list grid, from its cell text and starting sizes to the pixels it paints.
 * The first tests read properties straight off a grid; the painting tests share a fixture that
 * lays the grid out and shows it. They set colours, pictures or the hook first, then render to an
 * image and read single pixels from it.
 */
#include "GraphKit/infogrids/SGridDeco.h"

#include "GridTestSupport.h"

#include "ZorControl/general/paint/Colors.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <memory>

namespace GraphKit::SGridDeco {
namespace {

using ZorControl::colorOf;

// Column 1 is cut at its first space, so a cell with no space at all shows nothing, just like one
// that begins with a space. Column 0 passes through whole.
TEST(SGridDeco, DateColumnShowsTheTextBeforeTheFirstSpace)
{
    const struct {
        int col;
        const char* cell;
        const char* shown;
    } cases[] = {
        {1, "2012-05-06 10:00", "2012-05-06"},
        {1, "2012-05-06", ""},
        {1, " 10:00", ""},
        {0, "2012-05-06 10:00", "2012-05-06 10:00"},
        {0, "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TStringGrid::ShownText(c.col, QString::fromUtf8(c.cell)), QString::fromUtf8(c.shown)) << c.cell;
}

TEST(SGridDeco, StartsAsAnEightRowTwoColumnListWithItsColours)
{
    TStringGrid grid;
    EXPECT_EQ(grid.GetRowCount(), 8);
    EXPECT_EQ(grid.GetColCount(), 2);
    EXPECT_EQ(grid.GetFixedCols(), 0);
    EXPECT_EQ(grid.width(), 485);
    EXPECT_EQ(grid.GetDefaultRowHeight(), 17);
    EXPECT_TRUE(grid.GetOptions() & classlib::goRowSelect);
    EXPECT_EQ(grid.DecoColor().FontColor, ZorControl::clBlack);
    EXPECT_EQ(grid.DecoColor().SelectColor, 0x706463);
    EXPECT_EQ(grid.DecoColor().EvenColor, 0xEBEBEB);
}

TEST(SGridDeco, CheckLayoutFitsTheColumnsAndSevenRows)
{
    QWidget parent;
    parent.setPalette(QPalette(QColor(0x12, 0x34, 0x56)));
    auto* grid = new TStringGrid(&parent);
    grid->CheckLayout();
    // 387 + 98 fill the starting width of 485 exactly. The title row takes 22 and the other seven
    // rows keep the default 17, which gives a height of 141.
    EXPECT_EQ(grid->GetColWidths(0), 387);
    EXPECT_EQ(grid->GetColWidths(1), 98);
    EXPECT_EQ(grid->GetRowHeights(0), 22);
    EXPECT_EQ(grid->height(), 22 + 7 * 17);
    EXPECT_EQ(grid->GetCells(0, 0), QStringLiteral("标    题"));
    EXPECT_EQ(grid->GetCells(1, 0), QStringLiteral("日  期"));
    EXPECT_EQ(grid->GetColor(), QColor(0x12, 0x34, 0x56)) << "the parent's colour";
}

struct DecoPaint : ::testing::Test {
    // CheckLayout has to run first, because it sets the height that is then passed to showAt.
    DecoPaint()
    {
        grid.CheckLayout();
        showAt(grid, 485, grid.height());
    }
    // x = 200 falls inside column 0, which spans 0 to 386 after the layout.
    QRgb at(const QImage& image, int row) { return image.pixel(200, grid.CellRect(0, row).center().y()); }

    TStringGrid grid;
};

TEST_F(DecoPaint, RowsAlternateAndTheSelectedRowStandsOut)
{
    TDecoColor colors{0, ZorControl::clBlack, 0x0000FF, 0x00FF00, 0xFF0000};
    grid.SetDecoColor(colors);
    const QImage image = shot(grid);
    // Row 1 is odd as well as current, so this also shows the selection colour winning over the
    // striping.
    EXPECT_EQ(at(image, 1), colorOf(0x0000FF).rgb()) << "the current row";
    EXPECT_EQ(at(image, 2), colorOf(0xFF0000).rgb()) << "even";
    EXPECT_EQ(at(image, 3), colorOf(0x00FF00).rgb()) << "odd";
}

TEST_F(DecoPaint, KeepsItsOwnCopyOfTheBackground)
{
    auto picture = std::make_unique<QImage>(10, 10, QImage::Format_RGB32);
    picture->fill(Qt::blue);
    grid.SetBackground(*picture);
    picture.reset();
    EXPECT_EQ(at(shot(grid), 0), QColor(Qt::blue).rgb());
}

TEST_F(DecoPaint, TitlePictureCapsLeaveTheKeyColourOut)
{
    QImage title(40, 22, QImage::Format_RGB32);
    title.fill(Qt::green);
    // The temporary painter dies at the end of this statement, so painting has finished before the
    // picture is handed to the grid.
    QPainter(&title).fillRect(0, 0, 4, 22, QColor(Qt::magenta));
    grid.SetTitleBk(title);
    QImage background(10, 10, QImage::Format_RGB32);
    background.fill(Qt::blue);
    grid.SetBackground(background);
    const QImage image = shot(grid);
    EXPECT_EQ(image.pixel(2, 3), QColor(Qt::blue).rgb()) << "the key colour shows the background";
    EXPECT_EQ(image.pixel(10, 3), QColor(Qt::green).rgb()) << "the cap";
    EXPECT_EQ(image.pixel(200, 3), QColor(Qt::green).rgb()) << "the stretched middle";
}

TEST_F(DecoPaint, HookRunsAfterEveryCell)
{
    int cells = 0;
    grid.SetAfterDrawCell([&](QObject* sender, int col, int row, const QRect& rect, classlib::TGridDrawState) {
        EXPECT_EQ(sender, &grid);
        EXPECT_EQ(rect, grid.CellRect(col, row));
        ++cells;
    });
    shot(grid);
    // 8 rows of 2 columns; a second paint inside shot would double the count.
    EXPECT_EQ(cells, 16);
}

}  // namespace
}  // namespace GraphKit::SGridDeco

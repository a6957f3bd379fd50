/*
 * Tests the title bars placed above a grid and above a tree list. Quotes reach the dataset through
 * reply(), a test then acts on the header with mouse events or setters, and the outcome is read
 * back from the dataset, from the cells the header lays out, or from the pixels of a shot. A click
 * sorts the dataset itself, and the bound control follows through posted notices, so events have
 * to be handled before rows are counted. The header's skin is static state shared between tests.
 */
#include "ZorControl/general/dmgrid/DMDrawGrid.h"
#include "ZorControl/general/dmgrid/DMGridHeader.h"
#include "ZorControl/general/dmgrid/detail/DMTreeList.h"

#include "DMGridTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

using namespace dmgridtest;

namespace {

const QColor HeaderBackground(Qt::white);

// A header over a grid of 60-pixel columns showing Name and Count of the quotes at Items.
class DMGridHeaderTest : public DataFixture {
protected:
    // With 60-pixel columns, Name covers x 0 to 59 and Count 60 to 119. Clicks at 30 and 90
    // therefore hit the two titles, and anything from 120 on is past the columns.
    DMGridHeaderTest()
    {
        grid.SetDefaultColWidth(60);
        grid.SetFields({QStringLiteral("Name"), QStringLiteral("Count")});
        grid.SetFieldPath(QStringLiteral("Items"));
        grid.SetDMDataSource(&source);
        showAt(grid, 300, 200);
        header.SetDMDrawGrid(&grid);
        header.SetTitle({QStringLiteral("名称"), QStringLiteral("数量")});
        header.SetOptions(ghoPartialPaint | ghoAutoSort);
        // An opaque header in one known colour lets a test find drawn content by looking for any
        // pixel that differs from it.
        header.SetTransparent(false);
        header.SetColor(tcolorOf(HeaderBackground));
        showAt(header, 300, 20);
    }
    // The skin is static and outlives the header, so it is dropped after each test; the theme test
    // counts on starting with a black title colour.
    ~DMGridHeaderTest() override { TCustomGridHeader::UnInit(); }

    // The release alone triggers the sort, so no press is sent. The header is 20 pixels high,
    // which puts y = 10 in its middle.
    void click(int x) { sendMouse(header, QEvent::MouseButtonRelease, QPoint(x, 10)); }

    // Declared before the header, so the header is destroyed first, while its grid still exists.
    TDMDrawGrid grid;
    TDMGridHeader header;
};

TEST_F(DMGridHeaderTest, ClickingATitleSortsDescendingThenAscending)
{
    reply({"b", "c", "a"});
    click(30);
    EXPECT_EQ(namesInTheDataSet(), (QStringList{"c", "b", "a"}));
    EXPECT_EQ(dataSet.GetSortPath(), QStringLiteral("Items"));
    EXPECT_EQ(dataSet.GetSortField(), QStringLiteral("Name"));
    EXPECT_EQ(dataSet.GetSortType(), stDown);
    click(30);
    EXPECT_EQ(namesInTheDataSet(), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(dataSet.GetSortType(), stUp);
    // A third click on the same title turns the direction round again, so it keeps alternating and
    // never returns to unsorted.
    click(30);
    EXPECT_EQ(dataSet.GetSortType(), stDown);
    click(90);  // another column starts descending again
    EXPECT_EQ(dataSet.GetSortField(), QStringLiteral("Count"));
    EXPECT_EQ(dataSet.GetSortType(), stDown);
}

TEST_F(DMGridHeaderTest, ClicksOnTheEdgeOrPastTheColumnsOrWithoutAutoSortDoNotSort)
{
    reply({"b", "c", "a"});
    // 0 is the left edge, 150 lies past the last column, which ends at 119, and 299 is the last
    // pixel of the header.
    for (int x : {0, 150, 299})
        click(x);
    // Here x is well inside Name, but y = 0 is the top edge.
    sendMouse(header, QEvent::MouseButtonRelease, QPoint(30, 0));
    // SetOptions replaces the whole set, so this drops ghoAutoSort and the click that follows,
    // which would otherwise sort, does nothing.
    header.SetOptions(ghoPartialPaint);
    click(30);
    EXPECT_EQ(dataSet.GetSortType(), stNone);
    EXPECT_EQ(namesInTheDataSet(), (QStringList{"b", "c", "a"}));
}

TEST_F(DMGridHeaderTest, AnyMouseButtonSorts)
{
    reply({"b", "c", "a"});
    sendMouse(header, QEvent::MouseButtonRelease, QPoint(30, 10), Qt::RightButton);
    EXPECT_EQ(dataSet.GetSortType(), stDown);
}

TEST_F(DMGridHeaderTest, CancellingInOnBeforeSortKeepsTheOrder)
{
    reply({"b", "c", "a"});
    std::vector<int> asked;
    // The handler runs before anything is sorted. Setting cancel must leave both the order of the
    // records and the sort type as they were.
    header.SetOnBeforeSort([&](QObject* sender, int col, bool& cancel) {
        EXPECT_EQ(sender, &header);
        asked.push_back(col);
        cancel = true;
    });
    click(90);
    EXPECT_EQ(asked, std::vector<int>{1});
    EXPECT_EQ(namesInTheDataSet(), (QStringList{"b", "c", "a"}));
    EXPECT_EQ(dataSet.GetSortType(), stNone);
}

TEST_F(DMGridHeaderTest, SortingWaitsForTheRolesWritesAndTheGridFollows)
{
    std::atomic<bool> done = false;
    // The replies come from another thread while this one keeps sorting, so a sort and a write
    // must exclude each other on the dataset.
    std::thread writer([&] {
        for (int i = 0; i < 100; ++i)
            replyOnly({"b", "c", "a", QString::number(i % 10)});
        done = true;
    });
    while (!done) {
        click(30);
        // Handles the notices posted so far, so the grid also rebuilds while writes are still
        // going on.
        QCoreApplication::sendPostedEvents();
    }
    writer.join();
    // Notices of the last replies may still be queued after the join; the row count below is right
    // only once they are handled.
    QCoreApplication::sendPostedEvents();
    const QStringList names = namesInTheDataSet();
    // How many clicks fell into the loop depends on timing, so the expected direction is taken
    // from the dataset. The last reply adds "9", which gives 9, a, b, c ascending or c, b, a, 9
    // descending, even if that reply came after the last click.
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end());
    if (dataSet.GetSortType() == stDown)
        std::reverse(sorted.begin(), sorted.end());
    EXPECT_EQ(names, sorted);
    EXPECT_EQ(grid.GetRowCount(), 4);
}

TEST_F(DMGridHeaderTest, WithoutPartialPaintACutTitleIsNotDrawnButItsEventRuns)
{
    // Count spans 60 to 119, so a width of 100 cuts it off after 99.
    header.resize(100, 20);
    std::vector<int> drawn;
    header.SetOnDrawCell([&](QObject*, int col, int row, const QRect&, classlib::TGridDrawState) {
        EXPECT_EQ(row, 0);
        drawn.push_back(col);
    });
    // The visible part of the cut column, one pixel in from its edges: x 61 to 98, y 1 to 18.
    const QRect cutCell(61, 1, 38, 18);
    EXPECT_TRUE(anyPixelOtherThan(shot(header), cutCell, HeaderBackground));
    header.SetOptions(ghoAutoSort);
    drawn.clear();
    const QImage image = shot(header);
    EXPECT_FALSE(anyPixelOtherThan(image, cutCell, HeaderBackground));
    EXPECT_TRUE(anyPixelOtherThan(image, QRect(1, 1, 58, 18), HeaderBackground));
    // The handler is still called for column 1, although its title was left out.
    EXPECT_EQ(drawn, (std::vector<int>{0, 1}));
}

TEST_F(DMGridHeaderTest, FollowsTheGridsFixedColumnsAndScrolling)
{
    QStringList fields;
    for (int i = 0; i < 10; ++i)
        fields << QStringLiteral("Name");
    grid.SetFields(fields);
    reply({"a"});
    grid.SetFixedCols(1);
    // Column 0 stays in place and scrolling to 4 hides columns 1 to 3, so column 4 comes second,
    // directly after the 60 pixels of the fixed one.
    grid.SetLeftCol(4);
    const auto cells = header.Cells();
    ASSERT_GE(cells.size(), 2u);
    EXPECT_EQ(cells[0].col, 0);
    EXPECT_EQ(cells[1].col, 4);
    EXPECT_EQ(cells[1].rect.x(), 60);
}

TEST_F(DMGridHeaderTest, AGridDestroyedUnderTheHeaderIsForgotten)
{
    auto doomed = std::make_unique<TDMDrawGrid>();
    doomed->SetFields({QStringLiteral("Name")});
    doomed->SetDMDataSource(&source);
    // Takes the place of the fixture's grid, which stays alive on the same source. An unsorted
    // dataset at the end therefore also shows that the header did not go back to it.
    header.SetDMDrawGrid(doomed.get());
    doomed.reset();
    EXPECT_EQ(header.GetDMDrawGrid(), nullptr);
    EXPECT_TRUE(header.Cells().empty());
    (void)shot(header);
    click(30);
    EXPECT_EQ(dataSet.GetSortType(), stNone);
}

TEST_F(DMGridHeaderTest, TitlesOutsideTheListAreEmpty)
{
    EXPECT_EQ(header.GetTitleText(-1), QString());
    EXPECT_EQ(header.GetTitleText(1), QStringLiteral("数量"));
    EXPECT_EQ(header.GetTitleText(2), QString());
}

TEST_F(DMGridHeaderTest, TheThemeGivesTheSortMarksTheBackgroundAndTheTitleColour)
{
    auto theme = std::make_shared<ThemeWithTwoColorSets>();
    // The two marks differ in height, so a mix-up of up and down would be noticed.
    theme->images->sizes = {{QStringLiteral("JR_XHM_SortUp"), QSize(7, 5)},
                            {QStringLiteral("JR_XHM_SortDown"), QSize(7, 6)},
                            {QStringLiteral("Grid_TitleUpBg"), QSize(4, 4)}};
    // Theme colours hold red in the low byte, so 0x0000FF is red.
    theme->colors2->colors = {{QStringLiteral("Grid_TitleUnSelTxtColor"), palettehub::TColor(0x0000FF)}};
    EXPECT_EQ(TCustomGridHeader::Skin().TitleTextColor, clBlack);
    TCustomGridHeader::MakeSkin();  // without the theme: nothing
    EXPECT_TRUE(TCustomGridHeader::Skin().SortImages[stUp].isNull());
    palettehub::ColorThemeServices.set(theme);
    TCustomGridHeader::MakeSkin();
    // The theme is needed only while MakeSkin() runs; the checks below read what the skin has
    // kept.
    palettehub::ColorThemeServices.reset();
    const auto& skin = TCustomGridHeader::Skin();
    EXPECT_TRUE(skin.SortImages[stNone].isNull());
    EXPECT_EQ(skin.SortImages[stUp].size(), QSize(7, 5));
    EXPECT_EQ(skin.SortImages[stDown].size(), QSize(7, 6));
    EXPECT_EQ(skin.TitleTextColor, clRed);
    EXPECT_EQ(shot(header).pixelColor(295, 2), QColor(Qt::red));  // the stretched title background
    TCustomGridHeader::Init();
    EXPECT_TRUE(TCustomGridHeader::Skin().TitleBackground.isNull());
}

TEST_F(DMGridHeaderTest, AThemePictureThatDoesNotDecodeIsReportedAndLeftOut)
{
    // Each load throws, with the picture's name in the message. MakeSkin() has to catch that,
    // report the text and leave the picture null.
    class BrokenImages : public themefakes::FakeImageSet {
    public:
        void LoadImage(const QString& name, QLabel&) override
        {
            throw std::runtime_error(name.toStdString() + " does not decode");
        }
    };
    auto theme = std::make_shared<ThemeWithTwoColorSets>();
    theme->images = std::make_shared<BrokenImages>();
    palettehub::ColorThemeServices.set(theme);
    TCustomGridHeader::MakeSkin();
    palettehub::ColorThemeServices.reset();
    EXPECT_TRUE(TCustomGridHeader::Skin().SortImages[stDown].isNull());
    EXPECT_TRUE(debug.lines().contains(QStringLiteral("JR_XHM_SortDown does not decode")));
}

// A header over a tree list of columns 100 and 300 wide.
class DMTreeHeaderTest : public DataFixture {
protected:
    // The columns add up to 400, the width of the header, while the tree list is only 200 wide.
    // That difference tells plain widths from shares of the client width.
    DMTreeHeaderTest()
    {
        tree.SetFields({QStringLiteral("Name"), QStringLiteral("Count")});
        tree.SetColumnWidth(0, 100);
        tree.SetColumnWidth(1, 300);
        tree.SetFieldPath(QStringLiteral("Items"));
        tree.SetDMDataSource(&source);
        showAt(tree, 200, 200);
        header.SetDMTreeList(&tree);
        header.SetOptions(ghoAutoSort);
        showAt(header, 400, 20);
    }

    TDMTreeList tree;
    TDMTreeHeader header;
};

TEST_F(DMTreeHeaderTest, TitlesAreAsWideAsTheColumnsOrTheirShareOfTheClientWidth)
{
    auto widths = [&] {
        std::vector<int> result;
        for (const auto& cell : header.Cells())
            result.push_back(cell.rect.width());
        return result;
    };
    EXPECT_EQ(widths(), (std::vector<int>{100, 300}));
    // The widths now act as weights: 100 of 400 parts of 200 pixels is 50, and 300 of 400 is 150.
    tree.SetOptions(aoAutoWidth);
    EXPECT_EQ(widths(), (std::vector<int>{50, 150}));
    tree.SetColumnWidth(0, 1);
    tree.SetColumnWidth(1, 3);
    tree.resize(10, 200);  // shares of 2.5 and 7.5 round to the even neighbours
    EXPECT_EQ(widths(), (std::vector<int>{2, 8}));
    tree.SetColumnWidth(0, 7);
    tree.SetColumnWidth(1, 3);
    // Both halves round to the even neighbour, so the titles add up to 46, one more than the
    // client width.
    tree.resize(45, 200);  // 31.5 and 13.5, though 7 / 10 x 45 falls short of 31.5 in binary
    EXPECT_EQ(widths(), (std::vector<int>{32, 14}));
    tree.SetColumnWidth(0, 0);
    tree.SetColumnWidth(1, 0);
    EXPECT_EQ(widths(), (std::vector<int>{0, 0}));  // no share of nothing
}

TEST_F(DMTreeHeaderTest, ClickingATitleSortsTheTreeListsList)
{
    reply({"b", "c", "a"});
    sendMouse(header, QEvent::MouseButtonRelease, QPoint(50, 10));
    EXPECT_EQ(namesInTheDataSet(), (QStringList{"c", "b", "a"}));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(tree.GetCellText(tree.model()->index(0, 0), 0), QStringLiteral("c"));
    sendMouse(header, QEvent::MouseButtonRelease, QPoint(50, 10));
    // No events are handled before this check: the row count is unchanged, and the text is read
    // from the sorted list when it is asked for.
    EXPECT_EQ(tree.GetCellText(tree.model()->index(0, 0), 0), QStringLiteral("a"));
}

TEST_F(DMTreeHeaderTest, RepaintsWhenTheTreeListCallsBack)
{
    // A client of the test's own listens on the tree list's callback server; a resize must reach
    // it as ctSizeChange, at least once.
    TCallBackClient client;
    int calls = 0;
    client.OnCallBack = [&](int type) {
        EXPECT_EQ(type, ctSizeChange);
        ++calls;
    };
    client.SetServer(&tree.GetCallBackServer());
    tree.resize(250, 200);
    EXPECT_GE(calls, 1);
}

TEST_F(DMTreeHeaderTest, ATreeListDestroyedUnderTheHeaderIsForgotten)
{
    auto doomed = std::make_unique<TDMTreeList>();
    doomed->SetFields({QStringLiteral("Name")});
    header.SetDMTreeList(doomed.get());
    doomed.reset();
    EXPECT_TRUE(header.Cells().empty());
    (void)shot(header);
    // With no tree list left there is nothing to sort, and the click must simply pass.
    sendMouse(header, QEvent::MouseButtonRelease, QPoint(50, 10));
}

}  // namespace

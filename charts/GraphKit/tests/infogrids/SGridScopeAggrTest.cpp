/*
 * Exercises a one-column, 19-row statistics grid: converting raw volumes to display figures,
 * building its texts, sharing out row heights, painting bars and reacting to keys and mouse. The
 * fixture registers a fake theme before a grid exists, and grids made through it belong to a
 * common parent widget. Figures go in through SetBillValues and come back through getters or as
 * pixels of a rendered image. The painting test fixes the row heights with AdjustSpace before it
 * loads figures and renders.
 */
#include "GraphKit/infogrids/SGridScopeAggr.h"

#include "GridTestSupport.h"
#include "ThemeFakes.h"
#include "PointerEvents.h"

#include "ZorControl/general/paint/Colors.h"

#include <QKeyEvent>
#include <QPainter>

#include <gtest/gtest.h>

#include <limits>

namespace sgridscopeaggrtest {
namespace {

using namespace GraphKit;
using ZorControl::colorOf;
constexpr std::int32_t Int32Max = std::numeric_limits<std::int32_t>::max();
constexpr TColor FrameColour = 0x0000C0;
constexpr TColor BackColour = 0x202020;

// Shares to hands for every volume; the period count as it comes.
ZorControl::TScopeStatData volumes(std::uint64_t buy0, std::uint64_t sell0, std::uint64_t base = 0)
{
    // Slot 0 comes back as BuyValues()[0], slot 4 as SellValues()[0] and slot 8 as RatioBase();
    // the remaining volumes stay zero.
    return {buy0, 0, 0, 0, sell0, 0, 0, 0, base};
}

// The theme service is global state, so the destructor clears it for the next test. Members
// outlive the destructor body, and parent goes before theme: the grids are therefore deleted after
// the service has been reset.
struct ScopeAggrGrid : ::testing::Test {
    ScopeAggrGrid()
    {
        palettehub::ColorThemeServices.set(theme);
        theme->colors->colors = {{QStringLiteral("Border"), FrameColour}, {QStringLiteral("Backgd"), BackColour}};
    }
    ~ScopeAggrGrid() override { palettehub::ColorThemeServices.reset(); }

    // The grid as the owners make it, placed in parent.
    TSGridScopeAggr& make(int width, int height)
    {
        // The parent owns the grid and deletes it. The position (10, 10) set below is the starting
        // point for the drag test's arithmetic.
        auto* grid = new TSGridScopeAggr(&parent);
        grid->SetRowCount(19);
        grid->SetColCount(1);
        grid->setGeometry(10, 10, width, height);
        return *grid;
    }

    std::shared_ptr<themefakes::FakeTheme> theme = std::make_shared<themefakes::FakeTheme>();
    QWidget parent;
};

// Volumes are divided by 100 and rounded, with ties going to the even number: 150 gives 1.5 and
// becomes 2, while 250 gives 2.5 and also becomes 2. 214748364700 / 100 is exactly 2147483647, and
// larger results are held there.
TEST_F(ScopeAggrGrid, BillValuesBecomeHandsHeldAtThe32BitLimit)
{
    struct Case {
        std::uint64_t shares;
        std::int32_t hands;
    };
    const Case cases[] = {
        {0, 0},
        {149, 1},
        {150, 2},                     // halves to even
        {250, 2},
        {120000, 1200},
        {214748364700, Int32Max},     // just the limit
        {1'000'000'000'000'000, Int32Max},
        {std::numeric_limits<std::uint64_t>::max(), Int32Max},
    };
    TSGridScopeAggr grid;
    for (const Case& c : cases) {
        grid.SetBillValues({}, {}, volumes(c.shares, c.shares, c.shares), 0);
        EXPECT_EQ(grid.BuyValues()[0], c.hands) << c.shares;
        EXPECT_EQ(grid.SellValues()[0], c.hands) << c.shares;
    }
    grid.SetBillValues({}, {}, volumes(0, 0, std::numeric_limits<std::uint64_t>::max()),
                       std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(grid.RatioBase(), Int32Max) << "the per-mille base is not divided, and held too";
    EXPECT_EQ(grid.Days(), Int32Max);
}

// The sum is 17179869176, so it has to be built in 64 bits from values already held at the 32-bit
// limit. The ninth slot is filled too but does not count towards the total.
TEST_F(ScopeAggrGrid, TotalOfEightFullVolumesDoesNotWrap)
{
    TSGridScopeAggr grid;
    ZorControl::TScopeStatData all;
    all.fill(std::numeric_limits<std::uint64_t>::max());
    grid.SetBillValues({}, {}, all, 1);
    EXPECT_EQ(grid.Total(), 8 * std::int64_t(Int32Max));
}

TEST_F(ScopeAggrGrid, DateRangeAndTitleTexts)
{
    TSGridScopeAggr grid;
    grid.SetBillValues(QDate(2012, 5, 2), QDate(2012, 6, 1), {}, 5);
    EXPECT_EQ(grid.DateText(), QStringLiteral("(2012/05/02－2012/06/01)"));
    const std::pair<int, const char*> titles[] = {
        {0, "区域大单统计(5天)："}, {2, "区域大单统计(5周)："}, {3, "区域大单统计(5月)："}, {7, "区域大单统计(5天)："}};
    // The count of 5 set earlier survives the change of kind. Kind 7 has no unit of its own and
    // falls back to days, like 0.
    for (const auto& [kind, text] : titles) {
        grid.SetPeriodKind(kind);
        EXPECT_EQ(grid.TitleText(), QString::fromUtf8(text)) << kind;
    }
}

// The sixteen ordinary rows take 16 * 20 = 320. What is left is split in three for rows 3, 9 and
// 15, and row 15 also gets the remainder: 352 leaves 32, hence 10, 10 and 12. AdjustSpace returns
// the plain share, without that remainder.
TEST_F(ScopeAggrGrid, AdjustSpaceSharesTheSpareHeightAmongTheBarRows)
{
    struct Case {
        int clientHeight;
        int share;
        int lastBarRow;
    };
    for (const Case c : {Case{350, 10, 10}, Case{351, 10, 11}, Case{352, 10, 12}, Case{380, 20, 20}}) {
        TSGridScopeAggr& grid = make(230, c.clientHeight);
        EXPECT_EQ(grid.AdjustSpace(), c.share) << c.clientHeight;
        EXPECT_EQ(grid.GetColWidths(0), 230);
        for (int row = 0; row < 19; ++row) {
            const int expected = row == 3 || row == 9 ? c.share : row == 15 ? c.lastBarRow : 20;
            EXPECT_EQ(grid.GetRowHeights(row), expected) << c.clientHeight << " row " << row;
        }
    }
}

TEST_F(ScopeAggrGrid, StartsWithThemeBackgroundAndNoFixedCells)
{
    TSGridScopeAggr& grid = make(230, 380);
    EXPECT_EQ(grid.GetColor(), colorOf(BackColour));
    EXPECT_EQ(grid.GetFixedRows(), 0);
    EXPECT_EQ(grid.GetDefaultRowHeight(), 20);
    EXPECT_EQ(grid.Days(), 0);
}

// A bar picture whose left column (falling) is green and right one (rising) red.
QImage polePicture()
{
    QImage picture(52, 60, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.fillRect(0, 0, 26, 60, Qt::green);
    painter.fillRect(26, 0, 26, 60, Qt::red);
    return picture;
}

struct BarCase {
    std::uint64_t buy;
    std::uint64_t sell;
    QRgb buyBar;   // middle of the first bar of each section
    QRgb sellBar;
    QRgb netBar;
};

TEST_F(ScopeAggrGrid, BarsComeFromThePictureColumnOfTheirSign)
{
    const QRgb none = colorOf(BackColour).rgb();
    const QRgb red = QColor(Qt::red).rgb();
    const QRgb green = QColor(Qt::green).rgb();
    const BarCase cases[] = {
        {0, 120000, none, green, green},   // a net figure of -1200 hands falls
        {120000, 0, red, none, red},
        {0, 0, none, none, none},
    };
    for (const BarCase& c : cases) {
        TSGridScopeAggr& grid = make(230, 500);
        grid.SetPoleImage(polePicture());
        showAt(grid, 230, 500);
        // (500 - 320) / 3 = 60. The sampling points below depend on this height, so the test stops
        // here if it differs.
        ASSERT_EQ(grid.AdjustSpace(), 60);
        grid.SetBillValues({}, {}, volumes(c.buy, c.sell), 1);
        const QImage image = shot(grid);
        // A bar row 60 high holds a bar of 32 rows ending 15 above its bottom.
        const auto barMiddle = [&](int row) { return image.pixel(25, grid.CellRect(0, row).bottom() + 1 - 31); };
        // bottom() + 1 is the edge just below the row. The bar lies between 47 and 15 above that
        // edge, so 31 = 15 + 16 lands in its middle.
        EXPECT_EQ(barMiddle(3), c.buyBar) << c.buy << "/" << c.sell;
        EXPECT_EQ(barMiddle(9), c.sellBar) << c.buy << "/" << c.sell;
        EXPECT_EQ(barMiddle(15), c.netBar) << c.buy << "/" << c.sell;
        EXPECT_EQ(image.pixel(0, 250), colorOf(FrameColour).rgb()) << "framed on the left";
        EXPECT_EQ(image.pixel(229, 250), colorOf(FrameColour).rgb()) << "framed on the right";
    }
}

TEST_F(ScopeAggrGrid, EscapeHidesTheGridAndEndsTheDrag)
{
    TSGridScopeAggr& grid = make(230, 380);
    // A widget that was never shown already counts as hidden. Showing the parent shows the grid
    // too, so isHidden can turn true only through the Escape key.
    parent.show();
    grid.SetDragFlag(true);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&grid, &escape);
    EXPECT_TRUE(grid.isHidden());
    EXPECT_FALSE(grid.GetDragFlag());
}

TEST_F(ScopeAggrGrid, DraggingByTheTitleMovesTheGridInsideItsParent)
{
    using namespace GraphKitTest;
    parent.resize(400, 500);
    TSGridScopeAggr& grid = make(230, 380);
    parent.show();
    QWidget& pointer = *grid.viewport();
    // The hover must precede the press: it sets the hand cursor, without which a press starts no
    // drag.
    moveTo(pointer, {50, 10});
    EXPECT_EQ(grid.cursor().shape(), Qt::PointingHandCursor);
    pressAt(pointer, {50, 10});
    EXPECT_TRUE(grid.GetDragFlag());
    moveTo(pointer, {80, 30}, Qt::LeftButton);
    // The pointer went 30 right and 20 down from the press, and the grid started at (10, 10).
    EXPECT_EQ(grid.pos(), QPoint(40, 30));
    moveTo(pointer, {900, 900}, Qt::LeftButton);
    EXPECT_EQ(grid.pos(), QPoint(400 - 230, 500 - 380)) << "kept inside the parent";
    releaseAt(pointer, {900, 900});
    EXPECT_TRUE(grid.GetDragFlag()) << "the owner leaves it where the user put it";

    // Moving off the title, not releasing the button, is what clears the drag flag and the hand
    // cursor.
    moveTo(pointer, {50, 100});
    EXPECT_NE(grid.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_FALSE(grid.GetDragFlag());

    // The press is on the title again, but no move came before it to bring the hand cursor back.
    pressAt(pointer, {50, 10});
    EXPECT_FALSE(grid.GetDragFlag()) << "no drag without the hand cursor";
}

}  // namespace
}  // namespace sgridscopeaggrtest

/*
 * Checks how the distribution tab turns an array of eight share counts, four buy and four sell,
 * into pie sections and percentages, and how its view decides that a repaint is needed. The free
 * functions are tested first with plain tables. The view tests then push arrays through the
 * setters and read the result back from the pie, where the setter's return value says whether the
 * visible picture changed. The last tests paint into in-memory images and probe single pixels,
 * including those of the view shown when statistics are not available.
 */
#include "GraphKit/pricepanel/Distribution.h"
#include "GraphKit/pricepanel/NotAvailable.h"

#include "ZorControl/general/paint/Colors.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using namespace GraphKit;

// Each call allocates a new array, so two calls with equal numbers give different pointers, and a
// comparison that finds them equal must have looked at the contents.
TPieBillValues PieBills(std::vector<std::int32_t> shares)
{
    return std::make_shared<const std::vector<std::int32_t>>(std::move(shares));
}

// A section is the entry's absolute value divided by 100, so -250 becomes 2.5 and 1 becomes 0.01.
// The result has eight sections even for a short, empty or null array, with the missing ones 0.
TEST(Distribution, SectionsAreHandsOfEveryEntry)
{
    EXPECT_EQ(PieBillSections(PieBills({100, -250, 0, 1, 200, 300, 400, 500})),
              (std::vector<double>{1, 2.5, 0, 0.01, 2, 3, 4, 5}));
    EXPECT_EQ(PieBillSections(PieBills({})), std::vector<double>(8, 0));
    EXPECT_EQ(PieBillSections(nullptr), std::vector<double>(8, 0));
    EXPECT_EQ(PieBillSections(PieBills({300})), (std::vector<double>{3, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(Distribution, SharesByDealAndByOrder)
{
    // byDeal divides a section by the sum of all eight, byOrder by the sum of its own side of
    // four. In the first case the sections are 10, 20, 30, 40 and 50, 0, 0, 50, so each side
    // totals 100. Section 0 is then 10 of 200, or 5, by deal and 10 of 100, or 10, by order. A
    // side whose total is 0 gives 0 rather than a division by zero.
    const struct {
        std::string what;
        std::vector<std::int32_t> shares;
        std::array<double, 8> byDeal;
        std::array<double, 8> byOrder;
    } cases[] = {
        {"both sides", {1000, 2000, 3000, 4000, 5000, 0, 0, 5000},
         {5, 10, 15, 20, 25, 0, 0, 25},
         {10, 20, 30, 40, 50, 0, 0, 50}},
        // the buy rows keep their shares of the buy total while nothing was sold
        {"sell total 0", {1000, 1000, 1000, 1000, 0, 0, 0, 0},
         {25, 25, 25, 25, 0, 0, 0, 0},
         {25, 25, 25, 25, 0, 0, 0, 0}},
        {"buy total 0", {0, 0, 0, 0, 3000, 1000, 0, 0},
         {0, 0, 0, 0, 75, 25, 0, 0},
         {0, 0, 0, 0, 75, 25, 0, 0}},
        {"sells given negative", {1000, 0, 0, 0, -1000, 0, 0, 0},
         {50, 0, 0, 0, 50, 0, 0, 0},
         {100, 0, 0, 0, 100, 0, 0, 0}},
        {"nothing", {0, 0, 0, 0, 0, 0, 0, 0}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<double> sections = PieBillSections(PieBills(c.shares));
        for (int i = 0; i < PieBillSectionCount; ++i) {
            EXPECT_DOUBLE_EQ(DistributionShare(sections, i, false), c.byDeal[i]) << "deal, section " << i;
            EXPECT_DOUBLE_EQ(DistributionShare(sections, i, true), c.byOrder[i]) << "order, section " << i;
        }
    }
}

// Both arrays are compared as if padded with zeros to eight entries. A ninth entry makes no
// difference, and null, empty and short arrays equal zeros as long as the entries they do have
// match.
TEST(Distribution, ChangeOfTheEightEntriesMissingOnesAsZero)
{
    const TPieBillValues zeros = PieBills({0, 0, 0, 0, 0, 0, 0, 0});
    const TPieBillValues some = PieBills({1, 2, 3, 4, 5, 6, 7, 8});
    const struct {
        std::string what;
        TPieBillValues stored;
        TPieBillValues incoming;
        bool differs;
    } cases[] = {
        {"equal copies", some, PieBills({1, 2, 3, 4, 5, 6, 7, 8}), false},
        {"one entry", some, PieBills({1, 2, 3, 4, 5, 6, 7, 9}), true},
        {"past the eighth", some, PieBills({1, 2, 3, 4, 5, 6, 7, 8, 99}), false},
        {"empty against zeros", zeros, PieBills({}), false},
        {"none against zeros", zeros, nullptr, false},
        {"short zeros", zeros, PieBills({0, 0, 0}), false},
        {"short against values", some, PieBills({1, 2, 3}), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PieBillDataDiffers(c.stored, c.incoming), c.differs) << c.what;
}

struct DistributionViewTest : testing::Test {
    TDistributionView view;

    // The setters return true only while the pie is visible, so the tests expecting true depend on
    // this.
    void SetUp() override { view.Pie().SetVisible(true); }
    double PieSection(int i) const { return view.Pie().GetData().at(i); }
};

TEST_F(DistributionViewTest, EqualArraysLeaveThePieAlone)
{
    EXPECT_TRUE(view.SetPieBillData(PieBills({100, 200, 300, 400, 500, 600, 700, 800})));
    EXPECT_EQ(PieSection(7), 8);
    view.Pie().UpdateData(0, 99);  // a mark a reload would wipe out

    // The same numbers in a new array must return false and skip the reload, which the surviving
    // 99 in section 0 proves.
    EXPECT_FALSE(view.SetPieBillData(PieBills({100, 200, 300, 400, 500, 600, 700, 800})));
    EXPECT_EQ(PieSection(0), 99);

    EXPECT_TRUE(view.SetPieBillData(PieBills({100, 200, 300, 400, 500, 600, 700, 900})));
    EXPECT_EQ(PieSection(0), 1);
    EXPECT_EQ(PieSection(7), 9);
}

// The view starts in the deal view, so the order array set here leaves the pie at 0 until
// SetOrderView(true) loads it: 1000 becomes 10 and 2000 becomes 20.
TEST_F(DistributionViewTest, TheHiddenViewsArrayIsOnlyStored)
{
    EXPECT_FALSE(view.SetPieBillData2(PieBills({1000, 0, 0, 0, 0, 0, 0, 2000})));
    EXPECT_EQ(PieSection(0), 0);

    EXPECT_TRUE(view.SetOrderView(true));
    EXPECT_EQ(PieSection(0), 10);
    EXPECT_EQ(PieSection(7), 20);
    // Choosing the view that is already shown changes nothing and returns false.
    EXPECT_FALSE(view.SetOrderView(true));

    // The roles are now swapped: the deal array is the hidden one, so its 500 reaches the pie as 5
    // only after switching back.
    EXPECT_FALSE(view.SetPieBillData(PieBills({500, 0, 0, 0, 0, 0, 0, 0})));
    EXPECT_TRUE(view.SetOrderView(false));
    EXPECT_EQ(PieSection(0), 5);
}

TEST_F(DistributionViewTest, AHiddenPieTakesValuesWithoutAskingForARepaint)
{
    view.Pie().SetVisible(false);
    // False here means no repaint is wanted, not that the values were refused: section 0 already
    // holds 1.
    EXPECT_FALSE(view.SetPieBillData(PieBills({100, 0, 0, 0, 0, 0, 0, 0})));
    EXPECT_EQ(PieSection(0), 1);
}

TEST_F(DistributionViewTest, ClearDataZeroesCountsAndArrays)
{
    view.SetBuyOrderCount(12);
    view.SetSellOrderCount(7);
    view.SetPieBillData(PieBills({100, 0, 0, 0, 0, 0, 0, 0}));
    view.ClearData();
    EXPECT_EQ(view.BuyOrderCount(), 0);
    EXPECT_EQ(view.SellOrderCount(), 0);
    EXPECT_EQ(PieSection(0), 0);
    // The stored array must be cleared along with the pie. Had the old 100 stayed stored, these
    // zeros would count as a change and return true.
    EXPECT_FALSE(view.SetPieBillData(PieBills({0, 0, 0, 0, 0, 0, 0, 0})));
    EXPECT_TRUE(view.SetPieBillData(PieBills({100, 0, 0, 0, 0, 0, 0, 0})));
}

TEST_F(DistributionViewTest, PaintsAnyAreaWithoutLeavingItsCanvasOnThePie)
{
    view.SetOrderView(true);
    view.SetBuyOrderCount(3);
    view.SetPieBillData2(PieBills({1000, 2000, 3000, 4000, 0, 0, 0, 0}));
    const TPanelColors colors;
    // A normal tab area, one of 4 by 2 pixels that leaves no room for the content, and an empty
    // one.
    for (const QRect& area : {QRect(195, 264, 195, 418), QRect(195, 264, 4, 2), QRect(195, 264, 0, 0)}) {
        QImage image(400, 700, QImage::Format_RGB32);
        image.fill(Qt::black);
        // The painter lives for one pass of the loop, so a pointer to it left in the pie would
        // dangle afterwards. It is declared after the image and therefore destroyed before it.
        QPainter canvas(&image);
        view.Paint(canvas, {area, 700}, colors);
        EXPECT_EQ(view.Pie().GetCanvas(), nullptr);
    }
}

TEST_F(DistributionViewTest, SwatchesInThePiesSectionColours)
{
    const QRect area(195, 264, 195, 418);
    QImage image(400, 700, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        // The inner scope ends the painting before the pixels are read.
        QPainter canvas(&image);
        view.Paint(canvas, {area, 700}, TPanelColors{});
    }
    // These offsets repeat the view's layout and must change with it: the legend starts 8 pixels
    // below the pie.
    const int top = area.top() + view.Pie().GetHeight() + 8;
    for (int i = 0; i < PieBillSectionCount; ++i) {
        // Rows are 18 pixels apart from 16 below the legend's top, and the sell rows sit another
        // 22 lower. Section 3 is thus at top + 70 and section 4 at top + 110. The probe is 7
        // pixels further down, inside the swatch.
        const int y = top + 16 + 18 * i + (i >= 4 ? 22 : 0);
        EXPECT_EQ(ZorControl::tcolorOf(image.pixelColor(area.left() + 40, y + 7)), view.Pie().GetSectionColor(i))
            << "section " << i;
    }
}

// Statistics the user may not see: the background 40 pixels down clipped to the tab area, the
// information picture over it without its $FF00FF pixels.
TEST(NotAvailable, PicturesOverTheTabArea)
{
    QImage background(400, 400, QImage::Format_RGB32);
    background.fill(ZorControl::colorOf(0x00FF00));
    QImage info(20, 10, QImage::Format_RGB32);
    info.fill(ZorControl::colorOf(0xFF0000));
    // The RGB32 format has no alpha channel, so this pixel can be transparent only through its
    // colour.
    info.setPixelColor(0, 0, ZorControl::colorOf(0xFF00FF));
    TNotAvailableView view;
    view.SetBackground(background);
    view.SetInfo(info);

    // The background keeps the area's size of 195 by 100 but starts at (197, 304), 2 pixels right
    // and 40 down, so it ends at (391, 403).
    const QRect area(195, 264, 195, 100);
    QImage image(400, 500, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter canvas(&image);
        view.Paint(canvas, area);
    }
    const auto at = [&image](int x, int y) { return ZorControl::tcolorOf(image.pixelColor(x, y)); };
    const struct {
        int x, y;
        ZorControl::TColor color;
    } probes[] = {
        {197, 304, 0x00FF00},  // background's first pixel
        {196, 304, 0x000000},  // left of it
        {197, 303, 0x000000},  // above it
        {391, 403, 0x00FF00},  // its last pixel: the area's size
        {197, 404, 0x000000},  // below it
        {289, 304, 0x00FF00},  // the information picture's transparent corner
        {290, 304, 0xFF0000},
        {308, 313, 0xFF0000},
        {309, 313, 0x00FF00},
    };
    for (const auto& p : probes)
        EXPECT_EQ(at(p.x, p.y), p.color) << p.x << ", " << p.y;
}

}  // namespace

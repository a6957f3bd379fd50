/*
 * Checks how a deal list becomes rows of text, and how those rows are painted, for the grid form
 * and the control form. DealListRows takes the area and mode, the deals, the form and a memo of
 * the last row shown; the first group of tests reads the rows it returns. The DealListPixels tests
 * go on through TDealListPainter into an image and look for ink in chosen columns. The memo
 * carries state from one call to the next, so helpers that need independent results start with a
 * new one.
 */
#include "GraphKit/pricepanel/DealList.h"

#include "GraphKit/pricepanel/PanelFeed.h"
#include "GraphKit/pricepanel/PanelForm.h"
#include "pricepanel/PanelFeedSupport.h"
#include "pricepanel/RowFields.h"
#include "DealLists.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace deallisttest {
namespace {

using namespace GraphKit;
using ZorControl::TDealRow;
using ZorControl::TDealRowMemo;

// Rows are this far apart and the first starts at y = 2, so three rows stand at 2, 21 and 40.
constexpr int DealRowPitch = 19;
constexpr int WideRowCap = 20;    // a panel of 227 pixels or more: 19 rows + 1
constexpr int NarrowRowCap = 12;  // a narrower panel: 11 rows + 1

const TPanelForm* const BothForms[] = {&GridForm, &ControlForm};

std::string FormName(const TPanelForm& form)
{
    // Tells the forms apart by address, so it works for the two shared objects and not for a copy
    // of one.
    return &form == &GridForm ? "grid form" : "control form";
}

// A deal of price 10 and 500 shares.
TUIDealL2List Deal(std::int32_t moment, std::int32_t dealCount = 1)
{
    return deallists::deal(moment, 10, 500, dealCount);
}

using deallists::seconds;

// A tab area tall enough for rows rows.
TDealListInput AreaOf(int rows, int rowCap = WideRowCap)
{
    // The extra 2 pixels are the offset of the first row. Five rows need 5 * 19 + 2 = 97 pixels.
    return {.rect = QRect(0, 0, 230, rows * DealRowPitch + 2), .maxRows = rowCap, .priceDecimals = 2};
}

std::vector<TDealRow> RowsOf(const TUIDealL2ListDynArray& deals, const TPanelForm& form,
                             const TDealListInput& input = AreaOf(WideRowCap))
{
    // A fresh memo for each call, so no row is left out as a repeat of an earlier call.
    TDealRowMemo memo;
    return DealListRows(input, deals, form, memo);
}

std::vector<QString> Times(const std::vector<TDealRow>& rows)
{
    return pricepaneltest::FieldOf(rows, &TDealRow::timeText);
}

// Two panels fed the same deals each remember their own last row, so neither hides a row of the other.
TEST(DealList, TwoPanelsGivenTheSameDealsBothShowEveryRow)
{
    const TUIDealL2ListDynArray deals{Deal(93000, 6), Deal(93015, 7)};
    for (const TPanelForm* form : BothForms) {
        PanelFeedSupport::TestPanelFeed first;
        PanelFeedSupport::TestPanelFeed second;
        // The call also writes the last row into the memo, which the third check below relies on:
        // 93015 with count 7 is remembered, so only 93020 is new to the first panel.
        EXPECT_EQ(DealListRows(AreaOf(5), deals, *form, first.DealRowMemo()).size(), 2u) << FormName(*form);
        EXPECT_EQ(DealListRows(AreaOf(5), deals, *form, second.DealRowMemo()).size(), 2u) << FormName(*form);
        // its own last row is what a panel leaves out when the owner repeats it
        EXPECT_EQ(DealListRows(AreaOf(5), {Deal(93015, 7), Deal(93020, 9)}, *form, first.DealRowMemo()).size(), 1u)
            << FormName(*form);
    }
}

// The repeat filter follows the head's level-2 mode, not which panel draws.
TEST(DealList, OnlyTheLevelTwoHeadKeepsARepeatedRow)
{
    const struct {
        bool isL2;
        bool isL2Panel;
        std::size_t rows;
    } cases[] = {{false, false, 1}, {false, true, 1}, {true, false, 2}, {true, true, 2}};
    for (const auto& c : cases) {
        TDealListInput input = AreaOf(5);
        input.isL2 = c.isL2;
        input.isL2Panel = c.isL2Panel;
        // The memo already holds the first deal: count 7 at 93015. With isL2 off that row is
        // dropped and one remains; with it on both stay, whatever isL2Panel says.
        TDealRowMemo memo{7, 93015};
        EXPECT_EQ(DealListRows(input, {Deal(93015, 7), Deal(93016, 8)}, GridForm, memo).size(), c.rows)
            << c.isL2 << c.isL2Panel;
    }
}

TEST(DealList, DealsOfOneMomentCountOnInThirteenPlaces)
{
    // The first deal of a moment shows the time. Those after it show a number right-aligned in 13
    // places, twelve spaces and a digit here, until 93016 brings a new time.
    const TUIDealL2ListDynArray deals{Deal(93015, 1), Deal(93015, 2), Deal(93015, 3), Deal(93016, 4)};
    for (const TPanelForm* form : BothForms)
        EXPECT_EQ(Times(RowsOf(deals, *form)),
                  (std::vector<QString>{"09:30:15", "            2", "            3", "09:30:16"}))
            << FormName(*form);
}

TEST(DealList, VolumesInLotsWithTheirUnits)
{
    const struct {
        float volume;
        int marketType;
        const char* text;
    } cases[] = {
        {40, 0, "1"},  // rounds to no lot: one lot
        {40, 3, "4"},
        {40, 13, "40"},
        {10'000'000, 0, "100000"},  // 10^5 lots stay whole
        {10'000'100, 0, "10万"},
        {1'000'000'000, 13, "100000万"},  // 10^9 lots stay in 万
        {1'000'000'064, 13, "10亿"},      // the next volume a deal can hold
    };
    for (const TPanelForm* form : BothForms)
        for (const auto& c : cases) {
            TDealListInput input = AreaOf(5);
            input.marketType = c.marketType;
            const std::vector<TDealRow> rows = RowsOf({deallists::deal(93000, 10, c.volume, 1)}, *form, input);
            ASSERT_EQ(rows.size(), 1u);
            EXPECT_EQ(rows[0].volumeText, QString::fromUtf8(c.text)) << c.volume << " " << FormName(*form);
        }
}

// Shenzhen codes on the level-1 panel show each deal's count by the form's rule.
TEST(DealList, ShenzhenCountColumnByTheFormsRule)
{
    const struct {
        const TPanelForm* form;
        bool warrant;
        double count;
    } cases[] = {
        {&GridForm, false, 123.45},
        {&GridForm, true, 12.345},
        {&ControlForm, false, 12345},
        {&ControlForm, true, 1234},
    };
    for (const auto& c : cases) {
        TDealListInput input = AreaOf(5);
        input.codeClass.IsSZCode = true;
        input.codeClass.IsCurWarr = c.warrant;
        const std::vector<TDealRow> rows = RowsOf({Deal(93000, 12345)}, *c.form, input);
        ASSERT_EQ(rows.size(), 1u);
        // The count is optional and is read through * below, so the test has to stop here if it is
        // missing.
        ASSERT_TRUE(rows[0].dealCount) << FormName(*c.form);
        EXPECT_DOUBLE_EQ(*rows[0].dealCount, c.count) << FormName(*c.form) << " warrant " << c.warrant;
    }
}

TEST(DealList, TheCountColumnMovesVolumeAndArrowLeftOnTheLevelOnePanelOnly)
{
    const struct {
        bool shenzhen;
        bool l2Panel;
        bool count;
        int volumeRight;
        int arrowX;
    } cases[] = {
        {true, false, true, 141, 138},
        {true, true, false, 189, 186},
        {false, false, false, 189, 186},
    };
    for (const auto& c : cases) {
        TDealListInput input = AreaOf(5);
        input.codeClass.IsSZCode = c.shenzhen;
        input.isL2Panel = c.l2Panel;
        EXPECT_EQ(ShowsDealCount(input), c.count) << c.shenzhen << c.l2Panel;
        const TDealColumns columns = DealColumns(200, input);
        EXPECT_EQ(columns.volumeRight, c.volumeRight) << c.shenzhen << c.l2Panel;
        EXPECT_EQ(columns.arrowX, c.arrowX) << c.shenzhen << c.l2Panel;
        if (c.count) {
            // With the arrow at 138 the count ends at 184, inside the space that the volume gave
            // up.
            EXPECT_EQ(columns.countRight, c.arrowX + 46);
        }
        for (const TPanelForm* form : BothForms)
            EXPECT_EQ(RowsOf({Deal(93000, 500)}, *form, input)[0].dealCount.has_value(), c.count);
    }
}

// One list, one area and one form, with the rows expected at both ends. The number of rows is kept
// apart from the times because an empty row in the middle changes the number but not the ends.
struct AnchoringCase {
    const char* what;
    const TPanelForm* form;
    TUIDealL2ListDynArray deals;
    TDealListInput area;
    std::vector<QString> times;  // first and last row shown
    std::size_t rows;
};

TEST(DealList, RowAnchoringOfEachForm)
{
    TUIDealL2ListDynArray gap = seconds(5);
    // The third of five deals loses its price. The grid form stops there with 2 rows; the control
    // form goes on and returns 4, still ending at 09:30:04.
    gap[2].Price = 0;
    // When the newest deals are shown, the first one is the total less the rows that fit: 30 - 20
    // starts at second 10, 25 - 12 at 13 and 25 - 7 at 18. With 15 deals and a cap of 12 the forms
    // part: the grid form keeps seconds 0 to 11, the control form 3 to 14.
    const AnchoringCase cases[] = {
        {"few deals start at the top", &GridForm, seconds(5), AreaOf(20), {"09:30:00", "09:30:04"}, 5},
        {"few deals start at the top", &ControlForm, seconds(5), AreaOf(20), {"09:30:00", "09:30:04"}, 5},
        {"many deals end with the newest", &GridForm, seconds(30), AreaOf(20), {"09:30:10", "09:30:29"}, 20},
        {"many deals end with the newest", &ControlForm, seconds(30), AreaOf(20), {"09:30:10", "09:30:29"}, 20},
        // a narrow panel keeps the grid form's first deals while they are 19 or fewer
        {"narrow panel, 15 deals", &GridForm, seconds(15), AreaOf(20, NarrowRowCap), {"09:30:00", "09:30:11"}, 12},
        {"narrow panel, 15 deals", &ControlForm, seconds(15), AreaOf(20, NarrowRowCap), {"09:30:03", "09:30:14"},
         12},
        {"narrow panel, 25 deals", &GridForm, seconds(25), AreaOf(20, NarrowRowCap), {"09:30:13", "09:30:24"}, 12},
        {"area lower than the cap", &GridForm, seconds(25), AreaOf(7), {"09:30:18", "09:30:24"}, 7},
        // the grid form's list ends at a deal without a price; the control form leaves its row empty
        {"a deal without price", &GridForm, gap, AreaOf(20), {"09:30:00", "09:30:01"}, 2},
        {"a deal without price", &ControlForm, gap, AreaOf(20), {"09:30:00", "09:30:04"}, 4},
    };
    for (const AnchoringCase& c : cases) {
        const std::vector<TDealRow> rows = RowsOf(c.deals, *c.form, c.area);
        // Stops the test on a wrong number, since front() and back() below need at least one row.
        ASSERT_EQ(rows.size(), c.rows) << c.what << ", " << FormName(*c.form);
        EXPECT_EQ((std::vector<QString>{rows.front().timeText, rows.back().timeText}), c.times)
            << c.what << ", " << FormName(*c.form);
        EXPECT_EQ(rows.front().y, 2) << c.what << ", " << FormName(*c.form);
    }
}

TEST(DealList, ShortAreasAndEmptyListsShowNoRow)
{
    for (const TPanelForm* form : BothForms) {
        EXPECT_TRUE(RowsOf({}, *form).empty());
        // 18 pixels are less than one row, so nothing is shown. The next lines try a negative
        // height and a row cap of 0, which must give an empty list too.
        EXPECT_TRUE(RowsOf(seconds(3), *form, {.rect = QRect(0, 0, 230, 18), .maxRows = WideRowCap}).empty());
        EXPECT_TRUE(RowsOf(seconds(3), *form, {.rect = QRect(0, 0, 230, -40), .maxRows = WideRowCap}).empty());
        EXPECT_TRUE(RowsOf(seconds(3), *form, AreaOf(5, 0)).empty());
    }
}

TEST(DealList, RowsMoveUpWhenTheListIsShorterThanTheArea)
{
    for (const TPanelForm* form : BothForms)
        EXPECT_EQ(pricepaneltest::FieldOf(RowsOf(seconds(3), *form, AreaOf(10)), &TDealRow::y),
                  (std::vector<int>{2, 21, 40}))
            << FormName(*form);
}

TEST(DealList, BigOrdersAreMarkedOnTheFirstTabOnly)
{
    TUIDealL2List big = Deal(93000);
    big.BigOrder = 1;
    // The deal carries its mark both times; only the input decides whether the row takes it over.
    for (const bool firstTab : {true, false}) {
        TDealListInput input = AreaOf(5);
        input.marksBigOrders = firstTab;
        EXPECT_EQ(RowsOf({big}, GridForm, input)[0].bigOrder, firstTab);
    }
}

// What the list inks, drawn on white with only the examined colour set apart.
class DealListPixels : public testing::Test {
protected:
    static constexpr ZorShare100::TColor White = 0xFFFFFF;

    static TPanelColors AllWhite()
    {
        TPanelColors colors;
        // White text on a white image leaves no trace, so a test can make one colour dark and know
        // that any ink it finds comes from there.
        colors.Normal = colors.Volume2 = colors.PriceUp = colors.PriceDown = White;
        return colors;
    }

    static QImage Drawn(const TDealListInput& input, const TUIDealL2ListDynArray& deals, const TPanelColors& colors,
                        const TPanelForm& form = GridForm)
    {
        QImage image(260, 120, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter canvas(&image);
        TDealRowMemo memo;
        // Takes the same path as a panel, from deals to rows to text, with a new memo so that no
        // deal is dropped as a repeat.
        TDealListPainter(colors, form).Paint(canvas, input, deals, memo);
        return image;
    }

    // Looks through the full image height. The left column is included and the right one is not.
    static bool InkedBetween(const QImage& image, int left, int right)
    {
        for (int x = left; x < right; ++x)
            for (int y = 0; y < image.height(); ++y)
                if (image.pixelColor(x, y) != Qt::white)
                    return true;
        return false;
    }

    // The rightmost column inked left of x = limit; -1 for none.
    static int RightmostInk(const QImage& image, int limit)
    {
        for (int x = limit - 1; x >= 0; --x)
            for (int y = 0; y < image.height(); ++y)
                if (image.pixelColor(x, y) != Qt::white)
                    return x;
        return -1;
    }

    static TDealListInput Area()
    {
        TDealListInput input = AreaOf(3);
        // The list's background is white as well, so filling the area does not count as ink.
        input.panelColor = White;
        input.preClose = 20;  // the price is drawn in the falling colour, never white
        return input;
    }
};

TEST_F(DealListPixels, PricesEndAtTheNarrowOrTheWideColumn)
{
    const auto priceInk = [](bool narrow) {
        TDealListInput input = Area();
        input.narrowPriceColumn = narrow;
        // The limit of 140 cuts off the volume and its arrow. Time and volume are white here, so
        // the rightmost ink left of it is the end of the price.
        return RightmostInk(Drawn(input, {deallists::deal(93000, 12.34f, 500, 1)}, AllWhite()), 140);
    };
    const int narrow = priceInk(true);
    const int wide = priceInk(false);
    // Both images show the same text, so the last glyph's own margin cancels out and the
    // difference is exactly the distance between the columns. The absolute position below needs a
    // tolerance of one pixel.
    EXPECT_EQ(wide - narrow, 118 - 104);
    // the image sits inside the area's border; a glyph may reach one pixel past its edge
    EXPECT_NEAR(narrow, 1 + 104, 1);
}

// Only the normal-text colour inks: the time at the left, then the count column or the big-order mark.
TEST_F(DealListPixels, CountColumnAndBigOrderMarkInTheNormalColour)
{
    TUIDealL2List bigOrder = deallists::deal(93000, 10, 500, 12345);
    bigOrder.BigOrder = 1;
    const struct {
        const char* what;
        bool shenzhen;
        bool l2Panel;
        bool firstTab;
        bool countInked;  // right of the volume's usual place
        bool markInked;   // between the wide price column and the volume
    } cases[] = {
        {"Shenzhen code, level-1 panel", true, false, false, true, false},
        {"Shenzhen code, level-2 panel", true, true, false, false, false},
        {"Shanghai code", false, false, false, false, false},
        {"big order on the first tab", false, true, true, false, true},
    };
    TPanelColors colors = AllWhite();
    // Volume keeps its white colour, so it cannot be mistaken for the count or the mark.
    colors.Normal = 0x000000;
    for (const auto& c : cases)
        for (const TPanelForm* form : BothForms) {
            TDealListInput input = Area();
            input.codeClass.IsSZCode = c.shenzhen;
            input.isL2Panel = c.l2Panel;
            input.marksBigOrders = c.firstTab;
            const QImage image = Drawn(input, {bigOrder}, colors, *form);
            // The area is 230 wide and the image loses one pixel at each side, so the right edge
            // is 229 and the count is looked for from 169 on.
            const int imageRight = 1 + input.rect.width() - 2;
            const std::string where = std::string(c.what) + ", " + FormName(*form);
            EXPECT_EQ(InkedBetween(image, imageRight - 60, imageRight), c.countInked) << where;
            // The wide price column ends near 119, so the search starts at 121 to keep the
            // coloured price out.
            EXPECT_EQ(InkedBetween(image, 1 + 120, 1 + 160), c.markInked) << where;
        }
}

TEST_F(DealListPixels, NothingToShowLeavesTheAreaAsItIs)
{
    QImage blank(260, 120, QImage::Format_RGB32);
    blank.fill(Qt::white);
    TDealListInput farAway = Area();
    farAway.rect.moveTo(-100'000, -100'000);
    // The default colours are used here instead of white, so a stray stroke would show.
    EXPECT_EQ(Drawn(Area(), {}, TPanelColors{}), blank);
    EXPECT_EQ(Drawn(farAway, seconds(3), TPanelColors{}), blank);
    // The counterpart to the two checks above: with deals and a visible area the same call does
    // leave ink.
    EXPECT_NE(Drawn(Area(), seconds(3), TPanelColors{}), blank);
}

// Each row starts from the list's own font: a big-order mark does not change the next row's time.
TEST_F(DealListPixels, ARowAfterABigOrderKeepsItsFont)
{
    TUIDealL2List bigOrder = deallists::deal(93000, 10, 500, 1);
    bigOrder.BigOrder = 1;
    const TUIDealL2List plain = deallists::deal(93000, 10, 500, 1);
    // One second later than the first deal, so this row shows a time and not the number of a
    // repeated moment.
    const TUIDealL2List next = deallists::deal(93001, 10, 500, 1);
    TDealListInput input = Area();
    input.marksBigOrders = true;
    TPanelColors colors = AllWhite();
    colors.Normal = 0x000000;
    const auto secondRowTime = [&](const TUIDealL2List& first) {
        // The second row starts after the 1 pixel border, the first row of 19 and the 2 pixel
        // offset, at y = 22. A width of 100 takes in the time at the left and leaves out the mark,
        // which is drawn further right.
        return Drawn(input, {first, next}, colors).copy(0, 1 + 19 + 2, 100, 19);
    };
    EXPECT_EQ(secondRowTime(bigOrder), secondRowTime(plain));
}

}  // namespace
}  // namespace deallisttest

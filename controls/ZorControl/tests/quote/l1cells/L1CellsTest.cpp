/*
 * Draws quote panels into their back buffers and reads pixels back, to pin what the cells show for
 * given level-1 records. A test fills a TL1Vcl through its setters and callbacks, redraws it, then
 * samples single pixels where lines and bars have exact colours, or searches a rectangle for a
 * tint where text is drawn, since glyph pixels depend on the font. Records have to be set before
 * the redraw, because the panel calls back for deals and finance figures while drawing. A
 * parameterised sweep crosses layouts with extreme records, and the last tests call the painter
 * directly on images of their own.
 */
#include "ZorControl/quote/l1cells/detail/L1Painter.h"

#include "NotANumber.h"
#include "ZorControl/quote/panel/L1Vcl.h"
#include "ZorControl/quote/panel/detail/PanelCells.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace ZorControl;

namespace {

using testsupport::FloatNaN;

// Level-1 stock layout of a 236 x 600 panel.
constexpr int kSellTop = 41;
constexpr int kBuyTop = 141;
constexpr int kTabAreaTop = 437;
constexpr int kTabAreaBottom = 584;
constexpr int kStripTop = 584;
constexpr int kRight = 236;
// The 100 is the height of the sell block, kBuyTop - kSellTop. 19.6 is cut to 19, so five rows end
// three pixels above the block's lower edge.
constexpr int kLevelPitch = 19;  // (100 - 2) / 5
constexpr int kBarLeft = kRight - 63;

using TTint = std::function<bool(QColor)>;

// The thresholds take in the darker shades of antialiased text as well as the pure colour: (70,
// 20, 20) counts as red, while white and grey fail because their channels are equal.
const TTint reddish = [](QColor c) { return c.red() > 60 && c.red() > 2 * c.green() && c.red() > 2 * c.blue(); };
const TTint greenish = [](QColor c) { return c.green() > 60 && c.green() > 2 * c.red() && c.green() > 2 * c.blue(); };
// Both red and green must be strong, so neither of them alone passes as yellow; blue under half of
// red keeps grey out.
const TTint yellowish = [](QColor c) { return c.red() > 60 && c.green() > 60 && c.blue() * 2 < c.red(); };
const TTint greyish = [](QColor c) {
    return c.red() > 40 && std::abs(c.red() - c.green()) < 16 && std::abs(c.red() - c.blue()) < 16;
};

// The bar picture: the up row red, the same row white, the down row green;
// the end columns blue.
QImage poleImage()
{
    // Three bands of seven rows, picked by y / 7: rows 0 to 6 are red, 7 to 13 white, 14 to 20
    // green. The blue columns let a test tell a bar's end caps from its stretched middle.
    QImage pole(8, 21, QImage::Format_RGB32);
    const QColor rows[] = {Qt::red, Qt::white, Qt::green};
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 8; ++x)
            pole.setPixelColor(x, y, x == 0 || x == 7 ? QColor(Qt::blue) : rows[y / 7]);
    return pole;
}

// Builds a deal of fixed volume. The count matters as much as the moment, since a row with the
// count and moment of the remembered last row is left out of the list.
TDealDataParam detail(std::int32_t moment, float price, std::int32_t dealCount)
{
    return {.Moment = moment, .Price = price, .Volume = 500, .TimeText = {}, .DealCount = dealCount};
}

// Gives each test a fresh, shown panel of the size the constants above assume. The previous close
// of 10 is the base for the colours: a price above it is red, one below it green.
class L1CellsTest : public testing::Test {
protected:
    L1CellsTest()
    {
        panel.resize(kRight, 600);
        panel.show();
        panel.SetPreClose(10);
        // Grey has equal channels, so the expected colour does not depend on the channel order of
        // the panel's colour type.
        panel.SetColor_TabLine(0x808080);
        panel.SetPoleImage(poleImage());
    }

    // The records of a test show up in the back buffer after this call; the title tests pass 1 in
    // place of -1.
    void redraw() { panel.RefreshInterface(-1); }

    QColor pixel(int x, int y) const { return panel.GetBackBuffer().pixelColor(x, y); }

    // Stops at the first match. QRect's bottom and right are inclusive, hence the <= in both
    // loops; an empty rectangle is not entered and gives false.
    bool contains(const QRect& area, const TTint& tint) const
    {
        const QImage& image = panel.GetBackBuffer();
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (tint(image.pixelColor(x, y)))
                    return true;
        return false;
    }

    // Blank means exactly black. An empty rectangle counts as blank too, so the area passed must
    // really cover the pixels in question.
    bool isBlank(const QRect& area) const
    {
        return !contains(area, [](QColor c) { return c != QColor(Qt::black); });
    }

    // Leaves out two pixels on each side so that border lines do not count as content: x 2 to 233,
    // y 439 to 581.
    QRect tabAreaInside() const { return QRect(2, kTabAreaTop + 2, kRight - 4, kTabAreaBottom - kTabAreaTop - 4); }

    void setDeals(TDealDataParams deals)
    {
        // The list is captured by copy because the panel calls back later, during the redraw, when
        // the caller's list may be gone.
        panel.SetOnGetDealData([deals](QObject*, int, bool, TDealDataParams& out) { out = deals; });
    }

    TL1Vcl panel;
};

// --- Whatever the records hold, every layout draws -------------------------

struct BadRecordCase {
    // Becomes part of the test name, so it has to consist of letters and digits and be unique in
    // its table.
    const char* name;
    std::function<void(TL1Vcl&)> fill;
};

// Puts one value into the price, volume and summary arrays, whose lengths are ten, five or four.
// The previous close gets it too, so with NaN or infinity the base of comparison is as bad as the
// prices.
void fillAll(TL1Vcl& panel, float value)
{
    const std::vector<float> ten(10, value);
    panel.SetSaleTop10Price(ten);
    panel.SetSaleTop10Volum(ten);
    panel.SetBuyTop10Price(ten);
    panel.SetBuyTop10Volum(ten);
    panel.SetNowPriceAreaLeft(ten);
    panel.SetNowPriceAreaRight(ten);
    panel.SetNowPriceArea(std::vector<float>(5, value));
    panel.SetPreCloseArea(std::vector<float>(4, value));
    panel.SetUpNumArea(std::vector<float>(4, value));
    panel.SetPreClose(value);
}

// 3e38 lies just under the largest float, about 3.4e38, so doubling it in float already overflows
// to infinity.
const BadRecordCase kBadRecords[] = {
    {"Defaults", [](TL1Vcl&) {}},
    {"EmptyArrays",
     [](TL1Vcl& panel) {
         panel.SetSaleTop10Price({});
         panel.SetSaleTop10Volum({});
         panel.SetBuyTop10Price({});
         panel.SetBuyTop10Volum({});
         panel.SetNowPriceAreaLeft({});
         panel.SetNowPriceAreaRight({});
         panel.SetNowPriceArea({});
         panel.SetPreCloseArea({});
         panel.SetUpNumArea({});
     }},
    {"NaN", [](TL1Vcl& panel) { fillAll(panel, FloatNaN); }},
    {"Infinite", [](TL1Vcl& panel) { fillAll(panel, std::numeric_limits<float>::infinity()); }},
    {"NegativeVolumes", [](TL1Vcl& panel) { fillAll(panel, -500); }},
    {"Huge", [](TL1Vcl& panel) { fillAll(panel, 3e38f); }},
    {"ZeroPreviousClose",
     [](TL1Vcl& panel) {
         fillAll(panel, 12);
         // Must follow fillAll, which has just set the previous close to 12. The prices stay
         // ordinary, but a percentage against this close would divide by zero.
         panel.SetPreClose(0);
     }},
    {"NaNDeals",
     [](TL1Vcl& panel) {
         // The second record keeps its default volume and has a negative moment, which is no time
         // of day. With the finance callback below, the sweep over the tabs has bad deals and bad
         // finance figures at hand.
         panel.SetOnGetDealData([](QObject*, int, bool, TDealDataParams& out) {
             out = {{.Moment = 93000, .Price = FloatNaN, .Volume = FloatNaN, .PreVolume = FloatNaN, .TimeText = {}},
                    {.Moment = -5, .Price = 1, .TimeText = {}}};
         });
         panel.SetOnGetAccount([](QObject*, TUIFinacyList& finance) {
             finance.PE = FloatNaN;
             finance.TotalShares = FloatNaN;
             finance.MainRevenueGrowth = FloatNaN;
         });
     }},
};

struct LayoutCase {
    const char* name;
    std::function<void(TL1Vcl&)> set;
};

const LayoutCase kLayouts[] = {
    {"Stock", [](TL1Vcl&) {}},
    {"Index", [](TL1Vcl& panel) { panel.SetIsIndex(true); }},
    {"History", [](TL1Vcl& panel) { panel.SetHistMultState(true); }},
    {"IndexHistory",
     [](TL1Vcl& panel) {
         panel.SetIsIndex(true);
         panel.SetHistMultState(true);
     }},
    {"Abbreviated", [](TL1Vcl& panel) { panel.SetIsAbbrTabCap(true); }},
    {"MiniTitle",
     [](TL1Vcl& panel) {
         panel.SetIsMiniTitleFont(true);
         panel.SetCodeTypeKind(tkIsCurWH);
     }},
    {"Small", [](TL1Vcl& panel) { panel.resize(kRight, 30); }},
};

// Seven layouts and eight record sets give 56 tests, each drawing six tab selections.
class L1CellsBadInputTest : public testing::TestWithParam<std::tuple<LayoutCase, BadRecordCase>> {};

TEST_P(L1CellsBadInputTest, EveryTabDrawsToTheFrame)
{
    TL1Vcl panel;
    panel.resize(kRight, 600);
    panel.show();
    panel.SetPoleImage(poleImage());
    panel.SetIsSZCode(true);
    // Ten o'clock lies within the session; outside it the index layout would not ask for deals,
    // and the bad ones would go untested.
    panel.NowMoment = 100000;
    // The layout is set before the height is read: Small shrinks the panel to 30 pixels, so the
    // sampled row is 15 and not 300, which would lie outside the image.
    std::get<0>(GetParam()).set(panel);
    std::get<1>(GetParam()).fill(panel);
    // The frame is drawn after the cells: there, every cell has been drawn.
    const QPoint leftEdge(0, panel.height() / 2);
    // Starting at -1 covers an index before the first tab as well as the tabs 0 to 4.
    for (int tab = -1; tab < 5; ++tab) {
        panel.SetTabIndex(tab);
        panel.RefreshInterface(-1);
        EXPECT_EQ(panel.GetBackBuffer().pixelColor(leftEdge), colorOf(panel.GetColor_Border())) << "tab " << tab;
    }
}

INSTANTIATE_TEST_SUITE_P(LayoutsAndRecords, L1CellsBadInputTest,
                         testing::Combine(testing::ValuesIn(kLayouts), testing::ValuesIn(kBadRecords)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
                         });

// --- Book levels and volume bars -------------------------------------------

int buyRowTop(int row)
{
    return kBuyTop + 2 + row * kLevelPitch;
}

// Sell levels are stacked upwards, so the best one is the lowest row, next to the buy block: level
// 0 starts at 41 + 2 + 4 * 19 = 119, level 4 at 43.
int sellRowTop(int level)
{
    return kSellTop + 2 + (4 - level) * kLevelPitch;
}

// The largest level of both sides sets the scale: 100 lots take 58 pixels, so 50 lots take 29, 20
// take 11.6, rounded to 12, and 10 take 5.8, rounded to 6. The colour follows the price against
// the previous close and not the side, which the crossed prices show: the buy levels lie above 10
// and the first sell level below it.
TEST_F(L1CellsTest, VolumeBarsScaleToTheLargestLevelInTheColourOfThePriceSide)
{
    panel.SetBuyTop10Price({10.5f, 10.4f});
    panel.SetBuyTop10Volum({10'000, 1'000});  // 100 and 10 lots
    panel.SetSaleTop10Price({9.5f, 10});
    panel.SetSaleTop10Volum({5'000, 2'000});  // 50 and 20 lots
    redraw();

    const int buyBar = buyRowTop(0) + 6;
    EXPECT_EQ(pixel(kBarLeft, buyBar), QColor(Qt::blue));         // the left end cap
    EXPECT_EQ(pixel(kBarLeft + 30, buyBar), QColor(Qt::red));     // above the previous close
    EXPECT_EQ(pixel(kBarLeft + 57, buyBar), QColor(Qt::blue));    // 58 pixels: the right end cap
    EXPECT_EQ(pixel(kBarLeft + 58, buyBar), QColor(Qt::black));

    const int sellBar = sellRowTop(0) + 6;
    EXPECT_EQ(pixel(kBarLeft + 20, sellBar), QColor(Qt::green));  // below the previous close
    EXPECT_EQ(pixel(kBarLeft + 31, sellBar), QColor(Qt::black));  // 29 pixels
    EXPECT_EQ(pixel(kBarLeft + 5, sellRowTop(1) + 6).lightness(), 255);  // at the close: white, 12 pixels
    EXPECT_EQ(pixel(kBarLeft + 14, sellRowTop(1) + 6), QColor(Qt::black));

    // Six pixels are fewer than the picture's eight, so caps and middle run together, and the test
    // asks just for something other than black.
    EXPECT_NE(pixel(kBarLeft + 2, buyRowTop(1) + 6), QColor(Qt::black));  // 6 pixels: the whole picture squeezed
    EXPECT_EQ(pixel(kBarLeft + 7, buyRowTop(1) + 6), QColor(Qt::black));
}

// The volume decides whether a row is drawn, the price whether a price text stands in it. Row 1
// has a price but no volume and stays empty; row 2 has half the largest volume and a price of 0,
// so a bar of 29 pixels stands there without a price.
TEST_F(L1CellsTest, ALevelWithoutVolumeStaysEmptyAndOneWithoutPriceShowsNoPrice)
{
    panel.SetBuyTop10Price({10.5f, 10.5f, 0});
    panel.SetBuyTop10Volum({10'000, 0, 5'000});
    redraw();

    // Covers x 40 to 115, well left of the bars at 173, whose red must not be taken for a price.
    const auto priceArea = [](int row) { return QRect(40, buyRowTop(row), 76, 16); };
    EXPECT_TRUE(contains(priceArea(0), reddish));
    EXPECT_FALSE(contains(priceArea(1), reddish));
    EXPECT_TRUE(isBlank(QRect(kBarLeft, buyRowTop(1), 58, 16)));
    EXPECT_FALSE(contains(priceArea(2), reddish));
    EXPECT_EQ(pixel(kBarLeft + 20, buyRowTop(2) + 6), QColor(Qt::green));  // the bar: 0 is below the close
}

// Before the day's first trade the open, high and low are 0: their value
// places in the price table stay blank, while the previous close shows.
TEST_F(L1CellsTest, ThePriceTableLeavesTheDaysPricesBlankBeforeTheFirstTrade)
{
    //                   现价   开盘 涨跌 幅度
    panel.SetNowPriceAreaLeft({10.5f, 0, 0.5f, 5, 1000, 10000, 0});
    //                    均价   昨收 最高 最低
    panel.SetNowPriceAreaRight({10.4f, 10, 0, 0, 1, 0, 0});
    redraw();

    const QRect table = panel.GetCellRect(4);
    // Each array holds seven figures, and figure i is looked for in row i; so the zeros at left
    // index 1 and right indexes 2 and 3 belong to those rows.
    const int pitch = (table.height() - 2) / 7;
    const auto leftValue = [&](int row) { return QRect(table.left() + 60, table.top() + 2 + row * pitch, 55, pitch - 2); };
    const auto rightValue = [&](int row) {
        // QRect's right is the last column, so this reaches from right - 60 to right - 4 and stops
        // short of the cell's edge.
        return QRect(table.right() - 60, table.top() + 2 + row * pitch, 57, pitch - 2);
    };
    EXPECT_TRUE(isBlank(leftValue(1))) << "开盘";
    EXPECT_TRUE(isBlank(rightValue(2))) << "最高";
    EXPECT_TRUE(isBlank(rightValue(3))) << "最低";
    // Without the two checks that follow, a table that draws nothing at all would pass.
    EXPECT_FALSE(isBlank(rightValue(1))) << "昨收";
    EXPECT_FALSE(isBlank(leftValue(0))) << "现价";
}

// An index before the day's first trade: 今日开盘, 最高指数 and 最低指数 stay blank.
TEST_F(L1CellsTest, AnIndexLeavesTheDaysPricesBlankBeforeTheFirstTrade)
{
    panel.SetIsIndex(true);
    // Row 0 holds a real figure, which proves that the rectangles below hit the values; the other
    // three are the zeros.
    panel.SetPreCloseArea({10, 0, 0, 0});
    redraw();

    const QRect closes = panel.GetCellRect(3);
    const auto value = [&](int row) { return QRect(closes.right() - 60, closes.top() + 4 + 19 * row, 56, 16); };
    EXPECT_FALSE(isBlank(value(0))) << "昨日收盘";
    for (int row = 1; row < 4; ++row)
        EXPECT_TRUE(isBlank(value(row))) << row;
}

// Ten levels are supplied on each side, so the rows that stay blank do so because of the layout
// and not for lack of data. The best levels keep the places they have in the full layout.
TEST_F(L1CellsTest, TheAbbreviatedLayoutShowsOnlyTheBestLevels)
{
    panel.SetIsAbbrTabCap(true);
    panel.SetBuyTop10Price(std::vector<float>(10, 10.5f));
    panel.SetBuyTop10Volum(std::vector<float>(10, 10'000));
    panel.SetSaleTop10Price(std::vector<float>(10, 9.5f));
    panel.SetSaleTop10Volum(std::vector<float>(10, 10'000));
    redraw();

    EXPECT_EQ(pixel(kBarLeft + 30, buyRowTop(0) + 6), QColor(Qt::red));
    EXPECT_EQ(pixel(kBarLeft + 30, sellRowTop(0) + 6), QColor(Qt::green));
    for (int row = 1; row < 5; ++row) {
        EXPECT_TRUE(isBlank(QRect(kBarLeft, buyRowTop(row) + 3, 58, 7))) << row;
        EXPECT_TRUE(isBlank(QRect(kBarLeft, sellRowTop(row) + 3, 58, 7))) << row;
        EXPECT_FALSE(contains(QRect(40, buyRowTop(row), 76, 16), reddish)) << row;
    }
}

// --- The detail tab ---------------------------------------------------------

struct DirectionCase {
    // A time as hhmmss, with 1'000'000 added for a down deal: 93015 is 9:30:15 up, 1'093'015 the
    // same second down.
    std::int32_t moment;
    bool up;
};

class L1CellsDirectionTest : public L1CellsTest, public testing::WithParamInterface<DirectionCase> {};

TEST_P(L1CellsDirectionTest, AMomentFromAMillionUpIsADownDeal)
{
    setDeals({detail(GetParam().moment, 10, 1)});  // at the close: the price is neither red nor green
    redraw();

    // Of the seven rows that fit, the six without a deal are left out and the deal moves up.
    const int rowTop = kTabAreaTop + 1 + 2;
    const QRect arrowArea(200, rowTop, 35, kDealRowHeight);
    // Checking both tints demands the one colour and forbids the other.
    EXPECT_EQ(contains(arrowArea, reddish), GetParam().up);
    EXPECT_EQ(contains(arrowArea, greenish), !GetParam().up);
    EXPECT_TRUE(contains(QRect(2, rowTop, 60, kDealRowHeight), greyish));  // the time
    EXPECT_TRUE(isBlank(QRect(2, rowTop + kDealRowHeight, kRight - 4, 5 * kDealRowHeight)));
}

INSTANTIATE_TEST_SUITE_P(Moments, L1CellsDirectionTest,
                         testing::Values(DirectionCase{93015, true}, DirectionCase{1'093'015, false}));

TEST_F(L1CellsTest, TheDetailTabAsksForItsRowsOfStockDeals)
{
    // Both start at values the callback has to overwrite, so the checks fail if it is not called.
    // No tab is selected here, so the test relies on the panel starting on the detail tab.
    int rowCount = -1;
    bool index = true;
    panel.SetOnGetDealData([&](QObject* sender, int rows, bool isIndex, TDealDataParams& deals) {
        EXPECT_EQ(sender, &panel);
        EXPECT_TRUE(deals.empty());
        rowCount = rows;
        index = isIndex;
    });
    redraw();
    EXPECT_EQ(rowCount, (kTabAreaBottom - kTabAreaTop) / kDealRowHeight);
    EXPECT_FALSE(index);
    EXPECT_TRUE(isBlank(tabAreaInside()));
}

// Seven rows fit, so the last seven of the 5000 deals show, newest at the bottom: row 6 has the
// one deal priced 10.5, the top row one at 9.5. The moments repeat after 60 deals, but the running
// count keeps the rows distinct.
TEST_F(L1CellsTest, ALongDealListShowsItsNewestDeals)
{
    TDealDataParams deals;
    for (int i = 0; i < 5000; ++i)
        deals.push_back(detail(93000 + i % 60, i < 4999 ? 9.5f : 10.5f, i + 1));
    setDeals(deals);
    redraw();
    const int lastRowTop = kTabAreaTop + 1 + 6 * kDealRowHeight + 2;
    EXPECT_TRUE(contains(QRect(60, lastRowTop, 70, kDealRowHeight), reddish));  // the newest price
    EXPECT_TRUE(contains(QRect(60, kTabAreaTop + 3, 70, kDealRowHeight), greenish));
}

TEST_F(L1CellsTest, EachPanelKeepsItsOwnLastDealRow)
{
    // The other panel's last row carries the count and moment of this panel's first row.
    TL1Vcl other;
    other.resize(kRight, 600);
    other.show();
    other.SetOnGetDealData([](QObject*, int, bool, TDealDataParams& out) {
        out = {detail(93000, 10, 6), detail(93015, 10, 7)};
    });
    other.RefreshInterface(-1);
    // Drawing leaves the last deal's count in the panel's memo; with another value there the rest
    // of the test would prove nothing.
    ASSERT_EQ(other.GetDealRowMemo().DealCnt, 7);

    // The first deal equals the other panel's last one. Its price sits at the close, so red in the
    // searched area can come from the arrow alone.
    setDeals({detail(93015, 10, 7), detail(93020, 10, 9)});
    redraw();
    const QRect firstRow(200, kTabAreaTop + 1 + 2, 35, kDealRowHeight);
    EXPECT_TRUE(contains(firstRow, reddish));

    // Had the panels shared it, the row would be gone.
    panel.GetDealRowMemo() = other.GetDealRowMemo();
    // This draw compares its rows with the copied memo and drops the first deal, whose count and
    // moment match it.
    redraw();
    EXPECT_FALSE(contains(firstRow, reddish));
}

TEST_F(L1CellsTest, TheIndexDetailTabDrawsOnlyDuringTheSession)
{
    panel.SetIsIndex(true);
    panel.SetTabIndex(0);
    bool asked = false;
    bool index = false;
    panel.SetOnGetDealData([&](QObject*, int, bool isIndex, TDealDataParams& out) {
        asked = true;
        index = isIndex;
        out = {{.Moment = 100000, .Price = 3010, .Volume = 2'000'000, .PreVolume = 500'000, .TimeText = "10:00"}};
    });
    // Replaces the fixture's 10; the index value 3010 lies above 3000 and is therefore red.
    panel.SetPreClose(3000);

    panel.NowMoment = 100000;
    redraw();
    EXPECT_TRUE(asked);
    EXPECT_TRUE(index);
    const QRect tabArea = panel.GetCellRect(5);
    EXPECT_TRUE(contains(QRect(60, tabArea.top() + 3, 60, kDealRowHeight), reddish));  // the index value
    EXPECT_TRUE(contains(QRect(130, tabArea.top() + 3, 100, kDealRowHeight), yellowish));  // the volume

    // Cleared because the first redraw has set it; at 93000 the panel must not even ask.
    asked = false;
    panel.NowMoment = 93000;  // the first minute
    redraw();
    EXPECT_FALSE(asked);
}

// --- The other tabs ------------------------------------------------------------

TEST_F(L1CellsTest, TheMinuteTabLetsTheCallerDraw)
{
    // Empty until the callback runs, so it cannot equal the cell's rectangle if the panel fails to
    // call.
    QRect drawn;
    panel.SetOnDrawMinuteGraph([&](const QRect& rect) { drawn = rect; });
    panel.SetTabIndex(panel.GetStockTabIndex());
    redraw();
    EXPECT_EQ(drawn, panel.GetCellRect(5));
}

struct FinanceCase {
    const char* codeNum;
    bool withEvent;
    // The expected outcome: figures need both the event and a code outside the fund ranges, so
    // 600000 without an event shows nothing either.
    bool drawn;
};

class L1CellsFinanceTest : public L1CellsTest, public testing::WithParamInterface<FinanceCase> {};

TEST_P(L1CellsFinanceTest, FinanceFiguresOnlyFromTheEventAndForCompanies)
{
    int calls = 0;
    if (GetParam().withEvent)
        panel.SetOnGetAccount([&](QObject*, TUIFinacyList& finance) {
            ++calls;
            finance.PE = 12.5;
            finance.ReportPeriod = "年报(2025-12-31)";
            finance.TotalShares = 1e9;
        });
    panel.SetCodeNum(GetParam().codeNum);
    panel.SetTabIndex(3);
    redraw();
    // One call per redraw for a company and none for a fund: the code is checked before the event
    // is raised.
    EXPECT_EQ(calls, GetParam().drawn ? 1 : 0);
    EXPECT_EQ(contains(tabAreaInside(), yellowish), GetParam().drawn);
    EXPECT_EQ(contains(tabAreaInside(), greyish), GetParam().drawn);  // the labels
}

INSTANTIATE_TEST_SUITE_P(Codes, L1CellsFinanceTest,
                         testing::Values(FinanceCase{"600000", true, true}, FinanceCase{"510000", true, false},
                                         FinanceCase{"1150000", true, false}, FinanceCase{"600000", false, false}));

// No text is set at first, so the panel's own default notes are drawn. An empty text then leaves
// the tab blank, which also shows that nothing of the earlier draw remains.
TEST_F(L1CellsTest, TheNotesTabShowsTheNotesText)
{
    panel.SetTabIndex(4);
    redraw();
    EXPECT_TRUE(contains(tabAreaInside(), greyish));
    EXPECT_TRUE(isBlank(QRect(2, kTabAreaBottom - 12, kRight - 4, 10)));  // no line starts in the last 20 pixels

    panel.SetInfoArea("");
    redraw();
    EXPECT_TRUE(isBlank(tabAreaInside()));
}

// Tabs are 41 pixels wide. Tab 2 starts at 82 and is sampled two pixels in, past its separator;
// the separators stand at 41, 82, 123, 164 and 205, so the last tab is closed as well.
TEST_F(L1CellsTest, TheStripHighlightsTheSelectedTabAndSeparatesThem)
{
    panel.SetTabIndex(2);
    redraw();
    const int y = kStripTop + 6;
    EXPECT_EQ(pixel(2 * 41 + 2, y), colorOf(panel.GetColor_HighlightBK()));
    EXPECT_EQ(pixel(2, y), QColor(Qt::black));
    for (int tab = 1; tab <= 5; ++tab)
        EXPECT_EQ(pixel(tab * 41, y), colorOf(0x808080)) << tab;
}

// The older strip: equal columns of width / count + 1, the selected one
// highlighted, separators in the border colour, over the panel's colour.
TEST_F(L1CellsTest, TheOlderStripSharesTheWidthInEqualColumns)
{
    for (const bool abbreviated : {false, true}) {
        SCOPED_TRACE(abbreviated ? "abbreviated" : "stock");
        panel.SetIsAbbrTabCap(abbreviated);
        panel.SetTabIndex(1);
        // Five captions give 41 and three give 67. The last column is cut off by the strip's end,
        // so separators come at 41, 82, 123 and 164, or at 67 and 134, while 205 and 201 fall
        // outside.
        const int column = abbreviated ? 200 / 3 + 1 : 200 / 5 + 1;
        QImage image(220, 20, QImage::Format_ARGB32_Premultiplied);
        // White, so the black found below must have been painted by the strip itself.
        image.fill(Qt::white);
        QPainter canvas(&image);
        TL1Cells::DrawIndexOrL1StockTab(panel, QRect(0, 0, 200, 20), canvas);
        canvas.end();
        EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::black));
        EXPECT_EQ(image.pixelColor(column + 2, 2), colorOf(panel.GetColor_HighlightBK()));
        EXPECT_EQ(image.pixelColor(2 * column + 2, 2), QColor(Qt::black));
        for (int i = 1; i * column < 200; ++i)
            EXPECT_EQ(image.pixelColor(i * column, 10), colorOf(panel.GetColor_Border())) << i;
    }
}

// With 3 cells the strip is cell 2, at y 100; with 12 it is cell 11, at y 440. Both are sampled
// six pixels down, on the first separator.
TEST_F(L1CellsTest, WithAnotherCellCountTheLastCellIsStillTheStrip)
{
    panel.SetCellCount(3);
    panel.SetCellRect(0, QRect(0, 0, kRight, 40));
    panel.SetCellRect(1, QRect(0, 40, kRight, 60));
    panel.SetCellRect(2, QRect(0, 100, kRight, 16));
    redraw();
    EXPECT_EQ(pixel(41, 106), colorOf(0x808080));

    panel.SetCellCount(12);
    for (int i = 0; i < 12; ++i)
        panel.SetCellRect(i, QRect(0, i * 40, kRight, 40));
    redraw();
    EXPECT_EQ(pixel(41, 11 * 40 + 6), colorOf(0x808080));
}

// --- The title --------------------------------------------------------------

TEST_F(L1CellsTest, APrefixBeforeTheNameGetsItsHintArea)
{
    panel.SetMarketType(1);
    panel.SetPreName("ST");
    panel.RefreshInterface(1);
    const QRect prefix = panel.GetPreNameRect();
    EXPECT_FALSE(prefix.isEmpty());
    EXPECT_TRUE(panel.GetCellRect(0).contains(prefix.center()));

    panel.SetMarketType(5);
    panel.RefreshInterface(1);
    // The area found by the earlier draw has to be cleared, not kept.
    EXPECT_TRUE(panel.GetPreNameRect().isEmpty());

    // Back to the market type that shows a prefix, so the empty area is now due to the dots, and
    // after that to a prefix equal to the name.
    panel.SetMarketType(1);
    panel.SetPreName("....");
    panel.RefreshInterface(1);
    EXPECT_TRUE(panel.GetPreNameRect().isEmpty());

    panel.SetCodeName(QStringLiteral("平安银行"));
    panel.SetPreName(QStringLiteral("平安银行"));
    panel.RefreshInterface(1);
    EXPECT_TRUE(panel.GetPreNameRect().isEmpty());
}

TEST_F(L1CellsTest, TheLevelSwitchIconShowsOutsideHistoryMode)
{
    // Each picture's red channel is ten times its index, so a pixel tells which one was drawn:
    // picture 5 gives 50, and the last, 17, gives 170, still within 255.
    auto icons = std::make_shared<QList<QImage>>();
    for (int i = 0; i < 18; ++i) {
        QImage icon(4, 4, QImage::Format_RGB32);
        icon.fill(QColor(i * 10, 100, 200));
        icons->append(icon);
    }
    panel.SetIconList(icons);
    panel.SetIsL2(true);
    panel.RefreshInterface(1);
    EXPECT_EQ(pixel(10, 10), QColor(50, 100, 200));  // picture 5

    panel.SetHistMultState(true);
    panel.RefreshInterface(1);
    EXPECT_NE(pixel(10, 10), QColor(50, 100, 200));
}

// --- The painter on its own -------------------------------------------------

TEST_F(L1CellsTest, AnArrowEndsAtItsPointOrStartsThere)
{
    QImage image(100, 30, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter canvas(&image);
    TL1Painter painter(panel, canvas);
    const int left = painter.drawArrow(50, -1, true, clRed, 5);
    EXPECT_LT(left, 50);
    const int width = 51 - left;
    EXPECT_EQ(painter.drawArrow(50, 1, false, clRed, 5), 50 + width + 1);
}

// A width of 1, a height of 0 and an empty list must each leave the canvas untouched. The first
// two calls get a real deal, so the size alone has to stop them.
TEST_F(L1CellsTest, AnEmptyCellDrawsNoDealList)
{
    QImage image(50, 50, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter canvas(&image);
    TL1Painter painter(panel, canvas);
    const TUIDealL2ListDynArray deals{{.Moment = 93000, .Price = 10, .Volume = 100}};
    painter.drawStockDeal(QRect(0, 0, 1, 40), 0, deals);
    painter.drawStockDeal(QRect(0, 0, 40, 0), 0, deals);
    painter.drawStockDeal(QRect(0, 0, 40, 40), 0, {});
    canvas.end();
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 50; ++x)
            ASSERT_EQ(image.pixelColor(x, y), QColor(Qt::black));
}

}  // namespace

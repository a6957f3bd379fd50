/*
 * Checks the figures and captions that the L1 table builders lay out for a stock or an index, and
 * then where the painter puts their ink. A test fills a plain value struct, passes it to a builder
 * with one of the fixed cells, and looks figures up by exact x and y. The row helpers repeat the
 * layout arithmetic, so a changed row height shows up as a missing figure. The price colours are
 * shared static state, set once before the suite's first test.
 */
#include "GraphKit/pricepanel/L1Tables.h"

#include "GraphKit/drawing/HQDrawColor.h"
#include "GraphKit/pricepanel/PanelFeed.h"
#include "PanelFeedSupport.h"
#include "GraphKit/pricepanel/PanelForm.h"
#include "InkProbe.h"
#include "ThemeFakes.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace l1tablestest {
namespace {

using namespace GraphKit;

// Red is in the low byte, so Up is red and Down is green.
constexpr ZorControl::TColor Up = 0x0000FF;
constexpr ZorControl::TColor Down = 0x00FF00;
constexpr ZorControl::TColor Same = 0xC0C0C0;

const QRect SummaryCell(0, 248, 226, 40);
const QRect QuoteCell(0, 288, 226, 128);
const QRect IndexCell(0, 40, 226, 120);

class L1Tables : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        auto theme = std::make_shared<themefakes::FakeTheme>();
        theme->colors->colors = {{"PriceUp", Up}, {"PriceDown", Down}, {"PriceSame", Same}};
        palettehub::ColorThemeServices.set(theme);
        THQDrawColor::SetPriceColor();
        // The theme is needed only while SetPriceColor looks the colours up; the tests rely on
        // what it kept, and later suites find no fake theme left behind.
        palettehub::ColorThemeServices.reset();
    }

    const TPanelColors colors{};
};

// Returns a copy of the first figure at exactly (x, y), or nullopt when nothing was placed there.
// Tests that expect a blank check the optional itself; the others dereference it and so presume
// the figure exists.
std::optional<TL1Figure> FigureAt(const TL1Table& table, int x, int y)
{
    for (const TL1Figure& figure : table.figures)
        if (figure.x == x && figure.y == y)
            return figure;
    return std::nullopt;
}

// Tests depend on these positions: left[4] is the total volume, left[6] and right[6] the outer and
// inner volumes, left[7] and right[7] the order sums, left[8] and right[8] the order ratio and
// difference.
TL1StockValues Stock()
{
    TL1StockValues values;
    values.preClose = 10;
    values.left = {10.5f, 9.8f, 0.5f, 5.0f, 123456, 1.5e8f, 60000, -400, 12.5f};
    values.right = {10.2f, 10, 10.8f, 9.7f, 1.25f, 0, 40000, 20049, -350.6f};
    return values;
}

// Line y of the quote table: 128 / 7 = 18 pixels a line from the top + 2.
int QuoteLine(int line) { return QuoteCell.top() + 2 + 18 * line; }

TEST_F(L1Tables, QuoteTableFigures)
{
    const TL1Table table = L1QuoteTable(Stock(), QuoteCell, colors, ControlForm);
    // Left-hand figures end at x 100, right-hand ones at 212. Prices are coloured against the
    // close of 10. Hands are shares divided by 100 and rounded: 123456 gives 1234.56, shown as
    // 1235.
    const struct {
        const char* what;
        int x;
        int line;
        TL1FigureKind kind;
        double value;
        ZorControl::TColor color;
    } cases[] = {
        {"现价 against the close", 100, 0, TL1FigureKind::TwoParts, 10.5f, Up},
        {"开盘 against the close", 100, 1, TL1FigureKind::TwoParts, 9.8f, Down},
        {"昨收 against itself", 212, 1, TL1FigureKind::TwoParts, 10, Same},
        {"涨跌 by sign", 100, 2, TL1FigureKind::TwoParts, 0.5f, Up},
        {"总手 in hands", 100, 4, TL1FigureKind::Integer, 1235, colors.Volume2},
        {"金额 whole", 100, 5, TL1FigureKind::Integer, 150000000, colors.Volume2},
        {"外盘 in hands", 100, 6, TL1FigureKind::Integer, 600, colors.PriceUp},
        {"内盘 in hands", 212, 6, TL1FigureKind::Integer, 400, colors.PriceDown},
    };
    for (const auto& c : cases) {
        const auto figure = FigureAt(table, c.x, QuoteLine(c.line));
        ASSERT_TRUE(figure) << c.what;
        EXPECT_EQ(figure->kind, c.kind) << c.what;
        // Exact comparison works because the expected prices are float literals: 9.8f widened to
        // double matches the stored float, while a plain 9.8 would not.
        EXPECT_EQ(figure->value, c.value) << c.what;
        EXPECT_EQ(figure->color, c.color) << c.what;
    }
    EXPECT_TRUE(FigureAt(table, 100, QuoteLine(3))->percent);
}

// Before the day's first trade the open, high and low are 0: nothing is drawn in their places.
TEST_F(L1Tables, QuoteTableLeavesTheDaysPricesBlankBeforeTheFirstTrade)
{
    // left[1] is the open, right[2] the high and right[3] the low. The other prices keep their
    // values, so the last two checks show that blanks are decided figure by figure, not for the
    // whole table.
    TL1StockValues values = Stock();
    values.left[1] = 0;
    values.right[2] = 0;
    values.right[3] = 0;
    const TL1Table table = L1QuoteTable(values, QuoteCell, colors, ControlForm);
    EXPECT_FALSE(FigureAt(table, 100, QuoteLine(1))) << "开盘";
    EXPECT_FALSE(FigureAt(table, 212, QuoteLine(2))) << "最高";
    EXPECT_FALSE(FigureAt(table, 212, QuoteLine(3))) << "最低";
    EXPECT_TRUE(FigureAt(table, 212, QuoteLine(1))) << "昨收";
    EXPECT_TRUE(FigureAt(table, 100, QuoteLine(0))) << "现价";
}

TEST_F(L1Tables, QuoteTableTurnoverOfNoneIsADash)
{
    TL1StockValues values = Stock();
    const auto turnover = [&](float rate) {
        values.right[5] = rate;
        const TL1Table table = L1QuoteTable(values, QuoteCell, colors, ControlForm);
        // A dash starts at its x while a number ends there, so one column may need two positions.
        // The lookup tries 200 first and falls back to 212, where a numeric turnover sits.
        return FigureAt(table, 200, QuoteLine(5)) ? FigureAt(table, 200, QuoteLine(5))
                                                  : FigureAt(table, 212, QuoteLine(5));
    };
    EXPECT_EQ(turnover(0)->kind, TL1FigureKind::Dash);
    EXPECT_EQ(turnover(-1)->kind, TL1FigureKind::Dash);
    EXPECT_EQ(turnover(0.35f)->kind, TL1FigureKind::TwoParts);
    EXPECT_TRUE(turnover(0.35f)->percent);
}

// Outer and inner volumes show 0 and 0 unless both lie in 0 .. 9999999999 shares.
TEST_F(L1Tables, QuoteTableOuterAndInnerOutOfRangeShowNothing)
{
    // One bad side zeroes both: with 2e10 outer shares the inner 40000 shows 0 instead of 400, and
    // with -1 inner shares the outer 60000 shows 0 instead of 600. The figures themselves stay in
    // the table.
    const struct {
        float outer;
        float inner;
        double outerHands;
        double innerHands;
    } cases[] = {{60000, 40000, 600, 400}, {2e10f, 40000, 0, 0}, {60000, -1, 0, 0}};
    for (const auto& c : cases) {
        TL1StockValues values = Stock();
        values.left[6] = c.outer;
        values.right[6] = c.inner;
        const TL1Table table = L1QuoteTable(values, QuoteCell, colors, GridForm);
        EXPECT_EQ(FigureAt(table, 100, QuoteLine(6))->value, c.outerHands) << c.outer;
        EXPECT_EQ(FigureAt(table, 212, QuoteLine(6))->value, c.innerHands) << c.inner;
    }
}

// Foreign exchange prices use fraction style 4; the ratios follow the prices in the grid form only.
TEST_F(L1Tables, QuoteTableFractionStyles)
{
    const struct {
        bool isCurWH;
        const TPanelForm& form;
        int priceStyle;
        int ratioStyle;
    } cases[] = {{false, GridForm, 2, 2}, {true, GridForm, 4, 4}, {true, ControlForm, 4, 2}};
    for (const auto& c : cases) {
        TL1StockValues values = Stock();
        values.isCurWH = c.isCurWH;
        // The sample's turnover of 0 would give a dash; a positive rate puts a number at x 212,
        // where its style can be read.
        values.right[5] = 1.5f;
        const TL1Table table = L1QuoteTable(values, QuoteCell, colors, c.form);
        EXPECT_EQ(FigureAt(table, 100, QuoteLine(0))->fractionStyle, c.priceStyle);
        EXPECT_EQ(FigureAt(table, 100, QuoteLine(3))->fractionStyle, c.priceStyle);
        EXPECT_EQ(FigureAt(table, 212, QuoteLine(4))->fractionStyle, c.ratioStyle);
        EXPECT_EQ(FigureAt(table, 212, QuoteLine(5))->fractionStyle, c.ratioStyle);
    }
}

TEST_F(L1Tables, OrderSummary)
{
    const int top = SummaryCell.top() + 2;
    const int bottom = SummaryCell.top() + 22;
    const TL1Table table = L1OrderSummary(Stock(), SummaryCell, colors);
    // Negative sums are raised to 0 and the others shown in hundreds: 20049 gives 200.49, shown as
    // 200. The difference of -350.6 is rounded but not divided. The sums take their colour from
    // their side, the ratio and difference from their sign.
    const struct {
        const char* what;
        int x;
        int y;
        double value;
        ZorControl::TColor color;
    } cases[] = {
        {"委买 of a negative sum", 102, top, 0, colors.PriceUp},
        {"委卖 in hundreds", 216, top, 200, colors.PriceDown},
        {"委比 by sign", 102, bottom, 12.5f, Up},
        {"委差 rounded, by sign", 216, bottom, -351, Down},
    };
    for (const auto& c : cases) {
        const auto figure = FigureAt(table, c.x, c.y);
        ASSERT_TRUE(figure) << c.what;
        EXPECT_EQ(figure->value, c.value) << c.what;
        EXPECT_EQ(figure->color, c.color) << c.what;
    }
    EXPECT_EQ(table.captions.front().text, QStringLiteral("委买"));
}

TEST_F(L1Tables, ShortSetSummariesShowDashes)
{
    TL1StockValues values = Stock();
    values.shortSet = true;
    const TL1Table normal = L1OrderSummary(values, SummaryCell, colors);
    const TL1Table compact = L1CompactSummary(values, SummaryCell, colors);
    // Both layouts keep four captions, but the normal one draws four dashes and the compact one a
    // single dash.
    for (const auto* table : {&normal, &compact}) {
        EXPECT_EQ(table->captions.size(), 4u);
        for (const TL1Figure& figure : table->figures) {
            EXPECT_EQ(figure.kind, TL1FigureKind::Dash);
            EXPECT_EQ(figure.color, colors.PriceSame);
        }
    }
    EXPECT_EQ(normal.figures.size(), 4u);
    ASSERT_EQ(compact.figures.size(), 1u);
    EXPECT_EQ(compact.figures[0].x, 80);
    EXPECT_EQ(compact.figures[0].y, SummaryCell.top() + 8);
}

TEST_F(L1Tables, CompactSummaryShowsTheTotalVolumeUndivided)
{
    const TL1Table table = L1CompactSummary(Stock(), SummaryCell, colors);
    EXPECT_EQ(FigureAt(table, 218, SummaryCell.top() + 8)->value, 123456);
    EXPECT_EQ(FigureAt(table, 102, SummaryCell.top() + 8)->color, Up);
    EXPECT_TRUE(FigureAt(table, 218, SummaryCell.top() + 28)->percent);
    for (const TL1Caption& caption : table.captions)
        EXPECT_EQ(caption.color, colors.Highlight);
}

// Row 0 is at 40 + 4 = 44 and row 4 at 132.
int IndexRow(int row) { return IndexCell.top() + 4 + 22 * row; }

TEST_F(L1Tables, IndexFigureTexts)
{
    // An amount of 1e9 is still written in 万 (1e4), while 2e9 is written in 亿 (1e8). Volumes
    // become hands before the unit is chosen: 10000000 shares are 100000 hands and stay plain, one
    // share more turns to 万. A float holds 10000001 exactly, being below 2 to the 24th.
    const struct {
        float amount;
        float volume;
        const char* amountText;
        const char* volumeText;
    } cases[] = {
        {2e9f, 1.5e11f, "20亿", "15亿手"},
        {5e8f, 5e8f, "50000万", "500万手"},
        {1e9f, 10000000, "100000万", "100000手"},
        {1e9f, 10000001, "100000万", "10万手"},
    };
    for (const auto& c : cases) {
        TL1IndexValues values;
        values.now[3] = c.amount;
        values.now[4] = c.volume;
        const TL1Table table = L1IndexFigures(values, IndexCell, colors);
        EXPECT_EQ(FigureAt(table, 216, IndexRow(3))->text, QString::fromUtf8(c.amountText)) << c.amount;
        EXPECT_EQ(FigureAt(table, 216, IndexRow(4))->text, QString::fromUtf8(c.volumeText)) << c.volume;
    }
}

TEST_F(L1Tables, IndexChangeAndDecimals)
{
    // A change needs both prices: 3050 against 3000 gives 50, but with either at 0 the result is 0
    // in the Same colour, not 3050 or -3000. The short set shows the change with 3 decimals.
    const struct {
        float index;
        float preClose;
        bool shortSet;
        double change;
        int decimals;
        ZorControl::TColor color;
    } cases[] = {
        {3050, 3000, false, 50, 2, Up},
        {2950, 3000, true, -50, 3, Down},
        {3050, 0, false, 0, 2, Same},
        {0, 3000, false, 0, 2, Same},
    };
    for (const auto& c : cases) {
        TL1IndexValues values;
        values.now[0] = c.index;
        values.preClose = c.preClose;
        values.shortSet = c.shortSet;
        const TL1Table table = L1IndexFigures(values, IndexCell, colors);
        const auto change = FigureAt(table, 216, IndexRow(1));
        EXPECT_EQ(change->value, c.change) << c.index << " " << c.preClose;
        EXPECT_EQ(change->decimals, c.decimals);
        EXPECT_EQ(change->color, c.color);
        // The rate shares the colour of the change but keeps 2 decimals, even for the short set.
        const auto rate = FigureAt(table, 216, IndexRow(2));
        EXPECT_EQ(rate->color, c.color);
        EXPECT_EQ(rate->decimals, 2);
        EXPECT_TRUE(rate->percent);
    }
}

TEST_F(L1Tables, IndexOrdersPricesAndBreadth)
{
    TL1IndexValues values;
    values.preClose = 3000;
    values.left[7] = 150000;
    values.right[7] = -5;
    values.right[8] = 2.5f;
    values.closes = {3000, 3010, 3100, 2990};
    values.breadth = {512.4f, 30, 700.6f};
    const TL1Table orders = L1IndexOrders(values, IndexCell, colors);
    EXPECT_EQ(FigureAt(orders, 216, IndexRow(0))->value, 1500);
    EXPECT_EQ(FigureAt(orders, 216, IndexRow(1))->value, 0);
    // 2.5 shows as 2, as rounding half to even gives; rounding halves up would make it 3.
    EXPECT_EQ(FigureAt(orders, 216, IndexRow(3))->value, 2);
    EXPECT_EQ(orders.captions.front().x, 2);

    const TL1Table prices = L1IndexPrices(values, IndexCell, colors);
    const ZorControl::TColor priceColors[] = {Same, Up, Up, Down};
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(FigureAt(prices, 216, IndexRow(row))->color, priceColors[row]) << row;

    const TL1Table breadth = L1IndexBreadth(values, IndexCell, colors);
    // The breadth colours are fixed by row instead of coming from a comparison, and the counts are
    // rounded: 512.4 to 512, 700.6 to 701.
    const struct {
        double value;
        ZorControl::TColor color;
    } members[] = {{512, colors.PriceUp}, {30, colors.PriceSame}, {701, colors.PriceDown}};
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(FigureAt(breadth, 216, IndexRow(row))->value, members[row].value) << row;
        EXPECT_EQ(FigureAt(breadth, 216, IndexRow(row))->color, members[row].color) << row;
    }
}

// An index before the day's first trade: its open, high and low are 0 and stay blank.
TEST_F(L1Tables, IndexPricesLeaveTheDaysPricesBlankBeforeTheFirstTrade)
{
    TL1IndexValues values;
    values.preClose = 3000;
    values.closes = {3000, 0, 0, 0};
    const TL1Table prices = L1IndexPrices(values, IndexCell, colors);
    EXPECT_TRUE(FigureAt(prices, 216, IndexRow(0))) << "昨日收盘";
    for (int row = 1; row < 4; ++row)
        EXPECT_FALSE(FigureAt(prices, 216, IndexRow(row))) << row;
}

// The panel's index arrays may be shorter than the figures read: the rest reads 0.
TEST_F(L1Tables, IndexValuesReadShortArraysAsZero)
{
    PanelFeedSupport::TestPanelFeed feed;
    feed.SetPreClose(3000);
    // Nine elements make index 8 the last one present. The right-hand array is not set at all, and
    // its index 8 has to read 0.
    feed.SetNowPriceAreaLeft(std::make_shared<const std::vector<float>>(std::vector<float>(9, 7)));
    const std::vector<float> now{3050, 1, 2};
    const std::vector<float> closes{2990};
    const TL1IndexValues values = L1IndexValuesOf(feed, now, closes, {});
    EXPECT_EQ(values.now, (std::array<float, 5>{3050, 1, 2, 0, 0}));
    EXPECT_EQ(values.closes, (std::array<float, 4>{2990, 0, 0, 0}));
    EXPECT_EQ(values.breadth, (std::array<float, 3>{}));
    EXPECT_EQ(values.left[8], 7);
    EXPECT_EQ(values.right[8], 0);
    EXPECT_EQ(values.preClose, 3000);
}

// A red figure at (x, 5).
TL1Figure Placed(TL1FigureKind kind, int x, const QString& text = {}, double value = 0)
{
    TL1Figure figure;
    figure.kind = kind;
    figure.x = x;
    figure.y = 5;
    figure.color = 0x0000FF;
    figure.text = text;
    figure.value = value;
    return figure;
}

// Texts and numbers end at their x (a bold number may reach a pixel or two past it); dashes start there.
TEST_F(L1Tables, PainterPlacesTextsAndDashes)
{
    const auto inkOf = [](const TL1Figure& figure) {
        return testsupport::inkOf([&](QPainter& canvas) { TL1TablesPainter(canvas, 2).Draw({{}, {figure}}); });
    };
    const testsupport::Ink text = inkOf(Placed(TL1FigureKind::Text, 150, QStringLiteral("100万手")));
    // The last inked column lies before x 150; the lower bound catches a text that ends well short
    // of it.
    EXPECT_LE(text.right, 149);
    EXPECT_GT(text.right, 140);
    EXPECT_TRUE(text.onlyReddish);
    const testsupport::Ink dash = inkOf(Placed(TL1FigureKind::Dash, 80));
    EXPECT_GE(dash.left, 80);
    EXPECT_LT(dash.left, 90);
    const testsupport::Ink number = inkOf(Placed(TL1FigureKind::TwoParts, 150, {}, 10.5));
    EXPECT_NEAR(number.right, 150, 3);
}

}  // namespace
}  // namespace l1tablestest

/*
 * Checks the ten lines of a level-2 quote table, first as values and then as pixels. L2QuoteLine
 * turns one TL2QuoteInput, a form and a line number into a left and a right caption with a value
 * each; the marks, the code class and the previous close decide arrows, fraction styles and
 * colours on the way. One test fills the input from a panel feed instead of by hand. The last
 * tests paint an input into an off-screen image through TQuoteProbe and search it for ink by
 * column and hue. Most expected figures derive from the arrays in QuoteOfBShare, so a change there
 * moves them too.
 */
#include "GraphKit/pricepanel/L2QuoteTable.h"

#include "PanelFeedSupport.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

using namespace GraphKit;
using ZorControl::TL2Color;

// The quote table cell of a 390-wide level-2 panel.
const QRect L2QuoteCell(195, 38, 195, 206);

TL2QuoteInput QuoteOfBShare()
{
    TL2QuoteInput in;
    in.left = {10.5, 100, 0.5, 5, 1e6, 2e7, 3e5, 4e5, 5e5, 800};
    in.right = {10.2, 10, 10.8, 9.9, 1.2, 0.8, 2e5, 10.6, 10.1, 120};
    // Lies between the low of 9.9 and the last price of 10.5, so prices compared with it come out
    // in both the down and the up colour.
    in.preClose = 10;
    in.deltaVol = 1240;
    in.rate = 100;
    // A B share gives style 3 while plain figures use 2, so a value formatted with the wrong one
    // of the two is noticed.
    in.fractionStyle = L2QuoteFractionStyle(TCodeClass{.IsBStock = true});
    return in;
}

TEST(L2QuoteTable, MarksGiveColoursAndArrows)
{
    const struct {
        double mark;
        TL2Color color;  // as an order total's colour mark
        TL2Arrow arrow;  // as an average price's arrow mark
    } cases[] = {
        {0, TL2Color::Volume2, TL2Arrow::None}, {1, TL2Color::Up, TL2Arrow::Up},
        {2, TL2Color::Down, TL2Arrow::Down},    {3, TL2Color::Volume2, TL2Arrow::None},
        {-1, TL2Color::Volume2, TL2Arrow::None},
    };
    // One mark drives both functions, but L2MarkColor takes an integer and L2MarkArrow a real
    // number. Only 1 and 2 carry a meaning; 0, 3 and -1 fall back to Volume2 and no arrow.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mark);
        EXPECT_EQ(L2MarkColor(static_cast<int>(c.mark)), c.color);
        EXPECT_EQ(L2MarkArrow(c.mark), c.arrow);
    }
    // the buy average's mark is a real number compared exactly
    EXPECT_EQ(L2MarkArrow(1.5), TL2Arrow::None);
    // Neither truncating nor rounding may creep in: 1.5 truncated and 0.999 rounded would both
    // become 1 and show an up arrow.
    EXPECT_EQ(L2MarkArrow(0.999), TL2Arrow::None);
    EXPECT_EQ(L2MarkArrow(2.0), TL2Arrow::Down);
}

TEST(L2QuoteTable, MarksReachTheirLines)
{
    const struct {
        // The four marks go to the sell total, the sell average, the buy total and the buy
        // average, which is not the order of the expected columns below. So {2, 1, 0, 1.5f} means
        // sell total Down, sell average Up, buy total Volume2 and no arrow at the buy average.
        TNowPriceAreaLeftEx marks;
        TL2Color sellTotal, buyTotal;
        TL2Arrow sellAverage, buyAverage;
    } cases[] = {
        {{1, 2, 2, 1.0f}, TL2Color::Up, TL2Color::Down, TL2Arrow::Down, TL2Arrow::Up},
        {{2, 1, 0, 1.5f}, TL2Color::Down, TL2Color::Volume2, TL2Arrow::Up, TL2Arrow::None},
        {{0, 0, 1, 2.0f}, TL2Color::Volume2, TL2Color::Up, TL2Arrow::None, TL2Arrow::Down},
    };
    for (const auto& c : cases) {
        TL2QuoteInput in = QuoteOfBShare();
        in.marks = c.marks;
        for (const TPanelForm& form : {GridForm, ControlForm}) {
            const TL2QuoteLine sell = L2QuoteLine(in, form, 7);
            const TL2QuoteLine buy = L2QuoteLine(in, form, 8);
            EXPECT_EQ(sell.left.color, c.sellTotal);
            EXPECT_EQ(buy.left.color, c.buyTotal);
            EXPECT_EQ(sell.right.arrow, c.sellAverage);
            EXPECT_EQ(buy.right.arrow, c.buyAverage);
        }
    }
}

TEST(L2QuoteTable, FractionStyleByClass)
{
    // Foreign exchange takes precedence: with IsBStock and IsCurWH both set the style is 4, not
    // the 3 of a B share. A Hong Kong stock has no style of its own and stays at 2.
    const struct {
        TCodeClass codeClass;
        int style;
    } cases[] = {
        {TCodeClass{}, 2},
        {TCodeClass{.IsBStock = true}, 3},
        {TCodeClass{.IsCurAH = true}, 3},
        {TCodeClass{.IsCurWH = true}, 4},
        {TCodeClass{.IsBStock = true, .IsCurWH = true}, 4},
        {TCodeClass{.IsCurHK = true}, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(L2QuoteFractionStyle(c.codeClass), c.style);
}

// The prices of a B share take style 3; the figures that are not prices stay in style 2; the
// averages follow the prices in the grid form and the figures in the control form.
TEST(L2QuoteTable, StylesOfABShareByForm)
{
    const TL2QuoteInput in = QuoteOfBShare();
    const struct {
        int line;
        bool right;
        int grid;
        int control;
    } cases[] = {
        {0, false, 3, 3}, {0, true, 3, 3}, {1, true, 3, 3}, {2, false, 3, 3}, {3, false, 3, 3}, {3, true, 3, 3},
        {4, true, 2, 2},  {5, true, 2, 2}, {7, true, 3, 2}, {8, true, 3, 2},  {9, true, 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "line " << c.line << (c.right ? " right" : " left"));
        // The kind is checked along with the style because a style says something only about a
        // TwoPart value. EXPECT is needed here: a fatal ASSERT does not compile in a lambda that
        // returns a value.
        const auto style = [&](const TPanelForm& form) {
            const TL2QuoteLine line = L2QuoteLine(in, form, c.line);
            const TL2QuoteValue& v = c.right ? line.right : line.left;
            EXPECT_EQ(v.kind, TL2ValueKind::TwoPart);
            return v.fractionStyle;
        };
        EXPECT_EQ(style(GridForm), c.grid);
        EXPECT_EQ(style(ControlForm), c.control);
    }
}

TEST(L2QuoteTable, ValuesOfTheLines)
{
    TL2QuoteInput in = QuoteOfBShare();
    const struct {
        const char* what;
        std::function<void(TL2QuoteInput&)> change;
        int line;
        bool right;
        TL2QuoteValue expected;
    } cases[] = {
        {"delta volume in hands as digits", {}, 1, false, {TL2ValueKind::Digits, 12}},
        {"change by sign", [](TL2QuoteInput& i) { i.left[2] = -0.3; }, 2, false,
         {TL2ValueKind::TwoPart, -0.3, 3, false, TL2Color::Down}},
        {"change rate with percent", {}, 3, false, {TL2ValueKind::TwoPart, 5, 3, true, TL2Color::Up}},
        {"low against the previous close", {}, 3, true, {TL2ValueKind::TwoPart, 9.9, 3, false, TL2Color::Down}},
        {"total volume in hands", {}, 4, false, {TL2ValueKind::Integer, 10000}},
        {"amount rounded", [](TL2QuoteInput& i) { i.left[5] = 2.5e7 + 0.6; }, 5, false,
         {TL2ValueKind::Integer, 25000001}},
        {"turnover with percent", {}, 5, true, {TL2ValueKind::TwoPart, 0.8, 2, true}},
        {"no turnover: a dash", [](TL2QuoteInput& i) { i.right[5] = 0; }, 5, true, {TL2ValueKind::Dash, 0}},
        {"outer volume in hands", {}, 6, false, {TL2ValueKind::Integer, 3000, 2, false, TL2Color::Up}},
        {"inner volume in hands", {}, 6, true, {TL2ValueKind::Integer, 2000, 2, false, TL2Color::Down}},
        {"outer volume out of range: 0", [](TL2QuoteInput& i) { i.right[6] = -1; }, 6, false,
         {TL2ValueKind::Integer, 0, 2, false, TL2Color::Up}},
        {"deals unchanged", {}, 9, false, {TL2ValueKind::Integer, 800}},
        {"average deal size / 100", {}, 9, true, {TL2ValueKind::TwoPart, 1.2, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each row keeps one row's change out of the next. Rows without a change
        // hold an empty std::function, which would throw if called, hence the test before the
        // call.
        TL2QuoteInput changed = in;
        if (c.change)
            c.change(changed);
        const TL2QuoteLine line = L2QuoteLine(changed, ControlForm, c.line);
        const TL2QuoteValue& v = c.right ? line.right : line.left;
        EXPECT_EQ(v.kind, c.expected.kind);
        EXPECT_DOUBLE_EQ(v.value, c.expected.value);
        EXPECT_EQ(v.color, c.expected.color);
        // Style and percent are compared for TwoPart values only, so the other rows may leave them
        // at their defaults; the colour is compared for every row.
        if (v.kind == TL2ValueKind::TwoPart) {
            EXPECT_EQ(v.fractionStyle, c.expected.fractionStyle);
            EXPECT_EQ(v.percent, c.expected.percent);
        }
    }
}

// Before the day's first trade the open, high and low are 0: their places stay blank.
TEST(L2QuoteTable, TheDaysPricesBeforeTheFirstTradeAreBlank)
{
    TL2QuoteInput in = QuoteOfBShare();
    // The open comes from the left array although it is shown in the right column like the high
    // and the low.
    in.left[1] = 0;
    in.right[2] = 0;
    in.right[3] = 0;
    EXPECT_EQ(L2QuoteLine(in, ControlForm, 1).right.kind, TL2ValueKind::Blank) << "开盘";
    EXPECT_EQ(L2QuoteLine(in, ControlForm, 2).right.kind, TL2ValueKind::Blank) << "最高";
    EXPECT_EQ(L2QuoteLine(in, ControlForm, 3).right.kind, TL2ValueKind::Blank) << "最低";
    EXPECT_EQ(L2QuoteLine(in, ControlForm, 0).right.kind, TL2ValueKind::TwoPart) << "均价 is no day price";
}

TEST(L2QuoteTable, CaptionsOfTheTenLines)
{
    const TL2QuoteInput in = QuoteOfBShare();
    EXPECT_EQ(L2QuoteLine(in, GridForm, 0).leftCaption, QStringLiteral("现价"));
    EXPECT_EQ(L2QuoteLine(in, GridForm, 0).rightCaption, QStringLiteral("均价"));
    EXPECT_EQ(L2QuoteLine(in, GridForm, 7).rightCaption, QStringLiteral("均卖"));
    EXPECT_EQ(L2QuoteLine(in, GridForm, 9).leftCaption, QStringLiteral("总笔"));
    // Line numbers outside 0 to 9 give empty captions at either end instead of reading past a
    // table.
    EXPECT_TRUE(L2QuoteLine(in, GridForm, 10).leftCaption.isEmpty());
    EXPECT_TRUE(L2QuoteLine(in, GridForm, -1).rightCaption.isEmpty());
}

TEST(L2QuoteTable, FeedGivesTheColumnsAndFigures)
{
    PanelFeedSupport::TestPanelFeed feed;
    feed.SetNowPriceAreaLeft(std::make_shared<const std::vector<float>>(std::vector<float>{10.5f, 10.0f}));
    feed.SetNowPriceAreaRight(std::make_shared<const std::vector<float>>(std::vector<float>{10.2f}));
    feed.SetPreClose(9.5f);
    feed.SetDeltaVol(300);
    feed.SetIsCurWH(true);
    feed.SetNowPriceAreaLeftEx({1, 0, 0, 2.0f});
    // The rate is passed in by the caller, while prices, previous close, class and marks come from
    // the feed. The fraction style of 4 follows from the foreign exchange flag set above.
    const TL2QuoteInput in = L2QuoteInputOf(feed, 10);
    EXPECT_FLOAT_EQ(in.left[1], 10.0f);
    EXPECT_FLOAT_EQ(in.right[0], 10.2f);
    EXPECT_EQ(in.right[9], 0);  // past the owner's array
    EXPECT_FLOAT_EQ(in.preClose, 9.5f);
    EXPECT_EQ(in.rate, 10);
    EXPECT_EQ(in.fractionStyle, 4);
    EXPECT_EQ(in.marks.SellVolTrend, 1);
}

// ---- pixels

struct TQuoteProbe {
    // Tall enough for the whole cell, whose lower edge is at 38 + 206 = 244. The format has no
    // alpha, so untouched pixels compare equal to plain black.
    QImage image{390, 260, QImage::Format_RGB32};
    TPanelColors colors;

    // Blackens the image first, so one probe can be painted repeatedly without old ink. The
    // painter ends with this method, before the image is read.
    void Paint(const TL2QuoteInput& in, const TPanelForm& form)
    {
        image.fill(Qt::black);
        QPainter canvas(&image);
        TL2QuoteTablePainter::Paint(canvas, L2QuoteCell, in, 2, colors, form);
    }

    int LineTop(int line) const { return L2QuoteCell.top() + 6 + line * (L2QuoteCell.height() / 10); }

    // The leftmost column from fromX on with a pixel other than black on a line.
    std::optional<int> LeftmostInk(int line, int fromX, int toX) const
    {
        // Columns form the outer loop, so the first pixel found is the leftmost one whatever its
        // row.
        for (int x = fromX; x < toX; ++x)
            for (int y = LineTop(line); y < LineTop(line) + 14; ++y)
                if (image.pixelColor(x, y) != QColor(Qt::black))
                    return x;
        return std::nullopt;
    }

    // Whether a line has a pixel of the price-up colour's hue from fromX on.
    bool HasReddish(int line, int fromX) const
    {
        for (int x = fromX; x < image.width(); ++x)
            for (int y = LineTop(line); y < LineTop(line) + 14; ++y) {
                const QColor c = image.pixelColor(x, y);
                // Grey and white text has as much green as red and fails the second condition; the
                // first one discards faint pixels at the edges of glyphs.
                if (c.red() > 120 && c.green() < c.red() / 2)
                    return true;
            }
        return false;
    }
};

TEST(L2QuoteTable, RightCaptionsStartAtTheFormsColumn)
{
    TQuoteProbe probe;
    for (const TPanelForm& form : {GridForm, ControlForm}) {
        probe.Paint(QuoteOfBShare(), form);
        const int captionX = L2QuoteCell.left() + form.l2RightCaptionX;
        // The search starts at a fixed column rather than at captionX, so that a caption drawn
        // somewhat too far left is found and fails the lower bound. The two pixels allowed above
        // it leave room for the blank edge of a glyph.
        const auto ink = probe.LeftmostInk(0, L2QuoteCell.left() + 98, L2QuoteCell.left() + 140);
        // Stops the test when nothing was drawn, since reading an empty optional below would be
        // undefined.
        ASSERT_TRUE(ink) << form.l2RightCaptionX;
        EXPECT_GE(*ink, captionX);
        EXPECT_LE(*ink, captionX + 2);
    }
}

TEST(L2QuoteTable, ArrowBesideTheBuyAverageOnlyForMarkOne)
{
    TQuoteProbe probe;
    const struct {
        float mark;
        bool arrow;
    } cases[] = {{1.0f, true}, {1.5f, false}, {0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mark);
        TL2QuoteInput in = QuoteOfBShare();
        in.right[8] = in.preClose;  // the average itself in the unchanged colour
        in.marks.BuyAvgTrend = c.mark;
        probe.Paint(in, ControlForm);
        EXPECT_EQ(probe.HasReddish(8, L2QuoteCell.left() + 150), c.arrow);
    }
}

}  // namespace

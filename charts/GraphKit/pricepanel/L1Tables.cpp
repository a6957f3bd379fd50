/*
 * Turns the numbers of a stock or an index into tables of positioned, coloured captions and
 * figures, then paints them. The two ValuesOf functions first copy what is needed out of the feed
 * into plain structs, so the layout functions work without a feed or a canvas. Each layout
 * function takes such a struct and the cell rectangle and returns a TL1Table, built with the small
 * figure helpers at the top. TL1TablesPainter draws the result, captions before figures, and sets
 * the font and colour for every item. Positions are therefore fixed at layout time, and a changed
 * cell or value needs a new table.
 */
#include "GraphKit/pricepanel/L1Tables.h"

#include "GraphKit/drawing/Canvas.h"
#include "GraphKit/drawing/HQDrawColor.h"
#include "GraphKit/drawing/TwoPartsNumbers.h"
#include "GraphKit/gridbase/SGridExBase.h"
#include "GraphKit/pricepanel/PanelFeed.h"
#include "GraphKit/pricepanel/PanelForm.h"
#include "GraphKit/pricepanel/PanelText.h"

#include "ZorControl/general/paint/Fonts.h"
#include "ZorControl/quote/l1cells/L1Texts.h"
#include "classlib/DelphiMath.h"

#include <QFont>
#include <QPainter>

#include <algorithm>
#include <cstdint>

namespace GraphKit {

namespace {

using ZorControl::TColor;

// Also the size of the dashes, which are drawn in the caption font.
constexpr int L1TableCaptionFontSize = 11;
constexpr int L1TableFractionSize = 10;
constexpr int L1TableValueFontSize = 12;
// Both divides the cell height and sizes the caption array of L1QuoteTable, so a change here needs
// a matching caption pair and figures.
constexpr int L1QuoteLineCount = 7;
constexpr int L1IndexRowPitch = 22;
// Offset from the cell's left edge to the right edge of the index figures, which grow leftwards
// from it.
constexpr int L1IndexValueX = 216;

// For prices, coloured by comparison with a reference such as the previous close. Changes and
// ratios go through BySign instead, where the reference is zero.
TColor AgainstPrice(float value, float reference) { return THQDrawColor::ColorByPriceEx(value, reference); }
TColor BySign(float value) { return THQDrawColor::ColorByPriceEx(value, 0); }

// The 64-bit result leaves room for volumes and amounts beyond the 32-bit range, such as
// 3,000,000,000.
std::int64_t Whole(double value) { return classlib::roundToInt<std::int64_t>(value); }
// An order sum in hands of 100 shares; a negative sum counts as none.
std::int64_t OrderHands(float shares) { return Whole(std::max(shares, 0.0f) / 100); }

// Fields not set here keep the struct's defaults, so two figures of the same kind compare equal
// unless a field that was set differs.
TL1Figure Figure(TL1FigureKind kind, int x, int y, TColor color)
{
    TL1Figure figure;
    figure.kind = kind;
    figure.x = x;
    figure.y = y;
    figure.color = color;
    return figure;
}

// The three trailing arguments are decimals, fraction style and percent. A percentage has to spell
// out the style to reach the flag, hence calls ending in "2, 2, true".
TL1Figure TwoParts(int x, int y, double value, TColor color, int decimals, int fractionStyle = 2, bool percent = false)
{
    TL1Figure figure = Figure(TL1FigureKind::TwoParts, x, y, color);
    figure.value = value;
    figure.decimals = decimals;
    figure.fractionStyle = fractionStyle;
    figure.percent = percent;
    return figure;
}

// The value travels as a double, which holds whole numbers exactly up to 2^53, and DrawFigure
// casts it back.
TL1Figure Integer(int x, int y, std::int64_t value, TColor color)
{
    TL1Figure figure = Figure(TL1FigureKind::Integer, x, y, color);
    figure.value = static_cast<double>(value);
    return figure;
}

TL1Figure Text(int x, int y, const QString& text, TColor color)
{
    TL1Figure figure = Figure(TL1FigureKind::Text, x, y, color);
    figure.text = text;
    return figure;
}

// Here x is the left edge, while the other kinds end at x. Callers therefore pass a smaller x for
// a dash than for the number it replaces, for example left + 80 instead of left + 102.
TL1Figure Dash(int x, int y, TColor color) { return Figure(TL1FigureKind::Dash, x, y, color); }

// Every index table has its rows 22 pixels apart from the cell's top + 4.
int IndexRowTop(const QRect& cell, int row) { return cell.top() + 4 + L1IndexRowPitch * row; }

// Gives one caption per row, top to bottom; x is an offset inside the cell, not a canvas position.
std::vector<TL1Caption> IndexCaptions(const QRect& cell, int x, std::initializer_list<const char*> texts,
                                      TColor color)
{
    std::vector<TL1Caption> captions;
    // The vector's size is read before the push, so it is the row of the caption being added. With
    // a cell top of 100 the captions land at y 104, 126 and 148.
    for (const char* text : texts)
        captions.push_back({QString::fromUtf8(text), cell.left() + x, IndexRowTop(cell, int(captions.size())), color});
    return captions;
}

// Applies to index values and their absolute change; the percentage keeps two decimals in either
// case.
int IndexDecimals(const TL1IndexValues& values) { return values.shortSet ? 3 : 2; }

// Adds the captions only; the caller places the figures with the same y so that both stay on one
// line.
void AddQuoteLine(TL1Table& table, const QRect& cell, int y, const char* leftCaption, const char* rightCaption,
                  TColor captionColor)
{
    table.captions.push_back({QString::fromUtf8(leftCaption), cell.left() + 6, y, captionColor});
    table.captions.push_back({QString::fromUtf8(rightCaption), cell.left() + 110, y, captionColor});
}

// Both arrays have nine entries, so the size of the left one bounds the reads of both columns.
void ReadColumns(const TPanelFeed& feed, std::array<float, 9>& left, std::array<float, 9>& right)
{
    for (std::size_t i = 0; i < left.size(); ++i) {
        left[i] = feed.NowPriceAreaLeft(i);
        right[i] = feed.NowPriceAreaRight(i);
    }
}

}  // namespace

// rate must not be zero, because L1QuoteTable divides the volume by it.
TL1StockValues L1StockValuesOf(const TPanelFeed& feed, int rate, int priceDigits)
{
    TL1StockValues values;
    ReadColumns(feed, values.left, values.right);
    values.preClose = feed.PreClose();
    values.rate = rate;
    values.priceDigits = priceDigits;
    values.shortSet = feed.IsAbbrTabCap();
    values.isCurWH = feed.CodeClass().IsCurWH;
    return values;
}

TL1IndexValues L1IndexValuesOf(const TPanelFeed& feed, std::span<const float> now, std::span<const float> closes,
                               std::span<const float> breadth)
{
    TL1IndexValues values;
    // Copies as many entries as both sides have: a longer source is cut off, and an empty one
    // leaves the zeros of the default-initialised array.
    const auto copy = [](std::span<const float> from, auto& to) {
        std::copy_n(from.begin(), std::min(from.size(), to.size()), to.begin());
    };
    copy(now, values.now);
    copy(closes, values.closes);
    copy(breadth, values.breadth);
    ReadColumns(feed, values.left, values.right);
    values.preClose = feed.PreClose();
    values.shortSet = feed.IsAbbrTabCap();
    return values;
}

TL1Table L1OrderSummary(const TL1StockValues& values, const QRect& cell, const TPanelColors& colors)
{
    const int left = cell.left();
    const int top = cell.top() + 2;
    const int bottom = cell.top() + 22;
    TL1Table table;
    table.captions = {{QStringLiteral("委买"), left + 6, top, colors.Normal},
                      {QStringLiteral("委卖"), left + 110, top, colors.Normal},
                      {QStringLiteral("委比"), left + 6, bottom, colors.Normal},
                      {QStringLiteral("委差"), left + 110, bottom, colors.Normal}};
    // The captions are already in the table, so with the short tab set they stay and only the
    // numbers give way to dashes.
    if (values.shortSet) {
        for (const int y : {top, bottom})
            for (const int x : {left + 80, left + 174})
                table.figures.push_back(Dash(x, y, colors.PriceSame));
        return table;
    }
    const float ratio = values.left[8];
    const float difference = values.right[8];
    // The sums pass through OrderHands, so 12,345 shares show as 123. The difference is only
    // rounded, which keeps its sign for both the text and the colour.
    table.figures = {Integer(left + 102, top, OrderHands(values.left[7]), colors.PriceUp),
                     Integer(left + 216, top, OrderHands(values.right[7]), colors.PriceDown),
                     TwoParts(left + 102, bottom, ratio, BySign(ratio), 2, 2, true),
                     Integer(left + 216, bottom, Whole(difference), BySign(difference))};
    return table;
}

TL1Table L1CompactSummary(const TL1StockValues& values, const QRect& cell, const TPanelColors& colors)
{
    const int left = cell.left();
    const int top = cell.top() + 8;
    const int bottom = cell.top() + 28;
    TL1Table table;
    table.captions = {{QStringLiteral("现价"), left + 16, top, colors.Highlight},
                      {QStringLiteral("涨跌"), left + 16, bottom, colors.Highlight},
                      {QStringLiteral("总手"), left + 124, top, colors.Highlight},
                      {QStringLiteral("幅度"), left + 124, bottom, colors.Highlight}};
    // A single dash stands on the price line; the other three captions are left without a figure.
    if (values.shortSet) {
        table.figures = {Dash(left + 80, top, colors.PriceSame)};
        return table;
    }
    const int digits = values.priceDigits;
    const auto& l = values.left;
    // The price is coloured against the previous close, while the change and the rate already
    // carry their sign and are coloured by it.
    table.figures = {TwoParts(left + 102, top, l[0], AgainstPrice(l[0], values.preClose), digits),
                     TwoParts(left + 102, bottom, l[2], BySign(l[2]), digits),
                     Integer(left + 218, top, Whole(l[4]), colors.Volume2),
                     TwoParts(left + 218, bottom, l[3], BySign(l[3]), digits, 2, true)};
    return table;
}

TL1Table L1QuoteTable(const TL1StockValues& values, const QRect& cell, const TPanelColors& colors,
                      const TPanelForm& form)
{
    // Integer division drops the remainder: a height of 150 gives a pitch of 21, lines at 2, 23
    // and so on up to 128 below the top, and 3 spare pixels at the bottom.
    const int pitch = cell.height() / L1QuoteLineCount;
    const auto lineTop = [&](int line) { return cell.top() + 2 + line * pitch; };
    const int leftX = cell.left() + 100;
    const int rightX = cell.left() + 212;
    const int digits = values.priceDigits;
    // Prices always follow the foreign-exchange style. The volume ratio and the turnover follow it
    // only if the form asks for it, and otherwise stay in style 2.
    const int priceStyle = values.isCurWH ? 4 : 2;
    const int ratioStyle = form.l1RatiosInPriceStyle ? priceStyle : 2;
    const float preClose = values.preClose;
    const auto& l = values.left;
    const auto& r = values.right;

    TL1Table table;
    // Each pair is one line, left caption then right. The order must match the line numbers used
    // for the figures below.
    static constexpr std::array<std::pair<const char*, const char*>, L1QuoteLineCount> Captions{
        {{"现价", "均价"}, {"开盘", "昨收"}, {"涨跌", "最高"}, {"幅度", "最低"}, {"总手", "量比"},
         {"金额", "换手"}, {"外盘", "内盘"}}};
    for (int line = 0; line < L1QuoteLineCount; ++line)
        AddQuoteLine(table, cell, lineTop(line), Captions[line].first, Captions[line].second, colors.Normal);

    // The day's prices (开盘, 最高, 最低) stay blank before the first trade.
    const auto addPrice = [&](int x, int line, float price, bool dayPrice) {
        // Skipping the figure leaves its caption standing, so the table keeps its shape before the
        // first trade.
        if (!dayPrice || ZorControl::dayPriceMade(price))
            table.figures.push_back(TwoParts(x, lineTop(line), price, AgainstPrice(price, preClose), digits, priceStyle));
    };
    for (int line = 0; line < 4; ++line)
        addPrice(rightX, line, r[line], line >= 2);
    addPrice(leftX, 0, l[0], false);
    addPrice(leftX, 1, l[1], true);
    table.figures.push_back(TwoParts(leftX, lineTop(2), l[2], BySign(l[2]), digits, priceStyle));
    table.figures.push_back(TwoParts(leftX, lineTop(3), l[3], BySign(l[3]), digits, priceStyle, true));

    // Converts shares to hands: 1,234,500 shares at a rate of 100 show as 12345.
    table.figures.push_back(Integer(leftX, lineTop(4), Whole(l[4] / values.rate), colors.Volume2));
    table.figures.push_back(TwoParts(rightX, lineTop(4), r[4], colors.Volume2, digits, ratioStyle));
    table.figures.push_back(Integer(leftX, lineTop(5), Whole(l[5]), colors.Volume2));
    // A turnover of zero or less is shown as a dash, which starts 12 pixels left of the column's
    // right edge.
    table.figures.push_back(r[5] > 0 ? TwoParts(rightX, lineTop(5), r[5], colors.Volume2, digits, ratioStyle, true)
                                     : Dash(cell.left() + 200, lineTop(5), colors.Volume2));
    // Both lots come from one call, as the pair is worked out together from the two columns and
    // the rate.
    const auto [outer, inner] = ZorControl::outerInnerLots(l[6], r[6], values.rate);
    table.figures.push_back(Integer(leftX, lineTop(6), outer, colors.PriceUp));
    table.figures.push_back(Integer(rightX, lineTop(6), inner, colors.PriceDown));
    return table;
}

TL1Table L1IndexFigures(const TL1IndexValues& values, const QRect& cell, const TPanelColors& colors)
{
    const int x = cell.left() + L1IndexValueX;
    const int decimals = IndexDecimals(values);
    const float index = values.now[0];
    // The change and its percentage are computed here from the index value and the previous close;
    // entries 1 and 2 of now are not read.
    const double change = ZorControl::indexChange(index, values.preClose);
    const double percent = ZorControl::indexChangePercent(index, values.preClose);
    // One colour serves both rows, so the change and its percentage cannot differ in colour.
    const TColor changeColor = BySign(static_cast<float>(change));
    TL1Table table;
    table.captions = IndexCaptions(cell, 4, {"最新指数", "指数涨跌", "涨跌幅度", "总成交额", "总成交量"}, colors.Normal);
    table.figures = {TwoParts(x, IndexRowTop(cell, 0), index, AgainstPrice(index, values.preClose), decimals),
                     TwoParts(x, IndexRowTop(cell, 1), change, changeColor, decimals),
                     TwoParts(x, IndexRowTop(cell, 2), percent, changeColor, 2, 2, true),
                     Text(x, IndexRowTop(cell, 3), ZorControl::indexAmountText(values.now[3]), colors.Volume2),
                     Text(x, IndexRowTop(cell, 4), ZorControl::indexVolumeText(values.now[4]), colors.Volume2)};
    return table;
}

// Reads the same column entries as L1OrderSummary, 7 for the sums and 8 for ratio and difference,
// but shows numbers with the short tab set too.
TL1Table L1IndexOrders(const TL1IndexValues& values, const QRect& cell, const TPanelColors& colors)
{
    const int x = cell.left() + L1IndexValueX;
    const float ratio = values.left[8];
    const float difference = values.right[8];
    TL1Table table;
    table.captions = IndexCaptions(cell, 2, {"委买手数", "委卖手数", "委比数值", "委差总量"}, colors.Normal);
    table.figures = {Integer(x, IndexRowTop(cell, 0), OrderHands(values.left[7]), colors.PriceUp),
                     Integer(x, IndexRowTop(cell, 1), OrderHands(values.right[7]), colors.PriceDown),
                     TwoParts(x, IndexRowTop(cell, 2), ratio, BySign(ratio), 2, 2, true),
                     Integer(x, IndexRowTop(cell, 3), Whole(difference), BySign(difference))};
    return table;
}

TL1Table L1IndexPrices(const TL1IndexValues& values, const QRect& cell, const TPanelColors& colors)
{
    TL1Table table;
    table.captions = IndexCaptions(cell, 4, {"昨日收盘", "今日开盘", "最高指数", "最低指数"}, colors.Normal);
    // The previous close in row 0 is drawn unconditionally. Another row without a made price keeps
    // its caption and its place, so the rows below do not move up.
    for (int row = 0; row < 4; ++row) {
        const float price = values.closes[row];
        // Rows 1 to 3 are the day's open, high and low.
        if (row == 0 || ZorControl::dayPriceMade(price))
            table.figures.push_back(TwoParts(cell.left() + L1IndexValueX, IndexRowTop(cell, row), price,
                                             AgainstPrice(price, values.preClose), IndexDecimals(values)));
    }
    return table;
}

TL1Table L1IndexBreadth(const TL1IndexValues& values, const QRect& cell, const TPanelColors& colors)
{
    // The order follows the breadth array: rising, unchanged, falling.
    const std::array<TColor, 3> rowColors{colors.PriceUp, colors.PriceSame, colors.PriceDown};
    TL1Table table;
    table.captions = IndexCaptions(cell, 4, {"上涨家数", "平盘家数", "下跌家数"}, colors.Normal);
    for (int row = 0; row < 3; ++row)
        table.figures.push_back(Integer(cell.left() + L1IndexValueX, IndexRowTop(cell, row),
                                        Whole(values.breadth[row]), rowColors[row]));
    return table;
}

// Keeps a reference to the canvas, which must outlive the painter.
TL1TablesPainter::TL1TablesPainter(QPainter& canvas, int priceDigits) : canvas_(canvas), priceDigits_(priceDigits) {}

void TL1TablesPainter::Draw(const TL1Table& table)
{
    // The font is set for every caption because its colour is set in the same call and captions
    // may differ in colour.
    for (const TL1Caption& caption : table.captions) {
        TSGridExBase::SetCanvasCaptionFont(canvas_, L1TableCaptionFontSize, caption.color);
        ZorControl::textOut(canvas_, caption.x, caption.y, caption.text);
    }
    for (const TL1Figure& figure : table.figures)
        DrawFigure(figure);
}

// Font and pen are left as the last figure set them; nothing is restored for the caller.
void TL1TablesPainter::DrawFigure(const TL1Figure& figure)
{
    switch (figure.kind) {
    case TL1FigureKind::TwoParts:
        DrawTwoPartsFloatPoint(canvas_, figure.value, figure.x, figure.y, figure.color, figure.decimals, figure.percent,
                               figure.fractionStyle, L1TableFractionSize);
        return;
    case TL1FigureKind::Integer:
        // The decimals come from the painter, not from figure.decimals, which has no effect on
        // this kind.
        TPanelText::DrawIntegerValue(canvas_, figure.x, figure.y, static_cast<std::int64_t>(figure.value), figure.color,
                                     priceDigits_);
        return;
    case TL1FigureKind::Text: {
        QFont font(QStringLiteral("System"));
        font.setPointSize(L1TableValueFontSize);
        canvas_.setFont(font);
        canvas_.setPen(ZorControl::colorOf(figure.color));
        TextOutRight(canvas_, figure.x, figure.y, figure.text);
        return;
    }
    case TL1FigureKind::Dash:
        TSGridExBase::SetCanvasCaptionFont(canvas_, L1TableCaptionFontSize, figure.color);
        ZorControl::textOut(canvas_, figure.x, figure.y, QStringLiteral("-"));
        return;
    }
}

}  // namespace GraphKit

/*
 * Turns two columns of ten feed numbers into captioned, coloured values and paints them as a
 * table. L2QuoteInputOf copies what is needed out of the feed, so the later steps never read it.
 * L2QuoteLine takes the captions and, through FillQuoteValues, decides per row how a number is
 * scaled, coloured and drawn. Paint walks the rows from top to bottom and hands the finished
 * values to TL2QuoteValuePainter, which picks the drawing routine by the value's kind.
 */
#include "GraphKit/pricepanel/L2QuoteTable.h"

#include "GraphKit/drawing/Canvas.h"
#include "GraphKit/drawing/TwoPartsNumbers.h"
#include "GraphKit/gridbase/SGridExBase.h"
#include "GraphKit/pricepanel/PanelText.h"

#include "ZorControl/general/paint/Fonts.h"
#include "ZorControl/general/paint/RoundReal.h"
#include "ZorControl/quote/l1cells/L1Texts.h"
#include "classlib/DelphiMath.h"

#include <QFont>
#include <QPainter>

#include <cstdint>

namespace GraphKit {

namespace {

using ZorControl::TL2Color;

// Columns of the table from the cell's left.
constexpr int L2QuoteTopMargin = 6;
constexpr int L2QuoteLeftCaptionX = 6;
constexpr int L2QuoteLeftValueRight = 94;
constexpr int L2QuoteRightValueRight = 187;
// An arrow takes up the right edge, so a value beside one ends at 183 instead of 187.
constexpr int L2QuoteArrowX = 184;
constexpr int L2QuoteValueBesideArrowRight = 183;
constexpr int L2QuoteDashX = 175;
constexpr int L2QuoteFractionSize = 10;
// Style of the figures that are not prices: ratios, turnover, average deal size.
constexpr int L2QuoteFigureStyle = 2;

TL2QuoteValue QuoteTwoPart(double value, int fractionStyle, TL2Color color, bool percent = false)
{
    return {TL2ValueKind::TwoPart, value, fractionStyle, percent, color};
}

TL2QuoteValue QuoteInteger(std::int64_t value, TL2Color color)
{
    // The double holds the integer exactly up to 2^53, and Draw casts it back to 64 bits.
    return {TL2ValueKind::Integer, static_cast<double>(value), L2QuoteFigureStyle, false, color};
}

std::int64_t QuoteRounded(double value) { return classlib::roundToInt<std::int64_t>(value); }

// Divides in floating point before rounding, so 1260 shares at 100 a hand give 12.6 and then 13,
// not 12. rate must not be zero.
std::int64_t QuoteHands(double shares, int rate) { return QuoteRounded(shares / rate); }

TL2Color QuoteAgainstPreClose(const TL2QuoteInput& in, double price)
{
    return ZorControl::colorOfTrend(ZorControl::priceTrend(in.preClose, price));
}

TL2Color QuoteBySign(double value) { return ZorControl::colorOfTrend(ZorControl::signTrend(value)); }

TL2QuoteValue QuotePrice(const TL2QuoteInput& in, double price)
{
    return QuoteTwoPart(price, in.fractionStyle, QuoteAgainstPreClose(in, price));
}

// 开盘, 最高 and 最低: blank before the day's first trade.
TL2QuoteValue QuoteDayPrice(const TL2QuoteInput& in, double price)
{
    return ZorControl::dayPriceMade(price) ? QuotePrice(in, price) : TL2QuoteValue{TL2ValueKind::Blank};
}

TL2QuoteValue QuoteAverage(const TL2QuoteInput& in, const TPanelForm& form, double price, double mark)
{
    const int style = form.l2AveragesUseTableStyle ? in.fractionStyle : L2QuoteFigureStyle;
    // The colour compares the price with the previous close while the arrow comes from the mark,
    // so the two can point different ways.
    TL2QuoteValue value = QuoteTwoPart(price, style, QuoteAgainstPreClose(in, price));
    value.arrow = L2MarkArrow(mark);
    return value;
}

TL2QuoteValue QuoteTurnover(double percent)
{
    // Zero, a negative number and NaN all fail this test and become a dash.
    if (percent > 0)
        return QuoteTwoPart(percent, L2QuoteFigureStyle, TL2Color::Volume2, true);
    return {TL2ValueKind::Dash, 0, L2QuoteFigureStyle, false, TL2Color::Volume2};
}

// Both arrays are indexed with i unchecked, so callers must keep it within 0 to 9, as L2QuoteLine
// does.
void FillQuoteValues(TL2QuoteLine& line, const TL2QuoteInput& in, const TPanelForm& form, int i)
{
    const double l = in.left[i];
    const double r = in.right[i];
    switch (i) {
    case 0:
        line.left = QuotePrice(in, l);
        line.right = QuotePrice(in, r);
        break;
    case 1:
        // The left value comes from deltaVol, which leaves left slot 1 to supply the day price on
        // the right; right slot 1 is not shown.
        line.left = {TL2ValueKind::Digits, static_cast<double>(QuoteHands(in.deltaVol, in.rate))};
        line.right = QuoteDayPrice(in, l);
        break;
    case 2:
        // Coloured by its own sign, not against the previous close; the percentage in the next row
        // works the same way.
        line.left = QuoteTwoPart(l, in.fractionStyle, QuoteBySign(l));
        line.right = QuoteDayPrice(in, r);
        break;
    case 3:
        line.left = QuoteTwoPart(l, in.fractionStyle, QuoteBySign(l), true);
        line.right = QuoteDayPrice(in, r);
        break;
    case 4:
        line.left = QuoteInteger(QuoteHands(l, in.rate), TL2Color::Volume2);
        line.right = QuoteTwoPart(r, L2QuoteFigureStyle, TL2Color::Volume2);
        break;
    case 5:
        // Rounded but not divided by rate, unlike the row above.
        line.left = QuoteInteger(QuoteRounded(l), TL2Color::Volume2);
        line.right = QuoteTurnover(r);
        break;
    case 6: {
        const auto [outer, inner] = ZorControl::outerInnerLots(l, r, in.rate);
        line.left = QuoteInteger(outer, TL2Color::Up);
        line.right = QuoteInteger(inner, TL2Color::Down);
        break;
    }
    case 7:
        // Rows 7 and 8 each use two marks: the volume mark colours the hands, the average mark
        // adds an arrow to the price.
        line.left = QuoteInteger(QuoteHands(l, in.rate), L2MarkColor(in.marks.SellVolTrend));
        line.right = QuoteAverage(in, form, r, in.marks.SellAvgTrend);
        break;
    case 8:
        line.left = QuoteInteger(QuoteHands(l, in.rate), L2MarkColor(in.marks.BuyVolTrend));
        line.right = QuoteAverage(in, form, r, in.marks.BuyAvgTrend);
        break;
    default:
        line.left = QuoteInteger(QuoteRounded(l), TL2Color::Volume2);
        // Row 9 is the one valid index left for the default; 250 on the right becomes 2.5.
        line.right = QuoteTwoPart(r / 100, L2QuoteFigureStyle, TL2Color::Volume2);
        break;
    }
}

// Draws the values of one line; positions from the cell's left, computed wide.
class TL2QuoteValuePainter {
public:
    // Keeps references to the canvas and the colours, so both must outlive this object.
    TL2QuoteValuePainter(QPainter& canvas, int cellLeft, int decimalCount, const TPanelColors& colors)
        : canvas_(canvas), left_(cellLeft), decimalCount_(decimalCount), colors_(colors)
    {
    }

    void Draw(const TL2QuoteValue& v, int rightFromLeft, int y) const
    {
        int right = X(rightFromLeft);
        // The arrow column is fixed beside the right-hand values, so a left value must not carry
        // an arrow; FillQuoteValues puts QuoteAverage results on the right.
        if (v.arrow != TL2Arrow::None) {
            const bool up = v.arrow == TL2Arrow::Up;
            TPanelText::DrawArrow(canvas_, X(L2QuoteArrowX), ZorControl::ClampToInt(std::int64_t(y) + 2),
                                  up ? colors_.PriceUp : colors_.PriceDown, up);
            right = X(L2QuoteValueBesideArrowRight);
        }
        const ZorControl::TColor color = PanelColorOf(colors_, v.color);
        switch (v.kind) {
        case TL2ValueKind::TwoPart:
            DrawTwoPartsFloatPoint(canvas_, v.value, right, y, color, decimalCount_, v.percent, v.fractionStyle,
                                   L2QuoteFractionSize);
            break;
        case TL2ValueKind::Integer:
            TPanelText::DrawIntegerValue(canvas_, right, y, static_cast<std::int64_t>(v.value), color, decimalCount_);
            break;
        case TL2ValueKind::Digits:
            DrawDigits(v, right, y, color);
            break;
        case TL2ValueKind::Dash:
            TSGridExBase::SetCanvasCaptionFont(canvas_, TSGridExBase::NormalCaptionSize, color);
            // Ignores rightFromLeft: the dash column is fixed for the right-hand turnover, the one
            // value that becomes a dash.
            ZorControl::textOut(canvas_, X(L2QuoteDashX), y, QStringLiteral("-"));
            break;
        case TL2ValueKind::Blank:
            break;
        }
    }

    // Adds in 64 bits and then clamps, so a cell near the int limits cannot overflow the sum.
    int X(int fromLeft) const { return ZorControl::ClampToInt(std::int64_t(left_) + fromLeft); }

private:
    void DrawDigits(const TL2QuoteValue& v, int right, int y, ZorControl::TColor color) const
    {
        QFont font(QStringLiteral("System"));
        font.setPointSize(10);
        canvas_.setFont(font);
        canvas_.setPen(ZorControl::colorOf(color));
        TextOutRight(canvas_, right, y, QString::number(static_cast<std::int64_t>(v.value)));
    }

    QPainter& canvas_;
    int left_;
    int decimalCount_;
    const TPanelColors& colors_;
};

}  // namespace

TL2QuoteInput L2QuoteInputOf(const TPanelFeed& feed, int rate)
{
    TL2QuoteInput in;
    for (std::size_t i = 0; i < L2QuoteLineCount; ++i) {
        in.left[i] = feed.NowPriceAreaLeft(i);
        in.right[i] = feed.NowPriceAreaRight(i);
    }
    in.marks = feed.NowPriceAreaLeftEx();
    in.preClose = feed.PreClose();
    in.deltaVol = feed.DeltaVol();
    in.rate = rate;
    in.fractionStyle = L2QuoteFractionStyle(feed.CodeClass());
    return in;
}

int L2QuoteFractionStyle(const TCodeClass& codeClass)
{
    // Tested first, so it wins when the other flags are set as well.
    if (codeClass.IsCurWH)
        return 4;
    return codeClass.IsBStock || codeClass.IsCurAH ? 3 : 2;
}

ZorControl::TL2Color L2MarkColor(int mark)
{
    return mark == 1 ? TL2Color::Up : mark == 2 ? TL2Color::Down : TL2Color::Volume2;
}

TL2Arrow L2MarkArrow(double mark)
{
    return mark == 1.0 ? TL2Arrow::Up : mark == 2.0 ? TL2Arrow::Down : TL2Arrow::None;
}

TL2QuoteLine L2QuoteLine(const TL2QuoteInput& input, const TPanelForm& form, int line)
{
    TL2QuoteLine result;
    // The captions are empty here, but both values keep the default kind Integer with 0, not
    // Blank.
    if (line < 0 || line >= L2QuoteLineCount)
        return result;
    const ZorControl::TPriceBlockLabels labels = ZorControl::priceBlockLabels(line);
    result.leftCaption = labels.left;
    result.rightCaption = labels.right;
    FillQuoteValues(result, input, form, line);
    return result;
}

void TL2QuoteTablePainter::Paint(QPainter& canvas, const QRect& cell, const TL2QuoteInput& input, int decimalCount,
                                 const TPanelColors& colors, const TPanelForm& form)
{
    const TL2QuoteValuePainter values(canvas, cell.left(), decimalCount, colors);
    // Integer division drops the remainder: a height of 205 gives a pitch of 20, so row 9 starts
    // at top + 186 and the spare pixels stay at the bottom. The 64-bit type keeps i * pitch wide
    // until the clamp.
    const std::int64_t pitch = cell.height() / L2QuoteLineCount;
    for (int i = 0; i < L2QuoteLineCount; ++i) {
        const TL2QuoteLine line = L2QuoteLine(input, form, i);
        const int y = ZorControl::ClampToInt(std::int64_t(cell.top()) + L2QuoteTopMargin + i * pitch);
        // Needed on every pass, because drawing the previous row's values changes the font and
        // pen.
        TSGridExBase::SetCanvasCaptionFont(canvas, TSGridExBase::NormalCaptionSize, colors.Normal);
        ZorControl::textOut(canvas, values.X(L2QuoteLeftCaptionX), y, line.leftCaption);
        ZorControl::textOut(canvas, values.X(form.l2RightCaptionX), y, line.rightCaption);
        values.Draw(line.left, L2QuoteLeftValueRight, y);
        values.Draw(line.right, L2QuoteRightValueRight, y);
    }
}

}  // namespace GraphKit

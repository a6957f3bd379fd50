/*
 * Writes numbers as runs of text and draws them against a right edge. numberRuns is the shared
 * source: numberText stores its runs as pieces from right to left, and drawTwoPartsFloatPoint
 * paints them directly, so both show the same text for the same format. The drawing functions
 * return the left edge they reached, which lets a caller continue from there.
 */
#include "ZorControl/quote/l1cells/NumberFormat.h"

#include "ZorControl/general/paint/Fonts.h"
#include "ZorControl/general/paint/TwoParts.h"
#include "ZorControl/quote/l1cells/detail/NoNumber.h"

#include "ZorShare100/DigitUtils.h"
#include "ZorShare100/UnitTables.h"

#include <QPainter>

#include <cmath>

namespace ZorControl {

namespace {

// The formatter's runs; "—" alone for a value that is not finite.
TTwoPartsRuns numberRuns(double value, const TNumberFormat& format)
{
    if (!std::isfinite(value))
        return {noNumberText()};
    TTwoPartsRule rule = QuoteRule(format.accuracy, format.isPercent, format.decimals);
    if (format.wanUnderYi)
        rule.Units = ZorShare100::UnitTables::QuoteWanUnderYi;
    return TwoPartsRuns(value, rule);
}

}  // namespace

QString TNumberText::text() const
{
    QString result;
    // Pieces are stored rightmost first, so each one goes in front of those before it.
    for (const QString& piece : pieces)
        result.prepend(piece);
    return result;
}

TNumberText numberText(double value, const TNumberFormat& format)
{
    const TTwoPartsRuns runs = numberRuns(value, format);
    TNumberText number;
    const QString percent = runs.Percent ? QStringLiteral("%") : QString();
    // This order, right to left, is what drawNumberText and text() rely on. Empty runs are left
    // out, so pieces[0] is the rightmost run that has text.
    for (const QString& piece : {runs.Unit, percent, runs.Fraction, runs.Integer})
        if (!piece.isEmpty())
            number.pieces << piece;
    return number;
}

TNumberText integerValueText(std::int64_t value, int accuracy)
{
    // Both limits themselves stay plain: 100,000 gives "100000", while 100,001 goes through the
    // formatter.
    if (value > 100'000 || value < -100'000)
        return numberText(static_cast<double>(value), {.accuracy = accuracy});
    return {{QString::number(value)}};
}

QString amountText(double value)
{
    if (!std::isfinite(value))
        return noNumberText();
    return ZorShare100::TDigitUtils::FmtVolume(value);
}

int drawRightAligned(QPainter& canvas, const QString& text, int right, int y)
{
    // Measured in the canvas's current font, so the font must be selected before the call.
    const int left = right - textWidth(canvas, text);
    textOut(canvas, left, y, text);
    return left;
}

int drawNumberText(QPainter& canvas, const TNumberText& number, int right, int y)
{
    int x = right;
    // The left edge of one piece is the right edge of the next; without pieces the result is right
    // itself.
    for (const QString& piece : number.pieces)
        x = drawRightAligned(canvas, piece, x, y);
    return x;
}

int drawTwoPartsFloatPoint(QPainter& canvas, const QFont& font, double value, int right, int y, TColor color,
                           const TNumberFormat& format)
{
    // One font, the runs one after the other as the quote panel's pieces.
    TTwoPartsStyle style{font, font, font, font, font, TTwoPartsLayout::Chained};
    style.FractionGap = 0;
    style.UnitFirst = false;
    const TTwoPartsRuns runs = numberRuns(value, format);
    DrawTwoParts(canvas, runs, style, right, y, color);
    // Works out the left edge by taking off the width of each run. This matches the drawing
    // because all runs share one font and the fraction gap is 0.
    int left = right;
    for (const QString& run : {runs.Integer, runs.Fraction, runs.Percent ? QStringLiteral("%") : QString(), runs.Unit})
        left -= widthInFont(canvas, font, run);
    return left;
}

}  // namespace ZorControl

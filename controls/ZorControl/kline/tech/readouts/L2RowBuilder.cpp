/*
 * Lays out one title row of a split level-2 area as a background band and a list of positioned,
 * coloured texts, and paints nothing itself. BuildL2TitleRow gets the row's kind and y from
 * RowPlace, then passes a TRowWriter to the row function of that kind. The writer keeps a running
 * x that write and value advance by the measured width, so their calls follow the reading order,
 * while writeAt, infoLink and notAvailable leave it where it is. Widths come from the caller's
 * measure, which has to use the font the row is later painted in.
 */
#include "ZorControl/kline/tech/readouts/L2RowBuilder.h"

#include "ZorControl/kline/tech/readouts/detail/LineValues.h"
#include "ZorControl/kline/tech/readouts/ReadoutRules.h"

#include "classlib/DelphiFormat.h"

#include <algorithm>

namespace ZorControl::TechReadouts {

namespace {

const QString kDdzLabel = QStringLiteral("大单差分");
const QString kMajorHolding = QStringLiteral("主力持仓");
constexpr int kDdRowHeight = 13;
// Pixels from the row's y down to the text that says why no values are shown; the holding rows use
// the larger offset below.
constexpr int kDdNAOffset = 24;
constexpr int kHoldingNAOffset = 35;
constexpr int kValueGap = 4;
constexpr int kHoldingValueGap = 8;
// Half-width of the band around zero; arrows measured "against zero" compare with +0.0001 or
// -0.0001 instead of 0.
constexpr double kZeroBand = 0.0001;

enum class TRowKind { DD, DDZ, Holding };

struct TRowPlace {
    TRowKind Kind = TRowKind::DD;
    int Y = 0;
};

// Layout and name together decide the row. In the major/retail layout a name other than "主力持仓"
// gets the lower half; in the DDX/DDY/DDZ layout a name other than DDX and DDY falls through to
// the DDZ row. Other layouts have no row.
std::optional<TRowPlace> RowPlace(const TL2RowPane& pane, const QString& name)
{
    const int top = pane.PartTops[0];
    if (pane.TechModuleType == TechLayoutMajorRetail)
        return TRowPlace{TRowKind::Holding, name == kMajorHolding ? top : pane.LowerHalfRow};
    if (pane.TechModuleType != TechLayoutDDXYZ)
        return std::nullopt;
    if (name == QStringLiteral("DDX"))
        return TRowPlace{TRowKind::DD, top};
    if (name == QStringLiteral("DDY"))
        return TRowPlace{TRowKind::DD, pane.PartTops[1] + 1};
    return TRowPlace{TRowKind::DDZ, pane.PartTops[2] + 1};
}

const TTechValue& LinesOf(const TL2RowPane& pane)
{
    // A static empty value lets the function return a reference when the pane has no lines, so
    // callers test sizes and never a null pointer.
    static const TTechValue none;
    return pane.Lines ? *pane.Lines : none;
}

// The values are shown: level-2 data for a security they apply to, on day bars.
bool ValuesApply(const TL2RowPane& pane)
{
    return pane.Level2 && pane.ShareApplies && pane.Day;
}

// Lays a row's texts out from left to right.
class TRowWriter {
public:
    // x_ is initialised through left(), which reads pane_, so pane_ has to stay declared before
    // x_.
    TRowWriter(const TL2RowPane& pane, const TL2RowStyle& style, const TMeasure& measure, int y)
        : pane_(pane), style_(style), measure_(measure), y_(y), x_(left())
    {
        // The height stays 0 until band() is called, so each row function sets it. With Left 0 and
        // Right 300 the band starts at 2 and is 298 wide; a pane too narrow gives width 0, not a
        // negative one.
        row_.Band = QRect(x_, y, std::max(0, pane.Right - x_), 0);
    }

    int left() const { return pane_.Left + 2; }
    void band(int height) { row_.Band.setHeight(height); }
    void moveTo(int x) { x_ = x; }
    void skip(int pixels) { x_ += pixels; }
    void write(const QString& text, TColor color, bool underline = false)
    {
        row_.Runs.push_back({QPoint(x_, y_), text, color, underline});
        x_ += measure_(text);
    }
    void writeAt(int x, const QString& text, TColor color) { row_.Runs.push_back({QPoint(x, y_), text, color}); }
    // The value with its arrow against the reference.
    void value(const QString& text, TColor color, double value, double reference)
    {
        write(text, color);
        if (!pane_.Arrows)
            return;
        const TArrow arrow = ArrowOf(value, reference);
        if (arrow == TArrow::None)
            return;
        const QString glyph = ArrowText(arrow);
        // The shift is applied to the arrow and then kept in x_, so a horizontal shift also moves
        // the texts that follow. With x 100, shift 2 and a glyph 6 wide, the next text starts at
        // 108.
        const QPoint at = QPoint(x_, y_) + style_.ArrowShift;
        row_.Runs.push_back({at, glyph, arrow == TArrow::Up ? pane_.PriceUp : pane_.PriceDown});
        x_ = at.x() + measure_(glyph);
    }
    void infoLink()
    {
        if (style_.InfoLink)
            row_.Runs.push_back(
                RightAligned(measure_, pane_.Right - L2InfoLinkInset, y_, L2InfoLinkText(), pane_.TechLabel));
    }
    void notAvailable(int offset, const QString& label)
    {
        if (!pane_.NotAvailable)
            return;
        if (auto run = pane_.NotAvailable(y_ + offset, label))
            row_.Runs.push_back(std::move(*run));
    }
    // Moves the row out, so it has to be the last call on the writer.
    TL2TitleRow take() { return std::move(row_); }

private:
    const TL2RowPane& pane_;
    const TL2RowStyle& style_;
    const TMeasure& measure_;
    int y_;
    int x_;
    TL2TitleRow row_;
};

// Underlining holds for a whole run, so the underlined form is cut into three runs around the
// "60"; together they read the same as the single text.
void DdParams(TRowWriter& row, const TL2RowPane& pane, const TL2RowStyle& style, const QString& name)
{
    if (!style.UnderlinedPeriod) {
        row.write(name + QStringLiteral("(60,5,10)"), pane.Normal);
        return;
    }
    row.write(name + QLatin1Char('('), pane.Normal);
    row.write(QStringLiteral("60"), pane.Normal, true);
    row.write(QStringLiteral(",5,10)"), pane.Normal);
}

double DdReference(const TL2RowStyle& style, const TTechValue& lines, std::size_t line, int bar, float value)
{
    if (line == 0 || style.DdLinesAgainstZero)
        return value > 0 ? kZeroBand : -kZeroBand;
    return ValueAt(lines, line, std::max(bar - 1, 0));
}

// "DDX(60,5,10) DDX 0.123↑,DDX1 ...": the parameters, then, where the values
// are shown, the four lines at the bar.
void DdRow(TRowWriter& row, const TL2RowPane& pane, const TL2RowStyle& style, const QString& name,
           const TMeasure& measure)
{
    const QString label = name == QStringLiteral("DDX") ? QStringLiteral("大单动向") : QStringLiteral("涨跌动因");
    row.band(kDdRowHeight);
    // The width of the DDX caption is used for DDY as well, so the parameters of both rows start
    // at the same x.
    row.moveTo(row.left() + measure(QStringLiteral("大单动向 ")));
    DdParams(row, pane, style, name);
    const TTechValue& lines = LinesOf(pane);
    // Four lines are required together; with fewer, the row keeps its caption, parameters and link
    // but shows no values.
    if (ValuesApply(pane) && lines.size() >= 4) {
        const TColor colors[] = {pane.PriceSame, pane.MA[0], pane.MA[1], pane.MA[2]};
        bool first = true;
        for (std::size_t k = 0; k < 4; ++k) {
            if (!Reaches(lines, k, pane.Bar))
                continue;
            const float v = ValueAt(lines, k, pane.Bar);
            // The style's gap goes before the first line that reaches the bar, whichever that is,
            // since lines that end earlier are skipped.
            row.skip(first ? style.DdFirstValueGap : kValueGap);
            first = false;
            const QString head = k == 0 ? name : name + QString::number(k);
            row.value(head + L2ValueText(v), colors[k], v, DdReference(style, lines, k, pane.Bar, v));
            if (k < 3)
                row.write(QStringLiteral(","), colors[k]);
        }
    }
    // The caption goes to the left edge by writeAt, so it can be added last without disturbing the
    // running x.
    row.writeAt(row.left(), label, pane.PriceSame);
    row.notAvailable(kDdNAOffset, label);
    row.infoLink();
}

void DdzRow(TRowWriter& row, const TL2RowPane& pane, const TL2RowStyle& style, const TMeasure& measure)
{
    row.band(kDdRowHeight);
    row.moveTo(row.left() + measure(kDdzLabel + QLatin1Char(' ')));
    if (style.DdzName)
        row.write(QStringLiteral("DDZ"), pane.Normal);
    const TTechValue& lines = LinesOf(pane);
    // Unlike ValuesApply, this leaves ShareApplies out.
    const bool withValue = pane.Level2 && lines.size() >= 2 && pane.Day;
    if (withValue && Reaches(lines, 0, pane.Bar) && Reaches(lines, 1, pane.Bar)) {
        const float v = ValueAt(lines, 0, pane.Bar);
        row.skip(kValueGap);
        // The reference is +0.0001 for either sign, so 0.5 gets an up arrow and 0 a down one.
        row.value(L2ValueText(v), pane.PriceSame, v, kZeroBand);
    }
    // Idle means that level-2 data is there but the bars are not daily or there are fewer than two
    // lines; lines that merely stop before the bar do not count as idle.
    const bool idle = pane.Level2 && !withValue;
    row.writeAt(row.left(), kDdzLabel, idle && style.DdzIdleCaptionNormal ? pane.Normal : pane.PriceSame);
    row.notAvailable(kDdNAOffset, kDdzLabel);
    row.infoLink();
}

// With whole numbers on, a retail value of 12.6 becomes " 13"; the major holding keeps three
// decimals, " 12.600", whatever the style says.
QString HoldingValueText(const TL2RowStyle& style, const QString& name, double value)
{
    if (style.RetailWholeNumbers && name != kMajorHolding)
        return classlib::format(u" %.0f", {value});
    return L2ValueText(value);
}

void HoldingRow(TRowWriter& row, const TL2RowPane& pane, const TL2RowStyle& style, const QString& name)
{
    row.band(style.HoldingBandHeight);
    row.write(name, pane.Normal);
    row.infoLink();
    const TTechValue& lines = LinesOf(pane);
    if (ValuesApply(pane) && Reaches(lines, 0, pane.Bar)) {
        const float v = ValueAt(lines, 0, pane.Bar);
        row.skip(kHoldingValueGap);
        // The arrow shows the change from the bar before. BuildL2TitleRow lets only bars from 1 up
        // through, so bar 1 is compared with bar 0.
        row.value(HoldingValueText(style, name, v), pane.PriceSame, v, ValueAt(lines, 0, std::max(pane.Bar - 1, 0)));
    }
    row.notAvailable(kHoldingNAOffset, name);
}

}  // namespace

QString L2InfoLinkText()
{
    return QStringLiteral("指标说明");
}

std::optional<TL2TitleRow> BuildL2TitleRow(const TL2RowPane& pane, const TL2RowStyle& style, const QString& name,
                                           const TMeasure& measure)
{
    const auto place = RowPlace(pane, name);
    if (!place || pane.Bar <= 0)
        return std::nullopt;
    // With level-2 data on day bars, a holding row without lines is dropped completely, band
    // included. In the other cases the row is still built, so that its name and the reason for
    // missing values can appear.
    if (place->Kind == TRowKind::Holding && pane.Level2 && pane.Day && LinesOf(pane).empty())
        return std::nullopt;
    TRowWriter row(pane, style, measure, place->Y);
    switch (place->Kind) {
    case TRowKind::DD: DdRow(row, pane, style, name, measure); break;
    case TRowKind::DDZ: DdzRow(row, pane, style, measure); break;
    case TRowKind::Holding: HoldingRow(row, pane, style, name); break;
    }
    return row.take();
}

}  // namespace ZorControl::TechReadouts

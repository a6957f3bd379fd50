/*
 * Draws a pie chart and a bar chart on a common base that holds the values, margins, section
 * colours and a running minimum and maximum. SetData and UpdateData store values and widen that
 * range. Invalidate does the drawing immediately, on the painter GetCanvas returns, and draws
 * nothing when there is none. The pie converts values to whole-degree slices; the bar chart first
 * reduces bounds, margins and range to one Scale, and then draws axis, ticks and bars from it so
 * that they agree.
 */
#include "ZorControl/quote/panelcharts/PricePanChart.h"

#include "ZorControl/general/paint/Fonts.h"
#include "ZorControl/general/paint/Pictures.h"
#include "ZorControl/quote/l1cells/NumberFormat.h"
#include "classlib/DelphiFormat.h"
#include "classlib/DelphiMath.h"
#include "classlib/Gbk.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace ZorControl {

namespace {

constexpr std::array<TColor, 8> DefaultSectionColors{0x0001C8, 0x003BFF, 0x0070FF, 0x009FFF,
                                                     0xF47500, 0xFF9C00, 0xFFD800, 0xE9FF00};
constexpr double EmptyMax = TPricePanChartBase::PricePanEmptyRange.max;

// A value of the data as the charts use it: a non-finite one counts as 0.
double finite(double v) { return std::isfinite(v) ? v : 0.0; }

// Truncation towards zero, clamped to a range any pixel arithmetic survives.
int safeTrunc(double v)
{
    if (!std::isfinite(v))
        return 0;
    // The clamp precedes the cast because converting a double outside int's range is undefined.
    // 3.9 gives 3, -3.9 gives -3 and 5e12 gives 1000000000.
    return static_cast<int>(std::clamp(std::trunc(v), -1e9, 1e9));
}

// The smallest positive double is the "nothing seen" maximum, so it counts as 0 too.
bool isZero(double v) { return std::abs(v) <= EmptyMax; }

}  // namespace

TPricePanChartBase::TPricePanChartBase(TChartCanvas canvas, TChartEmptyRange emptyRange)
    : canvas_(std::move(canvas)), emptyRange_(emptyRange)
{
    Reset();
}

// Leaves eight zero values that have not been passed to widenRange, so the range still counts as
// empty. Bounds, visibility and the background colour are not touched.
void TPricePanChartBase::Reset()
{
    min_ = emptyRange_.min;
    max_ = emptyRange_.max;
    margins_.fill(DefaultMargin);
    data_.assign(8, 0.0);
    sectionColors_.assign(DefaultSectionColors.begin(), DefaultSectionColors.end());
}

// The range only grows: after a set reaching 100, a smaller set is still scaled to 100 until
// Reset. With the PricePanEmptyRange maximum, data that is all negative never moves max_, which
// isZero then treats as 0.
void TPricePanChartBase::widenRange(double value)
{
    if (std::isnan(value))
        return;
    if (value < min_)
        min_ = value;
    // Written as a negated comparison so that a maximum that is NaN is replaced by the first real
    // value; max_ < value would be false for it.
    if (!(max_ >= value))
        max_ = value;
}

void TPricePanChartBase::SetData(const std::vector<double>& values)
{
    data_ = values;
    for (double v : values)
        widenRange(v);
}

// The value being replaced stays part of the range, since widenRange cannot shrink it.
void TPricePanChartBase::UpdateData(int index, double value)
{
    if (index < 0 || index >= static_cast<int>(data_.size()))
        return;
    data_[index] = value;
    widenRange(value);
}

TColor TPricePanChartBase::GetSectionColor(int index) const
{
    if (index < 0 || index >= GetSectionCount())
        return SpareSectionColor;
    return sectionColors_[index];
}

void TPricePanChartBase::SetSectionColor(int index, TColor color)
{
    if (index < 0)
        return;
    // Grows the list up to the index and fills the gap with the spare colour: with 8 sections,
    // setting index 10 makes 11, and 8 and 9 are spare.
    if (index >= GetSectionCount())
        sectionColors_.resize(index + 1, SpareSectionColor);
    sectionColors_[index] = color;
}

// The indexes run left, top, right, bottom, as the charts' geometry uses them.
int TPricePanChartBase::GetMargin(int index) const
{
    return index >= 0 && index < 4 ? margins_[index] : 0;
}

void TPricePanChartBase::SetMargin(int index, int value)
{
    if (index >= 0 && index < 4)
        margins_[index] = value;
}

// The position and size setters all end here, so an unchanged rectangle costs no redraw whichever
// one was called.
void TPricePanChartBase::SetBoundsRect(const QRect& rect)
{
    if (rect == bounds_)
        return;
    bounds_ = rect;
    redrawOnChange();
}

void TPricePanChartBase::SetLeft(int value) { SetBoundsRect(bounds_.translated(value - bounds_.left(), 0)); }
void TPricePanChartBase::SetTop(int value) { SetBoundsRect(bounds_.translated(0, value - bounds_.top())); }
void TPricePanChartBase::SetWidth(int value)
{
    SetBoundsRect(QRect(bounds_.topLeft(), QSize(value, bounds_.height())));
}

void TPricePanChartBase::SetHeight(int value)
{
    SetBoundsRect(QRect(bounds_.topLeft(), QSize(bounds_.width(), value)));
}

void TPricePanChartBase::SetVisible(bool value)
{
    if (value == visible_)
        return;
    visible_ = value;
    redrawOnChange();
}

// With the flag off, a change waits for the next Invalidate. SetData, UpdateData, SetMargin and
// SetSectionColor do not come here, so their caller has to ask for the redraw.
void TPricePanChartBase::redrawOnChange()
{
    if (redrawOnChange_)
        Invalidate();
}

void TPricePanChartBase::fillBackground()
{
    if (QPainter* canvas = GetCanvas(); canvas && bounds_.isValid())
        canvas->fillRect(bounds_, colorOf(color_));
}

void TPricePanChartBase::Invalidate() { fillBackground(); }

// ---- pie

TPricePanChart::TPricePanChart(TChartCanvas canvas)
    : TPricePanChart(std::move(canvas), PricePanEmptyRange, TPieClosing::LastClosesCircle)
{
}

TPricePanChart::TPricePanChart(TChartCanvas canvas, TChartEmptyRange emptyRange, TPieClosing closing)
    : TPricePanChartBase(std::move(canvas), emptyRange), closing_(closing)
{
    // In the pie this colour outlines the slices.
    SetAxisLineColor(clBlack);
}

// Each value takes its share of 360 degrees by absolute size, so -5 gets as large a slice as 5.
// Slices start at 90 degrees, the top of the circle, and follow one another counter-clockwise as
// QPainter counts angles.
std::vector<TPieSlice> pieSlices(const std::vector<double>& data, TPieClosing closing)
{
    double sum = 0;
    for (double v : data)
        sum += std::abs(finite(v));
    std::vector<TPieSlice> slices;
    // A zero sum would divide by zero, and finite values can still add up to infinity; both give
    // no slices.
    if (sum == 0 || !std::isfinite(sum))
        return slices;
    constexpr int First = 90;
    int angle = First;
    const int last = static_cast<int>(data.size()) - 1;
    for (int i = 0; i <= last; ++i) {
        const double v = finite(data[i]);
        if (v == 0)
            continue;
        const int k = static_cast<int>(classlib::roundToInt<std::int64_t>(std::abs(v) / sum * 360));
        // A share that rounds to 0 degrees gets no slice: 1 out of 1000 is 0.36 degrees. Its
        // section number is skipped too, so the other slices keep their own colours.
        if (k == 0)
            continue;
        int span = k;
        if (i == last && closing == TPieClosing::LastClosesCircle) {  // the last slice closes the circle at the first point
            // Takes up what rounding left over. Seven equal values get 51 degrees each; six of
            // them bring the angle to 396, and the last spans (90 - 396) % 360 + 360 = 54. Adding
            // 360 is needed because the remainder of a negative number is negative in C++.
            span = ((First - angle) % 360 + 360) % 360;
            // A lone value in the last place starts at 90 and would close at once with a span of
            // 0; it is the full circle instead.
            if (span == 0)
                span = 360;
        }
        slices.push_back({i, angle, span});
        angle += k;
    }
    return slices;
}

void TPricePanChart::Invalidate()
{
    fillBackground();
    QPainter* canvas = GetCanvas();
    // The diameter comes from the width alone: a width of 100 with side margins of 5 gives r 45
    // and a square of 90. The height plays no part.
    const int r = (GetWidth() - GetMargin(0) - GetMargin(2)) / 2;
    if (!canvas || r <= 0)
        return;
    const QRect square(GetLeft() + GetMargin(0), GetTop() + GetMargin(1), 2 * r, 2 * r);
    // The pen, brush and render hint belong to a painter shared with the caller, so they are put
    // back afterwards.
    canvas->save();
    canvas->setRenderHint(QPainter::Antialiasing, false);
    canvas->setPen(colorOf(GetAxisLineColor()));
    for (const TPieSlice& slice : pieSlices(GetData(), closing_)) {
        canvas->setBrush(colorOf(GetSectionColor(slice.section)));
        // QPainter takes angles in sixteenths of a degree, so 90 becomes 1440.
        canvas->drawPie(square, slice.startAngle * 16, slice.spanAngle * 16);
    }
    canvas->restore();
}

// ---- bar chart

QString barTickText(int f, double u, bool integered, bool unitTicks)
{
    if (integered && unitTicks)
        return QString::number(f);
    if (integered)
        return QString::number(classlib::roundToInt<std::int64_t>(f * u));
    return classlib::formatFloat(u"0.00", finite(f * u));
}

QString barValueText(double v, bool integered)
{
    if (integered)
        return QString::number(classlib::roundToInt<std::int64_t>(v));
    return classlib::formatFloat(u"0.00", finite(v));
}

// A section colour below 3 is itself the look number; larger ones give look 0.
int sectionLook(TColor sectionColor) { return sectionColor < 3 ? int(sectionColor) : 0; }

int ratingLook(const QString& label, TColor sectionColor)
{
    const QByteArray bytes = classlib::toGbk(label);
    // The length is counted in GBK bytes, where a Chinese character takes two, so two such
    // characters followed by "A" make five.
    if ((bytes.size() == 5 && bytes[4] == 'A') || label.trimmed() == QStringLiteral("中性"))
        return 2;
    if (label == QStringLiteral("减持") || label == QStringLiteral("卖出"))
        return 1;
    return sectionLook(sectionColor);
}

// Where the chart lies and how its values map onto it. left, top, right and
// bottom are the plot's edges (the bounds less the margins).
struct TBarChartSimple::Scale {
    int n = 1;             // value intervals
    int left = 0, top = 0, right = 0, bottom = 0;
    int plot = 0;          // P, the plot's height
    // Whole pixels per interval; the remainder of the division lies above the first tick.
    int step = 0;
    // Has n + 1 entries from top to bottom, and y[n] always equals bottom.
    std::vector<int> y;    // tick k at y[k]
    // The larger of the label count and the value count.
    int count = 0;
    // Width of one bar and also the unit of the horizontal spacing.
    int column = 0;        // c
    std::vector<int> x;    // column centres
    bool empty = false;
    // An index into y, so 0 puts zero at the top, for ranges without positive values, and n puts
    // it at the bottom.
    int z = 0;             // the zero tick
    double u = 0;          // value per tick
    double min = 0, max = 0;
};

TBarChartSimple::TBarChartSimple(TChartCanvas canvas, TChartEmptyRange emptyRange, const TBarChartLayout& layout)
    : TPricePanChartBase(std::move(canvas), emptyRange), layout_(layout)
{
    // Set after the base constructor has run Reset, which gives all four margins the default. The
    // left margin holds tick marks and their numbers, the bottom one the column labels.
    SetMargin(0, 32);
    SetMargin(3, 16);
    SetAxisLineColor(0xAED4D9);
}

void TBarChartSimple::SetCtl3D(bool value)
{
    if (value == ctl3D_)
        return;
    ctl3D_ = value;
    redrawOnChange();
}

void TBarChartSimple::DrawLine(int x1, int y1, int x2, int y2, TColor color)
{
    if (QPainter* canvas = GetCanvas()) {
        // A pen of width 0 stays one pixel wide under any painter transform. The pen remains set
        // afterwards, so callers choose theirs again before drawing text.
        canvas->setPen(QPen(colorOf(color), 0, Qt::SolidLine));
        canvas->drawLine(x1, y1, x2, y2);
    }
}

// Works out all geometry for one drawing. The sign of the range picks one of three cases: zero on
// the bottom tick, on the top tick, or on a tick in between. Adjustments to min and max are made
// on the copy in s, so the chart's own range is left alone. Needs axisXNum_ of at least 1, which
// drawChart checks.
TBarChartSimple::Scale TBarChartSimple::scale() const
{
    Scale s;
    s.min = GetMin();
    s.max = GetMax();
    const bool positive = s.min >= 0;
    const bool negative = !positive && (s.max <= 0 || isZero(s.max));
    // A range across zero needs a tick on each side of it.
    s.n = positive || negative ? axisXNum_ : std::max(axisXNum_, 2);
    // Without inBounds the plot is measured from the painter's origin and not from the chart's
    // corner.
    const QPoint origin = layout_.inBounds ? GetBoundsRect().topLeft() : QPoint();
    s.left = origin.x() + GetMargin(0);
    s.top = origin.y() + GetMargin(1);
    s.right = origin.x() + GetWidth() - GetMargin(2);
    s.bottom = origin.y() + GetHeight() - GetMargin(3);
    s.plot = GetHeight() - GetMargin(1) - GetMargin(3);
    s.step = s.plot / s.n;
    // A plot of 103 pixels with 4 intervals gives step 25 and rem 3, so the ticks lie 3, 28, 53,
    // 78 and 103 below top.
    const int rem = s.plot % s.n;
    for (int k = 0; k <= s.n; ++k)
        s.y.push_back(s.top + rem + k * s.step);
    s.count = std::max<int>(axisXLabels_.size(), static_cast<int>(GetData().size()));
    // Bars and gaps alternate, which takes 2 * count + 1 columns: 3 bars in 140 pixels are 20 wide
    // with x at 40, 80 and 120 from the left edge. The + 1 also keeps the divisor above zero when
    // there are no columns.
    s.column = (GetWidth() - GetMargin(0) - GetMargin(2)) / (2 * s.count + 1);
    for (int j = 0; j < s.count; ++j)
        s.x.push_back(s.left + 2 * s.column * (j + 1));
    // A range no value has widened yet (minimum above maximum) has nothing to scale.
    s.empty = GetData().empty() || s.min > s.max || (isZero(s.min) && isZero(s.max));
    if (positive) {
        s.z = s.n;
        // Whole-number charts with fewer units than ticks count one unit per tick: n 5 with a
        // maximum of 3 gives u 1 and a top of 5, not steps of 0.6. The negative case mirrors this.
        if (integered_ && s.n > s.max)
            s.u = 1, s.max = s.n;
        else
            s.u = s.max / s.n;
    } else if (negative) {
        s.z = 0;
        if (integered_ && s.n > -s.min)
            s.u = 1, s.min = -s.n;
        else
            s.u = std::abs(s.min / s.n);
    } else {
        // Places zero by the positive share of the range, rounded up to a tick. With min -20, max
        // 60 and n 5 the share is 3.75, so z is 4, u is 80 / 4 = 20, and the ticks read 80 down to
        // -20.
        s.z = std::abs(safeTrunc(-s.max / (s.max - s.min) * s.n)) + 1;
        // Keeps one interval below zero. With min -10, max 90 and n 5, z would be 5; it becomes 4
        // and u is 90 / 4 = 22.5. As n is at least 2 here, n - 1 never makes the divisor zero.
        if (s.z >= s.n) {
            s.z = s.n - 1;
            s.u = s.max / (s.n - 1);
        } else {
            s.u = (s.max - s.min) / (s.n - 1);
        }
    }
    return s;
}

void TBarChartSimple::drawTicks(const Scale& s)
{
    QPainter& canvas = *GetCanvas();
    const bool unitTicks = s.max < s.n;
    const TColor gridColor = layout_.gridInAxisColor ? axisColor_ : GetAxisLineColor();
    for (int k = 0; k <= s.n; ++k) {
        // Set anew on each pass, because the grid line and the label below change the pen.
        canvas.setPen(QPen(colorOf(axisColor_), 0, Qt::SolidLine));
        canvas.drawLine(s.left - 16, s.y[k], s.left, s.y[k]);
        if (gridYVisible_) {
            canvas.setPen(QPen(colorOf(gridColor), 0, Qt::DotLine));
            canvas.drawLine(s.left, s.y[k], s.right, s.y[k]);
        }
        if (s.empty)
            continue;
        // Ticks are numbered downwards but values rise upwards: with z 4, tick 0 gives f 4 and
        // tick 5 gives -1.
        const int f = k > s.z ? -(k - s.z) : s.z - k;
        const QString text = barTickText(f, s.u, integered_, unitTicks);
        canvas.setPen(colorOf(GetTextColor()));
        // Right-aligned, so that numbers of different lengths all end 2 pixels left of the plot.
        textOut(canvas, s.left - 2 - textWidth(canvas, text), s.y[k] + 1, text);
    }
    if (gridXVisible_) {
        canvas.setPen(QPen(colorOf(gridColor), 0, Qt::DotLine));
        for (int x : s.x)
            canvas.drawLine(x, s.top, x, s.bottom);
    }
    // With nothing to scale, the axis lies on the bottom edge with a single "0"; the loop above
    // has left out the tick numbers.
    if (s.empty) {
        DrawLine(s.left, s.bottom, s.right, s.bottom, axisColor_);
        canvas.setPen(colorOf(GetTextColor()));
        textOut(canvas, s.left - 2 - textWidth(canvas, QStringLiteral("0")), s.y[s.n] + 1, QStringLiteral("0"));
        return;
    }
    DrawLine(s.left, s.y[s.z], s.right, s.y[s.z], axisColor_);
}

void TBarChartSimple::drawBar(const Scale& s, int j)
{
    QPainter& canvas = *GetCanvas();
    const QFontMetrics metrics = canvas.fontMetrics();
    // Labels and values may differ in number: a column without a value is drawn as 0, one without
    // a label gets an empty text.
    const double v = j < static_cast<int>(GetData().size()) ? finite(GetData()[j]) : 0.0;
    const QString label = j < axisXLabels_.size() ? axisXLabels_[j] : QString();
    const QString value = barValueText(v, integered_);
    const int h8 = metrics.height();
    // The bar's left edge: the bar either ends at the column's x or is centred on it.
    const int b = layout_.barEndsAtColumn ? s.x[j] - s.column : s.x[j] - s.column / 2;
    int top = 0, lower = 0;
    QPoint valueAt, labelAt;
    if (s.z == s.n) {
        // Rising bars scale over the full plot height: 50 of a maximum of 100 in 103 pixels is
        // 51.5, cut to 51.
        top = s.max != 0 ? s.bottom - safeTrunc(v / s.max * s.plot) : s.bottom;
        lower = s.bottom;
        valueAt = {s.x[j] - textWidth(canvas, value) / 2 + layout_.risingValueDx, top - 4 - h8};
        labelAt = {b + layout_.risingLabelDx, s.bottom + 4};
    } else if (s.z == 0) {
        top = s.top;
        // Both numbers are negative, so the quotient is positive and the bar hangs from the top:
        // -30 with a minimum of -60 fills half the plot.
        lower = s.min != 0 ? s.top + safeTrunc(v / s.min * s.plot) : s.top;
        valueAt = {b, lower + 4};
        labelAt = {b - 1, s.top - h8 - 4};
    } else if (v >= 0) {
        lower = s.y[s.z];
        // z * u is the value at the top of the plot. With z 4, u 20 and 80 pixels above the zero
        // line, a value of 60 is 60 pixels high.
        top = lower - safeTrunc(v / (s.z * s.u) * (s.y[s.z] - s.top));
        valueAt = {b, top - h8 - 4};
        labelAt = {b - 2, s.y[s.z] + 4};
    } else {
        top = s.y[s.z];
        const int intervals = s.n - s.z;
        // Amounts to v / u * step, so the length follows the tick spacing: -10 with u 20 and a
        // step of 20 is 10 pixels.
        lower = top + std::abs(safeTrunc(v / (intervals * s.u) * intervals * s.step));
        valueAt = {b, lower + 4};
        labelAt = {b - 2, s.y[s.z] - h8 - 4};
    }
    // A zero value paints no bar, but its texts below are still drawn.
    if (lower > top)
        paintBar(QRect(b, top, s.column, lower - top), j, label, s.z == 0);
    canvas.setPen(colorOf(GetTextColor()));
    // The flag governs the number at the bar's end only; the column label is drawn regardless.
    if (labelVisible_)
        textOut(canvas, valueAt.x(), valueAt.y(), value);
    textOut(canvas, labelAt.x(), labelAt.y(), label);
}

// Outside the rating mode a bar takes its section colour, green when no value
// is positive; in it, the look its label (or, when no value is positive, its
// section colour) gives.
void TBarChartSimple::paintBar(const QRect& bar, int j, const QString& label, bool allNegative)
{
    QPainter& canvas = *GetCanvas();
    const TColor section = GetSectionColor(j);
    if (!ctl3D_) {
        canvas.fillRect(bar, colorOf(allNegative ? clGreen : section));
        return;
    }
    const int look = allNegative ? sectionLook(section) : ratingLook(label, section);
    if (hasPicture(poleImage_))
        paintPole(bar, look);
    else
        canvas.fillRect(bar, colorOf(TColor(look)));
}

// The look's column of the strip from the bar's top at its own size, the
// strip's last row on the bar's last row and its rows 1 to 4 stretched over
// the bar between them.
void TBarChartSimple::paintPole(const QRect& bar, int look)
{
    // One past the bar's last row. The tests against it skip parts that would lie above the
    // painter's first rows.
    const int bottom = bar.top() + bar.height();
    if (bottom <= 0)
        return;
    QPainter& canvas = *GetCanvas();
    const int sourceLeft = look * PoleWidth;
    // Drawn PoleWidth wide whatever the bar's own width, and cut off where the bar is shorter than
    // the strip.
    canvas.drawImage(bar.topLeft(), poleImage_,
                     QRect(sourceLeft, 0, PoleWidth, std::min(bar.height(), poleImage_.height())));
    if (bottom > 1)
        canvas.drawImage(QPoint(bar.left(), bottom - 1), poleImage_,
                         QRect(sourceLeft, poleImage_.height() - 1, PoleWidth, 1));
    if (bottom > 2 && bar.height() > 3)
        canvas.drawImage(QRect(bar.left(), bar.top() + 2, PoleWidth, bar.height() - 3), poleImage_,
                         QRect(sourceLeft, 1, PoleWidth, 4));
}

void TBarChartSimple::Invalidate()
{
    fillBackground();
    drawChart();
}

void TBarChartSimple::drawChart()
{
    // scale() divides by the interval count, so a count below 1 has to stop here.
    if (!GetCanvas() || axisXNum_ < 1)
        return;
    QPainter& canvas = *GetCanvas();
    canvas.save();
    const Scale s = scale();
    DrawLine(s.left, s.top, s.left, s.bottom, axisColor_);
    drawTicks(s);
    // Bars come after the ticks so that they cover the grid lines.
    if (!s.empty) {
        for (int j = 0; j < s.count; ++j)
            drawBar(s, j);
    }
    canvas.restore();
}

}  // namespace ZorControl

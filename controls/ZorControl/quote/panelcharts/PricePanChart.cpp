#include "ZorControl/quote/panelcharts/PricePanChart.h"

#include "ZorControl/general/paint/Fonts.h"
#include "ZorControl/quote/l1cells/NumberFormat.h"
#include "classlib/DelphiFormat.h"
#include "classlib/DelphiMath.h"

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
    return static_cast<int>(std::clamp(std::trunc(v), -1e9, 1e9));
}

// The smallest positive double is the "nothing seen" maximum, so it counts as 0 too.
bool isZero(double v) { return std::abs(v) <= EmptyMax; }

}  // namespace

TPricePanChartBase::TPricePanChartBase(QPainter* canvas, TChartEmptyRange emptyRange)
    : canvas_(canvas), emptyRange_(emptyRange)
{
    Reset();
}

void TPricePanChartBase::Reset()
{
    min_ = emptyRange_.min;
    max_ = emptyRange_.max;
    margins_.fill(DefaultMargin);
    data_.assign(8, 0.0);
    sectionColors_.assign(DefaultSectionColors.begin(), DefaultSectionColors.end());
}

void TPricePanChartBase::widenRange(double value)
{
    if (std::isnan(value))
        return;
    if (value < min_)
        min_ = value;
    if (!(max_ >= value))
        max_ = value;
}

void TPricePanChartBase::SetData(const std::vector<double>& values)
{
    data_ = values;
    for (double v : values)
        widenRange(v);
}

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
    if (index >= GetSectionCount())
        sectionColors_.resize(index + 1, SpareSectionColor);
    sectionColors_[index] = color;
}

int TPricePanChartBase::GetMargin(int index) const
{
    return index >= 0 && index < 4 ? margins_[index] : 0;
}

void TPricePanChartBase::SetMargin(int index, int value)
{
    if (index >= 0 && index < 4)
        margins_[index] = value;
}

void TPricePanChartBase::SetBoundsRect(const QRect& rect)
{
    if (rect != bounds_)
        bounds_ = rect;
}

void TPricePanChartBase::SetLeft(int value) { bounds_.moveLeft(value); }
void TPricePanChartBase::SetTop(int value) { bounds_.moveTop(value); }
void TPricePanChartBase::SetWidth(int value) { bounds_.setWidth(value); }
void TPricePanChartBase::SetHeight(int value) { bounds_.setHeight(value); }

void TPricePanChartBase::fillBackground()
{
    if (canvas_ && bounds_.isValid())
        canvas_->fillRect(bounds_, colorOf(color_));
}

void TPricePanChartBase::Invalidate() { fillBackground(); }

// ---- pie

TPricePanChart::TPricePanChart(QPainter* canvas)
    : TPricePanChart(canvas, PricePanEmptyRange, TPieClosing::LastClosesCircle)
{
}

TPricePanChart::TPricePanChart(QPainter* canvas, TChartEmptyRange emptyRange, TPieClosing closing)
    : TPricePanChartBase(canvas, emptyRange), closing_(closing)
{
    SetAxisLineColor(clBlack);
}

std::vector<TPieSlice> pieSlices(const std::vector<double>& data, TPieClosing closing)
{
    double sum = 0;
    for (double v : data)
        sum += std::abs(finite(v));
    std::vector<TPieSlice> slices;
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
        if (k == 0)
            continue;
        int span = k;
        if (i == last && closing == TPieClosing::LastClosesCircle) {  // the last slice closes the circle at the first point
            span = ((First - angle) % 360 + 360) % 360;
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
    const int r = (GetWidth() - GetMargin(0) - GetMargin(2)) / 2;
    if (!canvas || r <= 0)
        return;
    const QRect square(GetLeft() + GetMargin(0), GetTop() + GetMargin(1), 2 * r, 2 * r);
    canvas->save();
    canvas->setRenderHint(QPainter::Antialiasing, false);
    canvas->setPen(colorOf(GetAxisLineColor()));
    for (const TPieSlice& slice : pieSlices(GetData(), closing_)) {
        canvas->setBrush(colorOf(GetSectionColor(slice.section)));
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

struct TBarChartSimple::Scale {
    int n = 1;             // value intervals
    int width = 0, height = 0;
    int mL = 0, mT = 0, mR = 0, mB = 0;
    int plot = 0;          // P, the plot's height
    int step = 0;
    std::vector<int> y;    // tick k at y[k]
    int count = 0;
    int column = 0;        // c
    std::vector<int> x;    // column centres
    bool empty = false;
    int z = 0;             // the zero tick
    double u = 0;          // value per tick
    double min = 0, max = 0;
};

TBarChartSimple::TBarChartSimple(QPainter* canvas, TChartEmptyRange emptyRange)
    : TPricePanChartBase(canvas, emptyRange)
{
    SetMargin(0, 32);
    SetMargin(3, 16);
    SetAxisLineColor(0xAED4D9);
}

void TBarChartSimple::DrawLine(int x1, int y1, int x2, int y2, TColor color)
{
    if (QPainter* canvas = GetCanvas()) {
        canvas->setPen(QPen(colorOf(color), 0, Qt::SolidLine));
        canvas->drawLine(x1, y1, x2, y2);
    }
}

TBarChartSimple::Scale TBarChartSimple::scale() const
{
    Scale s;
    s.min = GetMin();
    s.max = GetMax();
    const bool positive = s.min >= 0;
    const bool negative = !positive && (s.max <= 0 || isZero(s.max));
    // A range across zero needs a tick on each side of it.
    s.n = positive || negative ? axisXNum_ : std::max(axisXNum_, 2);
    s.width = GetWidth();
    s.height = GetHeight();
    s.mL = GetMargin(0), s.mT = GetMargin(1), s.mR = GetMargin(2), s.mB = GetMargin(3);
    s.plot = s.height - s.mT - s.mB;
    s.step = s.plot / s.n;
    const int rem = s.plot % s.n;
    for (int k = 0; k <= s.n; ++k)
        s.y.push_back(s.mT + rem + k * s.step);
    s.count = std::max<int>(axisXLabels_.size(), static_cast<int>(GetData().size()));
    s.column = (s.width - s.mL - s.mR) / (2 * s.count + 1);
    for (int j = 0; j < s.count; ++j)
        s.x.push_back(j == 0 ? s.mL + 2 * s.column : s.x.back() + 2 * s.column);
    // A range no value has widened yet (minimum above maximum) has nothing to scale.
    s.empty = GetData().empty() || s.min > s.max || (isZero(s.min) && isZero(s.max));
    if (positive) {
        s.z = s.n;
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
        s.z = std::abs(safeTrunc(-s.max / (s.max - s.min) * s.n)) + 1;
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
    const QFontMetrics metrics = canvas.fontMetrics();
    const bool unitTicks = s.max < s.n;
    for (int k = 0; k <= s.n; ++k) {
        canvas.setPen(QPen(colorOf(axisColor_), 0, Qt::SolidLine));
        canvas.drawLine(s.mL - 16, s.y[k], s.mL, s.y[k]);
        if (gridYVisible_) {
            canvas.setPen(QPen(colorOf(GetAxisLineColor()), 0, Qt::DotLine));
            canvas.drawLine(s.mL, s.y[k], s.width - s.mR, s.y[k]);
        }
        if (s.empty)
            continue;
        const int f = k > s.z ? -(k - s.z) : s.z - k;
        const QString text = barTickText(f, s.u, integered_, unitTicks);
        canvas.setPen(colorOf(axisColor_));
        textOut(canvas, s.mL - 2 - textWidth(canvas, text), s.y[k] + 1, text);
    }
    if (gridXVisible_) {
        canvas.setPen(QPen(colorOf(GetAxisLineColor()), 0, Qt::DotLine));
        for (int x : s.x)
            canvas.drawLine(x, s.mT, x, s.height - s.mB);
    }
    if (s.empty) {
        DrawLine(s.mL, s.height - s.mB, s.width - s.mR, s.height - s.mB, axisColor_);
        textOut(canvas, s.mL - 2 - textWidth(canvas, QStringLiteral("0")), s.y[s.n] + 1, QStringLiteral("0"));
        return;
    }
    DrawLine(s.mL, s.y[s.z], s.width - s.mR, s.y[s.z], axisColor_);
}

void TBarChartSimple::drawBar(const Scale& s, int j)
{
    QPainter& canvas = *GetCanvas();
    const QFontMetrics metrics = canvas.fontMetrics();
    const double v = j < static_cast<int>(GetData().size()) ? finite(GetData()[j]) : 0.0;
    const QString label = j < axisXLabels_.size() ? axisXLabels_[j] : QString();
    const QString value = barValueText(v, integered_);
    const int h8 = metrics.height();
    const int b = s.x[j] - s.column / 2;
    const int bottom = s.height - s.mB;
    TColor barColor = GetSectionColor(j);
    int top = 0, lower = 0;
    QPoint valueAt, labelAt;
    if (s.z == s.n) {
        top = s.max != 0 ? bottom - safeTrunc(v / s.max * s.plot) : bottom;
        lower = bottom;
        valueAt = {s.x[j] - textWidth(canvas, value) / 2, top - 4 - h8};
        labelAt = {b - 2, bottom + 4};
    } else if (s.z == 0) {
        barColor = clGreen;
        top = s.mT;
        lower = s.min != 0 ? s.mT + safeTrunc(v / s.min * s.plot) : s.mT;
        valueAt = {b, lower + 4};
        labelAt = {b - 1, s.mT - h8 - 4};
    } else if (v >= 0) {
        lower = s.y[s.z];
        top = lower - safeTrunc(v / (s.z * s.u) * (s.y[s.z] - s.mT));
        valueAt = {b, top - h8 - 4};
        labelAt = {b - 2, s.y[s.z] + 4};
    } else {
        top = s.y[s.z];
        const int intervals = s.n - s.z;
        lower = top + std::abs(safeTrunc(v / (intervals * s.u) * intervals * s.step));
        valueAt = {b, lower + 4};
        labelAt = {b - 2, s.y[s.z] - h8 - 4};
    }
    if (lower > top)
        canvas.fillRect(QRect(b, top, s.column, lower - top), colorOf(barColor));
    canvas.setPen(colorOf(axisColor_));
    if (labelVisible_)
        textOut(canvas, valueAt.x(), valueAt.y(), value);
    textOut(canvas, labelAt.x(), labelAt.y(), label);
}

void TBarChartSimple::Invalidate()
{
    fillBackground();
    if (!GetCanvas() || axisXNum_ < 1)
        return;
    QPainter& canvas = *GetCanvas();
    canvas.save();
    const Scale s = scale();
    DrawLine(s.mL, s.mT, s.mL, s.height - s.mB, axisColor_);
    drawTicks(s);
    if (!s.empty) {
        for (int j = 0; j < s.count; ++j)
            drawBar(s, j);
    }
    canvas.restore();
}

}  // namespace ZorControl

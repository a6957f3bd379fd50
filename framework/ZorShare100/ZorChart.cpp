/*
 * Draws a series of doubles as a bar chart or a pie, with the geometry and scaling in free
 * functions that work on plain values and the state in the widgets. AddData and SetData store
 * values and widen the running extremes; paintEvent fills the background and then hands the canvas
 * to the derived chart's Paint. The bar chart goes from layOutBars through scaleBars and
 * barTickLabels to placeBar, and writes the extremes of the scale back into the base class. The
 * pie needs only pieSectors and the section colours, matched by index. Some setters request a
 * repaint and others only store, so a change may stay unseen until the next update.
 */
#include "ZorShare100/ZorChart.h"

#include "classlib/DelphiFormat.h"
#include "classlib/DelphiMath.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ZorShare100 {

namespace {

// QPainter::drawPie takes its angles in sixteenths of a degree.
constexpr int QtAngleUnitsPerDegree = 16;
constexpr int TickLength = 16;
constexpr int TextGap = 4;

// Casting a double outside the range of int is undefined behaviour, so the value is clamped first.
// NaN would pass through the clamp and is turned into 0 beforehand.
int saturatedInt(double value)
{
    if (std::isnan(value))
        return 0;
    return static_cast<int>(std::clamp(value, double{std::numeric_limits<int>::min()},
                                       double{std::numeric_limits<int>::max()}));
}

int truncToInt(double value)
{
    return saturatedInt(std::trunc(value));
}

QString integerText(std::int64_t value)
{
    return classlib::format(u"%d", {static_cast<long long>(value)});
}

QString decimalText(double value)
{
    return classlib::formatFloat(u"####0.00", value);
}

QString barValueText(double value, bool integered)
{
    return integered ? integerText(classlib::roundToInt<std::int64_t>(value)) : decimalText(value);
}

// Changes the style on a copy of the current pen, so colour and width stay. DrawLine in turn
// changes only the colour, which lets the two be combined in either order.
void setPenStyle(QPainter& canvas, Qt::PenStyle style)
{
    QPen pen = canvas.pen();
    pen.setStyle(style);
    canvas.setPen(pen);
}

}  // namespace

QColor toQColor(TColor color)
{
    // Red comes from the low byte: 0xAED4D9 becomes red 0xD9, green 0xD4, blue 0xAE.
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

BarLayout layOutBars(const PlotArea& area, int intervals, int barCount)
{
    BarLayout layout;
    layout.area = area;
    const int plotHeight = area.bottom - area.top;
    // Whole pixels only: an area from 16 to 116 with 6 intervals gives step 16 and remainder 4, so
    // the ticks run from 20 to 20 + 6 * 16 = 116.
    layout.step = plotHeight / intervals;
    // The remainder goes above the top tick, so that the last tick lies on the bottom.
    const int firstTickY = area.top + plotHeight % intervals;
    for (int k = 0; k <= intervals; ++k)
        layout.tickY.push_back(firstTickY + k * layout.step);
    // Each bar takes two slots, itself and a gap, and one more slot is left over. That extra slot
    // also keeps the divisor at 1 when there are no bars. With 110 pixels and 5 bars a slot is 10
    // wide and the centres lie 20, 40 up to 100 pixels right of the axis.
    layout.slotWidth = (area.right - area.left) / (2 * barCount + 1);
    for (int j = 0; j < barCount; ++j)
        layout.barX.push_back(area.left + 2 * layout.slotWidth * (j + 1));
    return layout;
}

std::optional<BarScale> scaleBars(double min, double max, int intervals, bool integered)
{
    if (intervals < 1)
        return std::nullopt;
    BarScale scale;
    scale.min = min;
    scale.max = max;
    // Without negative values the axis starts at 0, not at min, and the zero tick is the bottom
    // one.
    if (min >= 0) {
        scale.zeroTick = intervals;
        // Fewer whole units than intervals would give fractional ticks, so each interval becomes 1
        // and the top is raised: max 3 with 5 intervals gives unit 1 and max 5.
        if (integered && intervals > max) {
            scale.unit = 1;
            scale.max = intervals;
        } else {
            scale.unit = max / intervals;
        }
        return scale;
    }
    // The mirror image: 0 is the top tick and min is the end that may be widened, for example from
    // -3 to -5 with 5 intervals.
    if (max <= 0) {
        scale.zeroTick = 0;
        if (integered && intervals > -min) {
            scale.unit = 1;
            scale.min = -intervals;
        } else {
            scale.unit = std::abs(min / intervals);
        }
        return scale;
    }
    // Both signs: one interval above and one below 0 at least.
    if (intervals == 1)
        return std::nullopt;
    scale.zeroTick = std::abs(truncToInt(-max / (max - min) * intervals)) + 1;
    // One interval must remain for the negative side. With min -10, max 90 and 5 intervals the
    // line above yields 4 + 1 = 5, so the zero tick moves to 4 and the unit becomes 90 / 4 = 22.5.
    if (scale.zeroTick == intervals) {
        scale.zeroTick = intervals - 1;
        scale.unit = max / (intervals - 1);
    } else {
        scale.unit = (max - min) / (intervals - 1);
    }
    return scale;
}

QStringList barTickLabels(const BarScale& scale, int intervals, bool integered)
{
    QStringList labels;
    for (int k = 0; k <= intervals; ++k) {
        // Positive above the zero tick, 0 on it and negative below, so the sign of the label
        // follows from the position.
        const int ticksAboveZero = scale.zeroTick - k;
        if (integered && intervals > scale.max)
            labels << integerText(ticksAboveZero);
        else if (integered)
            labels << integerText(classlib::roundToInt<std::int64_t>(ticksAboveZero * scale.unit));
        else
            labels << decimalText(ticksAboveZero * scale.unit);
    }
    return labels;
}

BarPlacement placeBar(const BarLayout& layout, const BarScale& scale, int index, double value,
                      const BarTextMetrics& metrics)
{
    const PlotArea& area = layout.area;
    const int intervals = static_cast<int>(layout.tickY.size()) - 1;
    const int width = layout.slotWidth;
    const int centre = layout.barX.at(index);
    const int left = centre - width / 2;
    const int textAbove = metrics.textHeight + TextGap;

    // All bars stand on the bottom edge. Dividing by scale.max rather than by the largest value
    // keeps them in step with a widened axis: value 3 on an axis to 5 fills 3/5 of the height. The
    // check for 0 avoids a division by zero.
    if (scale.zeroTick == intervals) {
        const int plotHeight = area.bottom - area.top;
        const int top = area.bottom - (scale.max == 0 ? 0 : truncToInt(value / scale.max * plotHeight));
        return {QRect(left, top, width, area.bottom - top),
                {centre - metrics.valueWidth / 2, top - textAbove},
                {left - 2, area.bottom + TextGap}};
    }
    // Bars hang from the top edge. Value and scale.min are both negative or 0 here, so their ratio
    // is not negative and the bar grows downwards.
    if (scale.zeroTick == 0) {
        const int plotHeight = area.bottom - area.top;
        const int bottom = area.top + (scale.min == 0 ? 0 : truncToInt(value / scale.min * plotHeight));
        return {QRect(left, area.top, width, bottom - area.top),
                {left, bottom + TextGap},
                {left - 1, area.top - textAbove}};
    }
    const int zeroY = layout.tickY[scale.zeroTick];
    if (value >= 0) {
        // The full span above 0 is zeroTick * unit and reaches up to area.top, remainder pixels
        // included. With zero tick 3, unit 50 and 60 pixels above the zero line, value 100 is 100
        // / 150 * 60 = 40 pixels high.
        const int height = truncToInt(value / (scale.zeroTick * scale.unit) * (zeroY - area.top));
        return {QRect(left, zeroY - height, width, height),
                {left, zeroY - height - textAbove},
                {left - 2, zeroY + TextGap}};
    }
    const int ticksBelowZero = intervals - scale.zeroTick;
    // The ratio is negative for a negative value, so the sign is flipped to get a depth in pixels.
    const int depth =
        -truncToInt(value / (ticksBelowZero * scale.unit) * (ticksBelowZero * layout.step));
    return {QRect(left, zeroY, width, depth),
            {left, zeroY + depth + TextGap},
            {left - 2, zeroY - textAbove}};
}

std::vector<PieSector> pieSectors(std::span<const double> data)
{
    double sum = 0;
    for (const double value : data)
        sum += std::abs(value);
    // Covers both an empty series and one of zeros only, where the shares below would divide by 0.
    if (sum == 0)
        return {};
    std::vector<PieSector> sectors;
    // 90 degrees is 12 o'clock. The angle is not wrapped at 360: values 1, 1 and 2 start at 90,
    // 180 and 270, and a further sector would start at 450.
    int angle = 90;
    for (const double value : data) {
        // Negative values count by their size. Seven equal values get 51 degrees each, 357 in
        // total, which leaves a gap of 3 degrees.
        const int span = static_cast<int>(classlib::roundToInt<std::int64_t>(std::abs(value / sum) * 360));
        sectors.push_back({angle, span});
        angle += span;
    }
    return sectors;
}

// TZorChartBase

TZorChartBase::TZorChartBase(QWidget* parent)
    : QWidget(parent)
{
    // Paint fills the whole widget, so nothing needs erasing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(128, 128);
}

void TZorChartBase::AddData(double value, TColor color)
{
    data_.push_back(value);
    // The value must already be stored, because its index is taken from the new size. A colour set
    // earlier for that index is replaced.
    SetSectionColor(static_cast<int>(data_.size()) - 1, color);
    Widen(value);
}

void TZorChartBase::ClearData()
{
    data_.clear();
    // The extremes are reset the wrong way round, min high and max low, so that the first ordinary
    // value replaces both.
    min_ = ResetMin;
    max_ = ResetMax;
    update();
}

void TZorChartBase::SetData(std::span<const double> values)
{
    // Copies the values, which must not be a view into data_ itself, since assign may not read
    // from the vector it overwrites. Call ClearData first if the old extremes should not count.
    data_.assign(values.begin(), values.end());
    for (const double value : values)
        Widen(value);
    update();
}

int TZorChartBase::GetMargin(int index) const
{
    // An index outside 0 to 3 throws std::out_of_range.
    return margins_.at(index);
}

void TZorChartBase::SetMargin(int index, int value)
{
    margins_.at(index) = value;
    update();
}

TColor TZorChartBase::GetSectionColor(int index) const
{
    // Painting may ask for more sections than have colours, so an unknown index gives the default
    // instead of an error.
    if (index < 0 || index >= static_cast<int>(sectionColors_.size()))
        return DefaultSectionColor;
    return sectionColors_[index];
}

void TZorChartBase::SetSectionColor(int index, TColor color)
{
    if (index >= static_cast<int>(sectionColors_.size()))
        sectionColors_.resize(index + 1, DefaultSectionColor);
    // A negative index skips the resize and makes at() throw. No repaint is requested here.
    sectionColors_.at(index) = color;
}

void TZorChartBase::SetAxisLineColor(TColor value)
{
    axisLineColor_ = value;
}

void TZorChartBase::SetColor(TColor value)
{
    color_ = value;
    update();
}

PlotArea TZorChartBase::AreaInsideMargins() const
{
    return {MarginLeft(), MarginTop(), width() - MarginRight(), height() - MarginBottom()};
}

// Must not call update(): the bar chart calls this while painting, and each paint would then
// schedule another.
void TZorChartBase::SetExtremes(double min, double max)
{
    min_ = min;
    max_ = max;
}

void TZorChartBase::DrawLine(QPainter& canvas, int x1, int y1, int x2, int y2, TColor color)
{
    QPen pen = canvas.pen();
    pen.setColor(toQColor(color));
    canvas.setPen(pen);
    canvas.drawLine(x1, y1, x2, y2);
}

void TZorChartBase::paintEvent(QPaintEvent*)
{
    QPainter canvas(this);
    // The widget is marked opaque, so Qt does not erase it and this fill has to cover all of it
    // before Paint draws.
    canvas.fillRect(rect(), toQColor(color_));
    Paint(canvas);
}

void TZorChartBase::Widen(double value)
{
    // Two separate checks, because the first value after a reset has to move both ends. NaN fails
    // both comparisons and leaves the extremes alone.
    if (min_ > value)
        min_ = value;
    if (max_ < value)
        max_ = value;
}

// TZorBarChart

TZorBarChart::TZorBarChart(QWidget* parent)
    : TZorChartBase(parent)
{
    resize(300, 132);
    // The wider left margin holds the tick marks and their labels. With the other margins at 16,
    // the default size leaves a plot 252 wide and 100 high, or 20 pixels for each of the 5 default
    // intervals.
    SetMarginLeft(32);
    SetAxisLineColor(DefaultAxisLineColor);
}

void TZorBarChart::SetAxisXLabels(const QStringList& value)
{
    axisXLabels_ = value;
    update();
}

void TZorBarChart::Paint(QPainter& canvas)
{
    const PlotArea area = AreaInsideMargins();
    setPenStyle(canvas, Qt::SolidLine);
    DrawLine(canvas, area.left, area.top, area.left, area.bottom, axisColor_);
    // Leaves with just the vertical axis drawn, since layOutBars divides by the number of
    // intervals.
    if (axisYNum_ < 1)
        return;

    // The longer list decides, so a label without a value and a value without a label both get a
    // place.
    const int barCount = static_cast<int>(std::max<std::size_t>(axisXLabels_.size(), Data().size()));
    const BarLayout layout = layOutBars(area, axisYNum_, barCount);
    DrawTicks(canvas, layout);
    if (gridXVisible_)
        DrawGridX(canvas, layout);
    // The grid lines may have left the pen dotted.
    setPenStyle(canvas, Qt::SolidLine);

    // No scale can be formed here, and with an empty series the extremes may still hold their
    // reset values. A base line labelled 0 takes its place.
    if (Data().empty() || (Min() == 0 && Max() == 0)) {
        DrawLine(canvas, area.left, area.bottom, area.right, area.bottom, axisColor_);
        DrawTickLabel(canvas, area.bottom, QStringLiteral("0"));
        return;
    }
    const std::optional<BarScale> scale = scaleBars(Min(), Max(), axisYNum_, integered_);
    if (!scale)
        return;
    // Repeating this is stable: once max 3 has become 5 for 5 intervals, the next paint gets unit
    // 5 / 5 = 1 again. The widened value stays until ClearData.
    SetExtremes(scale->min, scale->max);

    const QStringList labels = barTickLabels(*scale, axisYNum_, integered_);
    for (int k = 0; k <= axisYNum_; ++k)
        DrawTickLabel(canvas, layout.tickY[k], labels[k]);
    const int zeroY = layout.tickY[scale->zeroTick];
    DrawLine(canvas, area.left, zeroY, area.right, zeroY, axisColor_);
    DrawBars(canvas, layout, *scale);
}

void TZorBarChart::DrawTicks(QPainter& canvas, const BarLayout& layout) const
{
    const PlotArea& area = layout.area;
    for (const int y : layout.tickY) {
        // Set anew for each tick, because the grid line of the previous one leaves the pen dotted.
        setPenStyle(canvas, Qt::SolidLine);
        DrawLine(canvas, area.left - TickLength, y, area.left, y, axisColor_);
        if (gridYVisible_) {
            setPenStyle(canvas, Qt::DotLine);
            DrawLine(canvas, area.left, y, area.right, y, axisColor_);
        }
    }
}

void TZorBarChart::DrawGridX(QPainter& canvas, const BarLayout& layout) const
{
    setPenStyle(canvas, Qt::DotLine);
    for (const int x : layout.barX)
        DrawLine(canvas, x, layout.area.top, x, layout.area.bottom, axisColor_);
}

void TZorBarChart::DrawTickLabel(QPainter& canvas, int y, const QString& text) const
{
    // Right-aligned just left of the axis, on the background brush.
    const int left = MarginLeft() - canvas.fontMetrics().horizontalAdvance(text) - 2;
    // Starting one pixel under the tick keeps the label clear of the tick mark, which runs through
    // the same strip of the margin.
    DrawText(canvas, {left, y + 1}, text, Color());
}

void TZorBarChart::DrawBars(QPainter& canvas, const BarLayout& layout, const BarScale& scale) const
{
    const QFontMetrics fontMetrics = canvas.fontMetrics();
    for (int j = 0; j < static_cast<int>(layout.barX.size()); ++j) {
        // A place that has only a label is drawn as a bar of value 0. In the other direction,
        // QStringList::value gives an empty text for a missing label.
        const double value = j < static_cast<int>(Data().size()) ? Data()[j] : 0;
        const QString category = axisXLabels_.value(j);
        const QString valueText = barValueText(value, integered_);
        const BarPlacement placement =
            placeBar(layout, scale, j, value, {fontMetrics.height(), fontMetrics.horizontalAdvance(valueText)});
        // A chart without positive values draws every bar green.
        const TColor fill = scale.zeroTick == 0 ? clGreen : GetSectionColor(j);
        canvas.fillRect(placement.bar, toQColor(fill));
        if (labelVisible_)
            DrawText(canvas, placement.valueText, valueText, std::nullopt);
        // Without value texts the category text keeps the bar's brush behind it.
        DrawText(canvas, placement.categoryText, category,
                 labelVisible_ ? std::nullopt : std::optional<TColor>(fill));
    }
}

void TZorBarChart::DrawText(QPainter& canvas, QPoint topLeft, const QString& text, std::optional<TColor> fill) const
{
    // Saving and restoring keeps the opaque background mode from reaching later texts, which rely
    // on a transparent one when they pass no fill.
    canvas.save();
    canvas.setPen(palette().color(QPalette::WindowText));
    if (fill) {
        canvas.setBackgroundMode(Qt::OpaqueMode);
        canvas.setBackground(toQColor(*fill));
    }
    // drawText expects the baseline, so the ascent is added to turn the top edge into one.
    canvas.drawText(topLeft.x(), topLeft.y() + canvas.fontMetrics().ascent(), text);
    canvas.restore();
}

// TZorPieChart

TZorPieChart::TZorPieChart(QWidget* parent)
    : TZorChartBase(parent)
{
    SetAxisLineColor(clBlack);
}

void TZorPieChart::Paint(QPainter& canvas)
{
    canvas.setPen(toQColor(AxisLineColor()));
    // Qt's integer rectangles include their right and bottom edges; the pie
    // keeps within the widget, as the rectangle (0, 0, width, height) did.
    const QRect bounds(0, 0, width() - 1, height() - 1);
    const std::vector<PieSector> sectors = pieSectors(Data());
    for (int i = 0; i < static_cast<int>(sectors.size()); ++i) {
        // pieSectors keeps a sector for each zero value, so index i still points to the colour of
        // data value i.
        canvas.setBrush(toQColor(GetSectionColor(i)));
        canvas.drawPie(bounds, sectors[i].startAngle * QtAngleUnitsPerDegree,
                       sectors[i].spanAngle * QtAngleUnitsPerDegree);
    }
}

}  // namespace ZorShare100

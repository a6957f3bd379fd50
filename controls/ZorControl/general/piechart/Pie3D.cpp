#include "ZorControl/general/piechart/Pie3D.h"

#include "ZorControl/general/paint/Fonts.h"

#include "classlib/DelphiFormat.h"
#include "classlib/DelphiMath.h"

#include <QPainter>
#include <QtMath>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <numeric>

namespace ZorControl {

namespace {

// The share of 360 degrees that value has of sum. Values that cancel each other
// out leave a sum of 0 and no share to give.
int shareInDegrees(double value, float sum)
{
    if (sum == 0)
        return 0;
    const double degrees = value / sum * 360;
    return std::abs(degrees) < INT_MAX / 2 ? classlib::roundToInt(degrees) : 0;
}

bool holds(std::span<const int> angles, int index)
{
    return index >= 0 && index < static_cast<int>(angles.size());
}

// The direction of point from the centre of box, as the parameter angle of the
// ellipse inscribed in box (degrees counter-clockwise from 3 o'clock): the angle
// that Qt's arcs are measured in.
double ellipseAngle(const QRectF& box, QPoint point)
{
    const QPointF centre = box.center();
    return qRadiansToDegrees(std::atan2(box.width() / 2 * (centre.y() - point.y()),
                                        box.height() / 2 * (point.x() - centre.x())));
}

// Whether a slice of degrees covers at least half the ellipse (a whole turn does).
bool coversHalf(int degrees)
{
    const int part = (degrees % 360 + 360) % 360;
    return part == 0 || part >= 180;
}

// The wedge of the ellipse in box that runs counter-clockwise from the ray
// through from to the ray through to, outlined with the pen and filled with the
// brush. When both rays point the same way, as the points of a small ellipse
// may after rounding, a slice of at least half a turn fills the whole ellipse
// and a smaller one draws nothing.
void drawWedge(QPainter& canvas, const QRect& box, QPoint from, QPoint to, int degrees)
{
    // The ellipse keeps inside box, its outline included.
    const QRectF ellipse(box.left(), box.top(), box.width() - 1, box.height() - 1);
    const double start = ellipseAngle(ellipse, from);
    const double span = std::fmod(ellipseAngle(ellipse, to) - start + 720, 360);
    constexpr int QtUnitsPerDegree = 16;
    if (span > 1e-9)
        canvas.drawPie(ellipse, classlib::roundToInt(start * QtUnitsPerDegree),
                       classlib::roundToInt(span * QtUnitsPerDegree));
    else if (coversHalf(degrees))
        canvas.drawEllipse(ellipse);
}

void usePenAndBrush(QPainter& canvas, TColor color)
{
    canvas.setPen(QPen(colorOf(color), 0));
    canvas.setBrush(colorOf(color));
}

// One pie of the angles, its box moved down by down pixels. The end points of
// the slices lie on the unmoved ellipse; only the box the wedges are cut from moves.
void drawPieLayer(QPainter& canvas, const TPieEllipse& ellipse, const std::vector<int>& angles, int down,
                  const TPieSliceColor& layerColor)
{
    QPoint from(ellipse.left + ellipse.w, ellipse.cy);
    std::int64_t accumulated = 0;
    for (int i = 0; i < static_cast<int>(angles.size()); ++i) {
        if (angles[i] == 0)
            continue;
        accumulated += angles[i];
        const QPoint to = ellipse.PointAt(static_cast<double>(accumulated), 2);
        usePenAndBrush(canvas, layerColor(i));
        drawWedge(canvas, ellipse.Box(down), from, to, angles[i]);
        from = to;
    }
}

}  // namespace

std::vector<int> pieAngles(std::span<const double> values, int minIndex, int maxIndex)
{
    float sum = 0;
    for (double value : values)
        sum = static_cast<float>(sum + value);
    std::vector<int> angles;
    angles.reserve(values.size());
    for (double value : values)
        angles.push_back(value < 0.00001 ? 0 : shareInDegrees(value, sum));
    const std::int64_t total = std::accumulate(angles.begin(), angles.end(), std::int64_t{0});
    if (total < 360 && holds(angles, minIndex))
        angles[minIndex] += static_cast<int>(360 - total);
    else if (total > 360 && holds(angles, maxIndex))
        angles[maxIndex] -= static_cast<int>(total % 360);
    return angles;
}

TColor shadedColor(TColor color, int shadow)
{
    const QColor plain = colorOf(color);
    const double kept = 1 - shadow / 100.0;
    const auto shade = [kept](int part) { return TColor(std::clamp(classlib::roundToInt(part * kept), 0, 255)); };
    return shade(plain.red()) | shade(plain.green()) << 8 | shade(plain.blue()) << 16;
}

TPieEllipse TPieEllipse::Of(int left, int top, int w, int h)
{
    return {left, top, w, h, left + w / 2, top + h / 2};
}

QPoint TPieEllipse::PointAt(double degrees, double divisor) const
{
    const double radians = qDegreesToRadians(degrees);
    return QPoint(cx + classlib::roundToInt(std::cos(radians) * w / divisor),
                  cy - classlib::roundToInt(std::sin(radians) * h / divisor));
}

void drawPie3D(QPainter& canvas, const TPieEllipse& ellipse, const std::vector<int>& angles, int depth, int shadow,
               const TPieSliceColor& sliceColor)
{
    const TPieSliceColor shaded = [&](int index) { return shadedColor(sliceColor(index), shadow); };
    for (int layer = 0; layer < depth; ++layer)
        drawPieLayer(canvas, ellipse, angles, depth - layer, shaded);
    drawPieLayer(canvas, ellipse, angles, 0, sliceColor);
}

void drawPieTips(QPainter& canvas, const TPieEllipse& ellipse, const std::vector<int>& angles)
{
    canvas.setPen(QPen(Qt::white, 0));
    canvas.setBrush(Qt::NoBrush);
    std::int64_t accumulated = 0;
    for (int angle : angles) {
        accumulated += angle;
        const double middle = static_cast<double>(accumulated - angle / 2);
        const QPoint outer = ellipse.PointAt(middle, 1.5);
        canvas.drawLine(outer, ellipse.PointAt(middle, 4));
        textOut(canvas, outer.x(), outer.y(), classlib::format(u"%D%%", {angle}));
    }
}

}  // namespace ZorControl

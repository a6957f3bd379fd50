#include "ZorControl/general/piechart/detail/ZorPieChart3D.h"

#include "ZorControl/general/paint/Fonts.h"
#include "ZorControl/general/piechart/detail/ZorChartDatas.h"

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

// Where the pie lies: the ellipse box (left, top, w, h) and its centre (cx, cy).
struct TZorPieChart3D::Frame {
    int left = 0;
    int top = 0;
    int w = 0;
    int h = 0;
    int cx = 0;
    int cy = 0;

    // The point at degrees on the ellipse of radii w / divisor and h / divisor around the centre.
    QPoint pointAt(double degrees, double divisor) const
    {
        const double radians = qDegreesToRadians(degrees);
        return QPoint(cx + classlib::roundToInt(std::cos(radians) * w / divisor),
                      cy - classlib::roundToInt(std::sin(radians) * h / divisor));
    }
    QRect box(int down) const { return QRect(left, top + down, w, h); }
};

TZorPieChart3D::TZorPieChart3D(QWidget* parent)
    : TZorChartSimpleBase(parent)
{
}

void TZorPieChart3D::PieDataToAngle()
{
    const TZorChartDatas* datas = GetDatas();
    if (!datas) {
        angles_.clear();
        return;
    }
    std::vector<double> values;
    for (int i = 0; i < datas->GetCount(); ++i)
        values.push_back(datas->GetPieDataItems(i)->GetValue());
    angles_ = pieAngles(values, datas->GetMinIndex(), datas->GetMaxIndex());
}

void TZorPieChart3D::Paint(QPainter& canvas)
{
    if (!filledDatas())
        return;
    PieDataToAngle();
    SetBoundsRect(QRect(0, 0, width(), height()));
    const TZorChartProp& prop = *GetChartProp();
    Frame frame;
    frame.left = prop.GetMarginLeft();
    frame.top = prop.GetMarginTop();
    frame.w = width() - prop.GetMarginLeft() - prop.GetMarginRight();
    frame.h = height() - prop.GetMarginTop() - prop.GetMarginBottom() - prop.GetAxisZHeight();
    frame.cx = frame.left + frame.w / 2;
    frame.cy = frame.top + frame.h / 2;
    if (frame.w <= 0 || frame.h <= 0)
        return;  // the margins and the side leave no room for the pie
    for (int layer = 0; layer < prop.GetAxisZHeight(); ++layer)
        drawPie(canvas, frame, prop.GetAxisZHeight() - layer, true);
    drawPie(canvas, frame, 0, false);
    if (tipVisible_)
        drawTips(canvas, frame);
}

// The end points of the slices lie on the unmoved ellipse; only the box that the
// wedges are cut from moves down.
void TZorPieChart3D::drawPie(QPainter& canvas, const Frame& frame, int down, bool side) const
{
    const TZorChartDatas& datas = *GetDatas();
    QPoint from(frame.left + frame.w, frame.cy);
    std::int64_t accumulated = 0;
    for (int i = 0; i < static_cast<int>(angles_.size()); ++i) {
        if (angles_[i] == 0)
            continue;
        accumulated += angles_[i];
        const QPoint to = frame.pointAt(static_cast<double>(accumulated), 2);
        const TColor color = datas.GetPieDataItems(i)->GetColor();
        usePenAndBrush(canvas, side ? shadedColor(color, shadow_) : color);
        drawWedge(canvas, frame.box(down), from, to, angles_[i]);
        from = to;
    }
}

void TZorPieChart3D::drawTips(QPainter& canvas, const Frame& frame) const
{
    canvas.setPen(QPen(Qt::white, 0));
    canvas.setBrush(Qt::NoBrush);
    std::int64_t accumulated = 0;
    for (int angle : angles_) {
        accumulated += angle;
        const double middle = static_cast<double>(accumulated - angle / 2);
        const QPoint outer = frame.pointAt(middle, 1.5);
        canvas.drawLine(outer, frame.pointAt(middle, 4));
        textOut(canvas, outer.x(), outer.y(), classlib::format(u"%D%%", {angle}));
    }
}

}  // namespace ZorControl

#include "ZorControl/kline/drawtools/detail/DrawGeometry.h"

#include "ZorControl/kline/drawobjs/KLineDrawInfo.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace ZorControl::DrawGeometry {

namespace {

constexpr int HandleReach = 4;
constexpr int LineReach = 3;
constexpr double InnerRatios[] = {0.236029032, 0.381924, 0.618};
constexpr double OuterRatios[] = {0.618, 0.381924, 0.236029032, 0.145865941776};

// Less than 3 pixels off the line through the origin with slope k, at (dx, dy) from it.
bool nearSlope(double k, double dx, double dy, bool rounded)
{
    const double off = std::abs(k) <= 1 ? k * dx - dy : dy / k - dx;
    return rounded ? std::abs(RoundPixel(off)) < LineReach : std::abs(off) < LineReach;
}

// a * b > 0, without the product, which can pass the int64 range.
bool sameSign(std::int64_t a, std::int64_t b)
{
    return (a > 0 && b > 0) || (a < 0 && b < 0);
}

bool between(std::int64_t v, std::int64_t a, std::int64_t b)
{
    return !sameSign(v - a, v - b);
}

}  // namespace

void PlacePoint(const TKLineDrawInfoObj& info, int x, int y, std::int32_t& px, std::int32_t& n, float& price)
{
    px = x;
    n = info.ConvertXtoN(x);
    price = info.ConvertYtoP(y);
}

bool OnPoint(const TKLineDrawInfoObj& info, int x, int y, std::int32_t n, float price)
{
    return info.ConvertXtoN(x) == n && info.ConvertYtoP(y) == price;
}

int AddPixels(int pixel, std::int64_t by)
{
    return RoundPixel(double(pixel) + double(by));
}

bool NearPoint(QPoint p, int x, int y)
{
    return std::abs(std::int64_t(x) - p.x()) <= HandleReach && std::abs(std::int64_t(y) - p.y()) <= HandleReach;
}

bool NearSegment(QPoint p1, QPoint p2, int x, int y)
{
    if (!between(x, p1.x(), p2.x()) || !between(y, p1.y(), p2.y()))
        return false;
    const float k = float((double(p2.y()) - p1.y()) / (double(p2.x()) - p1.x() + 0.01));
    return nearSlope(k, double(x) - p1.x(), double(y) - p1.y(), true);
}

std::array<int, 7> GoldLevelRows(int startRow, int endRow)
{
    const double d = double(endRow) - startRow;
    std::array<int, 7> rows{};
    for (int i = 0; i < 3; ++i)
        rows[std::size_t(i)] = RoundPixel(startRow + d * InnerRatios[i]);
    for (int i = 0; i < 4; ++i)
        rows[std::size_t(3 + i)] = RoundPixel(startRow + d / OuterRatios[i]);
    return rows;
}

std::vector<QPoint> GanRayEnds(QPoint p1, QPoint p2, const TChartRect& rect)
{
    const std::int64_t qx = (std::int64_t(p2.x()) - p1.x()) / 4;
    const std::int64_t qy = (std::int64_t(p2.y()) - p1.y()) / 4;
    if (qx == 0 || qy == 0)
        return {};
    const double dx = p1.x() < p2.x() ? double(rect.Right) - p1.x() : -double(p1.x());
    const double dy = p1.y() < p2.y() ? double(rect.Bottom) - p1.y() : double(rect.Top) - p1.y();
    // A ray of slope rise / run.
    const auto rayEnd = [&](double rise, double run) {
        const double slope = rise / run;
        // The offset from p1 is rounded, not the end: halves go to the even
        // offset. rise x dx is taken before the division, so that an offset of
        // an exact half is not pushed off it by the slope's rounding.
        if (std::abs(slope) <= 1)
            return QPoint(RoundPixel(p1.x() + dx), AddPixels(p1.y(), RoundPixel(rise * dx / run)));
        return QPoint(AddPixels(p1.x(), RoundPixel(dy / slope)), RoundPixel(p1.y() + dy));
    };
    std::vector<QPoint> ends;
    for (int i = 1; i <= 3; ++i) {
        ends.push_back(rayEnd(4.0 * double(qy), double(i) * double(qx)));
        ends.push_back(rayEnd(double(i) * double(qy), 4.0 * double(qx)));
    }
    return ends;
}

bool NearGanFan(QPoint p1, QPoint p2, int x, int y)
{
    const std::int64_t dx = std::int64_t(x) - p1.x();
    const std::int64_t dy = std::int64_t(y) - p1.y();
    if (sameSign(dx, std::int64_t(p1.x()) - p2.x()) || sameSign(dy, std::int64_t(p1.y()) - p2.y()))
        return false;
    const std::int64_t qx = (std::int64_t(p2.x()) - p1.x()) / 4;
    const std::int64_t qy = (std::int64_t(p2.y()) - p1.y()) / 4;
    for (int i = 1; i <= 4; ++i)
        if (nearSlope(4.0 * qy / (double(i) * qx + 0.01), double(dx), double(dy), false))
            return true;
    for (int j = 1; j <= 3; ++j)
        if (nearSlope(double(j) * qy / (4.0 * qx + 0.01), double(dx), double(dy), false))
            return true;
    return false;
}

}  // namespace ZorControl::DrawGeometry

#include "ZorControl/kline/areastat/AreaStatParts.h"

#include "ZorControl/general/paint/RoundReal.h"

#include "classlib/DelphiMath.h"

#include <QImage>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace ZorControl {

namespace {

constexpr int resizeReach = 6;
constexpr double keptShare = 0.65;
constexpr double tintShare = 0.35;
// Orange, red to blue as 24-bit pixels hold them.
constexpr std::array<int, 3> highlightTint{255, 180, 0};

// One channel: the kept part of every old value plus the tint's part.
std::array<uchar, 256> blendTable(int tint)
{
    std::array<uchar, 256> table{};
    const int tinted = classlib::roundToInt(tint * tintShare);
    for (int old = 0; old < 256; ++old)
        table[static_cast<std::size_t>(old)] = static_cast<uchar>(classlib::roundToInt(old * keptShare) + tinted);
    return table;
}

void highlight(QImage& image)
{
    static const std::array<std::array<uchar, 256>, 3> tables{
        blendTable(highlightTint[0]), blendTable(highlightTint[1]), blendTable(highlightTint[2])};
    for (int y = 0; y < image.height(); ++y) {
        uchar* channel = image.scanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            for (const auto& table : tables) {
                *channel = table[*channel];
                ++channel;
            }
        }
    }
}

}  // namespace

int AbsWidth(const TPixelRect& rect)
{
    return ClampToInt(std::llabs(std::int64_t{rect.Right} - rect.Left));
}

int AbsHeight(const TPixelRect& rect)
{
    return ClampToInt(std::llabs(std::int64_t{rect.Bottom} - rect.Top));
}

bool InResizeReach(const TPixelRect& selection, int x)
{
    return x < std::int64_t{selection.Left} + resizeReach || x > std::int64_t{selection.Right} - resizeReach;
}

TBarGrid::TBarGrid(int plotLeft, int first, int last, int step8, int candleHalf)
    : plotLeft_(plotLeft), first_(first), last_(last), step8_(step8), candleHalf_(candleHalf)
{
    rightLimit_ = ClampToInt(std::int64_t{AreaPos(last)} + std::max(1, Step()));
}

int TBarGrid::AreaPos(int index) const
{
    const std::int64_t offset = (std::int64_t{index} - first_) * step8_ / 8;
    return ClampToInt(std::int64_t{plotLeft_} + candleHalf_ + offset + 1);
}

int TBarGrid::Snap(int x) const
{
    if (WholePixelBars()) {
        const int step = Step();
        const int overshoot = static_cast<int>((std::int64_t{x} - plotLeft_) % step);
        x = ClampToInt(std::int64_t{x} - overshoot + (overshoot > step / 2 ? step : 0));
    }
    return std::max(plotLeft_, std::min(x, rightLimit_));
}

// A snapped side lies between two candles, often exactly halfway; the slot
// it starts is the one on its right, so a tie rounds up. Rounding ties to even
// put every other selection one bar early, and the selection then moved there
// whenever the bars were re-read.
std::int64_t TBarGrid::IndexAt(int x) const
{
    const double offset = (static_cast<double>(x) - plotLeft_ - candleHalf_ - 1) * 8 / step8_;
    return first_ + static_cast<std::int64_t>(std::floor(offset + 0.5));
}

int TBarGrid::BarsIn(double pixels, double width) const
{
    if (!(width > 0))
        return 0;
    const double bars = pixels / width * (static_cast<double>(last_) - first_ + 1);
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    return classlib::roundToInt(std::clamp(bars, lowest, highest));
}

QImage HighlightedCopy(const QImage& canvas, const QRect& area)
{
    // An empty rectangle would make copy() take the whole canvas.
    QImage copy = area.isEmpty() ? QImage() : canvas.copy(area).convertToFormat(QImage::Format_RGB888);
    highlight(copy);
    return copy;
}

}  // namespace ZorControl

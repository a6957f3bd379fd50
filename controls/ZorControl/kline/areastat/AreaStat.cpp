#include "ZorControl/kline/areastat/detail/AreaStat.h"

#include "ZorControl/general/paint/detail/RoundReal.h"

#include "classlib/DelphiMath.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>

namespace ZorControl {

namespace {

constexpr int edgeReach = 6;
constexpr double keptShare = 0.65;
constexpr double tintShare = 0.35;
// Orange, red to blue as the 24-bit pixels hold them.
constexpr std::array<int, 3> highlightTint{255, 180, 0};

// x kept within [low, high]; low wins when the range is empty.
int within(int x, int low, int high)
{
    return std::max(low, std::min(x, high));
}

// One channel: the kept part of every old value plus the tint's part.
std::array<uchar, 256> blendTable(int tint)
{
    std::array<uchar, 256> table{};
    const std::int64_t tinted = classlib::roundToInt<std::int64_t>(tint * tintShare);
    for (int old = 0; old < 256; ++old)
        table[static_cast<std::size_t>(old)] = static_cast<uchar>(classlib::roundToInt<std::int64_t>(old * keptShare) + tinted);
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

void TAreaStat::UpdateKLineProp(const TPixelRect& areaRect, int first, int last, int step8)
{
    FAreaRect = areaRect;
    FFirstIndex = first;
    FLastIndex = last;
    FBarSpacing8 = step8;
    FCandleHalf = FCandleWidth / 2;
    FRightLimit = ClampToInt(std::int64_t{GetAreaPos(last)} + std::max(1, barWidth()));
    FAreaRect.Right = std::min(FAreaRect.Right, FRightLimit);
}

void TAreaStat::SetCandleWidth(int width)
{
    FCandleWidth = width;
}

int TAreaStat::GetAreaPos(int index) const
{
    const std::int64_t offset = (std::int64_t{index} - FFirstIndex) * FBarSpacing8 / 8;
    return ClampToInt(std::int64_t{FAreaRect.Left} + FCandleHalf + offset + 1);
}

int TAreaStat::snapToBar(int x) const
{
    if (FBarSpacing8 > 7) {
        const int width = barWidth();
        const int overshoot = static_cast<int>((std::int64_t{x} - FAreaRect.Left) % width);
        x = ClampToInt(std::int64_t{x} - overshoot + (overshoot > FBarSpacing8 / 16 ? width : 0));
    }
    return within(x, FAreaRect.Left, FRightLimit);
}

void TAreaStat::SetBounds(const TPixelRect& rect)
{
    const auto [left, right] = std::minmax(rect.Left, rect.Right);
    const auto [top, bottom] = std::minmax(rect.Top, rect.Bottom);
    FSelRect.Left = snapToBar(within(left, FAreaRect.Left, FAreaRect.Right));
    FSelRect.Right = snapToBar(within(right, FAreaRect.Left, FAreaRect.Right));
    FSelRect.Top = within(top, FAreaRect.Top, FAreaRect.Bottom);
    FSelRect.Bottom = within(bottom, FAreaRect.Top, FAreaRect.Bottom);
    if (FSelRect.Left >= FSelRect.Right)
        FSelRect.Right = ClampToInt(std::int64_t{FSelRect.Left} + std::max(1, barWidth()));
}

int TAreaStat::GetBound(int k) const
{
    switch (k) {
    case 1:
        return FSelRect.Top;
    case 2:
        return FSelRect.Right;
    case 3:
        return FSelRect.Bottom;
    default:
        return FSelRect.Left;
    }
}

int TAreaStat::GetWidth() const
{
    return ClampToInt(std::llabs(std::int64_t{FSelRect.Right} - FSelRect.Left));
}

int TAreaStat::GetHeight() const
{
    return ClampToInt(std::llabs(std::int64_t{FSelRect.Bottom} - FSelRect.Top));
}

void TAreaStat::OffsetBounds(int dx, int dy)
{
    std::int64_t left = std::int64_t{FSelRect.Left} + dx;
    std::int64_t right = std::int64_t{FSelRect.Right} + dx;
    std::int64_t top = std::int64_t{FSelRect.Top} + dy;
    std::int64_t bottom = std::int64_t{FSelRect.Bottom} + dy;
    const auto shift = [](std::int64_t& low, std::int64_t& high, std::int64_t by) {
        low += by;
        high += by;
    };
    if (left < FAreaRect.Left)
        shift(left, right, FAreaRect.Left - left);
    if (right > FAreaRect.Right)
        shift(left, right, FAreaRect.Right - right);
    if (top < FAreaRect.Top)
        shift(top, bottom, FAreaRect.Top - top);
    if (bottom > FAreaRect.Bottom)
        shift(top, bottom, FAreaRect.Bottom - bottom);
    SetBounds({ClampToInt(left), ClampToInt(top), ClampToInt(right), ClampToInt(bottom)});
}

void TAreaStat::CheckBoundZoomed()
{
    if (FBarSpacing8 < 8)
        return;
    const int width = barWidth();
    SetBounds({FSelRect.Left - FSelRect.Left % width, FSelRect.Top, FSelRect.Right - FSelRect.Right % width,
               FSelRect.Bottom});
}

double TAreaStat::barsInPixels(double pixels) const
{
    const double plotWidth = static_cast<double>(FAreaRect.Right) - FAreaRect.Left;
    const double barCount = static_cast<double>(FLastIndex) - FFirstIndex + 1;
    return plotWidth > 0 ? pixels / plotWidth * barCount : 0.0;
}

int TAreaStat::GetIndex(int k) const
{
    if (!Active)
        return -1;
    std::int64_t offset = 0;
    if (FBarSpacing8 >= 8) {
        const int x = k == 0 ? FSelRect.Left : FSelRect.Right;
        offset = classlib::roundToInt<std::int64_t>((static_cast<double>(x) - FAreaRect.Left - 1 - FCandleHalf) * 8 / FBarSpacing8);
    } else {
        offset = classlib::roundToInt<std::int64_t>(barsInPixels(static_cast<double>(FSelRect.Left) - FAreaRect.Left));
        if (k != 0)
            offset += classlib::roundToInt<std::int64_t>(barsInPixels(std::abs(static_cast<double>(FSelRect.Right) - FSelRect.Left)));
    }
    const std::int64_t index = offset + FFirstIndex;
    return ClampToInt(k == 0 ? index : index - 1);
}

int TAreaStat::GetIndexCount() const
{
    return ClampToInt(std::llabs(std::int64_t{GetIndex(1)} - GetIndex(0)) + 1);
}

void TAreaStat::SetIndexs(int first, int last)
{
    const std::int64_t right = std::int64_t{GetAreaPos(last)} + barWidth();
    SetBounds({GetAreaPos(first), FSelRect.Top, ClampToInt(right), FSelRect.Bottom});
}

void TAreaStat::SetIndexCount(int count)
{
    const int first = GetIndex(0);
    SetIndexs(first, ClampToInt(std::int64_t{first} + count));
}

bool TAreaStat::PtIn(int x, int y) const
{
    return Active && x >= FSelRect.Left && x < FSelRect.Right && y >= FSelRect.Top && y < FSelRect.Bottom;
}

bool TAreaStat::OnEdge(int x, int y)
{
    FMouseBehavior = mbNone;
    const bool onEdge = PtIn(x, y) && (x < FSelRect.Left + edgeReach || x > FSelRect.Right - edgeReach);
    if (onEdge)
        FMouseBehavior = x > FSelRect.Right - barWidth() ? mbResizeRight : mbResizeLeft;
    return onEdge;
}

TMouseBehavior TAreaStat::GetMouseBehavior(int, int) const
{
    return FMouseBehavior;
}

void TAreaStat::SetMouseBehavior(TMouseBehavior behavior)
{
    FMouseBehavior = behavior;
}

const QImage& TAreaStat::GetBackground(const QImage& canvas)
{
    const QRect area(FSelRect.Left, FSelRect.Top, GetWidth(), GetHeight());
    // An empty rectangle would make copy() take the whole canvas.
    FBackground = area.isEmpty() ? QImage() : canvas.copy(area).convertToFormat(QImage::Format_RGB888);
    highlight(FBackground);
    return FBackground;
}

}  // namespace ZorControl

/*
 * Draws an anti-aliased line pixel by pixel. The pen colour and the theme background are blended
 * into a 256-step ramp, the line is clipped to the canvas plus a margin, and a fixed-point walk
 * then sets two neighbouring pixels per step, with ramp indexes that add up to 255. Pixels already
 * on the canvas are not read, so the blend suits a line over the plain background.
 */
#include "GraphKit/graphbase/GraphBase.h"
#include "GraphKit/graphbase/detail/ThemeColors.h"

#include "ZorControl/general/paint/Colors.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>

namespace GraphKit {

namespace {

constexpr TColor GreyBackground = 0x808080;

// Entry 0 the pen colour, entry 255 the background, linear per channel between.
using TColorRamp = std::array<QColor, 256>;

TColorRamp ColorRamp(TColor pen, TColor background)
{
    TColorRamp ramp;
    for (int i = 0; i < 256; ++i) {
        TColor color = 0;
        for (int shift = 0; shift <= 16; shift += 8) {
            const int from = int((pen >> shift) & 0xFF);
            const int to = int((background >> shift) & 0xFF);
            // Signed arithmetic matters here, because a channel may fall: from 200 to 100 at i =
            // 51 gives 200 - 100 * 51 / 255 = 180.
            color |= TColor(from + (to - from) * i / 255) << shift;
        }
        ramp[std::size_t(i)] = ZorControl::colorOf(color);
    }
    return ramp;
}

// Sets single pixels; a wide pen draws a solid band across the line between
// the two blended edge pixels.
class TWuPlotter {
public:
    // Widths 0 and 1 are both stored as 0, which selects the two-pixel path in Step.
    TWuPlotter(QPainter& canvas, const TColorRamp& ramp, int penWidth)
        : canvas_(canvas), ramp_(ramp), width_(penWidth < 2 ? 0 : penWidth)
    {
    }

    // weight indexes the ramp unchecked, so it must stay within 0 to 255.
    void Plot(int x, int y, int weight) const
    {
        canvas_.setPen(ramp_[std::size_t(weight)]);
        canvas_.drawPoint(x, y);
    }

    // One step of the line: `across` points from the first blended pixel to the second.
    void Step(QPoint at, QPoint across, int weight) const
    {
        if (width_ == 0) {
            Plot(at.x(), at.y(), weight);
            // For 0 to 255, the exclusive-or equals 255 - weight: weight 64 leaves the first pixel
            // mostly pen colour and gives the second 191, mostly background.
            Plot(at.x() + across.x(), at.y() + across.y(), weight ^ 255);
            return;
        }
        // With width 3 the blended edges land at offsets -1 and 4 from the step's point, and
        // offsets 0 to 3 are solid.
        const QPoint first = at - across * (width_ / 2);
        Plot(first.x(), first.y(), weight);
        for (int i = 1; i <= width_ + 1; ++i)
            Plot(first.x() + across.x() * i, first.y() + across.y() * i, 0);
        const QPoint last = first + across * (width_ + 2);
        Plot(last.x(), last.y(), weight ^ 255);
    }

private:
    QPainter& canvas_;
    const TColorRamp& ramp_;
    int width_;
};

// Xiaolin Wu's line with a 16-bit fixed-point error accumulator. A diagonal
// carries at every step.
void WuLine(const TWuPlotter& plotter, QPoint from, QPoint to)
{
    // After the swap y never decreases, so only x needs a direction.
    if (from.y() > to.y())
        std::swap(from, to);
    int x = from.x();
    int y = from.y();
    plotter.Plot(x, y, 0);
    const int xDir = to.x() < x ? -1 : 1;
    int dx = std::abs(to.x() - x);
    int dy = to.y() - y;
    // Such a line falls exactly on pixels and needs no blending. When both ends are the same point
    // the loop does not run and the pixel above is the whole line.
    if (dy == 0 || dx == 0) {
        while (x != to.x() || y != to.y()) {
            x += dx == 0 ? 0 : xDir;
            y += dy == 0 ? 0 : 1;
            plotter.Plot(x, y, 0);
        }
        return;
    }
    std::uint32_t accumulator = 0;
    if (dy > dx) {
        // The minor-axis advance per step, in 1/65536 pixel. For dx = 1 and dy = 4 it is 16384, so
        // the three inner steps get weights 64, 128 and 192. The shift needs lengths below 65536,
        // which is one more reason to clip first.
        const std::uint32_t adjust = (std::uint32_t(dx) << 16) / std::uint32_t(dy);
        // Decrementing first stops one step short of the end point, which is plotted solid after
        // the loops.
        while (--dy > 0) {
            accumulator += adjust;
            if (accumulator > 0xFFFF) {
                accumulator &= 0xFFFF;
                x += xDir;
            }
            ++y;
            plotter.Step({x, y}, {xDir, 0}, int(accumulator >> 8));
        }
    } else {
        const std::uint32_t adjust = (std::uint32_t(dy) << 16) / std::uint32_t(dx);
        while (--dx > 0) {
            accumulator += adjust;
            if (accumulator > 0xFFFF) {
                accumulator &= 0xFFFF;
                ++y;
            }
            x += xDir;
            plotter.Step({x, y}, {0, 1}, int(accumulator >> 8));
        }
    }
    plotter.Plot(to.x(), to.y(), 0);
}

// The part of the line that can touch the area (Liang-Barsky, computed wide),
// so that an end point far off the canvas costs no more than the canvas.
std::optional<std::pair<QPoint, QPoint>> ClipToArea(QPoint from, QPoint to, const QRect& area)
{
    const double x0 = from.x(), y0 = from.y();
    const double dx = double(to.x()) - x0, dy = double(to.y()) - y0;
    double enter = 0, leave = 1;
    // Narrows the visible range of t for one side. Negative p means the line enters across that
    // side, positive that it leaves, and zero that it runs parallel and must already be inside.
    // From x = -10 to 10 with left at 0, p = -20 and q = -10 give enter = 0.5.
    const auto edge = [&](double p, double q) {
        if (p == 0)
            return q >= 0;
        const double t = q / p;
        if (p < 0)
            enter = std::max(enter, t);
        else
            leave = std::min(leave, t);
        return enter <= leave;
    };
    if (!edge(-dx, x0 - area.left()) || !edge(dx, area.right() - x0) || !edge(-dy, y0 - area.top())
        || !edge(dy, area.bottom() - y0))
        return std::nullopt;
    const auto at = [&](double t) { return QPoint(int(std::lround(x0 + t * dx)), int(std::lround(y0 + t * dy))); };
    return std::pair{enter > 0 ? at(enter) : from, leave < 1 ? at(leave) : to};
}

}  // namespace

void AntialiasedLineTo(QPainter& canvas, QPoint& penPos, int x, int y)
{
    const QPen pen = canvas.pen();
    const TColorRamp ramp = ColorRamp(ZorControl::tcolorOf(pen.color()), ThemeBackground(GreyBackground));
    // A wide line reaches up to width + 1 pixels from its path, so a path just outside the canvas
    // can still touch it.
    const int margin = pen.width() + 2;
    const QRect area = canvas.device() ? QRect(0, 0, canvas.device()->width(), canvas.device()->height())
                                             .adjusted(-margin, -margin, margin, margin)
                                       : QRect();
    // Without a device the empty rectangle rejects every line, so nothing is drawn.
    if (const auto visible = ClipToArea(penPos, {x, y}, area))
        WuLine(TWuPlotter(canvas, ramp, pen.width()), visible->first, visible->second);
    // Plot replaces the painter's pen for each pixel, so the caller's pen is put back.
    canvas.setPen(pen);
    // The position moves even when the segment was wholly clipped, or the next segment would start
    // from the wrong point.
    penPos = {x, y};
}

}  // namespace GraphKit

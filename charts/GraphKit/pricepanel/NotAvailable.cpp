/*
 * Paints up to two pictures into a tab area from one shared top, the background first so that the
 * information picture lies over it; a picture that is not there is skipped.
 */
#include "GraphKit/pricepanel/NotAvailable.h"

#include "ZorControl/general/paint/Pictures.h"
#include "ZorControl/general/paint/RoundReal.h"

#include <QPainter>

#include <cstdint>

namespace GraphKit {

namespace {

constexpr int NotAvailableTop = 40;
constexpr int NotAvailableBackgroundX = 2;
constexpr int NotAvailableInfoX = 94;
constexpr ZorControl::TColor NotAvailableKey = 0xFF00FF;

}  // namespace

void TNotAvailableView::Paint(QPainter& canvas, const QRect& area) const
{
    // The sum is made in 64 bits and then clamped, so an area near the int limits cannot overflow.
    const int top = ZorControl::ClampToInt(std::int64_t(area.top()) + NotAvailableTop);
    if (ZorControl::hasPicture(background_)) {
        const QPoint at(ZorControl::ClampToInt(std::int64_t(area.left()) + NotAvailableBackgroundX), top);
        canvas.drawImage(at, background_, QRect(QPoint(0, 0), area.size()));
    }
    if (ZorControl::hasPicture(info_)) {
        const QPoint at(ZorControl::ClampToInt(std::int64_t(area.left()) + NotAvailableInfoX), top);
        ZorControl::drawTransparent(canvas, QRect(at, info_.size()), info_, NotAvailableKey);
    }
}

}  // namespace GraphKit

/*
 * Moves a window left in whole steps, then puts it exactly on its end position.
 */
#include "WebPages/advertising/SlideIn.h"

#include <QPoint>
#include <QWidget>

#include <cmath>

namespace WebPages {

TSlideInAnimation::TSlideInAnimation(QWidget& window)
    : QPropertyAnimation(&window, "pos", &window)
{
    const int distance = window.width() + Overshoot;
    setStartValue(window.pos());
    setEndValue(window.pos() - QPoint(distance, 0));
    // Integer division first: width 384 gives distance 409, 81 steps and 810 ms. The steps cover
    // 405 pixels; the last 4 come with the end value.
    setDuration(distance / StepPixels * StepMs);
}

QVariant TSlideInAnimation::interpolated(const QVariant& from, const QVariant& to, qreal progress) const
{
    if (progress >= 1)
        return to;
    const int elapsedMs = static_cast<int>(std::lround(progress * duration()));
    const int stepsTaken = elapsedMs / StepMs;
    return from.toPoint() - QPoint(stepsTaken * StepPixels, 0);
}

}  // namespace WebPages

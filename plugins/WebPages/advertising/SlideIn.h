#pragma once

#include <QPropertyAnimation>

class QWidget;

// The corner window's entrance: from where it stands it moves left 5 pixels
// every 10 ms, trunc((width + 25) / 5) times, and ends width + 25 pixels left
// of where it began.
namespace WebPages {

class TSlideInAnimation : public QPropertyAnimation {
public:
    static constexpr int StepPixels = 5;
    static constexpr int StepMs = 10;
    static constexpr int Overshoot = 25;

    // Slides window from its present position; the window owns the animation.
    explicit TSlideInAnimation(QWidget& window);

protected:
    // Whole steps only; the end once the time is up.
    QVariant interpolated(const QVariant& from, const QVariant& to, qreal progress) const override;
};

}  // namespace WebPages

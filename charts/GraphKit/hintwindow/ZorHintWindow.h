#pragma once

#include "GraphKit_export.h"

#include "GraphKit/types/LevelLabels.h"

#include <QAbstractAnimation>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringView>
#include <QWidget>

#include <array>
#include <chrono>
#include <functional>
#include <vector>

class QPainter;

namespace GraphKit {

// The four ways the application's tool-tips are drawn.
enum TZorHintWinType { hwtNormal, hwtMine, hwtBalloon, hwtSaleBuy };

// The style of the next hint: the host's show-hint handler sets it from the
// control under the pointer before each hint, so the last host to run decides.
GRAPHKIT_EXPORT extern TZorHintWinType G_ZorHintWinType;
// The previous close against which an order-queue hint colours its prices.
GRAPHKIT_EXPORT extern float G_HintPreClose;

// The levels an order-queue hint labels on its buy lines.
inline constexpr std::size_t HintBuyLevels = 7;

// How a hint window comes up.
enum class THintAnimation { None, Fade, SlideDown, SlideUp };

// The desktop's animation settings for tool-tips.
struct THintAnimationSettings {
    bool windowAnimation = false;
    bool tooltipAnimation = false;
    bool tooltipFade = false;
};

// Only a hint that follows the previous one by more than 250 ms and is shorter
// than 100 characters is animated, for 100 ms: faded, or slid away from the pointer.
GRAPHKIT_EXPORT THintAnimation ChooseHintAnimation(qint64 msSincePrevious, qsizetype hintLength,
                                                   const THintAnimationSettings& settings, int windowTop,
                                                   int pointerY);

// The hint window's rectangle moved up and left to end inside the desktop,
// but never left of its left edge.
GRAPHKIT_EXPORT QRect PlaceHintRect(const QRect& rect, const QRect& desktop);

// One body line of an order-queue hint: the text up to and including its level
// label, the coloured price after it and the rest. A line without a label has
// only its lead.
struct TSaleBuyLine {
    QString lead;
    QString price;
    QString tail;
    bool labelled = false;
};

// The body lines (tab-separated) of an order-queue hint laid out by their
// labels, B_NUMS when the body holds "买①", else the first five S_NUMS when it
// holds "卖①"; empty when it holds neither.
GRAPHKIT_EXPORT std::vector<TSaleBuyLine> SplitSaleBuyBody(const QString& body);
// The price as a number; 0 when it is none.
GRAPHKIT_EXPORT double SaleBuyPriceValue(const QString& price);

// What the hint window asks of the desktop: Qt's screens, cursor and UI
// effects by default; tests put in their own.
struct THintEnvironment {
    std::function<std::chrono::steady_clock::time_point()> now;
    std::function<QRect()> desktop;
    std::function<QPoint()> pointer;
    std::function<THintAnimationSettings()> animation;

    static THintEnvironment Desktop();
};

// The application's tool-tip window, drawn in the style G_ZorHintWinType holds
// when the hint is measured and painted.
class GRAPHKIT_EXPORT TZorHintWindow : public QWidget {
public:
    static constexpr int AnimationMs = 100;

    explicit TZorHintWindow(QWidget* parent = nullptr);

    // Shows the hint at rect (its bottom 4 pixels lower), kept on the desktop,
    // topmost and without taking the activation. Ignored while an activation runs.
    void ActivateHint(QRect rect, const QString& hint);
    // The rectangle the hint needs at most maxWidth wide, as the style lays it out.
    QRect CalcHintRect(int maxWidth, const QString& hint, const void* data = nullptr) const;

    const QString& Caption() const { return caption_; }
    // How the latest activation brought the window up.
    THintAnimation LastAnimation() const { return lastAnimation_; }
    void SetEnvironment(THintEnvironment environment) { environment_ = std::move(environment); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void activate(QRect rect);
    void animate(THintAnimation animation);
    QRect measure(int maxWidth, const QString& text) const;
    QRect clientRect() const;
    void paintFrame(QPainter& canvas);
    void paintNormal(QPainter& canvas);
    void paintMine(QPainter& canvas);
    void paintSaleBuy(QPainter& canvas);
    void paintSaleBuyBody(QPainter& canvas, int top);

    QString caption_;
    THintEnvironment environment_ = THintEnvironment::Desktop();
    bool activating_ = false;
    std::chrono::steady_clock::time_point lastActivated_{};
    THintAnimation lastAnimation_ = THintAnimation::None;
    QPointer<QAbstractAnimation> running_;
};

}  // namespace GraphKit

#pragma once

#include "ZorControl/general/events/Events.h"
#include "ZorControl/general/paint/Colors.h"
#include "ZorControl/general/scroller/Scroller.h"

#include <QImage>
#include <QWidget>

namespace SectorQuotes {

// The upper button scrolls towards the first tab, the lower one away from it.
using TylScrollBtn = ZorControl::TScrollBtn;

// The two-arrow scroller of TMiscTabs: an upper and a lower arrow, 12 by 18
// pixels, each stepping Position by Change once when the mouse is released
// over the button it pressed. (ZorControl's TScroller is a horizontal pair
// that repeats while held.)
class TylScroller : public QWidget {
public:
    static constexpr int pWidth = 13;
    static constexpr int pHeight = 18;

    explicit TylScroller(QWidget* parent = nullptr);

    int GetMin() const { return range_.Min(); }
    // Taken only below Max.
    void SetMin(int value) { range_.SetMin(value); }
    int GetMax() const { return range_.Max(); }
    // Taken only above Min.
    void SetMax(int value) { range_.SetMax(value); }
    int GetPosition() const { return range_.Position(); }
    // A new value is clamped to Min .. Max, repaints and reports OnClick.
    void SetPosition(int value);
    int GetChange() const { return change_; }
    void SetChange(int value) { change_ = value; }
    ZorControl::TColor GetColor() const { return color_; }
    ZorControl::TNotifyEvent OnClick;

    bool CanScrollLeft() const { return range_.Position() > range_.Min(); }
    bool CanScrollRight() const { return range_.Position() < range_.Max(); }
    // Whether a button holds the mouse, and whether the pointer is inside it.
    bool Pressed() const { return pressed_; }
    bool Down() const { return down_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool canScroll(TylScrollBtn button) const;
    bool insideButton(QPoint point, TylScrollBtn button) const;
    void press(QPoint point);
    void drawArrow(QPainter& canvas, TylScrollBtn button, QPoint at);

    ZorControl::TScrollRange range_;
    int change_ = 1;
    QImage bitmap_{11, 7, QImage::Format_RGB32};
    bool pressed_ = false;
    bool down_ = false;
    TylScrollBtn current_ = ZorControl::sbLeft;
    ZorControl::TColor color_ = ZorControl::clBlack;
    ZorControl::TColor btnDisableColor_ = 0x808080;
    ZorControl::TColor btnEnableColor_ = 190;
};

}  // namespace SectorQuotes

#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/events/Events.h"
#include "ZorControl/general/paint/Colors.h"

#include <QBasicTimer>
#include <QImage>
#include <QWidget>

#include <algorithm>

namespace ZorControl {

enum TScrollBtn { sbLeft, sbRight };

// A scroll position between Min and Max, kept by TScroller and by the groups
// of GraphKit's composite tab strip.
class TScrollRange {
public:
    int Min() const { return min_; }
    int Max() const { return max_; }
    int Position() const { return position_; }
    // Taken only below Max.
    void SetMin(int value)
    {
        if (value < max_)
            min_ = value;
    }
    // Taken only above Min.
    void SetMax(int value)
    {
        if (value > min_)
            max_ = value;
    }
    // Clamped to Min .. Max; false when value is the position already.
    bool SetPosition(int value)
    {
        if (value == position_)
            return false;
        position_ = std::clamp(value, min_, std::max(min_, max_));
        return true;
    }

private:
    int min_ = 0;
    int max_ = 0;
    int position_ = 0;
};

// Paints an arrow button's 5 by 9 picture: the button's colour with a
// triangle 4 pixels wide pointing to side, 2 pixels from the top or one
// pixel further right and down while pressed. TScroller's two arrows and
// GraphKit's composite tab strip arrows share it.
ZORCONTROL_EXPORT void PaintScrollArrow(QImage& picture, TScrollBtn side, bool pressed, TColor background,
                                        TColor color);

// A pair of left and right arrow buttons that steps Position between Min and
// Max, repeating every 60 ms while a button is held.
class ZORCONTROL_EXPORT TScroller : public QWidget {
public:
    static constexpr int RepeatMs = 60;

    explicit TScroller(QWidget* parent = nullptr);
    ~TScroller() override;

    int GetMin() const { return range_.Min(); }
    // Taken only below Max.
    void SetMin(int value);
    int GetMax() const { return range_.Max(); }
    // Taken only above Min.
    void SetMax(int value);
    int GetPosition() const { return range_.Position(); }
    // Clamped to Min .. Max; any new value repaints and reports OnClick,
    // also when the clamp leaves the position where it was.
    void SetPosition(int value);
    int GetChange() const { return change_; }
    void SetChange(int value) { change_ = value; }
    TColor GetBtnEnableColor() const { return btnEnableColor_; }
    void SetBtnEnableColor(TColor value) { btnEnableColor_ = value; }
    TColor GetBtnDisableColor() const { return btnDisableColor_; }
    void SetBtnDisableColor(TColor value) { btnDisableColor_ = value; }
    bool GetDisable() const { return disable_; }
    void SetDisable(bool value);
    bool GetDrawVerLine() const { return drawVerLine_; }
    void SetDrawVerLine(bool value);
    TColor GetColor() const { return color_; }
    void SetColor(TColor value);
    TNotifyEvent OnClick;

    bool CanScrollLeft() const { return range_.Min() < range_.Position(); }
    bool CanScrollRight() const { return range_.Position() < range_.Max(); }
    // Whether a button is held with the repeat running.
    bool IsRepeating() const { return timer_.isActive(); }

    void Paint(QPainter& canvas);

protected:
    void DoMouseDown(int x);
    void RepeatStep();

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void endRepeat();
    bool inPressedHalf(QPoint point) const;
    void drawArrow(QPainter& canvas, TScrollBtn side, int left);

    QImage arrow_{5, 9, QImage::Format_RGB32};
    TScrollRange range_;
    int change_ = 1;
    TColor btnEnableColor_ = 190;
    TColor btnDisableColor_ = 0x808080;
    bool disable_ = false;
    bool drawVerLine_ = true;
    TColor color_ = clBlack;
    TScrollBtn pressed_ = sbLeft;
    bool tracking_ = false;
    bool pressedInside_ = false;
    QBasicTimer timer_;
};

}  // namespace ZorControl

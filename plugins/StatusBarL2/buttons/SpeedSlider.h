#pragma once

#include "ZorControl/general/events/Events.h"
#include "ZorControl/general/paint/Colors.h"

#include <QImage>
#include <QWidget>

namespace StatusBarL2 {

using ZorControl::TColor;

// A horizontal slider for a value of 0 to 100, drawn from a track picture
// and an indicator picture (magenta transparent), with "慢" at its left end
// and "快" at its right end. The information settings set the marquee speed
// with it. Dragging moves the value; SetVolume also takes values below 0.
class TzorMiscProgressBar : public QWidget {
public:
    explicit TzorMiscProgressBar(QWidget* parent = nullptr);

    int GetVolume() const { return volume_; }
    // Values above 100 become 100; a change repaints and fires OnChange.
    void SetVolume(int value);
    // Horizontal inset of the track from each side.
    int GetMargin() const { return margin_; }
    void SetMargin(int value) { margin_ = value; }
    // The pictures are drawn at y = MarginEdge - 1.
    int GetMarginEdge() const { return marginEdge_; }
    void SetMarginEdge(int value) { marginEdge_ = value; }
    const QImage& GetBackground() const { return background_; }
    void SetBackground(const QImage& picture);
    // No repaint.
    void SetPosIndi(const QImage& picture) { indicator_ = picture; }
    bool GetTransparent() const { return transparent_; }
    void SetTransparent(bool value);
    // Kept; the painting does not use them.
    TColor GetVolumeColor() const { return volumeColor_; }
    void SetVolumeColor(TColor value);
    TColor GetVolumeHot() const { return volumeHot_; }
    void SetVolumeHot(TColor value);
    TColor GetColor() const { return color_; }
    void SetColor(TColor value);

    ZorControl::TNotifyEvent GetOnChange() const { return onChange_; }
    void SetOnChange(ZorControl::TNotifyEvent handler) { onChange_ = std::move(handler); }

    // Sets the value of the mouse at x on the track; a track without width changes nothing.
    void RedrawVolume(int x);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool dragging_ = false;
    QImage background_;
    bool transparent_ = false;
    int volume_ = 30;
    ZorControl::TNotifyEvent onChange_;
    TColor volumeHot_ = 0x0080FF;
    TColor volumeColor_ = ZorControl::clBlack;
    int margin_ = 0;
    int marginEdge_ = 3;
    QImage indicator_;
    TColor labelColor_;
    TColor color_ = ZorControl::clWindow;
};

}  // namespace StatusBarL2

#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/piechart/detail/ZorChartSimpleBase.h"

#include <span>
#include <vector>

namespace ZorControl {

// The whole-degree angle of each value's share of their sum (taken in single
// precision): 0 for a value below 0.00001, else the share of 360 to the nearest
// degree, halves to even. A total short of 360 goes to the item minIndex, an
// excess over 360 (modulo 360) comes off the item maxIndex. A sum of 0 gives
// every value the angle 0.
ZORCONTROL_EXPORT std::vector<int> pieAngles(std::span<const double> values, int minIndex, int maxIndex);

// color with each of red, green and blue taken to (1 - shadow / 100) of itself,
// to the nearest whole number and kept within 0 to 255.
ZORCONTROL_EXPORT TColor shadedColor(TColor color, int shadow);

// A pie of the bound list's items with a 3-D side below it: the side is the pie
// drawn AxisZHeight times, one pixel higher each time, in the items' colours
// darkened by Shadow per cent, and the top pie goes over it. With TipVisible
// each slice is labelled with its angle in degrees.
class ZORCONTROL_EXPORT TZorPieChart3D : public TZorChartSimpleBase {
public:
    explicit TZorPieChart3D(QWidget* parent = nullptr);

    // Stored only: the next paint uses them.
    int GetShadow() const { return shadow_; }
    void SetShadow(int value) { shadow_ = value; }
    bool GetTipVisible() const { return tipVisible_; }
    void SetTipVisible(bool value) { tipVisible_ = value; }

    // The angle of each item in degrees, as the last PieDataToAngle found them.
    const std::vector<int>& GetAngles() const { return angles_; }
    // Recomputes the angles of the bound list's items (none without a list).
    void PieDataToAngle();
    void SetAngle() { PieDataToAngle(); }

protected:
    void Paint(QPainter& canvas) override;

private:
    struct Frame;
    void drawPie(QPainter& canvas, const Frame& frame, int down, bool side) const;
    void drawTips(QPainter& canvas, const Frame& frame) const;

    int shadow_ = 50;
    bool tipVisible_ = false;
    std::vector<int> angles_;
};

}  // namespace ZorControl

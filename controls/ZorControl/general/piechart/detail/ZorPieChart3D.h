#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/piechart/Pie3D.h"
#include "ZorControl/general/piechart/detail/ZorChartSimpleBase.h"

#include <vector>

namespace ZorControl {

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
    int shadow_ = 50;
    bool tipVisible_ = false;
    std::vector<int> angles_;
};

}  // namespace ZorControl

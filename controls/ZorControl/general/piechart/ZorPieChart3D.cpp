/*
 * Turns the bound list's values into slice angles and paints them as a pie with depth. Each paint
 * that has items recomputes the angles first, then fits the ellipse into the margins and draws the
 * pie and, if wanted, its labels.
 */
#include "ZorControl/general/piechart/detail/ZorPieChart3D.h"

#include "ZorControl/general/piechart/detail/ZorChartDatas.h"

#include <QPainter>

namespace ZorControl {

TZorPieChart3D::TZorPieChart3D(QWidget* parent)
    : TZorChartSimpleBase(parent)
{
}

void TZorPieChart3D::PieDataToAngle()
{
    const TZorChartDatas* datas = GetDatas();
    if (!datas) {
        angles_.clear();
        return;
    }
    std::vector<double> values;
    for (int i = 0; i < datas->GetCount(); ++i)
        values.push_back(datas->GetPieDataItems(i)->GetValue());
    angles_ = pieAngles(values, datas->GetMinIndex(), datas->GetMaxIndex());
}

void TZorPieChart3D::Paint(QPainter& canvas)
{
    const TZorChartDatas* datas = filledDatas();
    if (!datas)
        return;
    // Item values can change without the chart being told, so angles_ may be stale by now.
    PieDataToAngle();
    SetBoundsRect(QRect(0, 0, width(), height()));
    const TZorChartProp& prop = *GetChartProp();
    // The side's depth comes off the height. With the default margins of 16 and depth of 24, a 200
    // by 150 widget leaves 168 by 94.
    const TPieEllipse ellipse = TPieEllipse::Of(
        prop.GetMarginLeft(), prop.GetMarginTop(), width() - prop.GetMarginLeft() - prop.GetMarginRight(),
        height() - prop.GetMarginTop() - prop.GetMarginBottom() - prop.GetAxisZHeight());
    if (ellipse.w <= 0 || ellipse.h <= 0)
        return;  // the margins and the side leave no room for the pie
    drawPie3D(canvas, ellipse, angles_, prop.GetAxisZHeight(), shadow_,
              [datas](int index) { return datas->GetPieDataItems(index)->GetColor(); });
    if (tipVisible_)
        drawPieTips(canvas, ellipse, angles_);
}

}  // namespace ZorControl

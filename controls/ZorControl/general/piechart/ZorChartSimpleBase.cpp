/*
 * Gives a chart its margins and side depth and lets callers read or change the bound list's items
 * through the chart. Layout writes go through TZorChartProp, which repaints the chart it was built
 * with; data calls are forwarded to the list and tolerate having none.
 */
#include "ZorControl/general/piechart/detail/ZorChartSimpleBase.h"

#include "ZorControl/general/paint/Fonts.h"
#include "ZorControl/general/piechart/detail/ZorChartDatas.h"

#include <QFontMetrics>

#include <algorithm>

namespace ZorControl {

TZorChartProp::TZorChartProp(QWidget* chart)
    : chart_(chart)
{
}

int TZorChartProp::GetMargin(int index) const
{
    return margins_.at(index);
}

void TZorChartProp::SetMargin(int index, int value)
{
    // A bad index throws here, before any repaint is requested.
    margins_.at(index) = value;
    chart_->update();
}

void TZorChartProp::SetAxisZHeight(int value)
{
    axisZHeight_ = value;
    chart_->update();
}

void TZorChartProp::Assign(const TZorChartProp& source)
{
    // chart_ is not copied, so the properties stay tied to their own chart and one repaint covers
    // all the values.
    margins_ = source.margins_;
    axisZHeight_ = source.axisZHeight_;
    chart_->update();
}

TZorChartSimpleBase::TZorChartSimpleBase(QWidget* parent)
    : TQMXGraph(parent), chartProp_(this)
{
}

void TZorChartSimpleBase::SetChartProp(const TZorChartProp* value)
{
    if (value)
        chartProp_.Assign(*value);
}

void TZorChartSimpleBase::UpdateData(int index, double value)
{
    if (!GetDatas())
        return;
    GetDatas()->SetItemValue(index, value);
    update();
}

void TZorChartSimpleBase::ClearData()
{
    // No update() is needed, because Clear already repaints every bound control, this one
    // included.
    if (GetDatas())
        GetDatas()->Clear();
}

int TZorChartSimpleBase::GetMaxCapLen() const
{
    int widest = 0;
    if (const TZorChartDatas* datas = GetDatas())
        for (int i = 0; i < datas->GetCount(); ++i)
            widest = std::max(widest, textWidth(font(), datas->GetPieDataItems(i)->GetCaption()));
    // Without a list or items the result is 1.
    return widest + 1;
}

TColor TZorChartSimpleBase::GetSectionColor(int index) const
{
    return GetDatas() ? GetDatas()->GetPieDataItems(index)->GetColor() : clBlack;
}

void TZorChartSimpleBase::SetSectionColor(int index, TColor color)
{
    if (GetDatas())
        GetDatas()->GetPieDataItems(index)->SetColor(color);
}

}  // namespace ZorControl

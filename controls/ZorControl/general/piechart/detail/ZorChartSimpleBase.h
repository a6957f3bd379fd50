#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/paint/Colors.h"
#include "ZorControl/general/piechart/detail/QMXGraph.h"

#include <QRect>

#include <array>

namespace ZorControl {

// The margins around a chart's plot and the depth of its 3-D side. Every write
// repaints the chart it belongs to.
class ZORCONTROL_EXPORT TZorChartProp {
public:
    static constexpr int Left = 0, Top = 1, Right = 2, Bottom = 3;

    explicit TZorChartProp(QWidget* chart);

    TZorChartProp(const TZorChartProp&) = delete;
    TZorChartProp& operator=(const TZorChartProp&) = delete;

    // index: Left, Top, Right or Bottom; any other throws std::out_of_range.
    int GetMargin(int index) const;
    void SetMargin(int index, int value);

    int GetMarginLeft() const { return GetMargin(Left); }
    void SetMarginLeft(int value) { SetMargin(Left, value); }
    int GetMarginTop() const { return GetMargin(Top); }
    void SetMarginTop(int value) { SetMargin(Top, value); }
    int GetMarginRight() const { return GetMargin(Right); }
    void SetMarginRight(int value) { SetMargin(Right, value); }
    int GetMarginBottom() const { return GetMargin(Bottom); }
    void SetMarginBottom(int value) { SetMargin(Bottom, value); }

    int GetAxisZHeight() const { return axisZHeight_; }
    void SetAxisZHeight(int value);

    // Takes the four margins and the side's depth of source.
    void Assign(const TZorChartProp& source);

private:
    QWidget* const chart_;
    std::array<int, 4> margins_{16, 16, 16, 16};
    int axisZHeight_ = 24;
};

// A chart of the bound list's items inside the margins of its ChartProp.
class ZORCONTROL_EXPORT TZorChartSimpleBase : public TQMXGraph {
public:
    explicit TZorChartSimpleBase(QWidget* parent = nullptr);

    TZorChartProp* GetChartProp() { return &chartProp_; }
    const TZorChartProp* GetChartProp() const { return &chartProp_; }
    // Copies the margins and the side's depth of value (nothing for nullptr).
    void SetChartProp(const TZorChartProp* value);

    // Item index of the bound list takes value (see TZorChartDatas::SetItemValue);
    // this chart repaints, the other bound controls do not.
    void UpdateData(int index, double value);
    // Empties the bound list.
    void ClearData();
    // The width of the widest caption in the chart's font, plus 1.
    int GetMaxCapLen() const;

    // The colour of the bound list's item index; changing it repaints nothing.
    // Without a list: clBlack, and setting does nothing.
    TColor GetSectionColor(int index) const;
    void SetSectionColor(int index, TColor color);

    // The rectangle the chart last drew in: (0, 0, width, height).
    QRect GetBoundsRect() const { return boundsRect_; }
    void SetBoundsRect(const QRect& value) { boundsRect_ = value; }

    TColor GetAxisLineColor() const { return axisLineColor_; }
    void SetAxisLineColor(TColor value) { axisLineColor_ = value; }
    TColor GetColor() const { return color_; }
    void SetColor(TColor value) { color_ = value; }

    // The chart's Visible property ignores writes; show() and hide() work as for any widget.
    void SetVisible(bool) {}

private:
    TZorChartProp chartProp_;
    QRect boundsRect_;
    TColor axisLineColor_ = clBlack;
    TColor color_ = clBlack;
};

}  // namespace ZorControl

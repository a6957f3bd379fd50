#pragma once

#include <QString>

namespace IntradayChartL2 {

// What the intraday overlays and the days shown need of the chart window and
// its control centre. The window serves it; the names are the window's
// routines.
class IIntradayOverlaysWindow {
public:
    virtual ~IIntradayOverlaysWindow() = default;

    // The control centre: its display type (0 intraday), its UpdateData and
    // the intraday state's overlay request and overlay step.
    virtual int GetDisplayType() = 0;
    virtual void UpdateData() = 0;
    virtual void ReqMultStock() = 0;
    virtual void MinuteMultStock() = 0;

    // Shows the code's days, requesting the past days still missing.
    virtual void ChangeToMinuteDisplay(int codeNum) = 0;
    // Enables or disables the menu item "删除叠加品种".
    virtual void SetDelMultStockEnabled(bool value) = 0;
    // The system's modal message box; the pressed button's result.
    virtual int Zor_MessageBox(const QString& text, const QString& caption, int buttons, int icon) = 0;
};

}  // namespace IntradayChartL2

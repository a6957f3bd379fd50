#pragma once

#include "IntradayChartL2/parts/TransPanelType.h"

#include <QString>

namespace ZorControl {
class TL1Vcl;
}

namespace IntradayChartL2 {

// What the events of the chart controls need of the chart window.
class IChartEventsWindow {
public:
    virtual ~IChartEventsWindow() = default;

    virtual bool IsKLineDisplay() const = 0;
    virtual bool IsMultKLine() = 0;
    // Focuses the hidden focus edit when it can take the focus.
    virtual void FocusEdit() = 0;
    virtual void SetKeyPressActive(bool active) = 0;
    // The screen cursor back to the default.
    virtual void ResetCursor() = 0;
    virtual bool CursorIsDefault() = 0;
    virtual void SetTechPanleSize(bool templateActive) = 0;
    virtual ZorControl::TL1Vcl* CurPricePanel() = 0;
    // The indicator state's UpdateData.
    virtual void TechUpdateData() = 0;

    // Floating windows and panels.
    virtual bool AreaStatShown() = 0;
    virtual void FreeAreaStat() = 0;
    virtual void HideTransPanel() = 0;
    virtual void HideKLineFlyWindows() = 0;
    virtual void HideMinuteFlyWindow() = 0;
    virtual void ShowKLineFly(bool show, int pos) = 0;
    virtual void ShowKLineFlyTwo(bool show, int pos) = 0;
    virtual void ShowMinuteFly() = 0;
    virtual void ShowScopeAggr(bool show) = 0;

    // Dialogs of the charts.
    virtual void ShowQuanInfo(int codeNum, int quanNum) = 0;
    virtual void ShowTechParam(const QString& techName) = 0;
    virtual void ShowTechNotes(const QString& file) = 0;
    // The translucent panel following the indicator pane's cursor.
    virtual void ShowTransPanel(TTransPanelType kind, int x) = 0;
};

}  // namespace IntradayChartL2

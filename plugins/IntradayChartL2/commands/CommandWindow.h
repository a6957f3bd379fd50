#pragma once

#include "IntradayChartL2/package/ChartWindow.h"

class QString;

namespace IntradayChartL2 {

// The chart window as the command items drive it: its control centre, its
// charts KLineOne, TechVcl1 and MinuteVcl1, its tab strips, menu items and
// panes. The window implements it. Main thread only.
class ICommandWindow {
public:
    virtual ~ICommandWindow() = default;

    // --- Control centre ---
    // 0 the intraday display, 1 the K-line display.
    virtual int GetDisplayType() = 0;
    // The two-K-line combination is shown; the click of "K线组合" toggles it.
    virtual bool IsMultKLine() = 0;
    virtual void miMultKLineClick() = 0;
    // The K-line state's UpdateData and RequestData; the second's RequestData in the combination.
    virtual void KLineStateRequest() = 0;
    virtual void TechStateInitData() = 0;

    // --- K-line chart KLineOne ---
    virtual int KLinePeriod() = 0;
    // Sets the period on KLineOne, the indicator pane and, in the combination, KLineTwo.
    virtual void SetChartPeriod(int period) = 0;
    virtual void CheckWWLD() = 0;
    // Ticks the period's item of the submenu "分析周期".
    virtual void CheckPeriodItem(int period) = 0;
    // The click of the period's item of "分析周期", which enters the period command.
    virtual void ClickPeriodItem(int period) = 0;
    // 0 candles, 1 American bars, 2 close line.
    virtual void SetKLineType(int type) = 0;
    virtual void SetKLineDisplayMode(int mode) = 0;
    // Lays the K-line panes out again for the display mode.
    virtual void ChangKLineType() = 0;
    virtual void ChangePMAGroup(int group) = 0;
    virtual void SetDrawingMode(int mode) = 0;
    virtual void ShowDrawLineTool() = 0;
    virtual bool GetShowChip() = 0;
    virtual void SetShowChip(bool show) = 0;
    virtual void SetScopeStatType(int type) = 0;
    // KLineOne is visible (its own flag) and redrawn whole.
    virtual bool KLineOneVisible() = 0;
    virtual void DrawKLineOne() = 0;
    // The trading line of KLineOne and TechVcl1 in one colour again, both redrawn.
    virtual void ResetIndiFirstDate() = 0;

    // --- Ex-rights of KLineOne ---
    virtual int GetUseQuanMethod() = 0;
    virtual void SetUseQuanMethod(int method) = 0;
    virtual int GetUseQuanDate() = 0;
    virtual void SetUseQuanDate(int date) = 0;
    virtual bool GetAutoQuan() = 0;
    virtual void SetAutoQuan(bool autoQuan) = 0;
    // Ticks the ex-rights menu item of a method given as decimal text.
    virtual void SetFQCheck(const QString& method) = 0;

    // --- Dialogs ---
    // The moving-average dialog for KLineOne.
    virtual void ShowMACfg(const QString& name) = 0;
    // The indicator parameter dialog for TechVcl1 and KLineOne.
    virtual void ShowTechParam(const QString& name) = 0;
    // The overlay chooser with the overlays as ",code,code" ("," for none).
    virtual void ShowMultStockChooser(const QString& codes) = 0;

    // --- Indicator pane and composite tab strip ---
    virtual void SetTechModuleType(int type) = 0;
    virtual void SetTechPanleSize(bool templateActive) = 0;
    // Makes the first tab group active with a selected tab, as a title click does.
    virtual void ActivateFirstTechGroup() = 0;
    virtual void SetTechName(const QString& name) = 0;
    virtual void FOnTechChange() = 0;
    // Shows the composite strip with the first group's tab of the name
    // selected, the outer-panel tabs "联动系数" and "ICI" appended when the
    // group lacks the name.
    virtual void ShowOuterPanelTab(const QString& name) = 0;

    // --- Intraday chart MinuteVcl1 ---
    virtual bool MinuteIsSHCode() = 0;
    virtual bool MinuteIsIndex() = 0;
    // The lower-pane tab, selected on the intraday tab strip and in the chart.
    virtual void SelectMinuteTab(int tab) = 0;
    virtual void SetMinuteGraphDays(int days) = 0;
    virtual void InitMultMinuteData() = 0;
    virtual void ChangeToMinuteDisplay(int codeNum) = 0;
    virtual int MaxMultStock() = 0;
    virtual QString GetMultStock(int slot) = 0;
    virtual bool CheckIsMultStockMultDays() = 0;
    virtual void SetMultStockMultDays(bool on, const QString& codes) = 0;
    virtual void DelMultStockMultDays() = 0;
    virtual void AddMultIndex() = 0;
    virtual void AddWarrantToStockRela() = 0;
    virtual void SetRedGreenState(bool state) = 0;

    // --- Quote level, level-2 and information panes ---
    virtual bool GetIsL2HQ() = 0;
    virtual void AltL1L2() = 0;
    virtual void ShowL2Bot() = 0;
    virtual void ShowHugeBill() = 0;
    virtual void ShowRightHugeBill() = 0;
    virtual void ShowDrawBillInstance() = 0;
    virtual void ShowEveryBill() = 0;
    virtual void ShowPercentBill() = 0;
    virtual void CheckRelationBid() = 0;
    virtual void ChangOrderTotal() = 0;
    virtual void SetKeyPressActive(bool active) = 0;

    // --- Menu items ---
    virtual bool MenuEnabled(TChartMenuItem item) = 0;
    virtual void SetMenuEnabled(TChartMenuItem item, bool enabled) = 0;
    virtual void SetMenuChecked(TChartMenuItem item, bool checked) = 0;
};

// The chart window as the commands see it; nullptr before it was made.
ICommandWindow* CommandWindow();

}  // namespace IntradayChartL2

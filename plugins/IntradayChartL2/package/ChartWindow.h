#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QWidget;

namespace IntradayChartL2 {

// The menu items of the chart window that the pages and commands set.
enum class TChartMenuItem {
    N1,   // "多日分时走势图"
    N36,  // "当日分时图"
    N39,  // "叠加证券"
    N43,  // "删除叠加品种"
    N46,  // "添加到我的股票"
    N7,   // "后复权  Ctrl+B"
    N8,   // "前复权  Ctrl+V"
    N10,  // "不复权"
    N78,  // "定点复权  Ctrl+N"
    AddWarrant,  // "叠加对应权证"
    AddIndex,    // "叠加对应大盘"
    N40,         // "叠加指定证券"
};

// The one chart window as its pages drive it: its parts, menus,
// timers and requests, and the control centre and states it owns. Main
// thread only. A routine that names a part the window may lack does nothing
// without it.
class IChartWindow {
public:
    virtual ~IChartWindow() = default;

    // The window itself (the receiver of the data module's notices) and the
    // main panel it lends to the host.
    virtual QWidget* Form() = 0;
    virtual QWidget* Panel1() = 0;
    // Gives the main panel back to the window.
    virtual void TakeBackPanel1() = 0;
    virtual bool IsShowing() = 0;
    // Focuses the hidden focus edit when it can take the focus.
    virtual void FocusEdit() = 0;
    virtual void Panel1Resize() = 0;

    // Control centre.
    virtual void SetCurAddressNo(int addressNo) = 0;
    virtual void SetDisplayType(int displayType) = 0;  // 0 intraday, 1 K-line
    virtual int GetDisplayType() = 0;
    virtual void UpdateThemeColor() = 0;
    virtual void InitData() = 0;
    virtual void RightPanelInitData() = 0;
    virtual bool IsMultKLine() = 0;
    virtual void miMultKLineClick() = 0;

    // Code change and requests.
    virtual void CodeNumChangeTo(int codeNum) = 0;
    virtual void RequestHQData() = 0;
    virtual void UnsubCommand() = 0;
    virtual void SaveMyFocus() = 0;

    // Floating windows and tool bars.
    virtual void HideDrawLineTool() = 0;
    virtual void FreeAreaStat() = 0;           // the area-statistics dialog, when visible
    virtual void HideAreaStat() = 0;           // the range-statistics window, when visible
    virtual void HideKLineFlyWindows() = 0;    // the two K-line floating data windows
    virtual void HideMinuteFlyWindow() = 0;    // the intraday floating data window
    virtual void HideFlyWin() = 0;             // every floating data window
    virtual void HideTransPanel() = 0;
    virtual void FreeFlyWindowTwo() = 0;
    virtual void FreeKLineFlyWindows() = 0;  // made again by the charts' next fly-data events
    virtual void FreeMinuteFlyWindow() = 0;

    // Intraday chart.
    virtual void ShowMinuteChart() = 0;  // intraday chart shown, indicator pane and K-line charts hidden
    virtual bool HaveMultMin(int codeNum) = 0;
    virtual void SetMinuteOneDay() = 0;
    virtual int MinuteDays() = 0;
    virtual void MinuteClearMine() = 0;
    virtual void MinuteInitCompetePrice() = 0;
    virtual void SetMinuteEntered(bool entered) = 0;
    virtual bool HasMineRect() = 0;
    virtual void DelMineRect() = 0;
    virtual void HideCompositeTabs() = 0;
    virtual void AddMinuteTabsIndex() = 0;
    virtual void AddMinuteTabsStock() = 0;
    // Re-applies the intraday tab strip's current tab and shows the strip.
    virtual void ApplyMinuteTabs() = 0;
    virtual bool CheckIsMultStockMultDays() = 0;
    virtual bool CheckHaveWarrant(const QString& codeNum) = 0;
    virtual void UpdateCurrMultStock(const QString& codeNum) = 0;
    virtual void ChangeToMinuteDisplay(int codeNum) = 0;
    virtual bool CheckExistMultStock(int codeNum, int& slot) = 0;
    virtual void SetMultStock(int slot, int codeNum) = 0;
    virtual bool IsMultIndex() = 0;
    virtual void UpdateMultStockIndex(const QString& oldCode, const QString& newCode) = 0;
    virtual void ReqMultStock() = 0;

    // K-line charts.
    virtual void ShowKLineChart() = 0;   // KLineOne shown
    virtual void ShowKLineCharts() = 0;  // intraday chart hidden, indicator pane shown unless multi-K-line
    virtual void HideKLineTwo() = 0;
    virtual void HideKLineCharts() = 0;  // both K-line charts and the indicator pane hidden
    virtual void SetZoomFactor(int factor) = 0;
    virtual void SetUseQuanDate(int date) = 0;
    virtual int KLinePeriod() = 0;
    virtual void SetKLineFlyData(bool allowed) = 0;
    virtual bool IsMinorKLineChanged() = 0;
    virtual void KLineClearMine() = 0;
    virtual void KLineTwoClearMine() = 0;
    virtual void KLineStateInitData() = 0;
    // The second K-line state's InitData, UpdateThemeColor and RequestData.
    virtual void KLineTwoStateRefresh() = 0;
    virtual void KLineTwoUpdateThemeColor() = 0;

    // Composite tab strip and indicators.
    virtual void SetCompositeTabsVisible(bool visible) = 0;
    virtual void SetTechIndexTabsVisible(bool visible) = 0;
    virtual void SetCompositeGroupSwitching(bool allowed) = 0;
    virtual bool TemplateGroupIsEmpty() = 0;
    virtual void SetTemplateGroup(const QStringList& tabs) = 0;
    virtual void ActivateCompositeGroup(int group) = 0;
    // Group 1 off, group 0 on with the tab of the pane's indicator (or "MACD").
    virtual void ShowIndexTechTab() = 0;

    // Menus.
    virtual void SetMenuVisible(TChartMenuItem item, bool visible) = 0;
    virtual void SetMenuEnabled(TChartMenuItem item, bool enabled) = 0;
    virtual void SetMenuChecked(TChartMenuItem item, bool checked) = 0;
    virtual void SetMenuCaption(TChartMenuItem item, const QString& caption) = 0;
    virtual bool MenuVisible(TChartMenuItem item) = 0;

    // Keys, timers, cursor and hints.
    virtual void SetKeyPressActive(bool active) = 0;
    virtual void StopDelayTimers() = 0;  // tmrDelay and tmrMainGraph
    virtual void SetMainGraphInterval(int milliseconds) = 0;
    virtual void StopIndustTimers() = 0;  // TmrIndustRelation and TmrIndustIdxRelaBid
    virtual void ResetCursor() = 0;
    virtual void InstallHintHandler() = 0;

    // Theme.
    virtual void MarkPriceColorStale() = 0;
    virtual void ReadColor() = 0;
    virtual void UpdatPanelRelaInfoColor() = 0;  // when the related-news panel exists
    virtual void L2BotGetCurSkinColor() = 0;     // when the level-2 lower grid is visible
};

using TChartWindowFactory = std::function<std::unique_ptr<IChartWindow>()>;

// The window class registers its maker here; without one no window is made.
void SetChartWindowFactory(TChartWindowFactory factory);
// The window, nullptr before it was made.
IChartWindow* IntradayChartL2WL();
// Makes the window when it is missing and a maker is set; the window or nullptr.
IChartWindow* CreateChartWindow();
void FreeChartWindow();

}  // namespace IntradayChartL2

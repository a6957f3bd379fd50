#pragma once

#include "IntradayChartL2/commands/CommandWindow.h"
#include "IntradayChartL2/kshape/KShapeWindow.h"
#include "IntradayChartL2/layout/ChartLayout.h"
#include "IntradayChartL2/notices/NoticeCentre.h"
#include "IntradayChartL2/notices/NoticeWindow.h"
#include "IntradayChartL2/package/ChartWindow.h"
#include "IntradayChartL2/parts/ChartDocksWindow.h"
#include "IntradayChartL2/parts/ChartEventsWindow.h"
#include "IntradayChartL2/parts/ChartKeysWindow.h"
#include "IntradayChartL2/parts/ChartMenuWindow.h"
#include "IntradayChartL2/parts/ChartParts.h"
#include "IntradayChartL2/parts/CodeChangeWindow.h"
#include "IntradayChartL2/parts/IndicatorTabsWindow.h"
#include "IntradayChartL2/parts/InfoStripWindow.h"
#include "IntradayChartL2/parts/PricePanelWindow.h"
#include "IntradayChartL2/rangestat/RangeStatWindow.h"
#include "IntradayChartL2/states/StateWindow.h"
#include "IntradayChartL2/theme/ThemeWindow.h"
#include "IntradayChartL2/window/FundStatSupport.h"
#include "IntradayChartL2/window/PriceAccuracy.h"

#include "L2QuoteStore/streams/L2StreamRecords.h"

#include <QWidget>

#include <array>
#include <utility>
#include <memory>
#include <vector>

class QAction;
class QContextMenuEvent;
class QLineEdit;

namespace L2QuoteStore {
class TL2StockData;
}

namespace GraphKit {
class TMinuteGraphDM;
class TZorHintInstaller;
}  // namespace GraphKit

namespace IntradayChartL2 {

class TChartKeys;
class TChartDocks;
struct TFloatingWindows;
class TChartMenu;
class TRangeStat;
class TQuanDialogs;
struct TQuanDialogColours;
class TDrawLineTool;
class TChartEvents;
class TChartTheme;
class TChartNotices;
class TCodeChange;
class TIndicatorTabs;
class TLevel2Panes;
class TIntradayOverlays;
class TMinuteTabLists;
class TInfoDownloads;
class TInfoStrip;
class TModuleChartSecurity;
class TMiniGraphs;
class TPanelData;
class TSaveAndEmptyHisData;
class TPanelEvents;
class TPricePanelSwitch;
class TIndustryPanes;
class TRelatedSecurities;
class TRelatedTypeLists;
class TShortLineList;
class TQtCoalesceClock;
class TStoreQuoteRequests;
class TWindowCentre;
struct TWindowFaces;

// The one window of the package: the intraday chart, the K-line charts with
// their indicator pane, the level-1 and level-2 price panels, the lower grid,
// the industry and related grids and the information strip. It is never shown
// on its own: its main panel Panel1 is handed to the host when a chart page is
// entered and taken back when the page is left. It holds the chart data module
// and the control centre for as long as it lives, owns the collaborators that
// do its work and answers what each of them asks of the window: as the
// interface itself, or through a small face that forwards to its routines
// (detail/WindowFaces.h). Main thread only.
//
// The routines are spread over files by the collaborator or the concern they
// serve: WindowAsPackage (pages, commands, keys), WindowAsLayout,
// WindowAsCodeChange (also the multi-day requests), WindowAsPricePanels,
// WindowCentre (the control centre and its states), WindowTimers,
// WindowCharts (intraday and K-line charts), WindowIndicatorTabs, WindowMenus,
// WindowFloating (floating windows and tool bars), WindowIndustry (industry
// and information panes), WindowLevel2 (level-2 panes and short-line
// signals) and WindowTheme.
class TIntradayChartL2WL : public QWidget,
                                                  public IChartWindow,
                                                  public ICommandWindow,
                                                  public IChartKeysWindow,
                                                  public ICodeChangeWindow,
                                                  public IPricePanelWindow,
                                                  public INoticeWindow,
                                                  public INoticeCentre,
                                                  public IIndicatorTabsWindow,
                                                  public IChartDocksWindow,
                                                  public IChartMenuWindow,
                                                  public IChartEventsWindow,
                                                  public IRangeStatWindow {
public:
    // The window's creation (FormCreate).
    explicit TIntradayChartL2WL(QWidget* owner = nullptr);
    // Its teardown (FormDestroy).
    ~TIntradayChartL2WL() override;

    TChartParts& Parts() { return parts_; }
    const TChartParts& Parts() const { return parts_; }
    TChartLayout& Layout() { return *layout_; }
    TChartKeys& Keys() { return *keys_; }
    TIndicatorTabs& IndicatorTabs() { return *indicatorTabs_; }
    TChartNotices& Notices() { return *notices_; }

    // A level-2 panel is in use: the level-1 panel shows level-2 content, or
    // the level-2 panel is shown.
    bool GetIsL2() const;
    // The level-2 panel is shown.
    bool GetIsL2HQ() const;
    bool GetIsL2HQ() override { return std::as_const(*this).GetIsL2HQ(); }

    // The dock buttons of both tab strips follow the lower areas: the first
    // opens or closes the lower grid (the industry grid for an index), the
    // second the information strip.
    void DoVisibleChanged();
    // The hint style for the control under the pointer.
    void FOnZorShowHint(const QWidget& control) const;
    // Red-green triangles shown on the intraday chart.
    bool GetRedGreenState() const { return FRedGreenState; }

    // --- What the chart states ask ---
    bool L2RefreshFlag() const { return FL2FlagUpdate; }
    int FPriorRightTab() const;
    int FPriorBotTab() const;
    void tmrCKOREDERSTATL2Timer() override;
    const TChartPictures& Pictures() const { return pictures_; }
    void SetAccuracyThree();
    void StopTmrIndustIdx();
    int LastChangedCode() const;

    // --- Pages and commands ---
    QWidget* Form() override { return this; }
    QWidget* Panel1() override { return parts_.Panel1; }
    void TakeBackPanel1() override;
    bool IsShowing() override;
    void FocusEdit() override;
    void Panel1Resize() override;

    // --- Control centre (WindowCentre) ---
    void SetCurAddressNo(int addressNo) override;
    void SetDisplayType(int displayType) override;
    int GetDisplayType() override;
    GraphKit::TGraphDisplayType GetDisplayType() const;
    void UpdateThemeColor() override;
    void InitData() override;
    void RightPanelInitData() override;
    bool IsMultKLine() override;
    bool IsMultKLine() const override;
    bool IsKLineDisplay() const override;
    void miMultKLineClick() override;
    void UpdateData() override;
    void TechUpdateData() override;
    void PriorTech() override;
    void NextTech() override;
    void UnsubscribeCommand(const QString& stream) override;
    void RequestL2NowDataEx() override;
    INoticeState& GetMinuteControlState() override;
    INoticeState& GetKLineControl() override;
    INoticeState& GetKLineControlTwo() override;
    INoticeState& GetTechControlState() override;
    INoticeRightState& GetRightControlState() override;
    void KLineStateInitData() override;
    void KLineTwoStateRefresh() override;
    void KLineTwoUpdateThemeColor() override;
    void KLineStateRequest() override;
    void ReqMultStock() override;

    // --- Code change and requests ---
    void CodeNumChangeTo(int codeNum) override;
    void RequestHQData() override;
    void UnsubCommand() override;
    void SaveMyFocus() override;
    void WheelChangeCodeNum(int wheelDelta) override;
    void SetCodeNumTradeTime(int codeNum, bool primary) override;
    bool IsL2Display() const override;
    void SetMultDayCodeNum(int codeNum) override;
    std::vector<int> MultDayRequestDates() const override;
    void SendHisRealCommand(int codeNum, const QString& dates) override;
    void MultDayMinuteReq(const QString& codeNum) override;
    void ReqMinuteBotEx(const QString& tabCaption) override;
    void ReqParaL2Data(const QString& techName) override;
    void ReqDDEL2Data(const QString& techName) override;
    int IntradayChartL2AddressNo() const override;
    TCodeMarket CurrentCodeMarket() const;
    bool CurrentCodeIsIndex() const override;

    // --- Timers (WindowTimers) ---
    void StartTimer(TWindowTimer timer) override;
    void StopTimer(TWindowTimer timer) override;
    void RunTimer(TWindowTimer timer) override;
    bool TimerActive(TWindowTimer timer) override;
    void tmrMajorHoldReqTimerTimer() override;
    void tmrIsPersonHoldTimerTimer() override;
    void StopDelayTimers() override;
    void StartDelayTimers() override;
    void SetMainGraphInterval(int milliseconds) override;
    void StopIndustTimers() override;

    // --- Keys ---
    void SetL2FlagUpdate(bool value) override { FL2FlagUpdate = value; }
    bool GetL2FlagUpdate() const { return FL2FlagUpdate; }
    void BeforeESC() override {}
    void AfterESC() override;
    void AltRight() override;
    void AltL1L2() override;
    void SetKeyPressActive(bool active) override;
    void ResetCursor() override;
    void InstallHintHandler() override;

    // --- Intraday chart (WindowCharts) ---
    void ShowMinuteChart() override;
    bool HaveMultMin(int codeNum) override;
    bool HaveMultMin() override;
    void SetMinuteOneDay() override;
    int MinuteDays() override;
    void MinuteClearMine() override;
    void MinuteInitCompetePrice() override;
    void SetMinuteEntered(bool entered) override;
    bool HasMineRect() override;
    void DelMineRect() override;
    bool CheckIsMultStockMultDays() override;
    bool CheckHaveWarrant(const QString& codeNum) override;
    void UpdateCurrMultStock(const QString& codeNum) override;
    void ChangeToMinuteDisplay(int codeNum) override;
    bool CheckExistMultStock(int codeNum, int& slot) override;
    void SetMultStock(int slot, int codeNum) override;
    bool IsMultIndex() override;
    void UpdateMultStockIndex(const QString& oldCode, const QString& newCode) override;
    bool MinuteIsSHCode() override;
    void SelectMinuteTab(int tab) override;
    void SetRedGreenState(bool state) override;
    void SetMultStockMultDays(bool value) override;

    // --- Code navigation and overlays (WindowNavigation) ---
    // The overlay list of the multi-stock command: codes separated by commas, "." for none.
    void SetMultStockMultDays(bool value, const QString& codes) override;
    void AddMultIndex() override;
    void AddWarrantToStockRela() override;
    // The overlay menu items and the day items (tag: days less one).
    void N36Click(int tag, bool checked) override;
    void N43Click() override;
    void MinuteMultStock();
    int Zor_MessageBox(const QString& text, const QString& caption, int buttons, int icon);
    // Whether the regional fund statistics support the security.
    bool SupportCodeNum(const QString& codeNum) override { return fundStatSupport_.SupportCodeNum(codeNum); }

    // --- K-line charts (WindowCharts) ---
    void ShowKLineChart() override;
    void ShowKLineCharts() override;
    void HideKLineTwo() override;
    void HideKLineCharts() override;
    void SetZoomFactor(int factor) override;
    void SetUseQuanDate(int date) override;
    int KLinePeriod() override;
    void SetKLineFlyData(bool allowed) override;
    bool IsMinorKLineChanged() override;
    void KLineClearMine() override;
    void KLineTwoClearMine() override;
    void SetKLineDisplayMode(int mode) override;
    void ChangKLineType() override;
    void ChangePMAGroup(int group) override;
    void SetChartPeriod(int period) override;
    void CheckWWLD() override;
    void CheckPeriodItem(int period) override;

    // --- Composite tab strip and indicators (WindowIndicatorTabs) ---
    void HideCompositeTabs() override;
    void AddMinuteTabsIndex() override;
    void AddMinuteTabsStock() override;
    void ApplyMinuteTabs() override;
    void SetCompositeTabsVisible(bool visible) override;
    void SetTechIndexTabsVisible(bool visible) override;
    void SetCompositeGroupSwitching(bool allowed) override;
    bool TemplateGroupIsEmpty() override;
    void SetTemplateGroup(const QStringList& tabs) override;
    void ActivateCompositeGroup(int group) override;
    void ShowIndexTechTab() override;
    void SetTechModuleType(int type) override;
    void SetTechPanleSize(bool templateActive) override;
    void ActivateFirstTechGroup() override;
    void FOnTechChange() override;
    // --- As the indicator tabs use it ---
    bool Level2IndicatorsAvailable() override;
    void EnterTechLayout() override;
    void SetIndicatorWorkPos(const QString& name) override;
    void CheckLevel2Tech(const QString& techName) override;
    bool IsDDETechIndex() override;
    bool IsMajorHoldTechIndex() override;
    bool IsMajorHoldTechIndex() const override;
    bool IsHoldTechIndex() override;
    bool AddressExists(const QString& name) override;
    void TickDisplayModeItem() override;
    void TickPeriodItem(int period) override;
    int ClientWidth() const override { return width(); }
    void StartConfIndexDownload(const QString& serverPath) override;
    void StartOutRemarkDownload(const QString& serverPath) override;

    // --- Menus (WindowMenus) ---
    void SetMenuVisible(TChartMenuItem item, bool visible) override;
    void SetMenuEnabled(TChartMenuItem item, bool enabled) override;
    void SetMenuChecked(TChartMenuItem item, bool checked) override;
    void SetMenuCaption(TChartMenuItem item, const QString& caption) override;
    bool MenuVisible(TChartMenuItem item) override;
    void SetFQCheck(const QString& method) override;
    void FixedQuanClick() override;
    void SetMenuItemCheck() override;
    void SetDelMultStockEnabled(bool value) override;
    QAction& MenuItem(TChartMenuItem item);
    TChartMenu& Menu();
    void expnl1ContextPopup(QContextMenuEvent& event);
    // --- As the chart menu uses it ---
    bool IsEnter() override;
    void FOnChangeToMultK() override;
    void ShowScopeAggr(bool show) override;
    void ShowDrawLineToolAt(QPoint topLeft) override;
    int DrawLineToolWidth() override;
    // --- Range statistics (WindowRangeStat) ---
    void RegHisIndexData(int codeNum, THistoryPeriod period) override;
    QRect ScopeAggrRect() override;
    QImage ScopeAggrPole() override;
    TScopeAggrColours ScopeAggrColours() override;
    void N40Click() override;
    void N44Click() override;
    void N45Click() override;
    void N15Click() override;
    void N16Click() override;
    std::vector<int> GroupCodes(const QString& group) override;
    void SaveGroup(const QString& group, const std::vector<int>& codes) override;
    int GroupLimit() override;
    QStringList GetDefineModuleList() override;

    // --- Chart control events (WindowChartEvents) ---
    TChartEvents& Events();
    bool CursorIsDefault() override;
    ZorControl::TL1Vcl* CurPricePanel() override;
    bool AreaStatShown() override;
    void ShowKLineFly(bool show, int pos) override;
    void ShowKLineFlyTwo(bool show, int pos) override;
    void ShowMinuteFly() override;
    void ShowQuanInfo(int codeNum, int quanNum) override;
    void ShowTechParam(const QString& techName) override;
    void ShowTechNotes(const QString& file) override;

    // --- What the command items ask (WindowAsCommands) ---
    void TechStateInitData() override;
    void ClickPeriodItem(int period) override;
    void SetKLineType(int type) override;
    void SetDrawingMode(int mode) override;
    void ShowDrawLineTool() override;
    bool GetShowChip() override;
    void SetShowChip(bool show) override;
    void SetScopeStatType(int type) override;
    bool KLineOneVisible() override;
    void DrawKLineOne() override;

    // What the K-line shape operations reach (WindowKShape.cpp), through KShapeFace.
    IKShapeWindow& KShapeFace();
    ZorControl::TKLineVcl& KLineOne();
    ZorControl::TTechVcl& TechVcl1();
    void UpdateIndicatorData();
    void SetNoQuanChecked(bool checked);
    void SelectMacdTab();
    std::optional<TQuanData> StockQuan(int codeNum);
    void MakeCodeCurrent(int codeNum);
    void EnterKLinePage();
    TStockShape ShapeOf(int codeNum);
    void ResetIndiFirstDate() override;
    int GetUseQuanMethod() override;
    void SetUseQuanMethod(int method) override;
    int GetUseQuanDate() override;
    bool GetAutoQuan() override;
    void SetAutoQuan(bool autoQuan) override;
    void ShowMACfg(const QString& name) override;
    void ShowMultStockChooser(const QString& codes) override;
    void SetTechName(const QString& name) override;
    void ShowOuterPanelTab(const QString& name) override;
    bool MinuteIsIndex() override;
    void SetMinuteGraphDays(int days) override;
    void InitMultMinuteData() override;
    int MaxMultStock() override;
    QString GetMultStock(int slot) override;
    void DelMultStockMultDays() override;
    void ShowL2Bot() override;
    void ShowHugeBill() override;
    void ShowRightHugeBill() override;
    void ShowDrawBillInstance() override;
    void ShowEveryBill() override;
    void ShowPercentBill() override;
    void CheckRelationBid() override;
    void ChangOrderTotal() override;
    bool MenuEnabled(TChartMenuItem item) override;

    // --- Floating windows and tool bars (WindowFloating) ---
    // Show true makes the window on the first call and shows it following x
    // from the second on; false frees it.
    void ShowMinuteFly(bool show, int x);
    void ShowAreaStatDlg(bool show, int x) override;
    void HideDrawLineTool() override;
    void FreeAreaStat() override;
    void HideAreaStat() override;
    void HideKLineFlyWindows() override;
    void HideMinuteFlyWindow() override;
    void HideFlyWin() override;
    void HideTransPanel() override;
    void FreeFlyWindowTwo() override;
    void FreeKLineFlyWindows() override;
    void FreeMinuteFlyWindow() override;
    void RepaintFlyWindow() override;
    void RepaintFlyWindowTwo() override;
    void RepaintAreaStat() override;
    void HideFlyWindowTwo() override;
    void ShowTransPanel(TTransPanelType kind, int x) override;
    bool TransPanelVisible() override;

    // --- Docks, folding and the two-chart K-line mode (WindowFloating) ---
    TChartDocks& Docks() { return *docks_; }
    void FMinuteTabsOnChange(int newTab, bool& allowChange);
    void FOnGraphDockBtnZoomClick();
    void SetMultKLine(bool value) override;
    void FOnHideL1Click() override;
    void FOnHideL2Click() override;
    void FOnHideBotClick() override;
    void SetCurPricePanel(ZorControl::TL1Vcl* panel) override;
    void FOnIndustBidDockClicked() override;
    bool InfoStripSwitchable() override;
    void SendIndustrySort(const QString& params) override;
    void SendJHJJData() override;
    void SetCurCodeNum(int codeNum) override;
    void EnterAddressByName(const QString& name, const QString& param) override;
    void ShowSecondCodeInfo(int codeNum) override;
    void SetSecondSlotCode(int codeNum) override;
    void TechStateRefresh() override;
    void SetMenuMinuteOneDay() override;
    bool IsLevel2Code() override;
    bool IsWarrantCode() override;
    bool IsLevel2IndexCode() override;

    // --- Theme ---
    int GetInfoFormCtrlTag() const;
    void SetDrawLineToolTheme(const QList<QPixmap>& images, const QImage& background,
                              ZorControl::TColor border);
    void MarkPriceColorStale() override;
    void ReadColor() override;
    void UpdatPanelRelaInfoColor() override;
    void L2BotGetCurSkinColor() override;

    // --- Price panels ---
    void CheckScrollBar() override;
    void RTabIndexChange() override;
    void ReflushRight() override;
    bool ShowShortLineOptions() override;
    void SendShortLineCommand(bool subscribe) override;

    // --- Industry, related and information panes (WindowIndustry) ---
    void ResetRelaRect() override;
    void GetInductIndexRela(const QString& codeNum) override;
    void RefreshIndustIdxData() override;
    void RefreshIndustIdxDetailData() override;
    void RefreshIndustRelatData() override;
    void RefreshIndustDetRelaUpRate() override;
    void RefreshPreName() override;
    QString GetRelationCodes() override;
    QString GetIndustCodes() override;
    // Rebuilds the related-quote grid's group menu for the current code.
    // The code whose information file ReqRelaInfo last gave; empty when none.
    QString FRelaInfoCode() const;
    ZorControl::TL1Vcl& GetCurPricePanel();
    void SetIndustDblClicked(bool value);
    void lblOpenInfoFormClick() override;
    void ReqRelaInfo(const QString& id, QString& serverPath) override;
    void StartRelaInfoDownload(const QString& serverPath) override;
    void FPanelRelaInfoCaptionUp() override;

    // --- Information strip and file downloads (WindowInfoStrip) ---
    TInfoStrip& InfoStrip() { return *infoStrip_; }
    TInfoCodeFacts CurrentCodeFacts() const;
    QString ReadMemIniStr(const QString& key, const QString& def) const;
    QString GetRelaInfoCode() const { return FRelaInfoCode(); }
    void NavigateCurStock();
    void StopIndustRelationTimer();
    void UpdateImgInfoFormCtrl(int index);
    void ShowInfoRelaDetail(const TInfoRelaDetail& detail);
    // The item the news detail dialog was last asked to show.
    const TInfoRelaDetail& LastInfoRelaDetail() const { return lastInfoRelaDetail_; }
    // The fold button and the second dock buttons of both tab strips.
    void imgInfoFormCtrlClick();

    // --- Level-2 panes and short-line signals (WindowLevel2) ---
    void FillPieBillData() override;
    void ReflushL2BuySelLeaveOrderBill() override;
    void ReflushL2DDEData() override;
    void ReflushL2OrderBuyQueue() override;
    void ReflushL2OrderSelQueue() override;
    void ReflushL2StepDealData();
    std::shared_ptr<L2QuoteStore::TL2StockData> CurrentL2Stock();
    L2QuoteStore::TL2LeaveOrderItemsArray LeaveOrderList();
    void EmptyL2ShortTrvItem() override;
    void tmrShortTrvTimer(QObject* sender) override;

    // --- Notices (WindowAsNotices) ---
    bool CheckMultIndexDateArray(int codeNum) override;
    bool CheckMultStockDateArray(int codeNum) override;
    int CheckSendCommand(int codeNum, int date) override;
    void CheckRefreshStockInfo() override;
    void asyndwndtntcrlDataDownCKKLineMineDataChange(QObject* sender, int value) override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void filterPartEvent(QObject* watched, QEvent& event);
    // The window filters the part's events until it goes.
    void watch(QWidget* part);

private:
    // The theme's colours for the ex-rights dialogs.
    TQuanDialogColours QuanDialogColours() const;
    void installHints();
    void watchVisibility();
    void wirePricePanels();
    void wireLowerGrid();
    void buildCompositeTabs();
    void wireRelatedGrids();
    void wireOverlays();
    void wireDocks();
    void wireInfoStrip();
    void applyUserRedGreenState();

    std::shared_ptr<GraphKit::TMinuteGraphDM> dataModule_;
    TChartParts parts_;
    std::unique_ptr<GraphKit::TZorHintInstaller> hints_;
    TPriceAccuracy accuracy_;
    TChartPictures pictures_;
    std::unique_ptr<TWindowFaces> faces_;
    std::unique_ptr<TWindowCentre> centre_;
    std::unique_ptr<TModuleChartSecurity> security_;
    std::unique_ptr<TStoreQuoteRequests> quoteRequests_;
    std::unique_ptr<TQtCoalesceClock> clock_;
    std::unique_ptr<TChartLayout> layout_;
    std::unique_ptr<TPricePanelSwitch> panels_;
    std::unique_ptr<TPanelEvents> panelEvents_;
    std::unique_ptr<TPanelData> panelData_;
    std::unique_ptr<TCodeChange> codeChange_;
    std::unique_ptr<TChartNotices> notices_;
    std::unique_ptr<TChartKeys> keys_;
    std::unique_ptr<TIndicatorTabs> indicatorTabs_;
    std::unique_ptr<TIntradayOverlays> overlays_;
    std::unique_ptr<TMinuteTabLists> minuteTabs_;
    TFundStatSupport fundStatSupport_;
    std::unique_ptr<TChartDocks> docks_;
    std::unique_ptr<TFloatingWindows> floating_;
    std::unique_ptr<TMiniGraphs> miniGraphs_;
    std::unique_ptr<TLevel2Panes> level2Panes_;
    std::unique_ptr<TRelatedTypeLists> typeLists_;
    std::unique_ptr<TRelatedSecurities> related_;
    std::unique_ptr<TIndustryPanes> industry_;
    std::unique_ptr<TShortLineList> shortLines_;  // what the level-2 panel's short-line tab lists
    TThemeFormParts themeForm_;
    std::unique_ptr<TChartTheme> theme_;
    std::unique_ptr<TInfoStrip> infoStrip_;
    std::unique_ptr<TInfoDownloads> infoDownloads_;
    TInfoRelaDetail lastInfoRelaDetail_;
    std::unique_ptr<TSaveAndEmptyHisData> FSaveHisData;
    std::unique_ptr<TChartMenu> menu_;
    std::unique_ptr<TRangeStat> rangeStat_;
    std::unique_ptr<TQuanDialogs> quanDialogs_;
    TDrawLineTool* drawLineTool_ = nullptr;  // a child of Panel1
    std::unique_ptr<TChartEvents> events_;
    std::vector<QWidget*> watched_;
    // Zero wide and read-only: takes the keyboard focus for the key-press component.
    QLineEdit* edt_Focus = nullptr;

    bool FL2FlagUpdate = true;
    bool FRedGreenState = false;
    bool FTechTitleOn = false;
    int FPriorRightTab_ = 0;
    int FMultDayCodeNum = 0;
};

// Makes the package's window and hands it to the package entry as its window
// maker; done once when the library is loaded.
void RegisterIntradayChartL2WL();

}  // namespace IntradayChartL2

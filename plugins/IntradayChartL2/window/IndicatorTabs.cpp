/*
 * Keeps the indicator pane, the composite tab strip and the level-2 data timers in step. Tab
 * clicks enter through FTechIndexTabOnChange, title switches through FOnTitleChange, and changes
 * that begin in the pane through FOnTechChange, which moves the strip to match. The template paths
 * also set a module type on both the K-line chart and the pane and choose which statistics timers
 * run. Index codes take a further path with a translucent panel and file downloads.
 */
#include "IntradayChartL2/window/IndicatorTabs.h"

#include "IntradayChartL2/control/RequestTerms.h"
#include "IntradayChartL2/parts/ChartParts.h"
#include "IntradayChartL2/parts/IndicatorTabsWindow.h"
#include "IntradayChartL2/parts/detail/Shown.h"
#include "IntradayChartL2/window/LinkageFiles.h"
#include "IntradayChartL2/window/detail/TechModules.h"

#include "GraphKit/klinegraph/KLineNames.h"
#include "GraphKit/tabs/CompositeTabs.h"
#include "GraphKit/tabs/TabParam.h"
#include "ZorControl/kline/tech/vcl/TechVcl.h"
#include "ZorControl/kline/vcl/KLineVcl.h"
#include "ZorControl/quote/panel/L1Vcl.h"

namespace IntradayChartL2 {
namespace {

constexpr int TabsIndicatorGroup = 0;
constexpr int TabsTemplateGroup = 1;
// The template group's third tab is listed but never chosen.
constexpr int TabsUnselectableTemplateTab = 2;
constexpr int TabsPlainModule = 0;
// Where the translucent panel goes, from the window's right edge, without a level-2 panel.
constexpr int TabsTransPanelRightRoom = 260;

const QString TabsMainHoldTab = QStringLiteral("主力持仓");
const QString TabsDDETab = QStringLiteral("DDE＋决策");
const QString TabsMainHoldAddress = QStringLiteral("主力持仓技术指标");
const QString TabsDDEAddress = QStringLiteral("DDE技术指标");

bool TabsIsTemplateName(const QString& name)
{
    return name == TabsMainHoldTab || name == QStringLiteral("DDE+") || name == TabsDDETab;
}

}  // namespace

TIndicatorTabs::TIndicatorTabs(const TChartParts& parts, IIndicatorTabsWindow& window)
    : parts_(parts), window_(window)
{
}

bool TIndicatorTabs::CheckLevel2Tech(const QString& name)
{
    // The window is asked only for level-2 names. The mark is written on each call, so going from
    // an unavailable indicator to an ordinary one clears it.
    const bool notAvailable = GraphKit::IsL2TechName(name) && !window_.Level2IndicatorsAvailable();
    parts_.TechVcl1->SetTechNA(notAvailable);
    return !notAvailable;
}

void TIndicatorTabs::CheckTechLayout()
{
    if (parts_.TechVcl1->isHidden())
        window_.EnterTechLayout();
}

void TIndicatorTabs::CheckTechTabs(const QString& name)
{
    GraphKit::TCompositeTabs& tabs = *parts_.FCompositeTabs;
    if (tabs.isHidden()) {
        tabs.show();
        window_.Panel1Resize();
    }
    if (!TabsIsTemplateName(name)) {
        // The name is looked up in whichever group is active; one that isn't listed there gives
        // index -1.
        if (GraphKit::TTabParam* group = tabs.GetActiveTabParam())
            group->SetTabIndex(int(group->Tabs().Strings().indexOf(name)));
    } else {
        // The templates are reached through the strip's title.
        if (!tabs.TitleCanChange(TabsTemplateGroup))
            return;
        GraphKit::TTabParam& templates = *tabs.GetTabParam(TabsTemplateGroup);
        tabs.SetActiveTabParam(&templates);
        // The DDE tab's position depends on the main-hold tab before it: "DDE＋决策" selects tab 1
        // when the main-hold address exists and tab 0 when it doesn't.
        const bool mainHoldListed = window_.AddressExists(TabsMainHoldAddress);
        templates.SetTabIndex(name != TabsMainHoldTab && mainHoldListed ? 1 : 0);
        parts_.TechVcl1->SetTechName(name);
    }
    CheckTechLayout();
}

void TIndicatorTabs::FOnTechChange()
{
    // The name is read once, before the strip is moved, because selecting a tab may itself change
    // the pane's indicator.
    const QString name = parts_.TechVcl1->GetTechName();
    CheckTechTabs(name);
    window_.SetIndicatorWorkPos(name);
    CheckLevel2Tech(name);
    // Needed although CheckTechTabs ends with the same call: that method returns early when the
    // title can't change. A second call does nothing once the pane is visible.
    CheckTechLayout();
}

void TIndicatorTabs::FTechIndexTabOnChange(int newTab, bool& allowChange)
{
    // Outside the K-line display, for a negative index or without an active group the event is
    // ignored and allowChange keeps the caller's value.
    GraphKit::TTabParam* group = parts_.FCompositeTabs->GetActiveTabParam();
    if (!window_.IsKLineDisplay() || newTab < 0 || !group)
        return;
    const bool templates = templateGroupActive();
    if (templates && newTab == TabsUnselectableTemplateTab) {
        allowChange = false;
        return;
    }
    const QString name = group->Tabs().Get(newTab);
    // The tab change itself still goes through for an unavailable indicator: the pane carries the
    // mark and a template still switches its module, but the name, the work position and the data
    // requests below are skipped.
    if (!CheckLevel2Tech(name)) {
        CheckTechLayout();
        if (templates)
            templateStep(newTab);
        return;
    }
    window_.SetIndicatorWorkPos(name);
    if (templates) {
        FTechTabChanged = true;
        templateStep(newTab);
    } else if (window_.CurrentCodeIsIndex()) {
        indexTabChosen(name);
    }
    requestHoldData(name);
    // The period is ticked before the indicator name is set and the data updated, so that the
    // update below works with the month or day period.
    if (name == ConfidenceTabCaption)
        window_.TickPeriodItem(ZorControl::hpMonth);
    else if (name == LinkageTabCaption)
        window_.TickPeriodItem(ZorControl::hpDay);
    parts_.TechVcl1->SetTechName(name);
    if (IsBigOrderIndicator(name)) {
        window_.tmrCKOREDERSTATL2Timer();
        window_.ReqParaL2Data(name);
    }
    window_.TechUpdateData();
    parts_.KLineOne->update();
}

// The indicator group's confidence and linkage tabs of an index come with the
// translucent panel and their monthly files.
void TIndicatorTabs::indexTabChosen(const QString& name)
{
    // The cursor decides only whether the panel opens; the download starts either way. Any other
    // tab of an index hides a panel left open.
    const bool cursorShown = parts_.KLineOne->Cursor.ShowCursor;
    if (name == ConfidenceTabCaption) {
        window_.TickPeriodItem(ZorControl::hpMonth);
        if (cursorShown)
            window_.ShowTransPanel(tptInvestIndex, transPanelLeft());
        window_.StartConfIndexDownload(ConfIndexServerFile);
    } else if (name == LinkageTabCaption) {
        if (cursorShown)
            window_.ShowTransPanel(tptOutMarket, transPanelLeft());
        window_.StartOutRemarkDownload(OutRemarkServerFile);
    } else if (window_.TransPanelVisible()) {
        window_.HideTransPanel();
    }
}

int TIndicatorTabs::transPanelLeft() const
{
    const ZorControl::TL1Vcl* level2 = parts_.L2Vcl1;
    // With the level-2 panel shown, the translucent panel starts at that panel's left edge;
    // otherwise a client width of 1000 gives 1000 - 260 = 740.
    return IsShown(level2) ? level2->x() : window_.ClientWidth() - TabsTransPanelRightRoom;
}

void TIndicatorTabs::requestHoldData(const QString& name)
{
    // Both templates need the holder timers and the "DDX" data; only the DDE tab also runs the DDE
    // timer. Other names request nothing.
    if (name != TabsDDETab && name != TabsMainHoldTab)
        return;
    window_.RunTimer(TWindowTimer::tmrMajorHoldReqTimer);
    window_.RunTimer(TWindowTimer::tmrIsPersonHold);
    window_.ReqDDEL2Data(QStringLiteral("DDX"));
    if (name == TabsDDETab)
        window_.RunTimer(TWindowTimer::tmrCKDDEL2);
}

// Maps a template tab to its module. Tab 0 means main hold only while that address exists; without
// it, tab 0 falls to the last branch and means DDE, matching the index choice in CheckTechTabs.
void TIndicatorTabs::templateStep(int tab)
{
    if (tab == TabsUnselectableTemplateTab) {
        setModule(TabsPlainModule);
        showIndicatorTab();
    } else if (tab == 0 && window_.AddressExists(TabsMainHoldAddress)) {
        setModule(MainHoldModule);
        window_.RunTimer(TWindowTimer::tmrCKMAINHOLDSTATL2);
        window_.RunTimer(TWindowTimer::tmrCKDISPERSEHOLDSTATL2);
    } else {
        setModule(DDEModule);
        // The main-hold and dispersed-hold timers serve the other template, so they are stopped
        // before the big-order timer starts.
        stopHoldStatistics();
        startNow(TWindowTimer::tmrCKOREDERSTATL2);
    }
    parts_.TechVcl1->update();
}

void TIndicatorTabs::FOnTitleChange(int newGroup, bool& allowChange)
{
    // One of the two template addresses is enough to allow the switch; with neither, it is refused
    // before any state changes.
    if (!window_.AddressExists(TabsMainHoldAddress) && !window_.AddressExists(TabsDDEAddress)) {
        allowChange = false;
        return;
    }
    ZorControl::TKLineVcl& chart = *parts_.KLineOne;
    // The templates and indicators need the pane, so a display mode without it is changed first.
    // Both directions of the title switch pass through here.
    if (chart.Data.GetKLineDisplayMode() != ZorControl::kdmKVT) {
        parts_.TechVcl1->show();
        chart.Data.SetKLineDisplayMode(ZorControl::kdmKVT);
        window_.TickDisplayModeItem();
        window_.EnterTechLayout();
    }
    FTechTitleOn = newGroup == TabsTemplateGroup;
    if (FTechTitleOn)
        titleOn();
    else
        titleOff();
    window_.TechUpdateData();
}

void TIndicatorTabs::titleOn()
{
    window_.SetTechPanleSize(true);
    window_.HideTransPanel();
    // Relies on the template group existing, since the pointer is used without a test. The tab
    // text, not its index, picks the template, because the index shifts with the addresses
    // present.
    const QString tab = parts_.FCompositeTabs->GetTabParam(TabsTemplateGroup)->GetActiveTab();
    setRunning(TWindowTimer::tmrIsPersonHold, tab == TabsMainHoldTab);
    setRunning(TWindowTimer::tmrCKDDEL2, tab == TabsDDETab);
    if (tab == TabsMainHoldTab) {
        setModule(MainHoldModule);
        startNow(TWindowTimer::tmrIsPersonHold);
        window_.RunTimer(TWindowTimer::tmrMajorHoldReqTimer);
        // The two statistics timers are handled as a pair: if the first is active, both are left
        // as they are and their intervals aren't restarted.
        if (!window_.TimerActive(TWindowTimer::tmrCKMAINHOLDSTATL2)) {
            startNow(TWindowTimer::tmrCKMAINHOLDSTATL2);
            startNow(TWindowTimer::tmrCKDISPERSEHOLDSTATL2);
        }
    } else if (tab.isEmpty() || tab == TabsDDETab) {
        // An empty tab text counts as DDE. In that case setRunning above has just stopped the DDE
        // timer, and startNow here starts it again.
        setModule(DDEModule);
        startNow(TWindowTimer::tmrCKDDEL2);
        stopHoldStatistics();
    } else {
        showIndicatorTab();
    }
}

void TIndicatorTabs::titleOff()
{
    setModule(TabsPlainModule);
    window_.SetTechPanleSize(false);
    // While the templates were on, the pane could carry a template's name, so the indicator
    // group's own active tab is put back after the module is reset.
    parts_.TechVcl1->SetTechName(parts_.FCompositeTabs->GetTabParam(TabsIndicatorGroup)->GetActiveTab());
    parts_.TechVcl1->update();
    window_.StopTimer(TWindowTimer::tmrIsPersonHold);
    stopHoldStatistics();
}

// The pane shows the indicator group's tab when it shows something else.
void TIndicatorTabs::showIndicatorTab()
{
    const QString name = parts_.FCompositeTabs->GetTabParam(TabsIndicatorGroup)->GetActiveTab();
    // Stops here when the pane already shows that indicator, which saves a data update.
    if (parts_.TechVcl1->GetTechName() == name)
        return;
    parts_.TechVcl1->SetTechName(name);
    window_.TechUpdateData();
}

void TIndicatorTabs::setModule(int module)
{
    // Chart and pane hold separate copies of the module type; setting both here keeps them equal.
    parts_.KLineOne->TechModuleType = module;
    parts_.TechVcl1->TechModuleType = module;
}

void TIndicatorTabs::startNow(TWindowTimer timer)
{
    // Starts the timer before running it; requestHoldData and templateStep also use RunTimer
    // alone, where the timer's started state is left to others.
    window_.StartTimer(timer);
    window_.RunTimer(timer);
}

void TIndicatorTabs::setRunning(TWindowTimer timer, bool running)
{
    if (running)
        window_.StartTimer(timer);
    else
        window_.StopTimer(timer);
}

void TIndicatorTabs::stopHoldStatistics()
{
    window_.StopTimer(TWindowTimer::tmrCKMAINHOLDSTATL2);
    window_.StopTimer(TWindowTimer::tmrCKDISPERSEHOLDSTATL2);
}

bool TIndicatorTabs::templateGroupActive() const
{
    const GraphKit::TTabParam* group = parts_.FCompositeTabs->GetTabParam(TabsTemplateGroup);
    // A missing template group counts as inactive, so tab events are then handled as indicator
    // tabs.
    return group && group->GetActive();
}

}  // namespace IntradayChartL2

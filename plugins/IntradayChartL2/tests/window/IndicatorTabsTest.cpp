// The composite strip under the K-line chart: a tab of the indicator group
// shows its indicator, a level-2 indicator only where the code has level-2
// data; the template group's title and tabs choose the main-hold or DDE
// template and the timers of their level-2 data.
#include "IntradayChartL2/parts/ChartParts.h"
#include "IntradayChartL2/parts/IndicatorTabsWindow.h"
#include "IntradayChartL2/window/CompositeTabGroups.h"
#include "IntradayChartL2/window/IndicatorTabs.h"

#include "GraphKit/tabs/CompositeTabs.h"
#include "GraphKit/tabs/TabParam.h"
#include "ZorControl/kline/tech/vcl/TechVcl.h"
#include "ZorControl/kline/vcl/KLineVcl.h"
#include "ZorControl/quote/panel/L1Vcl.h"

#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using IntradayChartL2::TIndicatorTabs;
using IntradayChartL2::TTransPanelType;
using IntradayChartL2::TWindowTimer;

// Gives readable names for the timers the tests expect. Any other timer comes out as its number,
// so an unexpected one still shows up in a failed comparison.
QString TimerName(TWindowTimer timer)
{
    switch (timer) {
    case TWindowTimer::tmrCKOREDERSTATL2: return QStringLiteral("tmrCKOREDERSTATL2");
    case TWindowTimer::tmrCKMAINHOLDSTATL2: return QStringLiteral("tmrCKMAINHOLDSTATL2");
    case TWindowTimer::tmrCKDISPERSEHOLDSTATL2: return QStringLiteral("tmrCKDISPERSEHOLDSTATL2");
    case TWindowTimer::tmrIsPersonHold: return QStringLiteral("tmrIsPersonHold");
    case TWindowTimer::tmrCKDDEL2: return QStringLiteral("tmrCKDDEL2");
    case TWindowTimer::tmrMajorHoldReqTimer: return QStringLiteral("tmrMajorHoldReqTimer");
    default: return QString::number(int(timer));
    }
}

// Keeps two separate records. Requests go to calls in order; StartTimer and StopTimer change
// running and leave calls alone. A test can thus check the order of the work and the timers left
// running independently.
class TabsWindow : public IntradayChartL2::IIndicatorTabsWindow {
public:
    bool IsKLineDisplay() const override { return kLineDisplay; }
    bool Level2IndicatorsAvailable() override { return level2; }
    void EnterTechLayout() override { calls << QStringLiteral("EnterTechLayout"); }
    void SetIndicatorWorkPos(const QString& name) override { calls << QStringLiteral("WorkPos ") + name; }
    void tmrCKOREDERSTATL2Timer() override { calls << QStringLiteral("tmrCKOREDERSTATL2Timer"); }
    void ReqParaL2Data(const QString& name) override { calls << QStringLiteral("ReqParaL2Data ") + name; }
    void TechUpdateData() override { calls << QStringLiteral("TechUpdateData"); }
    void Panel1Resize() override { calls << QStringLiteral("Panel1Resize"); }
    bool CurrentCodeIsIndex() const override { return index; }
    bool AddressExists(const QString& name) override { return addresses.contains(name); }
    void TickDisplayModeItem() override { calls << QStringLiteral("TickDisplayModeItem"); }
    void TickPeriodItem(int period) override { calls << QStringLiteral("TickPeriodItem %1").arg(period); }
    void ReqDDEL2Data(const QString& name) override { calls << QStringLiteral("ReqDDEL2Data ") + name; }
    void SetTechPanleSize(bool big) override { calls << QStringLiteral("SetTechPanleSize %1").arg(big); }
    // A timer started twice is one running timer, as with QTimer.
    void StartTimer(TWindowTimer timer) override
    {
        if (!running.contains(timer))
            running << timer;
    }
    // Stopping a timer that is not running changes nothing.
    void StopTimer(TWindowTimer timer) override { running.removeAll(timer); }
    // Notes the run without starting the timer, so "Run" in calls says nothing about whether it is
    // in running.
    void RunTimer(TWindowTimer timer) override { calls << QStringLiteral("Run ") + TimerName(timer); }
    bool TimerActive(TWindowTimer timer) override { return running.contains(timer); }
    // Does not set transPanelVisible; a test that needs the panel open sets that field itself.
    void ShowTransPanel(TTransPanelType kind, int x) override
    {
        calls << QStringLiteral("ShowTransPanel %1 %2").arg(int(kind)).arg(x);
    }
    void HideTransPanel() override { calls << QStringLiteral("HideTransPanel"); }
    bool TransPanelVisible() override { return transPanelVisible; }
    // The names of the running timers, sorted.
    QStringList Running() const
    {
        QStringList names;
        for (TWindowTimer timer : running)
            names << TimerName(timer);
        // Sorting makes the expected lists independent of the order in which the timers were
        // started.
        names.sort();
        return names;
    }
    int ClientWidth() const override { return 1000; }
    void StartConfIndexDownload(const QString& path) override { calls << QStringLiteral("ConfIndex ") + path; }
    void StartOutRemarkDownload(const QString& path) override { calls << QStringLiteral("OutRemark ") + path; }

    bool kLineDisplay = true;
    bool level2 = false;
    bool index = false;
    bool transPanelVisible = false;
    // Both template addresses exist unless a test clears the list, so by default the title may
    // switch to the template group.
    QStringList addresses{QStringLiteral("主力持仓技术指标"), QStringLiteral("DDE技术指标")};
    QList<TWindowTimer> running;
    QStringList calls;
};

class IndicatorTabsTest : public ::testing::Test {
protected:
    // tabs is built before this body runs, so it has to read the part pointers when they are used.
    // The filter given to BuildCompositeTabGroups accepts every name, and the pane starts on MACD,
    // which the tests use as the sign that nothing was changed.
    IndicatorTabsTest()
    {
        parts.TechVcl1 = &pane;
        parts.KLineOne = &chart;
        parts.FCompositeTabs = &strip;
        parts.L2Vcl1 = &level2Panel;
        level2Panel.hide();
        IntradayChartL2::BuildCompositeTabGroups(strip, [](const QString&) { return true; },
                                                 {QStringLiteral("MACD"), QStringLiteral("KDJ")});
        pane.SetTechName(QStringLiteral("MACD"));
    }

    // Looks in the first group alone and gives -1 for a missing name. The handler ignores -1, so a
    // misspelt name in a test shows up as an empty list of calls.
    int tabOf(const QString& name) const
    {
        return int(strip.GetTabParam(0)->Tabs().Strings().indexOf(name));
    }
    // Calls the handler directly with the tab's number; the strip's own current tab is not moved.
    void choose(const QString& name)
    {
        bool allowChange = true;
        tabs.FTechIndexTabOnChange(tabOf(name), allowChange);
    }

    QWidget form;
    ZorControl::TTechVcl pane{&form};
    ZorControl::TKLineVcl chart{&form};
    GraphKit::TCompositeTabs strip{&form};
    ZorControl::TL1Vcl level2Panel{&form};
    IntradayChartL2::TChartParts parts;
    TabsWindow window;
    TIndicatorTabs tabs{parts, window};
};

// The working position is recorded before the data update, and a plain indicator asks for no
// level-2 data.
TEST_F(IndicatorTabsTest, ATabChosenShowsItsIndicator)
{
    choose(QStringLiteral("KDJ"));
    EXPECT_EQ(pane.GetTechName(), QStringLiteral("KDJ"));
    EXPECT_EQ(window.calls, QStringList({"WorkPos KDJ", "TechUpdateData"}));
}

TEST_F(IndicatorTabsTest, ABigOrderIndicatorNeedsLevel2Data)
{
    // Without level-2 data the pane keeps MACD, is marked not available and just its layout is
    // entered. With the data the indicator is shown, and its statistics and level-2 values are
    // asked for before the update.
    const struct {
        bool level2;
        QString shown;
        QStringList calls;
    } cases[] = {
        {false, QStringLiteral("MACD"), {"EnterTechLayout"}},
        {true, QStringLiteral("大单买入"),
         {"WorkPos 大单买入", "tmrCKOREDERSTATL2Timer", "ReqParaL2Data 大单买入", "TechUpdateData"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level2);
        window.level2 = c.level2;
        window.calls.clear();
        // Both rounds share one pane, so it is put back to MACD and hidden before each choice.
        pane.SetTechName(QStringLiteral("MACD"));
        pane.hide();
        choose(QStringLiteral("大单买入"));
        EXPECT_EQ(pane.GetTechName(), c.shown);
        EXPECT_EQ(pane.GetTechNA(), !c.level2);
        EXPECT_EQ(window.calls, c.calls);
    }
}

// Checks two guards one after the other: a tab number of -1 in the K-line display, then a valid
// tab outside that display.
TEST_F(IndicatorTabsTest, OutsideTheKLineDisplayOrWithoutATabNothingHappens)
{
    bool allowChange = true;
    tabs.FTechIndexTabOnChange(-1, allowChange);
    window.kLineDisplay = false;
    choose(QStringLiteral("KDJ"));
    EXPECT_EQ(pane.GetTechName(), QStringLiteral("MACD"));
    EXPECT_TRUE(window.calls.isEmpty());
}

// The opposite direction to a tab click: the pane has its indicator and the strip has to catch up.
// The strip is shown, KDJ becomes its tab and the not-available mark is cleared. No TechUpdateData
// is requested, unlike after a click.
TEST_F(IndicatorTabsTest, TheStripFollowsThePanesIndicator)
{
    strip.hide();
    pane.SetTechName(QStringLiteral("KDJ"));
    pane.SetTechNA(true);
    tabs.FOnTechChange();
    EXPECT_FALSE(strip.isHidden());
    EXPECT_EQ(strip.GetTabParam(0)->GetTabIndex(), tabOf(QStringLiteral("KDJ")));
    EXPECT_FALSE(pane.GetTechNA());
    EXPECT_EQ(window.calls, QStringList({"Panel1Resize", "WorkPos KDJ"}));
}

}  // namespace

namespace {

// --- Confidence and linkage tabs of an index ---

TEST_F(IndicatorTabsTest, ConfidenceTabOfAnIndexTicksTheMonthAndFetchesItsFileEachTime)
{
    window.index = true;
    // Replaces the first group's tabs, since the fixture's list was built with MACD and KDJ as its
    // indicators.
    strip.GetTabParam(0)->SetTabList({QStringLiteral("MACD"), QStringLiteral("ICI"), QStringLiteral("联动系数")});
    chart.Cursor.ShowCursor = true;
    // The second round expects the same calls in full, so choosing the tab again must fetch the
    // file again. The panel's place, 740, is 260 less than the ClientWidth() of 1000.
    for (int time = 0; time < 2; ++time) {
        window.calls.clear();
        choose(QStringLiteral("ICI"));
        const QStringList expected{"WorkPos ICI",
                                   "TickPeriodItem 3",
                                   "ShowTransPanel 1 740",
                                   "ConfIndex KTLV\\XGXT\\大盘导航\\XXZS.Dat",
                                   "TickPeriodItem 3",
                                   "TechUpdateData"};
        EXPECT_EQ(window.calls, expected);
    }
    window.calls.clear();
    chart.Cursor.ShowCursor = false;
    choose(QStringLiteral("联动系数"));
    // The linkage tab ticks period 1 where the confidence tab ticks 3, and it fetches a file of
    // its own.
    const QStringList expected{"WorkPos 联动系数", "OutRemark KTLV\\XGXT\\大盘导航\\WWZSLD.Dat",
                               "TickPeriodItem 1", "TechUpdateData"};
    EXPECT_EQ(window.calls, expected);

    window.calls.clear();
    // With the panel open, going to an ordinary indicator asks for it to be hidden. The same
    // choice with the panel closed makes no such request.
    window.transPanelVisible = true;
    choose(QStringLiteral("MACD"));
    EXPECT_EQ(window.calls, QStringList({"WorkPos MACD", "HideTransPanel", "TechUpdateData"}));
}

// --- Template group ---

class TemplateTabsTest : public IndicatorTabsTest {
protected:
    // Gives the second group a fixed set of three tabs, so the tests can name a template by
    // number: 0 main hold, 1 DDE, 2 general. SecondGroupEnabled has to be on for CheckTechTabs to
    // reach that group.
    TemplateTabsTest()
    {
        strip.GetTabParam(1)->SetTabList(
            {QStringLiteral("主力持仓"), QStringLiteral("DDE＋决策"), QStringLiteral("通用模板")});
        strip.SecondGroupEnabled = true;
    }
    // The template group is made active first, because the handler's tab number counts within the
    // active group. The calls are cleared after that, so the record holds the handler's own
    // requests. allowChange starts true, so a false can come from the handler alone.
    void chooseTemplate(int tab)
    {
        strip.SetActiveTabParam(strip.GetTabParam(1));
        window.calls.clear();
        allowChange = true;
        tabs.FTechIndexTabOnChange(tab, allowChange);
    }
    // Group 1 is the template group, group 0 the indicators. The template tab is set before the
    // handler runs, since that tab decides which template's timers are started.
    void switchTitle(int group, int templateTab = 0)
    {
        strip.GetTabParam(1)->SetTabIndex(templateTab);
        window.calls.clear();
        allowChange = true;
        tabs.FOnTitleChange(group, allowChange);
    }

    bool allowChange = true;
};

// The refusal comes back through allowChange and is made before any request, so nothing has to be
// undone.
TEST_F(TemplateTabsTest, TheThirdTemplateCannotBeChosen)
{
    chooseTemplate(2);
    EXPECT_FALSE(allowChange);
    EXPECT_TRUE(window.calls.isEmpty());
}

// The chart and the pane must both get module 1, as each keeps its own TechModuleType. Each timer
// stands once in the expected list, so a repeated run would fail the comparison.
TEST_F(TemplateTabsTest, MainHoldTemplateRunsItsTimersOnce)
{
    window.level2 = true;
    chooseTemplate(0);
    EXPECT_EQ(chart.TechModuleType, 1);
    EXPECT_EQ(pane.TechModuleType, 1);
    EXPECT_TRUE(tabs.FTechTabChanged);
    EXPECT_EQ(pane.GetTechName(), QStringLiteral("主力持仓"));
    const QStringList expected{"WorkPos 主力持仓",
                               "Run tmrCKMAINHOLDSTATL2",
                               "Run tmrCKDISPERSEHOLDSTATL2",
                               "Run tmrMajorHoldReqTimer",
                               "Run tmrIsPersonHold",
                               "ReqDDEL2Data DDX",
                               "TechUpdateData"};
    EXPECT_EQ(window.calls, expected);
}

TEST_F(TemplateTabsTest, DDETemplateStopsTheHoldStatistics)
{
    window.level2 = true;
    // The hold timers are put in by hand, as if the main-hold template had been in use, so their
    // stopping can be seen.
    window.running = {TWindowTimer::tmrCKMAINHOLDSTATL2, TWindowTimer::tmrCKDISPERSEHOLDSTATL2};
    chooseTemplate(1);
    EXPECT_EQ(chart.TechModuleType, 2);
    // Four timers are run in this choice, but one is left running: being run and being started are
    // separate steps.
    EXPECT_EQ(window.Running(), QStringList{"tmrCKOREDERSTATL2"});
    const QStringList expected{"WorkPos DDE＋决策",
                               "Run tmrCKOREDERSTATL2",
                               "Run tmrMajorHoldReqTimer",
                               "Run tmrIsPersonHold",
                               "ReqDDEL2Data DDX",
                               "Run tmrCKDDEL2",
                               "TechUpdateData"};
    EXPECT_EQ(window.calls, expected);
}

// With neither address there is no template to show, so the switch is refused and FTechTitleOn
// stays off.
TEST_F(TemplateTabsTest, TitleCannotBeSwitchedWithoutEitherTemplateAddress)
{
    window.addresses.clear();
    switchTitle(1);
    EXPECT_FALSE(allowChange);
    EXPECT_FALSE(tabs.FTechTitleOn);
    EXPECT_TRUE(window.calls.isEmpty());
}

TEST_F(TemplateTabsTest, TitleOnRunsTheTimersOfTheChosenTemplate)
{
    // Each template starts from the other's timers running.
    const struct {
        int templateTab;
        int module;
        QList<TWindowTimer> runningBefore;
        QStringList runningAfter;
        QStringList calls;
    } cases[] = {
        {0, 1, {TWindowTimer::tmrCKDDEL2},
         {"tmrCKDISPERSEHOLDSTATL2", "tmrCKMAINHOLDSTATL2", "tmrIsPersonHold"},
         {"SetTechPanleSize 1", "HideTransPanel", "Run tmrIsPersonHold", "Run tmrMajorHoldReqTimer",
          "Run tmrCKMAINHOLDSTATL2", "Run tmrCKDISPERSEHOLDSTATL2", "TechUpdateData"}},
        {1, 2,
         {TWindowTimer::tmrIsPersonHold, TWindowTimer::tmrCKMAINHOLDSTATL2, TWindowTimer::tmrCKDISPERSEHOLDSTATL2},
         {"tmrCKDDEL2"},
         {"SetTechPanleSize 1", "HideTransPanel", "Run tmrCKDDEL2", "TechUpdateData"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.templateTab);
        // Overwrites what the round before left running, so the second case does not depend on the
        // first.
        window.running = c.runningBefore;
        switchTitle(1, c.templateTab);
        EXPECT_TRUE(allowChange);
        EXPECT_TRUE(tabs.FTechTitleOn);
        EXPECT_EQ(chart.TechModuleType, c.module);
        EXPECT_EQ(window.Running(), c.runningAfter);
        EXPECT_EQ(window.calls, c.calls);
    }
}

TEST_F(TemplateTabsTest, RunningHoldStatisticsAreNotStartedAgain)
{
    // The one difference from the main-hold case above, where the same timer was idle and
    // therefore run. If it is running already, switching the title must not run it a second time.
    window.running << TWindowTimer::tmrCKMAINHOLDSTATL2;
    switchTitle(1, 0);
    EXPECT_FALSE(window.calls.contains(QStringLiteral("Run tmrCKMAINHOLDSTATL2")));
}

TEST_F(TemplateTabsTest, TitleOffShowsTheIndicatorTabAndStopsTheTimers)
{
    // Sets up the state that a main-hold template leaves behind: module 1, its name on the pane
    // and its three timers running. The display mode is set to kdmK and the pane hidden, so that
    // both have to be brought back.
    chart.Data.SetKLineDisplayMode(ZorControl::kdmK);
    chart.TechModuleType = 1;
    pane.SetTechName(QStringLiteral("主力持仓"));
    pane.hide();
    window.running = {TWindowTimer::tmrIsPersonHold, TWindowTimer::tmrCKMAINHOLDSTATL2,
                      TWindowTimer::tmrCKDISPERSEHOLDSTATL2};
    switchTitle(0);
    EXPECT_FALSE(tabs.FTechTitleOn);
    EXPECT_TRUE(window.Running().isEmpty());
    EXPECT_EQ(chart.TechModuleType, 0);
    // The indicator needs its pane, so the chart leaves kdmK for kdmKVT and the menu's display
    // mark is ticked again to match.
    EXPECT_EQ(chart.Data.GetKLineDisplayMode(), ZorControl::kdmKVT);
    EXPECT_FALSE(pane.isHidden());
    // The name comes from the indicator group's current tab, replacing the template's name.
    EXPECT_EQ(pane.GetTechName(), QStringLiteral("MACD"));
    const QStringList expected{"TickDisplayModeItem", "EnterTechLayout", "SetTechPanleSize 0", "TechUpdateData"};
    EXPECT_EQ(window.calls, expected);
}

// CheckTechTabs finds a tab by name in either group. For a template it has to make the second
// group active, choose the tab there and show the template on the pane.
TEST_F(TemplateTabsTest, CheckTechTabsReachesATemplateOnlyWhenTheTitleMaySwitch)
{
    tabs.CheckTechTabs(QStringLiteral("DDE＋决策"));
    EXPECT_EQ(strip.GetActiveTabParam(), strip.GetTabParam(1));
    EXPECT_EQ(strip.GetTabParam(1)->GetTabIndex(), 1);
    EXPECT_EQ(pane.GetTechName(), QStringLiteral("DDE＋决策"));

    // Goes back to the indicators by hand and closes the template group. The same kind of request
    // must now leave the first group active.
    strip.SetActiveTabParam(strip.GetTabParam(0));
    strip.SecondGroupEnabled = false;
    tabs.CheckTechTabs(QStringLiteral("主力持仓"));
    EXPECT_EQ(strip.GetActiveTabParam(), strip.GetTabParam(0));
}

}  // namespace

// The switches around the charts: the tab strips' dock buttons, folding the
// price panel, the intraday sub-chart tabs, the two-chart K-line mode and the
// translucent panel that follows the K-line cursor.
#include "WindowFixture.h"

#include "IntradayChartL2/parts/ChartDocksWindow.h"
#include "IntradayChartL2/window/ChartDocks.h"

#include <gtest/gtest.h>

namespace {

using IntradayChartL2::TChartDocks;
using IntradayChartL2::TDockStrip;
using IntradayChartL2::TTransPanelType;
using IntradayChartL2::TWindowTimer;
using ZorControl::TL1Vcl;

// Records the requests TChartDocks makes as text, in call order, so a test can compare the whole
// sequence. Questions are answered from the public fields a test sets, and they leave no entry.
// SetMultKLine and SetCurPricePanel only store their value, so they are checked through the fields
// and are absent from the expected lists.
class DocksWindow : public IntradayChartL2::IChartDocksWindow {
public:
    void Panel1Resize() override { log("Panel1Resize"); }
    void CheckScrollBar() override { log("CheckScrollBar"); }
    void ReflushRight() override { log("ReflushRight"); }
    bool IsKLineDisplay() const override { return kLineDisplay; }
    bool IsMultKLine() const override { return multKLine; }
    void SetMultKLine(bool value) override { multKLine = value; }
    void FOnHideL1Click() override { log("FOnHideL1Click"); }
    void FOnHideL2Click() override { log("FOnHideL2Click"); }
    void FOnHideBotClick() override { log("FOnHideBotClick"); }
    void SetCurPricePanel(TL1Vcl* panel) override { curPricePanel = panel; }
    void FOnIndustBidDockClicked() override { log("FOnIndustBidDockClicked"); }
    void lblOpenInfoFormClick() override { log("lblOpenInfoFormClick"); }
    bool InfoStripSwitchable() override { return infoStripSwitchable; }
    void SendIndustrySort(const QString& params) override { log("SendIndustrySort " + params); }
    void SendJHJJData() override { log("SendJHJJData"); }
    void SetCurCodeNum(int codeNum) override { log("SetCurCodeNum", codeNum); }
    void EnterAddressByName(const QString& name, const QString& param) override
    {
        // The bar is written even when param is empty, so opening a page without a parameter is
        // logged with a trailing bar, as in "EnterAddressByName K线走势|".
        log("EnterAddressByName " + name + '|' + param);
    }
    void CodeNumChangeTo(int codeNum) override { log("CodeNumChangeTo", codeNum); }
    void ShowSecondCodeInfo(int codeNum) override { log("ShowSecondCodeInfo", codeNum); }
    void SetSecondSlotCode(int codeNum) override { log("SetSecondSlotCode", codeNum); }
    void RightPanelInitData() override { log("RightPanelInitData"); }
    void KLineTwoStateRefresh() override { log("KLineTwoStateRefresh"); }
    void TechStateRefresh() override { log("TechStateRefresh"); }
    void SetMenuMinuteOneDay() override { log("SetMenuMinuteOneDay"); }
    void ReqMinuteBotEx(const QString& caption) override { log("ReqMinuteBotEx " + caption); }
    bool IsLevel2Code() override { return level2; }
    bool IsWarrantCode() override { return false; }
    bool IsLevel2IndexCode() override { return false; }
    void HideFlyWin() override { log("HideFlyWin"); }
    void HideKLineFlyWindows() override { log("HideKLineFlyWindows"); }
    void HideFlyWindowTwo() override { log("HideFlyWindowTwo"); }
    void ShowTransPanel(TTransPanelType kind, int x) override
    {
        // The kind is logged as its number, then the x position: kind 1 at 300 gives
        // "ShowTransPanel 1 300".
        log(QStringLiteral("ShowTransPanel %1 %2").arg(int(kind)).arg(x));
    }
    void HideTransPanel() override { log("HideTransPanel"); }
    bool TransPanelVisible() override { return transPanelVisible; }
    void StartTimer(TWindowTimer timer) override { log("StartTimer", int(timer)); }
    void StopTimer(TWindowTimer timer) override { log("StopTimer", int(timer)); }

    // Builds the same text as log(name, value), so expectations can name the timer instead of its
    // number. The two formats must stay alike.
    static QString Timer(const char* verb, TWindowTimer timer)
    {
        return QStringLiteral("%1(%2)").arg(QLatin1String(verb)).arg(int(timer));
    }
    // Matches a whole entry, not a prefix, so arguments have to be part of the text asked for.
    bool Asked(const QString& call) const { return calls.contains(call); }

    bool kLineDisplay = true;
    bool multKLine = false;
    bool infoStripSwitchable = true;
    bool level2 = false;
    bool transPanelVisible = false;
    TL1Vcl* curPricePanel = nullptr;
    QStringList calls;

private:
    void log(const QString& call) { calls << call; }
    void log(const char* name) { calls << QLatin1String(name); }
    void log(const char* name, int value) { calls << QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(value); }
};

// Gives each test fresh widgets, window and docks. The member order matters: docks takes
// references to parts and window, and parts refers into widgets, so those must be built before it.
// The globals guard is built first and therefore destroyed last.
class ChartDocksTest : public ::testing::Test {
protected:
    // A marker value: the second dock button tests check that clicks leave this property at 99.
    ChartDocksTest() { parts.FCompositeTabs->setProperty("Tag", 99); }
    // Puts the process-wide flag back, since the two-chart tests set it to 1. The body runs before
    // the members are destroyed, so the widgets are torn down with the old value in place.
    ~ChartDocksTest() override { GraphKit::GHistKMult = histKMult_; }

    windowtest::ChartGlobalsGuard globals;
    windowtest::ChartWidgets widgets;
    IntradayChartL2::TChartParts& parts = widgets.parts;
    DocksWindow window;
    TChartDocks docks{parts, window};

private:
    std::uint8_t histKMult_ = GraphKit::GHistKMult;
};

// --- Dock buttons ---

TEST_F(ChartDocksTest, FirstDockButtonsOpenOrCloseTheLowerArea)
{
    // Both strips must behave alike. A stock's open area is hidden, an index's open area goes
    // through the industry dock click, and an index's closed area is opened by requesting the
    // industry sort. The closed stock case makes no such request and has its own test below.
    const struct {
        TDockStrip strip;
        bool isIndex;
        bool open;
        QString call;
    } cases[] = {
        {TDockStrip::CompositeTabs, false, true, QStringLiteral("FOnHideBotClick")},
        {TDockStrip::CompositeTabs, true, true, QStringLiteral("FOnIndustBidDockClicked")},
        {TDockStrip::CompositeTabs, true, false, QStringLiteral("SendIndustrySort 103|900|905|1|27|2")},
        {TDockStrip::TechIndexTabs, false, true, QStringLiteral("FOnHideBotClick")},
        {TDockStrip::TechIndexTabs, true, true, QStringLiteral("FOnIndustBidDockClicked")},
        {TDockStrip::TechIndexTabs, true, false, QStringLiteral("SendIndustrySort 103|900|905|1|27|2")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.strip) << c.isIndex << c.open);
        // All rounds share one fixture, so the log and the flags of both strips are reset. An
        // index round that opens the area leaves both flags true.
        window.calls.clear();
        // Starts at 1 so that the 2 expected below can only come from the click.
        GraphKit::GHideTradeAnaly = 1;
        parts.FCompositeTabs->DockClicked = false;
        parts.FTechIndexTabs->SetDocked(false);
        if (c.strip == TDockStrip::CompositeTabs) {
            parts.FCompositeTabs->SetIsIndex(c.isIndex);
            parts.FCompositeTabs->DockState1 = c.open;
            docks.FOnTeckModuleDockClick();
        } else {
            parts.FTechIndexTabs->SetIsIndex(c.isIndex);
            // This strip keeps its state as a number, where the composite strip uses a bool.
            parts.FTechIndexTabs->Dock1State = c.open ? 1 : 0;
            docks.FOnTeckMinuteDockClick();
        }
        EXPECT_EQ(window.calls, QStringList({c.call, "Panel1Resize"}));
        EXPECT_EQ(GraphKit::GHideTradeAnaly, 2);
        // Only an index with a closed area ends up docked, and then both strips are marked,
        // whichever one was clicked.
        const bool industryOpened = c.isIndex && !c.open;
        EXPECT_EQ(parts.FCompositeTabs->DockClicked, industryOpened);
        EXPECT_EQ(parts.FTechIndexTabs->GetDocked(), industryOpened);
    }
}

TEST_F(ChartDocksTest, FirstDockButtonShowsTheLowerGridOfAStock)
{
    parts.FCompositeTabs->DockState1 = false;
    docks.FOnTeckModuleDockClick();
    // isHidden reads the widget's own hide flag, so the check does not depend on its parent being
    // on screen.
    EXPECT_FALSE(parts.FStringgridL2Bot->isHidden());
    EXPECT_EQ(window.calls, QStringList({"Panel1Resize"}));
}

// Three clicks: composite opens, tech index opens, composite closes again. Each flag flips alone,
// while every click still asks the window to toggle the one information form, hence the count of
// 3.
TEST_F(ChartDocksTest, SecondDockButtonsKeepTheirOwnOpenFlagAndLeaveTheTag)
{
    docks.FOnDock2Click(TDockStrip::CompositeTabs);
    EXPECT_TRUE(docks.InfoDockOpen(TDockStrip::CompositeTabs));
    EXPECT_FALSE(docks.InfoDockOpen(TDockStrip::TechIndexTabs));
    EXPECT_EQ(parts.FCompositeTabs->property("Tag").toInt(), 99);
    docks.FOnDock2Click(TDockStrip::TechIndexTabs);
    docks.FOnDock2Click(TDockStrip::CompositeTabs);
    EXPECT_FALSE(docks.InfoDockOpen(TDockStrip::CompositeTabs));
    EXPECT_TRUE(docks.InfoDockOpen(TDockStrip::TechIndexTabs));
    EXPECT_EQ(window.calls.count(QStringLiteral("lblOpenInfoFormClick")), 3);
    EXPECT_EQ(parts.FCompositeTabs->property("Tag").toInt(), 99);
}

TEST_F(ChartDocksTest, SecondDockButtonsAreIgnoredWithTwoKLinesOrWithoutInformation)
{
    window.multKLine = true;
    docks.FOnDock2Click(TDockStrip::CompositeTabs);
    // Cleared again so that the second click is stopped by the missing information alone; each
    // condition must be enough by itself.
    window.multKLine = false;
    window.infoStripSwitchable = false;
    docks.FOnDock2Click(TDockStrip::CompositeTabs);
    EXPECT_FALSE(docks.InfoDockOpen(TDockStrip::CompositeTabs));
    EXPECT_TRUE(window.calls.isEmpty());
}

TEST_F(ChartDocksTest, DockStatesFollowTheLowerAreasAndTheInformationStrip)
{
    parts.FStringgridL2Bot->show();
    // The strip counts as open here because panInfoForm has been given a height.
    parts.panInfoForm->resize(100, 178);
    docks.DoVisibleChanged();
    EXPECT_TRUE(parts.FCompositeTabs->DockState1);
    EXPECT_TRUE(parts.FCompositeTabs->DockState2);
    EXPECT_EQ(parts.FTechIndexTabs->Dock1State, 1);
    // For an index the first state follows the industry grid instead. The stock grid is still
    // shown at this point, so a 0 proves that the other grid was looked at.
    parts.FTechIndexTabs->SetIsIndex(true);
    docks.DoVisibleChanged();
    EXPECT_EQ(parts.FTechIndexTabs->Dock1State, 0) << "the industry grid is hidden";
}

// --- Folding ---

class ChartFoldTest : public ChartDocksTest {
protected:
    // Both charts start 600 wide, so after unfolding each must be 600 less the width of the panel
    // beside it.
    ChartFoldTest()
    {
        parts.KLineOne->resize(600, 300);
        parts.MinuteVcl1->resize(600, 300);
    }
};

TEST_F(ChartFoldTest, KLineFoldButtonFoldsAndUnfoldsThePanelInUse)
{
    for (const bool level2 : {false, true}) {
        SCOPED_TRACE(level2);
        window.calls.clear();
        // The panel in use is told by which widget is visible. The window's level2 answer stays
        // false in both rounds and so cannot be what decides.
        parts.L1VclLOne->setVisible(!level2);
        parts.L1VclLTwo->hide();
        parts.L2Vcl1->setVisible(level2);
        // The previous round left the chart narrowed by the panel's width, so the width is set
        // again before folding.
        parts.KLineOne->resize(600, 300);
        parts.KLineOne->DockPanelShown = true;
        docks.FOnKLineDockBtnZoomClick();
        EXPECT_TRUE(window.Asked(level2 ? "FOnHideL2Click" : "FOnHideL1Click"));
        EXPECT_FALSE(parts.KLineOne->DockPanelShown);
        // The second K-line chart has to carry the same flag as the first, although only the first
        // one's button was clicked.
        EXPECT_FALSE(parts.KLineTwo->DockPanelShown);
        EXPECT_FALSE(window.Asked("ReflushRight"));

        docks.FOnKLineDockBtnZoomClick();
        const int width = level2 ? TL1Vcl::L2Width : TL1Vcl::L1Width;
        EXPECT_EQ((level2 ? parts.L2Vcl1 : parts.L1VclLOne)->width(), width);
        EXPECT_EQ(parts.KLineOne->width(), 600 - width);
        EXPECT_TRUE(parts.KLineOne->DockPanelShown);
        EXPECT_TRUE(parts.KLineTwo->DockPanelShown);
        EXPECT_TRUE(window.Asked("ReflushRight"));
        // One resize for the fold and one for the unfold. The scroll bar check has to come last,
        // once the widths are final.
        EXPECT_EQ(window.calls.count(QStringLiteral("Panel1Resize")), 2);
        EXPECT_EQ(window.calls.last(), QStringLiteral("CheckScrollBar"));
        EXPECT_FALSE(parts.KLineOne->ShowDockBtn);
    }
}

TEST_F(ChartFoldTest, IntradayFoldButtonKeepsTheIntradayMark)
{
    parts.MinuteVcl1->FDocked = true;
    docks.FOnMinuteFoldClick();
    EXPECT_FALSE(parts.MinuteVcl1->FDocked);
    EXPECT_TRUE(window.Asked("FOnHideL1Click"));
    docks.FOnMinuteFoldClick();
    EXPECT_TRUE(parts.MinuteVcl1->FDocked);
    EXPECT_EQ(parts.L1VclLOne->width(), TL1Vcl::L1Width);
    EXPECT_EQ(parts.MinuteVcl1->width(), 600 - TL1Vcl::L1Width);
    EXPECT_TRUE(window.Asked("ReflushRight"));
}

TEST_F(ChartFoldTest, GraphZoomButtonOnlyUnfolds)
{
    parts.L1VclLOne->resize(TL1Vcl::L1Width, 100);
    docks.FOnGraphDockBtnZoomClick();
    // The panel already has its full width, so the chart must not be narrowed a second time.
    EXPECT_EQ(parts.MinuteVcl1->width(), 600) << "the panel is beside the chart already";

    // A width of 0 is the folded state, and only then is the panel's width taken from the chart.
    parts.L1VclLOne->resize(0, 100);
    docks.FOnGraphDockBtnZoomClick();
    EXPECT_EQ(parts.L1VclLOne->width(), TL1Vcl::L1Width);
    EXPECT_EQ(parts.MinuteVcl1->width(), 600 - TL1Vcl::L1Width);
    EXPECT_FALSE(parts.MinuteVcl1->GetShowDockBtn());
    // Both clicks lay out again and check the scroll bar, even the first, which changed no width.
    EXPECT_EQ(window.calls, QStringList({"Panel1Resize", "CheckScrollBar", "Panel1Resize", "CheckScrollBar"}));
}

// --- Intraday sub-chart tabs ---

TEST_F(ChartDocksTest, IntradayTabsChooseTheSubChartAndItsRoom)
{
    using ZorControl::TMinuteVcl;
    // The columns vary independently: a sub-chart can need 14 pixels of extra room without data
    // being requested, as mtBuySaleVol does when marked TechNA without Level 2, or request data
    // without extra room, as mtBuySaleAvgPrice does with it.
    const struct {
        ZorControl::TMinuteTab tab;
        bool level2;
        bool techNA;
        int botHeight;
        bool requested;
    } cases[] = {
        {ZorControl::mtVolume, false, false, 0, false},
        {ZorControl::mtVolPercent, false, false, 14, true},
        {ZorControl::mtBuySaleVol, false, true, 14, false},
        {ZorControl::mtBuySaleAvgPrice, true, false, 0, true},
    };
    for (const auto& c : cases) {
        const QString caption = TMinuteVcl::GetTabName(c.tab);
        SCOPED_TRACE(caption.toStdString());
        window.calls.clear();
        window.level2 = c.level2;
        // The tab under test is at index 1 in every round, so the sub-chart has to be found by its
        // caption, not its position.
        parts.FTechIndexTabs->SetTabList({QStringLiteral("成交量"), caption});
        bool allowChange = true;
        docks.FMinuteTabsOnChange(1, allowChange);
        EXPECT_EQ(parts.MinuteVcl1->GetTabIndex(), c.tab);
        EXPECT_EQ(parts.MinuteVcl1->TechNA, c.techNA);
        EXPECT_EQ(parts.MinuteVcl1->GetBotHeightEx(), c.botHeight);
        EXPECT_EQ(window.Asked("ReqMinuteBotEx " + caption), c.requested);
        EXPECT_EQ(window.calls.last(), DocksWindow::Timer("StartTimer", TWindowTimer::tmrminute));
        // The chosen index is remembered separately for codes with and without Level 2.
        EXPECT_EQ(c.level2 ? docks.FMinTabL2 : docks.FMinTabL1, 1);
    }
}

TEST_F(ChartDocksTest, CallAuctionTabShowsOneDayAndAsksItsData)
{
    // Starts at five days so that the drop to one is visible. The toolbar page and the menu must
    // follow the chart.
    parts.MinuteVcl1->SetMinuteGraphDays(5);
    parts.FTechIndexTabs->SetTabList({ZorControl::TMinuteVcl::GetTabName(ZorControl::mtGatherCompetePrice)});
    bool allowChange = true;
    docks.FMinuteTabsOnChange(0, allowChange);
    EXPECT_EQ(parts.MinuteVcl1->GetMinuteGraphDays(), 1);
    EXPECT_TRUE(window.Asked("EnterAddressByName 工具条|D1"));
    EXPECT_TRUE(window.Asked("SetMenuMinuteOneDay"));
    EXPECT_TRUE(window.Asked("SendJHJJData"));
}

// --- Two-chart K-line mode ---

class MultKLineTest : public ChartDocksTest {
protected:
    // Starts in single-chart mode with no second code. The first chart gets a period and a
    // UseQuanMethod other than quanNone, so the tests can see that the period is copied and the
    // method is cleared.
    MultKLineTest()
    {
        GraphKit::GCodeNum2 = 0;
        parts.KLineTwo->hide();
        parts.FCompositeTabs->show();
        parts.KLineOne->Data.SetPeriod(ZorControl::hpMonth);
        parts.KLineOne->Data.SetUseQuanDate(20200101);
        parts.KLineOne->Data.SetUseQuanMethod(ZorControl::quanFixedBackward);
        parts.KLineOne->SetCodeNum(600036);
    }
};

TEST_F(MultKLineTest, OnShowsTheSecondChartWithTheFirstsPeriod)
{
    docks.FOnChangeToMultK();
    EXPECT_TRUE(window.multKLine);
    EXPECT_FALSE(parts.KLineTwo->isHidden());
    EXPECT_TRUE(parts.TechVcl1->isHidden());
    EXPECT_TRUE(parts.FCompositeTabs->isHidden());
    EXPECT_EQ(parts.KLineTwo->Data.GetPeriod(), ZorControl::hpMonth);
    // GCodeNum2 was 0, so 600000 is filled in, and that code then appears in each call below that
    // takes one.
    EXPECT_EQ(GraphKit::GCodeNum2, 600000) << "no second code was chosen yet";
    EXPECT_EQ(GraphKit::GHistKMult, 1);
    EXPECT_EQ(parts.KLineOne->Data.GetUseQuanMethod(), ZorControl::quanNone);
    EXPECT_EQ(parts.KLineTwo->Data.GetUseQuanMethod(), ZorControl::quanNone);
    EXPECT_EQ(parts.KLineOne->Data.GetKLineDisplayMode(), ZorControl::kdmKV);
    EXPECT_TRUE(parts.L1VclLTwo->GetGHistMult());
    EXPECT_EQ(window.curPricePanel, parts.L1VclLOne);
    EXPECT_TRUE(docks.IsMinorKLineChanged());
    // The full sequence, so an extra or reordered call fails too. Fly windows go first, the second
    // code is set before the panels and chart are refreshed, and the request timer starts only
    // after the resize.
    const QStringList expected{"FOnIndustBidDockClicked",
                               "HideKLineFlyWindows",
                               "ShowSecondCodeInfo(600000)",
                               "SetSecondSlotCode(600000)",
                               "RightPanelInitData",
                               "CodeNumChangeTo(600000)",
                               "KLineTwoStateRefresh",
                               "Panel1Resize",
                               DocksWindow::Timer("StartTimer", TWindowTimer::tmrRequestMult)};
    EXPECT_EQ(window.calls, expected);
}

TEST_F(MultKLineTest, OnOutsideTheKLineDisplayEntersTheKLinePage)
{
    window.kLineDisplay = false;
    // A second code is already chosen, so it must be kept instead of falling back to 600000.
    GraphKit::GCodeNum2 = 1000001;
    docks.FOnChangeToMultK();
    EXPECT_TRUE(window.Asked("ShowSecondCodeInfo(1000001)"));
    EXPECT_TRUE(window.Asked("EnterAddressByName K线走势|"));
    // Outside the K-line display the mode goes through the page address, so the second slot is not
    // filled directly.
    EXPECT_FALSE(window.Asked("SetSecondSlotCode(1000001)"));
}

TEST_F(MultKLineTest, OffHidesTheSecondChartAndStopsItsRequests)
{
    docks.FOnChangeToMultK();
    window.calls.clear();
    // The same method switches both ways. The log was cleared after the first call, so it holds
    // only what switching off does.
    docks.FOnChangeToMultK();
    EXPECT_FALSE(window.multKLine);
    EXPECT_TRUE(parts.KLineTwo->isHidden());
    EXPECT_FALSE(parts.KLineTwo->Active);
    EXPECT_FALSE(parts.TechVcl1->isHidden());
    EXPECT_FALSE(parts.FCompositeTabs->isHidden());
    EXPECT_TRUE(parts.L1VclLTwo->isHidden());
    EXPECT_FALSE(parts.L1VclLTwo->GetGHistMult());
    EXPECT_EQ(GraphKit::GHistKMult, 0);
    EXPECT_EQ(parts.KLineOne->Data.GetKLineDisplayMode(), ZorControl::kdmKVT);
    EXPECT_FALSE(docks.IsMinorKLineChanged());
    // The current code returns to the first chart's 600036, and the timer started on entry is
    // stopped before the layout is redone.
    const QStringList expected{"SetCurCodeNum(600036)",
                               DocksWindow::Timer("StopTimer", TWindowTimer::tmrRequestMult),
                               "HideFlyWindowTwo",
                               "TechStateRefresh",
                               "Panel1Resize"};
    EXPECT_EQ(window.calls, expected);
}

// --- Translucent panel ---

class TransPanelTest : public ChartDocksTest {
protected:
    TransPanelTest()
    {
        parts.FCompositeTabs->GetTabParam(0)->SetTabList({QStringLiteral("MACD"), QStringLiteral("ICI"),
                                                          QStringLiteral("联动系数")});
        // The cursor's 120 differs from the 300 passed in by the test below, so the two positions
        // can be told apart.
        parts.KLineOne->Cursor.ShowCursor = true;
        parts.KLineOne->Cursor.CursorX = 120;
    }
    void choose(const QString& tab)
    {
        GraphKit::TTabParam& group = *parts.FCompositeTabs->GetTabParam(0);
        // The tab must be one of the three listed above, since indexOf gives -1 for any other
        // text.
        group.SetTabIndex(int(group.Tabs().Strings().indexOf(tab)));
    }
};

// ICI shows kind 1 and 联动系数 kind 0, both at the x passed in. MACD has no panel, and with two
// K-line charts even ICI shows none.
TEST_F(TransPanelTest, CursorMovesThePanelOfTheActiveTab)
{
    const struct {
        QString tab;
        bool mult;
        QStringList calls;
    } cases[] = {
        {QStringLiteral("ICI"), false, {"ShowTransPanel 1 300"}},
        {QStringLiteral("联动系数"), false, {"ShowTransPanel 0 300"}},
        {QStringLiteral("MACD"), false, {}},
        {QStringLiteral("ICI"), true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab.toStdString());
        window.calls.clear();
        window.multKLine = c.mult;
        choose(c.tab);
        docks.FOnHistCursorStateChanged(300);
        EXPECT_EQ(window.calls, c.calls);
    }
    // The technical chart follows the K-line chart's own cursor at 120, not the 300 given to the
    // handler.
    EXPECT_EQ(parts.TechVcl1->CursorX, 120);
}

TEST_F(TransPanelTest, ConfidencePanelGoesWithAnotherPeriod)
{
    choose(QStringLiteral("ICI"));
    // Set by hand, because the recording window does not change it on show or hide; it stays true
    // for both halves of the test.
    window.transPanelVisible = true;
    parts.KLineOne->Data.SetPeriod(ZorControl::hpDay);
    docks.CheckWWLD();
    EXPECT_EQ(window.calls, QStringList({"HideTransPanel"}));

    window.calls.clear();
    parts.KLineOne->Data.SetPeriod(ZorControl::hpMonth);
    docks.CheckWWLD();
    // CheckWWLD is given no position, so the panel for the monthly period appears at the chart's
    // cursor, 120.
    EXPECT_EQ(window.calls, QStringList({"ShowTransPanel 1 120"}));
}

}  // namespace

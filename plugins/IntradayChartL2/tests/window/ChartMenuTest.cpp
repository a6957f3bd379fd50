// The chart's context menu: its preparation for the code and display in
// front, its check marks, the addresses its commands run and the groups they
// change.
#include "WindowFixture.h"

#include "IntradayChartL2/commands/GraphCommands.h"
#include "IntradayChartL2/parts/ChartMenuWindow.h"
#include "IntradayChartL2/window/ChartMenu.h"

#include <QAction>
#include <QMenu>

#include <functional>
#include <map>

namespace {

using IntradayChartL2::TChartMenu;
using windowtest::Composite;
using windowtest::HangSeng;
using windowtest::Pufa;

// Stands in for the window behind the menu. The plain fields are the answers it gives, which a
// test sets before the menu runs. The lists calls and saves keep what the menu asked for, in
// order. Handlers with an empty body leave no trace, so no test can tell whether they ran.
class MenuWindow : public IntradayChartL2::IChartMenuWindow {
public:
    bool IsKLineDisplay() const override { return kLineDisplay; }
    bool IsMultKLine() override { return multKLine; }
    void Panel1Resize() override { calls << QStringLiteral("Panel1Resize"); }
    int MinuteDays() override { return days; }
    bool SupportCodeNum(const QString&) override { return supported; }
    bool IsEnter() override { return false; }
    // Flips multKLine itself, so the next IsMultKLine() already answers with the new layout and a
    // second click can switch back.
    void FOnChangeToMultK() override
    {
        multKLine = !multKLine;
        calls << QStringLiteral("FOnChangeToMultK");
    }
    // The flag is written as a number: true gives "ShowScopeAggr 1", false gives "ShowScopeAggr
    // 0".
    void ShowScopeAggr(bool show) override { calls << QStringLiteral("ShowScopeAggr %1").arg(show); }
    // Runs fixedDialogOK before returning, so a mode it sets on the chart is in force when the
    // menu carries on. Left empty, it plays a cancelled dialog.
    void FixedQuanClick() override
    {
        calls << QStringLiteral("FixedQuanClick");
        if (fixedDialogOK)
            fixedDialogOK();
    }
    void ShowDrawLineToolAt(QPoint at) override { calls << QStringLiteral("DrawLineTool %1,%2").arg(at.x()).arg(at.y()); }
    int DrawLineToolWidth() override { return 100; }
    void N36Click(int tag, bool) override { calls << QStringLiteral("N36Click %1").arg(tag); }
    void N40Click() override {}
    void N44Click() override {}
    void N45Click() override {}
    void N43Click() override {}
    void N15Click() override {}
    void N16Click() override {}
    // operator[] adds an empty group for a name not yet stored, so reading an unknown group gives
    // an empty list and no error.
    std::vector<int> GroupCodes(const QString& group) override { return groups[group]; }
    // Replaces the whole list and notes the name, so a save that changes nothing still shows in
    // saves.
    void SaveGroup(const QString& group, const std::vector<int>& codes) override
    {
        groups[group] = codes;
        saves << group;
    }
    int GroupLimit() override { return limit; }
    QStringList GetDefineModuleList() override { return modules; }

    // The fixed-date dialog closing with OK.
    std::function<void()> fixedDialogOK;
    bool kLineDisplay = true;
    bool multKLine = false;
    bool supported = true;
    int days = 1;
    int limit = 200;
    std::map<QString, std::vector<int>> groups;
    QStringList modules;
    QStringList saves;
    QStringList calls;
};

// The code service with a previous and a next code to offer.
class MenuStore : public QuoteStore::TQuoteStore {
public:
    QString GetPriorCodeNum() override { return prior; }
    QString GetNextCodeNum() override { return next; }
    QString prior;
    QString next;
};

class ChartMenuTest : public ::testing::Test {
protected:
    // Pufa is the current code at the start of each test. KLineOne is the one part that is set, so
    // a menu path that needs another part of TChartParts cannot be tested with this fixture as it
    // stands.
    ChartMenuTest()
    {
        store->AddSecurity(10, Pufa, QStringLiteral("600000"), QStringLiteral("浦发银行"), 10.5F);
        store->AddSecurity(19, Composite, QStringLiteral("000001"), QStringLiteral("上证指数"), 3000.0F);
        store->AddSecurity(32, HangSeng, QStringLiteral("HSI"), QStringLiteral("恒生指数"), 20000.0F);
        store->SetCurCodeNum(QString::number(Pufa));
        parts.KLineOne = &chart;
        addresses->known = {QStringLiteral("资金统计"), QStringLiteral("个股资讯")};
        // The menu runs without the package's display-mode item, which tests
        // that install all the package's items leave behind.
        IntradayChartL2::DisplayModeAddressItem.reset();
    }

    // The result is dereferenced at once, so the name must be the object name of an existing item.
    QAction& item(const char* name) const { return *menu.Item(QString::fromLatin1(name)); }
    // Gives the object names of the ticked actions in menu order. Comparing with a list of one
    // name therefore checks two things: that this item is ticked and that no neighbour is. The
    // item named must own a submenu.
    QStringList checked(const char* submenu) const
    {
        QStringList names;
        for (QAction* action : item(submenu).menu()->actions())
            if (action->isChecked())
                names << action->objectName();
        return names;
    }

    const std::shared_ptr<MenuStore> store = std::make_shared<MenuStore>();
    const std::shared_ptr<windowtest::FakeAddresses> addresses = std::make_shared<windowtest::FakeAddresses>();
    // One store serves as both QuoteStore5 and CodeNumServices, so a code made current through one
    // is current for the other. The assignments stand before the menu, so they are in place when
    // it is built and are undone after it is destroyed.
    servicefakes::Assigned<QuoteStore::TQuoteStore> assignedStore{QuoteStore::QuoteStore5, store};
    servicefakes::Assigned<ZorPlugInterface::ICodeNumServices> assignedCodes{ZorPlugInterface::CodeNumServices, store};
    servicefakes::Assigned<ZorPlugInterface::IAddressServices> assignedAddresses{ZorPlugInterface::AddressServices,
                                                                                 addresses};
    QWidget form;
    ZorControl::TKLineVcl chart{&form};
    IntradayChartL2::TChartParts parts;
    MenuWindow window;
    // Must stay last, since it is built from parts, window and form. The fixture's constructor
    // body runs after this, so parts.KLineOne is not yet set while the menu is being built. The
    // menu has to look the chart up later, when a command needs it.
    TChartMenu menu{parts, window, form};
};

// Reads the menu as it is built, without HistoryPMPopup(), so these marks owe nothing to the chart
// or the current code.
TEST_F(ChartMenuTest, StartsWithTheDesignMarks)
{
    EXPECT_EQ(checked("N1"), QStringList{"N36"});
    EXPECT_EQ(checked("miHisPeriod"), QStringList{"N4"});
    EXPECT_EQ(checked("N2"), QStringList{"N10"});
    EXPECT_EQ(checked("N3"), QStringList{"N11"});
    EXPECT_EQ(checked("N32"), QStringList{"K2"});
    EXPECT_EQ(item("N1").menu()->actions().last()->text(), QStringLiteral("最近10日"));
    EXPECT_EQ(item("N3001").data().toInt(), 300);
    // Items can also be had by enum value. That overload gives a reference, while the one taking a
    // name gives a pointer.
    EXPECT_EQ(menu.Item(IntradayChartL2::TChartMenuItem::AddIndex).text(), QStringLiteral("叠加对应大盘"));
    EXPECT_EQ(menu.Item(IntradayChartL2::TChartMenuItem::N1).text(), QStringLiteral("多日分时走势图"));
}

// Both displays are prepared on the same menu, so the second round also shows that the first
// round's settings are undone.
TEST_F(ChartMenuTest, PreparedForTheDisplayInFront)
{
    for (const bool kLine : {true, false}) {
        window.kLineDisplay = kLine;
        menu.HistoryPMPopup();
        EXPECT_EQ(item("N17").isEnabled(), kLine);
        EXPECT_EQ(item("N14").isEnabled(), !kLine);
        EXPECT_FALSE(item("N34").isVisible());
        for (const char* name : {"miHisPeriod", "N2", "N3", "N32", "miMultKLine"})
            EXPECT_EQ(item(name).isVisible(), kLine) << name;
        EXPECT_EQ(item("miFundStat").isEnabled(), kLine);
    }
    // miFundStat needs two things at once: the K-line display and a supported code. The loop
    // varied the display; here the display is right and the code alone rules the item out.
    window.supported = false;
    window.kLineDisplay = true;
    menu.HistoryPMPopup();
    EXPECT_FALSE(item("miFundStat").isEnabled());
}

// The Composite index loses F91 but keeps the multi-day and overlay items, while HangSeng loses
// all three. The cases run from most open to most closed on one menu, so each item has to be
// switched off again.
TEST_F(ChartMenuTest, PreparedForTheCodeInFront)
{
    const struct {
        int code;
        bool deepInfo;
        bool multiDays;
        bool overlays;
    } cases[] = {
        {Pufa, true, true, true},
        {Composite, false, true, true},
        {HangSeng, false, false, false},
    };
    for (const auto& c : cases) {
        store->SetCurCodeNum(QString::number(c.code));
        menu.HistoryPMPopup();
        EXPECT_EQ(item("F91").isEnabled(), c.deepInfo) << c.code;
        EXPECT_EQ(item("N1").isEnabled(), c.multiDays) << c.code;
        EXPECT_EQ(item("N39").isEnabled(), c.overlays) << c.code;
    }
}

// Until a package registers a page, the items leading to it are disabled;
// F10 is a key, which leads nowhere while no hot key reaches a page.
TEST_F(ChartMenuTest, ItemsOfPagesNoPackageRegisteredAreDisabled)
{
    // Looks the items up anew at each call, so the same lambda serves before and after the pages
    // go. N29 stays out of the first list although the other two items are enabled.
    const auto enabled = [this] {
        QStringList names;
        for (const char* name : {"miFundStat", "F91", "N29"})
            if (item(name).isEnabled())
                names << QString::fromLatin1(name);
        return names;
    };
    menu.HistoryPMPopup();
    EXPECT_EQ(enabled(), (QStringList{"miFundStat", "F91"}));
    // The menu is not rebuilt here. The next opening has to notice the change, so availability
    // must be asked for each time and not remembered.
    addresses->known.clear();
    menu.HistoryPMPopup();
    EXPECT_EQ(enabled(), QStringList{});
}

TEST_F(ChartMenuTest, TheHostSkinsTheMenuBeforeItOpens)
{
    // Notes each window it is handed. The comparison with a list of one then shows that the menu
    // was prepared exactly once and that nothing else was.
    class Skinning : public servicefakes::NullPlugSystemInfo {
    public:
        void PrepareWindow(QWidget* window) override { prepared << window; }
        QList<QWidget*> prepared;
    };
    const auto system = std::make_shared<Skinning>();
    servicefakes::Assigned<ZorPlugInterface::IPlugSystemInfo> assigned{ZorPlugInterface::PlugSystemInfo, system};
    menu.HistoryPMPopup();
    EXPECT_EQ(system->prepared, QList<QWidget*>{&menu.HistoryPM()});
}

// An empty code means there is nothing to go to: with prior set and next empty, N15 is open and
// N16 closed.
TEST_F(ChartMenuTest, PreviousAndNextNeedACodeAndOneKLineChart)
{
    store->prior = QStringLiteral("1000001");
    menu.HistoryPMPopup();
    EXPECT_TRUE(item("N15").isEnabled());
    EXPECT_FALSE(item("N16").isEnabled());
    // Now both codes are there, yet both items close, because the two-chart layout overrules them.
    window.multKLine = true;
    store->next = QStringLiteral("1000002");
    menu.HistoryPMPopup();
    EXPECT_FALSE(item("N15").isEnabled());
    EXPECT_FALSE(item("N16").isEnabled());
}

// Day, week and month bars are adjusted: there the marks follow the chart and
// the choices are open when the security has ex-rights entries.
TEST_F(ChartMenuTest, ExRightsMarksFollowTheChartOnAdjustedPeriods)
{
    // On periods 1 to 3 the method picks the item: 0 ticks N8, 1 ticks N7, 2 and 3 tick N78, 4
    // ticks N10. From period 4 on the tick is N10 whatever the method, so {7, 0} gives N10 where
    // {1, 0} gives N8.
    const struct {
        int period;
        int method;
        const char* ticked;
    } cases[] = {
        {1, 0, "N8"}, {1, 1, "N7"}, {1, 2, "N78"}, {1, 3, "N78"}, {1, 4, "N10"},
        {2, 0, "N8"}, {3, 1, "N7"}, {2, 3, "N78"}, {4, 1, "N10"}, {7, 0, "N10"},
    };
    for (const bool hasEntries : {true, false}) {
        for (const auto& c : cases) {
            chart.Data.SetQuan(hasEntries ? TQuanData{TQuanDataItem{0, 20190610, 10, 0, 0, 0, 0}} : TQuanData{});
            chart.Data.SetPeriod(c.period);
            chart.Data.UseQuanDate = 20200101;
            chart.Data.SetUseQuanMethod(c.method);
            menu.HistoryPMPopup();
            // Ex-rights entries decide whether the choices are open but not which one is ticked:
            // the expected tick is the same in both outer rounds. Period 1 without entries still
            // ticks N8, though N8 is disabled.
            const bool open = hasEntries && c.period <= 3;
            EXPECT_EQ(checked("N2"), QStringList{c.ticked}) << c.period << ' ' << c.method;
            for (const char* name : {"N8", "N7", "N78"})
                EXPECT_EQ(item(name).isEnabled(), open) << name << ' ' << c.period << ' ' << hasEntries;
        }
    }
}

// SetFQCheck takes the mode as text. "2" and "9" leave the mark where it was, which is why N7 from
// the first call is still ticked. This differs from opening the menu, where the chart's method 2
// ticks N78. Text that is no number ends on N8, the item for mode 0.
TEST_F(ChartMenuTest, SetFQCheckTicksOneItemAndIgnoresOtherModes)
{
    menu.SetFQCheck(QStringLiteral("1"));
    EXPECT_EQ(checked("N2"), QStringList{"N7"});
    for (const char* ignored : {"2", "9"}) {
        menu.SetFQCheck(QString::fromLatin1(ignored));
        EXPECT_EQ(checked("N2"), QStringList{"N7"}) << ignored;
    }
    menu.SetFQCheck(QStringLiteral("3"));
    EXPECT_EQ(checked("N2"), QStringList{"N78"});
    menu.SetFQCheck(QStringLiteral("x"));
    EXPECT_EQ(checked("N2"), QStringList{"N8"});
}

// The chart gets values that differ from the starting marks, and the handlers are called directly,
// without opening the menu. Each submenu must read the chart by itself: period 6 gives N301,
// ktSingle gives N13 and kdmKV gives K1.
TEST_F(ChartMenuTest, SubmenusTickTheChartsState)
{
    chart.Data.SetPeriod(6);
    chart.Data.SetKLineType(ZorControl::ktSingle);
    chart.Data.SetKLineDisplayMode(ZorControl::kdmKV);
    menu.miHisPeriodClick();
    menu.N3Click();
    menu.N32Click();
    EXPECT_EQ(checked("miHisPeriod"), QStringList{"N301"});
    EXPECT_EQ(checked("N3"), QStringList{"N13"});
    EXPECT_EQ(checked("N32"), QStringList{"K1"});
}

// Goes to four days and back to one, so the mark has to move both ways and leave the earlier item.
TEST_F(ChartMenuTest, MultiDayMarkFollowsTheDaysShown)
{
    window.days = 4;
    menu.SetMenuItemCheck();
    EXPECT_EQ(checked("N1"), QStringList{"N4d"});
    window.days = 1;
    menu.SetMenuItemCheck();
    EXPECT_EQ(checked("N1"), QStringList{"N36"});
}

TEST_F(ChartMenuTest, RecentFocusShowsTheFirstTenCodes)
{
    // Twelve codes are stored, two more than the submenu takes, so 9 and 10 drop off the end.
    window.groups["ZXGZ"] = {Pufa, 3000700, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    menu.HistoryPMPopup();
    const auto items = item("N35").menu()->actions();
    ASSERT_EQ(items.size(), 10);
    // The text has two columns: the name padded to ten places, a Chinese character counting as
    // two, and the code padded to eight. 3000700 is not in the store, so its name column is blank,
    // while its number still yields HK00700. The full code number is kept in the action's data.
    EXPECT_EQ(items[0]->text(), QStringLiteral("浦发银行  600000  "));
    EXPECT_EQ(items[1]->text(), QStringLiteral("          HK00700 "));
    EXPECT_EQ(items[1]->data().toInt(), 3000700);
    menu.HistoryPMPopup();
    const auto refilled = item("N35").menu()->actions();
    EXPECT_EQ(refilled.size(), 10) << "a second opening replaces the list";

    // Pufa was current already, so the code check alone would pass without the click. The notice
    // "|1|0" proves that the click acted, even for an unchanged code.
    refilled[0]->trigger();
    EXPECT_EQ(store->GetCurCodeNum(), QString::number(Pufa));
    EXPECT_EQ(addresses->notices, QStringList{"|1|0"});
}

TEST_F(ChartMenuTest, UserModulesFromTheFourthGoBeforeNewBlock)
{
    // The first three entries add nothing: the submenu keeps its own three items.
    window.modules = QStringList{"a=1", "b=2", "c=3"};
    menu.HistoryPMPopup();
    EXPECT_EQ(item("N46").menu()->actions().size(), 3);

    // The fourth and fifth entries appear with the part before "=" as caption. The menu is opened
    // twice, so modules put in by the first opening must be taken out before they are added again.
    window.modules << "自选一=4" << "自选二=5";
    menu.HistoryPMPopup();
    menu.HistoryPMPopup();
    QStringList captions;
    for (QAction* action : item("N46").menu()->actions())
        captions << action->text();
    EXPECT_EQ(captions, (QStringList{"我的自选", "我的持仓", "自选一", "自选二", "新建板块"}));
}

TEST_F(ChartMenuTest, AddingToAGroupPutsTheCodeFirstOnce)
{
    window.groups["OptionalStock"] = {1000002};
    item("N47").trigger();
    EXPECT_EQ(window.groups["OptionalStock"], (std::vector<int>{Pufa, 1000002}));
    // The code is in the group by now, so the second click must not save: saves still holds one
    // entry after two clicks.
    item("N47").trigger();
    EXPECT_EQ(window.saves, QStringList{"OptionalStock"});

    item("N31").trigger();
    EXPECT_EQ(window.groups["WDCC"], std::vector<int>{Pufa});

    // An index is refused: WDCC keeps Pufa alone although Composite is the current code.
    store->SetCurCodeNum(QString::number(Composite));
    item("N31").trigger();
    EXPECT_EQ(window.groups["WDCC"], std::vector<int>{Pufa});
}

// An ex-rights item works in two ways. If its mode is not in force it runs the command; if it is,
// the click turns the adjustment off on the chart itself and moves the tick to N10.
TEST_F(ChartMenuTest, ExRightsItemsToggleOrRunTheCommand)
{
    chart.Data.UseQuanDate = 20200101;
    chart.Data.SetUseQuanMethod(ZorControl::quanNone);
    item("N8").trigger();
    EXPECT_EQ(addresses->entered, QStringList{"复权|0"});
    EXPECT_EQ(checked("N2"), QStringList{"N8"});

    chart.Data.SetUseQuanMethod(ZorControl::quanForward);
    item("N8").trigger();
    EXPECT_EQ(chart.Data.GetUseQuanMethod(), int(ZorControl::quanNone));
    EXPECT_EQ(checked("N2"), QStringList{"N10"});
    // Still one command: switching off went straight to the chart and not through an address.
    EXPECT_EQ(addresses->entered.size(), 1);

    chart.Data.SetUseQuanMethod(ZorControl::quanBackward);
    item("N7").trigger();
    EXPECT_EQ(chart.Data.GetUseQuanMethod(), int(ZorControl::quanNone));
    EXPECT_EQ(checked("N2"), QStringList{"N10"});
    item("N7").trigger();
    item("N10").trigger();
    item("N78").trigger();
    // The second entry is N7 clicked again with no mode in force, the third is N10. The last comes
    // from N78: its dialog was not confirmed, so the chart's own mode, quanNone, is sent as 4.
    EXPECT_EQ(addresses->entered, (QStringList{"复权|0", "复权|1", "复权|4", "复权|4"}));
    EXPECT_EQ(window.calls, QStringList{"FixedQuanClick"});
}

// After the fixed-date dialog the ex-rights command runs with the chart's
// mode: the dialog's on OK, else the one in force, which ticks its own item again.
TEST_F(ChartMenuTest, TheFixedDateItemRunsTheChartsModeAfterItsDialog)
{
    chart.Data.UseQuanDate = 20200101;
    chart.Data.SetUseQuanMethod(ZorControl::quanForward);
    item("N78").trigger();
    EXPECT_EQ(addresses->entered, QStringList{"复权|0"}) << "cancelled";

    // The dialog changes the chart's mode before the item reads it, so the command carries 3.
    // Reading the mode before the dialog would send 0 again.
    window.fixedDialogOK = [this] { chart.Data.SetUseQuanMethod(ZorControl::quanFixedBackward); };
    item("N78").trigger();
    EXPECT_EQ(addresses->entered, (QStringList{"复权|0", "复权|3"})) << "closed with OK";
}

TEST_F(ChartMenuTest, APeriodItemsClickEndsTheRangeGridAndRunsThePeriod)
{
    menu.ClickPeriodItem(3);
    EXPECT_EQ(checked("miHisPeriod"), QStringList{"N6"});
    EXPECT_EQ(addresses->entered, QStringList{"0|3"});
    EXPECT_EQ(window.calls, QStringList{"ShowScopeAggr 0"});
    // Periods 0 and 8 have no item, so these calls must run nothing: the list of commands stays at
    // one.
    menu.ClickPeriodItem(0);
    menu.ClickPeriodItem(8);
    EXPECT_EQ(addresses->entered.size(), 1) << "no item for another period";
}

TEST_F(ChartMenuTest, ItemsRunTheirAddresses)
{
    // The code that N24 makes current; the other items here leave the current code alone.
    store->AddSecurity(9, 1399001, QStringLiteral("399001"), QStringLiteral("深证成指"), 10000.0F);
    item("N18").trigger();
    item("N48").trigger();
    item("N12").trigger();
    item("miFundStat").trigger();
    item("N24").trigger();
    // Five clicks give four addresses, because N24 changes the code without entering one.
    // miFundStat is clicked before N24, so its address still carries Pufa.
    EXPECT_EQ(addresses->entered, (QStringList{"分类报价|801", "自定义板块|", "主图类型|1",
                                               QStringLiteral("资金统计|%1").arg(Pufa)}));
    EXPECT_EQ(checked("N3"), QStringList{"N12"});
    EXPECT_EQ(store->GetCurCodeNum(), QStringLiteral("1399001"));
}

// A period item first ends the range grid, then runs its period. The display item K4 leaves the
// grid alone and asks for a new layout of the panel.
TEST_F(ChartMenuTest, PeriodAndDisplayItemsRunTheirCommands)
{
    item("N151").trigger();
    EXPECT_EQ(checked("miHisPeriod"), QStringList{"N151"});
    EXPECT_EQ(addresses->entered, QStringList{"0|5"});
    item("K4").trigger();
    EXPECT_EQ(addresses->entered.last(), QStringLiteral("0|3"));
    EXPECT_EQ(window.calls, (QStringList{"ShowScopeAggr 0", "Panel1Resize"}));
}

// The order of the two calls matters. Going to the day period ends the range grid, so the grid has
// to be shown after that; the other way round it would be hidden at once.
TEST_F(ChartMenuTest, RangeBigOrdersGoToTheDayPeriodFirst)
{
    chart.Data.SetPeriod(5);
    menu.N34Click();
    EXPECT_EQ(checked("miHisPeriod"), QStringList{"N4"});
    EXPECT_EQ(addresses->entered, QStringList{"0|1"});
    EXPECT_EQ(window.calls, (QStringList{"ShowScopeAggr 0", "ShowScopeAggr 1"}));
}

// The window changes its layout first and Panel1Resize follows, so the panel is laid out for the
// new number of charts. This holds in both directions.
TEST_F(ChartMenuTest, TwoChartItemTogglesTheLayout)
{
    item("miMultKLine").trigger();
    EXPECT_TRUE(item("miMultKLine").isChecked());
    item("miMultKLine").trigger();
    EXPECT_FALSE(item("miMultKLine").isChecked());
    EXPECT_EQ(window.calls, (QStringList{"FOnChangeToMultK", "Panel1Resize", "FOnChangeToMultK", "Panel1Resize"}));
}

// The first position is 10 + (500 - 100) / 2 = 210 across, which centres the bar over the chart,
// and 30 + 20 = 50 down. Worked out afresh for the smaller chart it would be 50,20, so the
// repeated 210,50 shows that the first position is kept.
TEST_F(ChartMenuTest, DrawingToolBarKeepsItsFirstPosition)
{
    chart.setGeometry(10, 30, 500, 300);
    menu.ShowDrawLineTool();
    chart.setGeometry(0, 0, 200, 100);
    menu.ShowDrawLineTool();
    EXPECT_EQ(window.calls, (QStringList{"DrawLineTool 210,50", "DrawLineTool 210,50"}));
}

// The limit is 3 in each case. A new code pushes out the oldest, so 4 before {1, 2, 3} gives {4,
// 1, 2}. A known code moves to the front without being doubled, so 2 gives {2, 1, 3}. A code
// already in front gives nullopt: there is nothing to save.
TEST_F(ChartMenuTest, RecentFocusKeepsTheMostRecentFirst)
{
    const struct {
        std::vector<int> before;
        int code;
        std::optional<std::vector<int>> after;
    } cases[] = {
        {{1, 2, 3}, 4, std::vector<int>{4, 1, 2}},
        {{1, 2}, 4, std::vector<int>{4, 1, 2}},
        {{1, 2, 3}, 2, std::vector<int>{2, 1, 3}},
        {{1, 2, 3}, 1, std::nullopt},
        {{}, 1, std::vector<int>{1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IntradayChartL2::RecentFocusAfter(c.before, c.code, 3), c.after) << c.code;
}

// A group that starts above the limit is saved twice in one call. Of {1, 2, 3, 4} the limit of 3
// leaves Pufa in front, then 1 and 2.
TEST_F(ChartMenuTest, SaveMyFocusCutsALongGroupAndSkipsIndexes)
{
    window.limit = 3;
    window.groups["ZXGZ"] = {1, 2, 3, 4};
    menu.SaveMyFocus();
    EXPECT_EQ(window.groups["ZXGZ"], (std::vector<int>{Pufa, 1, 2}));
    EXPECT_EQ(window.saves, (QStringList{"ZXGZ", "ZXGZ"}));

    store->SetCurCodeNum(QString::number(Composite));
    menu.SaveMyFocus();
    // The count is still two, so the index caused no save at all.
    EXPECT_EQ(window.saves.size(), 2);
}

// The range menu needs an active range under the point and a suitable display. The point 50,50 is
// the same in each check, so the answer changes through the chart's state alone.
TEST_F(ChartMenuTest, RangeMenuOverASelectedRange)
{
    EXPECT_EQ(&menu.MenuAt({50, 50}), &menu.HistoryPM());
    chart.Data.AreaStat.UpdateKLineProp({0, 0, 400, 300}, 0, 99, 32);
    chart.Data.AreaStat.SetBounds({20, 20, 120, 200});
    chart.Data.AreaStat.Active = true;
    EXPECT_EQ(&menu.MenuAt({50, 50}), &menu.HistoryStat());
    // The range is still active here; the display mode by itself brings the chart menu back.
    chart.Data.SetKLineDisplayMode(ZorControl::kdmT);
    EXPECT_EQ(&menu.MenuAt({50, 50}), &menu.HistoryPM());
}

}  // namespace

// The K-line commands: period, indicator, parameter dialogs, display settings
// and the outer-panel entries.
#include "CommandFixture.h"

#include "IntradayChartL2/commands/CommandItems.h"
#include "IntradayChartL2/commands/GraphCommands.h"

namespace {

using namespace commandfakes;
using namespace IntradayChartL2;

// Drives the K-line command objects through EnterAddress with short parameter texts and checks
// what they do to a fake chart window and a fake address registry. The window's calls are recorded
// and handed over by TakeCalls, which empties the record, so a later comparison sees just the
// newer calls. The entered addresses pile up until a test clears them. State also travels through
// globals: the indicator command writes CommandStr, which the parameter dialog reads afterwards,
// and an outer-panel entry raises GOutEnter for a while. The fixture therefore resets the globals
// it uses before and after a test.
class KLineCommandsTest : public CommandFixture {
protected:
    KLineCommandsTest()
    {
        HistoryPrioidAddressItem = std::make_shared<THistoryPrioidAddressItem>();
        CommandStr.clear();
    }
    ~KLineCommandsTest() override
    {
        HistoryPrioidAddressItem.reset();
        CommandStr.clear();
    }
};

TEST_F(KLineCommandsTest, ThePeriodCommandCyclesOrTakesThePeriod)
{
    THistoryPrioidAddressItem command;
    // 119 is the Windows virtual-key code of F8, which agrees with the typed form (08).
    EXPECT_EQ(command.GetHotKey(), 119);
    EXPECT_EQ(command.GetKeyCommand(), "(08)");
    EXPECT_EQ(command.GetAddressType(), ZorPlugInterface::AT_NoVisible);
    struct Case {
        int period;
        const char* param;
        int expected;
        const char* position;
    };
    // An empty parameter steps to the next period and wraps, so 7 becomes 1 and 3 becomes 4. The
    // six-character 123456 steps as well, from 2 to 3, while 5 is taken as the period itself.
    // After a step the work position is the new period; with x it keeps the text as entered and
    // the period reads 1.
    const Case cases[] = {{7, "", 1, "1"}, {3, "", 4, "4"}, {2, "123456", 3, "3"}, {1, "5", 5, "5"}, {1, "x", 1, "x"}};
    for (const Case& c : cases) {
        commands->period = c.period;
        command.EnterAddress(QString::fromLatin1(c.param));
        EXPECT_EQ(commands->period, c.expected) << c.param;
        EXPECT_EQ(command.GetIsWorkAddressPos(), QString::fromLatin1(c.position)) << c.param;
        const QStringList calls = TakeCalls();
        EXPECT_TRUE(calls.contains(QStringLiteral("CheckPeriodItem(%1)").arg(c.expected))) << c.param;
        EXPECT_TRUE(calls.contains("KLineStateRequest"));
        EXPECT_TRUE(calls.contains("CheckWWLD"));
    }
    EXPECT_TRUE(addresses->entered.contains("区域资金统计清除AreaStat|")) << "range statistics off first";
    EXPECT_TRUE(addresses->entered.contains("K线走势|")) << "a K-line command brings the K-line page";
}

TEST_F(KLineCommandsTest, AKLineCommandLeavesTheCombinationFirst)
{
    // With the K-line page already in front no address is entered, which leaves the combination as
    // the one thing to be dismissed first.
    addresses->current = KLinePageName;
    commands->multKLine = true;
    TDisplayModeAddressItem command;
    command.EnterAddress(QStringLiteral("2"));
    EXPECT_FALSE(commands->multKLine);
    // The order counts: the click that ends the combination comes before the display mode is set
    // and the chart is changed.
    EXPECT_EQ(TakeCalls(), (QStringList{"miMultKLineClick", "SetKLineDisplayMode(2)", "ChangKLineType"}));
    EXPECT_TRUE(addresses->entered.isEmpty()) << "the K-line page is in front";
}

TEST_F(KLineCommandsTest, TheIndicatorCommandDefaultsToBIAS)
{
    TGraphsAddress command;
    // An empty parameter stands for BIAS, in the work position as well as in CommandStr.
    command.EnterAddress(QString());
    EXPECT_EQ(CommandStr, "BIAS");
    EXPECT_EQ(command.GetIsWorkAddressPos(), "BIAS");
    EXPECT_EQ(TakeCalls(), (QStringList{"ActivateFirstTechGroup", "SetTechName(BIAS)", "FOnTechChange",
                                        "TechStateInitData", "DrawKLineOne"}));

    // The name is upper-cased for CommandStr and the window, but the work position keeps the
    // spelling that was entered: macd gives MACD and macd.
    command.EnterAddress(QStringLiteral("macd"));
    EXPECT_EQ(CommandStr, "MACD");
    EXPECT_EQ(command.GetIsWorkAddressPos(), "macd");
    EXPECT_TRUE(TakeCalls().contains("SetTechName(MACD)"));
}

TEST_F(KLineCommandsTest, TheTemplatesComeInTheDailyPeriod)
{
    TGraphsAddress command;
    const std::pair<const char*, const char*> templates[] = {{"主力持仓", "SetTechModuleType(1)"},
                                                             {"DDE+", "SetTechModuleType(2)"}};
    for (const auto& [name, moduleType] : templates) {
        // Cleared on each pass so that the second template has to enter the daily period itself
        // and cannot pass on the first one's entry.
        addresses->entered.clear();
        command.EnterAddress(QString::fromUtf8(name));
        EXPECT_TRUE(addresses->entered.contains("变更K线周期|1")) << name;
        const QStringList calls = TakeCalls();
        EXPECT_TRUE(calls.contains(QString::fromLatin1(moduleType))) << name;
        EXPECT_TRUE(calls.contains("SetTechPanleSize(true)")) << name;
        // A template takes another path than a single indicator: it sets a module type and the
        // panel size, does not activate the first indicator group, and leaves the work position
        // empty.
        EXPECT_FALSE(calls.contains("ActivateFirstTechGroup")) << name;
        EXPECT_EQ(command.GetIsWorkAddressPos(), QString()) << name;
    }
}

TEST_F(KLineCommandsTest, BigOrderIndicatorsNeedALevel2Code)
{
    TGraphsAddress command;
    // Whether the command is enabled depends on its parameter. Without a level-2 code these seven
    // names are refused while MACD passes; once the code is level-2, 大单买入 passes too.
    for (const char* name : {"大单买入", "大单卖出", "大单动能", "大单占比", "累计大单", "当日增量", "大单量差"})
        EXPECT_FALSE(command.GetIsEnabled(QString::fromUtf8(name))) << name;
    EXPECT_TRUE(command.GetIsEnabled(QStringLiteral("MACD")));
    codes->level2 = true;
    EXPECT_TRUE(command.GetIsEnabled(QStringLiteral("大单买入")));
}

TEST_F(KLineCommandsTest, TheParameterDialogFollowsTheLastIndicator)
{
    TParamSetAddressItem command;
    struct Case {
        const char* last;
        const char* expected;  // empty: no dialog
    };
    // The character after MA decides. MA2 and MA5X open the moving-average dialog, with the
    // trailing X passed along; MA0 opens nothing; MA6 is handled like a plain indicator such as
    // KDJ. With no last indicator the dialog is the one for MACD.
    const Case cases[] = {{"", "ShowTechParam(MACD)"}, {"MA0", ""},           {"MA2", "ShowMACfg(MA2)"},
                          {"MA5X", "ShowMACfg(MA5X)"}, {"MA6", "ShowTechParam(MA6)"}, {"KDJ", "ShowTechParam(KDJ)"}};
    for (const Case& c : cases) {
        CommandStr = QString::fromLatin1(c.last);
        command.EnterAddress(QString());
        // An empty expected text becomes an empty list, so the MA0 case also fails if some other
        // call is made.
        const QStringList expected = *c.expected ? QStringList{QString::fromLatin1(c.expected)} : QStringList{};
        EXPECT_EQ(TakeCalls(), expected) << c.last;
    }
}

TEST_F(KLineCommandsTest, TheDialogsAndDrawingCommands)
{
    TVParamSetAddressItem volumes;
    volumes.EnterAddress(QString());
    TMASetAddressItem averages;
    averages.EnterAddress(QString());
    TDrawLinesAddressItem drawing;
    // The word DrawLineTool opens the tool, and other texts are read as a drawing mode. The text
    // line is no number and gives mode 0, yet it stays as the work position.
    drawing.EnterAddress(QStringLiteral("DrawLineTool"));
    drawing.EnterAddress(QStringLiteral("7"));
    drawing.EnterAddress(QStringLiteral("line"));
    EXPECT_EQ(TakeCalls(), (QStringList{"ShowTechParam(VOLMA)", "ShowMACfg()", "ShowDrawLineTool", "SetDrawingMode(7)",
                                        "SetDrawingMode(0)"}));
    EXPECT_EQ(drawing.GetIsWorkAddressPos(), "line");
}

TEST_F(KLineCommandsTest, TheChartSettingsKeepTheirParameter)
{
    TKLineTypeAddressItem type;
    type.EnterAddress(QStringLiteral("2"));
    TMAAddressItem groups;
    groups.EnterAddress(QStringLiteral("3"));
    // A group that is no number reaches the window as 0, while the work position below still shows
    // x.
    groups.EnterAddress(QStringLiteral("x"));
    EXPECT_EQ(TakeCalls(), (QStringList{"SetKLineType(2)", "ChangePMAGroup(3)", "ChangePMAGroup(0)"}));
    EXPECT_EQ(type.GetIsWorkAddressPos(), "2");
    EXPECT_EQ(groups.GetIsWorkAddressPos(), "x");
}

TEST_F(KLineCommandsTest, TheChipsToggle)
{
    TCMFBAddressItem command;
    // The parameter plays no part: the command turns the chart's present state round, so two
    // entries lead back to the start.
    command.EnterAddress(QString());
    EXPECT_TRUE(commands->showChip);
    command.EnterAddress(QString());
    EXPECT_FALSE(commands->showChip);
}

TEST_F(KLineCommandsTest, TheOuterPanelEntriesShowTheirTabInTheirPeriod)
{
    struct Case {
        std::shared_ptr<TOuterPanelAddressItem> command;
        const char* name;
        const char* tab;
        int period;
    };
    // Both entries are held by their common base class, so one loop can check that tab and period
    // belong together: ICI goes with period 3 and 联动系数 with period 1.
    const Case cases[] = {{std::make_shared<TICIEnterAddressItem>(), "OuterPanICI", "ICI", 3},
                          {std::make_shared<TRelaAcitveEnterAddressItem>(), "OuterRelaActive", "联动系数", 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.command->GetAddressName(), QString::fromUtf8(c.name));
        EXPECT_TRUE(c.command->GetIsEnabled(QString()));
        c.command->EnterAddress(QString());
        const QString tab = QString::fromUtf8(c.tab);
        // The tab has to exist before the period is clicked, and the indicator name is set last,
        // after the period change.
        EXPECT_EQ(TakeCalls(), (QStringList{"ShowOuterPanelTab(" + tab + ")",
                                            QStringLiteral("ClickPeriodItem(%1)").arg(c.period), "SetTechName(" + tab + ")"}));
        // GOutEnter marks the entry during the period click and has to be down again afterwards,
        // or later period changes would count as outer-panel entries too.
        EXPECT_TRUE(commands->outerEntryWhileClicked) << c.name;
        EXPECT_FALSE(GOutEnter);
    }
}

TEST_F(KLineCommandsTest, NothingWithoutTheWindowButTheKLinePage)
{
    FreeWindow();
    THistoryPrioidAddressItem command;
    command.EnterAddress(QString());
    // The page is still entered when there is no window, but the period part is skipped: comparing
    // the whole list shows that nothing else was entered.
    EXPECT_EQ(addresses->entered, QStringList{"K线走势|"});
}

}  // namespace

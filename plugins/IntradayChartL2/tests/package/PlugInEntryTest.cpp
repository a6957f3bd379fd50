// The chart window package as the host loads it: its file by name, and its
// entry routines run on the code of this program, which the tests can see.
#include "ChartFakes.h"
#include "IntradayChartL2/commands/GraphCommands.h"
#include "IntradayChartL2/package/ChartWindow.h"
#include "IntradayChartL2/package/PageItems.h"
#include "IntradayChartL2/window/IntradayChartL2WL.h"
#include "window/UserDataCopy.h"

#include "ZorPlugInterface/contract/PlugInContract.h"
#include "modulekeeper/ModuleKeeper.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

using namespace chartfakes;
using ZorPlugInterface::TPlugInRoutine;

// The pages in the order the host receives them, which is the same at the enter and at the exit.
const QStringList pageNames{QStringLiteral("分时走势"), QStringLiteral("K线走势"), QStringLiteral("分时线/K线"),
                            QStringLiteral("K线飞窗"), QStringLiteral("分时线飞窗")};

// Runs the package's enter and exit routines against faked host services. What the routines do is
// read back from the fakes: the addresses, the key codes, the debug lines and the number of
// windows made.
class ChartPackageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(userData.Open());
        ASSERT_TRUE(keeper.AdoptLinkedPackage(QStringLiteral("IntradayChartL2")));
        // Counting in the factory shows a second window even if it took the place of the first.
        IntradayChartL2::SetChartWindowFactory([this] {
            ++windowsMade;
            return std::make_unique<FakeChartWindow>();
        });
    }
    void TearDown() override
    {
        keeper.FreeAllModules();
        IntradayChartL2::SetChartWindowFactory(nullptr);
        IntradayChartL2::FreeChartWindow();
        // The page items are globals that outlive the fixture, so they are emptied here for the
        // next test to start without pages.
        for (auto* page : {&IntradayChartL2::IntradayChartL2AddressItem, &IntradayChartL2::HistoryGraphL2AddressItem,
                           &IntradayChartL2::F5AddressItem, &IntradayChartL2::FlyWindowAddress,
                           &IntradayChartL2::MinFlyWindowAddress})
            page->reset();
    }
    TPlugInRoutine Routine(const char* routine)
    {
        return reinterpret_cast<TPlugInRoutine>(keeper.FindRoutine(QStringLiteral("IntradayChartL2"), routine));
    }
    void Enter() { Routine(ZorPlugInterface::GetPlugInEnterRoutine)(); }
    void Exit() { Routine(ZorPlugInterface::GetPlugInExitRoutine)(); }
    // A code joins name, address number and parameter with bars, as in "日线|n|1". A key that was
    // not registered reads as an empty string.
    QString Code(const QString& key) const { return keyCodes->codes.value(key); }
    // The number is looked up by name in the fake, so the tests do not depend on how it hands out
    // numbers.
    QString Number(const QString& name) const { return QString::number(addresses->numbers.value(name)); }

    testsupport::UserDataCopy userData;
    std::shared_ptr<FakeAddresses> addresses = std::make_shared<FakeAddresses>();
    std::shared_ptr<FakeKeyCodes> keyCodes = std::make_shared<FakeKeyCodes>();
    std::shared_ptr<servicefakes::RecordingDebug> debug = std::make_shared<servicefakes::RecordingDebug>();
    servicefakes::Assigned<IAddressServices> assignedAddresses{AddressServices, addresses};
    servicefakes::Assigned<IKeyCodeServices> assignedKeys{KeyCodeServices, keyCodes};
    servicefakes::Assigned<IDebugServers> assignedDebug{DebugServers, debug};
    // Declared after the assigned services, so it is destroyed before them.
    modulekeeper::ModuleKeeper keeper{QStringList()};
    int windowsMade = 0;
};

// Loads the package from its own file with a separate keeper, not the copy linked into this
// program.
TEST(ChartPackageFileTest, NamesItself)
{
    modulekeeper::ModuleKeeper keeper{{QStringLiteral(INTRADAYCHARTL2_PACKAGE_FOLDER)}};
    ASSERT_TRUE(keeper.LoadModule(QStringLiteral("IntradayChartL2")));
    const auto routine = [&keeper](const char* name) {
        return reinterpret_cast<TPlugInRoutine>(keeper.FindRoutine(QStringLiteral("IntradayChartL2"), name));
    };
    EXPECT_STREQ(routine(ZorPlugInterface::GetPlugInNameRoutine)(), "Level2分时线图插件");
    EXPECT_STREQ(routine(ZorPlugInterface::GetPlugInVersionRoutine)(), "1.0.0.0");
    // Enter and exit are only looked up here, not run, because this test has no fixture to provide
    // the fake services.
    EXPECT_NE(routine(ZorPlugInterface::GetPlugInEnterRoutine), nullptr);
    EXPECT_NE(routine(ZorPlugInterface::GetPlugInExitRoutine), nullptr);
}

TEST_F(ChartPackageTest, EnterRegistersThePagesCommandsAndCodesAndMakesTheWindow)
{
    Enter();
    EXPECT_EQ(addresses->registered, pageNames);
    // The 48 chart commands, then F3 and F4.
    ASSERT_EQ(addresses->added.size(), 50);
    EXPECT_EQ(addresses->added.first(), "技术指标");
    // Of the 50 commands, mid(48) leaves the last two, at indexes 48 and 49.
    EXPECT_EQ(addresses->added.mid(48), (QStringList{"上证综指", "深证成指"}));
    EXPECT_EQ(IntradayChartL2::F5AddressItem->GetKeyCommand(), "(05)");
    EXPECT_EQ(IntradayChartL2::F5AddressItem->GetAddressType(), ZorPlugInterface::AT_NoVisible);
    EXPECT_EQ(IntradayChartL2::FlyWindowAddress->GetAddressType(), ZorPlugInterface::AT_Windows);
    EXPECT_EQ(IntradayChartL2::HistoryGraphL2AddressItem->GetHotKey(), 116);

    EXPECT_EQ(Code("(K0)"), "Ｋ＋Ｖ|" + Number("K线显示模式") + "|1");
    EXPECT_EQ(Code("(K4)"), "Ｔ|" + Number("K线显示模式") + "|4");
    EXPECT_EQ(Code("(RX)"), "日线|" + Number("变更K线周期") + "|1");
    EXPECT_EQ(Code("(60F)"), "60分钟线|" + Number("变更K线周期") + "|7");
    EXPECT_EQ(Code("(MA5)"), "第五组均线|" + Number("均线分组设置") + "|5");
    // The section from index 1 on drops the name, so only the address number and the parameter are
    // compared.
    EXPECT_EQ(Code("(MACD)").section(u'|', 1), Number("技术指标") + "|MACD");
    EXPECT_FALSE(keyCodes->codes.contains("(VOLMA)"));
    EXPECT_EQ(Code("(935)"), "主力持仓|" + Number("主力持仓技术指标") + "|主力持仓");
    EXPECT_EQ(Code("(MMJJ)"), "买卖均价|" + Number("买卖均价") + "|");
    EXPECT_EQ(Code("(MMZL)"), "买卖总量|" + Number("买卖总量") + "|");
    EXPECT_EQ(Code("(911)"), "红绿三角|" + Number("红绿三角") + "|选中红绿三角Key");
    // This test does not set the fake host's known addresses. The next test sets them, and these
    // same codes then appear.
    for (const char* missing : {"(DDE)", "(DDX)", "(DDY)", "(DDZ)", "(934)", "(ZLCC)"})
        EXPECT_FALSE(keyCodes->codes.contains(missing)) << missing;
    EXPECT_EQ(windowsMade, 1);
    // A failure inside the routine is written to the debug service and does not reach the caller,
    // so an empty log is what shows that no step failed.
    EXPECT_TRUE(debug->lines().isEmpty()) << debug->lines().join(u'\n').toStdString();
}

TEST_F(ChartPackageTest, TheTemplateCodesFollowTheHostsAddresses)
{
    // Must be set before Enter, which decides during its run which template codes to register.
    addresses->known = {QStringLiteral("DDE技术指标"), QStringLiteral("主力持仓技术指标")};
    Enter();
    for (const char* key : {"(DDX)", "(DDY)", "(DDZ)"})
        EXPECT_EQ(Code(key), QString::fromUtf8(key).mid(1, 3) + "|" + Number("技术指标") + "|DDE+");
    EXPECT_EQ(Code("(DDE)"), "DDE+决策|" + Number("技术指标") + "|DDE+");
    EXPECT_EQ(Code("(934)"), "DDE+决策|" + Number("DDE技术指标") + "|DDE+");
    EXPECT_EQ(Code("(ZLCC)"), "主力持仓|" + Number("技术指标") + "|主力持仓");
    EXPECT_EQ(Code("(935)"), "主力持仓|" + Number("主力持仓技术指标") + "|主力持仓");
}

TEST_F(ChartPackageTest, EnteringTwiceMakesOneWindow)
{
    Enter();
    // Kept to compare after the second Enter: the count shows that no other window was made, the
    // pointer that the first is still in use.
    IntradayChartL2::IChartWindow* window = IntradayChartL2::IntradayChartL2WL();
    Enter();
    EXPECT_EQ(windowsMade, 1);
    EXPECT_EQ(IntradayChartL2::IntradayChartL2WL(), window);
}

TEST_F(ChartPackageTest, TheWindowsOwnMakerMakesOneChartWindowThatTheUnitsFinalisationFrees)
{
    // Counts the real chart windows among the application's top-level widgets, so one that
    // IntradayChartL2WL() no longer returns would still be found.
    const auto chartWindows = [] {
        const QWidgetList windows = QApplication::topLevelWidgets();
        return std::count_if(windows.begin(), windows.end(), [](QWidget* window) {
            return dynamic_cast<IntradayChartL2::TIntradayChartL2WL*>(window) != nullptr;
        });
    };
    // Puts the window's own maker in place of the fixture's fake factory, so it has to come before
    // Enter.
    IntradayChartL2::RegisterIntradayChartL2WL();
    Enter();
    IntradayChartL2::IChartWindow* window = IntradayChartL2::IntradayChartL2WL();
    ASSERT_NE(dynamic_cast<IntradayChartL2::TIntradayChartL2WL*>(window), nullptr);
    EXPECT_EQ(addresses->registered, pageNames);
    Enter();
    EXPECT_EQ(IntradayChartL2::IntradayChartL2WL(), window);
    EXPECT_EQ(chartWindows(), 1);

    Exit();
    EXPECT_EQ(addresses->unregistered.mid(0, pageNames.size()), pageNames);
    EXPECT_EQ(IntradayChartL2::IntradayChartL2WL(), nullptr) << "the unit's finalisation runs at the exit";
    EXPECT_EQ(chartWindows(), 0);
    EXPECT_TRUE(debug->lines().isEmpty()) << debug->lines().join(u'\n').toStdString();
}

TEST_F(ChartPackageTest, WithoutAWindowMakerNoWindowIsMade)
{
    // Takes away the factory that SetUp installed. Enter still registers the pages, and a page
    // entered without a window must survive that and stay out of its work state.
    IntradayChartL2::SetChartWindowFactory(nullptr);
    Enter();
    EXPECT_EQ(IntradayChartL2::IntradayChartL2WL(), nullptr);
    EXPECT_EQ(addresses->registered, pageNames);
    IntradayChartL2::IntradayChartL2AddressItem->EnterAddress(QStringLiteral("600000"));
    EXPECT_FALSE(IntradayChartL2::IntradayChartL2AddressItem->GetIsWorkState());
}

TEST_F(ChartPackageTest, ExitTakesThePagesAndCommandsBack)
{
    Enter();
    Exit();
    // Five pages and 50 commands make 55 addresses, the pages first.
    ASSERT_EQ(addresses->unregistered.size(), pageNames.size() + 50);
    EXPECT_EQ(addresses->unregistered.mid(0, pageNames.size()), pageNames);
    // The commands do not go back in the order they were added: "技术指标" was added first, but "行情资讯"
    // is the first one returned. The last two keep their places.
    EXPECT_EQ(addresses->unregistered.mid(pageNames.size()).first(), "行情资讯");
    EXPECT_EQ(addresses->unregistered.mid(pageNames.size() + 48), (QStringList{"上证综指", "深证成指"}));
    EXPECT_EQ(IntradayChartL2::IntradayChartL2WL(), nullptr) << "the package goes after its exit, and the window with it";
}

TEST_F(ChartPackageTest, AFailingTakeBackStillFreesTheWindow)
{
    Enter();
    ASSERT_NE(IntradayChartL2::IntradayChartL2WL(), nullptr);
    // Makes the fake fail on the first page, so the failure comes at the very start of the exit.
    // It must give one debug line and must not stop the window from being freed.
    addresses->failingUnregister = QStringLiteral("分时走势");
    Exit();
    EXPECT_EQ(debug->lines().size(), 1);
    EXPECT_EQ(IntradayChartL2::IntradayChartL2WL(), nullptr) << "the window must go before the package is unloaded";
}

TEST_F(ChartPackageTest, ExitWithoutEnterDoesNothing)
{
    Exit();
    EXPECT_TRUE(addresses->unregistered.isEmpty());
    EXPECT_TRUE(debug->lines().isEmpty());
}

TEST_F(ChartPackageTest, AFailingStepIsReportedAndTheEarlierRegistrationsStay)
{
    // "技术指标" is the first command added, so the failure falls after the five pages are registered
    // and before the codes and the window. Nothing is rolled back: the pages stay, while no code
    // and no window is made.
    addresses->failing = QStringLiteral("技术指标");
    Enter();
    EXPECT_EQ(addresses->registered, pageNames);
    EXPECT_TRUE(keyCodes->codes.isEmpty());
    EXPECT_EQ(windowsMade, 0);
    ASSERT_EQ(debug->lines().size(), 1);
    // The debug line carries both the name of the routine that failed and the text of the failure.
    EXPECT_TRUE(debug->lines().front().contains("IntradayChartL2Unit->GetPlugInEnter"));
    EXPECT_TRUE(debug->lines().front().contains("address list full"));
}

}  // namespace

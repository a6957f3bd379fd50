// The command items the typing codes enter, over a fake chart window.
#include "../package/PageFixture.h"

#include "IntradayChartL2/commands/CommandItems.h"
#include "IntradayChartL2/commands/GraphCommands.h"
#include "IntradayChartL2/package/HistoryGraphL2AddressItem.h"
#include "IntradayChartL2/package/PageItems.h"

namespace {

using namespace chartfakes;

// Runs the command items against the window PageFixture provides. The K-line page is a real
// THistoryGraphL2AddressItem here, not a fake, so commands that bring up that page go through its
// own code.
class CommandItemsTest : public PageFixture {
protected:
    CommandItemsTest()
    {
        IntradayChartL2::CreateChartWindow();
        IntradayChartL2::HistoryGraphL2AddressItem = std::make_shared<IntradayChartL2::THistoryGraphL2AddressItem>();
    }
    // The page item is a global, so it is released here and does not carry over into the next
    // test.
    ~CommandItemsTest() override { IntradayChartL2::HistoryGraphL2AddressItem.reset(); }
};

TEST_F(CommandItemsTest, ThePeriodCommandStepsFromTheLastPeriodToTheFirst)
{
    IntradayChartL2::THistoryPrioidAddressItem command;
    EXPECT_EQ(command.GetHotKey(), 119);
    EXPECT_EQ(command.GetKeyCommand(), "(08)");
    struct Case {
        int period;
        const char* param;
        int expected;
    };
    // With no parameter the period steps on, 3 to 4, and 7 wraps round to 1. The single digit "5"
    // is taken as the period itself. The longer "123456" is not, so 2 steps to 3, while "x" leaves
    // 1 as it was.
    const Case cases[] = {{7, "", 1}, {3, "", 4}, {2, "123456", 3}, {1, "5", 5}, {1, "x", 1}};
    for (const Case& c : cases) {
        // Each case sets its own starting period, so no result depends on the case before it.
        window->period = c.period;
        command.EnterAddress(QString::fromLatin1(c.param));
        EXPECT_EQ(window->period, c.expected) << c.param;
        EXPECT_TRUE(TakeCalls().contains(QStringLiteral("CheckPeriodItem(%1)").arg(c.expected)));
    }
    EXPECT_TRUE(addresses->entered.contains("K线走势|")) << "a K-line command brings the K-line page";
}

// Covers three kinds of parameter: none, which leaves BIAS in CommandStr and activates the first
// indicator group; a name that switches the module type and leaves the work position empty; and an
// ordinary indicator name.
TEST_F(CommandItemsTest, TheIndicatorCommand)
{
    IntradayChartL2::TGraphsAddress command;
    command.EnterAddress(QString());
    EXPECT_EQ(IntradayChartL2::CommandStr, "BIAS");
    EXPECT_TRUE(TakeCalls().contains("ActivateFirstTechGroup"));

    command.EnterAddress(QStringLiteral("主力持仓"));
    EXPECT_TRUE(TakeCalls().contains("SetTechModuleType(1)"));
    EXPECT_EQ(command.GetIsWorkAddressPos(), QString());

    // The lower-case text reaches the window as MACD, while the work position gives it back as it
    // was typed.
    command.EnterAddress(QStringLiteral("macd"));
    EXPECT_TRUE(TakeCalls().contains("ShowTech(MACD)"));
    EXPECT_EQ(command.GetIsWorkAddressPos(), "macd");
}

TEST_F(CommandItemsTest, BigOrderIndicatorsNeedALevel2Code)
{
    IntradayChartL2::TGraphsAddress command;
    // The same name is asked for before and after the level-2 flag is set, with MACD between them
    // to show that an ordinary indicator does not depend on the flag.
    EXPECT_FALSE(command.GetIsEnabled(QStringLiteral("大单买入")));
    EXPECT_TRUE(command.GetIsEnabled(QStringLiteral("MACD")));
    codes->level2 = true;
    EXPECT_TRUE(command.GetIsEnabled(QStringLiteral("大单买入")));
}

TEST_F(CommandItemsTest, TheDDECommandNeedsItsAddressAndAnAShare)
{
    IntradayChartL2::TDDEAddress command;
    // The code "1" stands for a security that is not an A share. While the address is unknown, the
    // command enters no page; once it is known, the code is replaced by 600000 and the page is
    // entered.
    codes->current = QStringLiteral("1");
    command.EnterAddress(QString());
    EXPECT_TRUE(addresses->entered.isEmpty());

    addresses->known = {QStringLiteral("DDE技术指标")};
    command.EnterAddress(QString());
    EXPECT_EQ(codes->current, "600000");
    EXPECT_EQ(addresses->entered, QStringList{"技术指标|DDE+"});
}

TEST_F(CommandItemsTest, RedGreenWithACodeAndAPage)
{
    IntradayChartL2::TRedGreenAddress command;
    codes->current = QStringLiteral("600036");
    addresses->current = QStringLiteral("自选股");
    // The parameter holds the code and then the page, separated by bars. The page is entered with
    // the two in reverse order, page first.
    command.EnterAddress(QStringLiteral("600000|分时走势|x"));
    EXPECT_TRUE(command.GetRedGreenState());
    EXPECT_EQ(codes->current, "600000");
    EXPECT_EQ(addresses->entered, QStringList{"分时走势|600000"});

    // With that page already current, the same parameter must not enter it a second time, so the
    // count stays at 1.
    addresses->current = QStringLiteral("分时走势");
    command.EnterAddress(QStringLiteral("600000|分时走势|x"));
    EXPECT_EQ(addresses->entered.size(), 1) << "nothing further";
}

TEST_F(CommandItemsTest, TheDisplayModeAndAverageGroupCommands)
{
    IntradayChartL2::TDisplayModeAddressItem mode;
    mode.EnterAddress(QStringLiteral("3"));
    IntradayChartL2::TMAAddressItem averages;
    averages.EnterAddress(QStringLiteral("2"));
    // The list is taken once, after both commands, and kept because three checks read it.
    const QStringList calls = TakeCalls();
    EXPECT_TRUE(calls.contains("SetKLineDisplayMode(3)"));
    EXPECT_TRUE(calls.contains("ChangKLineType"));
    EXPECT_TRUE(calls.contains("ChangePMAGroup(2)"));
    EXPECT_EQ(mode.GetIsWorkAddressPos(), "3");
}

}  // namespace

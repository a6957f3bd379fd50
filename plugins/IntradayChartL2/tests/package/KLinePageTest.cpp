// The K-line page and the F5 toggle over a fake chart window.
#include "PageFixture.h"

#include "IntradayChartL2/commands/GraphCommands.h"
#include "IntradayChartL2/package/HistoryGraphL2AddressItem.h"
#include "IntradayChartL2/package/IntradayChartL2AddressItem.h"
#include "IntradayChartL2/package/PageSwitch.h"

namespace {

using namespace chartfakes;
using IntradayChartL2::THistoryGraphL2AddressItem;

// The same order of host calls as for the intraday page, with the K-line page as the one entered.
class KLinePageTest : public PageFixture {
protected:
    void EnterFrom(const QString& from, const QString& code)
    {
        addresses->current = from;
        ASSERT_TRUE(page.BeginEnterAddress(code));
        page.EnterAddress(code);
    }

    THistoryGraphL2AddressItem page;
};

TEST_F(KLinePageTest, TheParameterFilter)
{
    struct Case {
        const char* param;
        bool outerEntry;
        bool accepted;
    };
    // Normally only "0" and "000000" are refused and an empty parameter passes. With the outer
    // entry flag on, 000001 is accepted while 600000 and 0 are not.
    const Case cases[] = {{"000000", false, false}, {"0", false, false},   {"600000", false, true},
                          {"", false, true},        {"600000", true, false}, {"000001", true, true},
                          {"0", true, false}};
    for (const Case& c : cases) {
        IntradayChartL2::GOutEnter = c.outerEntry;
        EXPECT_EQ(THistoryGraphL2AddressItem::Accepts(QString::fromLatin1(c.param)), c.accepted)
            << c.param << " " << c.outerEntry;
    }
    // The flag is global; left on, it would make the tests after this one refuse 600000.
    IntradayChartL2::GOutEnter = false;
}

TEST_F(KLinePageTest, AFilteredCodeMakesNoWindow)
{
    // Each half meets one reason for refusal: an ordinary code while the flag is on, then the
    // empty code while it is off.
    IntradayChartL2::GOutEnter = true;
    page.EnterAddress(QStringLiteral("600000"));
    IntradayChartL2::GOutEnter = false;
    page.EnterAddress(QStringLiteral("000000"));
    EXPECT_EQ(IntradayChartL2::IntradayChartL2WL(), nullptr);
}

TEST_F(KLinePageTest, EnteringShowsTheKLineDisplay)
{
    codes->current = QStringLiteral("600000");
    EnterFrom(QStringLiteral("自选股"), QStringLiteral("600000"));
    ASSERT_NE(window, nullptr);
    const QStringList calls = TakeCalls();
    // The date in SetUseQuanDate is the one that FakeCodes returns from GetRecDate.
    for (const char* routine : {"Panel1Resize", "ShowKLineChart", "RightPanelInitData", "CodeNumChangeTo(600000)",
                                "RequestHQData", "SetMainGraphInterval(10)", "SetUseQuanDate(20261216)"})
        EXPECT_TRUE(calls.contains(routine)) << routine;
    // 1 is the K-line display; the intraday page sets 0 on the same window.
    EXPECT_EQ(window->displayType, 1);
    EXPECT_TRUE(window->checked.value(TChartMenuItem::N10));
    EXPECT_TRUE(page.GetIsWorkState());
    page.LeaveAddress();
    EXPECT_FALSE(page.GetIsWorkState());
}

TEST_F(KLinePageTest, FromTheIntradayPageWithTheSameCodeTheWindowIsNeitherMadeNorReset)
{
    codes->current = QStringLiteral("600000");
    EnterFrom(QStringLiteral("自选股"), QStringLiteral("600000"));
    // Left first, so that the second enter meets a window that exists and a last code of 600000.
    page.LeaveAddress();
    TakeCalls();
    EnterFrom(QStringLiteral("分时走势"), QStringLiteral("600000"));
    // The request ran with the flag on, and the flag was off again when the enter ended. Both are
    // needed: the first keeps the streams, the second lets a later leave drop them.
    EXPECT_TRUE(window->requestedOnSameCode);
    EXPECT_FALSE(IntradayChartL2::IsSameCodeSwitch()) << "leaving the page later gives its subscriptions up";
    const QStringList calls = TakeCalls();
    EXPECT_FALSE(calls.contains("Panel1Resize"));
    EXPECT_FALSE(calls.contains("RightPanelInitData"));
    EXPECT_FALSE(calls.contains("SetUseQuanDate(20261216)")) << "the same code keeps the ex-rights choice";
    EXPECT_TRUE(page.GetIsWorkState());
}

// The host asks the page it enters before it leaves the page in front: only
// a chart page taking over keeps the subscriptions of the same code, and only
// until its enter ends.
TEST_F(KLinePageTest, LeftForAnotherPageAfterTheSameCodeSwitchItUnsubscribesEverything)
{
    EnterFrom(QStringLiteral("自选股"), QStringLiteral("600000"));
    page.LeaveAddress();
    EnterFrom(QStringLiteral("分时走势"), QStringLiteral("600000"));
    ASSERT_TRUE(window->requestedOnSameCode);
    TakeCalls();
    // This leave has no chart page taking over, so the flag must be off and the window must
    // unsubscribe.
    page.LeaveAddress();
    EXPECT_FALSE(IntradayChartL2::IsSameCodeSwitch()) << "the window would keep the code's streams";
    EXPECT_TRUE(TakeCalls().contains("UnsubCommand"));
}

TEST_F(KLinePageTest, LeftForTheIntradayPageOfTheSameCodeItKeepsTheSwitch)
{
    EnterFrom(QStringLiteral("自选股"), QStringLiteral("600000"));
    IntradayChartL2::TIntradayChartL2AddressItem intraday;
    addresses->current = QStringLiteral("K线走势");
    // The intraday page is asked while the K-line page is still in front. That call sets the flag,
    // so the leave on the next line already finds it on and keeps it.
    ASSERT_TRUE(intraday.BeginEnterAddress(QStringLiteral("600000")));
    page.LeaveAddress();
    EXPECT_TRUE(IntradayChartL2::IsSameCodeSwitch());
    // The enter uses the flag up, so the leave that follows is an ordinary one.
    intraday.EnterAddress(QStringLiteral("600000"));
    intraday.LeaveAddress();
    EXPECT_FALSE(IntradayChartL2::IsSameCodeSwitch()) << "the hand-over ended with the enter";
}

TEST_F(KLinePageTest, WithoutTheTemplateRightsGroupZeroIsActive)
{
    EnterFrom(QStringLiteral("自选股"), QStringLiteral("600000"));
    const QStringList calls = TakeCalls();
    EXPECT_TRUE(calls.contains("SetCompositeGroupSwitching(false)"));
    EXPECT_TRUE(calls.contains("ActivateCompositeGroup(0)"));

    // With this address known to the host, the template group gets its one DDE tab. The code
    // changes as well, so the enter is not a repeat of the first.
    addresses->known = {QStringLiteral("DDE技术指标")};
    EnterFrom(QStringLiteral("自选股"), QStringLiteral("600036"));
    EXPECT_TRUE(TakeCalls().contains("SetTemplateGroup(DDE＋决策)"));
}

TEST_F(KLinePageTest, LeavingTheCombinationLayoutSwitchesItOff)
{
    EnterFrom(QStringLiteral("自选股"), QStringLiteral("600000"));
    // Set directly, as if the user had chosen the layout. Leaving has to look at the state first,
    // because the menu click that switches it off is a toggle.
    window->multKLine = true;
    page.LeaveAddress();
    EXPECT_FALSE(window->multKLine);
}

TEST_F(KLinePageTest, F5SwitchesBetweenThePages)
{
    IntradayChartL2::TF5AddressItem f5;
    EXPECT_EQ(f5.GetKeyCommand(), "(05)");
    // The two chart pages lead to each other, and any other page, here the watch list, leads to
    // the intraday page. The bar ends the name and the parameter after it is empty.
    for (const auto& [from, to] : {std::pair{"分时走势", "K线走势|"}, std::pair{"K线走势", "分时走势|"},
                                   std::pair{"自选股", "分时走势|"}}) {
        addresses->current = QString::fromUtf8(from);
        // Cleared in each round, so that exactly one address is expected.
        addresses->entered.clear();
        f5.EnterAddress(QString());
        EXPECT_EQ(addresses->entered, QStringList{QString::fromUtf8(to)}) << from;
    }
    // The toggle only passes on to another page and is never at work itself.
    EXPECT_FALSE(f5.GetIsWorkState());
}

}  // namespace

// The intraday page over a fake chart window.
#include "PageFixture.h"

#include "IntradayChartL2/package/IntradayChartL2AddressItem.h"

namespace {

using namespace chartfakes;
using IntradayChartL2::TIntradayChartL2AddressItem;

// Drives the page in the host's order: the page in front is known, the new page is asked, and only
// then is it entered.
class IntradayPageTest : public PageFixture {
protected:
    // The host brings the page to the front from the page `from`.
    void EnterFrom(const QString& from, const QString& code)
    {
        // Set before BeginEnterAddress, which looks at the page in front to decide whether this is
        // a switch between chart pages with the same code.
        addresses->current = from;
        // A failure here ends only this helper, not the calling test, and leaves the page
        // unentered.
        ASSERT_TRUE(page.BeginEnterAddress(code));
        page.EnterAddress(code);
    }

    TIntradayChartL2AddressItem page;
};

TEST_F(IntradayPageTest, TheEmptyCodesChangeNothing)
{
    // Checked twice: before any window exists, when none may be made, and again after a real
    // enter, when neither entering nor updating may call the window.
    for (const char* code : {"0", "000000"}) {
        page.EnterAddress(QString::fromLatin1(code));
        EXPECT_EQ(IntradayChartL2::IntradayChartL2WL(), nullptr) << code;
    }
    page.EnterAddress(QStringLiteral("600000"));
    // Drops the calls of the enter above, so that the check at the end sees only those of the
    // empty codes.
    TakeCalls();
    for (const char* code : {"0", "000000"}) {
        page.EnterAddress(QString::fromLatin1(code));
        page.UpdateAddress(QString::fromLatin1(code));
    }
    EXPECT_TRUE(TakeCalls().isEmpty());
}

TEST_F(IntradayPageTest, EnteringMakesTheWindowAndLendsItsPanel)
{
    EnterFrom(QStringLiteral("自选股"), QStringLiteral("600000"));
    ASSERT_NE(window, nullptr);
    const QStringList calls = TakeCalls();
    // Checks that these routines ran, not their order.
    for (const char* routine : {"Panel1Resize", "RightPanelInitData", "CodeNumChangeTo(600000)", "RequestHQData",
                                "SetMainGraphInterval(5)", "InstallHintHandler"})
        EXPECT_TRUE(calls.contains(routine)) << routine;
    EXPECT_EQ(window->displayType, 0);
    // While the page is in front its panel hangs under the host's widget and no longer under the
    // form.
    EXPECT_EQ(window->panel->parentWidget(), &system->host);
    EXPECT_EQ(GraphKit::MinuteGraphDM()->Manager().Handle, &window->form);
    // The page holds exactly one lock on the shared data module. Leaving gives it back, and with
    // the last lock the module goes away.
    EXPECT_EQ(GraphKit::MinuteGraphDM()->GetLock(), 1);
    EXPECT_TRUE(page.GetIsWorkState());
}

TEST_F(IntradayPageTest, AFailingEnterIsReportedAndLeavesThePageHalfSetUp)
{
    auto debug = std::make_shared<servicefakes::RecordingDebug>();
    servicefakes::Assigned<IDebugServers> assignedDebug{DebugServers, debug};
    // A first enter that succeeds is needed, because the window has to exist before its layout can
    // be told to fail.
    EnterFrom(QStringLiteral("自选股"), QStringLiteral("600000"));
    window->failingLayout = true;
    TakeCalls();
    EnterFrom(QStringLiteral("自选股"), QStringLiteral("600036"));
    // The exception does not get out of EnterAddress; it becomes one line in the log.
    EXPECT_EQ(debug->lines(), QStringList{"IntradayChartL2AddressItem.EnterAddress 错误"});
    // The hint handler is installed after the layout, so the failure cuts it off. Steps done
    // before the failure are not undone.
    EXPECT_FALSE(TakeCalls().contains("InstallHintHandler"));
}

TEST_F(IntradayPageTest, AfterLeavingThePageIsNotAtWork)
{
    EnterFrom(QStringLiteral("自选股"), QStringLiteral("600000"));
    page.LeaveAddress();
    EXPECT_FALSE(page.GetIsWorkState());
    // The panel has to be back under the form, as the host only had it on loan.
    EXPECT_EQ(window->panel->parentWidget(), &window->form);
    EXPECT_TRUE(TakeCalls().contains("UnsubCommand"));
    EXPECT_EQ(GraphKit::MinuteGraphDM(), nullptr) << "nobody holds the data module any more";
}

TEST_F(IntradayPageTest, BackFromTheKLinePageWithTheSameCodeTakesTheShortPath)
{
    EnterFrom(QStringLiteral("自选股"), QStringLiteral("600000"));
    // Leaving keeps the last entered code, and that is what the next enter compares with.
    page.LeaveAddress();
    TakeCalls();

    EnterFrom(QStringLiteral("K线走势"), QStringLiteral("600000"));
    // Read from the fake's copy, taken during the request, because the flag itself is off again by
    // now.
    EXPECT_TRUE(window->requestedOnSameCode) << "the window keeps the subscriptions";
    EXPECT_FALSE(IntradayChartL2::IsSameCodeSwitch()) << "the switch ends with the page change";
    QStringList calls = TakeCalls();
    // The short path leaves out the layout and the set-up of the right panel but still asks for
    // the quotes.
    EXPECT_FALSE(calls.contains("Panel1Resize"));
    EXPECT_FALSE(calls.contains("RightPanelInitData"));
    EXPECT_TRUE(calls.contains("RequestHQData"));
    EXPECT_TRUE(page.GetIsWorkState());

    page.LeaveAddress();
    TakeCalls();
    // Coming from the K-line page is not enough: with another code the full path runs and the
    // window is told the new code.
    EnterFrom(QStringLiteral("K线走势"), QStringLiteral("600036"));
    EXPECT_FALSE(IntradayChartL2::IsSameCodeSwitch());
    calls = TakeCalls();
    EXPECT_TRUE(calls.contains("Panel1Resize"));
    EXPECT_TRUE(calls.contains("RightPanelInitData"));
    EXPECT_TRUE(calls.contains("CodeNumChangeTo(600036)"));
}

TEST_F(IntradayPageTest, TheSameCodeFromAnotherPageTakesTheFullPath)
{
    EnterFrom(QStringLiteral("自选股"), QStringLiteral("600000"));
    TakeCalls();
    // The other half of the condition: the code is the same, but the page in front is not a chart
    // page.
    EnterFrom(QStringLiteral("自选股"), QStringLiteral("600000"));
    EXPECT_FALSE(IntradayChartL2::IsSameCodeSwitch());
    EXPECT_TRUE(TakeCalls().contains("RightPanelInitData"));
}

TEST_F(IntradayPageTest, TheIndexOverlayItemFollowsTheMarket)
{
    struct Case {
        const char* code;
        const char* caption;
        bool enabled;
    };
    // The caption follows the market, with 1 and 600000 giving the Shanghai index and 1399001 and
    // 1000001 the Shenzhen one. On an index itself the item is disabled, on a share enabled.
    const Case cases[] = {{"1", "叠加上证指数", false},
                          {"1399001", "叠加深证成指", false},
                          {"1000001", "叠加深证成指", true},
                          {"600000", "叠加上证指数", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EnterFrom(QStringLiteral("自选股"), QString::fromLatin1(c.code));
        EXPECT_EQ(window->captions.value(TChartMenuItem::AddIndex), QString::fromUtf8(c.caption));
        EXPECT_EQ(window->enabled.value(TChartMenuItem::AddIndex), c.enabled);
    }
}

TEST_F(IntradayPageTest, IndicesGoIntoNoGroup)
{
    EnterFrom(QStringLiteral("自选股"), QStringLiteral("1"));
    // An item never set also reads as false here; the share entered below shows that the page does
    // set it.
    EXPECT_FALSE(window->visible.value(TChartMenuItem::N46));
    EXPECT_FALSE(TakeCalls().contains("SaveMyFocus"));
    EnterFrom(QStringLiteral("自选股"), QStringLiteral("600000"));
    EXPECT_TRUE(window->visible.value(TChartMenuItem::N46));
    EXPECT_TRUE(TakeCalls().contains("SaveMyFocus"));
}

TEST_F(IntradayPageTest, UpdatingMarksTheSameCodeSwitch)
{
    EnterFrom(QStringLiteral("自选股"), QStringLiteral("600000"));
    page.UpdateAddress(QStringLiteral("600000"));
    // An update with the code already shown counts as a same-code switch just like a page change,
    // and it ends with the update.
    EXPECT_TRUE(window->requestedOnSameCode);
    EXPECT_FALSE(IntradayChartL2::IsSameCodeSwitch()) << "the switch ends with the update";
    page.UpdateAddress(QStringLiteral("600036"));
    EXPECT_FALSE(window->requestedOnSameCode);
    // The entry is the address name and its parameter with a bar between them.
    EXPECT_TRUE(addresses->entered.contains("刷新信息地雷|600036"));
}

TEST(SameCodeSwitchTest, OnlyTheSameCodeKeepsTheFlag)
{
    servicefakes::Assigned<QuoteStore::TQuoteStore> store{QuoteStore::QuoteStore5,
                                                          std::make_shared<QuoteStore::TQuoteStore>()};
    struct Step {
        bool flag;
        const char* code;
        bool expected;
    };
    // The flag and the last code are global, so a known starting point is set instead of what
    // earlier tests left behind.
    IntradayChartL2::MarkSameCodeSwitch(false, QStringLiteral("600000"));
    // The third step asks for the switch but brings a new code, 600036, after 600000, so it is
    // refused. The code is remembered all the same, which is why the fourth step succeeds.
    const Step steps[] = {{true, "600000", true}, {false, "600000", false}, {true, "600036", false},
                          {true, "600036", true}};
    for (const Step& step : steps) {
        IntradayChartL2::MarkSameCodeSwitch(step.flag, QString::fromLatin1(step.code));
        EXPECT_EQ(IntradayChartL2::IsSameCodeSwitch(), step.expected) << step.flag << step.code;
        EXPECT_EQ(IntradayChartL2::LastEnterCode(), QString::fromLatin1(step.code));
    }
}

}  // namespace

// The red-green triangles, the indicator shortcuts and the index keys F3 and F4.
#include "CommandFixture.h"

#include "IntradayChartL2/commands/ShortcutCommands.h"

namespace {

using namespace commandfakes;
using namespace IntradayChartL2;

// Checks the red-green triangles and the shortcut commands that hand their work on to other
// addresses. The triangle state lives in a user parameter, not in the command object, so a new
// command sees what an earlier one stored. Its parameter text is either a code with a page or a
// toggle word, and an accepted one also picks a fitting code and chart page. The indicator
// shortcuts enter 技术指标 with a fixed name, and the index keys select a code and show the intraday
// page.
class ShortcutCommandsTest : public CommandFixture {
protected:
    QString RedGreenParam() const { return params->values.value(QStringLiteral("功能/显示红绿三角")); }
};

TEST_F(ShortcutCommandsTest, TheRedGreenSettingIsAUserParameter)
{
    EXPECT_FALSE(TRedGreenAddress().GetRedGreenState()) << "off by default";
    // The parameter holds -1 for on and 0 for off; a missing value reads as off.
    params->values.insert(QStringLiteral("功能/显示红绿三角"), QStringLiteral("-1"));
    TRedGreenAddress command;
    EXPECT_TRUE(command.GetRedGreenState());
    EXPECT_EQ(command.GetIsWorkAddressPos(), "选中红绿三角");

    command.SetRedGreenState(false);
    EXPECT_EQ(RedGreenParam(), "0");
    EXPECT_EQ(command.GetIsWorkAddressPos(), QString());
    params->values.clear();
    // With the parameter gone the state already reads as off, so nothing is written. The window is
    // still told, which gives the second of the two equal calls.
    command.SetRedGreenState(false);
    EXPECT_TRUE(params->values.isEmpty()) << "written on a change only";
    EXPECT_EQ(TakeCalls(), (QStringList{"SetRedGreenState(false)", "SetRedGreenState(false)"}));
    command.SetRedGreenState(true);
    EXPECT_EQ(RedGreenParam(), "-1");
}

TEST_F(ShortcutCommandsTest, RedGreenCodeAndPage)
{
    struct Case {
        const char* param;
        const char* entered;  // empty: nothing happens
    };
    // The text is the code, a bar and the page; a third field is ignored, and a missing or empty
    // page means K线走势. The code must consist of digits: a blank inside, a minus sign or no code at
    // all is refused, and so is a page that is neither of the two chart pages.
    const Case cases[] = {
        {"600036|分时走势|x", "分时走势|600036"},
        {"600036|K线走势", "K线走势|600036"},
        {"600036", "K线走势|600036"},
        {"600036|", "K线走势|600036"},
        {"1399001|分时走势", "分时走势|1399001"},
        {"600036|自选股", ""},
        {"600036|F10资料", ""},
        {"abc|分时走势", ""},
        {"|分时走势", ""},
        {"60 0036|K线走势", ""},
        {"-600036|K线走势", ""},
        {"|", ""},
    };
    for (const Case& c : cases) {
        // The state outlives the command object, so it is cleared for each case; otherwise a
        // refused text would find it on from the case before.
        params->values.clear();
        TRedGreenAddress command;
        codes->current = QStringLiteral("600000");
        addresses->current = QStringLiteral("自选股");
        addresses->entered.clear();
        command.EnterAddress(QString::fromUtf8(c.param));
        const bool accepted = *c.entered;
        EXPECT_EQ(command.GetRedGreenState(), accepted) << c.param;
        EXPECT_EQ(addresses->entered, accepted ? QStringList{QString::fromUtf8(c.entered)} : QStringList{}) << c.param;
        // For an accepted text the code before the first bar becomes the current one; a refused
        // text leaves 600000 in place.
        EXPECT_EQ(codes->current, accepted ? QString::fromUtf8(c.param).section(u'|', 0, 0) : "600000") << c.param;
    }
}

TEST_F(ShortcutCommandsTest, RedGreenOnTheShownCodeAndPageChangesNothingFurther)
{
    TRedGreenAddress command;
    codes->current = QStringLiteral("600036");
    addresses->current = QStringLiteral("自选股");
    command.EnterAddress(QStringLiteral("600000|分时走势|x"));
    EXPECT_EQ(addresses->entered, QStringList{"分时走势|600000"});
    // Set by hand to the page the first entry asked for. Code and page now both match, so the
    // second entry keeps the triangles on and enters no address.
    addresses->current = IntradayPageName;
    command.EnterAddress(QStringLiteral("600000|分时走势|x"));
    EXPECT_EQ(addresses->entered.size(), 1);
    EXPECT_TRUE(command.GetRedGreenState());
}

TEST_F(ShortcutCommandsTest, RedGreenToggleAndKey)
{
    TRedGreenAddress command;
    // The triangles need a stock, so the index is replaced by 600000 when they are switched on.
    // The intraday page is kept because it is one of the two chart pages.
    codes->current = QStringLiteral("1");  // an index
    addresses->current = IntradayPageName;
    command.EnterAddress(QStringLiteral("选中红绿三角"));
    EXPECT_TRUE(command.GetRedGreenState());
    EXPECT_EQ(codes->current, "600000");
    EXPECT_EQ(addresses->entered, QStringList{"分时走势|600000"});

    // From a page without a chart the toggle goes to the K-line page, and it does so when
    // switching off too.
    addresses->current = QStringLiteral("自选股");
    command.EnterAddress(QStringLiteral("选中红绿三角"));
    EXPECT_FALSE(command.GetRedGreenState());
    EXPECT_EQ(addresses->entered.last(), "K线走势|600000");
    TakeCalls();

    // The key form sets the state off and then on, so the window gets two calls although the
    // triangles were already off, and they end up on.
    command.EnterAddress(QStringLiteral("选中红绿三角Key"));
    EXPECT_TRUE(command.GetRedGreenState());
    EXPECT_EQ(TakeCalls(), (QStringList{"SetRedGreenState(false)", "SetRedGreenState(true)"}));
    EXPECT_EQ(addresses->entered.last(), "K线走势|600000");
}

TEST_F(ShortcutCommandsTest, RedGreenNeedsTheWindow)
{
    FreeWindow();
    TRedGreenAddress command;
    command.EnterAddress(QStringLiteral("600036|分时走势"));
    // Without a window the text is dropped before the parameter is written, even though code and
    // page are valid.
    EXPECT_FALSE(command.GetRedGreenState());
    EXPECT_TRUE(addresses->entered.isEmpty());
}

TEST_F(ShortcutCommandsTest, TheDDECommandNeedsItsAddressAndAnAShare)
{
    TDDEAddress command;
    codes->current = QStringLiteral("1");
    command.EnterAddress(QString());
    // The address of the indicator is not registered yet, so the command stops before it touches
    // the code or enters anything.
    EXPECT_TRUE(addresses->entered.isEmpty());

    addresses->known = {QStringLiteral("DDE技术指标")};
    command.EnterAddress(QString());
    // An index has no such indicator, so it gives way to 600000; the stock 600036 further down is
    // kept.
    EXPECT_EQ(codes->current, "600000");
    EXPECT_EQ(addresses->entered, QStringList{"技术指标|DDE+"});

    addresses->known = {QStringLiteral("主力持仓技术指标")};
    codes->current = QStringLiteral("600036");
    TZLCCAddress hold;
    hold.EnterAddress(QString());
    EXPECT_EQ(codes->current, "600036");
    EXPECT_EQ(addresses->entered.last(), "技术指标|主力持仓");
}

TEST_F(ShortcutCommandsTest, BigOrderShortcutsEnterTheirIndicator)
{
    TBigOrderInAddress in;
    TBigOrderOutAddress out;
    TBigOrderDiffAddress diff;
    TBigOrderEnergyAddress energy;
    // These shortcuts carry their indicator name themselves, so the parameter passed in must not
    // show up in the entered address.
    TAccumBigOrderAddress accumulated;
    for (TCommandAddressItem* item : std::initializer_list<TCommandAddressItem*>{&in, &out, &diff, &energy, &accumulated})
        item->EnterAddress(QStringLiteral("ignored"));
    EXPECT_EQ(addresses->entered, (QStringList{"技术指标|大单买入", "技术指标|大单卖出", "技术指标|大单量差",
                                               "技术指标|大单动能", "技术指标|累计大单"}));
}

TEST_F(ShortcutCommandsTest, F3AndF4ShowTheirIndex)
{
    TF3CommandAddressItem f3;
    TF4CommandAddressItem f4;
    // 114 and 115 are the Windows virtual-key codes of F3 and F4, matching the typed forms (03)
    // and (04).
    EXPECT_EQ(f3.GetHotKey(), 114);
    EXPECT_EQ(f3.GetKeyCommand(), "(03)");
    EXPECT_EQ(f4.GetHotKey(), 115);
    EXPECT_EQ(f4.GetKeyCommand(), "(04)");
    f3.EnterAddress(QString());
    EXPECT_EQ(codes->current, "1");
    f4.EnterAddress(QString());
    EXPECT_EQ(codes->current, "1399001");
    // The page is entered without a code because the index has already been made current; the code
    // change is announced separately, as the notices below show.
    EXPECT_EQ(addresses->entered, (QStringList{"分时走势|", "分时走势|"}));
    EXPECT_EQ(addresses->codeNotices, (QStringList{"1|1|0", "1399001|1|0"}));
}

}  // namespace

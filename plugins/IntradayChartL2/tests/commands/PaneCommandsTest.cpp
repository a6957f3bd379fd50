// The level-2 pane, quote-level and information commands.
#include "CommandFixture.h"

#include "IntradayChartL2/commands/PaneCommands.h"

namespace {

using namespace commandfakes;
using namespace IntradayChartL2;

// Checks when the level-2 pane, quote-level and information commands are offered and what they ask
// of the fake window. Availability combines the code, the page in front, the window's quote level
// and its display type, so the tests set these by hand before asking. Entering a command is then
// checked by the recorded calls, which TakeCalls hands over and clears. Commands that need a
// single chart first end a K-line combination.
class PaneCommandsTest : public CommandFixture {};

TEST_F(PaneCommandsTest, Level2PanesNeedALevel2CodeOnAChartPageWithLevel2Quotes)
{
    TSaleOfQueueAddressItem queues;
    struct Case {
        bool level2Code;
        bool pageInFront;
        bool level2Quotes;
        bool enabled;
    };
    // The first row meets all three conditions and each later row takes away one of them, which
    // shows that none can be left out.
    const Case cases[] = {{true, true, true, true},
                          {false, true, true, false},
                          {true, false, true, false},
                          {true, true, false, false}};
    for (const Case& c : cases) {
        codes->level2 = c.level2Code;
        kLinePage->inFront = c.pageInFront;
        commands->level2Quotes = c.level2Quotes;
        EXPECT_EQ(queues.GetIsEnabled(QString()), c.enabled) << c.level2Code << c.pageInFront << c.level2Quotes;
    }
    FreeWindow();
    EXPECT_FALSE(queues.GetIsEnabled(QString()));
}

TEST_F(PaneCommandsTest, EachPaneCommandOpensItsPane)
{
    TSaleOfQueueAddressItem queues;
    TBigQueueAddressItem bigQueue;
    TBigOrderAddressItem bigOrder;
    TL2LeaveAddressItem leave;
    TCJFBQueueAddressItem percent;
    // Entering through base pointers exercises the virtual call, and the order of the list is the
    // order of the calls expected below.
    for (TCommandAddressItem* item : std::initializer_list<TCommandAddressItem*>{&queues, &bigQueue, &bigOrder, &leave, &percent})
        item->EnterAddress(QString());
    EXPECT_EQ(TakeCalls(),
              (QStringList{"ShowL2Bot", "ShowHugeBill", "ShowRightHugeBill", "ShowDrawBillInstance", "ShowPercentBill"}));

    // With a combination shown, the command has to leave it before the pane opens, so the menu
    // click precedes ShowEveryBill.
    commands->multKLine = true;
    TL2DealAddressItem deals;
    deals.EnterAddress(QString());
    EXPECT_EQ(TakeCalls(), (QStringList{"miMultKLineClick", "ShowEveryBill"}));
}

TEST_F(PaneCommandsTest, RangeBigOrdersAreEnabledOnTheKLineDisplayAndEnterNothing)
{
    TQYDDTJQueueAddressItem command;
    codes->level2 = true;
    intradayPage->inFront = true;
    // The code and the page already qualify, so the display type alone decides: 0 refuses and 1
    // allows.
    commands->displayType = 0;
    EXPECT_FALSE(command.GetIsEnabled(QString()));
    commands->displayType = 1;
    EXPECT_TRUE(command.GetIsEnabled(QString()));
    command.EnterAddress(QString());
    EXPECT_TRUE(TakeCalls().isEmpty());
}

TEST_F(PaneCommandsTest, TheQuoteLevelCommandsShowTheOtherLevel)
{
    TLevel2AddressItem level2;
    TLevel1AddressItem level1;
    codes->level2 = true;
    intradayPage->inFront = true;
    // The visible command is the one for the level not in use. With level-1 quotes that is level2,
    // and after the switch it is level1, so the two are not offered together.
    EXPECT_TRUE(level2.GetIsVisible(QString()));
    EXPECT_FALSE(level1.GetIsVisible(QString()));
    commands->level2Quotes = true;
    EXPECT_FALSE(level2.GetIsVisible(QString()));
    EXPECT_TRUE(level1.GetIsVisible(QString()));
    intradayPage->inFront = false;
    EXPECT_FALSE(level1.GetIsVisible(QString()));

    // The level switch belongs to the intraday page, so from the K-line page that page is entered
    // first and AltL1L2 follows.
    addresses->current = KLinePageName;
    level1.EnterAddress(QString());
    EXPECT_EQ(addresses->entered, QStringList{"分时走势|"});
    EXPECT_EQ(TakeCalls(), QStringList{"AltL1L2"});
}

TEST_F(PaneCommandsTest, InformationAndOrderStatistics)
{
    addresses->current = IntradayPageName;
    THqInfoAddressItem info;
    info.EnterAddress(QStringLiteral("1"));
    info.EnterAddress(QStringLiteral("2"));
    EXPECT_EQ(TakeCalls(), QStringList{"CheckRelationBid"});
    EXPECT_TRUE(addresses->entered.isEmpty());

    TOrderTotalItem orders;
    orders.EnterAddress(QString());
    EXPECT_EQ(addresses->entered, QStringList{"分时走势|"}) << "even when the page is in front";
    EXPECT_EQ(TakeCalls(), QStringList{"ChangOrderTotal"});

    FreeWindow();
    orders.EnterAddress(QString());
    // The one entry left is from before the window was freed; a count of 2 would mean that the
    // page was entered without a window.
    EXPECT_EQ(addresses->entered.size(), 1) << "nothing without the window";
}

TEST_F(PaneCommandsTest, TheCombinationClearAndKeys)
{
    // Raised beforehand so that the command's reset of this global can be seen.
    IsEnter = true;
    TMultKLineItem combination;
    combination.EnterAddress(QString());
    EXPECT_FALSE(IsEnter);
    EXPECT_TRUE(commands->multKLine);
    EXPECT_EQ(addresses->entered, QStringList{"K线走势|"});
    // Empties the record of the combination's calls, which the exact comparison further down would
    // otherwise include.
    TakeCalls();

    TAreaFundClearAreaStatAddress clear;
    commands->displayType = 1;
    clear.EnterAddress(QString());
    // The range statistics are switched off in both entries, but the redraw follows just while the
    // single K-line chart is visible. That is why DrawKLineOne appears once between the two calls.
    commands->kLineOneVisible = false;
    clear.EnterAddress(QString());
    EXPECT_EQ(TakeCalls(), (QStringList{"SetScopeStatType(0)", "DrawKLineOne", "SetScopeStatType(0)"}));

    TSetKeyPressAddress keys;
    keys.EnterAddress(QString());
    EXPECT_EQ(TakeCalls(), QStringList{"SetKeyPressActive(true)"});

    TShowL2Address showL2;
    TOperateLineAddress operateLine;
    showL2.EnterAddress(QString());
    operateLine.EnterAddress(QString());
    // Entering these two asks nothing of the window.
    EXPECT_TRUE(TakeCalls().isEmpty());
}

}  // namespace

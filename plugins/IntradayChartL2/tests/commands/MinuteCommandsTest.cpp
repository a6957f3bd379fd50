// The intraday commands: several days, overlays and the lower tabs.
#include "CommandFixture.h"

#include "IntradayChartL2/commands/MinuteCommands.h"

namespace {

using namespace commandfakes;
using namespace IntradayChartL2;

// Runs the intraday commands against the fakes with the intraday page already in front. The
// commands take the code from the fake code list, and their availability from the window's menu
// items and the code's market; their effect is read from the recorded window calls. Menu item N43
// links the overlay commands: adding overlays enables it, and the removal command depends on it
// and disables it again.
class MinuteCommandsTest : public CommandFixture {
protected:
    MinuteCommandsTest() { addresses->current = IntradayPageName; }
};

TEST_F(MinuteCommandsTest, SeveralDaysOfTheCurrentCode)
{
    TMultDaysAddressItem command;
    codes->current = QStringLiteral("600036");
    command.EnterAddress(QStringLiteral("5"));
    // A code that is no number is shown as 1, and an empty parameter means one day; both fallbacks
    // are seen in the second group of three calls.
    codes->current = QStringLiteral("x");
    command.EnterAddress(QString());
    EXPECT_EQ(TakeCalls(), (QStringList{"SetMinuteGraphDays(5)", "InitMultMinuteData", "ChangeToMinuteDisplay(600036)",
                                        "SetMinuteGraphDays(1)", "InitMultMinuteData", "ChangeToMinuteDisplay(1)"}));
}

TEST_F(MinuteCommandsTest, TheChooserTakesTheOverlays)
{
    TMultStockItem command;
    command.EnterAddress(QString());
    // Slots 2 and 5 are filled and the others left empty: the chooser receives the filled ones in
    // slot order, with no gaps for the empty ones.
    commands->overlays[2] = QStringLiteral("1000001");
    commands->overlays[5] = QStringLiteral("600036");
    // Once overlays are on the chart, the chooser also has to enable N43, so that they can be
    // removed.
    commands->overlaysShown = true;
    command.EnterAddress(QString());
    EXPECT_EQ(TakeCalls(), (QStringList{"ShowMultStockChooser(,)", "ShowMultStockChooser(,1000001,600036)"}));
    EXPECT_TRUE(commands->enabled.value(TChartMenuItem::N43));
}

TEST_F(MinuteCommandsTest, TheOverlayCommandsFollowTheirMenuItemAndMarket)
{
    TMultStockItem chooser;
    TMultIndexItem index;
    TMultWarrItem warrant;
    codes->current = QStringLiteral("600000");
    EXPECT_TRUE(chooser.GetIsEnabled(QString()));
    EXPECT_TRUE(index.GetIsEnabled(QString()));
    // Switching off the index item must leave the warrant command alone, since each of the two
    // looks at its own menu item.
    commands->enabled[TChartMenuItem::AddIndex] = false;
    EXPECT_FALSE(index.GetIsEnabled(QString()));
    EXPECT_TRUE(warrant.GetIsEnabled(QString()));
    // The market is looked up by the code as a number, so the entry for 600000 applies to the text
    // 600000 set above. A futures market rules out both the warrant and the chooser.
    codes->types.insert(600000, 51);  // a futures market
    EXPECT_FALSE(warrant.GetIsEnabled(QString()));
    EXPECT_FALSE(chooser.GetIsEnabled(QString()));
    FreeWindow();
    // The two differ when the window is gone: the chooser stays enabled, whereas the warrant
    // command needs a window to be enabled.
    EXPECT_TRUE(chooser.GetIsEnabled(QString())) << "without a window";
    EXPECT_FALSE(warrant.GetIsEnabled(QString()));
}

TEST_F(MinuteCommandsTest, OverlaysAreAddedOnTheIntradayDisplayOnly)
{
    TMultIndexItem index;
    TMultWarrItem warrant;
    // Display type 1 is the K-line display and 0 the intraday one. On 1 the entry has to pass
    // without a call.
    commands->displayType = 1;
    index.EnterAddress(QString());
    EXPECT_TRUE(TakeCalls().isEmpty());
    commands->displayType = 0;
    commands->overlaysShown = true;
    index.EnterAddress(QString());
    warrant.EnterAddress(QString());
    EXPECT_EQ(TakeCalls(), (QStringList{"AddMultIndex", "AddWarrantToStockRela"}));
    EXPECT_TRUE(commands->enabled.value(TChartMenuItem::N43));
}

TEST_F(MinuteCommandsTest, TheOverlayListAndItsRemoval)
{
    TMultStockMultDaysItem list;
    list.EnterAddress(QStringLiteral("600036,1000001"));
    TDelMultStockItem remove;
    // Set by hand because removal is enabled by N43 alone here. The command clears the flag and so
    // disables itself until overlays are added again.
    commands->enabled[TChartMenuItem::N43] = true;
    EXPECT_TRUE(remove.GetIsEnabled(QString()));
    remove.EnterAddress(QString());
    EXPECT_EQ(TakeCalls(), (QStringList{"SetMultStockMultDays(true,600036,1000001)", "DelMultStockMultDays"}));
    EXPECT_FALSE(commands->enabled.value(TChartMenuItem::N43));
    EXPECT_FALSE(remove.GetIsEnabled(QString()));
}

TEST_F(MinuteCommandsTest, LowerTabsOfASampleCodeWhenTheShownOneDoesNotFit)
{
    struct Case {
        std::shared_ptr<TMinuteTabAddress> command;
        bool fits;
        int tab;
        const char* entered;
        const char* code;
    };
    // When the code fits, just the page is entered and 600036 stays. When it does not, a sample
    // code goes with the page and becomes the current one: 600000 for the two stock tabs, 000001
    // for the index tab.
    const Case cases[] = {
        {std::make_shared<TMMJJAddress>(), true, 1, "分时走势|", "600036"},
        {std::make_shared<TMMJJAddress>(), false, 1, "分时走势|600000", "600000"},
        {std::make_shared<TMMZLAddress>(), false, 2, "分时走势|600000", "600000"},
        {std::make_shared<TIndexMMZLAddress>(), true, 2, "分时走势|", "600036"},
        {std::make_shared<TIndexMMZLAddress>(), false, 2, "分时走势|000001", "000001"},
    };
    for (const Case& c : cases) {
        // Reset on each pass because a case that does not fit replaces the current code, and the
        // next case starts from 600036.
        codes->current = QStringLiteral("600036");
        addresses->entered.clear();
        // The stock and index commands ask different questions about the code, so both answers are
        // set alike and one column serves both.
        commands->shanghaiCode = c.fits;
        commands->indexCode = c.fits;
        c.command->EnterAddress(QString());
        EXPECT_EQ(addresses->entered, QStringList{QString::fromUtf8(c.entered)}) << c.command->GetAddressName().toStdString();
        EXPECT_EQ(codes->current, QString::fromLatin1(c.code));
        EXPECT_EQ(TakeCalls(), QStringList{QStringLiteral("SelectMinuteTab(%1)").arg(c.tab)});
    }
}

}  // namespace

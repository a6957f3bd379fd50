// The intraday chart's lower-pane tabs for each kind of security.
#include "WindowFixture.h"

#include "IntradayChartL2/window/MinuteTabLists.h"

namespace {

using namespace windowtest;
using IntradayChartL2::TMinuteTabLists;

class MinuteTabListsTest : public WindowTest {
protected:
    QStringList Tabs() const { return parts.FTechIndexTabs->Tabs().Strings(); }
    // Selects the code in slot 0, then sets that slot's level-2 flag. The flag defaults to false,
    // so a level-1 stock needs only its number.
    void Show(int codeNum, bool level2 = false)
    {
        dm->ChangCodeNum(QString::number(codeNum), 0);
        dm->SetIsLevle2(0, level2);
    }

    TMinuteTabLists lists{parts, *dm};
};

TEST_F(MinuteTabListsTest, EachKindOfSecurityHasItsTabs)
{
    // With the user-wide switch on for the whole table, the per-code flag passed to Show is what
    // varies between the rows.
    QuoteStore::IsLevel2Power = true;
    const struct {
        const char* name;
        int code;
        bool level2;
        bool indexTotals;
        bool indexList;
        QStringList tabs;
    } cases[] = {
        {"index", Composite, false, false, true, {"分时量", "涨跌家数"}},
        {"index with the host's buy-sell totals", Composite, false, true, true, {"分时量", "涨跌家数", "买卖总量"}},
        {"level-1 stock", Pufa, false, false, false, {"分时量", "量比 ", "集合竞价"}},
        {"level-2 stock", Vanke, true, false, false, {"分时量", "买卖均价", "买卖总量", "量比 ", "集合竞价"}},
        {"Hong Kong index as a stock", HangSeng, true, false, false, {"分时量", "量比 "}},
    };
    for (const auto& c : cases) {
        // Assigned on every pass, so the totals page known to one row doesn't add its tab to the
        // next.
        data.addresses->known = c.indexTotals ? QStringList{"指数买卖总量"} : QStringList{};
        Show(c.code, c.level2);
        if (c.indexList)
            lists.AddMinuteTabsIndex();
        else
            lists.AddMinuteTabsStock();
        EXPECT_EQ(Tabs(), c.tabs) << c.name;
    }
}

TEST_F(MinuteTabListsTest, TheShownTabStaysWhenOfferedElseTheVolumePaneComesBack)
{
    GraphKit::TTechIndexTabs& strip = *parts.FTechIndexTabs;
    ZorControl::TMinuteVcl& chart = *parts.MinuteVcl1;
    int changes = 0;
    strip.OnChange = [&](QObject*, int, bool&) { ++changes; };

    Show(Pufa);
    lists.AddMinuteTabsStock();
    // The tab's name ends in a space; without it indexOf would give -1 and no tab would be
    // selected.
    strip.SetTabIndex(int(Tabs().indexOf(QStringLiteral("量比 "))));
    // The selection above may itself raise the event, so counting starts afresh and covers only
    // the two rebuilds.
    changes = 0;
    chart.SetBotHeightEx(30);
    chart.SetTabIndex(ZorControl::mtVolPercent);

    Show(Vanke, true);
    QuoteStore::IsLevel2Power = true;
    lists.AddMinuteTabsStock();
    // The tab moves from index 1 in the level-1 list to index 3 in the level-2 list, so the
    // selection must be kept by name and not by position.
    EXPECT_EQ(strip.GetActiveTab(), QStringLiteral("量比 "));
    EXPECT_EQ(chart.GetTabIndex(), ZorControl::mtVolPercent);
    EXPECT_EQ(chart.GetBotHeightEx(), 30);

    Show(Composite);
    lists.AddMinuteTabsIndex();
    // The index list doesn't offer the selected tab: the strip falls back to its first tab, and
    // the pane and its height of 30 are reset with it.
    EXPECT_EQ(strip.GetTabIndex(), 0);
    EXPECT_EQ(chart.GetTabIndex(), ZorControl::mtVolume);
    EXPECT_EQ(chart.GetBotHeightEx(), 0);

    EXPECT_EQ(changes, 0) << "the change event is held off while the tabs are rebuilt";
    // The handler must be put back after the rebuild, and one selection must then raise it exactly
    // once.
    ASSERT_TRUE(strip.OnChange);
    strip.SetTabIndex(1);
    EXPECT_EQ(changes, 1);
}

}  // namespace

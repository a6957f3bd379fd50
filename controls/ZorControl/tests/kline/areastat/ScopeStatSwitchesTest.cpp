/*
 * Checks the switches that choose, show and cancel a range statistic on a chart, by the exact
 * sequence of requests they send to their host. A recording host answers their questions from
 * plain fields and logs each request as text. Tests clear the log between steps, so a comparison
 * covers just the last action, including the order and repetition of its calls.
 */
#include "ZorControl/kline/areastat/ScopeStatSwitches.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

using namespace ZorControl;

// Records what the switches ask of the graph.
struct RecordingHost : IScopeStatHost {
    ::THistoryPeriod period = ::THistoryPeriod::Day;
    int start = 0;
    bool gridVisible = false;
    QStringList calls;

    ::THistoryPeriod Period() const override { return period; }
    void SwitchPeriod(::THistoryPeriod p) override
    {
        period = p;
        calls << QStringLiteral("period %1").arg(int(p));
    }
    void InvalidateGraph() override { calls << QStringLiteral("invalidate"); }
    void FireShowScopeStat(bool visible) override { calls << QStringLiteral("show %1").arg(visible); }
    // A negative start counts as started but not as shown; zero is neither.
    bool SelectionShown() const override { return start > 0; }
    bool SelectionStarted() const override { return start != 0; }
    void ClearSelectionStart() override
    {
        start = 0;
        calls << QStringLiteral("start 0");
    }
    void SetSelectionVisible(bool visible) override { calls << QStringLiteral("selection %1").arg(visible); }
    void ClearGridShown() override { calls << QStringLiteral("grid shown off"); }
    bool GridVisible() const override { return gridVisible; }
    void HideGrid() override { calls << QStringLiteral("hide grid"); }
};

struct ScopeStatSwitches : ::testing::Test {
    // The host must be declared before the switches, because members are constructed in
    // declaration order and the switches are built from it.
    RecordingHost host;
    TScopeStatSwitches switches{host};
};

TEST_F(ScopeStatSwitches, NoStatisticHidesTheSelectionAndAVisibleGrid)
{
    switches.SetScopeStatType(sstStockInfo);
    EXPECT_EQ(host.calls, QStringList{"grid shown off"});
    host.calls.clear();
    host.gridVisible = true;
    switches.SetScopeStatType(sstNone);
    EXPECT_EQ(host.calls, (QStringList{"grid shown off", "selection 0", "hide grid"}));
    EXPECT_EQ(switches.GetScopeStatType(), sstNone);
}

TEST_F(ScopeStatSwitches, StartingAStatisticLeavesMinuteBarsAndPutsTheShownOneAway)
{
    host.period = ::THistoryPeriod::Min15;
    switches.CheckAreaStatInit(0, sstStockInfo);
    EXPECT_EQ(host.calls, QStringList{"period 1"}) << "nothing was shown";
    EXPECT_EQ(switches.GetScopeStatType(), sstStockInfo);

    host.calls.clear();
    // The recorded period has already changed, so no second switch is asked for; the statistic
    // chosen by the first call is now put away instead.
    switches.CheckAreaStatInit(0, sstStockInfo);
    EXPECT_EQ(host.calls, QStringList{"show 0"});

    host.calls.clear();
    host.gridVisible = true;
    switches.CheckAreaStatInit(0, sstHugeBill);
    EXPECT_EQ(host.calls, QStringList{"invalidate"});
    EXPECT_EQ(switches.GetScopeStatType(), sstHugeBill);
}

TEST_F(ScopeStatSwitches, HidingOrCancellingClearsTheSelectionStart)
{
    host.start = 12;
    EXPECT_TRUE(switches.GetShowAreaStat());
    switches.SetScopeStatType(sstStockInfo);
    host.calls.clear();
    switches.SetShowAreaStat(false);
    // The first two entries come from hiding itself, the last two from setting the type to
    // sstNone. No grid is visible, so "hide grid" is absent.
    EXPECT_EQ(host.calls, (QStringList{"start 0", "grid shown off", "grid shown off", "selection 0"}));
    EXPECT_FALSE(switches.GetShowAreaStat());
    EXPECT_EQ(switches.GetScopeStatType(), sstNone);

    host.start = 5;
    host.calls.clear();
    switches.SetShowAreaStat(true);
    EXPECT_EQ(host.calls, QStringList{"start 0"});

    host.calls.clear();
    switches.CancelAreaStat();
    EXPECT_EQ(host.calls, (QStringList{"start 0", "grid shown off", "selection 0", "grid shown off"}));
}

TEST(CheckAreaStatRange, KeepsTheIndexInTheView)
{
    struct Case {
        int index, clamped;
    };
    for (const Case c : {Case{-3, 10}, Case{10, 10}, Case{25, 25}, Case{40, 30}, Case{31, 30}}) {
        // The index is clamped in place through a reference, so a copy is passed and the case
        // keeps its input for the message. Both limits belong to the range.
        int index = c.index;
        TScopeStatSwitches::CheckAreaStatRange(index, 10, 30);
        EXPECT_EQ(index, c.clamped) << c.index;
    }
}

}  // namespace

// The history saver's thread: its start, its passes, and how fast a stop
// request ends it.
#include "saver/SaveStoreFakes.h"

#include "IntradayChartL2/saver/HistorySavePass.h"
#include "IntradayChartL2/saver/SaveAndEmptyHisData.h"

#include "ServiceFakes.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <gtest/gtest.h>

#include <thread>

namespace IntradayChartL2::savertest {

using namespace std::chrono_literals;

// Long enough that no pass comes due while a test runs.
constexpr auto Never = std::chrono::hours(1);

TEST(SaveAndEmptyHisData, StartingEmptiesTheList)
{
    const auto store = std::make_shared<RecordingSaveStore>(QStringList{QString::number(Shanghai)},
                                                            std::set<int>{Shanghai});
    TSaveAndEmptyHisData saver(store, Never);
    EXPECT_TRUE(store->Pending().isEmpty());
    saver.Terminate();
    saver.WaitFor();
    EXPECT_TRUE(store->TakeSaves().isEmpty());
}

TEST(SaveAndEmptyHisData, PassesSaveWhatIsQueuedAfterTheStart)
{
    const auto store = std::make_shared<RecordingSaveStore>(QStringList{}, std::set<int>{Shanghai});
    TSaveAndEmptyHisData saver(store, 1ms);
    store->Append({QString::number(Shanghai)});
    ASSERT_TRUE(store->WaitForSave(60s));
    saver.Terminate();
    saver.WaitFor();
    EXPECT_EQ(store->TakeSaves(), SavesOf(Shanghai));
}

// The thread sleeps until a line is queued: no pass takes an empty list, and
// each line queued is still saved.
TEST(SaveAndEmptyHisData, OnlyAQueuedLineWakesThePasses)
{
    constexpr int Rounds = 6;
    const auto store = std::make_shared<RecordingSaveStore>(QStringList{}, std::set<int>{Shanghai, Shenzhen});
    TSaveAndEmptyHisData saver(store, 0ms);
    const int startEmpty = store->EmptyTakes();
    QStringList expected;
    for (int round = 0; round < Rounds; ++round) {
        const int code = round % 2 == 0 ? Shanghai : Shenzhen;
        store->Append({QString::number(code)});
        expected += SavesOf(code);
        ASSERT_TRUE(store->WaitForSaves(expected.size(), 60s));
    }
    saver.Terminate();
    saver.WaitFor();
    EXPECT_EQ(store->EmptyTakes(), startEmpty) << "a pass ran with nothing queued";
    EXPECT_EQ(store->TakeSaves(), expected);
}

// A saver started before any level-1 centre is published is woken by the
// lines queued in the centre published later, and in one published in its
// place, and saves them while it runs.
TEST(SaveAndEmptyHisData, CentresPublishedAfterTheStartWakeThePasses)
{
    ASSERT_FALSE(QuoteStore::QuoteStore5.assigned());
    const auto store = std::make_shared<PublishedListStore>(std::set<int>{Shanghai, Shenzhen});
    TSaveAndEmptyHisData saver(store, 0ms);
    const auto first = std::make_shared<QuoteStore::TQuoteStore>();
    servicefakes::Assigned<QuoteStore::TQuoteStore> published(QuoteStore::QuoteStore5, first);
    first->AppendPendingSaveCode(Shanghai);
    ASSERT_TRUE(store->WaitForSaves(3, 60s)) << "the first centre's line woke no pass";
    const auto replacing = std::make_shared<QuoteStore::TQuoteStore>();
    QuoteStore::QuoteStore5.set(replacing);
    replacing->AppendPendingSaveCode(Shenzhen);
    ASSERT_TRUE(store->WaitForSaves(6, 60s)) << "the replacing centre's line woke no pass";
    saver.Terminate();
    saver.WaitFor();
    EXPECT_EQ(store->TakeSaves(), SavesOf(Shanghai) + SavesOf(Shenzhen));
}

// An exception of a save stays on the thread: it is reported and the passes
// go on.
TEST(SaveAndEmptyHisData, AThrowingSaveIsReportedAndThePassesGoOn)
{
    const auto debug = std::make_shared<servicefakes::RecordingDebug>();
    servicefakes::Assigned<ZorPlugInterface::IDebugServers> assignedDebug{ZorPlugInterface::DebugServers, debug};
    const auto store = std::make_shared<ThrowingSaveStore>(QStringList{}, std::set<int>{Shanghai, Shenzhen}, Shenzhen);
    TSaveAndEmptyHisData saver(store, 1ms);
    store->Append({QString::number(Shanghai), QString::number(Shenzhen)});
    ASSERT_TRUE(store->WaitForSave(60s));
    saver.Terminate();
    saver.WaitFor();
    EXPECT_EQ(store->TakeSaves(), SavesOf(Shanghai));
    ASSERT_EQ(debug->lines().size(), 1);
    EXPECT_TRUE(debug->lines().front().startsWith(
        QStringLiteral("IntradayChartL2.bpl->IntradayChartL2Form->SaveOrDel 发生错误!错误信息:disk full")));
}

// The thread waits between passes on a condition, so a stop request ends a
// wait that would never end by itself; no further pass starts. (How fast is
// the business of IntradayChartL2Bench's BM_StopDuringTheWait.)
TEST(SaveAndEmptyHisData, AStopRequestEndsTheWait)
{
    const auto store = std::make_shared<RecordingSaveStore>(QStringList{}, std::set<int>{Shanghai});
    TSaveAndEmptyHisData saver(store, Never);
    saver.Terminate();
    saver.WaitFor();
    EXPECT_EQ(store->Takes(), 1) << "only the start's emptying took the list";
}

TEST(SaveAndEmptyHisData, DestroyingStopsTheThread)
{
    const auto store = std::make_shared<RecordingSaveStore>(QStringList{}, std::set<int>{Shanghai});
    { TSaveAndEmptyHisData saver(store, Never); }
    EXPECT_EQ(store->Takes(), 1);
}

// A network thread's day merges and failed saves' re-queueing append while
// the saver's passes take the list: every line is saved exactly once.
TEST(SaveAndEmptyHisData, AppendsRacingThePassesLoseNothing)
{
    constexpr int MergedCodes = 60;
    constexpr int RacingPasses = 5;
    constexpr int Requeued = 1000002;
    QuoteStore::TQuoteStore centre;
    const auto store = std::make_shared<CountingStore>(centre);
    int requeuedLines = 0;
    {
        TSaveAndEmptyHisData saver(store, 1ms);
        std::thread merges([&] {
            for (int code = 1; code <= MergedCodes; ++code)
                centre.ManageCodeList(code);
        });
        // Counted from its own start: on a slow machine the merges alone may
        // already have made the passes.
        std::thread requeues([&] {
            const int passesBefore = store->FullTakes();
            while (store->FullTakes() - passesBefore < RacingPasses && requeuedLines < 5'000'000) {
                centre.AppendPendingSaveCode(Requeued);
                ++requeuedLines;
            }
        });
        merges.join();
        requeues.join();
    }
    ASSERT_GE(store->FullTakes(), RacingPasses) << "the appends went on across several passes";
    THistorySavePass(*store).SaveOrDel();

    std::map<int, int> expected{{Requeued, requeuedLines}};
    // Each new cache entry queues every older one.
    for (int code = 1; code < MergedCodes; ++code)
        expected[code] = MergedCodes - code;
    // Code by code: a printed map of sixty codes is cut short before the difference.
    const std::map<int, int> saves = store->Saves();
    for (const auto& [code, count] : expected)
        EXPECT_EQ(saves.contains(code) ? saves.at(code) : 0, count) << "code " << code;
    EXPECT_EQ(saves.size(), expected.size()) << "codes saved that were never queued";
}

}  // namespace IntradayChartL2::savertest

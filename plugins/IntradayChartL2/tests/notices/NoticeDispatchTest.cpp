// The chart data module's change notices by module kind, while a chart page
// is entered, and the handling of a notice that arrives during another.
#include "notices/NoticeFixture.h"

#include "GraphKit/datamodule/DefineManager.h"
#include "ZorControl/quote/panel/L1Vcl.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include "ServiceFakes.h"

#include <gtest/gtest.h>

#include <map>
#include <thread>

namespace {

using namespace noticetest;
using namespace std::chrono_literals;
using IntradayChartL2::NoticeActionOf;
using IntradayChartL2::TNoticeAction;
using enum IntradayChartL2::TNoticeAction;

// The map lists every kind that acts, and any other kind must give None. Giving a further kind an
// action therefore needs an entry here as well.
TEST(NoticeActionTable, EveryKindHasItsActionAndOnlyTheLowSevenBitsCount)
{
    const std::map<int, TNoticeAction> acting{
        {0, RedrawCharts},          {10, RedrawCharts},
        {23, RedrawCharts},         {3, RefreshPanels},
        {5, RefreshPanels},         {9, RefreshPanels},
        {26, RefreshPanels},        {28, RefreshPanels},
        {8, ReflushLeaveOrderBill}, {12, RefreshIndustIdx},
        {13, RefreshIndustIdxDetail}, {14, RefreshIndustRelat},
        {15, RefreshIndustDetRelaUpRate}, {16, UpdateDDEOrMajorHoldIndicator},
        {17, UpdateDDEOrMajorHoldIndicator}, {19, UpdateDDEOrMajorHoldIndicator},
        {18, ReflushDDE},           {20, UpdateHoldIndicator},
        {21, UpdateHoldIndicator},  {27, ClearShortLines},
    };
    // The range covers each seven-bit value four times, with differing higher bits. For example
    // 136 is 128 + 8 and must act like 8, while 130 reduces to 2 and gives None.
    for (int wParam = 0; wParam < 512; ++wParam) {
        const auto found = acting.find(wParam & 0x7F);
        const TNoticeAction expected = found == acting.end() ? None : found->second;
        EXPECT_EQ(NoticeActionOf(wParam), expected) << "word parameter " << wParam;
    }
}

// One notice kind, the window's three answers about the indicator on show, and the log it must
// leave. An empty log means that the notice is ignored.
struct TDispatchCase {
    int kind;
    bool dde, majorHold, hold;
    TLog expected;
};

class NoticeDispatchTest : public NoticeFixture {};

TEST_F(NoticeDispatchTest, PaneNoticesRefreshTheirPanes)
{
    // Kinds 16, 17 and 19 share one action, which updates the indicator for a DDE or major-hold
    // one but not for a plain hold one. Kinds 20 and 21 need the hold answer, so 20 stays silent
    // with the other two set. The last three kinds have no action even with all answers true.
    const TDispatchCase cases[] = {
        {8, false, false, false, {"ReflushL2BuySelLeaveOrderBill"}},
        {12, false, false, false, {"RefreshIndustIdxData"}},
        {13, false, false, false, {"RefreshIndustIdxDetailData"}},
        {14, false, false, false, {"RefreshIndustRelatData"}},
        {15, false, false, false, {"RefreshIndustDetRelaUpRate"}},
        {18, false, false, false, {"ReflushL2DDEData"}},
        {16, true, false, false, {"Tech.UpdateData"}},
        {17, false, true, false, {"Tech.UpdateData"}},
        {19, false, true, false, {"Tech.UpdateData"}},
        {16, false, false, true, {}},
        {20, false, false, true, {"Tech.UpdateData"}},
        {21, false, false, true, {"Tech.UpdateData"}},
        {20, true, true, false, {}},
        {1, true, true, true, {}},
        {22, true, true, true, {}},
        {127, true, true, true, {}},
    };
    Notices();
    for (const TDispatchCase& c : cases) {
        window.ddeIndicator = c.dde;
        window.majorHoldIndicator = c.majorHold;
        window.holdIndicator = c.hold;
        log.clear();
        Notices().Dispatch.NoticeUpdate(c.kind);
        EXPECT_EQ(log, c.expected) << "kind " << c.kind;
    }
}

TEST_F(NoticeDispatchTest, ChartAndPanelNoticesStartTheirTimers)
{
    for (int kind : {0, 10, 23}) {
        // Stopping the timer before each kind ties the active state to that very notice and not to
        // the one before it.
        Notices().Timers.tmrMainGraph.Stop();
        Notices().Dispatch.NoticeUpdate(kind);
        EXPECT_TRUE(Notices().Timers.tmrMainGraph.IsActive()) << kind;
    }
    for (int kind : {3, 5, 9, 26, 28}) {
        Notices().Timers.tmrDelay.stop();
        Notices().Dispatch.NoticeUpdate(kind);
        EXPECT_TRUE(Notices().Timers.tmrDelay.isActive()) << kind;
    }
    // The notices may only arm the timers. The manual clock has not moved, so a refresh in the log
    // would mean that work was done inside NoticeUpdate.
    EXPECT_TRUE(log.empty());
}

TEST_F(NoticeDispatchTest, TenChartNoticesWithinTenMillisecondsRedrawOnce)
{
    Notices();
    for (int i = 0; i < 10; ++i) {
        // Kinds 0 and 23 alternate to show that different chart kinds fold into the same timer and
        // do not get a redraw each.
        Notices().Dispatch.NoticeUpdate(i % 2 == 0 ? 0 : 23);
        clock.Advance(1ms);
    }
    clock.Advance(1s);
    EXPECT_EQ(log, TLog{"Centre.UpdateData"});
}

TEST_F(NoticeDispatchTest, WithoutAnEnteredPageANoticeChangesNothingAndTakesNoLock)
{
    Notices();
    security.pageLock = false;
    // The test holds the lock itself, so NoticeUpdate has to look at the page lock before it
    // touches the mutex. Swapping those two steps would hang this test instead of failing an
    // expectation.
    std::mutex& lock = Notices().Dispatch.NoticeLock();
    lock.lock();  // a taker would wait for ever
    // One kind for each way of acting: the chart timer, the panel timer, a direct pane refresh and
    // the clearing of the short lines.
    for (int kind : {0, 3, 8, 27})
        Notices().Dispatch.NoticeUpdate(kind);
    lock.unlock();
    // Lets a chart redraw that was armed by mistake come due, so that it would show in the log.
    clock.Advance(1s);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(Notices().Timers.tmrDelay.isActive());
}

TEST_F(NoticeDispatchTest, ANoticeDuringARefreshIsHandledAfterItWithTheLockFree)
{
    Notices();
    bool lockFree = false;
    window.reenterIn = "ReflushL2BuySelLeaveOrderBill";
    window.reentry = [&] {
        // The lock is tried from a second thread because calling try_lock on a std::mutex the
        // calling thread already owns is undefined. The join makes the result available before the
        // nested notice is sent.
        std::thread([&] {
            std::mutex& lock = Notices().Dispatch.NoticeLock();
            lockFree = lock.try_lock();
            if (lockFree)
                lock.unlock();
        }).join();
        Notices().Dispatch.NoticeUpdate(18);
    };
    Notices().Dispatch.NoticeUpdate(8);
    EXPECT_TRUE(lockFree);
    // The nested notice's line comes after the "end" entry, which proves that it waited for the
    // running refresh and was not handled inside it.
    EXPECT_EQ(log, (TLog{"ReflushL2BuySelLeaveOrderBill", "end ReflushL2BuySelLeaveOrderBill", "ReflushL2DDEData"}));
}

TEST_F(NoticeDispatchTest, ANoticeWaitingWhenThePageIsLeftIsDropped)
{
    Notices();
    window.reenterIn = "ReflushL2BuySelLeaveOrderBill";
    window.reentry = [&] {
        Notices().Dispatch.NoticeUpdate(18);
        // Clearing the flag after notice 18 was sent means the notice is already waiting. The page
        // lock must therefore be checked again before a waiting notice is handled, not only on
        // arrival.
        security.pageLock = false;  // the page is left while the refresh processes events
    };
    Notices().Dispatch.NoticeUpdate(8);
    EXPECT_EQ(log, (TLog{"ReflushL2BuySelLeaveOrderBill", "end ReflushL2BuySelLeaveOrderBill"}));
}

TEST_F(NoticeDispatchTest, AFailingRefreshEndsTheHandling)
{
    Notices();
    window.reenterIn = "RefreshIndustIdxData";
    window.reentry = [] { throw std::runtime_error("refresh failed"); };
    EXPECT_THROW(Notices().Dispatch.NoticeUpdate(12), std::runtime_error);
    log.clear();
    // If the exception left the dispatcher marked as busy, this notice would only be queued and
    // the log would stay empty. The hook was used up by the first refresh, so this one runs
    // normally.
    Notices().Dispatch.NoticeUpdate(8);
    EXPECT_EQ(log, TLog{"ReflushL2BuySelLeaveOrderBill"});
}

TEST_F(NoticeDispatchTest, TheWindowPassesChangeNoticesAndAFailingRefreshIsReported)
{
    const auto debug = std::make_shared<servicefakes::RecordingDebug>();
    const servicefakes::Assigned<ZorPlugInterface::IDebugServers> assigned(ZorPlugInterface::DebugServers, debug);
    GraphKit::TChartModuleChangeEvent notice(GraphKit::TModeleTypeTag::tmtLevelOrder);
    QEvent other(QEvent::User);
    // The result tells whether the event was a change notice, not whether the refresh succeeded:
    // it is true again below, where the refresh throws and Receive reports the exception instead
    // of passing it on.
    EXPECT_TRUE(Notices().Dispatch.Receive(notice));
    EXPECT_FALSE(Notices().Dispatch.Receive(other));
    EXPECT_EQ(log, TLog{"ReflushL2BuySelLeaveOrderBill"});

    window.reenterIn = "ReflushL2BuySelLeaveOrderBill";
    window.reentry = [] { throw std::runtime_error("refresh failed"); };
    EXPECT_TRUE(Notices().Dispatch.Receive(notice));
    // An ASSERT, because the lines below call front(), which needs a non-empty list.
    ASSERT_EQ(debug->lines().size(), 1);
    EXPECT_TRUE(debug->lines().front().contains(QStringLiteral("IntradayChartL2Form->NoticeUpdate")));
    EXPECT_TRUE(debug->lines().front().contains(QStringLiteral("refresh failed")));
}

TEST_F(NoticeDispatchTest, ReInitialisationEmptiesWaitingSignalsAndTheShortLineList)
{
    ZorControl::TL1Vcl panel;
    // The panel is a real control that writes nothing to the log, so its emptied list is checked
    // separately from the window's call.
    panel.SetShortLineList({TUIBillShortLine{}, TUIBillShortLine{}});
    parts.L2Vcl1 = &panel;
    Notices().Dispatch.NoticeUpdate(27);
    EXPECT_EQ(log, TLog{"EmptyL2ShortTrvItem"});
    EXPECT_TRUE(panel.GetShortLineList().empty());
}

}  // namespace

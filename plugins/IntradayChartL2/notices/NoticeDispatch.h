#pragma once

#include <bitset>
#include <cstdint>
#include <mutex>

class QEvent;

namespace IntradayChartL2 {

struct TChartParts;
class IChartSecurity;
class INoticeCentre;
class INoticeWindow;
class TChartTimers;

// What a change notice of the chart data module leads to, by its module kind.
enum class TNoticeAction : std::uint8_t {
    None,
    RedrawCharts,          // the chart redraw timer restarted
    RefreshPanels,         // the panel refresh timer enabled
    ReflushLeaveOrderBill,
    RefreshIndustIdx,
    RefreshIndustIdxDetail,
    RefreshIndustRelat,
    RefreshIndustDetRelaUpRate,
    UpdateDDEOrMajorHoldIndicator,
    ReflushDDE,
    UpdateHoldIndicator,
    ClearShortLines,
};

// The action of a notice's word parameter; only its low seven bits count.
TNoticeAction NoticeActionOf(int wParam);

// Turns the chart data module's change notices into redraws, pane refreshes
// and requests while a chart page is entered.
//
// Some refreshes run the application's message loop, so a notice may arrive
// while another is handled. FNoticeLock only guards the notices waiting: a
// notice is recorded under it, and the outermost handler takes what waits,
// releases the lock and then acts, until nothing waits. A notice arriving
// meanwhile is thus handled after the running one, never inside it, and no
// lock is held while events are processed.
class TNoticeDispatch {
public:
    // Uses L2Vcl1 of the parts; all must outlive the dispatch.
    TNoticeDispatch(const TChartParts& parts, IChartSecurity& security, INoticeWindow& window, INoticeCentre& centre,
                    TChartTimers& timers);

    // The handler of the chart data module's change notice.
    void NoticeUpdate(int wParam);
    // For the window's event handler: a change notice of the chart data
    // module is handled, a failure reported to DebugServers, and true
    // returned; any other event gives false.
    bool Receive(QEvent& event);

    std::mutex& NoticeLock() { return FNoticeLock; }

private:
    static constexpr int Kinds = 128;

    void Act(TNoticeAction action);
    void EmptyShortLineList();

    const TChartParts& parts_;
    IChartSecurity& security_;
    INoticeWindow& window_;
    INoticeCentre& centre_;
    TChartTimers& timers_;

    std::mutex FNoticeLock;
    std::bitset<Kinds> waiting_;  // under FNoticeLock
    bool handling_ = false;       // under FNoticeLock
};

}  // namespace IntradayChartL2

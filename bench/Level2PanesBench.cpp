// The chart window's level-2 pane refresh: both sides' first-level queues
// (ten levels of 50 orders) copied into the lower grid, their big orders
// looked up among the 5,000 the grid already holds (target at most 1 ms). With
// the grid's halves on their queues the grid also draws both queue pictures;
// on their big orders it draws nothing, which leaves the copy and the look-up.
#include "IntradayChartL2/layout/LayoutGeometry.h"
#include "IntradayChartL2/notices/NoticeCentre.h"
#include "IntradayChartL2/parts/ChartParts.h"
#include "IntradayChartL2/parts/Level2PanesWindow.h"
#include "IntradayChartL2/window/Level2Panes.h"

#include "GraphKit/l2lower/StringgridL2Bot.h"
#include "L2QuoteStore/quotes/L2QuoteData.h"

#include <benchmark/benchmark.h>

#include <QWidget>

#include <memory>

namespace {

using namespace IntradayChartL2;
using L2QuoteStore::TL2StockData;

constexpr int HeldBigOrders = 5000;
constexpr int Levels = 10;
constexpr int OrdersPerLevel = 50;

class NullRight : public INoticeRightState {
public:
    void UpdateData() override {}
    void UpdateData(unsigned, bool) override {}
};

class BenchWindow : public ILevel2PanesWindow {
public:
    std::shared_ptr<TL2StockData> CurrentL2Stock() override { return stock; }
    L2QuoteStore::TL2LeaveOrderItemsArray LeaveOrderList() override { return {}; }
    TCodeMarket CurrentCodeMarket() const override { return TCodeMarket::Shanghai; }
    INoticeRightState& GetRightControlState() override { return right; }
    void UnsubscribeCommand(const QString&) override {}
    void RequestL2NowDataEx() override {}

    std::shared_ptr<TL2StockData> stock = std::make_shared<TL2StockData>();
    NullRight right;
};

// A side's queue at one moment: every fifth order a big one, of type 1 or 2,
// so that each level brings big orders of new (time, type) pairs.
std::shared_ptr<const TL2OrderQueueItemsListEx> QueueSnapshot(std::uint32_t direction)
{
    auto snapshot = std::make_shared<TL2OrderQueueItemsListEx>();
    snapshot->Time = 145959;
    snapshot->Direction = direction;
    for (int level = 0; level < Levels; ++level) {
        TL2OrderQueueLevel entry{std::uint32_t(OrdersPerLevel * 3), 10.0F + 0.01F * float(level), {}};
        for (int order = 0; order < OrdersPerLevel; ++order)
            entry.Items.push_back({float(100 * (order + 1)), order % 5 == 0 ? std::uint32_t(1 + order % 2) : 0U});
        snapshot->Levels.push_back(std::move(entry));
    }
    return snapshot;
}

// The day's big orders the grid holds, one a second from the open.
GraphKit::TUIDayDealHugeBillDynArray HeldBills(std::int32_t direction)
{
    GraphKit::TUIDayDealHugeBillDynArray bills;
    for (int i = 0; i < HeldBigOrders; ++i) {
        const int seconds = 9 * 3600 + 30 * 60 + i;
        const std::int32_t time = seconds / 3600 * 10000 + seconds / 60 % 60 * 100 + seconds % 60;
        bills.push_back({time, 0, 10.0F, 1 + i % 2, 500, direction});
    }
    return bills;
}

void BM_Level2PaneRefresh(benchmark::State& state)
{
    QWidget host;
    TChartParts parts;
    parts.FStringgridL2Bot = new GraphKit::TStringgridL2Bot(&host);
    parts.FStringgridL2Bot->resize(800, GraphKit::TStringgridL2Bot::DefaultHeight);
    parts.FStringgridL2Bot->AddDayDealHugeBillListsExBuy(HeldBills(1));
    parts.FStringgridL2Bot->AddDayDealHugeBillListsEx(HeldBills(2));
    BenchWindow window;
    window.stock->BuyOrderQueue().Add(QueueSnapshot(1));
    window.stock->SellOrderQueue().Add(QueueSnapshot(2));
    const auto view = std::int32_t(state.range(0));
    parts.FStringgridL2Bot->SetFocusBuyIndex(view);
    parts.FStringgridL2Bot->SetFocusSaleIndex(view);
    TLevel2Panes panes(parts, window);
    panes.ReflushL2OrderBuyQueue();  // the snapshot's big orders join the held ones
    panes.ReflushL2OrderSelQueue();

    for (auto _ : state) {
        panes.ReflushL2OrderBuyQueue();
        panes.ReflushL2OrderSelQueue();
        benchmark::DoNotOptimize(parts.FStringgridL2Bot->BuyQueue().data());
    }
    state.SetLabel(view == GraphKit::TStringgridL2Bot::vwQueue ? "queue view" : "big-order view");
    state.counters["held_buy"] = double(parts.FStringgridL2Bot->DayDealHugeBillsBuy().size());
    state.counters["held_sell"] = double(parts.FStringgridL2Bot->DayDealHugeBillsSale().size());
}
BENCHMARK(BM_Level2PaneRefresh)
    ->Arg(GraphKit::TStringgridL2Bot::vwQueue)
    ->Arg(GraphKit::TStringgridL2Bot::vwHugeBills)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

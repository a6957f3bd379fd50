// One push round of level-2 now data for 50 subscribed stocks: each stock's
// snapshot of a new minute, its ten-level book and that of the minute before,
// its trades so far and its message, encoded (target: 2 ms, median). The
// days of the stocks are made before the timing, as the running server keeps
// them for the day on show.
#include "Level2Morning.h"

#include "DataServer/l2quotes/Level2QuoteFields.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/MarketQuotes.h"
#include "DataServer/market/MarketType.h"
#include "DataServer/market/TradingCalendar.h"
#include "DataServer/market/level2/Level2Quotes.h"

#include "qpl/Wire.h"

#include <benchmark/benchmark.h>

using namespace dataserver;
using bench::level2morning::minuteOf;

namespace {

constexpr int subscribedStocks = 50;

void level2PushRound(benchmark::State& state)
{
    const MarketClock clock(TradingCalendar::shipped());
    const Market market(bench::level2morning::seed, clock);
    const MarketQuotes quotes(market);
    const Level2Quotes level2(quotes);
    std::vector<const Security*> stocks;
    for (const Security& security : market.universe().securities())
        if (market_type::isAShare(security.marketType) && stocks.size() < subscribedStocks)
            stocks.push_back(&security);
    for (const Security* stock : stocks)
        level2.at(*stock, *quotes.snapshot(*stock, minuteOf(0)), minuteOf(0));
    int slot = 0;
    for (auto _ : state) {
        slot = slot % (minuteSlotCount - 1) + 1;
        const MarketMoment moment = minuteOf(slot);
        for (const Security* stock : stocks) {
            const Level2Quote quote = level2.at(*stock, *quotes.snapshot(*stock, moment), moment);
            qpl::Frame push;
            push.kind = qpl::FrameKind::Publish;
            push.fields = level2_fields::stockNow(*stock, quote, QByteArrayLiteral("0001"));
            benchmark::DoNotOptimize(qpl::encodeFrame(push));
        }
    }
    state.SetItemsProcessed(state.iterations() * subscribedStocks);
}
BENCHMARK(level2PushRound)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

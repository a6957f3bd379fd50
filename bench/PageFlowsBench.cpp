// The market navigation page's per-stock money-flow ranking (66025): a page of
// 20 of every A share (4,589 of the market's 5,000 securities) by each sort
// field, descending, once the minute's figures exist (target: 5 ms, median).
// The page asks the figures of the minute, finds the quote page's A shares
// among them, sorts as far as the page goes and writes its entries.
#include "DataServer/ServerConfig.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/MarketQuotes.h"
#include "DataServer/market/TradingCalendar.h"
#include "DataServer/moneyflow/MoneyFlow.h"
#include "DataServer/moneyflow/PageFlows.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <memory>

namespace {

// A replay standing at 10:30 of a trading day: a replay starts at 09:15 and
// moves on with its source from the first reading.
dataserver::MarketClock standingClock()
{
    auto elapsed = std::make_shared<std::atomic<qint64>>(0);
    QString error;
    dataserver::MarketClock clock = *dataserver::MarketClock::replay(
        dataserver::TradingCalendar::shipped(), QStringLiteral("2024-03-05"), 1, &error,
        [elapsed] { return std::chrono::milliseconds(elapsed->load()); });
    elapsed->store(QTime(9, 15).msecsTo(QTime(10, 30)));
    return clock;
}

// The market with the minute's figures made, as a running server has them
// once a page of the minute was asked.
class PageMarket {
public:
    PageMarket()
        : clock_(standingClock()),
          market_(dataserver::ServerConfig().marketSeed, clock_),
          quotes_(market_),
          flow_(market_, quotes_),
          pages_(flow_)
    {
        pages_.now();
    }

    const dataserver::MarketQuotes& quotes() const { return quotes_; }
    const dataserver::PageFlows& pages() const { return pages_; }

private:
    dataserver::MarketClock clock_;
    dataserver::Market market_;
    dataserver::MarketQuotes quotes_;
    dataserver::MoneyFlow flow_;
    dataserver::PageFlows pages_;
};

PageMarket& pageMarket()
{
    static PageMarket market;
    return market;
}

qpl::TDFieldSet stockPageRequest(std::uint32_t sortedField)
{
    qpl::TDFieldSet fields;
    fields.AddUInt32(QStringLiteral("DateType"), 1);
    fields.AddUInt32(QStringLiteral("MarketType"), 10);
    fields.AddUInt32(QStringLiteral("HYParID"), 200);
    fields.AddAscii(QStringLiteral("HYSubBH"), QStringLiteral("203"));
    fields.AddUInt32(QStringLiteral("SortedField"), sortedField);
    fields.AddUInt32(QStringLiteral("BeginPos"), 1);
    fields.AddUInt32(QStringLiteral("ShowRows"), 20);
    fields.AddUInt32(QStringLiteral("SortedType"), 2);
    fields.AddUInt32(QStringLiteral("CommandType"), 0);
    return fields;
}

void stockFlowPage(benchmark::State& state)
{
    const PageMarket& market = pageMarket();
    const qpl::TDFieldSet request = stockPageRequest(std::uint32_t(state.range(0)));
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(dataserver::page_flows::stockPage(*market.pages().now(), market.quotes(), request));
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

BENCHMARK(stockFlowPage)
    ->Arg(103)
    ->Arg(104)
    ->Arg(110)
    ->Arg(113)
    ->Arg(134)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

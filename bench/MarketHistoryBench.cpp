// The stand-in market's history: one full trading day of minute paths for a
// full market of 5,000 securities (target: 1 s), and one security's ten-year
// day history, and its ten-year DDE history, generated and encoded as its
// reply (target: 2 ms each).
#include "DataServer/l2stats/Level2Fields.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/DayPath.h"
#include "DataServer/market/SecurityHistory.h"
#include "DataServer/market/TradingCalendar.h"
#include "DataServer/market/Universe.h"
#include "DataServer/market/level2/Level2Figures.h"
#include "DataServer/services/HistoryService.h"

#include "qpl/Wire.h"

#include <benchmark/benchmark.h>

using namespace dataserver;

namespace {

// The same seed goes into the universe, the day paths, the history and the market, so changing it
// changes the input of all three benchmarks.
constexpr quint64 historySeed = 20240614;
// The last trading day of the calendar's tenth year.
const QDate historyDay(2026, 12, 11);

// Built on the first call and kept until the program ends, so references to its securities stay
// valid across benchmarks and repetitions.
const Universe& fullMarket()
{
    static const Universe universe = Universe::full(historySeed);
    return universe;
}

void fullTradingDay(benchmark::State& state)
{
    // Fetched before the loop, which keeps the generation of the universe out of the timing.
    const Universe& universe = fullMarket();
    for (auto _ : state) {
        for (const Security& security : universe.securities())
            benchmark::DoNotOptimize(DayPath::make(security, historyDay, historySeed));
    }
    // Items are security-days: 3 iterations over 5,000 securities count as 15,000.
    state.SetItemsProcessed(state.iterations() * universe.size());
}
// Reported in milliseconds, so the 1 s target reads as 1000; only the aggregates of the five
// repetitions are shown.
BENCHMARK(fullTradingDay)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void tenYearDayHistory(benchmark::State& state)
{
    // The result of find is dereferenced unchecked, so the seeded universe must hold this code in
    // market 10.
    const Security& security = *fullMarket().find(10, u"600000");
    const MarketMoment closed{QDateTime(historyDay, QTime(15, 30)), historyDay, SessionPhase::Closed,
                              minuteSlotCount - 1};
    // Declared outside the loop because each iteration's days are gone when it ends.
    std::size_t bars = 0;
    for (auto _ : state) {
        // The history object is made anew in each iteration, so its construction is timed along
        // with days().
        const std::vector<Bar> days = SecurityHistory(security, historySeed, TradingCalendar::shipped(), closed).days();
        qpl::Frame reply;
        reply.kind = qpl::FrameKind::Reply;
        reply.service = HistoryService::serviceName();
        reply.messageId = 65032;
        reply.fields.AddUInt32(QStringLiteral("ErrCode"), 0);
        reply.fields.AddAscii(QStringLiteral("CodeNum"), security.code);
        reply.fields.AddUInt32(QStringLiteral("MarketType"), 0x10001);
        // The range from 0 to days.size() puts the whole history into one reply, so the encoding
        // cost grows with the number of bars.
        reply.fields.AddSequence(QStringLiteral("HISLIST"), historyList(days, 0, days.size()));
        benchmark::DoNotOptimize(qpl::encodeFrame(reply));
        bars = days.size();
    }
    state.counters["bars"] = double(bars);
}
// In microseconds the 2 ms target reads as 2000.
BENCHMARK(tenYearDayHistory)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void tenYearDdeHistory(benchmark::State& state)
{
    // Clock, market and figures each build on the one before and are made once, outside the
    // timing; the loop measures history(), filling the reply and encoding it.
    const MarketClock clock(TradingCalendar::shipped());
    const Market market(historySeed, clock);
    const Level2Figures figures(market);
    const Security& security = *market.universe().find(10, u"600000");
    const MarketMoment closed{QDateTime(historyDay, QTime(15, 30)), historyDay, SessionPhase::Closed,
                              minuteSlotCount - 1};
    std::size_t rows = 0;
    for (auto _ : state) {
        const std::vector<Level2Day> days = figures.history(security, closed);
        qpl::Frame reply;
        reply.kind = qpl::FrameKind::Reply;
        reply.service = QStringLiteral("HISDATA_SH_L2_DIST");
        reply.messageId = 65029;
        reply.fields.AddUInt32(QStringLiteral("ErrCode"), 0);
        reply.fields.AddAscii(QStringLiteral("CodeNum"), security.code);
        reply.fields.AddUInt32(QStringLiteral("MarketType"), 0x10001);
        reply.fields.AddSequence(QStringLiteral("DDEL2_DataList"),
                                 level2_fields::dayList(days, 0, days.size(), level2_fields::addDdeStatistics));
        benchmark::DoNotOptimize(qpl::encodeFrame(reply));
        rows = days.size();
    }
    // Taken from the last iteration, to show how many days the measured time covers.
    state.counters["rows"] = double(rows);
}
BENCHMARK(tenYearDdeHistory)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

// With the heap settings of the server program.

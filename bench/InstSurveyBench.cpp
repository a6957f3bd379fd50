// The institution reference page's latest recommendations, "Latest.dat" of
// about 5,000 rows (target: 50 ms, median):
//   freshLatest  the first request of a day: the day's book is drawn (the
//                pool companies' histories walked), then the file written
//   keptLatest   the book of the day is kept; the file is written from it
#include "DataServer/ServerConfig.h"
#include "DataServer/instsurvey/InstSurveyFiles.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/TradingCalendar.h"

#include "classlib/DataPacket.h"

#include <benchmark/benchmark.h>

namespace {

using dataserver::InstitutionBook;
using dataserver::RankedKind;

const QDate surveyDay(2024, 3, 5);

// Thirty institutions recommending up to 425 stocks each over the last 30
// trading days (a quarter of them none).
InstitutionBook::Shape surveyShape()
{
    InstitutionBook::Shape shape;
    shape.mostLatest = 425;
    return shape;
}

const dataserver::Market& surveyMarket()
{
    static const dataserver::MarketClock clock(dataserver::TradingCalendar::shipped());
    static const dataserver::Market market(dataserver::ServerConfig().marketSeed, clock);
    return market;
}

void countRows(benchmark::State& state, const QByteArray& latest)
{
    state.counters["rows"] = double(classlib::readDataPacket(latest).rows.size());
}

void freshLatest(benchmark::State& state)
{
    QByteArray latest;
    for (auto _ : state) {
        const InstitutionBook book = InstitutionBook::make(surveyMarket(), surveyDay, surveyShape());
        latest = dataserver::latestFile(book, RankedKind::Institution);
        benchmark::DoNotOptimize(latest);
    }
    countRows(state, latest);
}
BENCHMARK(freshLatest)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void keptLatest(benchmark::State& state)
{
    const InstitutionBook book = InstitutionBook::make(surveyMarket(), surveyDay, surveyShape());
    QByteArray latest;
    for (auto _ : state) {
        latest = dataserver::latestFile(book, RankedKind::Institution);
        benchmark::DoNotOptimize(latest);
    }
    countRows(state, latest);
}
BENCHMARK(keptLatest)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

// The K-line series model on ten years of day bars (2,430) with 30 ex-rights
// events, adjusted forward, folded to weeks, with seven price and three volume
// averages and MACD(12,26,9): SetData (which copies and recalculates) and Calc
// alone. The target is 1 ms for each.
#include "GraphKit/klinemodel/BaseKLine.h"
#include "GraphKit/techengine/StaticTechCalcEngine.h"

#include "RandomWalkBars.h"

#include <benchmark/benchmark.h>

#include <QDate>

#include <map>

using namespace GraphKit;

namespace {

constexpr int dayCount = 2430;
constexpr int eventCount = 30;

class ChartParams : public ITechParamSource {
public:
    TTechParamData GetParamData(const QString& name) const override
    {
        // A name without an entry gives a default-constructed TTechParamData. The lookup uses find
        // because operator[] would insert an entry and cannot be called in a const method.
        const auto found = entries.find(name);
        return found == entries.end() ? TTechParamData{} : found->second;
    }

private:
    std::map<QString, TTechParamData> entries{
        {QStringLiteral("MA1"), ValueEntry(QStringLiteral("MA1"), {5, 10, 20, 30, 60, 120, 250})},
        {QStringLiteral("VOLMA"), ValueEntry(QStringLiteral("VOLMA"), {5, 10, 20})},
        {QStringLiteral("MACD"), ValueEntry(QStringLiteral("MACD"), {12, 26, 9})},
    };
};

// Cash, bonus shares and a rights issue in turn, spread over the years.
TQuanData Events(const THisData& bars)
{
    TQuanData events(eventCount);
    for (int i = 0; i < eventCount; ++i) {
        TQuanDataItem& event = events[std::size_t(i)];
        // Dividing by eventCount + 1 keeps the events off both ends of the series: event 0 falls
        // on bar 78 (2430 / 31) and event 29 on bar 2351 (72900 / 31).
        event.QuanDate = bars[std::size_t((i + 1) * dayCount / (eventCount + 1))].Date;
        event.QuanCash = 0.1F;
        // Each event pays cash, each third adds a bonus and each fifth a rights issue, so events 0
        // and 15 carry all three.
        event.QuanBonus = i % 3 == 0 ? 2.0F : 0.0F;
        event.QuanRights = i % 5 == 0 ? 1.0F : 0.0F;
        event.QuanRightsPrice = i % 5 == 0 ? 5.0F : 0.0F;
    }
    return events;
}

struct WeeklyModel {
    WeeklyModel()
    {
        // The bars come first: the event dates and UseQuanDate below are read from them, and
        // back() needs a series that is not empty.
        series.SetDayHisData(bench::RandomWalkDayBars(QDate(2015, 1, 5), dayCount, 2015));
        engine->SetTechParam(&params);
        model.SetQuan(Events(*series.GetHisData()));
        model.UseQuanMethod = TUseQuanMethod::Forward;
        model.UseQuanDate = std::int32_t(series.GetHisData()->back().Date);
        model.SetPeriod(THistoryPeriod::Week);
    }
    // Members are constructed in the order of declaration, and the initializer of model uses
    // params and engine, so both must stay above it.
    ChartParams params;
    std::shared_ptr<TStaticTechCalcEngine> engine = std::make_shared<TStaticTechCalcEngine>();
    TBaseKLine model{params, engine, TBaseKLine::TAverageSlots::WhenEntryExists};
    QuoteStore::THisData2 series;
};

void BM_KLineModelSetData(benchmark::State& state)
{
    WeeklyModel weekly;
    for (auto _ : state) {
        weekly.model.SetData(weekly.series);
        benchmark::DoNotOptimize(weekly.model.GetTechValue().data());
    }
    // Checked after the timed loop. The floor is 405 bars (2430 / 6); weeks of five bars would
    // give 486, while a series left in days would pass with 2430.
    if (weekly.model.GetLength() < dayCount / 6 || weekly.model.GetTechValue().size() < 3)
        state.SkipWithError("the weeks or MACD are missing");
}
BENCHMARK(BM_KLineModelSetData)->Unit(benchmark::kMicrosecond);

void BM_KLineModelCalc(benchmark::State& state)
{
    WeeklyModel weekly;
    // Loaded once outside the loop, so that the timing covers Calc alone on bars already in the
    // model.
    weekly.model.SetData(weekly.series);
    for (auto _ : state) {
        weekly.model.Calc();
        benchmark::DoNotOptimize(weekly.model.GetMA(6)->GetData(0));
    }
}
BENCHMARK(BM_KLineModelCalc)->Unit(benchmark::kMicrosecond);

}  // namespace

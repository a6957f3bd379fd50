// The indicator engine: its series routines over 1,000,000 random bars, per bar
// (MA(20), SEMA(20), WSMA(14, 1), SUM(20), STD(20) and HHV(20); SMA(20) and EMA(20)
// of the public C libraries are MA and SEMA), MACD(12,26,9), RSI(14) and BOLL(20) by name over
// 1,000,000 bars, and every named indicator with its usual parameters over ten
// years of day bars (2,430) and 12,000 five-minute bars. Each 1,000,000-bar run
// checks that its result is not trivial, so a routine that gives up early cannot
// look fast.
#include "GraphKit/techengine/SeriesRoutines.h"
#include "GraphKit/techengine/StaticTechCalcEngine.h"
#include "GraphKit/techengine/TechDispatch.h"

#include "L2IndicatorSecurity.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <algorithm>
#include <map>
#include <memory>
#include <random>

using namespace GraphKit;

namespace {

constexpr std::size_t barCount = 1'000'000;
constexpr std::int32_t period = 20;

// A random walk of closes around 10.
const TSingleDynArray& closes()
{
    static const TSingleDynArray values = [] {
        std::mt19937 random(2024);
        std::normal_distribution<float> step(0.0F, 0.05F);
        TSingleDynArray x(barCount);
        float price = 10.0F;
        for (float& value : x) {
            price = std::clamp(price + step(random), 1.0F, 100.0F);
            value = price;
        }
        return x;
    }();
    return values;
}

// Every value from the first full window on is positive.
bool isFilled(const TSingleDynArray& r)
{
    return r.size() == barCount &&
           std::all_of(r.begin() + period, r.end(), [](float value) { return value > 0.0F; });
}

// Nanoseconds per bar over the 1,000,000 bars (the report prints the figure with a
// seconds suffix: bars in billions, inverted as a rate).
void countPerBar(benchmark::State& state)
{
    state.counters["ns_per_bar"] =
        benchmark::Counter(static_cast<double>(barCount) * 1e-9,
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

template <typename Routine>
void runSeries(benchmark::State& state, Routine routine)
{
    const TSingleDynArray& x = closes();
    TSingleDynArray r;
    for (auto _ : state) {
        r = routine(x);
        benchmark::DoNotOptimize(r.data());
        benchmark::ClobberMemory();
    }
    if (!isFilled(r))
        state.SkipWithError("trivial result");
    countPerBar(state);
}

void BM_MA(benchmark::State& state)
{
    runSeries(state, [](const TSingleDynArray& x) { return CalcMA(x, period); });
}

void BM_SEMA(benchmark::State& state)
{
    runSeries(state, [](const TSingleDynArray& x) { return CalcSeededEMA(x, period); });
}

// RSI's smoothing: WSMA(X, 14, 1).
void BM_WSMA(benchmark::State& state)
{
    runSeries(state, [](const TSingleDynArray& x) { return CalcWeightedSMA(x, 14, 1); });
}

void BM_SUM(benchmark::State& state)
{
    runSeries(state, [](const TSingleDynArray& x) { return CalcSum(x, period); });
}

void BM_STD(benchmark::State& state)
{
    runSeries(state, [](const TSingleDynArray& x) { return CalcStdDev(x, period); });
}

void BM_HHV(benchmark::State& state)
{
    runSeries(state, [](const TSingleDynArray& x) { return CalcHHV(x, period); });
}

// The usual parameter items of each indicator, as a user's store would hold them.
class UsualParams : public ITechParamSource {
public:
    TTechParamData GetParamData(const QString& name) const override
    {
        static const std::map<QString, std::vector<std::int32_t>> items = {
            {"EXPMA", {12, 50}},  {"MACD", {12, 26, 9}}, {"DMA", {10, 50, 10}},   {"TRIX", {12, 9}},
            {"PMA1", {5, 10}},    {"PMA2", {5}},         {"VMA", {5, 10}},        {"DKX", {10}},
            {"BDZX", {5, 5, 5}},  {"BOLL", {20}},        {"TREND", {20, 2, 2}},   {"SAR", {10, 2, 20}},
            {"TWR", {10}},        {"DMI", {14}},         {"MTM", {12, 6}},        {"ROC", {12, 6}},
            {"OSC", {10, 6}},     {"BIAS", {6, 12, 24}}, {"RSI", {6, 12, 6}},     {"KDJ", {9, 3, 3}},
            {"SLOWKD", {9, 3, 3, 5}}, {"WR", {10}},      {"CCI", {14, 6}},        {"PSY", {12}},
            {"CYHT", {13, 5, 5}}, {"VR", {26, 6}},       {"TAPI", {6}},           {"WVAD", {24, 6}},
            {"EMV", {14, 9}},     {"AMV", {13, 34}},     {"MFI", {14, 6}},        {"CHAIKIN", {3, 10}},
            {"MASS", {9, 25}},    {"ACD", {20}},         {"BRAR", {26}},          {"CR", {26, 10, 20, 40, 62}},
            {"QLCX", {12, 5, 10, 20}}};
        const auto found = items.find(name);
        return ValueEntry(name, found == items.end() ? std::vector<std::int32_t>{0, 5, 10, 20} : found->second);
    }
};

// Bars of a random walk around 10 with volumes and amounts of a liquid stock.
THisData randomBars(std::size_t count)
{
    std::mt19937 random(7);
    std::normal_distribution<float> step(0.0F, 0.1F);
    std::uniform_real_distribution<float> range(0.0F, 0.2F);
    std::uniform_real_distribution<float> volume(1e6F, 5e7F);
    THisData bars(count);
    float close = 10.0F;
    std::uint32_t date = 20100104;
    for (THisDataItem& bar : bars) {
        const float open = close;
        close = std::clamp(close + step(random), 1.0F, 100.0F);
        const float high = std::max(open, close) + range(random);
        const float low = std::max(0.5F, std::min(open, close) - range(random));
        const float shares = volume(random);
        bar = {date++, open, high, low, close, shares * close, shares};
    }
    return bars;
}

bool hasNonZero(const TTechValue& values)
{
    return std::ranges::any_of(values, [](const TSingleDynArray& line) {
        return std::ranges::any_of(line, [](float value) { return value != 0.0F; });
    });
}

// The bars are a level-2 stock's, with level-2 history on every bar, so that the
// level-2 indicators compute; a run whose values are all zero is an error.
void runIndicator(benchmark::State& state, const QString& name, std::size_t count)
{
    static const UsualParams params;
    const THisData bars = randomBars(count);
    const l2bench::Level2Security security(bars);
    TStaticTechCalcEngine engine;
    engine.SetTechParam(&params);
    engine.SetData(bars, l2bench::Level2Security::codeNum);
    for (auto _ : state) {
        TTechValue values;
        engine.Calc(name, values);
        benchmark::DoNotOptimize(values.data());
    }
    TTechValue values;
    engine.Calc(name, values);
    if (!hasNonZero(values))
        state.SkipWithError("empty or all-zero values");
}

// The items of the indicators the public C libraries also compute, as the
// comparison defines them.
class LibraryParams : public ITechParamSource {
public:
    TTechParamData GetParamData(const QString& name) const override
    {
        static const std::map<QString, std::vector<std::int32_t>> items = {
            {"MACD", {12, 26, 9}}, {"RSI", {14, 14, 6}}, {"BOLL", {20}}};
        const auto found = items.find(name);
        return found == items.end() ? TTechParamData{} : ValueEntry(name, found->second);
    }
};

// An indicator by name over 1,000,000 bars. Until its family is registered the
// engine empties the values, and the run reports that instead of a figure.
void runIndicatorPerBar(benchmark::State& state, const QString& name)
{
    static const LibraryParams params;
    static const THisData bars = randomBars(barCount);
    TStaticTechCalcEngine engine;
    engine.SetTechParam(&params);
    engine.SetHisData(std::make_shared<const THisData>(bars));
    TTechValue values;
    for (auto _ : state) {
        values.clear();
        engine.Calc(name, values);
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    const bool filled = !values.empty() && std::ranges::all_of(values, [](const auto& line) {
        return line.size() == barCount && std::any_of(line.begin() + 100, line.end(), [](float v) { return v != 0; });
    });
    if (!filled) {
        const std::string message = name.toStdString() + " gave no values: is it registered?";
        state.SkipWithError(message.c_str());
    }
    countPerBar(state);
}

void BM_MACD(benchmark::State& state)
{
    runIndicatorPerBar(state, "MACD");
}

void BM_RSI(benchmark::State& state)
{
    runIndicatorPerBar(state, "RSI");
}

void BM_BOLL(benchmark::State& state)
{
    runIndicatorPerBar(state, "BOLL");
}

void registerIndicators()
{
    for (const char16_t* name : TechIndicatorNames)
        for (const std::size_t count : {std::size_t{2430}, std::size_t{12000}}) {
            const QString indicator = QString::fromUtf16(name);
            const std::string label = "BM_Indicator/" + indicator.toStdString() + "/" + std::to_string(count);
            benchmark::RegisterBenchmark(label.c_str(), [indicator, count](benchmark::State& state) {
                runIndicator(state, indicator, count);
            })->Unit(benchmark::kMicrosecond);
        }
}

}  // namespace

BENCHMARK(BM_MA)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SEMA)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WSMA)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SUM)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_STD)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HHV)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MACD)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RSI)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BOLL)->Unit(benchmark::kMillisecond);

// Every indicator by name, after the benchmarks above.
[[maybe_unused]] const bool indicatorBenchmarksRegistered = (registerIndicators(), true);

// The K-line chart's data side: a full recalculation of ten years of day bars,
// and the chip distribution at its widest range.

#include "ZorControl/kline/klinedata/Chip.h"
#include "ZorControl/kline/klinedata/KLineData.h"
#include "ZorControl/kline/klinedata/KLineDates.h"
#include "ZorControl/kline/klinedata/PeriodFold.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

using namespace ZorControl;

constexpr int DayBars = 2430;
constexpr int ExRightsEvents = 30;

// A random walk with a fixed seed, so each run measures the same bars. A bar opens at the previous
// close, and the close is held at 1.0 or more, which keeps the lows at about 0.9 or above.
THisData TradingDays(int count)
{
    THisData bars;
    std::mt19937 random(22);
    std::uniform_real_distribution<float> move(-0.3F, 0.3F);
    std::int32_t date = 20150105;
    float close = 20;
    // Counts bars, not calendar days: a date skipped as day 1 or 7 of the week adds nothing and
    // the loop goes on.
    while (int(bars.size()) < count) {
        if (KLineDates::DayOfWeek(date) != 1 && KLineDates::DayOfWeek(date) != 7) {
            const float open = close;
            close = std::max(1.0F, close + move(random));
            bars.push_back(THisDataItem{std::uint32_t(date), open, std::max(open, close) + 0.1F,
                                        std::min(open, close) - 0.1F, close, close * 1e6F, 1e5F});
        }
        // The date is a yyyymmdd number, so adding 1 would break at a month's end.
        date = KLineDates::NextLongwordDate(date);
    }
    return bars;
}

// One event every 78 bars, newest first as the data centre lists them.
TQuanData Events(const THisData& bars)
{
    // The step is 2430 / 31 = 78 in whole numbers, so the events fall on bars 2340 down to 78. It
    // comes from DayBars, not from the size of bars, so a shorter series would be indexed past its
    // end.
    TQuanData events;
    for (int i = ExRightsEvents; i >= 1; --i)
        events.push_back(TQuanDataItem{0, std::uint32_t(bars[i * (DayBars / (ExRightsEvents + 1))].Date), 3, 2, 0.2F, 1,
                                       5});
    return events;
}

void BM_DayPipelineWithWeekFold(benchmark::State& state)
{
    const THisData days = TradingDays(DayBars);
    TKLineData data;
    data.View.KPaneWidth = 881;
    data.IsIndex = false;
    data.MarkType = 32;
    data.SetTechParamName({TTechParamData{"MA1", "", {5, 10, 20, 30, 60, 120, 250}, {}, "D"},
                           TTechParamData{"VOLMA", "", {5, 10, 20}, {}, ""}});
    data.SetQuan(Events(days));
    data.SetHisData(days);
    // Later than the last of the bars, which end in 2024.
    data.SetUseQuanDate(20991231);
    data.SetUseQuanMethod(quanForward);
    for (auto _ : state) {
        // Each pass starts again from the untouched days, and the week fold then reads the HisData
        // that this call has just recalculated.
        data.CalcHisData(days);
        benchmark::DoNotOptimize(PeriodFold::ChangeDayToWeek(data.HisData));
    }
}
BENCHMARK(BM_DayPipelineWithWeekFold)->Unit(benchmark::kMicrosecond);

void BM_ChipsOverTheWidestRange(benchmark::State& state)
{
    THisData bars;
    // The bars share one span, from a low of 1 to a high of 300.99, so each of the 250 covers the
    // full price range; only the date and the last field change with i.
    for (int i = 0; i < 250; ++i)
        bars.push_back(THisDataItem{std::uint32_t(20240101 + i), 150, 300.99F, 1, 150, 1e6F, 1e5F + i});
    for (auto _ : state) {
        const TVolumeChip chip = GetChip(bars, 0, 249);
        benchmark::DoNotOptimize(chip.ChipMax);
    }
}
BENCHMARK(BM_ChipsOverTheWidestRange)->Unit(benchmark::kMicrosecond);

}  // namespace

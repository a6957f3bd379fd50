#pragma once

// Chart states for the interaction tests: bars one calendar day apart and a
// K pane whose window and spacing are set directly.

#include "ZorControl/kline/chartstate/KLineChartState.h"
#include "ZorControl/kline/klinedata/KLineDates.h"

namespace ZorControl::KLineVclCharts {

// count day bars from 20200101 on, one calendar day apart; bar i closes at
// 10 + i / 10 with a high 0.5 above and a low 0.5 below.
inline THisData DayBars(int count)
{
    THisData bars;
    std::int32_t date = 20200101;
    for (int i = 0; i < count; ++i) {
        const float close = 10 + float(i) / 10;
        bars.push_back(THisDataItem{std::uint32_t(date), close, close + 0.5F, close - 0.5F, close, 1000, 100});
        date = KLineDates::NextLongwordDate(date);
    }
    return bars;
}

inline std::int32_t DateOfBar(int index)
{
    return KLineDates::NextLongwordDates(20200101, index);
}

// The K pane (50, 100)-(450, 300) over bars, showing start..end at spacing8
// with the given candle width, prices 10..30 on the drawing scale.
inline void ShowWindow(TKLineChartState& chart, int barCount, int start, int end, int spacing8 = 40,
                       int candleWidth = 3)
{
    chart.Data.HisData = DayBars(barCount);
    chart.Data.RawHisData = chart.Data.HisData;
    TKLineView& view = chart.Data.View;
    view.KLineLen = barCount;
    view.KLineDrawNum = end - start + 1;
    view.ViewStartPos = start;
    view.ViewEndPos = end;
    view.BarSpacing8 = spacing8;
    view.CandleWidth = candleWidth;
    view.CandleHalf = candleWidth / 2;
    chart.Geometry.ClientRect = {0, 0, 500, 420};
    chart.Geometry.TitleRect = {50, 0, 450, 16};
    chart.Geometry.KLineRect = {50, 100, 450, 300};
    chart.Geometry.VolumeRect = {50, 334, 450, 400};
    chart.Geometry.DateRect = {50, 404, 450, 420};
    chart.Data.MinPrice = 10;
    chart.Data.MaxPrice = 30;
}

}  // namespace ZorControl::KLineVclCharts

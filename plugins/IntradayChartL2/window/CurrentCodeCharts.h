#pragma once

namespace IntradayChartL2 {

struct TChartParts;

// Hands the code service's current code to the charts after the window moved
// to another code without re-entering its page (code paging, the wheel): slot
// 0 of the chart data module, the intraday chart and KLineOne, each with the
// code's name; the K-line chart at its default zoom. Nothing is redrawn here:
// the window's timers redraw the charts.
void ShowCurrentCode(const TChartParts& parts);

}  // namespace IntradayChartL2

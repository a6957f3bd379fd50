/*
 * Builds the chart window's five floating slots by pairing a maker with a follower for each. No
 * widget is made here: a maker runs at the slot's first show call, and the follower later copies
 * the chart, position or kind into the window's fields. The lambdas hold plain pointers and
 * references, so the charts and the chart window must outlive the slots.
 */
#include "IntradayChartL2/fly/FlyWindowMakers.h"

#include "IntradayChartL2/fly/FloatingWindow.h"
#include "IntradayChartL2/fly/FlyWindow.h"
#include "IntradayChartL2/fly/MinFlyWindow.h"
#include "IntradayChartL2/fly/TransPanel.h"
#include "IntradayChartL2/parts/ChartParts.h"

#include "ZorControl/kline/vcl/KLineVcl.h"
#include "ZorControl/quote/intraday/vcl/MinuteVcl.h"

namespace IntradayChartL2 {

namespace {

template <typename Window>
TFloatingWindow::TMaker MakerOf()
{
    return [] { return std::make_unique<Window>(); };
}

// The K-line data window of a chart follows the bar at pos.
TFloatingWindow KLineFlySlot(ZorControl::TKLineVcl* chart)
{
    // The cast to TfmFlyWindow holds because the maker in the same slot makes that class; change
    // both together.
    return {MakerOf<TfmFlyWindow>(), [chart](QWidget& window, int pos, int) {
                auto& fly = static_cast<TfmFlyWindow&>(window);
                fly.FKLineVcl = chart;
                fly.FMiniFlyData = chart->GetMiniFlyData();
                fly.FFlyPos = pos;
            }};
}

TFloatingWindow MinuteFlySlot(ZorControl::TMinuteVcl* chart)
{
    return {MakerOf<TfmMinFlyWindow>(), [chart](QWidget& window, int pos, int) {
                auto& fly = static_cast<TfmMinFlyWindow&>(window);
                fly.FMinuteVcl = chart;
                fly.FFlyPos = pos;
                // Keeps a copy of the record as it is at this moment; the painting reads the
                // chart's own record.
                fly.FFlyData = chart->FFlyData;
            }};
}

TFloatingWindow TransPanelSlot(const TChartParts& parts, QWidget& chartWindow)
{
    // The pointers are taken out of parts here, so the lambda does not depend on parts living
    // until the panel is first made.
    ZorControl::TTechVcl* pane = parts.TechVcl1;
    ZorControl::TKLineVcl* kline = parts.KLineOne;
    return {[pane, kline] { return std::make_unique<TfmTransPanel>(*pane, *kline); },
            [&chartWindow](QWidget& window, int, int kind) {
                auto& panel = static_cast<TfmTransPanel&>(window);
                panel.SetTransPanelType(TTransPanelType(kind));
                panel.PrepareData();
                panel.FChartWindow = &chartWindow;
            }};
}

}  // namespace

std::unique_ptr<TFloatingWindows> MakeFloatingWindows(const TChartParts& parts, QWidget& chartWindow,
                                                      TFloatingWindow::TMaker areaStat)
{
    // The entries fill the struct by position and all have the same type, so a swapped pair would
    // still compile; keep the order of the members. The statistics window has no follower, and the
    // slot skips that step.
    return std::unique_ptr<TFloatingWindows>(new TFloatingWindows{
        KLineFlySlot(parts.KLineOne), KLineFlySlot(parts.KLineTwo), MinuteFlySlot(parts.MinuteVcl1),
        {std::move(areaStat), nullptr}, TransPanelSlot(parts, chartWindow)});
}

}  // namespace IntradayChartL2

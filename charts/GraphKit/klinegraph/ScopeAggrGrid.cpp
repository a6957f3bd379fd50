/*
 * Shows the bill-statistics grid beside a range selection and keeps it filled. ShowSGridScopeAggr
 * hands the shared show routine the steps that make the grid, colour it and start the statistic,
 * choosing a default selection if needed. DrawScopeStatHugeBillResult asks the host through an
 * event for the figures of the selected dates and passes them to the grid, while RefreshAreaStat
 * recolours a visible one. They share SGridScopeAggr, which is looked up again after host code has
 * run.
 */
#include "GraphKit/klinegraph/GraphHistory.h"

#include "GraphKit/infogrids/SGridScopeAggr.h"
#include "GraphKit/klinegraph/KLineColors.h"
#include "GraphKit/klinegraph/detail/ReadOuts.h"

#include "ZorControl/general/paint/Colors.h"
#include "ZorControl/general/paint/RoundReal.h"
#include "ZorControl/kline/areastat/ScopeStatGridShow.h"
#include "ZorPlugInterface/contract/Guard.h"
#include "ZorShare100/TimeUtil.h"

#include <algorithm>

namespace GraphKit {

namespace {

constexpr int ScopeAggrRows = 19;
constexpr int ScopeAggrCols = 1;
constexpr int DefaultRangeBars = 19;   // the bars a fresh selection reaches back from the last one in view

// Colour and text colour of the current theme.
void RecolourScopeAggr(TSGridScopeAggr& grid)
{
    const TReadOutColors colors = ReadReadOutColors();
    grid.SetColor(ZorControl::colorOf(colors.Backgd));
    grid.SetNormalColor(colors.StatNormal);
}

// A selection of the last bars in view, as high as their prices reach.
void SelectRecentBars(TGraphHistory& graph)
{
    TAreaStat& area = graph.AreaStat;
    const int last = graph.KLine->GetViewEndPos();
    // With last 99 and a view starting at 60 this gives 80; with a view starting at 90 it gives
    // 90, so the selection stays in view.
    const int first =
        std::max(ZorControl::ClampToInt(std::int64_t(last) - DefaultRangeBars), graph.KLine->GetViewStartPos());
    area.SetIndex(false, first);
    area.SetIndex(true, last);
    // Moves the right edge out by an eighth of a bar step, 2 pixels for a step of 16.
    area.SetBound(TAreaStat::sdRight,
                  ZorControl::ClampToInt(std::int64_t(area.GetBound(TAreaStat::sdRight)) + graph.KLineStep() / 8));
    const THisData& bars = graph.KLine->GetBars();
    // The price search starts one bar after first, so 80 to 99 looks at bars 81 to 99, which are
    // DefaultRangeBars bars. Both ends are also held within the loaded bars.
    const std::int64_t from = std::max<std::int64_t>(std::int64_t(first) + 1, 0);
    const std::int64_t to = std::min<std::int64_t>(last, std::int64_t(bars.size()) - 1);
    // Without bars to search or with a flat price scale, the indexes and right edge set above stay
    // and the top and bottom are left alone.
    if (from > to || graph.MaxPrice == graph.MinPrice)
        return;
    const auto begin = bars.begin() + from;
    // One past the last bar, as the algorithms take a half-open range; the check above ensures it
    // is not empty, so their results can be dereferenced.
    const auto end = bars.begin() + to + 1;
    const float high = std::max_element(begin, end, [](auto& a, auto& b) { return a.High < b.High; })->High;
    const float low = std::min_element(begin, end, [](auto& a, auto& b) { return a.Low < b.Low; })->Low;
    const TKLineGeometry geometry = graph.Geometry();
    const TPixelRect& pane = graph.Areas.KLineRect;
    // y grows downwards, so max holds the top edge and min the bottom edge inside the pane.
    area.SetBound(TAreaStat::sdTop, std::max(OffsetPixel(geometry.PriceY(high), 2), pane.Top));
    area.SetBound(TAreaStat::sdBottom, std::min(OffsetPixel(geometry.PriceY(low), -2), pane.Bottom));
}

}  // namespace

// The rule the chart window's range statistic follows too, here moving an
// existing grid to rect.
void TGraphHistory::ShowSGridScopeAggr(QWidget* parent, const QRect& rect, bool visible, const QImage& poleImage)
{
    const ZorControl::TScopeStatGridRequest request{
        .Rect = rect, .Show = visible, .Pole = poleImage, .MoveExistingGrid = true, .ColourWhenHiding = false};
    const ZorControl::TScopeStatGridSteps<TSGridScopeAggr> steps{
        .Make =
            [parent] {
                // The parent widget owns the grid, so nothing here deletes it.
                auto* grid = new TSGridScopeAggr(parent);
                grid->SetRowCount(ScopeAggrRows);
                grid->SetColCount(ScopeAggrCols);
                return grid;
            },
        .Colour = RecolourScopeAggr,
        .StartStatistic =
            [this] {
                // A first index of 0 is taken as no selection yet.
                if (AreaStat.GetIndex(false) == 0)
                    SelectRecentBars(*this);
                // The index is read again because SelectRecentBars may just have set it.
                CheckAreaStatInit(AreaStat.GetIndex(false), sstHugeBill);
            },
    };
    ZorControl::ShowScopeStatGrid(SGridScopeAggr, request, steps);
}

void TGraphHistory::DrawScopeStatHugeBillResult()
{
    if (!OnShowScopeStat || !SGridScopeAggr)
        return;
    std::int32_t dateFrom = 0;
    std::int32_t dateTo = 0;
    const int first = AreaStat.GetIndex(false);
    const int second = AreaStat.GetIndex(true);
    // An impossible bar date must not leave the pass.
    const bool dated = RunGuardedStep(QStringLiteral("unTGraphHistory"), QStringLiteral("DrawScopeStatHugeBillResult"),
                                      [&] {
                                          // Sorted by date, since the second index may lie before
                                          // the first.
                                          const std::int32_t firstDate = KLine->GetData(first).Date;
                                          const std::int32_t secondDate = KLine->GetData(second).Date;
                                          dateFrom = std::min(firstDate, secondDate);
                                          dateTo = std::max(firstDate, secondDate);
                                      });
    // After a failed lookup the dates are unusable, so the handler is not asked.
    if (!dated)
        return;
    // Zeroed, so figures the handler leaves unfilled read as 0.
    TScopeStatData figures{};
    Fire(OnRefreshScopeStatDataEvent, dateFrom, dateTo, figures);
    // The handler may have closed the grid.
    if (TSGridScopeAggr* grid = SGridScopeAggr.data())
        grid->SetBillValues(ZorShare100::TTimeUtil::TDateDate(dateFrom), ZorShare100::TTimeUtil::TDateDate(dateTo),
                            figures, ZorControl::ClampToInt(std::int64_t(second) - first + 1));
}

void TGraphHistory::RefreshAreaStat()
{
    // A grid that is gone, has no parent or is hidden is left as it is.
    TSGridScopeAggr* grid = SGridScopeAggr.data();
    if (!grid || !grid->parentWidget() || !grid->isVisible())
        return;
    RecolourScopeAggr(*grid);
    grid->InvalidateGrid();
}

}  // namespace GraphKit

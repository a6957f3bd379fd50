/*
 * Decides which markers, alerts and date marks appear and on which bars, without drawing anything.
 * The functions read the bars, the marker list and the graph's state, and return bar indexes or an
 * empty result. Most look a date up within the view only, while IndiSelectionStart searches the
 * whole series. The alert flag makes PlanMarkers and PlanAlert exclusive: at most one of them
 * returns something for the same state.
 */
#include "GraphKit/klinemarks/MarkerPlan.h"

#include <algorithm>

namespace GraphKit {

namespace {

// False also when the first bar with indicator values lies at or past the end, which keeps
// MinIndiPos from being used as an index beyond the bars.
bool markersUsable(TBarSpan bars, const TTechMarkerData& markers, int minIndiPos)
{
    return !markers.Items.empty() && minIndiPos < int(bars.size());
}

// A marker dated exactly on the alert date gets no notice, and one whose date has no bar in the
// view is dropped.
std::vector<int> noticeBars(const TViewBars& view, const TTechMarkerData& markers, std::int32_t after)
{
    std::vector<int> bars;
    for (const TTechMarkerItem& marker : markers.Items) {
        if (marker.Kind == BuyMarker || marker.Date <= after)
            continue;
        if (const int bar = view.BarOf(marker.Date); bar >= 0)
            bars.push_back(bar);
    }
    return bars;
}

}  // namespace

std::optional<int> MarkBar(const TViewBars& view, const TMarkState& state)
{
    const int bar = view.BarOf(state.MarkDate);
    return bar >= 0 ? std::optional<int>(bar) : std::nullopt;
}

std::vector<TPlacedMarker> PlanMarkers(const TViewBars& view, const TTechMarkerData& markers, const TMarkState& state)
{
    // IndiFirstDate is looked up among all bars, so it may lie outside the view but must belong to
    // the series.
    if (state.IndiFirstDate == -1 || state.IndiKingAlert || !markersUsable(view.Bars, markers, state.MinIndiPos) ||
        LookForPos(view.Bars, state.IndiFirstDate) < 0)
        return {};
    // With IndiFirstDate 20240105 and the first indicator bar on 20240110, only markers after
    // 20240110 remain.
    const std::int32_t from = std::max(state.IndiFirstDate, LookForDate(view.Bars, state.MinIndiPos));
    std::vector<TPlacedMarker> placed;
    bool first = true;
    for (const TTechMarkerItem& marker : markers.Items) {
        if (marker.Date <= from)
            continue;
        // Decided before the view lookup, so scrolling does not change which sell is left out. The
        // sequence sell, buy, sell yields buy, sell.
        const bool skipped = first && marker.Kind == SellMarker;
        first = false;
        if (skipped)
            continue;
        if (const int bar = view.BarOf(marker.Date); bar >= 0)
            placed.push_back({bar, marker.Kind});
    }
    return placed;
}

std::optional<int> IndiSelectionStart(TBarSpan bars, const TTechMarkerData& markers, const TMarkState& state)
{
    if (!markersUsable(bars, markers, state.MinIndiPos))
        return std::nullopt;
    // A buy on IndiFirstDate itself counts here, whereas PlanMarkers takes later dates only. The
    // first match is the earliest only if the items are in date order.
    const auto buy = std::find_if(markers.Items.begin(), markers.Items.end(), [&](const TTechMarkerItem& marker) {
        return marker.Date >= state.IndiFirstDate && marker.Kind == BuyMarker;
    });
    if (buy == markers.Items.end())
        return std::nullopt;
    const int bar = LookForPos(bars, buy->Date);
    return bar >= 0 ? std::optional<int>(bar) : std::nullopt;
}

TAlertPlan PlanAlert(const TViewBars& view, const TTechMarkerData& markers, const TMarkState& state)
{
    if (state.IndiKingAlertDate == 0 || !state.IndiKingAlert || !markersUsable(view.Bars, markers, state.MinIndiPos))
        return {};
    TAlertPlan plan;
    if (const int bar = view.BarOf(state.IndiKingAlertDate); bar >= 0)
        plan.FootBar = bar;
    plan.NoticeBars = noticeBars(view, markers, state.IndiKingAlertDate);
    return plan;
}

std::vector<int> PlanKShapeAlert(const TViewBars& view, const TTechMarkerData& markers, int minIndiPos,
                                 const TKShapeState& shapes)
{
    if (shapes.FlagDate == 0 || shapes.EngineType != KSBlock || !shapes.Alert ||
        !markersUsable(view.Bars, markers, minIndiPos))
        return {};
    return noticeBars(view, markers, shapes.FlagDate);
}

}  // namespace GraphKit

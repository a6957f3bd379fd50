#pragma once

#include "GraphKit_export.h"

#include "GraphKit/klinemarks/KLineGeometry.h"
#include "GraphKit/klinemarks/KLineLookup.h"

#include <cstdint>
#include <optional>
#include <vector>

// Which of the indicator's crossing markers, alerts and the date mark the
// K-line graph draws, and on which bars of its view.
namespace GraphKit {

// What the marks read of the graph besides its geometry.
struct TMarkState {
    std::int32_t MarkDate = 0;
    std::int32_t IndiFirstDate = -1;   // -1: no markers
    int MinIndiPos = 0;                // first bar with indicator values
    bool IndiKingAlert = false;
    std::int32_t IndiKingAlertDate = 0;
};

// What the K-line shapes read of the graph.
struct TKShapeState {
    TKShapeEngineType EngineType = KSNone;
    std::int32_t FlagDate = 0;   // the shape of KSSearch and KSBlock
    std::int32_t IsRight = 0;    // the side KSDialyse shows
    bool Alert = false;          // "！" after the flagged shape
    int RightMargin = 0;         // of the graph, in pixels
};

// The bars the view shows.
struct TViewBars {
    TBarSpan Bars;
    int ViewStartPos = 0;
    int ViewEndPos = -1;

    // The bar of the view dated exactly date; -1 when none.
    int BarOf(std::int32_t date) const { return LookForPos(Bars, date, ViewStartPos, ViewEndPos); }
};

inline TViewBars ViewBarsOf(TBarSpan bars, const TKLineGeometry& geometry)
{
    return {bars, geometry.ViewStartPos, geometry.ViewEndPos};
}

inline constexpr std::int32_t BuyMarker = 1;   // line 0 crossed above line 1
inline constexpr std::int32_t SellMarker = 2;

struct TPlacedMarker {
    int Bar = 0;
    std::int32_t Kind = 0;
    friend bool operator==(const TPlacedMarker&, const TPlacedMarker&) = default;
};

// The bar the date mark stands under; none without one in the view.
GRAPHKIT_EXPORT std::optional<int> MarkBar(const TViewBars& view, const TMarkState& state);

// The crossing markers drawn, in date order: those after the later of
// IndiFirstDate and the first bar with indicator values, less a first sell;
// none while the indicator alert is shown.
GRAPHKIT_EXPORT std::vector<TPlacedMarker> PlanMarkers(const TViewBars& view, const TTechMarkerData& markers,
                                                       const TMarkState& state);

// Where the range selection starts: the bar of the first buy on or after
// IndiFirstDate; none when there is no such buy or bar.
GRAPHKIT_EXPORT std::optional<int> IndiSelectionStart(TBarSpan bars, const TTechMarkerData& markers,
                                                      const TMarkState& state);

// The indicator alert: the foot under the alert date's bar and "！" under the
// bars of the later markers that are not buys.
struct TAlertPlan {
    std::optional<int> FootBar;
    std::vector<int> NoticeBars;
};
GRAPHKIT_EXPORT TAlertPlan PlanAlert(const TViewBars& view, const TTechMarkerData& markers, const TMarkState& state);

// The K-line shape alert of KSBlock: "！" under the bars of the markers after
// the flagged shape's date that are not buys.
GRAPHKIT_EXPORT std::vector<int> PlanKShapeAlert(const TViewBars& view, const TTechMarkerData& markers, int minIndiPos,
                                                 const TKShapeState& shapes);

}  // namespace GraphKit

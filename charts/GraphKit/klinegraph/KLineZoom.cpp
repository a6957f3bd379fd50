#include "GraphKit/klinegraph/GraphHistory.h"

#include "GraphKit/klinegraph/detail/HistoryGuard.h"

// The K-line graph's zoom keys.
namespace GraphKit {

namespace {

constexpr int OutermostZoom = 0;

}  // namespace

// ZorControl's chart zooms through one Zoom(step); this graph keeps the two
// steps apart because only zooming out recounts the bars drawn before the pass.
void TGraphHistory::ZoomIn(QObject*)
{
    GuardedHistory(*this, "ZoomIn", [this] {
        View.DayNum = -1;
        if (GetZoomFactor() >= ZorControl::KLineMaxZoom)
            return;
        ZoomChanged = true;
        SetZoomFactor(GetZoomFactor() + 1);
        Draw();
        ResnapZoomedSelection();
    });
}

void TGraphHistory::ZoomOut(QObject*)
{
    GuardedHistory(*this, "ZoomOut", [this] {
        View.DayNum = -1;
        if (GetZoomFactor() <= OutermostZoom)
            return;
        ZoomChanged = true;
        SetZoomFactor(GetZoomFactor() - 1);
        View.KLineDrawNum = GetKLineDrawNum();
        Draw();
        ResnapZoomedSelection();
    });
}

void TGraphHistory::ResnapZoomedSelection()
{
    if (AreaStat.GetVisible() && GetScopeStatType() != sstNone)
        AreaStat.CheckBoundZoomed();
}

}  // namespace GraphKit

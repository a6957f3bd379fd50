#include "GraphKit/klinegraph/GraphHistory.h"

namespace GraphKit {

namespace {

// A range selection follows the bar grid of the new zoom level.
void SnapSelection(TGraphHistory& graph)
{
    if (graph.AreaStat.GetVisible() && graph.GetScopeStatType() != sstNone)
        graph.AreaStat.CheckBoundZoomed();
}

}  // namespace

void TGraphHistory::ZoomIn(QObject*)
{
    View.DayNum = -1;
    if (GetZoomFactor() >= ZorControl::KLineMaxZoom)
        return;
    ZoomChanged = true;
    SetZoomFactor(GetZoomFactor() + 1);
    Draw();
    SnapSelection(*this);
}

void TGraphHistory::ZoomOut(QObject*)
{
    View.DayNum = -1;
    if (GetZoomFactor() <= 0)
        return;
    ZoomChanged = true;
    SetZoomFactor(GetZoomFactor() - 1);
    View.KLineDrawNum = GetKLineDrawNum();
    Draw();
    SnapSelection(*this);
}

}  // namespace GraphKit

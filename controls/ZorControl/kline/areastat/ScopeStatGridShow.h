#pragma once

#include <QImage>
#include <QRect>

#include <functional>

// The rule by which a K-line chart shows and hides the big-order grid beside
// it. Both K-line families follow it: GraphKit's K-line graph
// (TGraphHistory::ShowSGridScopeAggr) and the level-2 chart window's range
// statistic over this library's K-line control (IntradayChartL2's
// TRangeStat). The grid is GraphKit's TSGridScopeAggr; the rule asks of it
// only what a drag grid and a QWidget offer.
namespace ZorControl {

struct TScopeStatGridRequest {
    QRect Rect;
    bool Show = false;
    QImage Pole;
    // An existing grid is moved to Rect (the graph's rule); the chart window
    // leaves it where it was first placed.
    bool MoveExistingGrid = true;
    // Hiding recolours the grid too (the chart window's rule); the graph
    // recolours only a grid it shows.
    bool ColourWhenHiding = false;
};

template <typename Grid>
struct TScopeStatGridSteps {
    // A new grid in its parent with its rows and columns.
    std::function<Grid*()> Make;
    // The current theme's colours.
    std::function<void(Grid&)> Colour;
    // The chart gets a selection when it has none and starts the big-order statistic.
    std::function<void()> StartStatistic;
};

// Made on the first showing. Nothing happens while the user drags the grid,
// or when it already is as asked at Rect; hiding ends a drag first. Slot is
// where the chart keeps its grid (a plain or a guarded pointer); it holds a
// new grid before the statistic starts, which may ask for it.
template <typename Slot, typename Grid>
void ShowScopeStatGrid(Slot& slot, const TScopeStatGridRequest& request, const TScopeStatGridSteps<Grid>& steps)
{
    Grid* grid = slot;
    if (!grid) {
        if (!request.Show)
            return;
        grid = steps.Make();
        slot = grid;
        grid->setGeometry(request.Rect);
    } else {
        if (!request.Show)
            grid->SetDragFlag(false);
        if (grid->GetDragFlag() || (!grid->isHidden() == request.Show && grid->geometry() == request.Rect))
            return;
        if (request.MoveExistingGrid)
            grid->setGeometry(request.Rect);
    }
    if (request.Show || request.ColourWhenHiding)
        steps.Colour(*grid);
    grid->setVisible(request.Show);
    if (!request.Show)
        return;
    grid->SetPoleImage(request.Pole);
    steps.StartStatistic();
    grid->AdjustSpace();
    grid->raise();
}

}  // namespace ZorControl

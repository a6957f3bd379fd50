/*
 * Runs the shared level-1 form cases on the grid form of the panel. GridL1 is the adapter the
 * templates work through: it exposes part rectangles and heights and names the widget that takes
 * the mouse, so the cases need not know that the parts are grid rows. A changed expectation
 * therefore belongs in L1FormCases, a changed way of reaching a part in GridL1.
 */
#include "GraphKit/pricegrid/StringgridL1.h"

#include "pricepanel/L1FormCases.h"
#include "pricepanel/TabAreaFill.h"

#include <gtest/gtest.h>

namespace {

// The grid form with its rows as the cases see them.
class GridL1 : public GraphKit::GridPanels::TStringgridL1 {
public:
    using TStringgridL1::PartRect;
    // In this form a part number is used directly as a row number.
    int PartHeight(int part) const { return GetRowHeights(part); }
    // Mouse events for a grid go to its viewport, not to the outer widget.
    QWidget& MouseTarget() { return *viewport(); }
};

TEST(GridL1Panel, LaysItsRowsOutByModeStateAndHeight) { L1FormCases::expectTheLayouts<GridL1>(); }

TEST(GridL1Panel, TheMultiKLineEntryClosesAndOpensTheTabArea) { L1FormCases::expectTheHistMultState<GridL1>(); }

TEST(GridL1Panel, EveryModePaintsItsRows) { L1FormCases::expectEveryModePaints<GridL1>(); }

TEST(GridL1Panel, AStripClickSelectsTheTabDrawnUnderIt) { L1FormCases::expectTheStripHits<GridL1>(); }

TEST(GridL1Panel, TheOwnerMayRefuseATab) { L1FormCases::expectTheOwnerMayRefuseATab<GridL1>(); }

TEST(GridL1Panel, HeaderClicksRaiseTheOwnersEvents) { L1FormCases::expectTheHeaderClicks<GridL1>(); }

TEST(GridL1Panel, AHandlerThatFreesThePanelEndsTheClick) { L1FormCases::expectAHandlerMayFreeThePanel<GridL1>(); }

TEST(GridL1Panel, TheHandShowsOverTheHeaderIcons) { L1FormCases::expectTheHandOverTheHeaderIcons<GridL1>(); }

TEST(GridL1Panel, ClearDataZeroesTheIndexFigures) { L1FormCases::expectClearDataZeroesTheIndexFigures<GridL1>(); }

TEST(GridL1Panel, TheStripFollowsTheMouse) { L1FormCases::expectTheStripFollowsTheMouse<GridL1>(); }

TEST(GridL1Panel, TheHeaderShowsItsIcons) { L1FormCases::expectTheHeaderIcons<GridL1>(); }

TEST(GridL1Panel, WithoutTheQuoteObjectTheTabAreaShowsThePanelColour)
{
    // The lambda looks the area up on the panel under test, since its rectangle follows the row
    // layout; the deal and stock graph tabs are the two tried.
    PanelFeedSupport::expectTheTabAreaIsFilledWithoutTheModesQuote<GridL1>(
        {L1FormCases::L1TestWidth, 600}, {GraphKit::L1DealTab, GraphKit::L1StockGraphTab},
        [](const GridL1& panel) { return panel.PartRect(GraphKit::L1TabAreaPart); });
}

}  // namespace

/*
 * Runs the shared level-1 form cases against TStringgridL1, along with one layout check of its
 * own. ControlL1 is the adapter: it gives the templated cases the part rectangles, part heights
 * and mouse target they ask a form for. The cases receive only the type, so the adapter must stay
 * default-constructible.
 */
#include "GraphKit/pricepan/PricePanL1.h"

#include "pricepanel/L1FormCases.h"
#include "pricepanel/TabAreaFill.h"

#include <gtest/gtest.h>

namespace {

// The control form with its cells as the cases see them.
class ControlL1 : public GraphKit::PricePanels::TStringgridL1 {
public:
    using TStringgridL1::PartRect;
    // Forwards to the form's own height lookup, so a case measures what the form uses and not a
    // copy of it.
    int PartHeight(int part) const { return GetCellHeights(part); }
    // The form takes the mouse itself, with no child widget in between.
    QWidget& MouseTarget() { return *this; }
};

TEST(ControlL1Panel, LaysItsCellsOutByModeStateAndHeight) { L1FormCases::expectTheLayouts<ControlL1>(); }

TEST(ControlL1Panel, TheMultiKLineEntryClosesAndOpensTheTabArea)
{
    L1FormCases::expectTheHistMultState<ControlL1>();
}

TEST(ControlL1Panel, EveryModePaintsItsCells) { L1FormCases::expectEveryModePaints<ControlL1>(); }

TEST(ControlL1Panel, AStripClickSelectsTheTabDrawnUnderIt) { L1FormCases::expectTheStripHits<ControlL1>(); }

TEST(ControlL1Panel, TheOwnerMayRefuseATab) { L1FormCases::expectTheOwnerMayRefuseATab<ControlL1>(); }

TEST(ControlL1Panel, HeaderClicksRaiseTheOwnersEvents) { L1FormCases::expectTheHeaderClicks<ControlL1>(); }

TEST(ControlL1Panel, AHandlerThatFreesThePanelEndsTheClick)
{
    L1FormCases::expectAHandlerMayFreeThePanel<ControlL1>();
}

TEST(ControlL1Panel, TheHandShowsOverTheHeaderIcons) { L1FormCases::expectTheHandOverTheHeaderIcons<ControlL1>(); }

// The cells span the control's width, stacked from the top.
TEST(ControlL1Panel, CellsSpanTheWidth)
{
    ControlL1 panel;
    showAt(panel, 250, 700);
    // The strip is the last 18 rows: 682 + 18 = 700, the full height. Both parts are 250 wide, the
    // width given to showAt.
    EXPECT_EQ(panel.PartRect(GraphKit::L1StripPart), QRect(0, 682, 250, 18));
    EXPECT_EQ(panel.PartRect(GraphKit::L1TablePart), QRect(0, 288, 250, 128));
}

TEST(ControlL1Panel, ClearDataZeroesTheIndexFigures) { L1FormCases::expectClearDataZeroesTheIndexFigures<ControlL1>(); }

TEST(ControlL1Panel, TheStripFollowsTheMouse) { L1FormCases::expectTheStripFollowsTheMouse<ControlL1>(); }

TEST(ControlL1Panel, TheHeaderShowsItsIcons) { L1FormCases::expectTheHeaderIcons<ControlL1>(); }

TEST(ControlL1Panel, WithoutTheQuoteObjectTheTabAreaShowsThePanelColour)
{
    // The lambda asks the shown panel for its tab area, so the case needs no fixed coordinates.
    PanelFeedSupport::expectTheTabAreaIsFilledWithoutTheModesQuote<ControlL1>(
        {L1FormCases::L1TestWidth, 600}, {GraphKit::L1DealTab, GraphKit::L1StockGraphTab},
        [](const ControlL1& panel) { return panel.PartRect(GraphKit::L1TabAreaPart); });
}

}  // namespace

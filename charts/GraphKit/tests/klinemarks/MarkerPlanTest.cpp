/*
 * Checks which bars get markers, alerts and notices, before anything is painted. The fixture gives
 * ten bars, all in view, with the indicator starting on bar 1, and tests narrow the view or alter
 * the state. The planners turn marker dates into bar indexes and filter them by start, view and
 * kind.
 */
#include "GraphKit/klinemarks/MarkerPlan.h"

#include "klinemarks/KLineBars.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using namespace GraphKit;
using graphkittest::DateOfBar;

constexpr int Buy = BuyMarker;
constexpr int Sell = SellMarker;

struct MarkerPlan : ::testing::Test {
    std::vector<THisDataItem> bars = graphkittest::DayBars(10);
    TViewBars view{bars, 0, 9};
    TMarkState state{.IndiFirstDate = DateOfBar(1)};

    // Takes bar indexes in place of dates, so that input and expected plan can be compared by
    // index.
    static TTechMarkerData markers(std::initializer_list<std::pair<int, int>> barKinds)
    {
        TTechMarkerData data;
        for (const auto& [bar, kind] : barKinds)
            data.Items.push_back({DateOfBar(bar), kind});
        return data;
    }
};

TEST_F(MarkerPlan, AFirstSellAfterTheStartIsSkippedTheNextIsDrawn)
{
    const auto planned = PlanMarkers(view, markers({{1, Buy}, {2, Sell}, {4, Buy}, {6, Sell}}), state);
    EXPECT_EQ(planned, (std::vector<TPlacedMarker>{{4, Buy}, {6, Sell}})) << "the marker on the start date is not after it";
}

TEST_F(MarkerPlan, OnlyTheFirstMarkerIsSkippedForBeingASell)
{
    // Bar 2's sell is dropped as the first marker; bar 3's sell then stays, although no buy has
    // come before it.
    const auto planned = PlanMarkers(view, markers({{2, Sell}, {3, Sell}, {4, Buy}}), state);
    EXPECT_EQ(planned, (std::vector<TPlacedMarker>{{3, Sell}, {4, Buy}}));
}

TEST_F(MarkerPlan, MarkersStartAfterTheFirstBarWithIndicatorValues)
{
    // The later of the two starts counts: bar 5 replaces bar 1, and a marker on bar 5 itself is
    // still too early.
    state.MinIndiPos = 5;
    const auto planned = PlanMarkers(view, markers({{2, Buy}, {5, Sell}, {7, Buy}, {8, Sell}}), state);
    EXPECT_EQ(planned, (std::vector<TPlacedMarker>{{7, Buy}, {8, Sell}}));
}

TEST_F(MarkerPlan, MarkersOutsideTheViewAreLeftOut)
{
    view.ViewEndPos = 4;
    EXPECT_EQ(PlanMarkers(view, markers({{3, Buy}, {7, Sell}}), state), (std::vector<TPlacedMarker>{{3, Buy}}));
}

TEST_F(MarkerPlan, NoMarkersWhenTheGraphShowsNone)
{
    // Under the unchanged state both markers would be planned, so each case's single change is
    // what empties the plan.
    const TTechMarkerData some = markers({{3, Buy}, {5, Sell}});
    const std::vector<std::pair<const char*, std::function<void(TMarkState&)>>> cases{
        {"no start date", [](TMarkState& s) { s.IndiFirstDate = -1; }},
        {"start before every bar", [](TMarkState& s) { s.IndiFirstDate = 20231231; }},
        {"the alert is shown", [](TMarkState& s) { s.IndiKingAlert = true; }},
        {"no indicator values", [](TMarkState& s) { s.MinIndiPos = 10; }},
    };
    for (const auto& [name, change] : cases) {
        // Each case works on a copy, which keeps one change from hiding the effect of the next.
        TMarkState changed = state;
        change(changed);
        EXPECT_TRUE(PlanMarkers(view, some, changed).empty()) << name;
    }
    EXPECT_TRUE(PlanMarkers(view, {}, state).empty()) << "no markers";
}

TEST_F(MarkerPlan, TheSelectionStartsAtTheFirstBuyFromTheStartDate)
{
    const TTechMarkerData data = markers({{0, Buy}, {2, Sell}, {3, Buy}, {6, Buy}});
    EXPECT_EQ(IndiSelectionStart(bars, data, state), 3) << "the buy before the start and the sell are passed over";
    state.IndiFirstDate = DateOfBar(4);
    EXPECT_EQ(IndiSelectionStart(bars, data, state), 6);
    state.IndiFirstDate = DateOfBar(7);
    EXPECT_EQ(IndiSelectionStart(bars, data, state), std::nullopt);
}

TEST_F(MarkerPlan, TheAlertFootsItsDateAndNoticesTheLaterMarkersThatAreNotBuys)
{
    state.IndiKingAlert = true;
    state.IndiKingAlertDate = DateOfBar(2);
    // Bar 1 is before the alert and bar 4 is a buy. Kind 3 on bar 8 shows that the rule is "not a
    // buy" and not "a sell".
    const TTechMarkerData data = markers({{1, Sell}, {4, Buy}, {5, Sell}, {8, 3}});
    const TAlertPlan plan = PlanAlert(view, data, state);
    EXPECT_EQ(plan.FootBar, 2);
    EXPECT_EQ(plan.NoticeBars, (std::vector<int>{5, 8}));

    state.IndiKingAlert = false;
    EXPECT_FALSE(PlanAlert(view, data, state).FootBar.has_value()) << "the alert is off";
}

TEST_F(MarkerPlan, TheShapeAlertBelongsToTheBlockEngine)
{
    const TTechMarkerData data = markers({{1, Sell}, {4, Buy}, {5, Sell}});
    TKShapeState shapes{.EngineType = KSBlock, .FlagDate = DateOfBar(2), .Alert = true};
    // Only bar 5 is both after the flagged date and not a buy.
    EXPECT_EQ(PlanKShapeAlert(view, data, 0, shapes), std::vector<int>{5});
    shapes.EngineType = KSSearch;
    EXPECT_TRUE(PlanKShapeAlert(view, data, 0, shapes).empty());
}

}  // namespace

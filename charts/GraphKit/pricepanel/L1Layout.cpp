/*
 * Holds the layout and tab rules as plain functions of their arguments, with no state kept. A plan
 * lists the seven heights from top to bottom with one entry marked as the remainder; L1PartHeights
 * picks a plan and fills that entry in.
 */
#include "GraphKit/pricepanel/L1Layout.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

namespace GraphKit {

namespace {

constexpr int L1FullTabCount = 5;
constexpr int L1ShortTabCount = 3;
// Marks the part that takes the remaining height.
constexpr int L1RestMark = -1;

// The fixed parts add up to 434: a height of 600 leaves 166 for the tab area, and 434 or less
// leaves 0.
constexpr TL1PartHeights L1StockPlan{40, 104, 104, 40, 128, L1RestMark, 18};
constexpr TL1PartHeights L1StockCompactPlan{40, 104, 104, L1RestMark, 0, 0, 18};
constexpr TL1PartHeights L1IndexPlan{40, 120, 96, 96, 72, L1RestMark, 18};
constexpr TL1PartHeights L1IndexCompactPlan{40, 120, 0, 96, L1RestMark, 0, 18};
// Multi-K-line state with a tab open: the tab area takes all but the header and the strip.
constexpr TL1PartHeights L1TabOpenPlan{40, 0, 0, 0, 0, L1RestMark, 18};

// The open tab is tested first because stocks and indexes share that plan.
const TL1PartHeights& L1PlanOf(const TL1LayoutState& state)
{
    if (state.multiK && state.tabSelected)
        return L1TabOpenPlan;
    if (state.isIndex)
        return state.multiK ? L1IndexCompactPlan : L1IndexPlan;
    return state.multiK ? L1StockCompactPlan : L1StockPlan;
}

}  // namespace

TL1PartHeights L1PartHeights(const TL1LayoutState& state, int height)
{
    TL1PartHeights heights = L1PlanOf(state);
    // The mark is negative and must stay out of the sum, or the remainder would come out one pixel
    // too high.
    const std::int64_t fixed = std::accumulate(heights.begin(), heights.end(), std::int64_t{0},
                                               [](std::int64_t sum, int h) { return h > 0 ? sum + h : sum; });
    const int rest = static_cast<int>(std::max<std::int64_t>(std::int64_t{height} - fixed, 0));
    std::replace(heights.begin(), heights.end(), L1RestMark, rest);
    return heights;
}

int L1TabCount(bool shortSet) { return shortSet ? L1ShortTabCount : L1FullTabCount; }

bool IsL1LastTab(int tab, bool shortSet) { return tab == L1TabCount(shortSet) - 1; }

int L1IndexGraphTab(bool shortSet) { return shortSet ? 1 : 2; }

bool L1TabShows(TTabView view, int tab, bool shortSet)
{
    switch (view) {
    case TTabView::Deal: return tab == L1DealTab;
    case TTabView::StockGraph: return tab == L1StockGraphTab;
    // In the short set L1IndexGraphTab gives 1, which is also the stock graph's tab, so the set
    // has to be tested too.
    case TTabView::IndexGraph: return !shortSet && tab == L1IndexGraphTab(shortSet);
    case TTabView::Finance: return !shortSet && tab == L1FinanceTab;
    case TTabView::Notice: return IsL1LastTab(tab, shortSet);
    default: return false;
    }
}

TL1TabChoice L1TabChoice(int clicked, int selected, bool multiK)
{
    if (!multiK || selected < 0)
        return {clicked, true};
    // With tab 2 open, a click on 2 gives -1 and a click on 0 gives 0.
    return {clicked == selected ? -1 : clicked, false};
}

}  // namespace GraphKit

#pragma once

#include "GraphKit_export.h"

#include "GraphKit/pricepanel/PanelFeed.h"

#include <array>

// The rules both level-1 price panels follow alike: the heights of their seven parts, their tabs
// and what a click on the tab strip selects. The grid form's parts are its rows, the control form's
// its cells.
namespace GraphKit {

// The parts from top to bottom. For a stock: the ask and bid levels, the order summary (or the
// compact quote) and the quote table; for an index: its figures, order sums, open and close
// prices and market breadth.
enum TL1Part : int {
    L1HeaderPart,
    L1UpperPart,
    L1LowerPart,
    L1SummaryPart,
    L1TablePart,
    L1TabAreaPart,
    L1StripPart,
};
inline constexpr int L1PartCount = 7;

// What the layout depends on besides the height.
struct TL1LayoutState {
    bool isIndex = false;
    bool multiK = false;  // the chart package's multi-K-line state: the compact layout
    bool tabSelected = true;
};

using TL1PartHeights = std::array<int, L1PartCount>;

// The heights of the seven parts in a panel height pixels high. One part takes what the others
// leave, never less than 0: an index panel lower than its fixed parts gets an empty tab area too.
GRAPHKIT_EXPORT TL1PartHeights L1PartHeights(const TL1LayoutState& state, int height);

// 5 tabs (明细, 走势, 大盘, 财务, 说明), with the short tab set 3 (明细, 走势, 说明).
GRAPHKIT_EXPORT int L1TabCount(bool shortSet);
// The notice tab is the last one.
GRAPHKIT_EXPORT bool IsL1LastTab(int tab, bool shortSet);
inline constexpr int L1DealTab = 0;
inline constexpr int L1StockGraphTab = 1;
inline constexpr int L1FinanceTab = 3;
// The index graph's tab; the short set draws no index graph.
GRAPHKIT_EXPORT int L1IndexGraphTab(bool shortSet);
// Whether the selected tab shows view in the tab area.
GRAPHKIT_EXPORT bool L1TabShows(TTabView view, int tab, bool shortSet);

// What a click on the tab strip does.
struct TL1TabChoice {
    int tab = 0;             // the tab selected afterwards, -1 for none
    bool asksOwner = true;   // the owner's OnTabChange may refuse it first

    friend bool operator==(const TL1TabChoice&, const TL1TabChoice&) = default;
};
// A click on tab clicked while selected is selected (-1: none). Outside the multi-K-line state,
// or there without a selected tab, the owner is asked. With a tab open in that state a click on
// it closes it and a click on another opens that one, unasked.
GRAPHKIT_EXPORT TL1TabChoice L1TabChoice(int clicked, int selected, bool multiK);

}  // namespace GraphKit

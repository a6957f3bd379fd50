/*
 * Stacks the parts of a panel as full-width rows and uses one index for both part and cell, so hit
 * tests and repaints need no translation. The five CheckDraw answers share ShowsView, which
 * combines the selected tab with the position of the tab area.
 */
#include "GraphKit/pricepan/PricePanL1.h"

namespace GraphKit::PricePanels {

TStringgridL1::TStringgridL1(QWidget* parent) : TL1PanelOf(parent, "unTPricePan")
{
    resize(L1PanelWidth, height());
    SetCellCount(L1PartCount);
    Relayout();
}

TStringgridL1::~TStringgridL1() = default;

bool TStringgridL1::ShowsView(TTabView view, int index, QRect& rect) const
{
    // The tab is tested first, so rect stays untouched when another view is selected.
    return L1TabShows(view, TabIndex(), IsAbbrTabCap()) && CheckTabClientArean(index, rect);
}

bool TStringgridL1::CheckDrawDeal(int index, QRect& rect) const { return ShowsView(TTabView::Deal, index, rect); }

bool TStringgridL1::CheckDrawGraphStock(int index, QRect& rect) const
{
    return ShowsView(TTabView::StockGraph, index, rect);
}

bool TStringgridL1::CheckDrawGraphIndex(int index, QRect& rect) const
{
    return ShowsView(TTabView::IndexGraph, index, rect);
}

bool TStringgridL1::CheckDrawFina(int index, QRect& rect) const { return ShowsView(TTabView::Finance, index, rect); }

bool TStringgridL1::CheckDrawInfo(int index, QRect& rect) const { return ShowsView(TTabView::Notice, index, rect); }

bool TStringgridL1::CheckTabClientArean(int index, QRect& rect) const
{
    if (!IsBotDataRow(index))
        return false;
    rect = GetCellRect(index);
    return true;
}

// Counted from the end: with seven cells this is index 5.
bool TStringgridL1::IsBotDataRow(int index) const { return index == GetCellCount() - 2; }

void TStringgridL1::ApplyPartHeights(const TL1PartHeights& heights)
{
    // Running sum: heights of 38 and 20 put the first three rows at 0, 38 and 58.
    int top = 0;
    for (int part = 0; part < L1PartCount; ++part) {
        SetCellRect(part, QRect(0, top, width(), heights[part]));
        top += heights[part];
    }
}

}  // namespace GraphKit::PricePanels

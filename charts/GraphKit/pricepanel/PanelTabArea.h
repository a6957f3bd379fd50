#pragma once

#include "GraphKit_export.h"

#include "GraphKit/pricepanel/PanelFeed.h"

#include "ZorControl/general/paint/Colors.h"

#include <QRect>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

class QObject;
class QPainter;

// What both price-panel forms do alike with their tab client area: which view a cell paints, the
// painting of the chosen view, and the double click on it. A form only says which of its cells
// belong to the area.
namespace GraphKit {

// What a double click on the tab client area does, by the selected tab.
enum class TTabDoubleClick {
    None,
    DealKeys,           // "{F1}" for the deal tab
    MinuteGraphEvent,   // the owner's OnCheckMinuteGraph for the intraday graph tab
    ShanghaiIndexKeys,  // "{F3}" for the index graph tab of a code not of Shenzhen
    ShenzhenIndexKeys,  // "{F4}" for the index graph tab of a Shenzhen code
};

class GRAPHKIT_EXPORT TPanelTabArea {
public:
    // The order in which a form's checks are asked; the first that holds is painted.
    static constexpr std::array<TTabView, 5> ViewOrder{TTabView::Deal, TTabView::StockGraph, TTabView::IndexGraph,
                                                       TTabView::Finance, TTabView::Notice};

    // The tab-area part of a form's cell drawing, one rule for both forms: areaCell is the cell's
    // rectangle when the cell belongs to the tab area. Given the mode's quote object, the first
    // view whose check(view, rect) holds is painted into rect; where no view is painted (no quote
    // object yet, no view for the tab, or a level-2 view the form paints afterwards) the cell is
    // filled with the panel colour, so that no earlier picture stays in it.
    template <typename Check>
    static void DrawCell(QPainter& canvas, TPanelFeed& feed, const std::optional<QRect>& areaCell,
                         ZorControl::TColor panelColor, Check&& check)
    {
        if (!DrawView(canvas, feed, panelColor, check) && areaCell)
            ClearCell(canvas, *areaCell, panelColor);
    }

    // Clears rect and paints the view: the graphs through the mini graph, the rest through the
    // feed's DrawTabContent.
    static void PaintView(QPainter& canvas, TPanelFeed& feed, TTabView view, const QRect& rect,
                          ZorControl::TColor panelColor);

    static TTabDoubleClick DoubleClickOf(const TPanelFeed& feed);
    // The keys a double click sends; empty when it sends none.
    static QString KeysOf(TTabDoubleClick action);
    // Acts on a double click on the tab client area of panel: sends the keys or raises the
    // owner's OnCheckMinuteGraph with panel as sender. False when that handler freed panel.
    [[nodiscard]] static bool DoubleClick(QObject& panel, const TPanelFeed& feed);

    // Code numbers of the market indexes the index graph shows.
    static constexpr std::int32_t ShanghaiIndexCode = 1;
    static constexpr std::int32_t ShenzhenIndexCode = 1399001;

private:
    // Whether a view was painted.
    template <typename Check>
    static bool DrawView(QPainter& canvas, TPanelFeed& feed, ZorControl::TColor panelColor, Check& check)
    {
        if (!feed.HasModeQuote())
            return false;
        for (const TTabView view : ViewOrder) {
            QRect rect;
            if (check(view, rect)) {
                PaintView(canvas, feed, view, rect, panelColor);
                return true;
            }
        }
        return false;
    }
    static void ClearCell(QPainter& canvas, const QRect& cell, ZorControl::TColor panelColor);
    static void DrawMiniGraph(QPainter& canvas, TGraphMinuteBase* graph, bool isIndex, std::int32_t codeNum,
                              const QRect& rect);
};

}  // namespace GraphKit

#pragma once

#include "ZorControl_export.h"

#include <QRect>

class QPainter;

namespace ZorControl {

class TL1Vcl;

// The painters of the quote panel's cells. The panel's DrawCell dispatches to
// TL1Cells in the level-1 layouts and to TL2Cells in the level-2 layout; each
// draws on the panel's back buffer through canvas, inside the cell's rectangle
// (the panel has already clipped to it and filled it with its colour).

// Level-1 stock and index cells, the tab strip of every layout and the finance tab.
struct ZORCONTROL_EXPORT TL1Cells {
    static void Draw(TL1Vcl& panel, int index, QPainter& canvas);
    // The tab strip (the last cell of every layout).
    static void DrawBottomTab(TL1Vcl& panel, const QRect& rect, QPainter& canvas);
    // The finance figures of the finance tab.
    static void DrawAccount(TL1Vcl& panel, const QRect& rect, QPainter& canvas);
    // The older level-1 tab strip: equal columns over the panel's colour.
    static void DrawIndexOrL1StockTab(TL1Vcl& panel, const QRect& rect, QPainter& canvas);
};

// The eleven level-2 cells.
struct ZORCONTROL_EXPORT TL2Cells {
    static void Draw(TL1Vcl& panel, int index, QPainter& canvas);
    // The order-flow title (cell 8).
    static void DrawNowRealTitle(TL1Vcl& panel, const QRect& rect, QPainter& canvas);
};

}  // namespace ZorControl

#pragma once

#include "ZorControl_export.h"

#include "ZorControl/kline/tech/readouts/detail/TextRuns.h"

class QPainter;

namespace ZorControl {
class TTechPaneData;
}

// The texts over a one-indicator pane: the title with the parameters at the
// top right, the values of the lines at a bar along the title row, and the
// two index names of the linkage indicator.
namespace ZorControl::TechReadouts {

// The bar the linkage names and the level-2 rows read: the cursor bar kept in
// the view window (its last bar when the cursor lies before it); 0 or less: none.
ZORCONTROL_EXPORT int CursorBar(const TTechPaneData& pane);

// "FullName: (P0,P1,...)" right-aligned at the pane's right edge; none for a
// name outside the parameter set, "ICI" and "操盘线".
ZORCONTROL_EXPORT TTextRuns ParamTitleRuns(const TTechPaneData& pane, const TMeasure& measure);
// The values of the lines at bar pos (kept in the view window) after the
// indicator's warm-up, one column each; none below bar 1 or while not available.
ZORCONTROL_EXPORT TTextRuns ValueReadoutRuns(const TTechPaneData& pane, int pos, const TMeasure& measure);
// "恒生指数..." right-aligned at the right edge and "道琼斯工业指数..." 13 pixels
// left of it, each while its line reaches the cursor bar.
ZORCONTROL_EXPORT TTextRuns LinkageRuns(const TTechPaneData& pane, const TMeasure& measure);

// The same, painted in "Arial" 9.
ZORCONTROL_EXPORT void DrawTechTitle(QPainter& canvas, const TTechPaneData& pane);
ZORCONTROL_EXPORT void DrawValueAtPos(QPainter& canvas, const TTechPaneData& pane, int pos);
ZORCONTROL_EXPORT void DrawLinkageNames(QPainter& canvas, const TTechPaneData& pane);

}  // namespace ZorControl::TechReadouts

#pragma once

#include "GraphKit_export.h"

#include "GraphKit/klinemarks/KLineGeometry.h"
#include "GraphKit/klinemarks/MarkerPlan.h"

#include "ZorControl/kline/overlays/ShapeCaptions.h"

#include <QPoint>

#include <optional>

class QPainter;

// The K-line shapes the shape engine found: a wedge under the shape's last
// bar, a dotted ellipse around its bars and its name as a caption the user
// can click.
namespace GraphKit {

using ZorControl::TKShapeInfoPos;
using ZorControl::TKShapeInfoPosItem;

struct TKShapeBox {
    int Left = 0;
    int Middle = 0;   // the first bar's centre
    int Right = 0;
    int Top = 0;      // the highest high
    int Bottom = 0;   // the lowest low
};
// The box of item's bars; none without a price scale or when its last bar is not in the view.
GRAPHKIT_EXPORT std::optional<TKShapeBox> KShapeBox(const TKLineGeometry& geometry, TBarSpan bars,
                                                    const TStockShapeDataItem& item);

struct TKShapeCaption {
    QPoint Text;   // top-left
    int LineFromX = 0;
    int LineToX = 0;
    int LineY = 0;
    TKShapeInfoPosItem Hit;
};
// The caption of item, textWidth wide, beside the box's middle: right of it or left.
GRAPHKIT_EXPORT TKShapeCaption PlaceKShapeCaption(const TKShapeBox& box, const TStockShapeDataItem& item,
                                                  int textWidth, bool rightOfMiddle);

// Draws the shapes the engine shows and records their captions' hit rectangles
// in captions (emptied first).
GRAPHKIT_EXPORT void DrawKShape(QPainter& canvas, const TKLineGeometry& geometry, TBarSpan bars,
                                const TStockShape& shapes, const TKShapeState& state, const TMarkColors& colors,
                                TKShapeInfoPos& captions);

// The caption under (x, y), strictly inside its edges: its side and shape id.
// isRight becomes 0 when the engine shows shapes and no caption is hit.
GRAPHKIT_EXPORT bool IsInKShapeInfoArea(const TKShapeInfoPos& captions, TKShapeEngineType engine, int x, int y,
                                        int& isRight, int& shapeId);

}  // namespace GraphKit

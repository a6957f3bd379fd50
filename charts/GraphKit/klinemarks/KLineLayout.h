#pragma once

#include "GraphKit_export.h"

#include "GraphKit/klinemarks/KLineGeometry.h"

#include "sharedtypes/Structure.h"

#include <QRect>
#include <QString>

class QPainter;

// The K-line graph's zoom that fits a number of bars, the area borders the
// user drags, and the notice drawn instead of a level-2 indicator.
namespace GraphKit {

// The widest zoom level whose bar step lets dayNum + 5 bars fit a price area
// priceWidth pixels wide; zoomFactor when dayNum is -1 or not even level 0 fits.
GRAPHKIT_EXPORT int CalcFZoomFactor(int priceWidth, int dayNum, int zoomFactor);

// The heights the border drags change: the area rectangles' Top and Bottom and
// the shares of the free height.
struct TKLineAreaLayout {
    int GraphTop = 0;
    int GraphBottom = 0;
    int TitleBottom = 0;
    int DateTop = 0;   // the date line
    TPixelRect KLineRect;
    TPixelRect VolumeRect;
    TPixelRect TechRect;
    float KLineRatioKV = 0.8F;
    float KLineRatioKVT = 0.6F;
    float VolumeRatioKVT = 0.2F;
    float KLineRatioKT = 0.8F;
};
// The layout pass: the title strip (16 high at the top), the areas that mode
// shows, each below a 14-pixel title line and sized by its share of the free
// height (at least 40 for the price area, 35 for the volume area), and the
// date line (GraphBottom - 1). Every area takes left and right; the areas the
// mode hides keep their Top and Bottom. In kdmKVT the price share follows the
// indicator kind: 0.6 for one indicator (0), 0.35 for a split area (1, 2).
GRAPHKIT_EXPORT void CalcDrawRect(TKLineAreaLayout& layout, TKLineDisplayMode mode, int techModuleType, int left,
                                  int right);
// Horizontal grid rows of a price area: one per 45 pixels, at least 4.
GRAPHKIT_EXPORT int KLineGridNum(const TPixelRect& priceArea);

// The areas after the user dragged border (0 price/volume, 1 volume/indicator)
// to resizeY; modes without a draggable border change nothing.
GRAPHKIT_EXPORT void ResizeRect(TKLineAreaLayout& layout, TKLineDisplayMode mode, int resizeY, int border);

// Why a level-2 indicator is not drawn, after prefix; empty when it is drawn
// (a level-2 security on day bars).
GRAPHKIT_EXPORT QString L2IndexNAText(bool isLevel2, ::THistoryPeriod period, const QString& prefix);
// Where the notice starts: centred in the graph, shifted right by its left margin.
GRAPHKIT_EXPORT int L2IndexNAX(const QRect& graph, int leftMargin, int textWidth);
// Draws the notice in colour at y, with the painter's font; true when the
// indicator is to be drawn instead.
GRAPHKIT_EXPORT bool CheckDrawL2IndexNA(QPainter& canvas, bool isLevel2, ::THistoryPeriod period, int y,
                                        const QString& prefix, const QRect& graph, int leftMargin,
                                        ZorControl::TColor colour);

}  // namespace GraphKit

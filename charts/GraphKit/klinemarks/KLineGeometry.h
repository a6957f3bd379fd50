#pragma once

#include "GraphKit_export.h"

#include "ZorControl/general/paint/Colors.h"
#include "ZorControl/kline/areastat/AreaStatParts.h"
#include "ZorControl/kline/klinedata/KLineTypes.h"

// What the K-line graph's marks, shapes and utilities read of its layout: the
// area rectangles, the bars in view, the zoom level's widths and the price scale.
namespace GraphKit {

// The K-line graph's kinds are ZorControl's K-line control's, in the same
// order; kdmV exists only for that control.
using ZorControl::TKLineDisplayMode;
using ZorControl::kdmKVT;
using ZorControl::kdmKV;
using ZorControl::kdmK;
using ZorControl::kdmKT;
using ZorControl::kdmT;
using ZorControl::TScopeStatType;
using ZorControl::sstNone;
using ZorControl::sstStockInfo;
using ZorControl::sstHugeBill;
using ZorControl::TKShapeEngineType;
using ZorControl::KSNone;
using ZorControl::KSDialyse;
using ZorControl::KSSearch;
using ZorControl::KSBlock;
using ZorControl::TPixelRect;

struct GRAPHKIT_EXPORT TKLineGeometry {
    TPixelRect KLineRect;   // price area
    TPixelRect VolumeRect;
    TPixelRect TechRect;    // indicator area
    int ViewStartPos = 0;
    int ViewEndPos = -1;
    int KLineStep = 48;     // distance between bars in eighths of a pixel
    int KLinePara = 2;      // half the candle body
    int CandleWidth = 5;
    float MaxPrice = 0;
    float MinPrice = 0;
    TKLineDisplayMode DisplayMode = kdmKVT;

    // One pixel right of the start of bar's slot.
    int SlotX(int bar) const;
    // The bar's centre: its wick and cursor line.
    int CentreX(int bar) const;
    // y of price in the price area, rounded half to even; the area's top for a
    // price that gives no number.
    int PriceY(double price) const;
    // The base line of the marks: the last row of the price area.
    int BaseY() const;
    bool HasPriceScale() const { return MaxPrice - MinPrice > 0 && KLineRect.Bottom > KLineRect.Top; }
};

// The theme colours of the marks.
struct TMarkColors {
    ZorControl::TColor PriceUp = 0;
    ZorControl::TColor PriceDown = 0;
    ZorControl::TColor NoColor = 0;
    ZorControl::TColor Normal = 0;   // of the second colour set
};
// From the current theme; black for what it lacks.
GRAPHKIT_EXPORT TMarkColors ReadMarkColors();

}  // namespace GraphKit

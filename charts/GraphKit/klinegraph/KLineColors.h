#pragma once

#include "GraphKit_export.h"

#include "ZorShare100/ZorChart.h"

#include <QString>

// The theme colours the K-line graph reads at the start of every paint.
namespace GraphKit {

struct TKLineColors {
    ZorShare100::TColor Border = 0;
    ZorShare100::TColor CandleUp = 0;
    ZorShare100::TColor CandleDown = 0;
    ZorShare100::TColor Grid = 0;
    ZorShare100::TColor Labels = 0;
    ZorShare100::TColor American = 0;   // of the main colour set
    ZorShare100::TColor Volume = 0;
    ZorShare100::TColor FlyDataBorder = 0;
    ZorShare100::TColor FlyDataShadow = 0;
    ZorShare100::TColor NormalTitle = 0;
    ZorShare100::TColor Volume2 = 0;
};

// From the current theme, the others from its chart colour set by key; black
// for what it lacks.
GRAPHKIT_EXPORT TKLineColors ReadKLineColors();

// The current chart colour set's colour of key; black without a set.
GRAPHKIT_EXPORT ZorShare100::TColor ChartColor(const QString& key);

// The read-out boxes' colours of the current main colour set; black for what it lacks.
struct TReadOutColors {
    ZorShare100::TColor FlyDataBackgd = 0;
    ZorShare100::TColor FlyDataTitleText = 0;
    ZorShare100::TColor Backgd = 0;
    ZorShare100::TColor PriceUp = 0;
    ZorShare100::TColor PriceDown = 0;
    ZorShare100::TColor PriceSame = 0;
    ZorShare100::TColor StatNormal = 0;
};
GRAPHKIT_EXPORT TReadOutColors ReadReadOutColors();

}  // namespace GraphKit

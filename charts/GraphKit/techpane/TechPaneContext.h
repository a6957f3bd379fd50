#pragma once

#include "GraphKit_export.h"

#include "GraphKit/klinemarks/KLineGeometry.h"
#include "GraphKit/techparam/TechParamData.h"

#include "ZorControl/general/paint/Colors.h"
#include "ZorControl/kline/tech/draw/TechMarkFrame.h"
#include "ZorControl/kline/tech/draw/TechScale.h"
#include "sharedtypes/Structure.h"

#include <QImage>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

// What the K-line graph's indicator area reads of its graph, and what its
// drawing hands back: the graph fills one context per paint.
namespace GraphKit {

using ZorControl::TColor;

// The current values of the two reference indices of "联动系数" as display
// text; the host may set them, nothing in the chart base does.
extern GRAPHKIT_EXPORT QString GWWLDDaoVal;
extern GRAPHKIT_EXPORT QString GWWLDHengVal;

struct TTechPaneColors {
    TColor CandleUp = 0;    // the graph's candle colours
    TColor CandleDown = 0;
    TColor Grid = 0;        // the graph's grid colour
    TColor Labels = 0;      // the graph's label colour
    TColor Backgd = 0;      // of the colour set
    TColor PriceUp = 0;
    TColor PriceDown = 0;
    // The second colour set by key ("tech[0]", "MA[1]", "Dates", ...); 0 without one.
    std::function<TColor(const QString& key)> ByKey;

    TColor Key(const QString& key) const { return ByKey ? ByKey(key) : 0; }
    TColor TechLine(int line) const { return Key(QStringLiteral("tech[%1]").arg(line)); }
};

// The theme's colours with the graph's own four.
GRAPHKIT_EXPORT TTechPaneColors ReadTechPaneColors(TColor candleUp, TColor candleDown, TColor grid, TColor labels);

class TBaseKLine;

struct TTechPaneContext {
    // TechRect, the view window, KLineStep (bar step in eighths), KLinePara
    // (half the candle) and CandleWidth.
    TKLineGeometry Geometry;
    QString TechName;
    TTechParamData Param;             // the entry of TechName; empty when there is none
    const ZorControl::TTechValue* Values = nullptr;
    const THisData* Bars = nullptr;   // the major series' bars
    THistoryPeriod Period = THistoryPeriod::Day;
    int CursorPos = 0;
    TTechPaneColors Colors;
    // GetMaxMinValue of the series over the view window: (TechMax, TechMin),
    // for the lines GDDEXYZStep selects.
    std::function<std::pair<float, float>()> SeriesRange;

    bool TechNA = false;
    QImage TechNAInfo;
    QImage TechNABackX;
    int LeftMargin = 0;               // GetMargin(0)

    // In: the range the draw pass set; out: changed by the names that set their own.
    float MaxTechValue = 0;
    float MinTechValue = 0;
    // Out: the first bar with valid values.
    int MinIndiPos = 0;

    // Values, Bars, the view window, Period and SeriesRange from the major
    // series, which must outlive the drawing.
    void TakeSeries(TBaseKLine& kline);

    int Height() const;
    bool HasRange() const { return MaxTechValue - MinTechValue > 0; }
    // The entry's value items as numbers, p0, p1, ... (already integers here;
    // ZorControl's TTechPaneData::ParamValues rounds its entries' real values).
    std::vector<int> ParamValues() const;
    // The values, the bars and the bar geometry for the shared mark routines.
    ZorControl::TechDraw::TMarkFrame MarkFrame() const;
    // y(v) = base + R((H x Max - H x v') / D) with v' kept inside the range,
    // NaN at the minimum.
    ZorControl::TechDraw::TLineScale LineScale(int base) const;
    // The same with the value as it is (candles, bars, circles, boxes).
    ZorControl::TechDraw::TBarScale BarScale() const;
};

}  // namespace GraphKit

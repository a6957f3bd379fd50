#pragma once

#include "GraphKit_export.h"

#include "GraphKit/klinefigures/RangeFigures.h"

#include "ZorControl/general/paint/Colors.h"

#include <QLine>
#include <QPoint>
#include <QRect>
#include <QString>

#include <optional>

class QPainter;

// The range-statistics result box: the figures of the selected bars and of
// the reference index over the same dates. Both K-line families draw it:
// GraphKit's K-line graph on its canvas at the graph's child-area point
// (TGraphHistory::DrawAreaStatResult), and the level-2 chart window in its
// floating window over the K-line control (IntradayChartL2's TfmAreaStat).
// They place its parts and pick its colours differently.
namespace GraphKit {

// Canvas positions of the box's parts.
struct TRangeResultLayout {
    QRect Frame;   // filled and framed
    QRect Band;    // filled behind the dates
    QPoint Title;  // the title, its bar count after it
    QPoint Dates;  // the first date; the last one a row below
    // The first label; rows follow 18 apart, the second block 162 below it,
    // and the index caption's right end 56 right and 244 below it.
    QPoint Labels;
    QPoint Values;  // the right end and top of the first figure; rows as the labels'
    // A line across the box above the index rows (the window's).
    std::optional<QLine> Divider;
};

struct TRangeResultColours {
    ZorControl::TColor Back = 0;
    ZorControl::TColor Border = 0;
    ZorControl::TColor Title = 0;
    ZorControl::TColor Band = 0;
    ZorControl::TColor Labels = 0;     // the bar count, the dates and the grey figures
    ZorControl::TColor Captions = 0;   // the row captions
    ZorControl::TColor IndexTitle = 0;  // "同期大盘"
    ZorControl::TColor Divider = 0;
    ZorControl::TColor Volume = 0;
    ZorControl::TColor Up = 0;    // the rising bars' count
    ZorControl::TColor Down = 0;  // the falling bars' count
};

struct TRangeResultContent {
    TRangeFigures Stock;
    TIndexRangeFigures Index;
    bool IsIndex = false;  // no average price
    int Decimals = 2;      // of the prices
    QString FirstDate;
    QString LastDate;
    int BarCount = 0;
};

GRAPHKIT_EXPORT void DrawRangeResultBox(QPainter& canvas, const TRangeResultLayout& layout,
                                        const TRangeResultColours& colours, const TRangeResultContent& content);

}  // namespace GraphKit

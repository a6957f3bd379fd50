#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/paint/Colors.h"

#include <QString>

#include <vector>

class QPainter;

// The ex-rights markers above the K pane.
namespace ZorControl {
struct TKLineChartState;
}

namespace ZorControl::KLineOverlays {

// The triangle's side for a candle width: width + 1, kept within 6..12.
ZORCONTROL_EXPORT int QuanTriangleSize(int candleWidth);
// The text that stands for an entry marked by text instead of a triangle.
ZORCONTROL_EXPORT QString QuanTextMark();

enum class TQuanMarkShape { PointsLeft, PointsRight, Text };
// One marker: at bar Bar (x X), its triangle hanging from Top with side Size.
struct TQuanMark {
    int Entry = 0;  // index into Data.Quan
    int Bar = 0;
    int X = 0;
    int Top = 0;
    int Size = 0;
    TQuanMarkShape Shape = TQuanMarkShape::PointsRight;
    TColor Color = 0;
};
// The markers of the window: day period, not an index, with entries and bars;
// an entry is marked at the first bar of the window dated on or after it when
// the bar before is dated before it.
ZORCONTROL_EXPORT std::vector<TQuanMark> QuanMarksOf(const TKLineChartState& state);
ZORCONTROL_EXPORT void DrawQuan(const TKLineChartState& state, QPainter& canvas);

}  // namespace ZorControl::KLineOverlays

#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/paint/Colors.h"
#include "ZorControl/kline/tech/draw/TechMarkFrame.h"
#include "ZorControl/kline/tech/draw/TechScale.h"
#include "ZorControl/kline/tech/model/TechPaneData.h"

#include <QPolygon>

class QPainter;

// The line primitives of the indicator pane. A line from start bar s covers
// bars max(s, ViewStartPos) to ViewEndPos and is drawn as one polyline;
// nothing is drawn for a missing line, a line that does not reach ViewEndPos,
// a start not before ViewEndPos or an empty range.
namespace ZorControl::TechDraw {

struct TLineStyle {
    TLineScale Scale;
    TColor Color = 0;
    bool HoldZero = false;          // a raw 0 at the previous point's height, the first point excepted
    bool FromFirstNonZero = false;  // bars before the first non-zero value are skipped
    bool Dotted = false;
};

// Line: top R.Top + T + 1, the line's colour, zeros held.
ZORCONTROL_EXPORT TLineStyle LineStyle(const TTechPaneData& pane, int line);
// Line-from-first: the line's colour, the caller's top and height.
ZORCONTROL_EXPORT TLineStyle LineFromFirstStyle(const TTechPaneData& pane, int line, int top, int height);
// Plain line: top R.Top + T, no zero rule.
ZORCONTROL_EXPORT TLineStyle PlainLineStyle(const TTechPaneData& pane, int line);
// Link line: top R.Top + T + 2, zeros held, the caller's colour.
ZORCONTROL_EXPORT TLineStyle LinkLineStyle(const TTechPaneData& pane, TColor color);

// The first and last bar a line from start covers; First > Last when nothing is drawn.
struct TBarSpan {
    int First = 0;
    int Last = -1;
    bool Empty() const { return First > Last; }
};
ZORCONTROL_EXPORT TBarSpan LineSpan(const TTechPaneData& pane, const TTechLine* values, int start);
ZORCONTROL_EXPORT TBarSpan LineSpan(const TMarkFrame& frame, const TTechLine* values, int start);

// The points of line `line` from start, one per bar; empty when nothing is
// drawn. A value that is not a finite number follows the scale's TOddValues.
ZORCONTROL_EXPORT QPolygon LinePolygon(const TTechPaneData& pane, int line, int start, const TLineStyle& style);
ZORCONTROL_EXPORT QPolygon LinePolygon(const TMarkFrame& frame, int line, int start, const TLineStyle& style);
ZORCONTROL_EXPORT void DrawPolyline(QPainter& canvas, const QPolygon& points, TColor color, bool dotted = false);
ZORCONTROL_EXPORT void DrawLine(QPainter& canvas, const TTechPaneData& pane, int line, int start,
                                const TLineStyle& style);

// Only when Min < 0 < Max: the y of 0 from L0 + 1 to R.Right - MarginRight - 2.
ZORCONTROL_EXPORT void DrawZeroLine(QPainter& canvas, const TTechPaneData& pane, TColor color);
// Only when the scale's Min < 0 < Max: the y of 0 from left to right.
ZORCONTROL_EXPORT void DrawZeroLine(QPainter& canvas, const TLineScale& scale, int left, int right, TColor color);
// Per bar a vertical stroke from the zero height to the value, up or down
// coloured by sign; a value that is not a finite number follows the scale's
// TOddValues.
ZORCONTROL_EXPORT void DrawSticks(QPainter& canvas, const TTechPaneData& pane, int line, int start);
ZORCONTROL_EXPORT void DrawSticks(QPainter& canvas, const TMarkFrame& frame, const TLineScale& scale, int line,
                                  int start);

// The DDX and DDY columns of line 0 from bar 0 around baseline: at most 6
// pixels either way, none for a value that prints as "0.000"; from the second
// column on, bars dated before firstDate are skipped.
ZORCONTROL_EXPORT void DrawColumns(QPainter& canvas, const TTechPaneData& pane, int baseline, std::int32_t firstDate);
// Whether a value prints as "0.000" with three decimals; a negative value never
// does (it is taken to print with its minus sign).
ZORCONTROL_EXPORT bool PrintsAsZero(float value);

// A polyline rasterised one segment after the other, keeping the first point
// of every new x, over the pixel columns firstX..lastX only (segments are cut
// there, so that points far off the picture cost nothing).
ZORCONTROL_EXPORT TPointDynArray LinePoints(const QPolygon& polyline, int firstX, int lastX);

}  // namespace ZorControl::TechDraw

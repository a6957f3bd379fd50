#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/general/paint/Colors.h"

#include <QPoint>

#include <functional>

class QPainter;

// What the line drawings of the intraday chart share: a pen that draws from
// where the last line ended, and the tracing of a minute series in which a
// zero value repeats the last non-zero one. The pen's lines reach the canvas
// together, at Flush (which TraceSeries calls) or when the pen goes.
namespace ZorControl {

class TMinuteData;

class ZORCONTROL_EXPORT TLinePen {
public:
    TLinePen(QPainter& canvas, TColor color);
    void MoveTo(int x, int y) { pos_ = {x, y}; }
    void LineTo(int x, int y);
    void Flush() { lines_.Flush(); }

private:
    Canvas::TLineBatch lines_;
    QPoint pos_;
};

// A series traced from slot 0 to `last`: value(j) is the raw value (0 repeats
// the last non-zero one, or lies on the base when none came yet), x(j) its x;
// points right of `rightmost` are left out. onPoint sees every drawn point.
struct TSeriesTrace {
    int last = -1;
    std::function<float(int slot)> value;
    std::function<int(int slot)> x;
    std::function<int(float value)> y;
    int rightmost = 0x7FFFFFFF;
    std::function<void(int x, int slot)> onPoint;
};
ZORCONTROL_EXPORT void TraceSeries(TLinePen& pen, const TSeriesTrace& trace);

// The information markers of a day's points, for TSeriesTrace::onPoint; `date` is yyyymmdd.
std::function<void(int x, int slot)> MarkersOfDay(TMinuteData& chart, QPainter& canvas, int date);

// The last slot of the current day that the lines reach: LastOffset, on a Hong
// Kong session no further than its last slot, and within a series of `count` items.
int LastLineSlot(const TMinuteData& chart, int count);

}  // namespace ZorControl

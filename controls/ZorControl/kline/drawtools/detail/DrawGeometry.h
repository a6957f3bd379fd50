#pragma once

#include "ZorControl_export.h"

#include <QPoint>

#include <array>
#include <cstdint>
#include <vector>

// The tools' geometry in pixels: hit tests, golden-section rows, Gann rays.
namespace ZorControl {

struct TChartRect;
class TKLineDrawInfoObj;

namespace DrawGeometry {

// A point of an item at pixel (x, y): its pixel x, bar index and price.
ZORCONTROL_EXPORT void PlacePoint(const TKLineDrawInfoObj& info, int x, int y, std::int32_t& px, std::int32_t& n,
                                  float& price);

// The pixel (x, y) falls on bar n at price: a release there after a press
// there drew nothing.
ZORCONTROL_EXPORT bool OnPoint(const TKLineDrawInfoObj& info, int x, int y, std::int32_t n, float price);

// pixel + by, kept within the int range: items far off the chart sit at
// the range's ends.
ZORCONTROL_EXPORT int AddPixels(int pixel, std::int64_t by);

// Within 4 pixels of p on both axes.
ZORCONTROL_EXPORT bool NearPoint(QPoint p, int x, int y);
// Inside the segment's bounding box and less than 3 pixels off the line,
// measured along y for flat segments and along x for steep ones.
ZORCONTROL_EXPORT bool NearSegment(QPoint p1, QPoint p2, int x, int y);

// The rows of the seven levels "0.236", "0.381", "0.618", "1.618", "2.617",
// "4.235" and "6.852" for a start row and an end row.
ZORCONTROL_EXPORT std::array<int, 7> GoldLevelRows(int startRow, int endRow);

// The end points of the Gann fan's six rays from p1, carried to the chart's
// edge; none when the fan is narrower or flatter than 4 pixels.
ZORCONTROL_EXPORT std::vector<QPoint> GanRayEnds(QPoint p1, QPoint p2, const TChartRect& rect);
// In the quadrant of p2 from p1 and less than 3 pixels off one of the fan's
// seven lines (the main line included).
ZORCONTROL_EXPORT bool NearGanFan(QPoint p1, QPoint p2, int x, int y);

}  // namespace DrawGeometry
}  // namespace ZorControl

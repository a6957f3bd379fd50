#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/paint/Colors.h"

#include <QString>
#include <QStringView>

#include <cstdint>

#include <utility>
#include <vector>

class QPainter;

// The value axis of the indicator pane, by scale attribute, and the Max/Min
// labels of the level-2 sub-panes. Texts and places are worked out apart from
// painting.
namespace ZorControl {
class TTechPaneData;
}

namespace ZorControl::TechDraw {

// A label whose right edge is at Right and whose top is at Top.
struct TAxisLabel {
    QString Text;
    int Right = 0;
    int Top = 0;
    TColor Color = 0;
    bool Bold = false;
};

// The axis kinds a scale attribute names (compared exactly) with the number
// format of the thirds and holding kinds. This pane and GraphKit's K-line
// graph both read attributes through it; each lays the kinds out its own way.
enum class TAxisKind : std::uint8_t { None, Thirds, Percent, PercentFromZero, PlusMinus100, Linkage, MajorHold, PersonHold };
struct TAxisStyle {
    TAxisKind Kind = TAxisKind::None;
    QStringView Format;
};
ZORCONTROL_EXPORT TAxisStyle AxisStyleOf(const QString& attr);

// The labels of the value axis for a scale attribute, from the pane's range:
// "f" or empty and "d" the thirds (万 and 亿 for large ranges), "p" and "-p"
// the percent grid, "p100" the levels 100, 0 and -100, "out_market" the
// linkage scale, "major_hold" and "person_hold" the holding scales; any other
// attribute has none.
ZORCONTROL_EXPORT std::vector<TAxisLabel> AxisLabels(const TTechPaneData& pane, const QString& attr);

// Each label in "Arial" 9, bold or not, in its colour.
ZORCONTROL_EXPORT void DrawAxisLabels(QPainter& canvas, const std::vector<TAxisLabel>& labels);

// The levels 100, 0 and -100 of a plus/minus 100 axis with their y,
// bottom - Round((level - min) / (max - min) x height) in single precision;
// none for an empty range.
ZORCONTROL_EXPORT std::vector<std::pair<int, int>> PercentLevels(int bottom, int height, float maxValue,
                                                                 float minValue);

// The value axis for a scale attribute: its lines, then its labels.
ZORCONTROL_EXPORT void DrawTechCoor(QPainter& canvas, const TTechPaneData& pane, const QString& attr);

// value as "%.3f" in bold, right-aligned at L0 - 4 with its top at y; with
// tick a line from L0 - 6 to L0 at y.
ZORCONTROL_EXPORT void DrawTechAreaZero(QPainter& canvas, const TTechPaneData& pane, int y, TColor color, bool tick,
                                        float value);

}  // namespace ZorControl::TechDraw

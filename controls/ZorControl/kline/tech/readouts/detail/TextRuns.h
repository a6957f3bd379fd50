#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/paint/Colors.h"

#include <QPoint>
#include <QRect>
#include <QString>

#include <functional>
#include <span>
#include <vector>

class QPainter;

// The pane's texts are laid out as runs before anything is painted, so that
// what is written where can be checked without pixels.
namespace ZorControl::TechReadouts {

// A text with its top-left corner, in the painter's font.
struct TTextRun {
    QPoint At;
    QString Text;
    TColor Color = 0;
    bool Underline = false;

    friend bool operator==(const TTextRun&, const TTextRun&) = default;
};
using TTextRuns = std::vector<TTextRun>;

// The width of a text in the font the runs will be painted in.
using TMeasure = std::function<int(const QString&)>;
// The painter's own measure (cached widths); the painter must outlive it.
ZORCONTROL_EXPORT TMeasure PainterMeasure(const QPainter& canvas);

// Runs that end at x (right-aligned), top y.
ZORCONTROL_EXPORT TTextRun RightAligned(const TMeasure& measure, int x, int y, const QString& text, TColor color);

// Selects a regular font without smoothing: the pane writes its read-outs again
// over what they leave outside the strips it clears, and a text written twice
// must leave the same pixels.
ZORCONTROL_EXPORT void SelectRunFont(QPainter& canvas, const QString& family, int points);

// Writes the runs with a clear brush: the background between the letters stays.
ZORCONTROL_EXPORT void PaintRuns(QPainter& canvas, std::span<const TTextRun> runs);

}  // namespace ZorControl::TechReadouts

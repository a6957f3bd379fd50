#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/paint/Colors.h"

#include <QLine>
#include <QPen>
#include <QString>

#include <vector>

class QImage;
class QPainter;

// The drawing primitives of the chart controls. Lines follow the Windows pen:
// from the first end up to, not including, the second; rectangles cover
// left..right - 1 and top..bottom - 1.
namespace ZorControl {

// A QRect from Windows edges, and its Windows right and bottom edges.
inline QRect EdgeRect(int left, int top, int right, int bottom) { return {left, top, right - left, bottom - top}; }
inline int RightEdge(const QRect& rect) { return rect.x() + rect.width(); }
inline int BottomEdge(const QRect& rect) { return rect.y() + rect.height(); }

}  // namespace ZorControl

namespace ZorControl::Canvas {

// The image a painter draws on when its pixels are the painter's coordinates
// (no transform, one device pixel per pixel); nullptr otherwise.
ZORCONTROL_EXPORT const QImage* ImageBehind(const QPainter& canvas);
// The painter's image when its pixels may be written directly: a 32-bit image
// of its own, painted without transform or clip; nullptr otherwise.
ZORCONTROL_EXPORT QImage* PlainImageOf(QPainter& canvas);
// Whether an image has 32-bit pixels not shared with another image.
ZORCONTROL_EXPORT bool IsWritableImage(const QImage& image);

// The painter's state (pen, brush, font, clip, composition) as it was when
// made, put back when it ends, whatever the drawing in between threw.
class ZORCONTROL_EXPORT TSavedState {
public:
    explicit TSavedState(QPainter& canvas);
    ~TSavedState();
    TSavedState(const TSavedState&) = delete;
    TSavedState& operator=(const TSavedState&) = delete;

private:
    QPainter& canvas_;
};

// Lines of one pen gathered and drawn together, each with the pixels the
// painter gives it on its own. On a plain image (PlainImageOf) an opaque solid
// pen at most one pixel wide writes the pixels itself, as the painter's
// aliased stroker sets them; other lines go to the painter in one call. The
// pen goes on the painter when the lines are drawn; draw them (Flush) before
// anything else paints where they may lie.
class ZORCONTROL_EXPORT TLineBatch {
public:
    TLineBatch(QPainter& canvas, const QPen& pen) : canvas_(canvas), pen_(pen) {}
    TLineBatch(const TLineBatch&) = delete;
    TLineBatch& operator=(const TLineBatch&) = delete;
    ~TLineBatch() { Flush(); }
    // A line of the painter: both ends drawn.
    void Add(QPoint from, QPoint to) { lines_.emplace_back(from, to); }
    // A line of the Windows pen, as Line draws it: the second end left out.
    void AddWindowsLine(QPoint from, QPoint to);
    void Flush();

private:
    QPainter& canvas_;
    QPen pen_;
    std::vector<QLine> lines_;
};

// The one-pixel pen of the Windows-style lines below.
ZORCONTROL_EXPORT QPen ThinPen(TColor color);

ZORCONTROL_EXPORT void HorzLine(QPainter& canvas, int x1, TColor color, int x2, int y);
ZORCONTROL_EXPORT void VertLine(QPainter& canvas, int x, TColor color, int y1, int y2);
ZORCONTROL_EXPORT void Line(QPainter& canvas, QPoint from, QPoint to, TColor color);
// The outline of rect in a one-pixel pen.
ZORCONTROL_EXPORT void FrameRect(QPainter& canvas, const QRect& rect, TColor color);
ZORCONTROL_EXPORT void FillRect(QPainter& canvas, const QRect& rect, TColor color);
// The outline of the ellipse inside rect.
ZORCONTROL_EXPORT void DotFrameEllipse(QPainter& canvas, const QRect& rect, TColor color);
// One-pixel dots every gap + 4 pixels from the smaller to the larger x, both included.
ZORCONTROL_EXPORT void DotHorzLine(QPainter& canvas, int x1, int gap, TColor color, int x2, int y);
// One-pixel dots from y1 down, one every gap + 4 pixels, while y <= y2.
ZORCONTROL_EXPORT void DotVertLine(QPainter& canvas, int x, int gap, TColor color, int y1, int y2);
// One-pixel dashes from y1 down, one every gap + 1 pixels, while y <= y2.
ZORCONTROL_EXPORT void DotVertLineT(QPainter& canvas, int x, int gap, TColor color, int y1, int y2);
// Text whose top is y and whose right edge is x, in the painter's font and pen.
ZORCONTROL_EXPORT void TextOutRight(QPainter& canvas, int x, const QString& text, int y);
// Text whose top is y, centred between x1 and x2.
ZORCONTROL_EXPORT void TextOutMiddle(QPainter& canvas, int x1, int x2, const QString& text, int y);
ZORCONTROL_EXPORT int TextHeight(const QPainter& canvas, const QString& text);

// A font by face, points and weight, with the pen in the text colour.
ZORCONTROL_EXPORT void SelectFont(QPainter& canvas, const QString& family, int points, bool bold, TColor color);
// A font of the current theme's font set by key ("NormalFont120", "ArBold8"), with
// the pen in the text colour; the painter's font stays when the theme lacks it.
ZORCONTROL_EXPORT void SelectThemeFont(QPainter& canvas, const QString& key, TColor color);

}  // namespace ZorControl::Canvas

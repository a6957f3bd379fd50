#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/paint/Colors.h"
#include "ZorControl/kline/drawobjs/XorCanvas.h"

#include <QRect>
#include <QString>

#include <cstdint>
#include <optional>

class QPainter;

// The cursor's read-out boxes: the date box in the date strip, the price box
// in the left axis area and the chip percentage box beside the cursor. Texts
// and places apart from painting.
namespace ZorControl {
struct TKLineChartState;
}

namespace ZorControl::KLineOverlays {

// The exclusive-or pen of every cursor line: Color_CursorColor's bits flipped.
ZORCONTROL_EXPORT XorCanvas::TXorPen CursorPen(const TKLineChartState& state);

// "2013-09-05" for a day bar; " 9:35" for a minute bar (mmddhhnn).
ZORCONTROL_EXPORT QString CursorDateText(std::int64_t barDate, bool minutePeriod);

// The shares of the chips at or above and below the cursor price, "##0%";
// none when the totals sum to nothing.
struct TChipShareTexts {
    QString Above;
    QString Below;
};
ZORCONTROL_EXPORT std::optional<TChipShareTexts> ChipShareTexts(float above, float below);

// The date box (Windows edges): 66 x 16 at the client's bottom minus
// TITLE_HEIGHT, from the cursor's x (at least the K pane's left), moved 66 to
// the left near the pane's right.
ZORCONTROL_EXPORT QRect DateBoxRect(const TKLineChartState& state);
// The price box: from the client's left to the K pane's left, the 18 rows above CursorY.
ZORCONTROL_EXPORT QRect PriceBoxRect(const TKLineChartState& state);
// The chip percentage box beside anchor (x, y): left of it within 56 pixels of
// the pane's right. Fill is what is filled; Outline holds the lines drawn around it.
struct TChipBoxPlace {
    bool LeftOfCursor = false;
    QRect Fill;      // Windows edges
    QRect Outline;   // every pixel the box touches, inclusive
    int DotFromX = 0;  // the dotted lines at Fill's top and bottom edge
    int DotToX = 0;
    int SideX = 0;     // the closing line, from y - 11 to y + 12
    int TextX = 0;     // text start (right box) or end (left box)
};
// Nearer than this to the pane's right the chip box goes left of the cursor.
inline constexpr int ChipBoxReach = 56;
ZORCONTROL_EXPORT TChipBoxPlace ChipBoxPlace(int x, int y, int paneRight);
// The box on the side asked for.
ZORCONTROL_EXPORT TChipBoxPlace ChipBoxPlaceOnSide(int x, int y, bool leftOfCursor);

// The chip box at place for a cursor at height y: Fill in the background
// colour, the shares in the up and down colours, and its dotted edges and
// closing line flipped by the exclusive-or pen on image.
struct TChipBoxLook {
    TColor Background = 0;
    TColor Up = 0;
    TColor Down = 0;
    XorCanvas::TXorPen Edge;
};
ZORCONTROL_EXPORT void PaintChipBox(QPainter& canvas, QImage& image, const TChipBoxPlace& place, int y,
                                    const TChipShareTexts& texts, const TChipBoxLook& look);
// The box's dotted edges and closing line alone: drawn again they go.
ZORCONTROL_EXPORT void XorChipBoxEdges(QImage& image, const TChipBoxPlace& place, int y,
                                       const XorCanvas::TXorPen& pen);

// The boxes themselves, each recorded in the cursor bookkeeping with the
// pixels it covers, so that EraseCursorBoxes puts those back. The date and
// price boxes need IsDrawLeaf and no mouse drag; the chip box ShowChip, the
// cross cursor and chips on either side of the cursor price.
ZORCONTROL_EXPORT void DrawDateBox(TKLineChartState& state, QPainter& canvas);
ZORCONTROL_EXPORT void DrawPriceBox(TKLineChartState& state, QPainter& canvas);
ZORCONTROL_EXPORT void DrawChipBox(TKLineChartState& state, QPainter& canvas);
// Each puts back what its box covered and forgets the box.
ZORCONTROL_EXPORT void EraseDateBox(TKLineChartState& state);
ZORCONTROL_EXPORT void ErasePriceBox(TKLineChartState& state);
ZORCONTROL_EXPORT void EraseChipBox(TKLineChartState& state);

}  // namespace ZorControl::KLineOverlays

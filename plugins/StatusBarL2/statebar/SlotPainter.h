#pragma once

#include "StatusBarL2/statebar/StatusBarValues.h"

#include "ZorControl/general/paint/Colors.h"

#include <QFont>
#include <QImage>

class QPainter;

// The value picture of an index slot: price, change with its arrow, and the
// turnover in 亿, drawn off-screen before the strip places it.
namespace StatusBarL2 {

using ZorControl::TColor;

// The theme's colours and fonts of the strip.
struct TStatusBarLook {
    QFont CaptionFont;  // "CaptionFont9"
    QFont NormalFont;   // "NormalFont10"
    TColor PriceUp = 0;
    TColor PriceSame = 0;
    TColor PriceDown = 0;
    TColor ScrollText = 0;
    TColor Volume = 0;  // "Volume2"
    TColor Caption = 0;  // "StBarCaptionFont"
    TColor VerLine = 0;
    TColor VerLineShadow = 0;
};

// The colour a change is drawn in: up, down or same by its sign.
TColor ChangeColor(const TStatusBarLook& look, float change);

// Draws the slot into picture (its width the slot's), over the background
// stretched across it.
void PaintSlot(QImage& picture, const QImage& background, const TZorStatusBarValues& values,
               const TStatusBarLook& look);

// The arrow after a change whose text ends at e, the text's top at y: an
// arrow head up with its shaft below in pure red for a rise, a head down in
// the falling colour for a fall.
void DrawChangeArrow(QPainter& canvas, int e, int y, bool rising, TColor fallingColor);

}  // namespace StatusBarL2

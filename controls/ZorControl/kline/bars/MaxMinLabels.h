#pragma once

#include "ZorControl_export.h"

#include <QPoint>

// Where the labels of the window's highest and lowest price go beside their
// bars: on the side of the bar towards the K pane's middle.
namespace ZorControl::KLineBars {

struct TPriceLabelPlace {
    QPoint Tip;        // the arrow's tip, two pixels beside the bar
    bool PointsRight;  // the arrow points right at its bar, the text left of it
    int TextX;         // the text's right edge when PointsRight, else its left edge
    int TextTop;

    friend bool operator==(const TPriceLabelPlace&, const TPriceLabelPlace&) = default;
};

// The highest price at (x, y) with the pane's middle at paneMiddle.
ZORCONTROL_EXPORT TPriceLabelPlace HighestLabelPlace(int x, int y, int paneMiddle);
// The lowest price at (x, y): the arrow two pixels higher, the text above it.
ZORCONTROL_EXPORT TPriceLabelPlace LowestLabelPlace(int x, int y, int paneMiddle);

}  // namespace ZorControl::KLineBars

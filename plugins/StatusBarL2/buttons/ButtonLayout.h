#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace StatusBarL2 {

// Where the glyph stands relative to the caption.
enum class TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

// Where a button's glyph and caption go.
struct TButtonPlacement {
    QPoint glyphPos;
    QRect textBounds;
};

// What the placement is computed from: the client rectangle, the pressed
// offset, the glyph's cell size ((0, 0) without a glyph), the caption's size
// ((0, 0) for an empty caption), and Margin and Spacing, each -1 for "spread
// evenly". The caption moves by the offset only with shiftCaption.
struct TButtonLayoutInput {
    QRect client;
    QPoint offset;
    QSize glyph{0, 0};
    QSize caption{0, 0};
    TButtonLayout layout = TButtonLayout::blGlyphLeft;
    int margin = -1;
    int spacing = 4;
    bool shiftCaption = true;
};

TButtonPlacement CalcButtonLayout(const TButtonLayoutInput& input);

}  // namespace StatusBarL2

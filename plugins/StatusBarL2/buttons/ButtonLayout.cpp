#include "StatusBarL2/buttons/ButtonLayout.h"

#include <utility>

namespace StatusBarL2 {

namespace {

// One axis of the layout: the extent of the client, the glyph and the caption along it.
struct TAxis {
    int client;
    int glyph;
    int caption;
};

// Margin and spacing along the layout axis once the -1 values are resolved.
void ResolveMarginAndSpacing(const TAxis& along, int& margin, int& spacing)
{
    if (margin == -1 && spacing == -1) {
        margin = (along.client - along.glyph - along.caption) / 3;
        spacing = margin;
    } else if (margin == -1) {
        margin = (along.client - (along.glyph + spacing + along.caption) + 1) / 2;
    } else if (spacing == -1) {
        spacing = ((along.client - (margin + along.glyph)) - along.caption) / 2;
    }
}

// The glyph's and the caption's start along the axis: the glyph first from the
// start edge, or first from the far edge.
std::pair<int, int> PlaceAlong(const TAxis& along, int margin, int spacing, bool glyphFirst)
{
    if (glyphFirst)
        return {margin, margin + along.glyph + spacing};
    const int glyph = along.client - margin - along.glyph;
    return {glyph, glyph - spacing - along.caption};
}

int CentredAcross(int client, int size)
{
    return (client - size + 1) / 2;
}

}  // namespace

TButtonPlacement CalcButtonLayout(const TButtonLayoutInput& input)
{
    const bool horizontal =
        input.layout == TButtonLayout::blGlyphLeft || input.layout == TButtonLayout::blGlyphRight;
    const QSize client = input.client.size();
    const TAxis along = horizontal ? TAxis{client.width(), input.glyph.width(), input.caption.width()}
                                   : TAxis{client.height(), input.glyph.height(), input.caption.height()};
    int margin = input.margin;
    int spacing = input.caption.width() == 0 || input.glyph.width() == 0 ? 0 : input.spacing;
    ResolveMarginAndSpacing(along, margin, spacing);
    const bool glyphFirst = input.layout == TButtonLayout::blGlyphLeft || input.layout == TButtonLayout::blGlyphTop;
    const auto [glyphAlong, captionAlong] = PlaceAlong(along, margin, spacing, glyphFirst);

    QPoint glyph;
    QPoint caption;
    if (horizontal) {
        glyph = {glyphAlong, CentredAcross(client.height(), input.glyph.height())};
        caption = {captionAlong, CentredAcross(client.height(), input.caption.height())};
    } else {
        glyph = {CentredAcross(client.width(), input.glyph.width()), glyphAlong};
        caption = {CentredAcross(client.width(), input.caption.width()), captionAlong};
    }
    const QPoint origin = input.client.topLeft();
    TButtonPlacement placement;
    placement.glyphPos = glyph + origin + input.offset;
    placement.textBounds = QRect(caption + origin + (input.shiftCaption ? input.offset : QPoint()), input.caption);
    return placement;
}

}  // namespace StatusBarL2

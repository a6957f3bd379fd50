/*
 * Draws K-line shapes as a wedge, a dotted frame and a caption, and tells which caption lies under
 * a point. DrawKShape picks the items that suit the engine type; for each one KShapeBox turns the
 * bars into a pixel box, and the frame and PlaceKShapeCaption work from that box. Every caption
 * drawn leaves its hit rectangle in the caller's captions list. IsInKShapeInfoArea later searches
 * that same list, so its answers match the last DrawKShape call that filled it.
 */
#include "GraphKit/klinemarks/KShapes.h"

#include "GraphKit/drawing/Canvas.h"
#include "GraphKit/klinemarks/MarkPaint.h"

#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/general/paint/Fonts.h"
#include "ZorControl/general/paint/RoundReal.h"

#include <QPainter>

#include <algorithm>

namespace GraphKit {

namespace {

constexpr TColor FrameColor = 0x54FC54;            // RGB(84, 252, 84)
constexpr TColor FlaggedCaptionColor = 0x54FCFC;   // RGB(252, 252, 84)
constexpr int NarrowStep = 9;                      // below it the frame is a line
constexpr std::uint8_t Below = 0;
constexpr std::uint8_t Above = 1;

// The label position only picks the colour here, since the wedge stands on BaseY either way. A
// LabelPos other than Below or Above gets no wedge.
void drawShapeWedge(QPainter& canvas, const TKLineGeometry& geometry, int bar, std::uint8_t labelPos,
                    const TMarkColors& colors)
{
    if (labelPos == Below || labelPos == Above)
        DrawWedge(canvas, geometry.CentreX(bar), geometry.BaseY(), labelPos == Below ? colors.PriceUp : colors.PriceDown);
}

// The ellipse is padded vertically so that it stays clear of the bars. A flat box with Top and
// Bottom both 100 gives an ellipse from 95 to 105; a box from 80 to 120 gives one from 70 to 130.
void drawFrame(QPainter& canvas, const TKShapeBox& box, int step)
{
    if (step < NarrowStep)
        VertLine(canvas, box.Middle, box.Top, box.Bottom, FrameColor);
    else if (box.Top == box.Bottom)
        DotFrameEllipse(canvas, box.Left, box.Bottom - 5, box.Right, box.Bottom + 5, FrameColor);
    else
        DotFrameEllipse(canvas, box.Left, box.Top - 10, box.Right, box.Bottom + 10, FrameColor);
}

// This is the centre of the whole box, not box.Middle, which belongs to the first bar. Left 100
// and Right 140 give 120.
int captionMiddle(const TKShapeBox& box)
{
    return box.Left + ZorControl::RoundReal((box.Right - box.Left) / 2.0);
}

void drawCaption(QPainter& canvas, const TKShapeBox& box, const TStockShapeDataItem& item, bool rightOfMiddle,
                 TColor color, TKShapeInfoPos& captions)
{
    // The font must be selected before the name is measured, because the caption's position and
    // hit rectangle depend on that width.
    ZorControl::Canvas::SelectFont(canvas, QStringLiteral("宋体"), 9, false, color);
    const TKShapeCaption caption =
        PlaceKShapeCaption(box, item, ZorControl::textWidth(canvas, item.ShapeName), rightOfMiddle);
    HorzLine(canvas, caption.LineFromX, caption.LineY, caption.LineToX, FrameColor);
    // Set after the line, so that the name gets its own colour and not the frame's.
    canvas.setPen(ZorControl::colorOf(color));
    ZorControl::textOut(canvas, caption.Text.x(), caption.Text.y(), item.ShapeName);
    captions.push_back(caption.Hit);
}

// Wedge, frame and caption of one shape; false when its box is none. The
// analysis draws the wedge of a shape in view even without a price scale.
bool drawShape(QPainter& canvas, const TKLineGeometry& geometry, TBarSpan bars, const TStockShapeDataItem& item,
               const TKShapeState& state, const TMarkColors& colors, TKShapeInfoPos& captions)
{
    const bool dialyse = state.EngineType == KSDialyse;
    const int last = ViewBarsOf(bars, geometry).BarOf(std::int32_t(item.ShapeDate));
    const auto box = KShapeBox(geometry, bars, item);
    // Outside KSDialyse the wedge needs a box as well as a bar in view, so a shape there is drawn
    // whole or not at all.
    if (last >= 0 && (box || dialyse))
        drawShapeWedge(canvas, geometry, last, item.LabelPos, colors);
    if (!box)
        return false;
    drawFrame(canvas, *box, geometry.KLineStep);
    // The flagged shape's caption goes right unless its middle lies at or past
    // the graph's right margin, a width compared with an x as the graph gives it.
    const bool right = dialyse || captionMiddle(*box) < state.RightMargin;
    drawCaption(canvas, *box, item, right, dialyse ? colors.NoColor : FlaggedCaptionColor, captions);
    return true;
}

}  // namespace

std::optional<TKShapeBox> KShapeBox(const TKLineGeometry& geometry, TBarSpan bars, const TStockShapeDataItem& item)
{
    const int last = ViewBarsOf(bars, geometry).BarOf(std::int32_t(item.ShapeDate));
    if (!geometry.HasPriceScale() || last < 0)
        return std::nullopt;
    // BarSpan counts the last bar too: last 20 with a span of 5 gives first 16. The result can be
    // negative when the span reaches back before the first bar; only the price loop below is
    // limited to bar 0.
    const int first = last - int(item.BarSpan) + 1;
    // Top and Bottom start from the last bar, which the loop leaves out. The right edge is summed
    // in 64 bits and then clamped, so a far-off x cannot overflow.
    TKShapeBox box{geometry.SlotX(first), geometry.CentreX(first),
                   ZorControl::ClampToInt(std::int64_t(geometry.CentreX(last)) + geometry.KLinePara + 2),
                   geometry.PriceY(bars[last].High),
                   geometry.PriceY(bars[last].Low)};
    // One bar more than the box covers, none before the first.
    for (int i = std::max(last - int(item.BarSpan), 0); i < last; ++i) {
        // Pixel y grows downwards, so the highest high is the smallest y.
        box.Top = std::min(box.Top, geometry.PriceY(bars[i].High));
        box.Bottom = std::max(box.Bottom, geometry.PriceY(bars[i].Low));
    }
    return box;
}

// Text, line and hit rectangle all hang on the box's middle. With a box of x 100 to 140 and y 80
// to 120, a label above and a text 30 wide on the right, the text starts at (125, 59), the line
// runs from 120 to 155 at y 70, and the hit rectangle spans x 122 to 158 and y 54 to 69.
TKShapeCaption PlaceKShapeCaption(const TKShapeBox& box, const TStockShapeDataItem& item, int textWidth,
                                  bool rightOfMiddle)
{
    const bool above = item.LabelPos == Above;
    const int gap = above ? 5 : 8;
    const int middle = captionMiddle(box);
    const int textTop = above ? box.Top - 21 : box.Bottom - 2;
    const int textX = rightOfMiddle ? middle + gap : middle - gap - textWidth;
    TKShapeCaption caption;
    caption.Text = {textX, textTop};
    caption.LineFromX = rightOfMiddle ? middle : textX;
    caption.LineToX = rightOfMiddle ? middle + gap + textWidth : middle;
    caption.LineY = above ? box.Top - 10 : box.Bottom + 10;
    // The rectangle is 3 pixels wider than the text on both sides. Of the two y edges the lower
    // one on screen comes first.
    caption.Hit = {item.IsRight, item.ShapeId, textX - 3, textX + textWidth + 3, textTop + 10, textTop - 5};
    return caption;
}

void DrawKShape(QPainter& canvas, const TKLineGeometry& geometry, TBarSpan bars, const TStockShape& shapes,
                const TKShapeState& state, const TMarkColors& colors, TKShapeInfoPos& captions)
{
    // Emptied before the switch, so that KSNone leaves no caption to hit.
    captions.clear();
    switch (state.EngineType) {
    case KSDialyse:
        for (const TStockShapeDataItem& item : shapes.ShapeData)
            if (item.IsRight == state.IsRight)
                drawShape(canvas, geometry, bars, item, state, colors, captions);
        break;
    // At most one shape is drawn: the first item dated FlagDate that has a box ends the loop.
    case KSSearch:
    case KSBlock:
        for (const TStockShapeDataItem& item : shapes.ShapeData)
            if (std::int64_t(item.ShapeDate) == state.FlagDate &&
                drawShape(canvas, geometry, bars, item, state, colors, captions))
                break;
        break;
    case KSNone:
        break;
    }
}

bool IsInKShapeInfoArea(const TKShapeInfoPos& captions, TKShapeEngineType engine, int x, int y, int& isRight,
                        int& shapeId)
{
    if (engine == KSNone)
        return false;
    // On a miss isRight is already 0 while shapeId keeps the caller's value, so shapeId means
    // something only when the result is true.
    isRight = 0;
    const TKShapeInfoPosItem* hit = ZorControl::KShapeCaptionAt(captions, x, y);
    if (!hit)
        return false;
    isRight = hit->IsRight;
    shapeId = hit->ShapeId;
    return true;
}

}  // namespace GraphKit

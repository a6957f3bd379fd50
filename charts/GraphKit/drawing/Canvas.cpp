/*
 * Gives the graphs plain calls for lines, frames, dots, text and pictures, mostly by handing them
 * on to ZorControl's canvas with the arguments put in its order. FrameRect, TextOutMiddle,
 * DrawArrow, DrawBackground and FrameControl hold geometry of their own. The painter's state ties
 * the calls together: a brush cleared by FillRect or by a dotted line stays cleared for a
 * FrameRect that follows.
 */
#include "GraphKit/drawing/Canvas.h"

#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/general/paint/Fonts.h"
#include "ZorControl/general/paint/Pictures.h"

#include <QPainter>

namespace GraphKit {

namespace Zc = ZorControl::Canvas;

namespace {

constexpr TColor SkinKey = 0xFF00FF;

void skinPiece(QPainter& canvas, const QImage& skin, const QRect& target, const QRect& source)
{
    ZorControl::drawTransparent(canvas, target, skin.copy(source), SkinKey);
}

}  // namespace

void Line(QPainter& canvas, int x1, int y1, int x2, int y2, TColor color)
{
    Zc::Line(canvas, {x1, y1}, {x2, y2}, color);
}

void HorzLine(QPainter& canvas, int x1, int y, int x2, TColor color)
{
    // The colour goes second and y last here. An int converts to TColor, so a mixed-up order may
    // well compile.
    Zc::HorzLine(canvas, x1, color, x2, y);
}

void VertLine(QPainter& canvas, int x, int y1, int y2, TColor color)
{
    Zc::VertLine(canvas, x, color, y1, y2);
}

// ZorControl's FrameRect draws the outline alone; here the brush fills the inside.
void FrameRect(QPainter& canvas, int x1, int y1, int x2, int y2, TColor color)
{
    // Width 0 is Qt's cosmetic pen, one pixel wide under any transform. Such a pen makes drawRect
    // cover one pixel more than the size given, hence the - 1 below: x1 = 10 and x2 = 20 pass
    // width 9 and cover 10 to 19.
    canvas.setPen(QPen(ZorControl::colorOf(color), 0));
    if (x2 - x1 > 0 && y2 - y1 > 0)
        canvas.drawRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
}

void DotFrameEllipse(QPainter& canvas, int x1, int y1, int x2, int y2, TColor color)
{
    Zc::DotFrameEllipse(canvas, ZorControl::EdgeRect(x1, y1, x2, y2), color);
}

void FillRect(QPainter& canvas, const QRect& rect, TColor color)
{
    Zc::FillRect(canvas, rect, color);
    canvas.setBrush(Qt::NoBrush);
}

void DotHorzLine(QPainter& canvas, int x1, int y, int x2, TColor color, int gap)
{
    canvas.setBrush(Qt::NoBrush);
    Zc::DotHorzLine(canvas, x1, gap, color, x2, y);
}

void DotVertLine(QPainter& canvas, int x, int y1, int y2, TColor color, int gap)
{
    canvas.setBrush(Qt::NoBrush);
    Zc::DotVertLine(canvas, x, gap, color, y1, y2);
}

void DotVertLineT(QPainter& canvas, int x, int y1, int y2, TColor color, int gap)
{
    canvas.setBrush(Qt::NoBrush);
    Zc::DotVertLineT(canvas, x, gap, color, y1, y2);
}

void TextOutRight(QPainter& canvas, int x, int y, const QString& text)
{
    Zc::TextOutRight(canvas, x, text, y);
}

// ZorControl's TextOutMiddle halves x1 + x2 - width; the chart base halves the
// room left over and adds it to x1, which differs for text wider than the room.
void TextOutMiddle(QPainter& canvas, int x1, int x2, int y, const QString& text)
{
    // Integer division drops the fraction towards zero: with x1 = 10, x2 = 20 and a width of 13,
    // -3 / 2 is -1 and the text starts at 9, where (30 - 13) / 2 would give 8.
    ZorControl::textOut(canvas, x1 + (x2 - x1 - ZorControl::textWidth(canvas, text)) / 2, y, text);
}

void DrawArrow(QPainter& canvas, int x, int y, bool right, TColor color)
{
    // d points from the tip back along the shaft. As lines omit their end pixel, the first stroke
    // stops short of the tip and the second needs 3 steps to reach as far as the first one's 2. A
    // right arrow at (50, 20) has its shaft on x 50 down to 41.
    const int d = right ? -1 : 1;
    Zc::Line(canvas, {x + 2 * d, y - 2}, {x, y}, color);
    Zc::Line(canvas, {x, y}, {x + 3 * d, y + 3}, color);
    Zc::Line(canvas, {x, y}, {x + 10 * d, y}, color);
}

void DrawBackground(QPainter& canvas, const QRect& rect, const QImage& picture)
{
    if (!ZorControl::hasPicture(picture))
        return;
    const int right = ZorControl::RightEdge(rect);
    const int bottom = ZorControl::BottomEdge(rect);
    // Both loops step by the picture's size, which must be above zero for them to end. The row
    // test comes after the drawing, so each column gets at least one tile.
    for (int x = 0; x < right; x += picture.width())
        for (int y = 0;; y += picture.height()) {
            canvas.drawImage(x, y, picture);
            if (y >= bottom)
                break;
        }
}

void FrameControl(QPainter& canvas, const QRect& rect, const QImage& skin)
{
    if (!ZorControl::hasPicture(skin))
        return;
    const int l = rect.left();
    const int t = rect.top();
    const int r = ZorControl::RightEdge(rect);
    const int b = ZorControl::BottomEdge(rect);
    const int w = rect.width();
    const int h = rect.height();
    const int sw = skin.width();
    const int sh = skin.height();
    // Corners keep their 8 by 8 size, while each edge takes a 32-pixel strip of the skin to a
    // target 8 pixels longer than rect's side, because it starts 4 pixels before rect and ends 4
    // after. A 48-pixel skin divides exactly: 0 to 7, 8 to 39, 40 to 47.
    skinPiece(canvas, skin, {l - 12, t - 12, 8, 8}, {0, 0, 8, 8});
    skinPiece(canvas, skin, {l - 12, t - 4, 8, h + 8}, {0, 8, 8, 32});
    skinPiece(canvas, skin, {l - 12, b + 4, 8, 8}, {0, sh - 8, 8, 8});
    skinPiece(canvas, skin, {l - 4, t - 12, w + 8, 8}, {8, 0, 32, 8});
    skinPiece(canvas, skin, {r + 4, t - 12, 8, 8}, {sw - 8, 0, 8, 8});
    skinPiece(canvas, skin, {r + 4, t - 4, 8, h + 8}, {sw - 8, 8, 8, 32});
    skinPiece(canvas, skin, {r + 4, b + 4, 8, 8}, {sw - 8, sh - 8, 8, 8});
    skinPiece(canvas, skin, {l - 4, b + 4, w + 8, 8}, {8, sh - 8, 32, 8});
}

}  // namespace GraphKit

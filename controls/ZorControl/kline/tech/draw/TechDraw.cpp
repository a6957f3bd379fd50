/*
 * Rebuilds the indicator picture in pane.Bitmap and then hands over to the finishing hook. The
 * pane rectangle and RangeLines are set first, because the bitmap size and the view range are
 * taken from them; the layout is drawn last, over the frame and date strip. TechModuleType picks a
 * multi-part layout or the single one.
 */
#include "ZorControl/kline/tech/draw/TechDraw.h"

#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/kline/tech/draw/detail/TechLevel2.h"
#include "ZorControl/kline/tech/draw/detail/TechSingle.h"
#include "ZorControl/kline/tech/draw/detail/TechSpecial.h"
#include "ZorControl/kline/tech/model/TechPaneData.h"

#include <QPainter>

namespace ZorControl::TechDraw {

namespace {

void prepareBitmap(TTechPaneData& pane)
{
    // Sized by the right and bottom edges, not by width and height, so pane coordinates can be
    // used on the bitmap without an offset. The image is reused while size and format match.
    const QSize size(pane.PaneRect.Right, pane.PaneRect.Bottom);
    if (pane.Bitmap.size() != size || pane.Bitmap.format() != QImage::Format_RGB32)
        pane.Bitmap = QImage(size, QImage::Format_RGB32);
    pane.Bitmap.fill(colorOf(pane.Color));
}

// The view window and the range over it, from the bars and the plot's width.
void placeView(TTechPaneData& pane)
{
    pane.KLineLen = int(pane.HisData.size());
    pane.KLineDrawNum = pane.GetKLineDrawNum();
    pane.SetKLineDrawPos();
    pane.TakeViewRange();
}

void drawDateStrip(QPainter& canvas, const TTechPaneData& pane)
{
    if (pane.GetShowRectDate())
        if (const auto date = pane.Hooks.DrawDate)
            date(canvas);
}

void drawLayout(QPainter& canvas, TTechPaneData& pane)
{
    switch (pane.TechModuleType) {
    case TechLayoutMajorRetail:
        DrawMajorRetailLayout(canvas, pane);
        return;
    case TechLayoutDDXYZ:
        DrawDDXYZLayout(canvas, pane);
        return;
    default:
        if (pane.GetTechNA())
            DrawPaneMessage(canvas, pane, QStringLiteral("该功能仅适用于LEVEL2沪深A股"));
        else
            DrawSingleLayout(canvas, pane);
    }
}

}  // namespace

void DrawFrame(QPainter& canvas, const TTechPaneData& pane)
{
    const auto& r = pane.PaneRect;
    const int l0 = pane.L0();
    const int plotRight = r.Right - pane.MarginRight;
    const int dateTop = r.Bottom - pane.RectDateHight;
    Canvas::VertLine(canvas, l0, pane.Color_Border, r.Top, r.Bottom);
    Canvas::VertLine(canvas, plotRight, pane.Color_Border, r.Top, dateTop - 1);
    Canvas::HorzLine(canvas, l0, pane.Color_Border, plotRight, dateTop);
    // Drawn last, so the grid colour wins if L0 falls on the left edge.
    Canvas::VertLine(canvas, r.Left, pane.Color_GridColor, r.Top, r.Bottom);
}

bool DrawInterface(TTechPaneData& pane, const QRect& client)
{
    // Tested before the pane is changed, so a refused redraw leaves its state as it was.
    if (pane.ViewEndPos >= int(pane.HisData.size()) || client.width() <= 0 || client.height() <= 0)
        return false;
    pane.RangeLines = RangeAllLines;
    // Right and Bottom lie one past the last pixel: left 0 and width 300 give 300, where
    // QRect::right() would give 299.
    pane.PaneRect = {client.left(), client.top(), client.left() + client.width(), client.top() + client.height()};
    prepareBitmap(pane);
    pane.PrevCursorX = 0;
    pane.PrevTipX = 0;
    placeView(pane);
    pane.PlaceDateRect();
    {
        // The inner scope ends the painter before the hook runs.
        QPainter canvas(&pane.Bitmap);
        DrawFrame(canvas, pane);
        drawDateStrip(canvas, pane);
        drawLayout(canvas, pane);
    }
    if (const auto finish = pane.Hooks.FinishRedraw)
        finish();
    return true;
}

}  // namespace ZorControl::TechDraw

/*
 * Maps between mouse positions and bars, and keeps the cursor line and its date tip on the pane's
 * back buffer. Draw checks the cursor bar, takes the old marks off, draws the line, saves the
 * strip under the tip and paints the tip last. PrevCursorX in the pane and the saved image carry
 * what Erase needs from one call to the next, so both belong to the picture now in Bitmap.
 */
#include "ZorControl/kline/tech/vcl/detail/TechCursor.h"

#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/general/paint/Fonts.h"
#include "ZorControl/kline/drawobjs/XorCanvas.h"
#include "ZorControl/kline/tech/model/TechPaneData.h"
#include "ZorControl/kline/tech/readouts/TechDates.h"

#include <QPainter>

#include <algorithm>

namespace ZorControl::TechCursor {

namespace {

int BarCount(const TTechPaneData& pane)
{
    return int(pane.HisData.size());
}

int TipTop(const TTechPaneData& pane)
{
    return pane.PaneRect.Bottom - pane.RectDateHight;
}

// The line runs from the top of the plot (under the title row) to the date strip.
void XorLine(TTechPaneData& pane, int x)
{
    // Exclusive-or cancels a line only with the same ends and colour, so the pane's geometry and
    // cursor colour must not change between drawing and erasing.
    const int top = pane.PaneRect.Top + pane.TechTitleHeight;
    XorCanvas::Line(pane.Bitmap, QPoint(x, top), QPoint(x, TipTop(pane)),
                    XorCanvas::XorPen(colorOf(pane.Color_CursorColor).rgb()));
}

QRect TipRect(const TTechPaneData& pane, int tipX)
{
    return QRect(tipX, TipTop(pane), TipWidth, TipHeight);
}

void PaintTip(TTechPaneData& pane, int tipX, const QString& text)
{
    QPainter canvas(&pane.Bitmap);
    const QRect tip = TipRect(pane, tipX);
    canvas.fillRect(tip, colorOf(TipFrameColor));
    canvas.fillRect(tip.adjusted(1, 1, -1, -1), colorOf(TipFaceColor));
    Canvas::SelectFont(canvas, QStringLiteral("System"), 10, false, pane.Color_Highlight);
    // A wide font stays inside the tip, so that putting back what lay under it takes all of it off.
    canvas.setClipRect(tip);
    textOut(canvas, tipX + 2, tip.top(), text);
}

}  // namespace

int GetCursorPos(const TTechPaneData& pane, int x)
{
    const int last = BarCount(pane) - 1;
    if (last < 0)
        return 0;
    if (pane.BarSpacing8 == 0)
        return std::min(1, last);
    // Spacing is held in eighths of a pixel: with L0 10, BarSpacing8 64 and ViewStartPos 100, x 35
    // gives 24 x 8 / 64 = 3, so bar 103.
    const int bar = (x - pane.L0() - 1) * 8 / pane.BarSpacing8 + pane.ViewStartPos;
    return std::clamp(std::max(bar, pane.ViewStartPos), 0, last);
}

int CursorBarInView(const TTechPaneData& pane)
{
    const int bar = std::max(pane.ViewStartPos, std::min(pane.GetCursorPos(), pane.ViewEndPos));
    return bar < BarCount(pane) ? bar : -1;
}

int CursorLineX(const TTechPaneData& pane, int bar)
{
    const int x = pane.BarX(bar);
    return x < pane.L0() || x > pane.PaneRect.Right ? pane.L0() + 1 : x;
}

int CursorTipX(const TTechPaneData& pane, int lineX)
{
    const int x = std::max(pane.PaneRect.Left, lineX);
    // With Right 500 the limit is 425: a line at 430 gets its tip at 355, covering 355 to 429,
    // just left of the line.
    return x >= pane.PaneRect.Right - TipWidth ? x - TipWidth : x;
}

void TTechCursor::Draw(TTechPaneData& pane)
{
    const int count = BarCount(pane);
    const int cursor = pane.GetCursorPos();
    if (cursor < 0 || cursor >= count || pane.ViewEndPos >= count || pane.Bitmap.isNull())
        return;
    const int bar = CursorBarInView(pane);
    if (bar < 0 || pane.HisData[std::size_t(bar)].Date == 0)
        return;
    // The old tip must be gone before the strip is copied below, or the copy would hold it and a
    // later Erase would paint it back.
    Erase(pane);
    const int x = CursorLineX(pane, bar);
    if (x != pane.BarX(bar))  // the bar lies outside the plot
        pane.CursorX = x;
    XorLine(pane, x);
    pane.PrevCursorX = x;

    const int tipX = CursorTipX(pane, x);
    underTip_ = pane.Bitmap.copy(TipRect(pane, tipX));
    tipAt_ = TipRect(pane, tipX).topLeft();
    pane.PrevTipX = tipX;
    PaintTip(pane, tipX, TechReadouts::CursorTipText(pane.HisData[std::size_t(bar)].Date, pane.Period));
}

void TTechCursor::Erase(TTechPaneData& pane)
{
    // The line and the tip go on together; a full redraw clears PrevCursorX.
    if (pane.PrevCursorX != 0) {
        XorLine(pane, pane.PrevCursorX);
        if (!underTip_.isNull()) {
            QPainter canvas(&pane.Bitmap);
            canvas.drawImage(tipAt_, underTip_);
        }
    }
    Forget(pane);
}

void TTechCursor::Forget(TTechPaneData& pane)
{
    // 0 stands for no line on the picture; Erase tests it before drawing anything.
    pane.PrevCursorX = 0;
    pane.PrevTipX = 0;
    underTip_ = QImage();
}

}  // namespace ZorControl::TechCursor

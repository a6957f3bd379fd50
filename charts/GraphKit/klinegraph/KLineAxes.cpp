/*
 * Paints the frame around the K-line graph's bars: the rules between its areas, the dotted grid
 * with price and volume labels, the period title at the left and the date span at the right. The
 * methods take their places from the graph's margins and area rectangles, and KLineDisplayMode
 * decides which rules and axes appear. They all paint on the one shared canvas, so each text step
 * selects its own font first and fonts or colours left behind carry over to later painting. Pixel
 * sums are widened to 64 bits and clamped back to int, so extreme coordinates cannot overflow.
 */
#include "GraphKit/klinegraph/GraphHistory.h"
#include "GraphKit/klinegraph/KLinePassDraw.h"

#include "GraphKit/drawing/Canvas.h"
#include "GraphKit/drawing/TwoPartsNumbers.h"
#include "GraphKit/graphbase/detail/ThemeColors.h"
#include "GraphKit/klinemarks/KLineTexts.h"
#include "GraphKit/types/ChartGlobals.h"

#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/general/paint/RoundReal.h"
#include "ZorControl/general/paint/Fonts.h"
#include "ZorControl/kline/frame/KLineFrameTexts.h"
#include "ZorControl/kline/frame/KLinePriceAxis.h"

#include <QFontMetrics>
#include <QPainter>

#include <cstdint>

// The frame of the K-line graph: separators, price and volume axes, the
// period title and the date span. The axes are ZorControl's K-line control's
// (frame/KLinePriceAxis): its table aligns the three finest steps' first
// value to 0.1 where this graph's aligns it to 0.01, which only starts the
// walk lower; the lines drawn, and the count that picks the step, are the same.
namespace GraphKit {

using ZorControl::ClampToInt;

namespace {

// Without a current colour set the result is colour value 0, so callers need no null check of
// their own.
ZorControl::TColor MainColor(const QString& key)
{
    const auto main = CurrentColorSet();
    return main ? ZorControl::TColor(main->GetColor(key)) : 0;
}

void SelectSongFont(QPainter& canvas, ZorControl::TColor color)
{
    ZorControl::Canvas::SelectFont(canvas, QStringLiteral("宋体"), 9, false, color);
}

}  // namespace

QString DateSpanText(THistoryPeriod period, std::int32_t firstDate, std::int32_t lastDate, std::int64_t count)
{
    // ZorControl's chart writes the same span; this graph zero-pads the minute times.
    const auto minuteTime = [](std::int64_t stamp) { return MinuteDayLineTitleString(std::int32_t(stamp)); };
    return ZorControl::KLineFrame::DateSpanText(ZorControl::THistoryPeriod(period), firstDate, lastDate, count,
                                                minuteTime);
}

void TGraphHistory::DrawBorder()
{
    // A rule is drawn only between two areas that are both shown: kdmKVT gets one under the price
    // area and one under the volume area, kdmKV and kdmKT only the first. The dotted line under
    // the title is drawn in every mode.
    QPainter& canvas = *Canvas;
    const int x1 = ClampToInt(std::int64_t(BoundsRect.x()) + Margin[0] - 1);
    const int x2 = ClampToInt(std::int64_t(ZorControl::RightEdge(BoundsRect)) - Margin[2]);
    DotHorzLine(canvas, x1, ClampToInt(std::int64_t(TitleRect.Bottom) + 2), x2, Colors.Border, 0);
    if (KLineDisplayMode == kdmKVT || KLineDisplayMode == kdmKV || KLineDisplayMode == kdmKT)
        HorzLine(canvas, x1, Areas.KLineRect.Bottom, x2, Colors.Border);
    if (KLineDisplayMode == kdmKVT)
        HorzLine(canvas, x1, Areas.VolumeRect.Bottom, x2, Colors.Border);
}

void TGraphHistory::DrawCoor()
{
    QPainter& canvas = *Canvas;
    if (KVisible()) {
        const TPixelRect& area = Areas.KLineRect;
        const ZorControl::KLineFrame::TPriceAxis axis = ZorControl::KLineFrame::PriceAxis(
            {area.Top, area.Bottom, MaxPrice, MinPrice, KLineGridNum}, ZorControl::KLineFrame::TAxisPass::Full);
        const bool bShare = GetISBStock();
        const ZorControl::TColor labelColor = MainColor(QStringLiteral("PriceUp"));
        const int gridRight = ClampToInt(std::int64_t(area.Right) - 2);
        const int labelX = ClampToInt(std::int64_t(area.Left) + 2);
        for (const ZorControl::KLineFrame::TPriceTick& tick : axis.Ticks) {
            DotHorzLine(canvas, area.Left, tick.Y, gridRight, Colors.Grid, 0);
            ZorControl::Canvas::SelectFont(canvas, QStringLiteral("Arial"), 9, false, labelColor);
            DrawTwoPartsFloat0_LeftPoint(canvas, tick.Value, labelX, tick.Y - 6, labelColor, bShare, false, true);
        }
    }
    // The price axis above depends on KVisible() alone; from here on only the two modes with a
    // volume area continue.
    if (KLineDisplayMode != kdmKVT && KLineDisplayMode != kdmKV)
        return;
    const TPixelRect& volume = Areas.VolumeRect;
    // The division drops the remainder, and the grid lines are measured up from the bottom while
    // the labels are measured down from the top. With Top 200 and Bottom 300, third is 33: the
    // lines fall on rows 267 and 234, the label rows on 200, 233 and 266 before the 6 pixel lift.
    const int third = ClampToInt((std::int64_t(volume.Bottom) - volume.Top) / 3);
    DotHorzLine(canvas, volume.Left, ClampToInt(std::int64_t(volume.Bottom) - third), volume.Right, Colors.Grid, 0);
    DotHorzLine(canvas, volume.Left, ClampToInt(std::int64_t(volume.Bottom) - 2 * std::int64_t(third)), volume.Right,
                Colors.Grid, 0);
    ZorControl::Canvas::SelectFont(canvas, QStringLiteral("Arial"), 9, true, Colors.Volume2);
    // Volume labels end 4 pixels left of their area, whereas the price labels above start 2 pixels
    // inside theirs.
    const int textRight = ClampToInt(std::int64_t(volume.Left) - 4);
    for (int i = 0; i < 3; ++i)
        TextOutRight(canvas, textRight, ClampToInt(std::int64_t(volume.Top) + std::int64_t(i) * third - 6),
                     ZorControl::KLineFrame::VolumeAxisText(MaxVolume, i));
    // Only the bold flag is taken back; the canvas keeps Arial at size 9 for whatever is drawn
    // next.
    QFont font = canvas.font();
    font.setBold(false);
    canvas.setFont(font);
}

void TGraphHistory::DrawTitle()
{
    QPainter& canvas = *Canvas;
    const QString title = GetKLinePeriodTitle(Period);
    const int x = ClampToInt(std::int64_t(Margin[0]) + 4);
    const int y0 = ClampToInt(std::int64_t(BoundsRect.y()) + 6);
    // The font has to be selected before the metrics are taken, because the background's width and
    // height are measured from it.
    SelectSongFont(canvas, MainColor(QStringLiteral("Text")));
    const QFontMetrics metrics(canvas.font(), canvas.device());
    const QRect background = ZorControl::EdgeRect(x - 2, y0 - 1, ClampToInt(std::int64_t(x) + metrics.horizontalAdvance(title) + 2),
                                                  ClampToInt(std::int64_t(y0) + metrics.height()));
    // The background goes down before the text, reaching 2 pixels beyond it on either side; the
    // other order would cover the title.
    FillRect(canvas, background, MainColor(QStringLiteral("TitleBackgd")));
    ZorControl::textOut(canvas, x, y0 - 2, title);
}

void TGraphHistory::DrawDateSpan(int valueRight)
{
    const int first = View.ViewStartPos;
    const int last = View.ViewEndPos;
    // An empty chart or a view without a valid first bar is left without a span, which also keeps
    // GetData below from being asked for a negative first position.
    if (View.KLineLen == 0 || first < 0 || first >= View.KLineLen || last < first)
        return;
    std::int32_t firstDate = std::int32_t(KLine->GetData(first).Date);
    // An overlay chart aligned to the major chart's dates asks it for its first date.
    if (firstDate == 0 && !IsMajor && GHistKMult != 0)
        Fire(OnGetMajorCursorDate, 0, firstDate);
    // The count includes both ends: bars 10 to 12 give 3.
    const QString text =
        DateSpanText(Period, firstDate, std::int32_t(KLine->GetData(last).Date), std::int64_t(last) - first + 1);
    QPainter& canvas = *Canvas;
    canvas.setBrush(Qt::NoBrush);
    SelectSongFont(canvas, ChartColor(QStringLiteral("TitleText")));
    const std::int64_t width = ZorControl::textWidth(canvas, text);
    const std::int64_t right = ZorControl::RightEdge(BoundsRect);
    // The span is dropped rather than drawn over whatever ends at valueRight. With a right edge of
    // 800, a margin of 50 and a width of 200 the text would start at 550, so it is shown while
    // valueRight is at most 550.
    if (std::int64_t(Margin[2]) + valueRight + width > right)
        return;
    std::int64_t x = right - Margin[2] - width;
    if (IsMajor && (DockBtnType.contains(ZorControl::dbtL1) || DockBtnType.contains(ZorControl::dbtL2)))
        x -= 44;
    ZorControl::textOut(canvas, ClampToInt(x), ClampToInt(std::int64_t(BoundsRect.y()) + 4), text);
}

}  // namespace GraphKit

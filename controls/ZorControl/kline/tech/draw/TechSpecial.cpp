/*
 * Draws the indicators that are chosen by name alone: ICI, the linkage coefficients and the
 * trading line. The first two adjust a line style and use DrawLine. The trading line first asks
 * TradingLineMessage whether a notice must take its place, then has its data checked by
 * hasTradingLine, and only then is drawn with the colours from TradingLineBars. That function
 * returns one entry per visible bar, so entry k belongs to bar ViewStartPos + k.
 */
#include "ZorControl/kline/tech/draw/detail/TechSpecial.h"

#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/general/paint/RoundReal.h"
#include "ZorControl/kline/tech/draw/TechAxis.h"
#include "ZorControl/kline/tech/draw/TechLines.h"
#include "ZorControl/kline/tech/model/TechPaneData.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <QPainter>

namespace ZorControl::TechDraw {

namespace {

// Texts shown to the user: the indicator is for Shanghai and Shenzhen A shares only; the red-green
// triangle entry has to be clicked first; the indicator is for daily bars only.
const QString NotAShareText = QStringLiteral("“红绿三角”与“操盘线”目前仅适用于沪深A股");
const QString SelectRedGreenText = QStringLiteral("请点击核心功能-红绿三角下的“红绿三角”以显示该指标");
const QString DayOnlyText = QStringLiteral("该指标只适用于日K线");

// The height of the ICI and linkage scales: R.Bottom - R.Top - T - D.
int fullLineHeight(const TTechPaneData& pane)
{
    const auto& r = pane.PaneRect;
    // Two pixels more than LineHeight, and the same height as BarScale uses.
    return r.Bottom - r.Top - pane.TechTitleHeight - pane.RectDateHight;
}

void drawICI(QPainter& canvas, TTechPaneData& pane)
{
    pane.MinIndiPos = 0;
    DrawTechCoor(canvas, pane, QStringLiteral("d"));
    TLineStyle style = LineStyle(pane, 0);
    style.Scale.Height = float(fullLineHeight(pane));
    DrawLine(canvas, pane, 0, 0, style);
}

void drawLinkage(QPainter& canvas, TTechPaneData& pane)
{
    DrawTechCoor(canvas, pane, QStringLiteral("out_market"));
    if (const auto names = pane.Hooks.DrawLinkageNames)
        names(canvas);
    // Set after the axis and the names are drawn, so those still see the earlier range, but before
    // LinkLineStyle, which copies the limits. The new range remains in the pane afterwards. At
    // height 100 a coefficient of 0.5 lies (100 - 50) / 2 = 25 pixels below the top.
    pane.MaxTech = 1.0F;
    pane.MinTech = -1.0F;
    pane.MinIndiPos = 0;
    for (const auto& [line, color] : {std::pair{0, pane.Color_MA0}, std::pair{1, pane.Color_MA1}}) {
        TLineStyle style = LinkLineStyle(pane, color);
        style.Scale.Height = float(fullLineHeight(pane));
        DrawLine(canvas, pane, line, 0, style);
    }
}

bool hasTradingLine(const TTechPaneData& pane)
{
    // drawTradingLine relies on these conditions: it takes the front line, divides by the range
    // and indexes from ViewStartPos, while TradingLineBars would start a negative position at 0.
    if (pane.TechValue.empty() || !(pane.MaxTech > pane.MinTech) || pane.ViewStartPos < 0)
        return false;
    const int length = int(pane.TechValue.front().size());
    return length >= pane.ViewEndPos + 1 && length >= pane.ViewStartPos + 1;
}

// The trading line: one polyline per run of one colour; a segment takes the colour of the bar it starts at.
void drawTradingLine(QPainter& canvas, const TTechPaneData& pane)
{
    const auto& r = pane.PaneRect;
    const float height = float(r.Bottom - r.Top - pane.RectDateHight - pane.TechTitleHeight - 2);
    const float range = pane.MaxTech - pane.MinTech;
    const int top = r.Top + pane.TechTitleHeight + 1;
    const auto& values = pane.TechValue.front();
    // Values are not limited to the range here, unlike in TLineScale::Y. With Max 20, Min 10 and
    // height 100, a value of 15 lies 50 pixels below top.
    const auto y = [&](int i) { return top + RoundReal((pane.MaxTech - values[std::size_t(i)]) / range * height); };
    const std::vector<TTradingLineBar> bars = TradingLineBars(pane);
    QPolygon run;
    TColor runColor = bars.empty() ? 0 : bars.front().Color;
    for (int k = 0; k < int(bars.size()); ++k) {
        const int i = pane.ViewStartPos + k;
        const QPoint point(pane.BarX(i), y(i));
        // The point is added before the colour test, so it closes the old run as well. For colours
        // R, R, G, G the red run covers points 0, 1, 2 and the green one points 2, 3.
        run.append(point);
        const bool last = k + 1 == int(bars.size());
        if (last || bars[std::size_t(k)].Color != runColor) {
            DrawPolyline(canvas, run, runColor);
            // The new run starts at the point that ended the old one, which leaves no gap at the
            // colour change.
            run = {point};
            runColor = bars[std::size_t(k)].Color;
        }
        if (bars[std::size_t(k)].Marked) {
            canvas.setPen(QPen(colorOf(bars[std::size_t(k)].Color), 0, Qt::DotLine));
            canvas.drawLine(point.x(), r.Top, point.x(), r.Bottom - 1);
        }
    }
}

void drawTradingIndicator(QPainter& canvas, TTechPaneData& pane)
{
    // The axis is drawn in every case, also beneath a message or when there is no line to show.
    DrawTechCoor(canvas, pane, QString());
    const QString message = TradingLineMessage(pane);
    if (!message.isEmpty())
        DrawPaneMessage(canvas, pane, message);
    else if (hasTradingLine(pane))
        drawTradingLine(canvas, pane);
}

}  // namespace

// True means that the name was recognised, not that a line was painted.
bool DrawSpecialIndicator(QPainter& canvas, TTechPaneData& pane)
{
    const QString& name = pane.GetTechName();
    if (name == u"ICI")
        drawICI(canvas, pane);
    else if (name == QStringLiteral("联动系数"))
        drawLinkage(canvas, pane);
    else if (name == QStringLiteral("操盘线"))
        drawTradingIndicator(canvas, pane);
    else
        return false;
    return true;
}

std::optional<QString> RedGreenAddressWorkPos()
{
    const auto addresses = ZorPlugInterface::AddressServices.get();
    const auto item = addresses ? addresses->GetAddressItemByName(QStringLiteral("红绿三角"), 1) : nullptr;
    // Without the service or the item there is no position to report; TradingLineMessage then
    // skips its selection test.
    if (!item)
        return std::nullopt;
    return item->GetIsWorkAddressPos();
}

QString TradingLineMessage(const TTechPaneData& pane)
{
    // The order sets the priority: only the first condition that fails is reported, and an empty
    // result lets the line be drawn.
    if (!pane.IsAStock())
        return NotAShareText;
    const auto workPos = RedGreenAddressWorkPos();
    if (workPos && *workPos != QStringLiteral("选中红绿三角"))
        return SelectRedGreenText;
    if (pane.Period != hpDay)
        return DayOnlyText;
    return {};
}

std::vector<TTradingLineBar> TradingLineBars(const TTechPaneData& pane)
{
    std::vector<TTradingLineBar> bars;
    const int first = std::max(pane.ViewStartPos, 0);
    const int last = pane.ViewEndPos;
    if (first > last)
        return bars;
    bars.reserve(std::size_t(last - first + 1));
    const auto& triangles = pane.RedGreen;
    // Without usable triangles each bar gets the line's own colour and no mark.
    if (pane.IndiFirstDate <= 0 || pane.IndiKingAlert || triangles.empty()) {
        bars.assign(std::size_t(last - first + 1), {pane.GetTechColor(0), false});
        return bars;
    }
    const auto colorOfFlag = [&pane](bool red) { return red ? pane.Color_PriceUp : pane.Color_PriceDown; };
    // Bars before the first triangle take the colour opposite to it: if its TradeFlag is 1, they
    // get Color_PriceDown.
    const TColor beforeFirst = colorOfFlag(triangles.front().TradeFlag != 1);
    // Index of the latest triangle reached, -1 while there is none. It only moves forward, so
    // triangles and bars must both be in ascending date order.
    int current = -1;
    for (int i = first; i <= last; ++i) {
        // A bar beyond HisData gets date 0, which reaches no further triangle, so it keeps the
        // current colour.
        const std::int64_t date = i < int(pane.HisData.size()) ? pane.HisData[std::size_t(i)].Date : 0;
        // Catches up on triangles from before the view; of several due by one bar, the last
        // decides. With flag 1 on day 3 and flag 0 on day 6, day 2 is down, days 3 to 5 are up and
        // days 6 and 7 down, with marks on 3 and 6.
        while (current + 1 < int(triangles.size()) &&
               RedGreenDay(triangles[std::size_t(current + 1)].TriggerDateTime) <= date)
            ++current;
        if (current < 0) {
            bars.push_back({beforeFirst, false});
            continue;
        }
        const auto& triangle = triangles[std::size_t(current)];
        // Only a bar of the triangle's own day is marked; if that day has no bar, the colour still
        // changes at the next one.
        bars.push_back({colorOfFlag(triangle.TradeFlag == 1), RedGreenDay(triangle.TriggerDateTime) == date});
    }
    return bars;
}

void DrawPaneMessage(QPainter& canvas, const TTechPaneData& pane, const QString& text)
{
    const auto& r = pane.PaneRect;
    Canvas::SelectFont(canvas, QStringLiteral("宋体"), 9, false, pane.Color_Normal);
    // Centred over the whole pane rectangle, title and date areas included.
    canvas.drawText(EdgeRect(r.Left, r.Top, r.Right, r.Bottom), Qt::AlignCenter | Qt::TextSingleLine,
                    text);
}

}  // namespace ZorControl::TechDraw

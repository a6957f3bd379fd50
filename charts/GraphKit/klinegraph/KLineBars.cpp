/*
 * Draws the bars of the price area in one of three styles, together with their volume bars, the
 * Quan marks, the labels of the highest and lowest price and the line helpers shared with the
 * moving averages. DrawKLine is the entry and its order of calls is the stacking order, since
 * later steps paint over earlier ones. Each style builds a TBarPainter for one pass, asks CanDraw,
 * then walks First to Last; the painter holds the geometry, the bar span and the pixel writer for
 * that walk. Prices and volumes become rows through the geometry and VolumeY.
 */
#include "GraphKit/klinegraph/GraphHistory.h"
#include "GraphKit/klinegraph/KLinePassDraw.h"

#include "GraphKit/datamodule/MinuteGraphDM.h"
#include "GraphKit/drawing/Canvas.h"
#include "GraphKit/graphbase/detail/ThemeColors.h"
#include "GraphKit/klinemarks/MarkPaint.h"

#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/general/paint/Fonts.h"
#include "ZorControl/general/paint/RoundReal.h"
#include "ZorControl/kline/bars/PixelSink.h"
#include "ZorControl/kline/bars/MaxMinLabels.h"
#include "ZorControl/kline/chartstate/KLineChartState.h"
#include "ZorControl/kline/overlays/QuanMarks.h"
#include "classlib/DelphiFormat.h"

#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cstdint>
#include <vector>

// The bars of the K-line graph's price area and their volume bars, drawn
// through ZorControl's pixel writer as ZorControl's K-line control draws its
// own (bars/BarPasses.cpp). The differences are noted where they are made.
namespace GraphKit {

using ZorControl::ClampToInt;

namespace {

constexpr ZorControl::TColor MaxMinLabelColor = 0xC0C0C0;   // silver

QRgb RgbOf(ZorControl::TColor color)
{
    return ZorControl::colorOf(color).rgb();
}

// A flat candle rises as bar 0 and when the previous close is not above its
// close; ZorControl's candles use the same rule.
bool CandleRises(TBarSpan bars, std::size_t i)
{
    // Example for a flat bar: closing at 10.00 after a close of 10.00 it rises, after a close of
    // 10.20 it falls. Testing i == 0 first keeps bars[i - 1] from being read before the start of
    // the span.
    const THisDataItem& bar = bars[i];
    if (bar.Close != bar.Open)
        return bar.Close > bar.Open;
    return i == 0 || bars[i - 1].Close <= bar.Close;
}

// Columns of one bar: its wick and body edges (Windows edges, right outside).
struct TBarColumn {
    int X;
    int Left;
    int Right;
};

// Where the volume bar of a narrow falling bar ends: candles reach one pixel
// below the area as ZorControl's bars do; American bars and the close line
// stop at the area's bottom like the rising ones.
enum class TNarrowFall { BelowBottom, AtBottom };

// Lives for one drawing pass: it refers to the graph and takes its geometry and bar span once, so
// the graph and its bars must stay unchanged while it is in use.
class TBarPainter {
public:
    // Members are initialised in the order of their declaration, so geometry_ and bars_ must stay
    // declared ahead of first_ and last_, which are computed from them. The visible range is cut
    // to the bars that exist: a view of 95 to 120 over 100 bars gives 95 to 99. With no bars last_
    // is at most -1, so the range is empty.
    TBarPainter(TGraphHistory& graph, QPainter& canvas)
        : graph_(graph),
          sink_(canvas),
          geometry_(graph.Geometry()),
          bars_(graph.KLine->GetBars()),
          first_(std::max(geometry_.ViewStartPos, 0)),
          last_(std::min<std::int64_t>(geometry_.ViewEndPos, std::int64_t(bars_.size()) - 1)),
          wide_(geometry_.KLineStep > 8),
          volumes_(graph.KLineDisplayMode == kdmKVT || graph.KLineDisplayMode == kdmKV)
    {
    }

    // Has to hold before the walk, because Bar and Column do no range check of their own.
    bool CanDraw() const { return geometry_.HasPriceScale() && first_ <= last_; }
    int First() const { return first_; }
    int Last() const { return int(last_); }
    const THisDataItem& Bar(int i) const { return bars_[std::size_t(i)]; }
    TBarSpan Bars() const { return bars_; }
    bool Wide() const { return wide_; }
    int Y(float price) const { return geometry_.PriceY(price); }
    ZorControl::KLineBars::TPixelSink& Sink() { return *sink_; }

    TBarColumn Column(int i) const
    {
        // The right edge is exclusive: a left edge of 40 with a candle width of 7 covers columns
        // 40 to 46.
        const int left = geometry_.SlotX(i);
        return {geometry_.CentreX(i), left, ClampToInt(std::int64_t(left) + geometry_.CandleWidth)};
    }

    // Up bars framed, down bars filled; narrow bars a line at the centre.
    void VolumeBar(int i, bool up, TNarrowFall narrowFall)
    {
        if (!volumes_)
            return;
        const TPixelRect& area = geometry_.VolumeRect;
        const int top = VolumeY(area, graph_.MaxVolume, Bar(i).Volume);
        // VolumeY answers -1 when there is no volume scale, and this test turns that into no bar
        // at all.
        if (top <= 0)
            return;
        const TBarColumn column = Column(i);
        const QRgb color = RgbOf(up ? graph_.Colors.CandleUp : graph_.Colors.CandleDown);
        // The rectangles leave out their bottom edge, so one row more is needed for the bar to
        // cover the row at area.Bottom.
        const int below = ClampToInt(std::int64_t(area.Bottom) + 1);
        if (wide_) {
            if (up)
                Sink().FrameRect(column.Left, top, column.Right, below, color);
            else
                Sink().FillRect(column.Left, top, column.Right, below, color);
            return;
        }
        // narrowFall matters only here; wide bars have already returned and end at the same edge
        // whatever the caller passed.
        const bool toBelow = !up && narrowFall == TNarrowFall::BelowBottom;
        Sink().VertLine(column.X, top, toBelow ? below : area.Bottom, color);
    }

    // The American bars' and the close line's direction: a flat bar takes
    // the nearest earlier bar's (ZorControl calls every flat bar up there).
    bool AmericanRises(int i) const
    {
        const THisDataItem& bar = Bar(i);
        if (bar.Close != bar.Open)
            return bar.Close > bar.Open;
        return graph_.KLine->GetIsUpAtPos(i);
    }

private:
    TGraphHistory& graph_;
    ZorControl::KLineBars::TCanvasSink sink_;
    const TKLineGeometry geometry_;
    const TBarSpan bars_;
    const int first_;
    const std::int64_t last_;
    // A slot must be wider than 8 pixels to count as wide; at exactly 8 the bar is still a single
    // line.
    const bool wide_;
    const bool volumes_;
};

// Up candles are filled like down ones (ZorControl leaves them hollow); a
// filled Windows rectangle covers the same pixels as its outline.
void DrawCandleBody(TBarPainter& bars, const TBarColumn& column, int yOpen, int yClose, QRgb color)
{
    // With equal rows a rectangle would have no height and cover nothing, so a flat body becomes a
    // line. Otherwise min and max put the upper row first whichever way the price moved.
    if (yOpen == yClose)
        bars.Sink().HorzLine(column.Left, column.Right, yOpen, color);
    else
        bars.Sink().FillRect(column.Left, std::min(yOpen, yClose), column.Right, std::max(yOpen, yClose), color);
}

void DrawOneCandle(TBarPainter& bars, int i, bool up, QRgb color)
{
    const THisDataItem& bar = bars.Bar(i);
    const TBarColumn column = bars.Column(i);
    const int yHigh = bars.Y(bar.High);
    const int yLow = bars.Y(bar.Low);
    // A narrow bar shows only its high to low range, so open and close are not needed and the body
    // is skipped.
    if (!bars.Wide()) {
        bars.Sink().VertLine(column.X, yHigh, yLow, color);
        return;
    }
    const int yOpen = bars.Y(bar.Open);
    const int yClose = bars.Y(bar.Close);
    // A rising candle's wick is drawn in two pieces around the body, high to close and open to
    // low. A falling one's runs the whole length first and the body is painted over it.
    if (up) {
        bars.Sink().VertLine(column.X, yHigh, yClose, color);
        DrawCandleBody(bars, column, yOpen, yClose, color);
        bars.Sink().VertLine(column.X, yOpen, yLow, color);
    } else {
        bars.Sink().VertLine(column.X, yHigh, yLow, color);
        DrawCandleBody(bars, column, yOpen, yClose, color);
    }
}

struct TQuanMarkColors {
    ZorControl::TColor Quan;
    ZorControl::TColor Up;
    ZorControl::TColor Down;
};

// Method 0 marks the events up to the reference date in the down colour,
// method 1 those from it on in the up colour; the others are not marked.
std::optional<ZorControl::TColor> QuanMarkColor(TUseQuanMethod method, std::int32_t referenceDate,
                                                std::uint32_t exDate, const TQuanMarkColors& colors)
{
    const bool referenced = referenceDate != 0;
    switch (method) {
    case TUseQuanMethod::Forward:
        // With a reference date of 500, events dated 400 or 500 get Down and one dated 501 gets
        // Quan; with no reference date every event gets Quan. The unsigned event date is widened
        // so that it is compared with the signed reference by value.
        return referenced && std::int64_t(exDate) <= referenceDate ? colors.Down : colors.Quan;
    case TUseQuanMethod::Backward:
        return referenced && std::int64_t(exDate) >= referenceDate ? colors.Up : colors.Quan;
    default:
        return std::nullopt;
    }
}

}  // namespace

int VolumeY(const TPixelRect& area, float maxVolume, float volume)
{
    // Written as a negated comparison so that a NaN maximum is turned away along with zero and
    // negative ones. Callers must treat -1 as no position.
    if (!(maxVolume > 0))
        return -1;
    // The largest volume lands on area.Top and zero on area.Bottom. With Top 200, Bottom 300, a
    // maximum of 1000 and a volume of 250 the offset is (100000 - 25000) / 1000 = 75, giving row
    // 275. The offset is clamped before rounding so that an outsized volume still converts to an
    // integer.
    const float height = float(std::int64_t(area.Bottom) - area.Top);
    const double offset = double(height * maxVolume - height * volume) / maxVolume;
    return ClampToInt(std::int64_t(area.Top) + ZorControl::RoundReal(std::clamp(offset, -1e9, 1e9)));
}

void DrawPassLine(QPainter& canvas, std::span<const QPoint> points, ZorControl::TColor color, bool antialiased)
{
    if (points.empty())
        return;
    if (!antialiased) {
        ZorControl::KLineBars::TCanvasSink sink(canvas);
        (*sink).Polyline(points, RgbOf(color));
        return;
    }
    canvas.setPen(QPen(ZorControl::colorOf(color), 1));
    // The loop does not update penPos itself; it relies on AntialiasedLineTo moving it to the end
    // of each segment so that the segments join. A single point gives no segment and draws
    // nothing.
    QPoint penPos = points.front();
    for (const QPoint& point : points.subspan(1))
        AntialiasedLineTo(canvas, penPos, point.x(), point.y());
}

void TGraphHistory::DrawKLine()
{
    if (KLineDisplayMode == kdmT)
        return;
    // The marks are limited to daily charts of non-index codes and come before the bars, which
    // therefore paint over them.
    if (!IsIndex && Period == THistoryPeriod::Day)
        DrawQuan();
    switch (KLineType) {
    case ktCandle: DrawCandle(); break;
    case ktAmerican: DrawAmerican(); break;
    case ktSingle: DrawSingle(); break;
    }
    // The labels take the extremes and positions held by KLine; the graph's own MaxPrice and
    // MinPrice are the ends of the scale they are placed on.
    if (GetScopeStatType() == sstNone)
        DrawMaxMinPrice(KLine->MaxPrice, KLine->MinPrice, KLine->MaxPricePos, KLine->MinPricePos);
    if (TechName != QStringLiteral("联动系数"))
        DrawMA();
    // Shapes and their alerts are drawn last, on top of the averages, and only for daily bars. The
    // colours are read once so that both calls use the same set.
    if (KShapeEngineType != KSNone && Period == THistoryPeriod::Day) {
        const TMarkColors colors = ReadMarkColors();
        DrawKShape(*Canvas, Geometry(), KLine->GetBars(), StockShape, KShapeState(), colors, KShapeInfoPos);
        DrawKShapeAlert(*Canvas, Geometry(), KLine->GetBars(), KLine->GetTechMarketData(), MinIndiPos, KShapeState(),
                        colors);
    }
}

void TGraphHistory::DrawCandle()
{
    TBarPainter bars(*this, *Canvas);
    // A lone bar 0 of a code not drawn before waits for the next pass.
    if (bars.First() == 0 && bars.Last() == 0 && CodeNum != SkipCodeNum) {
        // Storing the code lets the next pass for it get past the test above. This comes before
        // CanDraw, so the one skipped pass is used up even when there is no price scale yet.
        SkipCodeNum = CodeNum;
        return;
    }
    // The family is changed on the shared canvas before CanDraw is asked, so it stays changed even
    // when no bar is drawn.
    QFont font = Canvas->font();
    font.setFamily(QStringLiteral("Verdana"));
    Canvas->setFont(font);
    if (!bars.CanDraw())
        return;
    for (int i = bars.First(); i <= bars.Last(); ++i) {
        // The direction is worked out once per bar, so a candle and its volume bar agree in
        // colour.
        const bool up = CandleRises(bars.Bars(), std::size_t(i));
        DrawOneCandle(bars, i, up, RgbOf(up ? Colors.CandleUp : Colors.CandleDown));
        bars.VolumeBar(i, up, TNarrowFall::BelowBottom);
    }
}

void TGraphHistory::DrawAmerican()
{
    // Only the high to low range and the close are shown, and the price bar has one colour
    // whichever way it moved; the direction is visible in the volume bar alone.
    TBarPainter bars(*this, *Canvas);
    if (!bars.CanDraw())
        return;
    for (int i = bars.First(); i <= bars.Last(); ++i) {
        const THisDataItem& bar = bars.Bar(i);
        const TBarColumn column = bars.Column(i);
        const int yHigh = bars.Y(bar.High);
        const int yLow = bars.Y(bar.Low);
        if (bars.Wide()) {
            const QRgb color = RgbOf(Colors.American);
            const int yClose = bars.Y(bar.Close);
            bars.Sink().VertLine(column.X, yHigh, yLow, color);
            // The close is a tick from the centre line to the right, one candle width long.
            bars.Sink().HorzLine(column.X, ClampToInt(std::int64_t(column.X) + CandleWidth()), yClose, color);
        } else {
            bars.Sink().VertLine(column.X, yHigh, yLow, RgbOf(ZorControl::KLineThinAmericanColor));
        }
        bars.VolumeBar(i, bars.AmericanRises(i), TNarrowFall::AtBottom);
    }
}

void TGraphHistory::DrawSingle()
{
    TBarPainter bars(*this, *Canvas);
    if (!bars.CanDraw())
        return;
    std::vector<QPoint> points;
    // The count is at least 1 here, because CanDraw has ruled out a range whose end lies before
    // its start.
    points.reserve(std::size_t(bars.Last() - bars.First() + 1));
    for (int i = bars.First(); i <= bars.Last(); ++i)
        points.emplace_back(bars.Column(i).X, bars.Y(bars.Bar(i).Close));
    const auto chart = CurrentColorSet2();
    const auto lineColor = chart ? ZorControl::TColor(chart->GetColor(QStringLiteral("PriceLine"))) : 0;
    DrawPassLine(*Canvas, points, lineColor, IsMajorDrawingForm());
    // The closes have to be collected before the line can be drawn as one piece, so the volume
    // bars get a walk of their own.
    for (int i = bars.First(); i <= bars.Last(); ++i)
        bars.VolumeBar(i, bars.AmericanRises(i), TNarrowFall::AtBottom);
}

void TGraphHistory::DrawQuan()
{
    TQuanData quan;
    DataModule().GetQuan(0, quan);
    const TBarSpan bars = KLine->GetBars();
    if (IsIndex || bars.empty() || quan.empty())
        return;
    const TKLineGeometry geometry = Geometry();
    const int top = ClampToInt(std::int64_t(geometry.KLineRect.Top) - 10);
    const int size = ZorControl::KLineOverlays::QuanTriangleSize(CandleWidth());
    const auto main = CurrentColorSet();
    // The up and down marks borrow the candle colours; only the neutral one has its own theme
    // entry, with 0 when no colour set is present.
    const TQuanMarkColors colors{main ? ZorControl::TColor(main->GetColor(QStringLiteral("Quan"))) : 0,
                                 Colors.CandleUp, Colors.CandleDown};
    QPainter& canvas = *Canvas;
    for (const TQuanDataItem& item : quan) {
        const std::optional<ZorControl::TColor> color =
            QuanMarkColor(KLine->UseQuanMethod, KLine->UseQuanDate, item.QuanDate, colors);
        if (!color)
            continue;
        for (int i = std::max(geometry.ViewStartPos, 0); i <= geometry.ViewEndPos; ++i) {
            const std::uint32_t before = i > 0 ? KLine->GetData(i - 1).Date : 0;
            // Picks the first bar that reaches the event's date, so an event between two bars goes
            // to the later one: with bars dated 10, 11 and 14, an event dated 12 is marked at 14.
            // Bar 0 has no predecessor and compares against 0, so it also takes nonzero event
            // dates earlier than its own.
            if (!(KLine->GetData(i).Date >= item.QuanDate && before < item.QuanDate))
                continue;
            const int x = geometry.CentreX(i);
            if (item.QuanTextMark != 0) {
                ZorControl::Canvas::SelectFont(canvas, canvas.font().family(), 9, false, 0xFF78B9);
                ZorControl::textOut(canvas, x, ClampToInt(std::int64_t(top) - 2), QStringLiteral("_Canvas"));
                continue;
            }
            // Method 1 mirrors the triangle to the left of the bar.
            const int dx = KLine->UseQuanMethod == TUseQuanMethod::Backward ? -size : size;
            canvas.setPen(QPen(ZorControl::colorOf(*color), 1));
            canvas.setBrush(ZorControl::colorOf(*color));
            // A right-angled triangle with a flat top and its point straight below the bar's
            // centre. With x 100, top 20 and size 6 the corners are (100,20), (106,20) and
            // (100,26); for Backward the second one is (94,20).
            canvas.drawPolygon(QPolygon({QPoint(x, top), QPoint(x + dx, top), QPoint(x, top + size)}));
        }
    }
    // Otherwise shapes drawn later on this canvas would be filled with the last mark's colour.
    canvas.setBrush(Qt::NoBrush);
}

// ZorControl's label places; the lowest label here stands on its bar's row
// like the highest, its text one pixel further from the arrow.
void TGraphHistory::DrawMaxMinPrice(float maxPrice, float minPrice, int maxPos, int minPos)
{
    const TKLineGeometry geometry = Geometry();
    if (!geometry.HasPriceScale())
        return;
    const TPixelRect& area = geometry.KLineRect;
    const int mid = ClampToInt(std::int64_t(area.Left) + (std::int64_t(area.Right) - area.Left) / 2);
    // The pattern fixes the decimals: a price of 10.5 reads 10.500 when GetISBStock() holds and
    // 10.50 otherwise.
    const QString pattern = GetISBStock() ? QStringLiteral("####0.000") : QStringLiteral("####0.00");
    QPainter& canvas = *Canvas;
    ZorControl::Canvas::SelectFont(canvas, QStringLiteral("Arial"), 9, true, MaxMinLabelColor);
    const auto label = [&](float price, int pos, int textShift) {
        // An extreme that has been scrolled out of view gets no label, and the two are tested
        // separately, so one may appear without the other.
        if (pos < geometry.ViewStartPos || pos > geometry.ViewEndPos)
            return;
        const double height = double(area.Bottom) - area.Top;
        // Measured up from the bottom on the graph's scale, which needs MaxPrice and MinPrice to
        // differ. With an area from 100 to 300 and a scale from 10 to 20, a price of 15 has an
        // offset of 100 and stands on row 200.
        const double offset = (double(price) - MinPrice) / (double(MaxPrice) - MinPrice) * height;
        const int y = ClampToInt(std::int64_t(area.Bottom) - ZorControl::RoundReal(std::clamp(offset, -1e9, 1e9)));
        const ZorControl::KLineBars::TPriceLabelPlace place =
            ZorControl::KLineBars::HighestLabelPlace(geometry.CentreX(pos), y, mid);
        DrawArrow(canvas, place.Tip.x(), place.Tip.y(), place.PointsRight, ZorControl::KLineMaxMinArrowColor);
        const QString text = classlib::formatFloat(pattern, price);
        // An arrow pointing right has its text on the left, so the text is aligned by its right
        // end there and grows away from the arrow.
        if (place.PointsRight)
            TextOutRight(canvas, place.TextX + textShift, place.TextTop, text);
        else
            ZorControl::textOut(canvas, place.TextX + textShift, place.TextTop, text);
    };
    label(maxPrice, maxPos, 0);
    label(minPrice, minPos, 1);
    // Bold is cleared for the text that follows on this canvas; the family and size selected above
    // remain.
    QFont font = canvas.font();
    font.setBold(false);
    canvas.setFont(font);
}

}  // namespace GraphKit

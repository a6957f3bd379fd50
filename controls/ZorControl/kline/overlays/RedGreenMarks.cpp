/*
 * Places the red, green and forecast markers at their day bars and paints them with their volume
 * lines. SetRedGreen and SetRedGreenFore store the data in the marker widgets, then ResetPosition
 * asks RedGreenMarkerPlace for each position, hides markers that get none and paints the rest. A
 * date stamp of 0 therefore serves to hide a marker. The labels of the highest and lowest price
 * are measured first so that markers can step aside for them.
 */
#include "ZorControl/kline/overlays/detail/RedGreenMarks.h"

#include "ZorControl/general/markers/detail/RedGreenMarkerList.h"
#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/general/paint/Fonts.h"
#include "ZorControl/kline/chartstate/KLineChartState.h"
#include "ZorControl/kline/klinedata/ExRights.h"
#include "ZorControl/kline/overlays/detail/OverlayGeometry.h"
#include "classlib/DelphiFormat.h"

#include <QPainter>
#include <QWidget>

#include <vector>

namespace ZorControl::KLineOverlays {

namespace {

constexpr int MarkerGapToBar = 15;
constexpr int MineRowTop = 32;
constexpr int LastForecastTime = 150000;  // until the close every forecast is shown

bool markersShown(const TKLineChartState& state)
{
    // One failing condition hides all the markers, the forecast included, since each is placed
    // through RedGreenMarkerPlace.
    return state.Data.HasWindow() && state.HasKPane() && state.IsAStock && state.Data.GetPeriod() == hpDay &&
           state.IndiFirstDate > 0 && !state.IndiKingAlert;
}

// The label of the extreme price at bar, as the bars draw it: beside the
// wick, on the side towards the pane's middle.
QRect extremeLabel(const TKLineChartState& state, const QPainter& canvas, int bar, float price, int above)
{
    const TKLineView& view = state.Data.View;
    // An extreme price outside the window has no label. The null rectangle intersects nothing, so
    // no marker is pushed aside for it.
    if (bar < view.ViewStartPos || bar > view.ViewEndPos)
        return {};
    const QString text = classlib::formatFloat(state.ISBStock ? u"####0.000" : u"####0.00", price);
    const int width = textWidth(canvas, text);
    const int height = Canvas::TextHeight(canvas, text);
    const int x = state.BarX(bar);
    const int top = PriceYFromBottom(state, price) - above;
    const TPixelRect& pane = state.Geometry.KLineRect;
    // In a pane from 0 to 800 with a text 40 wide, a bar at 600 gets a label from 545 to 600, and
    // a bar at 200 one from 200 to 253.
    if (x > (pane.Left + pane.Right) / 2)
        return EdgeRect(x - width - 15, top, x, top + height);
    return EdgeRect(x, top, x + width + 13, top + height);
}

TExtremeLabels extremeLabels(const TKLineChartState& state, QPainter& canvas)
{
    if (state.ScopeStatType != sstNone || !HasPriceScale(state) || !state.Data.HasWindow())
        return {};
    // Selected before the labels are measured, because their width and height depend on the font.
    Canvas::SelectFont(canvas, QStringLiteral("Arial"), 9, true, state.Colors.Color_Normal);
    const TKLinePriceScale& scale = state.Data.Scale;
    return {extremeLabel(state, canvas, scale.MaxPricePos, scale.MaxPriceValue, 3),
            extremeLabel(state, canvas, scale.MinPricePos, scale.MinPriceValue, 15)};
}

void place(const TKLineChartState& state, TRedGreenHintControl& marker, const TExtremeLabels& labels)
{
    const auto at =
        RedGreenMarkerPlace(state, marker.GetDateTime(), marker.GetRedGreenType(), marker.size(), labels);
    if (at)
        marker.move(*at);
    marker.setVisible(at.has_value());
}

// The forecast sits under a red marker of its day, one marker height lower.
void placeForecast(const TKLineChartState& state, TRedGreenHintControl& forecast, const TExtremeLabels& labels)
{
    place(state, forecast, labels);
    // isHidden tells whether the marker itself was hidden. isVisible would also be false while the
    // chart is not on screen, and the marker would then be skipped.
    if (forecast.isHidden())
        return;
    const std::int64_t day = RedGreenDay(forecast.GetDateTime());
    for (const QPointer<TRedGreenHintControl>& marker : state.Data.RedGreenMarkers) {
        if (marker && marker->GetRedGreenType() == rgtRed && RedGreenDay(marker->GetDateTime()) == day) {
            // The forecast is placed below the low just like a red marker, so on the same day the
            // two would coincide without this step.
            forecast.move(forecast.x(), forecast.y() + forecast.height());
            return;
        }
    }
}

void paintLine(const TKLineChartState& state, QPainter& canvas, const TRedGreenHintControl& marker)
{
    const auto mode = state.Data.GetKLineDisplayMode();
    if (!state.ShowRedGreenLines || marker.GetRedGreenType() == rgtFore || (mode != kdmKVT && mode != kdmKV))
        return;
    const TColor color =
        marker.GetRedGreenType() == rgtRed ? state.Colors.Color_PriceUpColor : state.Colors.Color_PriceDownColor;
    const QRect at = marker.geometry();
    const TPixelRect& volume = state.Geometry.VolumeRect;
    Canvas::DotVertLineT(canvas, at.left() + at.width() / 2, 1, color, volume.Top, volume.Bottom);
}

std::vector<TRedGreenHintControl*> allMarkers(const TKLineChartState& state)
{
    std::vector<TRedGreenHintControl*> markers;
    for (const QPointer<TRedGreenHintControl>& marker : state.Data.RedGreenMarkers)
        if (marker)
            markers.push_back(marker);
    // Added last, so the forecast is painted over the red and green markers.
    if (state.ForecastMarker)
        markers.push_back(state.ForecastMarker);
    return markers;
}

void reprice(TKLineChartState& state)
{
    const TKLineData& data = state.Data;
    for (const QPointer<TRedGreenHintControl>& marker : data.RedGreenMarkers)
        if (marker)
            marker->SetPrice(ExRights::RedGreenQuanPrice(marker->GetDateTime(), marker->GetPriceOrg(), data.Quan,
                                                         data.GetUseQuanMethod(), data.UseQuanDate));
}

void setUp(TRedGreenHintControl& marker, const TRedGreenTriangle& triangle)
{
    // Flag 1 means red, and any other value is taken as green.
    const bool red = triangle.TradeFlag == 1;
    marker.SetDateTime(qint64(triangle.TriggerDateTime));
    marker.SetPriceOrg(triangle.TriggerPrice);
    marker.SetHintWindowPos(red ? hwpDown : hwpUp);
    marker.SetRedGreenType(red ? rgtRed : rgtGreen);
}

}  // namespace

std::optional<QPoint> RedGreenMarkerPlace(const TKLineChartState& state, qint64 stamp, TRedGreenType type, QSize size,
                                          const TExtremeLabels& labels)
{
    if (stamp <= 0 || !markersShown(state))
        return std::nullopt;
    const int bar = WindowBarOf(state, RedGreenDay(std::uint64_t(stamp)));
    if (bar < 0)
        return std::nullopt;
    const THisDataItem& item = state.Data.HisData[bar];
    const int left = state.BarX(bar) - size.width() / 2;
    const bool green = type == rgtGreen;
    // Green sits above the high and everything else, the forecast included, below the low. With
    // the high at y 200 and a marker 20 high, top is 200 - 20 - 15 = 165. With the low at y 300 it
    // is 315.
    int top = green ? PriceY(state, item.High) - size.height() - MarkerGapToBar : PriceY(state, item.Low) + MarkerGapToBar;
    const QRect label = green ? labels.Highest : labels.Lowest;
    // A marker that would cover the extreme price label moves past it: green ends at the label's
    // top edge, the others start at its bottom edge.
    if (QRect(left, top, size.width(), size.height()).intersects(label))
        top = green ? label.top() - size.height() : BottomEdge(label);

    const TKLineGeometry& g = state.Geometry;
    // Keeps the marker from dropping further than the pane's bottom edge and from covering the row
    // of mine pictures. With pictures 16 high, a top under 48 is replaced by the place 3 below the
    // title.
    if (top > g.KLineRect.Bottom)
        top = g.KLineRect.Bottom;
    else if (top < state.MinePictures.MineKmBmp.height() + MineRowTop)
        top = g.TitleRect.Bottom + 3;
    return QPoint(left, top);
}

void ResetPosition(TKLineChartState& state, QPainter& canvas)
{
    const TExtremeLabels labels = extremeLabels(state, canvas);
    for (const QPointer<TRedGreenHintControl>& marker : state.Data.RedGreenMarkers)
        if (marker)
            place(state, *marker, labels);
    if (state.ForecastMarker)
        placeForecast(state, *state.ForecastMarker, labels);
    for (TRedGreenHintControl* marker : allMarkers(state)) {
        if (marker->isHidden())
            continue;
        RedGreenMarkerList::PaintAtPlace(canvas, *marker);
        paintLine(state, canvas, *marker);
    }
}

void ResetPosition(TKLineChartState& state)
{
    // Without a back buffer nothing is moved, hidden or painted, and the markers stay as they are
    // until the next call that has one.
    if (state.BackBuffer.isNull())
        return;
    QPainter canvas(&state.BackBuffer);
    ResetPosition(state, canvas);
}

void SetRedGreen(TKLineChartState& state, QWidget& chart, const TRedGreenTriangleDynArray& triangles)
{
    // The order matters: setUp stores date and original price, surplus markers are retired,
    // reprice reads what was stored, and ResetPosition then places and paints the result.
    for (std::size_t i = 0; i < triangles.size(); ++i)
        setUp(RedGreenMarkerList::MarkerAt(state.Data.RedGreenMarkers, chart, i), triangles[i]);
    RedGreenMarkerList::RetireFrom(state.Data.RedGreenMarkers, triangles.size());
    reprice(state);
    ResetPosition(state);
    chart.update();
}

void SetRedGreenFore(TKLineChartState& state, QWidget& chart, const TRedGreenTriangle& triangle, int value)
{
    // Created once with the chart as its Qt parent, and reused by later calls.
    if (!state.ForecastMarker)
        state.ForecastMarker = new TRedGreenHintControl(&chart);
    TRedGreenHintControl& forecast = *state.ForecastMarker;
    const bool shown = value <= LastForecastTime || RedGreenDay(triangle.TriggerDateTime) == state.Data.RecDate;
    // A forecast not to be shown gets stamp 0, for which there is no place, so ResetPosition hides
    // it. With value 153000 that happens unless the triangle is of the trading date.
    forecast.SetDateTime(shown ? qint64(triangle.TriggerDateTime) : 0);
    forecast.SetPrice(triangle.TriggerPrice);
    forecast.SetHintWindowPos(hwpDown);
    forecast.SetRedGreenType(rgtFore);
    forecast.SetHint(triangle.TriggerCondition);
    forecast.SetShowHint(true);
    ResetPosition(state);
    chart.update();
}

void ClearRedGreen(TKLineChartState& state, QWidget& chart)
{
    // Has to come before SetRedGreen, whose ResetPosition then hides the forecast. The widget
    // itself is kept for reuse.
    if (state.ForecastMarker)
        state.ForecastMarker->SetDateTime(0);
    SetRedGreen(state, chart, {});
}

}  // namespace ZorControl::KLineOverlays

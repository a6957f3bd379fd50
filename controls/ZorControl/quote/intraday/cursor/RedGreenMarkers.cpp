/*
 * Places the red-green marker controls over the intraday chart and paints them into its back
 * buffer with a dotted line down to the plot's bottom. SetRedGreen matches controls to triangles
 * by index, then ResetPosition asks RedGreenPosition for each marker's place, moves or hides the
 * control and paints the placed ones. FRedGreenControls and FRedGreenState in the chart are shared
 * by these steps. Placing must come before painting, because the painting reads each control's
 * geometry.
 */
#include "ZorControl/quote/intraday/cursor/detail/RedGreenMarkers.h"

#include "ZorControl/general/markers/detail/RedGreenMarkerList.h"
#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/quote/intraday/layout/detail/MinuteLayout.h"
#include "ZorControl/quote/intraday/model/detail/MinuteData.h"

#include <QPainter>

#include <algorithm>
#include <vector>

namespace ZorControl::MinuteCursor {

namespace {

// The part of the plot a marker's day occupies, before the slot's share of `width`.
struct TDaySpan {
    int start = 0;
    int width = 0;
};

std::optional<TDaySpan> daySpanOf(const TMinuteData& chart, int date)
{
    const TMinuteGeometry g = MinuteGeometry(chart);
    const int days = std::max(chart.GetMinuteGraphDays(), 1);
    if (days == 1) {
        // A history date, when set, takes the place of RecDate as the one day on the chart.
        const int shown = chart.FHisRecDate != 0 ? chart.FHisRecDate : chart.RecDate;
        if (date != shown)
            return std::nullopt;
        const int strip = ShowsCallAuction(chart) ? CallAuctionStripWidth(chart) : 0;
        return TDaySpan{g.L + strip, g.W - strip};
    }
    // Fewer days may be loaded than are asked for, so the search stops at the stored ones.
    const int stored = std::min(days, int(chart.FMultDayStockData.size()));
    for (int day = 0; day < stored; ++day) {
        // Day 0 is the rightmost: with W 600 and three days it starts at L + 401. The width stays
        // the full W because the caller divides by the slots of all days, so slot 121 of 726 adds
        // 100 pixels, half of one day's 200.
        if (chart.FMultDayStockData[day].Date == date)
            return TDaySpan{g.L + 1 + (days - day - 1) * (g.W / days), g.W};
    }
    return std::nullopt;
}

TColor lineColorOf(const TMinuteData& chart, const TRedGreenHintControl& marker)
{
    return marker.GetRedGreenType() == rgtRed ? chart.Color_PriceUp : chart.Color_PriceDown;
}

void paintMarker(const TMinuteData& chart, QPainter& canvas, TRedGreenHintControl& marker)
{
    RedGreenMarkerList::PaintAtPlace(canvas, marker);
    const QRect place = marker.geometry();
    const int bottom = MinuteGeometry(chart).plotBottom();
    Canvas::DotVertLineT(canvas, place.left() + place.width() / 2, 1, lineColorOf(chart, marker),
                              place.top() + place.height(), bottom);
}

// Shows the markers whose place is on the chart, there, and hides the others.
std::vector<TRedGreenHintControl*> placeMarkers(const TMinuteData& chart)
{
    std::vector<TRedGreenHintControl*> shown;
    for (const QPointer<TRedGreenHintControl>& marker : chart.FRedGreenControls) {
        // A QPointer turns null when its control is destroyed, for example along with its parent
        // widget.
        if (!marker)
            continue;
        const auto place = RedGreenPosition(chart, marker->GetDateTime(), marker->width());
        if (place) {
            marker->move(*place);
            shown.push_back(marker);
        }
        // Set after the move, so a marker that was hidden appears at its new place.
        marker->setVisible(place.has_value());
    }
    return shown;
}

void paintMarkers(const TMinuteData& chart, QPainter& canvas, const std::vector<TRedGreenHintControl*>& shown)
{
    for (TRedGreenHintControl* marker : shown)
        paintMarker(chart, canvas, *marker);
}

void setUp(TRedGreenHintControl& marker, const TRedGreenTriangle& triangle)
{
    // Packs day and minute into one number, which RedGreenPosition takes apart again with / 10000
    // and % 10000.
    marker.SetDateTime(RedGreenDay(triangle.TriggerDateTime) * 10000 + RedGreenMinute(triangle.TriggerDateTime));
    marker.SetPrice(triangle.TriggerPrice);
    // A trade flag other than 1 gives a green marker.
    marker.SetRedGreenType(triangle.TradeFlag == 1 ? rgtRed : rgtGreen);
    marker.SetHintWindowPos(hwpDown);
}

}  // namespace

std::optional<QPoint> RedGreenPosition(const TMinuteData& chart, qint64 dateTime, int markerWidth)
{
    if (!chart.FRedGreenState || dateTime == 0)
        return std::nullopt;
    const int date = int(dateTime / 10000);
    const auto span = daySpanOf(chart, date);
    if (!span)
        return std::nullopt;
    const int n = chart.SessionCount();
    // Two zero digits are appended for the seconds: minute 931 becomes 93100.
    const int slot = chart.Session().GetMomentOffset(int(dateTime % 10000) * 100);
    // Only the current day can have minutes still to come; markers of other days skip this check.
    if (date == chart.RecDate && chart.LastOffset < slot)
        return std::nullopt;
    // OffSet widens each day here just as it does in GetCursorDateTime.
    const int parts = (n + chart.OffSet) * std::max(chart.GetMinuteGraphDays(), 1);
    if (slot < 0 || slot > n || parts <= 0)
        return std::nullopt;
    const TMinuteGeometry g = MinuteGeometry(chart);
    // Centres the marker on its slot: start 51, width 484, slot 121 of 242 and a marker 12 wide
    // give 242 + 51 - 6 = 287.
    const int left = RoundReal(double(span->width) * slot / parts + span->start) - markerWidth / 2;
    return QPoint(left, g.priceTop());
}

// For callers already painting on the back buffer, since Qt allows only one active painter on a
// paint device at a time.
void ResetPosition(TMinuteData& chart, QPainter& canvas)
{
    paintMarkers(chart, canvas, placeMarkers(chart));
}

void ResetPosition(TMinuteData& chart)
{
    // Controls are placed or hidden even when there is no back buffer yet; only the painting is
    // skipped.
    const std::vector<TRedGreenHintControl*> shown = placeMarkers(chart);
    if (shown.empty() || chart.FBackBuffer.isNull())
        return;
    QPainter canvas(&chart.FBackBuffer);
    paintMarkers(chart, canvas, shown);
}

void SetRedGreen(TMinuteData& chart, QWidget& chartWidget, const TRedGreenTriangleDynArray& triangles)
{
    for (std::size_t i = 0; i < triangles.size(); ++i)
        setUp(RedGreenMarkerList::MarkerAt(chart.FRedGreenControls, chartWidget, i), triangles[i]);
    // Runs after the loop, so with five controls and three triangles the first three are reused
    // and the last two retired before placing.
    RedGreenMarkerList::RetireFrom(chart.FRedGreenControls, triangles.size());
    ResetPosition(chart);
    chartWidget.update();
}

void ClearRedGreen(TMinuteData& chart, QWidget& chartWidget)
{
    // An empty set retires the controls from index 0 on.
    SetRedGreen(chart, chartWidget, {});
}

void SetRedGreenState(TMinuteData& chart, bool value)
{
    // Must be set first, because RedGreenPosition reads it: when false, no marker gets a place and
    // ResetPosition hides them.
    chart.FRedGreenState = value;
    ResetPosition(chart);
}

}  // namespace ZorControl::MinuteCursor

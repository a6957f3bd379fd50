/*
 * Works out where things lie on the intraday chart, in pixels. MinuteGeometry reads the data
 * rectangle, margins and grid counts from the chart, and the price scales, slot positions and day
 * columns are derived from its result. No geometry is kept between calls, so a changed rectangle
 * or grid count shows at the next call. SetGridNum stores the row counts that MinuteGeometry
 * divides the height by, so it has to run after the rectangle is set and before section heights
 * are used.
 */
#include "ZorControl/quote/intraday/layout/detail/MinuteLayout.h"

#include "ZorControl/quote/intraday/layout/MinuteGridRules.h"

#include "ZorControl/quote/intraday/model/detail/MinuteData.h"
#include "classlib/DelphiMath.h"

#include <algorithm>
#include <limits>

namespace ZorControl {

namespace {

// The two-sided range is the larger distance from the base, so both extremes fit: base 10, top
// 10.5 and bottom 9.2 give 0.8.
float rangeOf(float top, float bottom, float base, bool topOnly)
{
    return topOnly ? top - base : std::max(base - bottom, top - base);
}

TPriceScale priceScaleOf(const TMinuteGeometry& g, float base, float range)
{
    return {base, range, g.zeroY, g.section, g.top + g.MT + 1, g.bottom - g.MB - g.volumeSection - 1};
}

}  // namespace

TMinuteGeometry MinuteGeometry(const TMinuteData& chart)
{
    TMinuteGeometry g;
    const QRect& rect = chart.FDataRect;
    g.left = rect.x();
    g.top = rect.y();
    g.right = RightEdge(rect);
    g.bottom = BottomEdge(rect);
    g.ML = chart.MarginLeft();
    g.MT = chart.MarginTop();
    g.MR = chart.MarginRight();
    g.MB = chart.MarginBottom();
    g.L = g.left + g.ML;
    g.R = g.right - g.MR;
    g.W = g.R - g.L;
    g.H = g.bottom - g.MB - g.top - g.MT - chart.GetBotHeightEx();
    const TMinuteSections sections = MinuteSections(g.H, {chart.YGridNum, chart.YGridNumVol});
    g.section = sections.price;
    g.volumeSection = sections.bottom;
    g.zeroY = g.top + g.MT + g.section;
    return g;
}

int GetSectHeight(const TMinuteData& chart, int section)
{
    const TMinuteGeometry g = MinuteGeometry(chart);
    switch (section) {
    case 0:
    case 1: return g.section;
    case 2: return g.volumeSection;
    default: return 0;
    }
}

int DrawAreaHeight(const TMinuteData& chart)
{
    return MinuteGeometry(chart).H;
}

void SetGridNum(TMinuteData& chart)
{
    const TMinuteGeometry g = MinuteGeometry(chart);
    // The rows are chosen from the height between the margins, without taking off GetBotHeightEx
    // as H does.
    const TMinuteGridRows rows = MinuteGridRows(g.bottom - g.top - g.MT - g.MB);
    chart.YGridNum = rows.priceRows;
    chart.YGridNumVol = rows.bottomRows;
}

QRect CalcRect(const TMinuteData& chart, const QRect& client)
{
    const int days = std::max(chart.GetMinuteGraphDays(), 1);
    const int ml = chart.MarginLeft();
    const int mr = chart.MarginRight();
    const int width = client.width() - ml - mr;
    const int rest = width % days;
    // A small remainder is dropped and a larger one filled up to a whole day: with 5 days, 501
    // becomes 500 and 503 becomes 505. The result can therefore be wider than the client.
    const int plot = rest < days / 2 ? width - rest : width - rest + days;
    QRect rect = client;
    rect.setWidth(ml + plot + mr);
    return rect;
}

TPriceScale NowPriceScale(const TMinuteData& chart, float base, bool topOnly)
{
    return priceScaleOf(MinuteGeometry(chart), base, rangeOf(chart.TopPrice, chart.BottomPrice, base, topOnly));
}

TPriceScale MultNowPriceScale(const TMinuteData& chart, int code, float base, bool topOnly)
{
    // The range comes from the code's own extremes, so equal prices of two codes can lie at
    // different heights.
    const TMultMaxMinItem item = chart.GetMultMaxMin(code);
    return priceScaleOf(MinuteGeometry(chart), base, rangeOf(item.TopPrice, item.BottomPrice, base, topOnly));
}

int CalcNowPriceY(const TMinuteData& chart, float price, float base, bool topOnly)
{
    return NowPriceScale(chart, base, topOnly).Y(price);
}

int CalcMultNowPriceY(const TMinuteData& chart, int code, float price, float base, bool topOnly)
{
    return MultNowPriceScale(chart, code, base, topOnly).Y(price);
}

bool ShowsCallAuction(const TMinuteData& chart)
{
    return chart.GetTabIndex() == mtGatherCompetePrice && chart.GetMinuteGraphDays() == 1;
}

int CallAuctionStripWidth(const TMinuteData& chart)
{
    return chart.XGridNum > 0 ? MinuteGeometry(chart).W / chart.XGridNum : 0;
}

TPlotSpan TradingDaySpan(const TMinuteData& chart)
{
    const TMinuteGeometry g = MinuteGeometry(chart);
    const int strip = ShowsCallAuction(chart) ? CallAuctionStripWidth(chart) : 0;
    return {g.L + strip, g.W - strip};
}

int OneDaySlotX(const TMinuteData& chart, int slot)
{
    const int slotCount = chart.SessionCount();
    // The last slot is pinned to the right edge; the proportional formula below would leave it
    // short of that edge.
    if (slot == slotCount - 1)
        return MinuteGeometry(chart).R - 1;
    const TPlotSpan span = TradingDaySpan(chart);
    // OffSet adds parts to the axis without adding slots. With span.left 50, width 480 and 240
    // parts, slot 120 lies at 290.
    const int parts = slotCount + chart.OffSet;
    return parts > 0 ? span.left + RoundReal(double(span.width) * slot / parts) : span.left;
}

TDayColumns::TDayColumns(const TMinuteData& chart)
{
    const TMinuteGeometry g = MinuteGeometry(chart);
    days_ = std::max(chart.GetMinuteGraphDays(), 1);
    left_ = g.L + 1;
    width_ = g.W;
    dayWidth_ = g.W / days_;
    // The parts cover the days together because SlotX scales by the whole width. With W 500, 5
    // days and 250 parts a day, slot 125 lies 50 pixels into a 100-pixel day.
    parts_ = (chart.SessionCount() + chart.OffSet) * days_;
}

int DayStartX(const TMinuteData& chart, int day)
{
    return TDayColumns(chart).DayStartX(day);
}

int MultiDaySlotX(const TMinuteData& chart, int day, int slot)
{
    return TDayColumns(chart).SlotX(day, slot);
}

}  // namespace ZorControl

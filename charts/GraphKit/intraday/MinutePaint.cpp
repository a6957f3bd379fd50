// The painting passes of the intraday graph: frame, grid, price lines and volume bars.
#include "GraphKit/intraday/GraphMinuteBase.h"

#include "GraphKit/datamodule/MinuteGraphDM.h"
#include "GraphKit/intraday/detail/MinuteFrame.h"
#include "QuoteStore/module/QuoteStore.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/general/paint/Pictures.h"
#include "ZorControl/general/paint/RoundReal.h"
#include "ZorControl/general/scroller/Scroller.h"
#include "ZorControl/quote/intraday/lines/LinePen.h"

#include <QPainter>

#include <algorithm>
#include <type_traits>

namespace GraphKit {

namespace {

using ZorControl::BottomEdge;
using ZorControl::EdgeRect;
using ZorControl::RightEdge;
using ZorControl::RoundReal;

// The colour the not-available picture leaves out.
constexpr TColor NATransparent = 0xFF00FF;

// GraphKit has drawing routines of the same names and other arguments.
namespace Zc = ZorControl::Canvas;

// The range is half-open: the slot at last itself isn't looked at, and a negative last is clamped
// to an empty range that gives false. With last 3, slots 0 to 2 count, so a session whose only
// price is in its newest minute doesn't qualify yet.
template <typename TItem>
bool HasPriceBefore(const TItem* items, int last)
{
    return std::any_of(items, items + std::clamp(last, 0, int(MultDaySlotCount)),
                       [](const TItem& item) { return item.Price != 0; });
}

}  // namespace

// Runs the passes from back to front, so later ones paint over earlier ones. Some also leave state
// for the next: DrawGrid fills GridY and moves the top of DrawRect, which VolumeArea and
// DrawTechNA read afterwards. The price and volume passes expect PriceMax, PriceMin and VolMax to
// be worked out already.
void TGraphMinuteBase::Paint(QPainter& canvas)
{
    MultStockInfo.clear();  // the title adds the boxes of the names it shows
    if (OutlineOptions.contains(oloBorder))
        DrawBorder();
    if (OutlineOptions.contains(oloTitle))
        DrawTitle();
    DrawGrid();
    if (OutlineOptions.contains(oloBottomCoor))
        DrawTimeCoor();
    canvas.setPen(QPen(canvas.pen().color(), 1));
    DrawCoor();
    if (IsIndex) {
        if (MinuteGraphDays == 1 && OnDrawLingXian)
            OnDrawLingXian(DrawingForm);
        DrawIndexPrices();
    } else {
        DrawStockPrices();
    }
    // The same test makes DrawStockPrices return early, so a stock's own line is drawn once, here,
    // as one of the overlays.
    if (MultStockMode && !DataModule().GetIsAHCode(0))
        DrawOverlays();
    DrawVolume();
    // The tag positions go back to 0 before the cursor is drawn, so no position from an earlier
    // paint carries over into DrawCursor.
    if (ShowCursor) {
        TimeTagX = 0;
        ValueTagY = 0;
        DrawCursor(true);
        if (OnDrawFlyData)
            OnDrawFlyData(DrawingForm);
    }
    // True when LastMinuteIdx is negative, that is, when there is no minute to show. The tab's
    // curve and its caption are then skipped, and just the not-available picture may fill their
    // place.
    if (LastMinuteIdx + 1 < 1) {
        if (TechNA)
            DrawTechNA();
        return;
    }
    canvas.setPen(QPen(canvas.pen().color(), 1));
    DrawTabCurve();
    if (!TechNA)
        DrawBottomBotTitle(TabIndex);
}

// Works on DrawRect, whose top DrawBottomGridLines has put just under the middle line of the
// bottom area, so the grid has to be drawn first.
void TGraphMinuteBase::DrawTechNA()
{
    if (Scroller)
        Scroller->hide();
    QRect bottom;
    GetBottomRect(bottom);
    const QRect area = DrawRect.adjusted(1, 1, -1, -1);
    if (ZorControl::hasPicture(TechNABack)) {
        // Centres the picture, but never starts left of the area. With left 11 and width 300, a
        // picture 200 wide starts at 61, while one 400 wide would start at -39 and is held at 11.
        const int x = std::max(area.left() + (area.width() - TechNABack.width()) / 2, area.left());
        // The source rectangle has the size of the area and starts at the picture's top left
        // corner, so a picture larger than the area is cropped at the right and bottom instead of
        // being scaled.
        Canvas->drawImage(QPoint(x, area.top() - 1), TechNABack, QRect(QPoint(0, 0), area.size()));
    }
    if (ZorControl::hasPicture(NAInfoBitmap)) {
        QRect target(QPoint(0, 0), NAInfoBitmap.size());
        target.moveCenter(area.center());
        ZorControl::drawTransparent(*Canvas, target, NAInfoBitmap, NATransparent);
    }
}

// The previous-close and price-bottom lines are in the border colour here;
// TMinuteVcl (ZorControl's DrawBorder) draws them in its zero-line and grid colours.
void TGraphMinuteBase::DrawBorder()
{
    QPainter& canvas = *Canvas;
    const TFrame f(*this);
    const TColor border = GetBorderColor();
    // Tested again although Paint has tested it: a call from elsewhere without the option still
    // draws the inner frame and the price lines, but neither background nor outer frame.
    if (OutlineOptions.contains(oloBorder)) {
        if (Transparent) {
            canvas.setBrush(Qt::NoBrush);
        } else {
            Zc::FillRect(canvas, EdgeRect(f.L, f.T, f.R + 1, f.B + 1), GetBackgroundColor());
            Zc::FrameRect(canvas, EdgeRect(f.L, f.T - 1, f.R + 1, f.B + 1), border);
        }
    }
    Zc::FrameRect(canvas, EdgeRect(f.plotLeft, f.plotTop, f.plotRight, f.plotBottom), border);
    // The four y values form two pairs of neighbouring rows, which makes both the zero line and
    // the bottom line of the price area two pixels thick.
    for (const int y : {f.zeroY, f.zeroY + 1, f.priceBottom - 2, f.priceBottom - 1})
        Zc::HorzLine(canvas, f.plotLeft, border, f.plotRight - 1, y);
}

// The price area takes 2 * PriceRows rows of equal height and the bottom area BottomRows more.
// With 4 and 4 rows and a height of 360, each row is 30 pixels high.
void TGraphMinuteBase::DrawGrid()
{
    const int rows = 2 * PriceRows + BottomRows;
    if (rows == 0)
        return;
    QPainter& canvas = *Canvas;
    const TFrame f(*this);
    // Kept as a fraction and rounded only after multiplying by the row number, so rounding errors
    // don't add up from line to line.
    const double rowHeight = double(DrawAreaHeight()) / rows;
    const TColor grid = GetGridColor();
    // The offset from a line in the upper half to its counterpart in the lower half. With 4 rows
    // of 30 pixels, the line at 30 is repeated at 150.
    const int lowerHalf = RoundReal(PriceRows * rowHeight);
    for (int k = 1; k <= ZorControl::PriceGridLineCount(PriceRows, CompactMode); ++k) {
        const int y = f.plotTop + RoundReal(k * rowHeight);
        Zc::HorzLine(canvas, f.x0, grid, f.plotRight - 2, y);
        Zc::HorzLine(canvas, f.x0, grid, f.plotRight - 2, y + lowerHalf);
    }
    // BottomRows / 2 is an integer division made before the multiplication, so 5 rows give 2.
    // DrawBottomGridLines picks its middle row the same way, which keeps both on the same y.
    const int middleY = f.priceBottom + RoundReal(BottomRows / 2 * rowHeight);
    // Where the time lines stop: at the middle line for a tab with its own curve, at the bottom of
    // the plot when volume fills the whole bottom area.
    int timeBottom = middleY;
    if (TabIndex == mtVolume || (TabIndex == mtBuySaleAvgPrice && !TechNA))
        timeBottom = f.plotBottom - 2;
    else if (TechNA)  // the picture starts under the middle line
        timeBottom = middleY + 1;
    DrawTimeGridLines(f.plotTop + 1, timeBottom);
    DrawBottomGridLines(rowHeight);
}

// Single-day columns are all solid here; TMinuteVcl dots every other one
// (ZorControl's DrawGrid). Multi-day columns are dotted but at day bounds in both.
void TGraphMinuteBase::DrawTimeGridLines(int top, int bottom)
{
    QPainter& canvas = *Canvas;
    const TFrame f(*this);
    const TColor grid = GetGridColor();
    // With a caption strip, the solid lines resume BotHeightEx pixels below their first end,
    // leaving the strip free. Under TechNA they don't resume, because the picture takes that
    // place.
    const bool continued = BotHeightEx >= 1 && !TechNA;
    const auto line = [&](int x, bool dotted) {
        if (dotted)
            Zc::DotVertLineT(canvas, x, 1, grid, top, bottom);
        else
            Zc::VertLine(canvas, x, grid, top, bottom);
        if (continued && !dotted)
            Zc::VertLine(canvas, x, grid, bottom + BotHeightEx, f.plotBottom - 2);
    };
    // A single foreign exchange day is divided into twelfths, whatever the value of TimeCoorCount.
    // The x of each line is kept in GridX: with W 600, the third entry is plotLeft + 150.
    if (GetIsForeignExchange() && MinuteGraphDays <= 1) {
        line(f.plotLeft, false);
        for (int c = 1; c <= int(GridX.size()); ++c) {
            GridX[std::size_t(c - 1)] = f.plotLeft + RoundReal(double(c) * f.W / 12);
            line(GridX[std::size_t(c - 1)], false);
        }
        return;
    }
    const int columns = TimeCoorCount * MinuteGraphDays;
    // Column 0 would fall on the left frame line, so only compact mode draws it. The solid lines
    // of a multi-day graph meet the day bounds when TimeCoorCount is 4: with 3 days there are 12
    // columns, and 4 and 8 are solid.
    for (int k = CompactMode ? 0 : 1; k < columns; ++k)
        line(f.plotLeft + RoundReal(double(k) * f.W / columns), MinuteGraphDays > 1 && k % 4 != 0);
}

// Row k is stored in GridY[k - 1]. With priceBottom 250, 4 rows of 30 pixels and a strip of 16,
// the lines lie at 280 and 310, the strip ends at 326, and the last line moves down to 356.
void TGraphMinuteBase::DrawBottomGridLines(double rowHeight)
{
    QPainter& canvas = *Canvas;
    const TFrame f(*this);
    const TColor grid = GetGridColor();
    const int middle = BottomRows / 2;
    const bool split = TabIndex != mtVolume && TabIndex != mtBuySaleAvgPrice;
    // Every entry starts at 0, and the rows that get no line keep that value: the last one, and
    // under TechNA those below the middle.
    GridY.assign(std::size_t(std::max(BottomRows, 0)), 0);
    int extra = 0;
    for (int k = 1; k < BottomRows; ++k) {
        const int y = f.priceBottom + RoundReal(k * rowHeight) + extra;
        GridY[std::size_t(k - 1)] = y;
        Zc::HorzLine(canvas, f.x0, grid, f.plotRight - 2, y);
        if (k != middle)
            continue;
        // The picture covers the lower part, so the remaining lines are left out once DrawRect
        // starts under the middle line.
        if (TechNA) {
            DrawRect.setTop(y + 1);
            return;
        }
        if (split) {  // the caption strip of the tab's curve starts here
            DrawRect.setTop(y + 1);
            // Applies to the rows still to come, so the lines below the strip move down by its
            // height.
            extra = BotHeightEx;
            Zc::HorzLine(canvas, f.x0, grid, f.plotRight - 2, y + BotHeightEx);
            if (LastMinuteIdx >= 0)
                DrawBottomExScale(y);
        }
    }
}

// Minutes are spread by W / count, and the session's last minute is put on the right edge, which
// that division wouldn't reach. With x0 50, W 480 and 240 minutes, minute 120 lies at 290.
int TGraphMinuteBase::MinuteX(int minute) const
{
    const TFrame f(*this);
    const int count = Session().GetTimeCount();
    if (minute == count - 1)
        return f.plotRight - 1;
    return count > 0 ? RoundReal(f.x0 + double(minute) * f.W / count) : f.x0;
}

void TGraphMinuteBase::DrawStockPrices()
{
    TMinuteGraphDM& module = DataModule();
    if (MultStockMode && !module.GetIsAHCode(0))
        return;  // the own code is drawn among the overlays
    // In compact mode the code goes on below and draws today alone, even when several days are
    // set.
    if (MinuteGraphDays >= 2 && !CompactMode) {
        DrawMultDaysStockPrices();
        return;
    }
    const auto stock = module.GetStockData(Slot());
    const TLocadStockNowData now = stock ? stock->GetNowData() : TLocadStockNowData{};
    const auto items = stock ? stock->GetMinuteDataItems() : nullptr;
    // The stock's own series only decides whether there is anything to draw; the values come from
    // the day buffer, where day 0 is the newest day. Without a previous close there is no base for
    // the scale.
    if (!items || items->empty() || now.PrevClose == 0)
        return;
    const TStockMinuteDataItem* today = days_->StockDays[0].Items;
    const TFrame f(*this);
    const auto y = [scale = NowPriceScale(now.PrevClose, false)](float price) { return scale.Y(price); };
    ZorControl::TSeriesTrace trace;
    // LastMinuteIdx can pass the end of the day buffer, so the last index is held to its final
    // slot.
    trace.last = std::min(LastMinuteIdx, int(MultDaySlotCount) - 1);
    trace.x = [this](int minute) { return MinuteX(minute); };
    trace.y = y;
    // The average line is left out in one case: a code for which GetIsLevle2 holds, with an
    // opening price but no current price.
    if (!module.GetIsLevle2(Slot()) || now.NowPrice != 0 || now.TodayOpen == 0) {
        ZorControl::TLinePen pen(*Canvas, GetVolumeLineXColor());
        pen.MoveTo(f.x0, y(today[0].AvePrice));
        trace.value = [today](int minute) { return today[minute].AvePrice; };
        ZorControl::TraceSeries(pen, trace);
    }
    if (HasPriceBefore(today, LastMinuteIdx)) {
        ZorControl::TLinePen pen(*Canvas, GetPriceLineColor());
        // Draws a vertical stroke at the left edge from the first minute's price to the opening
        // price, and the trace goes on from there.
        pen.MoveTo(f.x0, y(today[0].Price));
        pen.LineTo(f.x0, y(now.TodayOpen));
        // Emptied only when a price line is about to be traced; otherwise the earlier points stay.
        Mines.clear();
        MineX.clear();
        trace.value = [today](int minute) { return today[minute].Price; };
        ZorControl::TraceSeries(pen, trace);
    }
    CheckSelBuyAvgPrice(f.x0, f.W);
}

void TGraphMinuteBase::DrawIndexPrices()
{
    if (MultStockMode)
        return;
    if (MinuteGraphDays >= 2 && !CompactMode) {
        DrawMultDaysIndexPrices();
        return;
    }
    if (!RefIndexData)
        return;
    const TLocadIndexNowData now = RefIndexData->GetNowData();
    const TIndexMinuteDataItem* today = days_->IndexDays[0].Items;
    // Besides the three quote values, at least one slot of the whole day buffer has to hold a
    // positive price.
    if (now.PrevClose == 0 || now.TodayOpen == 0 || now.NowPrice == 0 ||
        !std::any_of(today, today + MultDaySlotCount, [](const auto& item) { return item.Price > 0; }))
        return;
    const TFrame f(*this);
    const int count = Session().GetTimeCount();
    ZorControl::TSeriesTrace trace;
    trace.last = std::min(LastMinuteIdx, int(MultDaySlotCount)) - 1;  // the forming minute is left out
    trace.x = [span = ZorControl::TMinuteSpan{f.x0, f.W, f.plotRight - 1}, count, last = LastMinuteIdx](int minute) {
        return ZorControl::IndexMinuteX(span, minute, count, last);
    };
    const auto upY = [scale = NowPriceScale(now.PrevClose, true)](float price) { return scale.Y(price); };
    {
        ZorControl::TLinePen pen(*Canvas, GetPriceLineColor());
        // Begins at the opening price and strokes to the first minute, the reverse of the order
        // used for a stock.
        pen.MoveTo(f.x0, upY(now.TodayOpen));
        pen.LineTo(f.x0, upY(today[0].Price));
        Mines.clear();
        MineX.clear();
        trace.y = upY;
        trace.value = [today](int minute) { return today[minute].Price; };
        ZorControl::TraceSeries(pen, trace);
    }
    // The unweighted line reuses the positions and the last minute of the trace above and swaps
    // only the values and the scale. If the first minute has no unweighted price, the line starts
    // at the previous close.
    if (IsNoQuanIndex()) {
        const auto y = [scale = NowPriceScale(now.PrevClose, false)](float price) { return scale.Y(price); };
        ZorControl::TLinePen pen(*Canvas, GetVolumeLineXColor());
        pen.MoveTo(f.x0, y(today[0].NPrice != 0 ? today[0].NPrice : now.PrevClose));
        trace.y = y;
        trace.value = [today](int minute) { return today[minute].NPrice; };
        ZorControl::TraceSeries(pen, trace);
    }
}

// Day 0 is the newest and stands rightmost. With W 600 and 3 days, days 0, 1 and 2 start at x0 +
// 400, x0 + 200 and x0.
int TGraphMinuteBase::DayLeft(int day) const
{
    const TFrame f(*this);
    const int days = ShownDays();
    return f.x0 + f.W / days * (days - day - 1);
}

void TGraphMinuteBase::TraceDay(int day, int last, TColor color, const std::function<float(int)>& value,
                                const std::function<int(float)>& y)
{
    const TFrame f(*this);
    // The number of minutes across all shown days, so a day's line fills its own share of the
    // width. With 240 minutes, 3 days and W 720, one minute is one pixel.
    const double parts = double(Session().GetTimeCount()) * ShownDays();
    const int left = DayLeft(day);
    ZorControl::TSeriesTrace trace;
    trace.last = std::min(last, int(MultDaySlotCount) - 1);
    trace.value = value;
    trace.x = [left, width = f.W, parts](int minute) { return RoundReal(left + minute * width / parts); };
    trace.y = y;
    trace.rightmost = f.plotRight - 2;
    ZorControl::TLinePen pen(*Canvas, color);
    pen.MoveTo(left, y(value(0)));
    ZorControl::TraceSeries(pen, trace);
}

void TGraphMinuteBase::DrawMultDaysStockPrices()
{
    Mines.clear();
    MineX.clear();
    const auto stock = DataModule().GetStockData(0);
    const float base = stock ? stock->GetNowData().PrevClose : 0;
    const int count = Session().GetTimeCount();
    // All days share one scale based on the current previous close, so their prices can be
    // compared across the day bounds.
    const auto y = [scale = NowPriceScale(base, false)](float price) { return scale.Y(price); };
    for (int d = 0; d < ShownDays(); ++d) {
        const TMultDayStockDataItem& day = days_->StockDays[std::size_t(d)];
        // A record without a date is empty. Its place in the graph stays blank, and the other days
        // don't move up.
        if (day.Date == 0)
            continue;
        DayLastIdx = d == 0 ? LastMinuteIdx : count - 1;
        const TStockMinuteDataItem* items = day.Items;
        // Only today can still be without a price, so only today is tested. The average line is
        // drawn either way.
        if (d != 0 || HasPriceBefore(items, LastMinuteIdx))
            TraceDay(d, DayLastIdx, ThemeColors.PriceLine, [items](int minute) { return items[minute].Price; }, y);
        TraceDay(d, DayLastIdx, GetAvePriceColor(), [items](int minute) { return items[minute].AvePrice; }, y);
    }
    const TFrame f(*this);
    CheckSelBuyAvgPrice(f.x0, f.W);
}

// The position i of a code also selects its colour, its day buffers and its range record. Without
// the code service, every code is handled as a stock.
void TGraphMinuteBase::DrawOverlays()
{
    const auto codes = ZorPlugInterface::CodeNumServices.get();
    for (int i = 0; i < MinuteGraphOverlays; ++i) {
        const QString& code = MultStock[std::size_t(i)];
        if (code.isEmpty())
            continue;
        if (codes && codes->IsIndex(code))
            DrawMultStockMultDaysIndexPrices(code.toInt(), GetOverlayColor(i), i);
        else
            DrawMultStockMultDaysStockPrices(code.toInt(), GetOverlayColor(i), i);
    }
}

// Shared by the stock and index overlays. The security shown by the graph itself gets the price
// line colour and, for stocks, the average line as well; the others get just a price line in their
// overlay colour.
template <typename TDay>
void TGraphMinuteBase::DrawOverlayDays(const TMinuteDayBuffers::TOverlay<TDay>& block, TColor color, bool upOnly,
                                       std::int32_t moment, float prevClose)
{
    const std::int32_t code = block.CodeNum;
    const bool own = code == CodeNum;
    // Today's end comes from the overlay's own moment, not from LastMinuteIdx. An offset below 0
    // becomes 0, and HasPriceBefore then leaves today out.
    const int todayLast = std::max(Session().GetMomentOffset(moment), 0);
    const int count = Session().GetTimeCount();
    const auto y = [scale = MultNowPriceScale(prevClose, upOnly, code)](float price) { return scale.Y(price); };
    for (int d = 0; d < ShownDays(); ++d) {
        const TDay& day = block.Days[std::size_t(d)];
        if (day.Date == 0 || (d == 0 && !HasPriceBefore(day.Items, todayLast)))
            continue;
        const auto* items = day.Items;
        const int last = d == 0 ? todayLast : count - 1;
        TraceDay(d, last, own ? ThemeColors.PriceLine : color, [items](int minute) { return items[minute].Price; }, y);
        if constexpr (std::is_same_v<TDay, TMultDayStockDataItem>) {
            if (own)
                TraceDay(d, last, GetAvePriceColor(), [items](int minute) { return items[minute].AvePrice; }, y);
        }
    }
    if (std::is_same_v<TDay, TMultDayStockDataItem> && own)
        CheckSelBuyAvgPrice(DayLeft(0), TFrame(*this).W / ShownDays());
}

void TGraphMinuteBase::DrawMultStockMultDaysStockPrices(std::int32_t codeNum, TColor color, int overlay)
{
    const auto store = QuoteStore::QuoteStore5.get();
    if (!store || overlay < 0 || overlay >= MinuteGraphOverlays)
        return;
    const auto& block = days_->OverlayStock[std::size_t(overlay)];
    const auto stock = store->GetStockData(codeNum);
    // The block may still hold the days of another code. Nothing is drawn until its CodeNum
    // matches, so one security's prices never appear on the scale of another.
    if (block.CodeNum == codeNum && stock)
        DrawOverlayDays(block, color, false, stock->GetMoment(), stock->GetNowData().PrevClose);
}

void TGraphMinuteBase::DrawMultStockMultDaysIndexPrices(std::int32_t codeNum, TColor color, int overlay)
{
    const auto store = QuoteStore::QuoteStore5.get();
    if (!store || overlay < 0 || overlay >= MinuteGraphOverlays)
        return;
    const auto& block = days_->OverlayIndex[std::size_t(overlay)];
    const auto index = store->GetIndexData(codeNum);
    // Same check as for stocks, but with an upOnly scale, whose range is measured from the close
    // to the top alone.
    if (block.CodeNum == codeNum && index)
        DrawOverlayDays(block, color, true, index->GetMoment(), index->GetNowData().PrevClose);
}

// Gives the y of the bars' foot and the height they may take. Outside the volume layouts the foot
// is the middle line found in GridY, so this is valid only after DrawGrid.
std::pair<int, int> TGraphMinuteBase::VolumeArea()
{
    const TFrame f(*this);
    if (TabIndex == mtVolume || (TabIndex == mtBuySaleAvgPrice && !TechNA))
        return {f.plotBottom - 1, GetSectHeight(2)};
    // GridY starts at row 1, so the middle row of 4 is entry 1. If GridY is too short, the bottom
    // of the price area serves as the foot.
    const std::size_t middle = std::size_t(std::max(BottomRows / 2 - 1, 0));
    const int base = middle < GridY.size() ? GridY[middle] : f.priceBottom;
    QRect bottom;
    GetBottomRect(bottom);
    return {base, DrawRect.top() - bottom.top() + BotHeightEx};
}

// Held to base - height - 1 at the top; TMinuteVcl's bars (ZorControl's
// VolumeBars) stop one pixel lower, at the height itself, and stand at the
// price line's minute x rather than 2 pixels left of the volume step.
void TGraphMinuteBase::DrawVolumeBar(ZorControl::Canvas::TLineBatch& bars, int x, float volume, int base,
                                     int height) const
{
    // VolMax mustn't be 0, which DrawVolume checks, and std::clamp needs a height of at least -1.
    // With volume 500, VolMax 1100, height 110 and base 400, the bar reaches up to 350.
    const int y = std::clamp(base - RoundReal(volume / VolMax * height), base - height - 1, base);
    bars.AddWindowsLine({x, y}, {x, base});
}

void TGraphMinuteBase::DrawVolume()
{
    if (VolMax == 0)
        return;
    if (MinuteGraphDays >= 2) {
        DrawMultDaysVolume();
        return;
    }
    const TFrame f(*this);
    const auto [base, height] = VolumeArea();
    const int count = Session().GetTimeCount();
    // The loop stops before this index, so the minute at LastMinuteIdx gets no bar.
    const int last = std::min(LastMinuteIdx, int(VolumeBuf.size()));
    Zc::TLineBatch bars(*Canvas, Zc::ThinPen(GetAvePriceColor()));
    // The step divides by count - 1, hence the test for more than one minute. With 241 minutes and
    // W 480, minute 120 lies at x0 + 238.
    for (int i = 0; i < last && count > 1; ++i) {
        const float volume = VolumeBuf[std::size_t(i)];
        if (volume != 0)
            DrawVolumeBar(bars, f.x0 + RoundReal(double(i) / (count - 1) * f.W) - 2, volume, base, height);
    }
}

void TGraphMinuteBase::DrawMultDaysVolume()
{
    const TFrame f(*this);
    const auto [base, height] = VolumeArea();
    const int days = ShownDays();
    const int count = Session().GetTimeCount();
    const double parts = double(count - 1) * days;
    // A session of one minute or less has no step to divide by.
    if (parts <= 0)
        return;
    Zc::TLineBatch bars(*Canvas, Zc::ThinPen(GetVolumeLineXColor()));
    for (int d = 0; d < days; ++d) {
        const std::int32_t date = IsIndex ? days_->IndexDays[std::size_t(d)].Date : days_->StockDays[std::size_t(d)].Date;
        if (date == 0)
            continue;
        const int left = DayLeft(d);
        if (d == 0)
            MultDayLeft = left;
        // Held inside the day's volume array because the loop below includes this index. A
        // LastMinuteIdx of -1 leaves today without bars.
        DayLastIdx = std::min(d == 0 ? LastMinuteIdx : count - 1, MinuteGraphDaySlots - 1);
        const auto& volumes = days_->DayVolumes[std::size_t(d)];
        for (int j = 0; j <= DayLastIdx; ++j) {
            const int x = left + RoundReal(j / parts * f.W);
            // Bars that rounding would push onto the right frame are dropped.
            if (volumes[std::size_t(j)] != 0 && x <= f.plotRight - 2)
                DrawVolumeBar(bars, x, volumes[std::size_t(j)], base, height);
        }
    }
}

}  // namespace GraphKit

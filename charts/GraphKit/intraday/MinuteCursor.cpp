// The intraday graph's cursor: the XOR crosshair, its time and value tags and
// the hover record of the cursor minute. ZorControl's intraday chart has its
// own cursor over its chart model (quote/intraday/cursor); both XOR with the
// same pixel primitive. The day and minute of a cursor position, the tags'
// sizes and colours and the hover values differ between the two, as noted below.
#include "GraphKit/intraday/GraphMinuteBase.h"

#include "GraphKit/datamodule/MinuteGraphDM.h"
#include "GraphKit/drawing/CursorTags.h"
#include "GraphKit/intraday/detail/MinuteFrame.h"

#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/general/paint/Fonts.h"
#include "ZorControl/general/paint/RoundReal.h"
#include "ZorControl/general/paint/XorPixels.h"
#include "ZorShare100/DigitUtils.h"
#include "classlib/DelphiFormat.h"

#include <QPainter>

#include <algorithm>
#include <cstdint>

namespace GraphKit {

namespace {

using ZorControl::BottomEdge;
using ZorControl::EdgeRect;

// The tags are the chart base's cursor tags (CursorTags.h), as the K-line
// graph's; their sizes are the intraday graph's own.
constexpr int TimeTagWidth = 34;
constexpr int TagHeight = 14;
constexpr int ValueTagWidth = 47;

// The traded amount of a minute from the day's running totals: the whole
// first minute, then the rise on the minute before; never below 0.
template <typename TItem>
float MinuteDelta(const TItem* items, int minute, float TItem::*total)
{
    if (minute == 0)
        return items[0].*total;
    return std::max(items[minute].*total - items[minute - 1].*total, 0.0F);
}

bool HasThreeDecimals(int marketType)
{
    for (const int type : {1, 2, 8, 11, 12, 18})
        if (marketType == type)
            return true;
    return false;
}

// The bottom of the price area, from the first two lines of the bottom area's grid.
int PriceAreaBottom(const std::vector<int>& gridY)
{
    return gridY.size() >= 2 ? 2 * gridY[0] - gridY[1] : 0;
}

// A value between the top of a scale at `top` and `bottom`; held at the top above it.
double RisingScaleAt(int y, int top, int bottom, double max)
{
    if (y < top)
        return max;
    return bottom > top ? double(bottom - y) / (bottom - top) * max : 0;
}

}  // namespace

void TGraphMinuteBase::GetCursorDateTime(int& day, int& minute) const
{
    day = 0;
    minute = 0;
    const std::int64_t count = Session().GetTimeCount();
    const std::int64_t days = std::max(MinuteGraphDays, 1);
    if (count <= 0)
        return;
    const std::int64_t all = count * days;
    std::int64_t at = std::max(CursorPos, 0);
    if (at > all - days)
        at = days == 1 ? count - 1 : all - 1;
    minute = int(at % count);
    day = int(days * (all - at - 1) / all);
}

void TGraphMinuteBase::SetFlyData(int day, int minute)
{
    TMinuteGraphDM& module = DataModule();
    FlyData = TMinuteFlyData{};  // a minute past the day records shows no values of the one before
    FlyData.TimeText = Session().GetOffSetStr(minute);
    FlyData.PreClose = module.GetPreClose(0);
    if (day < 0 || day >= MinuteGraphMaxDays || minute < 0 || minute >= MinuteGraphDaySlots)
        return;
    if (IsIndex) {
        const TIndexMinuteDataItem* items = days_->IndexDays[std::size_t(day)].Items;
        FlyData.Price = items[minute].Price;
        FlyData.Volume = MinuteDelta(items, minute, &TIndexMinuteDataItem::Volume);
        FlyData.Amount = MinuteDelta(items, minute, &TIndexMinuteDataItem::Amount);
        FlyData.ThreeDecimals = false;
    } else {
        const TStockMinuteDataItem* items = days_->StockDays[std::size_t(day)].Items;
        TStockMinuteDataItem at = items[minute];
        if (LastMinuteIdx >= MinuteGraphDaySlots) {  // a longer day than the records hold
            const auto live = module.GetStockMinuteDataItems(0);
            at = live && minute < int(live->size()) ? (*live)[std::size_t(minute)] : TStockMinuteDataItem{};
        }
        FlyData.Price = at.Price;
        FlyData.AvePrice = at.AvePrice;
        const auto stock = module.GetStockData(0);
        const TLocadStockNowData now = stock ? stock->GetNowData() : TLocadStockNowData{};
        FlyData.High = now.TodayHigh;
        FlyData.Low = now.TodayLow;
        FlyData.Volume = MinuteDelta(items, minute, &TStockMinuteDataItem::Volume);
        FlyData.ThreeDecimals = HasThreeDecimals(module.GetMarkType(0));
    }
    FlyData.Change = FlyData.Price > 0 && FlyData.PreClose > 0 ? FlyData.Price - FlyData.PreClose : 0;
}

float TGraphMinuteBase::CursorMinutePrice(int day, int minute)
{
    if (minute < 0 || minute >= MinuteGraphDaySlots || day < 0 || day >= MinuteGraphMaxDays)
        return 0;
    if (MinuteGraphDays > 1)
        return IsIndex ? days_->IndexDays[std::size_t(day)].Items[minute].Price
                       : days_->StockDays[std::size_t(day)].Items[minute].Price;
    const auto priceAt = [minute](const auto& items) {
        return items && minute < int(items->size()) ? (*items)[std::size_t(minute)].Price : 0.0F;
    };
    TMinuteGraphDM& module = DataModule();
    return IsIndex ? priceAt(module.GetIndexMinuteDataItems(0)) : priceAt(module.GetStockMinuteDataItems(0));
}

// The cursor follows a key's move to the price of its minute before it is
// drawn, so that its line and its value tag show that price at once.
void TGraphMinuteBase::DrawCursor(bool showTags)
{
    if (!Canvas)
        return;
    int day = 0;
    int minute = 0;
    GetCursorDateTime(day, minute);
    SetFlyData(day, minute);
    if (KeyMoved)
        CursorY = PriceMax > 0 ? CalcNowPriceY(FlyData.PreClose, CursorMinutePrice(day, minute), IsIndex) : 0;
    const TFrame f(*this);
    if (CursorX <= f.plotLeft)
        CursorX = f.plotLeft;
    else if (CursorX >= f.plotRight)
        CursorX = f.plotRight - 2;
    if (CursorY <= f.plotTop)
        CursorY = f.plotTop;
    else if (CursorY >= f.plotBottom)
        CursorY = f.plotBottom - 1;
    int bottom = f.plotBottom - 1;
    if (TechNA) {  // the crosshair stays above the not-available picture
        QRect area;
        GetBottomRect(area);
        bottom = DrawRect.top() - 1;
        CursorY = std::min(CursorY, DrawRect.top() - 1);
    }
    XorCrosshair(bottom);
    if (showTags) {
        DrawTimeTag(minute);
        DrawHLeaf();
    }
    KeyMoved = false;
}

// The lines end before `bottom` and R - m2 - 2, as a Windows pen does.
void TGraphMinuteBase::XorCrosshair(int bottom)
{
    QImage* image = ZorControl::XorTarget(*Canvas);
    if (!image)
        return;
    const TFrame f(*this);
    const QRgb bits = ZorControl::colorOf(ThemeColors.Cursor).rgb() & 0x00FFFFFF;
    const auto horizontal = [&](int y) { ZorControl::XorPixels(*image, f.plotLeft, f.plotRight - 3, y, y, bits); };
    const auto vertical = [&](int x) { ZorControl::XorPixels(*image, x, x, f.plotTop + 1, bottom - 1, bits); };
    if (LastHorzY != 0)
        horizontal(LastHorzY);
    horizontal(CursorY);
    LastHorzY = CursorY;
    if (LastVertX != 0)
        vertical(LastVertX);
    vertical(CursorX);
    LastVertX = CursorX;
}

bool TGraphMinuteBase::ShowsTags()
{
    return ShowTimeTags && !GetDragFlyData();
}

// The old tag is repainted by the owner's next full paint, which draws the
// new one; the tag is drawn at the new place at once (the full paint draws it
// there too).
void TGraphMinuteBase::DrawTimeTag(int minute)
{
    if (!ShowsTags())
        return;
    const TFrame f(*this);
    const int y = f.plotBottom - 1;
    if (TimeTagX != 0)
        RepaintCursorTagArea(DrawingForm, EdgeRect(TimeTagX, y - 1, TimeTagX + TimeTagWidth + 2, y + TagHeight + 1));
    int x = std::max(f.L, CursorX);
    if (x + TimeTagWidth > f.plotRight - TimeTagWidth)
        x -= TimeTagWidth;
    const QRect tag(x, y, TimeTagWidth, TagHeight);
    if (tag.intersects(FlyRect)) {
        TimeTagX = 0;
        return;
    }
    FillCursorTag(*Canvas, tag);
    SelectCursorTagFont(*Canvas, ThemeColors.Highlight);
    ZorControl::textOut(*Canvas, x + 2, y, Session().GetOffSetStr(minute));
    TimeTagX = x;
}

void TGraphMinuteBase::DrawHLeaf()
{
    if (!ShowsTags() || !Canvas)
        return;
    const TFrame f(*this);
    const auto tagAt = [&f](int y) { return EdgeRect(f.plotLeft - ValueTagWidth + 1, y - TagHeight, f.plotLeft + 1, y); };
    if (ValueTagY != 0)
        RepaintCursorTagArea(DrawingForm, tagAt(ValueTagY));
    const QRect tag = tagAt(CursorY);
    if (tag.intersects(FlyRect)) {
        ValueTagY = 0;
        return;
    }
    const bool inBottomArea = CursorY > PriceAreaBottom(GridY);
    const double value = HLeafValue();
    const bool whole = (inBottomArea && TabIndex != mtVolPercent) || IsIndex;
    const QString text = whole ? ZorShare100::TDigitUtils::FmtVolume(ZorControl::RoundReal(value))
                               : classlib::formatFloat(u"#0.00", value);
    FillCursorTag(*Canvas, tag);
    SelectCursorTagFont(*Canvas, ThemeColors.Highlight);
    ZorControl::Canvas::TextOutRight(*Canvas, f.plotLeft + 1 - 2, text, CursorY - TagHeight);
    ValueTagY = CursorY;
}

// The value at CursorY: a price above the bottom area, in it the volume or
// the tab curve's scale. ZorControl's value label (HLeafText) shows volume in
// the upper half of a split bottom area; here the tab's scale covers it all.
double TGraphMinuteBase::HLeafValue() const
{
    const TFrame f(*this);
    const int g = PriceAreaBottom(GridY);
    if (CursorY <= g) {
        if (MinuteGraphDays > 1 && KeyMoved)
            return FlyData.Price;
        const int span = g - f.plotTop;
        return span != 0 ? double(g - CursorY) * (PriceMax - PriceMin) / span + PriceMin : PriceMin;
    }
    if (TabIndex == mtVolume || (TabIndex == mtBuySaleAvgPrice && !TechNA)) {
        const int h = GetSectHeight(2);
        return VolMax != 0 && h != 0 ? double(g + h - CursorY) * VolMax / h / 100 : 0;
    }
    if (TechNA)
        return 0;
    QRect curve;
    GetBottomRectEx(curve);
    const int top = curve.top();
    const int bottom = BottomEdge(curve);
    switch (TabIndex) {
    case mtBuySaleVol: return RisingScaleAt(CursorY, top, bottom, BuySaleVolMax);
    case mtVolPercent: return RisingScaleAt(CursorY, top, bottom, VolPercentMax);
    case mtUpDownCount: {
        const int half = (bottom - top) / 2;
        if (half <= 0)
            return 0;
        const double value = double(GetUpDownZeroPos() - CursorY) / half * UpDownMax;
        return std::clamp(value, -double(UpDownMax), double(UpDownMax));
    }
    default: return 0;
    }
}

}  // namespace GraphKit

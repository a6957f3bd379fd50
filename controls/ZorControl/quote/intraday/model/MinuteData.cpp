/*
 * Holds the state the intraday chart is drawn from and guards access to it. The constructor fills
 * the slot series and minute arrays with zeros; the page then stores quotes, series, overlay codes
 * and markers by index, and drawing reads them back. An index outside its range makes a setter do
 * nothing, and a getter return a neutral value or leave its argument as it was. Quotes and minute
 * series can be written to all six slots, but their readers also stop at MaxMultStock, so that
 * limit decides what is visible.
 */
#include "ZorControl/quote/intraday/model/detail/MinuteData.h"

#include <algorithm>

namespace ZorControl {

// The order must follow TMinuteTab: GetTabName uses the enum value as the index, and MinuteTabOf
// turns a position back into the enum.
const std::array<QString, MinuteTabCount> MINUTE_TAB_NAME{
    QStringLiteral("分时量"), QStringLiteral("买卖均价"), QStringLiteral("买卖总量"),
    QStringLiteral("量比 "),  QStringLiteral("涨跌家数"), QStringLiteral("集合竞价")};

namespace {

template <typename Item>
std::shared_ptr<std::vector<Item>> zeroSeries(int count)
{
    // Each call allocates a separate vector, so no two slots share a series. A negative count
    // gives an empty one.
    return std::make_shared<std::vector<Item>>(std::max(count, 0), Item{});
}

// Ten empty days of `minutes` zeroed items each, in the days' own storage:
// the chart starts the days over on every update.
template <typename Days>
void clearMultiDays(Days& days, int minutes)
{
    days.resize(MinuteMaxDays);
    for (auto& day : days) {
        day.Loaded = 0;
        day.CodeNum = 0;
        day.Date = 0;
        // The count must not be negative, since the cast to size_t would make it huge;
        // InitMultMinuteData clamps it first.
        day.Items.assign(std::size_t(minutes), {});
    }
}

}  // namespace

TMinuteData::TMinuteData()
{
    FVolumes.assign(std::max(SessionCount(), 0), 0.0F);
    for (auto& series : FStockMinuteData)
        series = zeroSeries<TStockMinuteDataItem>(ZorShare100::AShareDay::SlotCount);
    for (auto& series : FIndexMinuteData)
        series = zeroSeries<TIndexMinuteDataItem>(ZorShare100::AShareDay::SlotCount);
    FL2RealMinInfos.resize(ZorShare100::AShareDay::SlotCount);
    FPriceLineColors.assign(MinuteSlotCount, 0);
    // The margins have their initial values before this body runs, so the box starts at x 2, y 25.
    FFlyDataRect = QRect(QPoint(2, MarginTop()), QSize(60, 176));
}

// The scroller lives on the page's form but reports to this chart.
TMinuteData::~TMinuteData()
{
    // The QPointer turns null if the form has already destroyed the scroller, and deleting null
    // does nothing.
    delete FScroller.data();
}

int TMinuteData::MainCodeNumber() const
{
    // Code "600000" gives 600000 on Shanghai, while "000001" elsewhere gives 1000001, so equal
    // digits on two markets stay distinct. Text that is not a number counts as 0.
    const int sixDigits = codeNum_.toInt() % 1000000;
    return IsSHCode ? sixDigits : 1000000 + sixDigits;
}

int TMinuteData::GetMargin(int index) const
{
    return index >= 0 && index < int(margins_.size()) ? margins_[index] : 0;
}

// --- Colours ------------------------------------------------------------------

TColor TMinuteData::GetAvePriceColor() const { return IsSpecialColor ? 0x0096FF : Color_AvePrice; }
TColor TMinuteData::GetBorderColor() const { return IsSpecialColor ? Color_GridXColor : Color_Border; }
TColor TMinuteData::GetGridColor() const { return IsSpecialColor ? Color_GridXColor : Color_GridColor; }
TColor TMinuteData::GetPriceDownXColor() const { return IsSpecialColor ? 0x008000 : Color_PriceDown; }
TColor TMinuteData::GetPriceLineColor() const { return IsSpecialColor ? 0 : Color_PriceLine; }
TColor TMinuteData::GetPriceSameXColor() const { return IsSpecialColor ? 0 : Color_PriceSame; }
TColor TMinuteData::GetPriceUpXColor() const { return IsSpecialColor ? 0x5050FF : Color_PriceUp; }
TColor TMinuteData::GetVolumeLineXColor() const { return IsSpecialColor ? 0x00B4FF : Color_VolumeLine; }

TColor TMinuteData::ColorByPriceEx(float base, float price) const
{
    // The comparison is exact, with no tolerance. A NaN on either side fails both tests and gets
    // the down colour.
    if (price > base)
        return Color_PriceUp;
    return price == base ? Color_PriceSame : Color_PriceDown;
}

// --- Inputs -------------------------------------------------------------------

void TMinuteData::SetStockNowData(int slot, const TLocadStockNowData& data)
{
    // Writing ignores MaxMultStock: with a limit of 3, slot 5 is stored here but GetStockNowData
    // does not return it until the limit is raised.
    if (validSlot(slot))
        FStockNowData[slot] = data;
}

// For an unreadable slot the caller's record keeps its old contents, so initialise it before the
// call.
void TMinuteData::GetStockNowData(int slot, TLocadStockNowData& data) const
{
    if (readableSlot(slot))
        data = FStockNowData[slot];
}

void TMinuteData::SetIndexNowData(int slot, const TLocadIndexNowData& data)
{
    if (validSlot(slot))
        FIndexNowData[slot] = data;
}

void TMinuteData::GetIndexNowData(int slot, TLocadIndexNowData& data) const
{
    if (readableSlot(slot))
        data = FIndexNowData[slot];
}

void TMinuteData::SetFStockMinuteData(int slot, TStockMinuteSeries items)
{
    // The slot takes over this reference and drops its previous one. A null series is stored as it
    // is, so readers of the slot must allow for null.
    if (validSlot(slot))
        FStockMinuteData[slot] = std::move(items);
}

void TMinuteData::SetIndexMinuteData(int slot, TIndexMinuteSeries items)
{
    if (validSlot(slot))
        FIndexMinuteData[slot] = std::move(items);
}

TStockMinuteSeries TMinuteData::GetStockMinuteData(int slot) const
{
    return readableSlot(slot) ? FStockMinuteData[slot] : nullptr;
}

TIndexMinuteSeries TMinuteData::GetIndexMinuteData(int slot) const
{
    return readableSlot(slot) ? FIndexMinuteData[slot] : nullptr;
}

void TMinuteData::SetL2RealMinInfosLength(int length)
{
    // Entries below the new length keep their values. SetL2RealMinInfos does not grow the list, so
    // set the length before writing entries.
    FL2RealMinInfos.resize(std::max(length, 0));
}

void TMinuteData::SetL2RealMinInfos(int index, const TL2RealMinInfo& info)
{
    if (index >= 0 && index < int(FL2RealMinInfos.size()))
        FL2RealMinInfos[index] = info;
}

void TMinuteData::GetL2RealMinInfo(int index, TL2RealMinInfo& info) const
{
    if (index >= 0 && index < int(FL2RealMinInfos.size()))
        info = FL2RealMinInfos[index];
}

void TMinuteData::SetL2IndexRealMinInfos(int index, const TL2IndexRealMinInfo& info)
{
    // Unlike the stock list, this array has a fixed length of one A-share day, so there is no
    // length to set first.
    if (index >= 0 && index < int(FL2IndexRealMinInfos.size()))
        FL2IndexRealMinInfos[index] = info;
}

void TMinuteData::GetL2IndexRealMinInfo(int index, TL2IndexRealMinInfo& info) const
{
    if (index >= 0 && index < int(FL2IndexRealMinInfos.size()))
        info = FL2IndexRealMinInfos[index];
}

void TMinuteData::SetMultStock(int slot, const QString& code)
{
    // Overlay codes obey MaxMultStock even on writing: raise the limit before filling a higher
    // slot, or the code is dropped.
    if (readableSlot(slot))
        FMultStock[slot] = code;
}

QString TMinuteData::GetMultStock(int slot) const
{
    return readableSlot(slot) ? FMultStock[slot] : QString();
}

void TMinuteData::SetPriceLineColor(int slot, TColor color)
{
    if (readableSlot(slot))
        FPriceLineColors[slot] = color;
}

TColor TMinuteData::GetPriceLineListColor(int slot) const
{
    return readableSlot(slot) ? FPriceLineColors[slot] : 0;
}

void TMinuteData::InitMultMaxMin()
{
    // Clears codes, names and previous closes as well as prices. The codes must be entered in
    // FMultMaxMin again before SetMultMaxMin can find them.
    FMultMaxMin.fill(TMultMaxMinItem{});
}

TMultMaxMinItem TMinuteData::GetMultMaxMin(int code) const
{
    const auto found = std::find_if(FMultMaxMin.begin(), FMultMaxMin.end(),
                                    [code](const TMultMaxMinItem& item) { return item.CodeNum == code; });
    if (found != FMultMaxMin.end())
        return *found;
    TMultMaxMinItem none;
    // The default bottom of 99999 would look like a real price. With both bounds 0,
    // ApplyOverlayRanges can tell an unknown code and skip it.
    none.BottomPrice = 0;
    return none;
}

void TMinuteData::SetMultMaxMin(int code, float top, float bottom)
{
    const auto found = std::find_if(FMultMaxMin.begin(), FMultMaxMin.end(),
                                    [code](const TMultMaxMinItem& item) { return item.CodeNum == code; });
    // An unknown code is not added; only entries that already carry the code are updated.
    if (found == FMultMaxMin.end())
        return;
    found->TopPrice = top;
    found->BottomPrice = bottom;
}

bool TMinuteData::GetMultStockIndex(int slot) const
{
    return validSlot(slot) && FMultMaxMin[slot].IsIndex;
}

void TMinuteData::SetMultStockIndex(int slot, bool isIndex)
{
    if (validSlot(slot))
        FMultMaxMin[slot].IsIndex = isIndex;
}

void TMinuteData::InitMultMinuteData()
{
    const int minutes = std::max(SessionCount(), 0);
    clearMultiDays(FMultDayIndexData, minutes);
    clearMultiDays(FMultDayStockData, minutes);
    // The overlays' days are cleared only in overlay mode; otherwise they keep what they held.
    if (!MultStockMultDays)
        return;
    for (int slot = 0; slot <= MaxMultStock && slot < MinuteSlotCount; ++slot) {
        FMultStockMultDayIndexData[slot].CodeNum = 0;
        clearMultiDays(FMultStockMultDayIndexData[slot].Days, minutes);
        FMultStockMultDayStockData[slot].CodeNum = 0;
        clearMultiDays(FMultStockMultDayStockData[slot].Days, minutes);
    }
}

void TMinuteData::SetMineInfo(int index, const QString& text)
{
    if (index < 0)
        return;
    // Fills the gap with blank lines that have no marker record, so writing index 3 of an empty
    // list leaves four lines.
    while (int(MineList.size()) <= index)
        MineList.push_back({});
    QString& line = MineList[index].Text;
    const int equals = line.indexOf(QLatin1Char('='));
    // Replaces what follows the first equals sign and keeps the name: "a=b" with text "c" becomes
    // "a=c", and a bare "a" also becomes "a=c".
    line = (equals < 0 ? line + QLatin1Char('=') : line.left(equals + 1)) + text;
}

QString TMinuteData::GetMineInfo(int index) const
{
    if (index < 0 || index >= int(MineList.size()))
        return {};
    const QString& line = MineList[index].Text;
    // Only the first equals sign separates, so "a=b=c" yields "b=c". A line without one has no
    // value.
    const int equals = line.indexOf(QLatin1Char('='));
    return equals < 0 ? QString() : line.mid(equals + 1);
}

QString TMinuteData::GetTabName(TMinuteTab tab)
{
    return tab < MinuteTabCount ? MINUTE_TAB_NAME[tab] : QString();
}

TMinuteTab MinuteTabOf(const QString& text, int tabCount)
{
    // The clamp keeps the end of the search inside the array. A count of 5 leaves out the last
    // caption, and 0 or less searches nothing and yields mtVolume.
    const auto end = MINUTE_TAB_NAME.begin() + std::clamp(tabCount, 0, MinuteTabCount);
    const auto found = std::find(MINUTE_TAB_NAME.begin(), end, text);
    return found == end ? mtVolume : TMinuteTab(found - MINUTE_TAB_NAME.begin());
}

TMinuteTab TMinuteData::GetTabIndexOf(const QString& text)
{
    return MinuteTabOf(text);
}

void TMinuteData::SetDrawPos(int a, int b)
{
    drawPos_.First = a + drawPos_.Start;
    if (drawPos_.First < 0) {
        drawPos_.Start = -a;
        drawPos_.First = 0;
    }
    drawPos_.Last = b + drawPos_.Start;
    if (drawPos_.Last > drawPos_.Limit - 1) {
        drawPos_.Last = drawPos_.Limit - 1;
        drawPos_.Start = drawPos_.Limit - b - 1;
    }
}

// --- Session ------------------------------------------------------------------

const ZorShare100::TAnceTradeTime& TMinuteData::Session() const
{
    return ZorShare100::ActiveSessionOrAShareDay(FTradeTime);
}

bool TMinuteData::GetIsForeignExchange() const
{
    // Asks the trade time factory and not the IsForiegnExchange field, which the page sets
    // separately.
    return FTradeTime.TradeTimeCate == ZorShare100::ttcOrigin &&
           FTradeTime.TradeDistType == ZorShare100::tdForeignExchage;
}

}  // namespace ZorControl

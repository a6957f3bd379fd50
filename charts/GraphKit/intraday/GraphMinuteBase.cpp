/*
 * Gathers the data for an intraday chart, keeps its display state and derives its colours and
 * geometry. Draw runs a frame in a fixed order: choose the reference index, reset the plot
 * rectangle and price extremes, fill the day buffers through SetData, then paint. Today's minutes
 * come from the live series, while earlier days and their dates come from the data centre's
 * multi-day cache, read under its lock. The up and down keys change the number of days and
 * announce it to the other pages. The geometry helpers work from BoundsRect, Margin and
 * BotHeightEx, and GetBottomRect also adjusts the shared DrawRect.
 */
#include "GraphKit/intraday/GraphMinuteBase.h"

#include "GraphKit/datamodule/MinuteGraphDM.h"
#include "GraphKit/graphbase/detail/ThemeColors.h"
#include "GraphKit/intraday/MultDayRecords.h"
#include "GraphKit/types/ChartGlobals.h"
#include "GraphKit/types/StaticData.h"

#include "QuoteStore/module/QuoteStore.h"
#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/general/scroller/Scroller.h"
#include "ZorPlugInterface/contract/Guard.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <algorithm>
#include <span>
#include <type_traits>
#include <vector>

namespace GraphKit {

namespace {

using ZorControl::BottomEdge;
using ZorControl::EdgeRect;
using ZorControl::RightEdge;

// These values hold blue in the high byte and red in the low one, so 0x0096FF is red 255, green
// 150 and blue 0.
constexpr TColor SpecialAvePrice = 0x0096FF;  // RGB(255, 150, 0)
constexpr TColor SpecialPriceUp = 0x5050FF;   // RGB(255, 80, 80)
constexpr TColor SpecialPriceDown = 0x008000; // RGB(0, 128, 0)
constexpr TColor SpecialVolumeLine = 0x00B4FF;  // RGB(255, 180, 0)
constexpr int BotExBufferWidth = 1680;

// The indexes that also draw their unweighted price line.
bool IsNoQuanIndexCode(std::int32_t codeNum)
{
    return codeNum == ShanghaiCompositeIndex || codeNum == ShenzhenComponentIndex || codeNum == 1399106;
}

std::int32_t RecDate()
{
    // Without the code service the date is 0, which then becomes the date of day 0 in the buffers.
    const auto codes = ZorPlugInterface::CodeNumServices.get();
    return codes ? codes->GetRecDate() : 0;
}

std::shared_ptr<QuoteStore::TIndexData> StoreIndex(std::int32_t codeNum)
{
    return TStaticData::GetIndexData(QString::number(codeNum));
}

// The colour of the current set, or 0 without one.
TColor SetColor(palettehub::TColor (palettehub::IColorSet::*getter)())
{
    const auto colors = CurrentColorSet();
    return colors ? TColor(((*colors).*getter)()) : 0;
}

template <typename TDay, std::size_t Count>
void ClearDays(std::span<TDay, Count> days)
{
    for (TDay& day : days) {
        day.Date = 0;
        // Items is an array inside the day record; remove_extent_t yields its element type, so the
        // slots are filled with value-initialised records.
        std::fill(std::begin(day.Items), std::end(day.Items), std::remove_extent_t<decltype(TDay::Items)>{});
    }
}

template <typename TItem, typename TSeries>
void CopyToday(TItem* items, const std::shared_ptr<TSeries>& series)
{
    // A null series leaves the items as they were. The pointer must lead to at least
    // MinuteGraphDaySlots items, as the span is built without a check.
    if (series)
        series->GetData(std::span<TItem, MinuteGraphDaySlots>(items, MinuteGraphDaySlots));
}

// Days 1 and on of a security from the data centre's cache: date 0 for a day it does not hold.
template <typename TDay>
void LoadEarlierDays(std::span<TDay> days, std::int32_t codeNum, const std::vector<TDay>& cache)
{
    const int count = int(cache.size());
    const bool held = MultDayRecords::Find(cache, codeNum, count);
    // Day 0 is today and belongs to CopyToday. For a code the cache lacks only the dates are reset
    // and the items are not written, so they have to be cleared beforehand.
    for (int d = 1; d < int(days.size()); ++d) {
        TDay& day = days[std::size_t(d)];
        day.Date = held ? MultDayRecords::DateOf(cache, codeNum, d, count) : 0;
        if (held)
            MultDayRecords::CopyItems(cache, codeNum, d, day.Items, count);
    }
}

// Reads the data centre's multi-day cache of TDay's kind under its lock,
// without copying it: a draw reads only the few days it shows.
template <typename TDay, typename Body>
void ReadCache(const QuoteStore::TQuoteStore& store, Body&& body)
{
    // The body runs while the cache is locked and gets it by reference, so it should be brief and
    // copy out whatever it needs afterwards.
    if constexpr (std::is_same_v<TDay, TMultDayIndexDataItem>)
        store.ReadMultIndexMinuteData(body);
    else
        store.ReadMultStockMinuteData(body);
}

// What lookUp finds in the cache of TDay's kind; fallback without a data centre.
template <typename TDay, typename TResult, typename LookUp>
TResult FromCache(TResult fallback, LookUp lookUp)
{
    // The lookup's result replaces fallback inside the locked read, so nothing that refers to the
    // cache is returned as long as lookUp yields a plain value.
    if (const auto store = QuoteStore::QuoteStore5.get())
        ReadCache<TDay>(*store, [&](const std::vector<TDay>& cache) { fallback = lookUp(cache); });
    return fallback;
}

}  // namespace

TGraphMinuteBase::TGraphMinuteBase(QPainter* canvas, std::int32_t codeNum)
    : TGraphBase(canvas, codeNum),
      TradeTimeFactory(&ZorShare100::GTradeTimeFactory())
{
    // Session() needs TradeTimeFactory, which the initialiser list has already set. The max keeps
    // a negative count from turning into a huge size.
    VolumeBuf.assign(std::size_t(std::max(Session().GetTimeCount(), 0)), 0.0F);
    ShowCursor = false;
    AvePriceColor = GetAvePriceColor();
    PriceUpColor = GetPriceUpXColor();
    PriceDownColor = GetPriceDownXColor();
    PriceSameColor = GetPriceSameXColor();
}

TGraphMinuteBase::~TGraphMinuteBase()
{
    // SetScroller stores its argument in Scroller and not in this pointer, so a scroller handed in
    // from outside is not taken over for deletion.
    delete madeScroller_.data();
}

const ZorShare100::TAnceTradeTime& TGraphMinuteBase::Session() const
{
    // Looked up anew at each call, so a changed session shows at once, while VolumeBuf gets its
    // new length only through RefreshTradeTime.
    return ZorShare100::ActiveSessionOrAShareDay(*TradeTimeFactory);
}

QString TGraphMinuteBase::SessionOffsetStr(int offset) const { return Session().GetOffSetStr(offset); }

void TGraphMinuteBase::Draw()
{
    ZorPlugInterface::RunGuarded(QStringLiteral("GraphKit"), QStringLiteral("unTGraphMinuteBase"),
                                 QStringLiteral("Draw"), [this] {
                                     // Chosen before SetData, because LoadIndexDays takes the last
                                     // minute and today's prices from it.
                                     RefIndexData = ChooseRefIndexData();
                                     // Rebuilt for each frame, since GetBottomRect trims DrawRect
                                     // to suit the current tab.
                                     DrawRect = ZorControl::EdgeRect(BoundsRect.x() + Margin[0] + 1, BoundsRect.y() + Margin[1],
                                                                     RightEdge(BoundsRect) - Margin[2] - 1,
                                                                     BottomEdge(BoundsRect) - Margin[3]);
                                     LastHorzY = 0;
                                     LastVertX = 0;
                                     // The extremes start at opposite ends so that ordinary prices
                                     // can replace both. This must precede SetData, which calls
                                     // the scale functions.
                                     PriceMax = 0;
                                     PriceMin = 99999;
                                     InitMultMaxMin();
                                     SetData();
                                     // An invisible graph, or one without a canvas, still loads
                                     // its data and scales and leaves out only the painting.
                                     if (Visible && Canvas)
                                         Paint(*Canvas);
                                 });
}

std::shared_ptr<QuoteStore::TIndexData> TGraphMinuteBase::ChooseRefIndexData()
{
    TMinuteGraphDM& module = DataModule();
    // Outside the compact mode the graph refers to the index data of its own slot, whatever that
    // slot shows.
    if (!CompactMode)
        return module.GetIndexData(Slot());
    // In the two-chart mode a graph follows its own chart's slot.
    const int shown = GHistKMult != 0 ? (IsMajor ? 0 : 1) : 0;
    const int own = GHistKMult != 0 ? shown : Slot();
    // With an index in the slot, a graph of the current code uses the module's data. Another graph
    // gets the main index of the slot's market from the store, and a market that is neither
    // Shanghai nor Shenzhen falls back to the module.
    if (module.GetIsIndex(shown)) {
        const auto codes = ZorPlugInterface::CodeNumServices.get();
        if (codes && codes->GetCurCodeNum().toInt() == CodeNum)
            return module.GetIndexData(own);
        if (module.GetIsSHCode(shown))
            return StoreIndex(ShanghaiCompositeIndex);
        if (module.GetIsSZCode(shown))
            return StoreIndex(ShenzhenComponentIndex);
        return module.GetIndexData(own);
    }
    // For a stock only the single-chart mode swaps in the Shenzhen index; the two-chart mode keeps
    // the module's data for the graph's slot.
    if (GHistKMult == 0 && module.GetIsSZ(0))
        return StoreIndex(ShenzhenComponentIndex);
    return module.GetIndexData(own);
}

void TGraphMinuteBase::SetData()
{
    // The scales only write the minutes that have values.
    days_->DayVolumes = {};
    days_->DayPrices = {};
    std::fill(VolumeBuf.begin(), VolumeBuf.end(), 0.0F);
    // The clearing comes before the loading because LoadEarlierDays writes no items for a code the
    // cache lacks, and the minutes of the code shown before would remain.
    if (MinuteGraphDays > 1)
        InitMultMinuteData();
    if (IsIndex)
        LoadIndexDays();
    else
        LoadStockDays();
    if (MultStockMode)
        LoadOverlays();
}

void TGraphMinuteBase::LoadIndexDays()
{
    // Draw has normally chosen the reference already; this covers a call from elsewhere and a
    // choice that came back empty.
    if (!RefIndexData)
        RefIndexData = ChooseRefIndexData();
    const auto& session = Session();
    const int moment = RefIndexData ? RefIndexData->GetMoment() : 0;
    // In an overnight session a moment of 0 is taken as the first slot without asking for its
    // offset. Elsewhere a negative offset, as from a moment outside the session, is raised to 0.
    LastMinuteIdx = session.OverNight && moment == 0 ? 0 : std::max(session.GetMomentOffset(moment), 0);
    auto& days = days_->IndexDays;
    days[0].Date = RecDate();
    CopyToday(days[0].Items, RefIndexData ? RefIndexData->GetMinuteData() : nullptr);
    // The cache is locked only when earlier days are shown; a one-day chart gets by with the live
    // series.
    if (const auto store = QuoteStore::QuoteStore5.get(); store && MinuteGraphDays > 1)
        ReadCache<TMultDayIndexDataItem>(*store, [&](const TMultDayIndexData& cache) {
            LoadEarlierDays(std::span(days).first(std::size_t(ShownDays())), CodeNum, cache);
        });
    GetIndexMaxMin();
}

void TGraphMinuteBase::LoadStockDays()
{
    TMinuteGraphDM& module = DataModule();
    const auto& session = Session();
    const int marketType = module.GetMarkType(Slot());
    // Market types up to 30, and 33, take their last minute from the quote's moment. The others
    // count the whole session as traded and end on the slot before the afternoon close: an offset
    // of 241 gives 240.
    if (marketType <= 30 || marketType == 33) {
        const auto stock = module.GetStockData(Slot());
        LastMinuteIdx = std::max(session.GetMomentOffset(stock ? stock->GetMoment() : 0), 0);
    } else {
        LastMinuteIdx = std::max(session.GetTimeOffset(session.GetPMEnd()) - 1, 0);
    }
    auto& days = days_->StockDays;
    days[0].Date = RecDate();
    CopyToday(days[0].Items, module.GetStockMinuteData(Slot()));
    if (const auto store = QuoteStore::QuoteStore5.get(); store && MinuteGraphDays > 1)
        ReadCache<TMultDayStockDataItem>(*store, [&](const TMultDayStockData& cache) {
            LoadEarlierDays(std::span(days).first(std::size_t(ShownDays())), CodeNum, cache);
        });
    GetStockMaxMin();
}

void TGraphMinuteBase::LoadOverlays()
{
    const auto codes = ZorPlugInterface::CodeNumServices.get();
    for (int i = 0; i < MinuteGraphOverlays; ++i) {
        const QString& code = MultStock[std::size_t(i)];
        if (code.isEmpty()) {
            // The reset record of an emptied place would shadow its code's
            // record at a later place, the lookup taking the first match.
            MultMaxMin[std::size_t(i)].CodeNum = 0;
            continue;
        }
        // Without the code service a code cannot be told to be an index, so the overlay is loaded
        // as a stock. In both branches the minutes are loaded before the scale is taken.
        if (codes && codes->IsIndex(code)) {
            SetMultIndexData(code.toInt(), i);
            GetMultIndexMaxMin(code.toInt(), i);
        } else {
            SetMultStockData(code.toInt(), i);
            GetMultStockMaxMin(code.toInt(), i);
        }
    }
}

void TGraphMinuteBase::SetMultStockData(std::int32_t codeNum, int overlay)
{
    const auto store = QuoteStore::QuoteStore5.get();
    // The position indexes a fixed array of overlay blocks, so one outside it is dropped here, as
    // is a call without a data centre.
    if (!store || overlay < 0 || overlay >= MinuteGraphOverlays)
        return;
    // Fetched before the cache is read, which keeps this lookup out of the locked section.
    const auto quote = store->GetStockData(codeNum);
    ReadCache<TMultDayStockDataItem>(*store, [&](const TMultDayStockData& cache) {
        LoadOverlay(days_->OverlayStock[std::size_t(overlay)], codeNum, *quote, cache);
    });
}

void TGraphMinuteBase::SetMultIndexData(std::int32_t codeNum, int overlay)
{
    const auto store = QuoteStore::QuoteStore5.get();
    if (!store || overlay < 0 || overlay >= MinuteGraphOverlays)
        return;
    const auto quote = store->GetIndexData(codeNum);
    ReadCache<TMultDayIndexDataItem>(*store, [&](const TMultDayIndexData& cache) {
        LoadOverlay(days_->OverlayIndex[std::size_t(overlay)], codeNum, *quote, cache);
    });
}

template <typename TDay, typename TQuote>
void TGraphMinuteBase::LoadOverlay(TMinuteDayBuffers::TOverlay<TDay>& block, std::int32_t codeNum,
                                   const TQuote& quote, const std::vector<TDay>& cache) const
{
    // The code marks whose minutes the block holds, with 0 for an empty block as
    // InitMultMinuteData leaves it. Day 0 is then filled from the live quote and the later ones
    // from the cache.
    block.CodeNum = codeNum;
    block.Days[0].Date = RecDate();
    CopyToday(block.Days[0].Items, quote.GetMinuteData());
    LoadEarlierDays(std::span(block.Days).first(std::size_t(ShownDays())),
                    codeNum, cache);
}

void TGraphMinuteBase::InitMultMinuteData()
{
    ClearDays(std::span(days_->IndexDays));
    ClearDays(std::span(days_->StockDays));
    // The overlay blocks are loaded only in this mode, so a plain multi-day chart is spared
    // clearing them.
    if (!MultStockMode)
        return;
    for (auto& block : days_->OverlayIndex) {
        block.CodeNum = 0;
        ClearDays(std::span(block.Days));
    }
    for (auto& block : days_->OverlayStock) {
        block.CodeNum = 0;
        ClearDays(std::span(block.Days));
    }
}

// False covers both a code that the cache lacks and a missing data centre; a caller cannot tell
// the two apart.
bool TGraphMinuteBase::FindStockMinutaData(std::int32_t codeNum, int count)
{
    return FromCache<TMultDayStockDataItem>(false, [&](const auto& cache) {
        return MultDayRecords::Find(cache, codeNum, count);
    });
}

bool TGraphMinuteBase::FindIndexMinutaData(std::int32_t codeNum, int count)
{
    return FromCache<TMultDayIndexDataItem>(false, [&](const auto& cache) {
        return MultDayRecords::Find(cache, codeNum, count);
    });
}

// A date of 0 stands for no data centre here, the same value LoadEarlierDays gives to a day the
// cache does not hold.
std::int32_t TGraphMinuteBase::GetStockMultDate(std::int32_t codeNum, int day, int count)
{
    return FromCache<TMultDayStockDataItem>(std::int32_t(0), [&](const auto& cache) {
        return MultDayRecords::DateOf(cache, codeNum, day, count);
    });
}

std::int32_t TGraphMinuteBase::GetIndexMultDate(std::int32_t codeNum, int day, int count)
{
    return FromCache<TMultDayIndexDataItem>(std::int32_t(0), [&](const auto& cache) {
        return MultDayRecords::DateOf(cache, codeNum, day, count);
    });
}

// The copying happens while the cache is locked, so the caller's items no longer depend on it
// afterwards.
bool TGraphMinuteBase::GetStockMinuteData(std::int32_t codeNum, int day, TStockMinuteDataItem* items, int count)
{
    return FromCache<TMultDayStockDataItem>(false, [&](const auto& cache) {
        return MultDayRecords::CopyItems(cache, codeNum, day, items, count);
    });
}

bool TGraphMinuteBase::GetIndexMinuteData(std::int32_t codeNum, int day, TIndexMinuteDataItem* items, int count)
{
    return FromCache<TMultDayIndexDataItem>(false, [&](const auto& cache) {
        return MultDayRecords::CopyItems(cache, codeNum, day, items, count);
    });
}

void TGraphMinuteBase::Reset()
{
    // Only the positions are forgotten; the day buffers and price extremes are renewed by the next
    // Draw.
    DayLastIdx = -1;
    LastMinuteIdx = 0;
}

void TGraphMinuteBase::GetMinutePriceMaxMin(float& max, float& min) const
{
    max = PriceMax;
    min = PriceMin;
}

void TGraphMinuteBase::GetMultDays(QString& text) const
{
    const std::int32_t today = RecDate();
    const auto store = QuoteStore::QuoteStore5.get();
    const auto dates = store ? store->TradingDays() : nullptr;
    // The list is newest first; it may already hold today.
    const int first = dates && !dates->empty() && dates->front() == today ? MinuteGraphDays - 1 : MinuteGraphDays - 2;
    // For 5 days the first one is at index 4 if the list begins with today, else at 3, with today
    // as the fifth. An index of -1 or one past the list's end falls back to today, so the text
    // then names the same day twice.
    const std::int32_t firstDay = dates && first >= 0 && first < int(dates->size()) ? (*dates)[std::size_t(first)] : today;
    const auto slashed = [](std::int32_t date) {
        const QString digits = QString::number(date);
        // Cuts at fixed places, so the number has to have eight digits in the order year, month,
        // day.
        return digits.mid(0, 4) + u'/' + digits.mid(4, 2) + u'/' + digits.mid(6, 2);
    };
    text = slashed(firstDay) + u'-' + slashed(today);
}

bool TGraphMinuteBase::CheckCurrCodeNum(std::int32_t codeNum) const
{
    const auto store = QuoteStore::QuoteStore5.get();
    if (!store)
        return true;
    // A true result means that something is still lacking, not that the code is in order: one zero
    // among previous close, open and current price is enough, and a missing data centre counts the
    // same.
    const auto incomplete = [](const auto& now) {
        return now.PrevClose == 0 || now.TodayOpen == 0 || now.NowPrice == 0;
    };
    if (store->IsIndex(codeNum))
        return incomplete(store->GetIndexData(codeNum)->GetNowData());
    return incomplete(store->GetStockData(codeNum)->GetNowData());
}

bool TGraphMinuteBase::IsNoQuanIndex2(std::int32_t codeNum) const
{
    return IsIndex && IsNoQuanIndexCode(codeNum);
}

bool TGraphMinuteBase::GetIsForeignExchange() const
{
    // Both conditions are needed; the foreign-exchange distribution type alone does not count when
    // another time category is active.
    return TradeTimeFactory->TradeTimeCate == ZorShare100::ttcOrigin &&
           TradeTimeFactory->TradeDistType == ZorShare100::tdForeignExchage;
}

bool TGraphMinuteBase::NowTimeCoorType() const
{
    const auto codes = ZorPlugInterface::CodeNumServices.get();
    // True makes callers lay out minutes on the Hong Kong time axis instead of the mainland one;
    // without the code service it is the mainland axis.
    return codes && codes->IsAHCode(CodeNum);
}

void TGraphMinuteBase::MoveUp(Qt::KeyboardModifiers, int)
{
    // At the limit the key does nothing at all, so the other pages are not told of an unchanged
    // count either.
    if (MinuteGraphDays < MinuteGraphMaxDays)
        ChangeDays(MinuteGraphDays + 1);
}

void TGraphMinuteBase::MoveDown(Qt::KeyboardModifiers, int)
{
    if (MinuteGraphDays > 1)
        ChangeDays(MinuteGraphDays - 1);
}

// A key's handler: what the host does with the new count stays inside.
void TGraphMinuteBase::ChangeDays(int days)
{
    ZorPlugInterface::RunGuarded(QStringLiteral("GraphKit"), QStringLiteral("unTGraphMinuteBase"),
                                 QStringLiteral("ChangeDays"), [this, days] {
                                     // The markets without multi-day minutes keep one day.
                                     if (const auto codes = ZorPlugInterface::CodeNumServices.get()) {
                                         // The test goes by the code service's current code and
                                         // not by this graph's CodeNum. Without the service no
                                         // market is excluded and the count changes.
                                         const QString code = codes->GetCurCodeNum();
                                         if (codes->IsHIndexCode(code) || codes->IsHCode(code) ||
                                             codes->IsInternationalIndex(code) || codes->IsForiegnExchange(code) ||
                                             codes->IsFuture(code))
                                             return;
                                     }
                                     // Must come before SendDayCount, which sends the
                                     // MinuteGraphDays stored by then.
                                     SetMinuteGraphDays(days);
                                     SendDayCount();
                                 });
}

void TGraphMinuteBase::SendDayCount() const
{
    const auto addresses = ZorPlugInterface::AddressServices.get();
    if (!addresses)
        return;
    const QString days = QString::number(MinuteGraphDays);
    // Both receivers are addressed by name, so these strings are keys and not display text;
    // changing one would cut that page off from the day count.
    addresses->EnterAddressByName(QStringLiteral("工具条"), days);
    addresses->EnterAddressByName(QStringLiteral("多日分时走势"), days);
}

void TGraphMinuteBase::SetTabIndex(TMinuteTab tab)
{
    if (tab == TabIndex)
        return;
    TabIndex = tab;
    // A visible scroller belongs to the tab being left, so it is hidden and put back to the start
    // before the new tab is drawn. A hidden one keeps its position.
    if (Scroller && !Scroller->isHidden()) {
        Scroller->hide();
        Scroller->SetPosition(0);
    }
    if (tab == mtVolume)
        TechNA = false;
    Invalidate();
}

void TGraphMinuteBase::GetTabName(TMinuteTab tab, QString& name)
{
    // A tab beyond the count yields an empty name, which keeps the index inside the name table.
    name = tab < MinuteGraphTabCount ? ZorControl::MINUTE_TAB_NAME[tab] : QString();
}

TMinuteTab TGraphMinuteBase::GetTabIndexOf(const QString& name)
{
    return ZorControl::MinuteTabOf(name, MinuteGraphTabCount);
}

void TGraphMinuteBase::SetScroller(ZorControl::TScroller* scroller)
{
    Scroller = scroller;
}

void TGraphMinuteBase::SetScrollerColor(TColor color)
{
    if (Scroller)
        Scroller->SetColor(color);
}

void TGraphMinuteBase::SetBotHeightEx(int height)
{
    if (height == BotHeightEx)
        return;
    BotHeightEx = height;
    // The image is one row lower than the strip: a height of 120 gives 119 rows, and 1 is the
    // least. QImage leaves new pixels unset and the width is only carried over, so InitBotExBuffer
    // is what provides the full width and a filled background. Height 0 releases the image.
    BotExBuffer = height != 0 ? QImage(std::max(BotExBuffer.width(), 1), std::max(height - 1, 1), QImage::Format_RGB32)
                              : QImage();
}

void TGraphMinuteBase::InitBotExBuffer()
{
    BotExBuffer = QImage(BotExBufferWidth, std::max(BotHeightEx - 1, 1), QImage::Format_RGB32);
    BotExBuffer.fill(ZorControl::colorOf(GetBackgroundColor()));
}

void TGraphMinuteBase::FOnScrollerClick(QObject*) const
{
    // Asks for a repaint of the strip of BotHeightEx rows at the top of DrawRect only, so
    // scrolling does not redraw the whole chart.
    if (DrawingForm)
        DrawingForm->update(QRect(DrawRect.x(), DrawRect.y(), DrawRect.width(), BotHeightEx));
}

void TGraphMinuteBase::ReadMinuteColor()
{
    const auto colors = CurrentColorSet();
    // Without a colour set the theme colours keep their former values, unlike the getters built on
    // SetColor, which give 0.
    if (!colors)
        return;
    // An entry pairs a key with a pointer to the ThemeColors member it fills, so a further colour
    // needs a row in the table and no code here.
    for (const TThemeColorKey& entry : ThemeColorKeys)
        ThemeColors.*entry.color = TColor(colors->GetColor(QString::fromLatin1(entry.key)));
}

bool TGraphMinuteBase::IsSpecialColor() const
{
    // Compares the class name as text, so renaming TfmGraph would change the colours. Without a
    // form the answer is false and the colour set applies.
    return DrawingForm && QLatin1String(DrawingForm->metaObject()->className()) != QLatin1String("TfmGraph") &&
           NowtThemeColorType() == tctBlack;
}

TColor TGraphMinuteBase::GetBackgroundColor() const
{
    return SetColor(&palettehub::IColorSet::GetBackgd);
}

TColor TGraphMinuteBase::GetOverlayColor(int overlay) const
{
    const auto colors = CurrentColorSet();
    // The key is built from the number, as in PriceLine2 for overlay 2, so the names in the colour
    // set have to follow that pattern.
    return colors ? TColor(colors->GetColor(QStringLiteral("PriceLine") + QString::number(overlay)))
                  : ThemeColors.PriceLine;
}

TColor TGraphMinuteBase::GetAvePriceColor() const
{
    // Here and in the getters below a fixed colour replaces the set's one when IsSpecialColor
    // holds. Otherwise a missing colour set gives 0, which is the same value as black.
    return IsSpecialColor() ? SpecialAvePrice : SetColor(&palettehub::IColorSet::GetAvePrice);
}

TColor TGraphMinuteBase::GetPriceUpXColor() const
{
    return IsSpecialColor() ? SpecialPriceUp : SetColor(&palettehub::IColorSet::GetPriceUp);
}

TColor TGraphMinuteBase::GetPriceDownXColor() const
{
    return IsSpecialColor() ? SpecialPriceDown : SetColor(&palettehub::IColorSet::GetPriceDown);
}

TColor TGraphMinuteBase::GetPriceSameXColor() const
{
    return IsSpecialColor() ? ZorControl::clBlack : SetColor(&palettehub::IColorSet::GetPriceSame);
}

TColor TGraphMinuteBase::GetPriceLineColor() const
{
    return IsSpecialColor() ? ZorControl::clBlack : SetColor(&palettehub::IColorSet::GetPriceLine);
}

TColor TGraphMinuteBase::GetVolumeLineXColor() const
{
    return IsSpecialColor() ? SpecialVolumeLine : SetColor(&palettehub::IColorSet::GetVolumeLine);
}

TColor TGraphMinuteBase::GetGridColor() const
{
    // The grid and border colours come from ThemeColors, which ReadMinuteColor fills, and not
    // straight from the colour set; in the special case both share GridX.
    return IsSpecialColor() ? ThemeColors.GridX : ThemeColors.Grid;
}

TColor TGraphMinuteBase::GetBorderColor() const
{
    return IsSpecialColor() ? ThemeColors.GridX : ThemeColors.Border;
}

void TGraphMinuteBase::RefreshTradeTime(ZorShare100::TTradeTimeFactory& factory)
{
    const auto& session = ZorShare100::ActiveSessionOrAShareDay(factory);
    // Resizing keeps the values already there, which does no harm since SetData zeroes the buffer
    // before each use. The session comes from the factory passed in, and TradeTimeFactory is not
    // changed.
    VolumeBuf.resize(std::size_t(std::max(session.GetTimeCount(), 0)));
    TimeCoorCount = session.GetTimeCoorCount();
}

void TGraphMinuteBase::SetGridNum()
{
    // The row counts depend on the plot height between the top and bottom margins, so a change of
    // bounds or margins calls for a new count.
    const ZorControl::TMinuteGridRows rows = ZorControl::MinuteGridRows(BoundsRect.height() - Margin[3] - Margin[1]);
    PriceRows = rows.priceRows;
    BottomRows = rows.bottomRows;
    Invalidate();
}

int TGraphMinuteBase::DrawAreaHeight() const
{
    // The extra strip is taken out of the space shared by the price and bottom sections: a height
    // of 500 with margins of 20 and 30 and a strip of 100 leaves 350.
    return BoundsRect.height() - Margin[3] - Margin[1] - BotHeightEx;
}

int TGraphMinuteBase::GetSectHeight(int section) const
{
    const ZorControl::TMinuteSections sections = ZorControl::MinuteSections(DrawAreaHeight(), Rows());
    switch (section) {
    // Sections 0 and 1 are the equal halves of the price area, above and below the previous close;
    // an unknown section has height 0.
    case 0:
    case 1: return sections.price;
    case 2: return sections.bottom;
    default: return 0;
    }
}

void TGraphMinuteBase::GetBottomRect(QRect& rect)
{
    const int right = RightEdge(BoundsRect) - 1;
    const int bottom = BottomEdge(BoundsRect) - Margin[3] - 1;
    rect = EdgeRect(BoundsRect.x(), bottom - GetSectHeight(2), right, bottom);
    // These tabs have no area of their own to hit, so the top of DrawRect is pushed down to the
    // foot and IsInTabArea finds next to nothing. For the other tabs the sides and the bottom are
    // set, while the top stays as Draw or an earlier call left it.
    if (TabIndex == mtVolume || (TabIndex == mtBuySaleAvgPrice && !IsL2)) {
        DrawRect.setTop(bottom);
    } else {
        DrawRect.setLeft(BoundsRect.x() + Margin[0] + 1);
        DrawRect.setRight(right - Margin[2] - 1 - 1);
        DrawRect.setBottom(bottom - 1);
    }
}

void TGraphMinuteBase::GetBottomRectEx(QRect& rect) const
{
    // The subtraction is done in int and raised to 0 before the cast, since -1 would become a huge
    // index: 4 rows give index 1, a single row gives 0.
    const std::size_t middleRow = std::size_t(std::max(BottomRows / 2 - 1, 0));
    // Before the grid lines have been computed the list can be too short, and the top of the
    // bounds serves instead.
    const int middleY = middleRow < GridY.size() ? GridY[middleRow] : BoundsRect.y();
    const int left = MinuteGraphDays > 1 ? MultDayLeft : BoundsRect.x() + Margin[0] + 1;
    // The area begins below the middle grid line and the extra strip: a line at 300 and a strip of
    // 100 put its top at 403.
    rect = EdgeRect(left, middleY + 1 + BotHeightEx + 2, RightEdge(BoundsRect) - Margin[2] - 2,
                    BottomEdge(BoundsRect) - Margin[3] - 2);
}

int TGraphMinuteBase::GetBottomExCoorCount() const
{
    // With an odd number of rows the lower half gets the extra one, so 5 rows give 3; the volume
    // tab has no such scale.
    return TabIndex == mtVolume ? 0 : BottomRows - BottomRows / 2;
}

int TGraphMinuteBase::GetUpDownZeroPos() const
{
    QRect rect;
    GetBottomRectEx(rect);
    // The zero line lies halfway down the area, rounded up the screen: a top of 403 and a height
    // of 81 give 443.
    return rect.y() + rect.height() / 2;
}

}  // namespace GraphKit

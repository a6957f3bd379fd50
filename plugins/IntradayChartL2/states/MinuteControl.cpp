/*
 * Fills the minute chart from the data module and the quote store: the security's flags, then
 * today's quote and minutes, then, when several days are shown, earlier days from the multi-day
 * cache. InitData loads all of it, while UpdateData repeats only the data part, which branches on
 * the flags InitData has put on the chart. With several securities overlaid, each used slot gets
 * its own days and its maximum and minimum. Minute items are copied, so the chart's lists stay
 * apart from the store's.
 */
#include "IntradayChartL2/states/MinuteControl.h"

#include "IntradayChartL2/parts/ChartParts.h"
#include "IntradayChartL2/states/StateRequests.h"
#include "IntradayChartL2/states/StateWindow.h"

#include "GraphKit/datamodule/MinuteGraphDM.h"
#include "GraphKit/intraday/MultDayRecords.h"
#include "GraphKit/gridbase/ZorScrollBarX.h"
#include "GraphKit/l2lower/StringgridL2Bot.h"
#include "GraphKit/techtabs/TechIndexTabs.h"
#include "L2QuoteStore/minutes/L2MinuteData.h"
#include "L2QuoteStore/quotes/L2QuoteData.h"
#include "QuoteStore/module/QuoteStore.h"
#include "ZorControl/quote/intraday/vcl/MinuteVcl.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <algorithm>

namespace IntradayChartL2 {

using GraphKit::MultDayRecords::CopyItems;
using GraphKit::MultDayRecords::DateOf;
using GraphKit::MultDayRecords::Entry;
using GraphKit::MultDayRecords::Find;

namespace {

constexpr int DaySlotCount = QuoteStore::DayMinuteSlots;
// The Hong Kong day of an A+H cache entry follows the mainland day.
constexpr int AHSlotCount = MultDaySlotCount - DaySlotCount;

QuoteStore::TQuoteStore& Store()
{
    return *QuoteStore::QuoteStore5.get();
}

int RecDate()
{
    const auto codes = ZorPlugInterface::CodeNumServices.get();
    return codes ? codes->GetRecDate() : 0;
}

// A fresh copy that the chart can keep or resize without touching the store's items; null becomes
// an empty list, so callers may dereference the result unchecked.
template <typename TItems, typename TItemsPtr>
std::shared_ptr<TItems> CopyOf(const TItemsPtr& items)
{
    return items ? std::make_shared<TItems>(*items) : std::make_shared<TItems>();
}

// Day d (from 1) of a code out of the cache: its date and its 242 items; the
// date 0 and the items kept when the cache holds no such day.
template <typename TCache, typename TDay>
void TakeCachedDay(const TCache& cache, int codeNum, int d, TDay& day)
{
    // Searches the whole cache, its size being the count. A caller that wants 242 items for a
    // missing day too must size the list beforehand.
    const auto* entry = Entry(cache, codeNum, d, int(cache.size()));
    day.Date = entry ? entry->Date : 0;
    if (entry)
        day.Items.assign(entry->Items, entry->Items + DaySlotCount);
}

}  // namespace

TMinuteControl::TMinuteControl(TMControlCenter& centre, TStateContext context)
    : centre_(centre),
      context_(context)
{
}

ZorControl::TMinuteVcl& TMinuteControl::Chart() const
{
    return *context_.Parts.MinuteVcl1;
}

// The flags go first, because DayData chooses its branches by IsIndex, IsL2, IsHCode and IsAHCode
// as they stand on the chart. Slot 0, the current security, is read throughout.
void TMinuteControl::InitData()
{
    const GraphKit::TMinuteGraphDM* module = GraphKit::MinuteGraphDM();
    if (!module)
        return;
    ZorControl::TMinuteVcl& chart = Chart();
    chart.IsForiegnExchange = module->GetIsForiegnExchange(0);
    chart.SetCodeNum(QString::number(module->GetCodeNum(0)));
    chart.CodeName = module->GetCodeName(0);
    chart.SetIsIndex(module->GetIsIndex(0));
    chart.IsHIndexCode = module->GetIsHIndexCode(0);
    chart.IsFuture = module->GetIsFuture(0);
    chart.IsHCode = module->GetIsHCode(0);
    chart.IsAHCode = module->GetIsAHCode(0);
    chart.IsAStock = module->GetISAStock(0);
    chart.IsBStock = module->GetISBStock(0);
    if (context_.Window.L2RefreshFlag()) {
        chart.IsL2 = module->GetIsLevle2(0);
        chart.IsLevel2Index = module->GetIsLevel2Index(0);
        chart.IsInternationalIndex = module->GetIsInternationIndex(0);
    }
    // An index is judged by IsLevel2Index and a stock by IsL2: a stock with IsL2 set gives false,
    // an index without IsLevel2Index gives true.
    chart.SetTechNA(chart.IsIndex ? !chart.IsLevel2Index : !chart.IsL2);
    chart.PreClose = module->GetPreClose(0);
    chart.MarketType = module->GetMarkType(0);
    // Comes after SetCodeNum and SetIsIndex, since the test depends on the chart's code and its
    // IsIndex.
    chart.IsNoQuanIndex = IsNoQuanIndex2(chart.GetCodeNum().toInt());
    chart.IsSpecialColor = false;
    chart.RecDate = module->GetRecDate();
    chart.IsDrawLeaf = true;
    chart.FMultDayDates = *Store().TradingDays();
    chart.SetDrawMine(true);
    if (chart.MultStockMultDays)
        MultDayData();
    else
        DayData();

    GraphKit::TTechIndexTabs& tabs = *context_.Parts.FTechIndexTabs;
    tabs.SetIsIndex(chart.IsIndex);
    tabs.IsSZ = module->GetIsSZ(0);
    tabs.IsSH = module->GetIsSH(0);
    tabs.update();
    if (!context_.Requests.SameCodePageSwitch())
        context_.Parts.FStringgridL2Bot->ClearData();
}

void TMinuteControl::SysInitData()
{
    const GraphKit::TMinuteGraphDM* module = GraphKit::MinuteGraphDM();
    if (!module)
        return;
    Chart().PreClose = module->GetPreClose(0);
    Chart().RecDate = module->GetRecDate();
    if (Chart().MultStockMultDays)
        MultDayData();
    else
        DayData();
}

void TMinuteControl::UpdateData()
{
    if (!GraphKit::MinuteGraphDM())
        return;
    if (Chart().MultStockMultDays) {
        MultDayData();
    } else {
        // Auction data comes in before the day data; both set PreClose, and when the day data
        // finds a quote its value stands.
        if (Chart().GetTabIndex() == ZorControl::mtGatherCompetePrice)
            JHJJData();
        DayData();
    }
    Chart().DrawInterface();
}

void TMinuteControl::Dispense()
{
    centre_.ReleaseControl();
    if (centre_.GetCount() <= 0)
        centre_.UseMinuteControl();
    else
        centre_.UseKLineControl();
}

void TMinuteControl::DayData()
{
    if (Chart().IsIndex)
        IndexDayData();
    else
        StockDayData();
    Chart().RefreshMineToData();
}

void TMinuteControl::IndexDayData()
{
    const GraphKit::TMinuteGraphDM& module = *GraphKit::MinuteGraphDM();
    ZorControl::TMinuteVcl& chart = Chart();
    const auto index = module.GetIndexData(0);
    if (!index)
        return;
    chart.Moment = index->GetMoment();
    chart.Last5AV = index->Last5AV;
    // The quote is written to the chart and read back, and its PrevClose replaces the module's
    // value that InitData had set.
    chart.SetIndexNowData(0, index->GetNowData());
    TLocadIndexNowData now{};
    chart.GetIndexNowData(0, now);
    chart.PreClose = now.PrevClose;
    auto items = CopyOf<TIndexMinuteDataItems>(module.GetIndexMinuteDataItems(0));
    // An index without minutes yet gets a full day of 242 default items rather than an empty list;
    // a stock's list is passed on empty.
    if (items->empty())
        items->resize(DaySlotCount);
    chart.SetIndexMinuteData(0, items);
    if (const auto level2 = L2QuoteStore::FindL2Index(Store(), index->CodeNum))
        level2->L2MinuteData()->GetL2IndexRealMinInfos(chart.FL2IndexRealMinInfos);
    if (chart.GetMinuteGraphDays() > 1)
        IndexDays(index->CodeNum);
}

// Day 0 is today, from the live items, and the cache supplies the days from 1 on: with 5 days
// shown, days 1 to 4. InitMultMinuteData comes first, because a day missing from the cache keeps
// whatever items it already has.
void TMinuteControl::IndexDays(int codeNum)
{
    ZorControl::TMinuteVcl& chart = Chart();
    chart.InitMultMinuteData();
    const GraphKit::TMinuteGraphDM& module = *GraphKit::MinuteGraphDM();
    TMultDayIndexDataEX& days = chart.FMultDayIndexData;
    days[0].Date = RecDate();
    days[0].Items = *CopyOf<TIndexMinuteDataItems>(module.GetIndexMinuteDataItems(0));
    Store().ReadMultIndexMinuteData([&](const TMultDayIndexData& cache) {
        for (int d = 1; d < chart.GetMinuteGraphDays() && d < int(days.size()); ++d)
            TakeCachedDay(cache, codeNum, d, days[std::size_t(d)]);
    });
}

void TMinuteControl::StockDayData()
{
    const GraphKit::TMinuteGraphDM& module = *GraphKit::MinuteGraphDM();
    ZorControl::TMinuteVcl& chart = Chart();
    const auto stock = module.GetStockData(0);
    if (!stock)
        return;
    chart.Moment = stock->GetMoment();
    chart.Last5AV = stock->Last5AV;
    chart.SetStockNowData(0, stock->GetNowData());
    TLocadStockNowData now{};
    chart.GetStockNowData(0, now);
    chart.PreClose = now.PrevClose;
    chart.SetFStockMinuteData(0, CopyOf<TStockMinuteDataItems>(module.GetStockMinuteDataItems(0)));
    // Codes with IsHCode or IsAHCode get no level-2 minutes here, even with IsL2 set.
    if (chart.IsL2 && !chart.IsHCode && !chart.IsAHCode) {
        // Sized first, because the copy fills only slots that exist and stops at the shorter side:
        // 242 infos into 240 slots copy 240.
        chart.SetL2RealMinInfosLength(chart.SessionCount());
        const auto level2 = L2QuoteStore::FindL2Stock(Store(), stock->CodeNum);
        const auto infos = level2 ? level2->L2MinuteData()->GetL2RealMinInfoItems() : nullptr;
        if (infos)
            std::copy_n(infos->begin(), std::min(infos->size(), chart.FL2RealMinInfos.size()),
                        chart.FL2RealMinInfos.begin());
    }
    if (chart.GetMinuteGraphDays() > 1)
        StockDays(stock->CodeNum);
}

void TMinuteControl::StockDays(int codeNum)
{
    ZorControl::TMinuteVcl& chart = Chart();
    chart.InitMultMinuteData();
    const GraphKit::TMinuteGraphDM& module = *GraphKit::MinuteGraphDM();
    TMultDayStockDataEX& days = chart.FMultDayStockData;
    days[0].Date = RecDate();
    days[0].Items = *CopyOf<TStockMinuteDataItems>(module.GetStockMinuteDataItems(0));
    Store().ReadMultStockMinuteData([&](const TMultDayStockData& cache) {
        const int count = int(cache.size());
        for (int d = 1; d < chart.GetMinuteGraphDays() && d < int(days.size()); ++d) {
            TMultDayStockDataItemEX& day = days[std::size_t(d)];
            if (!chart.IsAHCode) {
                TakeCachedDay(cache, codeNum, d, day);
                continue;
            }
            // An A+H day: the Hong Kong minutes over the day's own items, as many as today has.
            const TMultDayStockDataItem* entry = Entry(cache, codeNum, d, count);
            day.Date = entry ? entry->Date : 0;
            if (!entry)
                continue;
            // Today's length is one of the limits: with 100 items today at most 100 are copied,
            // fewer if the Hong Kong part or the day's own list is shorter. Items past that count
            // are not written.
            const std::size_t copied = std::min({days[0].Items.size(), std::size_t(AHSlotCount), day.Items.size()});
            std::copy_n(entry->Items + DaySlotCount, copied, day.Items.begin());
        }
    });
}

// The main security's own day comes first, then InitMultMaxMin, which has to precede Overlays
// because that takes the maximum and minimum of each used slot.
void TMinuteControl::MultDayData()
{
    DayData();
    Chart().InitMultMaxMin();
    Overlays(true);
}

// The overlay half of MultDayData: minutes, earlier days and extremes are rebuilt, but neither the
// main security's day nor a slot's quote is refreshed.
void TMinuteControl::MinuteMultStock()
{
    Chart().InitMultMaxMin();
    Overlays(false);
}

void TMinuteControl::Overlays(bool withNowData)
{
    ZorControl::TMinuteVcl& chart = Chart();
    const auto codes = ZorPlugInterface::CodeNumServices.get();
    // MaxMultStock is the last slot, not a count: 3 visits slots 0 to 3. The second bound stops at
    // the slots the chart has.
    for (int slot = 0; slot <= chart.MaxMultStock && slot < ZorControl::MinuteSlotCount; ++slot) {
        const QString code = chart.GetMultStock(slot);
        if (code.isEmpty())
            continue;
        const int codeNum = code.toInt();
        // Without the code service every code is treated as a stock.
        if (codes && codes->IsIndex(codeNum)) {
            if (withNowData)
                chart.SetIndexNowData(slot, Store().GetIndexData(codeNum)->GetNowData());
            SetMultIndexData(codeNum, slot);
            GetMultIndexMaxMin(codeNum, slot);
        } else {
            if (withNowData)
                chart.SetStockNowData(slot, Store().GetStockData(codeNum)->GetNowData());
            SetMultStockData(codeNum, slot);
            GetMultStockMaxMin(codeNum, slot);
        }
    }
}

void TMinuteControl::SetMultStockData(int codeNum, int slot)
{
    if (slot < 0 || slot >= ZorControl::MinuteSlotCount)
        return;
    ZorControl::TMinuteVcl& chart = Chart();
    TMultDayStockDataEX& days = chart.FMultStockMultDayStockData[std::size_t(slot)].Days;
    // The days wanted are capped by the days the slot can hold, so the loop stays in range; 0 or
    // fewer returns before days[0] is touched.
    const int shown = std::min(chart.GetMinuteGraphDays(), int(days.size()));
    if (shown <= 0)
        return;
    days[0].Items = *CopyOf<TStockMinuteDataItems>(Store().GetStockData(codeNum)->GetMinuteDataItems());
    days[0].Date = RecDate();
    Store().ReadMultStockMinuteData([&](const TMultDayStockData& cache) {
        for (int d = 1; d < shown; ++d) {
            // Sized beforehand, so that a day missing from the cache still has 242 items, with the
            // date 0.
            days[std::size_t(d)].Items.resize(DaySlotCount);
            TakeCachedDay(cache, codeNum, d, days[std::size_t(d)]);
        }
    });
}

void TMinuteControl::SetMultIndexData(int codeNum, int slot)
{
    if (slot < 0 || slot >= ZorControl::MinuteSlotCount)
        return;
    ZorControl::TMinuteVcl& chart = Chart();
    TMultDayIndexDataEX& days = chart.FMultStockMultDayIndexData[std::size_t(slot)].Days;
    const int shown = std::min(chart.GetMinuteGraphDays(), int(days.size()));
    if (shown <= 0)
        return;
    // Today is sized too, unlike for a stock, whose list takes the length of the live one: the
    // copy below writes into existing items and needs the room.
    for (int d = 0; d < shown; ++d)
        days[std::size_t(d)].Items.resize(DaySlotCount);
    days[0].CodeNum = codeNum;
    const auto items = Store().GetIndexData(codeNum)->GetMinuteDataItems();
    std::copy_n(items->begin(), std::min(items->size(), days[0].Items.size()), days[0].Items.begin());
    days[0].Date = RecDate();
    Store().ReadMultIndexMinuteData([&](const TMultDayIndexData& cache) {
        for (int d = 1; d < shown; ++d)
            TakeCachedDay(cache, codeNum, d, days[std::size_t(d)]);
    });
}

// Looks the stock up in the store by the chart's code. Missing auction data is replaced by an
// empty record, so that none from an earlier security stays on the chart.
void TMinuteControl::JHJJData()
{
    const auto stock = Store().GetStockData(Chart().GetCodeNum().toInt());
    Chart().PreClose = stock->PrevClose;
    const auto auction = stock->GetCompetePriceData()->GetJHJJDataItems();
    Chart().FStockJHJJData = auction ? *auction : TStockJHJJData{};
}

// IsIndex is required as well as the number, so a stock whose code number is 1 gives false.
bool TMinuteControl::IsNoQuanIndex2(int codeNum) const
{
    return Chart().IsIndex && (codeNum == 1 || codeNum == 1399001 || codeNum == 1399106);
}

bool TMinuteControl::FindStockMinutaData(int codeNum, int count) const
{
    bool found = false;
    // The result leaves the callback through a captured local, which counts on
    // ReadMultStockMinuteData calling it before returning; the lookups below do the same.
    Store().ReadMultStockMinuteData([&](const TMultDayStockData& cache) { found = Find(cache, codeNum, count); });
    return found;
}

bool TMinuteControl::FindIndexMinutaData(int codeNum, int count) const
{
    bool found = false;
    Store().ReadMultIndexMinuteData([&](const TMultDayIndexData& cache) { found = Find(cache, codeNum, count); });
    return found;
}

int TMinuteControl::GetStockMultDate(int codeNum, int day, int count) const
{
    int date = 0;
    Store().ReadMultStockMinuteData([&](const TMultDayStockData& cache) { date = DateOf(cache, codeNum, day, count); });
    return date;
}

int TMinuteControl::GetIndexMultDate(int codeNum, int day, int count) const
{
    int date = 0;
    Store().ReadMultIndexMinuteData([&](const TMultDayIndexData& cache) { date = DateOf(cache, codeNum, day, count); });
    return date;
}

void TMinuteControl::GetStockMinuteData(int codeNum, int day, TStockMinuteDataItems& items, int count) const
{
    Store().ReadMultStockMinuteData([&](const TMultDayStockData& cache) {
        // CopyItems writes through a plain pointer, so the buffer must already have a full day's
        // items. It is moved out only on success, which leaves the caller's list untouched for a
        // day not found.
        TStockMinuteDataItems found(DaySlotCount);
        if (CopyItems(cache, codeNum, day, found.data(), count))
            items = std::move(found);
    });
}

void TMinuteControl::GetIndexMinuteData(int codeNum, int day, TIndexMinuteDataItems& items, int count) const
{
    Store().ReadMultIndexMinuteData([&](const TMultDayIndexData& cache) {
        TIndexMinuteDataItems found(DaySlotCount);
        if (CopyItems(cache, codeNum, day, found.data(), count))
            items = std::move(found);
    });
}

void TMinuteControl::GetAHStockMinuteData(int codeNum, int day, TStockMinuteDataItems& items, int count) const
{
    Store().ReadMultStockMinuteData([&](const TMultDayStockData& cache) {
        // Takes the second part of the entry, from DaySlotCount up to but not including
        // MultDaySlotCount, which makes AHSlotCount items; without an entry the caller's list
        // keeps its content.
        if (const TMultDayStockDataItem* entry = Entry(cache, codeNum, day, count))
            items.assign(entry->Items + DaySlotCount, entry->Items + MultDaySlotCount);
    });
}

}  // namespace IntradayChartL2

/*
 * Turns snapshots, grid rows and deal lists into one stock's current quote, minute series, deal
 * list and history bars. A snapshot is taken in three ways: NowToBaseNow refreshes the quote and
 * its derived figures, NowToBaseMinute writes one slot, and NowToBaseDeal extends the day's deals.
 * The quote and the lists are guarded by the object lock, which nested calls take again, so it has
 * to be recursive. Lists go out as shared pointers, and one that a reader still holds is replaced,
 * not changed.
 */
#include "QuoteStore/quotes/BaseData.h"
#include "QuoteStore/quotes/BookLevels.h"

#include "QuoteStore/feed/detail/DealFile.h"
#include "QuoteStore/files/LocalData.h"
#include "QuoteStore/quotes/QuoteContext.h"
#include "QuoteStore/quotes/detail/SessionClock.h"

#include "ZorPlugInterface/contract/Guard.h"
#include "classlib/DelphiMath.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace QuoteStore {

namespace {

constexpr int LastDaySlot = DayMinuteSlots - 1;

std::uint32_t DealTime(const TDealDataItem& deal)
{
    // Keeps the low six decimal digits, so 1093005 becomes 93005 and deals compare by time without
    // the leading digits.
    return deal.FlagMoment % 1000000;
}

bool IsValidDeal(const TDealDataItem& deal)
{
    return deal.FlagMoment != 0 && deal.Price != 0 && deal.Volume != 0;
}

// Volume against the five-day average volume, scaled to a whole day of 241 minutes.
float VolumeRatio(float volume, float last5AV, int minutes)
{
    // Volume 1200000 at minute 120 with last5AV 12050 gives 12000 * 241 / 120 = 24100, and 24100 /
    // 12050 = 2. Both minutes and last5AV are divisors, so callers check that they are above zero.
    return static_cast<float>(volume / 100.0 * 241 / minutes / last5AV);
}

float TurnoverRate(float volume, float circulation, bool percentOfShares)
{
    // A circulation at or near zero has no meaningful rate and would blow up the quotient. Volume
    // 500 over circulation 10000 gives 0.05, or 5 with percentOfShares.
    if (circulation <= 0.01F)
        return 0;
    const double rate = static_cast<double>(volume) / circulation;
    return static_cast<float>(percentOfShares ? rate * 100 : rate);
}

// Rounds half to even and refuses what does not fit 32 bits.
std::int32_t RoundToInt32(double value)
{
    if (const auto rounded = classlib::roundHalfEven<std::int32_t>(value))
        return *rounded;
    throw std::range_error("Range check error");
}

// Serves both grid row types through their common field names. Liangbi and ChangeRate are left to
// the callers, which either derive them or take them from the row.
template <typename Row>
void CopyGridQuote(TLocadStockNowData& now, const Row& row)
{
    now.NowPrice = row.NowPrice;
    now.PrevClose = row.PrevClose;
    now.TodayOpen = row.TodayOpen;
    now.TodayHigh = row.TodayHigh;
    now.TodayLow = row.TodayLow;
    now.BuyPrice1 = row.BuyPrice1;
    now.SellPrice1 = row.SellPrice1;
    now.Volume = row.Volume;
    now.Amount = row.Amount;
    now.DeltaVol = row.DeltaVol;
    now.BuyVol1 = row.BuyVol1;
    now.SellVol1 = row.SellVol1;
    now.MarketNetRate = row.MarketNetRate;
    now.PE = row.PE;
}

template <typename T>
std::shared_ptr<const std::vector<T>> Publish(std::vector<T> items)
{
    return std::make_shared<const std::vector<T>>(std::move(items));
}

}  // namespace

TStockData::TStockData()
    : dealList_(std::make_shared<TDealDataList>()),
      lastSnapshotDeals_(Publish(TDealDataList{})),
      redGreenList_(Publish(TRedGreenTriangles{}))
{
}

TStockData::~TStockData() = default;

void TStockData::NowToBaseNow(const TStockNowData& r)
{
    // One lock spans the copy and the calculation, so a reader that takes the lock cannot see new
    // prices beside old derived figures.
    std::lock_guard lock(ObjectLock());
    CopySnapshotQuote(nowData_, r, r.Volume - r.LastVolume);
    InCalcStockNowData();
}

void TStockData::InCalcStockNowData()
{
    const int minutes = ActiveSessionOffset(GetMoment());
    std::lock_guard lock(ObjectLock());
    TLocadStockNowData& now = nowData_;
    now.PrevClose = PrevClose;

    now.AvePrice = now.Volume > 0.001F ? static_cast<float>(static_cast<double>(now.Amount) / now.Volume) : 0;
    // For IsShBond the quotient is cut to a tenth: amount 1000000 over volume 1000 gives 1000,
    // stored as 100.
    if (now.AvePrice != 0 && IsShBond)
        now.AvePrice = static_cast<float>(now.AvePrice / 10.0);

    // Without a current price the formula would show a fall of 100 percent, so both changes stay
    // 0. PrevClose 10 and NowPrice 10.5 give 0.5 and 5 percent.
    const bool priced = now.PrevClose > 0 && now.NowPrice > 0;
    now.DeltaPrice = priced ? now.NowPrice - now.PrevClose : 0;
    now.DeltaPercent = priced ? static_cast<float>(static_cast<double>(now.DeltaPrice) / now.PrevClose * 100) : 0;

    // BuyVol 300 and SellVol 100 give a Weicha of 200 and a Weibi of 200 / 400 * 100 = 50. With no
    // orders on either side Weibi is 0 instead of a division by zero.
    now.Weicha = now.BuyVol - now.SellVol;
    const double orders = static_cast<double>(now.BuyVol) + now.SellVol;
    now.Weibi = orders > 0 ? static_cast<float>(now.Weicha / orders * 100) : 0;

    // The offset is negative outside the session or when none is active; then, as at offset 0, the
    // ratio is 0.
    now.Liangbi = Last5AV > 0.01F && minutes > 0 ? VolumeRatio(now.Volume, Last5AV, minutes) : 0;
    now.ChangeRate = TurnoverRate(now.Volume, Circulation, IsWarrant);
}

void TStockData::NowToBaseMinute(const TStockNowData& r)
{
    // A snapshot lacking one of the four prices, or with its high below its low, would draw a
    // false point, so the series is left as it is.
    const bool quoted = r.TodayOpen > 0 && r.TodayHigh > 0 && r.TodayLow > 0 && r.NowPrice > 0;
    if (GetMoment() == 0 || !quoted || r.TodayHigh < r.TodayLow)
        return;
    const int slot = ActiveSessionOffset(static_cast<std::int32_t>(r.Moment));
    // Slots past the mainland day are accepted only for AH codes, whose series SetMinData then
    // grows to reach them.
    if (slot < 0 || (slot > LastDaySlot && !IsAHCode))
        return;
    float avePrice = r.Volume > 0 ? static_cast<float>(static_cast<double>(r.Amount) / r.Volume) : 0;
    if (IsShBond)
        avePrice = static_cast<float>(avePrice / 10.0);
    GetMinuteData()->SetMinData(slot, r.NowPrice, avePrice, r.Volume);
}

void TStockData::NowToBaseDeal(const TStockNowData& r)
{
    TDealDataList kept;
    // Unused entries are zero and drop out here. A deal with a price but zero Volume stays in
    // lastSnapshotDeals_, while the day's list refuses it through IsValidDeal. If nothing is kept,
    // the previous snapshot's deals remain.
    for (const TDealDataItem& deal : r.DealData) {
        if (deal.FlagMoment != 0 && deal.Price != 0)
            kept.push_back(deal);
    }
    if (kept.empty())
        return;
    std::lock_guard lock(ObjectLock());
    // Appending spares a copy of the whole day's list on each snapshot. When it is refused, a
    // merged copy takes the list's place, so a reader's list does not change under it.
    if (!AppendSnapshotDeals(kept)) {
        TDealDataList merged = *dealList_;
        MergeDealData(kept, merged);
        ReplaceDealList(std::move(merged));
    }
    lastSnapshotDeals_ = Publish(std::move(kept));
}

// What MergeDealData would make of the day's list and a snapshot's deals that
// start no earlier, without copying the list: its later valid deals appended.
// False, with nothing changed, where the list cannot be extended in place.
bool TStockData::AppendSnapshotDeals(const TDealDataList& deals)
{
    TDealDataList& held = *dealList_;
    // Refused when a reader shares the list, when the list holds invalid deals that a merge would
    // filter out, or when the snapshot starts earlier and its deals would have to go first. The
    // count cannot rise from 1 meanwhile, because GetDealData copies the pointer under the lock
    // that the caller holds.
    if (dealList_.use_count() != 1 || !dealListValid_ ||
        (!held.empty() && DealTime(deals.front()) < DealTime(held.front())))
        return false;
    // Readers let their copies go without the object lock: what they read
    // happens before their release, and so before this writing.
    std::atomic_thread_fence(std::memory_order_acquire);
    // With the list ending at 93005, deals at 93003 and 93005 are passed over and 93008 is added.
    // The limit is not moved on inside the loop, so several new deals of the same second are all
    // kept.
    const std::uint32_t lastTaken = held.empty() ? 0 : DealTime(held.back());
    for (const TDealDataItem& deal : deals) {
        if (IsValidDeal(deal) && DealTime(deal) > lastTaken)
            held.push_back(deal);
    }
    return true;
}

void TStockData::ReplaceDealList(TDealDataList list)
{
    // Remembered so that AppendSnapshotDeals need not scan the whole list on each snapshot.
    dealListValid_ = std::all_of(list.begin(), list.end(), IsValidDeal);
    dealList_ = std::make_shared<TDealDataList>(std::move(list));
}

void TStockData::SetDealData(const TDealDataList& list)
{
    std::lock_guard lock(ObjectLock());
    // The new list replaces the held one, but the last 6 held deals, or 20 with IsLevel2, are
    // merged into it. Deals that snapshots brought after the new list's end thus survive.
    const std::size_t tail = IsLevel2 ? 20 : 6;
    const TDealDataList& held = *dealList_;
    TDealDataList recent;
    std::copy_if(held.end() - static_cast<std::ptrdiff_t>(std::min(tail, held.size())), held.end(),
                 std::back_inserter(recent), IsValidDeal);
    TDealDataList fresh = list;
    if (!recent.empty())
        MergeDealData(recent, fresh);
    // The replacement comes first because the volume update and the save both read dealList_.
    ReplaceDealList(std::move(fresh));
    SetDeltaVolume();
    SaveStockDealData(WorkDataFolder(), CodeNum, MarketType, *dealList_);
}

void TStockData::SetDeltaVolume()
{
    std::lock_guard lock(ObjectLock());
    nowData_.DeltaVol = dealList_->empty() ? 0 : dealList_->back().Volume;
}

TDealDataListPtr TStockData::GetDealData() const
{
    std::lock_guard lock(ObjectLock());
    return dealList_;
}

TDealDataListPtr TStockData::GetLastSnapshotDeals() const
{
    std::lock_guard lock(ObjectLock());
    return lastSnapshotDeals_;
}

void TStockData::MergeDealData(const TDealDataList& newDeals, TDealDataList& held)
{
    ZorPlugInterface::RunGuarded("QuoteStore", "QuoteStoreUnit", "MergeDealData", [&] {
        if (newDeals.empty())
            return;
        // The list that starts earlier goes in whole, and the other adds only deals later than its
        // last one. With held covering 93000 to 93010 and new deals 93005 to 93020, those after
        // 93010 are appended. Equal starts put held first.
        const std::uint32_t newStart = DealTime(newDeals.front());
        const std::uint32_t heldStart = held.empty() ? 0 : DealTime(held.front());
        const TDealDataList& first = newStart < heldStart ? newDeals : held;
        const TDealDataList& second = newStart < heldStart ? held : newDeals;

        TDealDataList result;
        result.reserve(first.size() + second.size());
        std::copy_if(first.begin(), first.end(), std::back_inserter(result), IsValidDeal);
        const std::uint32_t lastTaken = result.empty() ? 0 : DealTime(result.back());
        std::copy_if(second.begin(), second.end(), std::back_inserter(result),
                     [&](const TDealDataItem& deal) { return IsValidDeal(deal) && DealTime(deal) > lastTaken; });
        // Assigned only at the end, so held is unchanged if an exception comes earlier or if
        // neither list has a valid deal.
        if (!result.empty())
            held = std::move(result);
    });
}

void TStockData::InputGridData(const TStockGridDataItem& row, int indexSlot)
{
    std::lock_guard lock(ObjectLock());
    CopyGridQuote(nowData_, row);
    // Without an average volume or a positive index slot, Liangbi keeps its earlier value.
    if (Last5AV > 0.01F && indexSlot > 0)
        nowData_.Liangbi = VolumeRatio(row.Volume, Last5AV, indexSlot);
    nowData_.ChangeRate = TurnoverRate(row.Volume, Circulation, MarketType == 8 || MarketType == 18);
}

void TStockData::InputGridDataForHQType(const TStockGridDataItem& row, int indexSlot)
{
    std::lock_guard lock(ObjectLock());
    // The row's own ChangeRate has to be written after this call, which stores a derived one. The
    // outer lock hides that intermediate value from readers.
    InputGridData(row, indexSlot);
    nowData_.ChangeRate = row.ChangeRate;
}

// The composite index's clock is read before this object's lock.
void TStockData::InputGridData(const TStockGridDataItem& row)
{
    InputGridData(row, CompositeIndexSlot());
}

void TStockData::InputGridDataForHQType(const TStockGridDataItem& row)
{
    InputGridDataForHQType(row, CompositeIndexSlot());
}

void TStockData::InputGridData(const TStockGridDataItemEx& row)
{
    // Converted before the lock and before a field is written, so a value that does not fit throws
    // with the quote untouched. An UpSpeed of 0.0123 is stored as 123.
    const std::int32_t upSpeed = RoundToInt32(static_cast<double>(row.UpSpeed) * 10000);
    std::lock_guard lock(ObjectLock());
    CopyGridQuote(nowData_, row);
    nowData_.Liangbi = row.VolRate;
    nowData_.ChangeRate = row.ChangeRate;
    UpSpeed = upSpeed;
}

void TStockData::SetPreName(const QString& name)
{
    std::lock_guard lock(ObjectLock());
    preName_ = name;
}

QString TStockData::GetPreName() const
{
    std::lock_guard lock(ObjectLock());
    return preName_;
}

TRedGreenTriangle TStockData::GetForecastMarker() const
{
    std::lock_guard lock(ObjectLock());
    return forecastMarker_;
}

void TStockData::SetForecastMarker(const TRedGreenTriangle& marker)
{
    std::lock_guard lock(ObjectLock());
    forecastMarker_ = marker;
}

TRedGreenTrianglesPtr TStockData::GetRedGreenList() const
{
    std::lock_guard lock(ObjectLock());
    return redGreenList_;
}

void TStockData::MergeRedGreenTriangle(const TRedGreenTriangles& list)
{
    std::lock_guard lock(ObjectLock());
    TRedGreenTriangles merged = *redGreenList_;
    for (const TRedGreenTriangle& marker : list) {
        // The search needs merged to be ascending, and inserting at the found place keeps it so.
        // With 100 and 300 held, 200 goes between them, and another 300 replaces the held one, so
        // times stay unique.
        auto at = std::lower_bound(merged.begin(), merged.end(), marker.TriggerDateTime,
                                   [](const TRedGreenTriangle& held, std::uint64_t key) {
                                       return held.TriggerDateTime < key;
                                   });
        if (at != merged.end() && at->TriggerDateTime == marker.TriggerDateTime)
            *at = marker;
        else
            merged.insert(at, marker);
    }
    redGreenList_ = Publish(std::move(merged));
}

IHisData2Ptr TStockData::GetHistoryData(THistoryPeriod period)
{
    std::lock_guard lock(ObjectLock());
    LoadHisData(period);
    IHisData2Ptr hisData = GetHisData2();
    if (IsMulMarket && !IsAHCode)
        return hisData;
    const auto p = static_cast<int>(period);
    const bool barPeriod = p >= 1 && p <= 3;
    const bool minutePeriod = p >= 4 && p <= 7;
    if (!barPeriod && !minutePeriod)
        return hisData;
    const bool newListing = CodeName.contains(QLatin1Char('N')) || CodeName.contains(QChar(0xFF2E));
    const THisDataRef bars = hisData->GetHisData();
    // An empty bar history is returned as it is, because today's bar alone would pass for the
    // whole history. A name containing N, in normal or full width, counts as a new listing, for
    // which a single bar is right.
    if (barPeriod && (!bars || bars->empty()) && !newListing)
        return hisData;

    const std::int32_t date = CurrentRecDate();
    const TLocadStockNowData now = nowData_;
    if (barPeriod) {
        UpdateNowToPeriod(*hisData, period, date, now.TodayOpen, now.TodayHigh, now.TodayLow, now.NowPrice,
                          now.Amount, now.Volume);
        return hisData;
    }
    const TStockMinuteItemsPtr minutes = GetMinuteDataItems();
    hisData->UpdateMinuteToHisData(date, GetMoment(), now, *minutes);
    return hisData;
}

TNStockData::TNStockData() : accountInfo_(std::make_unique<TAccountInfo>(this)) {}

TNStockData::~TNStockData() = default;

void TNStockData::SetQuan(const TQuanData& quan)
{
    std::lock_guard lock(ObjectLock());
    quan_ = quan;
}

TQuanData TNStockData::GetQuan() const
{
    std::lock_guard lock(ObjectLock());
    return quan_;
}

}  // namespace QuoteStore

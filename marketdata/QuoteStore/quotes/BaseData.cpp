/*
 * Keeps what stock and index quotes share: the market flags, the history with its file states, and
 * the mine hints. History is read lazily: LoadHisData tests a loaded flag, ReadLocalHisData
 * fetches the items and records their mark, and the result goes into the shared IHisData2. Hints
 * arrive in batches that are sorted, merged by time into their area's list and announced; clicks
 * are answered from copies. Code number and market type must be set before history is loaded,
 * since the read is keyed by both.
 */
#include "QuoteStore/quotes/BaseData.h"

#include "QuoteStore/quotes/QuoteContext.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <utility>

namespace QuoteStore {

namespace {

void OpenHintAddress(int kind, const QString& param)
{
    // Without an address service the click does nothing.
    if (auto address = ZorPlugInterface::AddressServices.get())
        address->EnterAddress(HintAddressNo(kind), param);
}

// The earlier of the two heads; on equal times the higher hint type, the
// incoming one on a tie, and both heads are consumed.
const TMineInfoItem& TakeNextHint(const TMineInfoItems& held, std::size_t& i, const TMineInfoItems& incoming,
                                  std::size_t& j)
{
    // At least one list must still have an item: once incoming is used up, held is read without a
    // further check.
    if (j >= incoming.size())
        return held[i++];
    if (i >= held.size() || incoming[j].HintTime < held[i].HintTime)
        return incoming[j++];
    if (held[i].HintTime < incoming[j].HintTime)
        return held[i++];
    const bool heldWins = held[i].HintType > incoming[j].HintType;
    const TMineInfoItem& winner = heldWins ? held[i] : incoming[j];
    ++i;
    ++j;
    return winner;
}

// Both lists must ascend by HintTime. Held times 1, 3 (type 2) with incoming 3 (type 1), 4 give 1,
// 3, 4, where the 3 is the held one because its type is higher.
TMineInfoItems MergeHints(const TMineInfoItems& held, const TMineInfoItems& incoming)
{
    TMineInfoItems result;
    result.reserve(held.size() + incoming.size());
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < held.size() || j < incoming.size()) {
        const TMineInfoItem& next = TakeNextHint(held, i, incoming, j);
        // Keeps one item per time: a later item with the time just stored is dropped, whichever
        // list it came from.
        if (result.empty() || result.back().HintTime != next.HintTime)
            result.push_back(next);
    }
    return result;
}

}  // namespace

// The history exists from the start because the setters call through GetHisData2 without a null
// test.
TBaseData::TBaseData() : hisData_(std::make_shared<THisData2>()) {}

TBaseData::~TBaseData() = default;

void TBaseData::SetCodeNum(std::int32_t codeNum)
{
    CodeNum = codeNum;
    // Worked out with the level-2 rights of this moment; a later change of rights shows only after
    // another call. The same holds for IsLevel2 in SetMarketType.
    IsLevel2Index = IsLevel2IndexByCodeNum(codeNum, CurrentLevel2Rights());
    GetHisData2()->SetCurCodeNum(codeNum);
}

void TBaseData::SetMarketType(std::int32_t marketType)
{
    MarketType = marketType;
    GetHisData2()->SetCurMarketType(marketType);
    const int m = marketType;
    IsIndex = IsIndexByType(m);
    IsAStock = IsAStockByType(m);
    IsBStock = IsBStockByType(m);
    IsSh = IsShByType(m);
    IsShNoIdx = IsShNoIdxByType(m);
    IsSz = IsSzByType(m);
    IsSzNoIdx = IsSzNoIdxByType(m);
    IsFund = IsFundByType(m);
    IsBond = IsBondByType(m);
    IsShBond = IsShBondByType(m);
    IsWarrant = IsWarrantByType(m);
    IsAHCode = IsAHCodeByType(m);
    IsSHAHCode = IsSHAHCodeByType(m);
    IsSZAHCode = IsSZAHCodeByType(m);
    IsMulMarket = IsMulMarketByType(m);
    IsHCode = IsHCodeByType(m);
    IsHIndexCode = IsHIndexCodeByType(m);
    IsForiegnExchange = IsForiegnExchangeByType(m);
    IsFuture = IsFutureByType(m);
    IsInternationalIndex = IsInternationalIndexByType(m);
    IsLevel2 = IsLevel2ByType(m, CurrentLevel2Rights());
}

void TBaseData::SetPrevClose(float prevClose)
{
    std::lock_guard lock(lock_);
    PrevClose = prevClose;
}

void TBaseData::SetCirculation(float circulation)
{
    std::lock_guard lock(lock_);
    Circulation = circulation;
    // GetHisData2 takes the object lock again, which works only because that lock is re-entrant.
    GetHisData2()->SetCirculation(circulation);
}

void TBaseData::SetPeriod(THistoryPeriod period)
{
    GetHisData2()->SetPeriod(period);
}

THistoryPeriod TBaseData::GetPeriod() const
{
    return GetHisData2()->GetPeriod();
}

// Hands out a shared pointer, so a caller's history stays alive even if SetHisData2 replaces it
// meanwhile.
IHisData2Ptr TBaseData::GetHisData2() const
{
    std::lock_guard lock(lock_);
    return hisData_;
}

// Must not be given null: the other methods dereference the pointer unchecked.
void TBaseData::SetHisData2(IHisData2Ptr hisData)
{
    std::lock_guard lock(lock_);
    hisData_ = std::move(hisData);
}

THisDataInfoEX TBaseData::GetHisDataInfo() const
{
    std::lock_guard lock(lock_);
    return hisDataInfo_;
}

void TBaseData::SetHisDataInfo(const THisDataInfoEX& info)
{
    std::lock_guard lock(lock_);
    hisDataInfo_ = info;
}

void TBaseData::ChangeHisDataInfo(const std::function<void(THisDataInfoEX&)>& change)
{
    std::lock_guard lock(lock_);
    // The callback runs under the object lock. It may call this object's methods, but must not
    // take the module lock, which comes first in the lock order.
    change(hisDataInfo_);
}

void TBaseData::LoadHisData(THistoryPeriod period)
{
    IHisData2Ptr hisData = GetHisData2();
    // An empty read is stored and marked loaded as well, so a security without local history is
    // not read again on each call.
    const auto loadOnce = [&](bool loaded, auto store, auto markLoaded) {
        if (loaded)
            return;
        THisData data;
        ReadLocalHisData(period, data);
        ((*hisData).*store)(data);
        ((*hisData).*markLoaded)(true);
    };
    switch (period) {
    case THistoryPeriod::Week:
        loadOnce(hisData->GetWeekLoaded(), &IHisData2::SetWeekHisData, &IHisData2::SetWeekLoaded);
        break;
    case THistoryPeriod::Month:
        loadOnce(hisData->GetMonthLoaded(), &IHisData2::SetMonthHisData, &IHisData2::SetMonthLoaded);
        break;
    case THistoryPeriod::Min5:
    case THistoryPeriod::Min15:
    case THistoryPeriod::Min30:
    case THistoryPeriod::Min60:
        // The four minute periods share one flag and one series: once Min5 is loaded, a call for
        // Min15 reads nothing and only selects the period.
        loadOnce(hisData->GetMinLoaded(), &IHisData2::SetMinHisData, &IHisData2::SetMinLoaded);
        break;
    case THistoryPeriod::Default:
    case THistoryPeriod::Day:
    case THistoryPeriod::Custom:
        loadOnce(hisData->GetDayLoaded(), &IHisData2::SetDayHisData, &IHisData2::SetDayLoaded);
        break;
    default:
        break;
    }
    hisData->SetPeriod(period);
}

int TBaseData::ReadLocalHisData(THistoryPeriod period, THisData& data)
{
    data = ReadLocalHistory(CodeNum, MarketType, period);
    // Without items the recorded history info stays as it was.
    if (data.empty())
        return 0;
    const std::uint32_t first = data.front().Date;
    // The first item's date may carry the mark on top: NoOlderDataMark + d is split into date d
    // and true, while a plain d below the mark stays d and gives false. The date must be cleaned
    // before anyone uses it as a date.
    data.front().Date = first % NoOlderDataMark;
    const bool noOlderData = first / NoOlderDataMark == 1;
    IHisData2Ptr hisData = GetHisData2();
    // Takes the current info by value and changes one field, so the rest of the info is written
    // back unchanged.
    const auto record = [&](THisDataInfo info, auto store) {
        info.NoOlderData = noOlderData;
        ((*hisData).*store)(info);
    };
    switch (period) {
    case THistoryPeriod::Week:
        record(hisData->GetWeekHisInfo(), &IHisData2::SetWeekHisInfo);
        break;
    case THistoryPeriod::Month:
        record(hisData->GetMonthHisInfo(), &IHisData2::SetMonthHisInfo);
        break;
    case THistoryPeriod::Min5:
    case THistoryPeriod::Min15:
    case THistoryPeriod::Min30:
    case THistoryPeriod::Min60:
        record(hisData->GetMinHisInfo(), &IHisData2::SetMinHisInfo);
        break;
    default:
        record(hisData->GetDayHisInfo(), &IHisData2::SetDayHisInfo);
        break;
    }
    return static_cast<int>(data.size());
}

void TBaseData::UpdateNowToPeriod(IHisData2& hisData, THistoryPeriod period, std::int32_t date, float open,
                                  float high, float low, float close, float amount, float volume)
{
    switch (period) {
    case THistoryPeriod::Day:
        hisData.UpdateNowToHisData(date, open, high, low, close, amount, volume);
        break;
    case THistoryPeriod::Week:
        hisData.UpdateNowToWeekHisData(date, open, high, low, close, amount, volume);
        break;
    case THistoryPeriod::Month:
        hisData.UpdateNowToMonthHisData(date, open, high, low, close, amount, volume);
        break;
    default:
        break;
    }
}

TCurMineInfo TBaseData::GetPriceMineHint() const
{
    std::lock_guard lock(lock_);
    return priceMine_;
}

void TBaseData::SetPriceMineHint(const TCurMineInfo& hint)
{
    std::lock_guard lock(lock_);
    // With a held type of 3, a hint of type 2 is dropped, while 3 or 4 replaces it: on equal rank
    // the newer one wins.
    if (hint.HintType < priceMine_.HintType)
        return;
    priceMine_ = hint;
    HavePriceMine = true;
}

TMineInfoItems TBaseData::GetMineHint(TMineArea area) const
{
    std::lock_guard lock(lock_);
    // An area outside the array throws std::out_of_range.
    return mineHints_.at(area);
}

void TBaseData::SetMineHint(TMineArea area, TMineInfoItems items)
{
    if (items.empty())
        return;
    // Sorted before the lock is taken, as the items are this call's own copy; MergeHints relies on
    // the order.
    QuickSort(items, 0, static_cast<int>(items.size()) - 1);
    {
        std::lock_guard lock(lock_);
        TMineInfoItems& held = mineHints_.at(area);
        held = held.empty() ? std::move(items) : MergeHints(held, items);
    }
    // Posted after the scope above closes, so this method's own lock is released before the change
    // goes out.
    PostChange(ZorCommandKey::CKKLineMine, CodeNum);
}

void TBaseData::PriceMineHintClick(int kind, const QString& /*text*/)
{
    // Only the low seven bits of kind choose the address: 130 becomes 2.
    OpenHintAddress(kind & 127, GetPriceMineHint().HintParam);
}

void TBaseData::MineHintClick(TMineArea area, int kind, const QString& key)
{
    // The address opens windows: called with the hints taken, not under the lock.
    for (const TMineInfoItem& item : GetMineHint(area)) {
        // The loop goes on after a match, so several items with the same kind and key each open
        // their address.
        if (item.HintType == kind && item.HintKey == key)
            OpenHintAddress(kind, item.HintParam);
    }
}

// Sorts the inclusive range low to high in place; items of equal time may change their relative
// order.
void TBaseData::QuickSort(TMineInfoItems& items, int low, int high)
{
    while (low < high) {
        int i = low;
        int j = high;
        int pivot = (low + high) / 2;
        do {
            while (items[i].HintTime < items[pivot].HintTime)
                ++i;
            while (items[j].HintTime > items[pivot].HintTime)
                --j;
            if (i <= j) {
                // The pivot is tracked by index, so it must follow its item when a swap moves it.
                // For times 5, 2, 4 the pivot is index 1 (time 2); swapping 0 and 1 gives 2, 5, 4
                // and the pivot becomes 0. Otherwise the scans would compare with the 5.
                if (items[i].HintTime != items[j].HintTime) {
                    std::swap(items[i], items[j]);
                    if (pivot == i)
                        pivot = j;
                    else if (pivot == j)
                        pivot = i;
                }
                ++i;
                --j;
            }
        } while (i <= j);
        if (low < j)
            QuickSort(items, low, j);
        // The left part was sorted by recursion; the loop carries on with the right part.
        low = i;
    }
}

}  // namespace QuoteStore

/*
 * Holds one security's day, week, month and minute bars as shared immutable arrays, where a change
 * builds a new array and swaps the pointer under one recursive lock. SetPeriod picks the selected
 * array, which the totals, SetLength and GetHisData then work on, while the named getters and
 * setters address a fixed one. Readers take a counted reference under the lock and walk it
 * afterwards without the lock. State records and funds-flow series go through store and load under
 * the same lock, and plain scalars are atomics.
 */
#include "QuoteStore/history/HisData2.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "classlib/DelphiMath.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace QuoteStore {

namespace {

// Gives an array pointer something to hold before data arrives, so readers can dereference it
// without a null check.
THisDataRef emptyArray()
{
    return std::make_shared<const THisData>();
}

// Turns a price or volume into ten-thousandths: 12.34 becomes 123400. Rounding matters because a
// product such as 12.34 * 10000 need not be exact in binary, and truncation could lose one unit.
TCurrency toCurrency(double value)
{
    return classlib::roundToInt<std::int64_t>(value * 10000.0);
}

// Converts each item before adding, so the total is an exact integer sum of rounded values rather
// than a rounded floating sum. An empty array or a fromDate after toDate gives 0. The field is a
// member pointer, which lets close and volume share the loop.
template <typename Field>
TCurrency sumOver(const THisData& data, std::int32_t fromDate, std::int32_t toDate, Field field)
{
    TCurrency total = 0;
    for (const THisDataItem& item : data) {
        // Widened to 64 bits because the date is unsigned and the bounds are signed; compared
        // directly, a negative bound would turn into a huge unsigned number.
        const auto date = static_cast<std::int64_t>(item.Date);
        if (date >= fromDate && date <= toDate)
            total += toCurrency(item.*field);
    }
    return total;
}

}  // namespace

THisData2::THisData2()
    : dayHisData_(emptyArray()),
      weekHisData_(emptyArray()),
      monthHisData_(emptyArray()),
      minHisData_(emptyArray())
{
}

// Needs data in ascending date order. For dates 10, 20, 30 a search for 20 gives true and position
// 1; a search for 25 moves lo to 2, then hi to 1, and gives false and position 2. With equal dates
// the position is the one probed first, not necessarily the first of them.
bool THisData2::QuickFind(const THisData& data, std::uint32_t date, std::int32_t& position,
                          std::int32_t high, std::int32_t low)
{
    std::int32_t hi = std::min<std::int32_t>(high, static_cast<std::int32_t>(data.size()) - 1);
    std::int32_t lo = std::max<std::int32_t>(low, 0);
    bool found = false;
    while (hi >= lo) {
        const std::int32_t mid = lo + (hi - lo) / 2;
        // The unsigned difference read as signed gives the order as long as the two dates lie less
        // than 2^31 apart.
        const auto difference = static_cast<std::int32_t>(data[mid].Date - date);
        if (difference < 0) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
            if (difference == 0) {
                found = true;
                // With hi already at mid - 1, putting lo on mid ends the loop and leaves the match
                // as the position.
                lo = mid;
            }
        }
    }
    position = lo;
    return found;
}

// Both series must be in ascending date order. Old 1, 2, 3, 5, 9 merged with new 3, 6 gives 1, 2,
// 3, 6, 9: the old 5 is lost although the new series has no item for it, because the new span
// replaces the old one whole.
THisData THisData2::MargeHisData(const THisData& oldData, const THisData& newData, bool dropLastOld)
{
    // The empty check keeps the unsigned count from wrapping below zero.
    const std::size_t oldCount = oldData.size() - (dropLastOld && !oldData.empty() ? 1 : 0);
    if (newData.empty())
        return THisData(oldData.begin(), oldData.begin() + oldCount);
    const std::uint32_t first = newData.front().Date;
    const std::uint32_t last = newData.back().Date;
    THisData result;
    result.reserve(oldCount + newData.size());
    auto oldEnd = oldData.begin() + oldCount;
    for (auto it = oldData.begin(); it != oldEnd && it->Date < first; ++it)
        result.push_back(*it);
    result.insert(result.end(), newData.begin(), newData.end());
    for (auto it = oldData.begin(); it != oldEnd; ++it)
        if (it->Date > last)
            result.push_back(*it);
    return result;
}

// The four minute periods share one array, so moving between them does not change which array is
// selected.
std::optional<THisData2::ArrayKind> THisData2::arrayKindOf(THistoryPeriod period)
{
    switch (period) {
    case THistoryPeriod::Default:
    case THistoryPeriod::Day:
    case THistoryPeriod::Custom:
        return ArrayKind::Day;
    case THistoryPeriod::Week:
        return ArrayKind::Week;
    case THistoryPeriod::Month:
        return ArrayKind::Month;
    case THistoryPeriod::Min5:
    case THistoryPeriod::Min15:
    case THistoryPeriod::Min30:
    case THistoryPeriod::Min60:
        return ArrayKind::Min;
    }
    return std::nullopt;
}

// Returns a reference to the member itself, so the caller must hold the lock for as long as it
// uses the reference.
THisDataRef& THisData2::arrayOf(ArrayKind kind)
{
    switch (kind) {
    case ArrayKind::Week: return weekHisData_;
    case ArrayKind::Month: return monthHisData_;
    case ArrayKind::Min: return minHisData_;
    case ArrayKind::Day: break;
    }
    return dayHisData_;
}

// The cast only reuses the lookup above; the result is handed on as const and nothing is modified.
const THisDataRef& THisData2::arrayOf(ArrayKind kind) const
{
    return const_cast<THisData2*>(this)->arrayOf(kind);
}

// Only the pointer is copied under the lock. The array it names stays alive for the holder even if
// a setter replaces it meanwhile.
THisDataRef THisData2::snapshot(ArrayKind kind) const
{
    std::lock_guard guard(lock_);
    return arrayOf(kind);
}

THisDataRef THisData2::current() const
{
    std::lock_guard guard(lock_);
    return arrayOf(current_);
}

void THisData2::replace(ArrayKind kind, THisData data)
{
    // Built before the lock is taken, so allocation does not keep readers waiting.
    auto fresh = std::make_shared<const THisData>(std::move(data));
    std::lock_guard guard(lock_);
    arrayOf(kind) = std::move(fresh);
}

void THisData2::replaceCurrent(THisData data)
{
    // Held across both the reading of current_ and the replacement, so SetPeriod cannot switch the
    // selection in between. replace locks again, which needs the mutex to be recursive.
    std::lock_guard guard(lock_);
    replace(current_, std::move(data));
}

void THisData2::SetCurCodeNum(std::int32_t codeNum) { curCodeNum_ = codeNum; }
std::int32_t THisData2::GetCurCodeNum() const { return curCodeNum_; }
void THisData2::SetCurMarketType(std::int32_t marketType) { curMarketType_ = marketType; }
std::int32_t THisData2::GetCurMarketType() const { return curMarketType_; }
void THisData2::SetCirculation(float circulation) { circulation_ = circulation; }
void THisData2::SetLastReqTime(double time) { lastReqTime_ = time; }
double THisData2::GetLastReqTime() const { return lastReqTime_; }

// A period without an array is still recorded, but the selection stays on the array chosen before.
void THisData2::SetPeriod(THistoryPeriod period)
{
    std::lock_guard guard(lock_);
    period_ = period;
    if (const auto kind = arrayKindOf(period))
        current_ = *kind;
}

THistoryPeriod THisData2::GetPeriod() const
{
    std::lock_guard guard(lock_);
    return period_;
}

// The loaded flags are independent of the arrays: the array setters below do not touch them, so
// the caller sets both.
void THisData2::SetDayLoaded(bool loaded) { dayLoaded_ = loaded; }
bool THisData2::GetDayLoaded() const { return dayLoaded_; }
void THisData2::SetWeekLoaded(bool loaded) { weekLoaded_ = loaded; }
bool THisData2::GetWeekLoaded() const { return weekLoaded_; }
void THisData2::SetMonthLoaded(bool loaded) { monthLoaded_ = loaded; }
bool THisData2::GetMonthLoaded() const { return monthLoaded_; }
void THisData2::SetMinLoaded(bool loaded) { minLoaded_ = loaded; }
bool THisData2::GetMinLoaded() const { return minLoaded_; }

void THisData2::SetDayHisData(THisData data) { replace(ArrayKind::Day, std::move(data)); }
THisData THisData2::GetDayHisData() const { return *snapshot(ArrayKind::Day); }
void THisData2::SetWeekHisData(THisData data) { replace(ArrayKind::Week, std::move(data)); }
THisData THisData2::GetWeekHisData() const { return *snapshot(ArrayKind::Week); }
void THisData2::SetMonthHisData(THisData data) { replace(ArrayKind::Month, std::move(data)); }
THisData THisData2::GetMonthHisData() const { return *snapshot(ArrayKind::Month); }
void THisData2::SetMinHisData(THisData data) { replace(ArrayKind::Min, std::move(data)); }
THisData THisData2::GetMinHisData() const { return *snapshot(ArrayKind::Min); }

// Copies the whole week array to change one bar, since published arrays may be in use by readers.
// The lock spans copy and publication, so two concurrent edits cannot overwrite each other. An
// index outside the array is ignored.
void THisData2::SetWeekHis(std::int32_t index, const THisDataItem& item)
{
    std::lock_guard guard(lock_);
    if (index < 0 || static_cast<std::size_t>(index) >= weekHisData_->size())
        return;
    THisData changed = *weekHisData_;
    changed[index] = item;
    weekHisData_ = std::make_shared<const THisData>(std::move(changed));
}

THisDataItem THisData2::GetWeekHis(std::int32_t index) const
{
    // The bounds check and the read use the same snapshot, so a shorter array published in between
    // cannot invalidate the index.
    const THisDataRef week = snapshot(ArrayKind::Week);
    if (index < 0 || static_cast<std::size_t>(index) >= week->size())
        return THisDataItem{};
    return (*week)[index];
}

template <typename T>
void THisData2::store(T& field, T value)
{
    std::lock_guard guard(lock_);
    field = std::move(value);
}

// The copy is made before the guard is released, so a multi-field record is never seen half
// written by store. For the shared series only the pointer is copied.
template <typename T>
T THisData2::load(const T& field) const
{
    std::lock_guard guard(lock_);
    return field;
}

void THisData2::SetLastWeekData(const TWMHisDataItem& bar) { store(lastWeekData_, bar); }
TWMHisDataItem THisData2::GetLastWeekData() const { return load(lastWeekData_); }
void THisData2::SetDayHisInfo(const THisDataInfo& info) { store(dayHisInfo_, info); }
THisDataInfo THisData2::GetDayHisInfo() const { return load(dayHisInfo_); }
void THisData2::SetDayHisMemoryInfo(const THisDataMemoryInfo& info) { store(dayHisMemoryInfo_, info); }
THisDataMemoryInfo THisData2::GetDayHisMemoryInfo() const { return load(dayHisMemoryInfo_); }
void THisData2::SetWeekHisInfo(const THisDataInfo& info) { store(weekHisInfo_, info); }
THisDataInfo THisData2::GetWeekHisInfo() const { return load(weekHisInfo_); }
void THisData2::SetMonthHisInfo(const THisDataInfo& info) { store(monthHisInfo_, info); }
THisDataInfo THisData2::GetMonthHisInfo() const { return load(monthHisInfo_); }
void THisData2::SetMinHisInfo(const THisDataInfo& info) { store(minHisInfo_, info); }
THisDataInfo THisData2::GetMinHisInfo() const { return load(minHisInfo_); }

void THisData2::SetNeedMergeZjFlowsHis(bool value) { needMergeZjFlowsHis_ = value; }
bool THisData2::GetNeedMergeZjFlowsHis() const { return needMergeZjFlowsHis_; }
void THisData2::SetHaveL2ZjFlowsHis(bool value) { haveL2ZjFlowsHis_ = value; }
bool THisData2::GetHaveL2ZjFlowsHis() const { return haveL2ZjFlowsHis_; }

void THisData2::SetL2ZjFlowsHisItems(TStockFinaItemnDays items) { store(l2ZjFlowsHisItems_, std::move(items)); }
TStockFinaItemnDays THisData2::GetL2ZjFlowsHisItems() const { return load(l2ZjFlowsHisItems_); }
void THisData2::SetL2GGMinHisItems(TStockOneFinaItems items) { store(l2GGMinHisItems_, std::move(items)); }
TStockOneFinaItems THisData2::GetL2GGMinHisItems() const { return load(l2GGMinHisItems_); }
void THisData2::SetL2GGNowRealItem(const TStockOneFinaItem& item) { store(l2GGNowRealItem_, item); }
TStockOneFinaItem THisData2::GetL2GGNowRealItem() const { return load(l2GGNowRealItem_); }
void THisData2::SetFundFlowHisItems(TStockFinaItemnDays items) { store(fundFlowHisItems_, std::move(items)); }
TStockFinaItemnDays THisData2::GetFundFlowHisItems() const { return load(fundFlowHisItems_); }
void THisData2::SetAreaFundHisItems(TStockFinaItemnDays items) { store(areaFundHisItems_, std::move(items)); }
TStockFinaItemnDays THisData2::GetAreaFundHisItems() const { return load(areaFundHisItems_); }

TCurrency THisData2::GetTotalClose(std::int32_t fromDate, std::int32_t toDate) const
{
    return sumOver(*current(), fromDate, toDate, &THisDataItem::Close);
}

TCurrency THisData2::GetTotalVolume(std::int32_t fromDate, std::int32_t toDate) const
{
    return sumOver(*current(), fromDate, toDate, &THisDataItem::Volume);
}

// The close total is already in ten-thousandths and circulation_ is unscaled, so the product keeps
// four decimals: closes 10 and 11 with a circulation of 1000 give 210000 * 1000 = 210000000, which
// stands for 21000.
TCurrency THisData2::GetCirculation(std::int32_t fromDate, std::int32_t toDate) const
{
    const TCurrency totalClose = GetTotalClose(fromDate, toDate);
    return classlib::roundToInt<std::int64_t>(static_cast<double>(totalClose) * circulation_);
}

void THisData2::AssignFrom(const IHisData2& other)
{
    // The other's array is copied before this container's lock is taken: two
    // containers assigning from each other never wait for each other's lock.
    const THistoryPeriod period = other.GetPeriod();
    if (const auto kind = arrayKindOf(period)) {
        switch (*kind) {
        case ArrayKind::Day: replace(ArrayKind::Day, other.GetDayHisData()); break;
        case ArrayKind::Week: replace(ArrayKind::Week, other.GetWeekHisData()); break;
        case ArrayKind::Month: replace(ArrayKind::Month, other.GetMonthHisData()); break;
        case ArrayKind::Min: replace(ArrayKind::Min, other.GetMinHisData()); break;
        }
    }
    // Selected after the array is in place, so a reader that sees the new selection finds the
    // copied data. For a period without an array this is the only step that takes effect.
    SetPeriod(period);
}

// A negative length counts as 0. Shortening cuts items from the end, and references handed out
// earlier keep the old length.
void THisData2::SetLength(std::int32_t length)
{
    std::lock_guard guard(lock_);
    THisData resized = *arrayOf(current_);
    resized.resize(static_cast<std::size_t>(std::max(length, 0)), THisDataItem{});
    replace(current_, std::move(resized));
}

// Searches the caller's array, not the container's, so no lock is needed. An empty array gives an
// upper bound of -1, the search loop does not run and the result is -1.
std::int32_t THisData2::IndexOf(const THisData& data, std::uint32_t date) const
{
    std::int32_t position = 0;
    return QuickFind(data, date, position, static_cast<std::int32_t>(data.size()) - 1, 0) ? position : -1;
}

THisDataRef THisData2::GetHisData() const
{
    return current();
}

// Only updates a series that is already present; without the code service or with no held days it
// does nothing.
void THisData2::UpdateL2CurZjFlowsToHisData(const TStockOneFinaItem& item)
{
    const auto codes = ZorPlugInterface::CodeNumServices.get();
    if (!codes)
        return;
    // Asked before the container's lock, which is taken last of all locks.
    const std::int32_t recordDate = codes->GetRecDate();
    std::lock_guard guard(lock_);
    if (!l2ZjFlowsHisItems_ || l2ZjFlowsHisItems_->empty())
        return;
    // Published as a new vector, so callers that fetched the series earlier keep an unchanged one.
    l2ZjFlowsHisItems_ = std::make_shared<const std::vector<TStockFinaItemnDay>>(
        FoldFundsFlowDetail(*l2ZjFlowsHisItems_, item, recordDate));
}

// Keeps the number of days constant. Days 3, 4, 5 with record date 5 stay 3, 4, 5 with the last
// one rebuilt from detail; with record date 6 they become 4, 5, 6, the oldest dropping out.
std::vector<TStockFinaItemnDay> FoldFundsFlowDetail(const std::vector<TStockFinaItemnDay>& days,
                                                    const TStockOneFinaItem& detail, std::int32_t recordDate)
{
    if (days.empty())
        return days;
    // The remainder strips a NoOlderDataMark from the date, which matters when the last day is
    // also the first and carries it.
    const bool todayHeld = days.back().Date % 100000000 == recordDate;
    std::vector<TStockFinaItemnDay> folded(days.begin() + (todayHeld ? 0 : 1), days.end() - (todayHeld ? 1 : 0));
    // The values are positional, buy before sell for each order size, and must follow the member
    // order of the day record.
    folded.push_back({recordDate, detail.BuyBigOrder, detail.SelBigOrder, detail.BuyMinOrder, detail.SelMinOrder,
                      detail.BuyMidOrder, detail.SelMidOrder, detail.BuyLargeOrder, detail.SelLargeOrder, 0});
    return folded;
}

// Returns the entry to its state before any file read and keeps the code number. The first-load
// flag becomes true here, whereas a newly constructed entry starts with false.
void TCodeHisDataInfo::InitData()
{
    fileIndex_ = 0;
    fileLastDate_ = 0;
    needSaveToFile_ = false;
    haveLoadAllData_ = false;
    isTheFirstLoad_ = true;
    isNewCode_ = false;
}

}  // namespace QuoteStore

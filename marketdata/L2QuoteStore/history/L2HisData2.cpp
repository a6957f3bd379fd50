/*
 * Holds a security's level-2 histories in memory, by day and by minute, and brings together what
 * comes from files, the server and live figures. A history's file is read when its list is first
 * asked for; later pages, merges and live updates each publish a new list in place of the old one,
 * so a reader keeps the list it was given unchanged. ContainerLock guards the lists and their info
 * and is taken last. Before it come pageOrder_, which keeps day pages in turn, and fileOrder_,
 * which does the same for reads and writes of the day-increment file.
 */
#include "L2QuoteStore/history/L2HisData2.h"

#include "L2QuoteStore/files/L2LocatDBOper.h"
#include "L2QuoteStore/history/detail/L2HisSeries.h"

#include "QuoteStore/module/QuoteStore.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/packages/NoticeBus.h"

#include <optional>
#include <utility>

namespace L2QuoteStore {

using namespace ZorCommandKey;
using QuoteStore::THisType;

// Per kind: its record, the notices of its day and minute histories and the
// paging entry of its day file, when the day file is saved from memory.
template <>
struct TL2KindTraits<TL2HisKind::Para> {
    using Item = TL2ParaItem;
    // Day and minute changes of the order statistics share one key, so the key alone does not tell
    // which of them changed.
    static constexpr TChangeKey DayNotice = CKStockData;
    static constexpr TChangeKey MinNotice = CKStockData;
    // An entry here also makes readFile take the day file page by page and mergeDays mark the
    // history for saving. A kind without one has its day file read whole.
    static constexpr std::optional<std::size_t> PagingEntry = THisType::L2Para;
};
template <>
struct TL2KindTraits<TL2HisKind::MainHold> {
    using Item = TStockMainHoldItem;
    static constexpr TChangeKey DayNotice = CKMAINHOLDL2;
    static constexpr TChangeKey MinNotice = CKMINMAINHOLDL2;
    static constexpr std::optional<std::size_t> PagingEntry = std::nullopt;
};
template <>
struct TL2KindTraits<TL2HisKind::DispHold> {
    using Item = TStockMainHoldItem;
    static constexpr TChangeKey DayNotice = CKDISPERSEHOLDL2;
    static constexpr TChangeKey MinNotice = CKMINDISPERSEHOLDL2;
    static constexpr std::optional<std::size_t> PagingEntry = std::nullopt;
};
template <>
struct TL2KindTraits<TL2HisKind::DDE> {
    using Item = TL2DDEItem;
    static constexpr TChangeKey DayNotice = CKDDEL2;
    static constexpr TChangeKey MinNotice = CKMINDDEL2;
    static constexpr std::optional<std::size_t> PagingEntry = THisType::DDE;
};
template <>
struct TL2KindTraits<TL2HisKind::DayInc> {
    using Item = TBigOrderEnergyItem;
    static constexpr TChangeKey DayNotice = CKL2DayInc;
    static constexpr TChangeKey MinNotice = CKL2MinDayInc;
    static constexpr std::optional<std::size_t> PagingEntry = std::nullopt;
};

namespace {

using K = TL2HisKind;

// A list is const from here on and is replaced, not edited. That is why readers can walk it
// without holding the lock.
template <typename Item>
TL2ItemsRef<Item> published(std::vector<Item> items)
{
    return std::make_shared<const std::vector<Item>>(std::move(items));
}

// An empty list instead of a null pointer, so callers can dereference the result without a test.
template <typename Item>
TL2ItemsRef<Item> noItems()
{
    return std::make_shared<const std::vector<Item>>();
}

// The history a period selects: none for 9 and above.
std::optional<TL2HisPeriod> periodGroup(THistoryPeriod period)
{
    // Weeks, months and custom periods select the day records, which are not summed up here. There
    // is no default case: a value outside the enumerators falls through to nullopt.
    switch (period) {
    case THistoryPeriod::Min5:
    case THistoryPeriod::Min15:
    case THistoryPeriod::Min30:
    case THistoryPeriod::Min60:
        return TL2HisPeriod::Minute;
    case THistoryPeriod::Default:
    case THistoryPeriod::Day:
    case THistoryPeriod::Week:
    case THistoryPeriod::Month:
    case THistoryPeriod::Custom:
        return TL2HisPeriod::Day;
    }
    return std::nullopt;
}

// The trading date and the one before it, as the code services give them.
struct TTradingDays {
    std::int32_t today = 0;
    std::int32_t previous = 0;
};

std::optional<TTradingDays> tradingDays()
{
    const auto codes = ZorPlugInterface::CodeNumServices.get();
    if (!codes)
        return std::nullopt;
    return TTradingDays{codes->GetRecDate(), codes->GetLastRecDate()};
}

// The order fields that the order statistics and DDE records share with the live records.
template <typename Record, typename Live>
void writeOrders(Record& record, const Live& live)
{
    // Only the shared fields are copied; the counts differ between the record types and are
    // written by the callers.
    record.BuyBigOrder = live.BuyBigOrder;
    record.SelBigOrder = live.SelBigOrder;
    record.BuyMinOrder = live.BuyMinOrder;
    record.SelMinOrder = live.SelMinOrder;
    record.BuyMidOrder = live.BuyMidOrder;
    record.SelMidOrder = live.SelMidOrder;
    record.BuyLargeOrder = live.BuyLargeOrder;
    record.SelLargeOrder = live.SelLargeOrder;
}

// Writes the live DDE figures into the running day's record.
auto runningDDEWriter(const TL2DDEOneItem& item)
{
    // The writer refers to item and does not copy it, so it must be used while item lives. Both
    // callers hand it straight to WithRunningDay.
    return [&item](TL2DDEItem& record) {
        writeOrders(record, item);
        record.BuyCount = item.BuyCount;
        record.SellCount = item.SellCount;
    };
}

// The day-increment day file's records: the history without the running
// day, its first record carrying the flag digit of the history's state.
TBigOrderEnergyList dayIncFileRecords(TBigOrderEnergyList history, const THisDataInfo& info, std::int32_t today)
{
    // The running day's figures still change, so its record stays out of the file. It has to go
    // before the flag is added: if it was the only record, the list is now empty and has no front.
    if (!history.empty() && history.back().Date == today)
        history.pop_back();
    if (!history.empty())
        history.front().Date += DayFlagOf(info, history.front().Date) * L2FlagUnit;
    return history;
}

}  // namespace

TL2HisData2::TL2HisData2() = default;

// These specialisations tie each kind to its member and must be declared before the first use that
// would instantiate them. The kind does the choosing, not the record type, since MainHold and
// DispHold hold the same type.
template <>
TL2HisData2::TKindGroups<TL2ParaItem>& TL2HisData2::groupsOf<K::Para>() { return para_; }
template <>
TL2HisData2::TKindGroups<TStockMainHoldItem>& TL2HisData2::groupsOf<K::MainHold>() { return mainHold_; }
template <>
TL2HisData2::TKindGroups<TStockMainHoldItem>& TL2HisData2::groupsOf<K::DispHold>() { return dispHold_; }
template <>
TL2HisData2::TKindGroups<TL2DDEItem>& TL2HisData2::groupsOf<K::DDE>() { return dde_; }
template <>
TL2HisData2::TKindGroups<TBigOrderEnergyItem>& TL2HisData2::groupsOf<K::DayInc>() { return dayInc_; }

template <TL2HisKind Kind>
const TL2HisData2::TKindGroups<TL2HisData2::ItemOf<Kind>>& TL2HisData2::groupsOf() const
{
    return const_cast<TL2HisData2*>(this)->groupsOf<Kind>();
}

// Null when the period selects no history. The pointer leads into this object, so callers hold
// ContainerLock for as long as they use it.
template <TL2HisKind Kind>
TL2HisData2::TGroup<TL2HisData2::ItemOf<Kind>>* TL2HisData2::groupOf(THistoryPeriod period)
{
    const auto group = periodGroup(period);
    if (!group)
        return nullptr;
    auto& groups = groupsOf<Kind>();
    return *group == TL2HisPeriod::Day ? &groups.Day : &groups.Min;
}

template <TL2HisKind Kind>
const TL2HisData2::TGroup<TL2HisData2::ItemOf<Kind>>* TL2HisData2::groupOf(THistoryPeriod period) const
{
    // The cast only reuses the lookup, which changes nothing, and the result is const again.
    return const_cast<TL2HisData2*>(this)->groupOf<Kind>(period);
}

template <TL2HisKind Kind>
TL2ItemsRef<TL2HisData2::ItemOf<Kind>> TL2HisData2::items(THistoryPeriod period)
{
    const auto group = periodGroup(period);
    if (!group)
        return noItems<ItemOf<Kind>>();
    // The first page of a paged day file must not be read by two threads: both could find the
    // history unloaded and each would move the paging state on. Other histories need no such turn,
    // so the lock is taken only when required.
    std::unique_lock pages(pageOrder_, std::defer_lock);
    if (TL2KindTraits<Kind>::PagingEntry && *group == TL2HisPeriod::Day)
        pages.lock();
    // The result is not looked at: after a failed read the caller gets what is held, and the next
    // call tries the file again.
    load<Kind>(*group);
    std::lock_guard guard(ContainerLock());
    return groupOf<Kind>(period)->Items;
}

// Loaded stays as it is. If the file has not been read yet, the next items call still reads it,
// merging its records into a day history; a minute list that is not empty is kept.
template <TL2HisKind Kind>
void TL2HisData2::setItems(THistoryPeriod period, std::vector<ItemOf<Kind>> items)
{
    std::lock_guard guard(ContainerLock());
    if (auto* group = groupOf<Kind>(period))
        group->Items = published(std::move(items));
}

// Does not read the file: before the first load it shows only what setters and merges have left.
template <TL2HisKind Kind>
THisDataInfo TL2HisData2::info(THistoryPeriod period) const
{
    std::lock_guard guard(ContainerLock());
    const auto* group = groupOf<Kind>(period);
    return group ? group->Info : THisDataInfo{};
}

template <TL2HisKind Kind>
void TL2HisData2::setInfo(THistoryPeriod period, const THisDataInfo& info)
{
    std::lock_guard guard(ContainerLock());
    if (auto* group = groupOf<Kind>(period))
        group->Info = info;
}

template <TL2HisKind Kind>
std::optional<std::vector<TL2HisData2::ItemOf<Kind>>> TL2HisData2::readFile(TL2HisPeriod period) const
{
    std::vector<ItemOf<Kind>> records;
    const auto store = FL2LocatDB.get();
    // Without a store the empty list counts as a successful read, so load marks the history as
    // loaded.
    if (!store)
        return records;
    TL2HisFileStore& files = store->L2Files();
    const std::int32_t codeNum = GetCurCodeNum();
    TL2FileRead read = TL2FileRead::Missing;
    // Decided at compile time, so that LoadDayPage is not instantiated for kinds without a paging
    // entry.
    if constexpr (TL2KindTraits<Kind>::PagingEntry.has_value())
        read = period == TL2HisPeriod::Day ? files.LoadDayPage(Kind, codeNum, records)
                                           : files.LoadWholeFile(Kind, period, codeNum, records);
    else
        read = files.LoadWholeFile(Kind, period, codeNum, records);
    // Only this outcome becomes nullopt. A missing file passes as a finished read, and load does
    // not ask for it again.
    if (read == TL2FileRead::Unreadable)
        return std::nullopt;
    return records;
}

template <TL2HisKind Kind>
bool TL2HisData2::load(TL2HisPeriod period)
{
    // MergeL2DayIncData rewrites this file, and the turn keeps a read from falling between a merge
    // and its write. That method therefore calls load before it takes fileOrder_ itself.
    std::unique_lock order(fileOrder_, std::defer_lock);
    if (Kind == K::DayInc && period == TL2HisPeriod::Day)
        order.lock();
    auto& groups = groupsOf<Kind>();
    auto& group = period == TL2HisPeriod::Day ? groups.Day : groups.Min;
    {
        // The lock is released again before the file is read, so readers of other lists do not
        // wait for the disk.
        std::lock_guard guard(ContainerLock());
        if (group.Loaded)
            return true;
    }
    std::optional<std::vector<ItemOf<Kind>>> read = readFile<Kind>(period);
    // A file that could not be read is read again next time.
    if (!read)
        return false;
    std::vector<ItemOf<Kind>>& records = *read;
    // Taken off before merging, where records are matched by plain date.
    const std::int32_t flag = TakeL2Flag(records);
    // Asked before the container's lock, which is taken last.
    const auto days = period == TL2HisPeriod::Minute ? tradingDays() : std::nullopt;
    std::lock_guard guard(ContainerLock());
    if (!records.empty()) {
        if (period == TL2HisPeriod::Day) {
            group.Info = WithDayFlag(group.Info, flag, records.front().Date);
            // Merged into the held list and not put in its place, because server days may have
            // arrived before the file was first read.
            group.Items = published(L2MergeDays(*group.Items, records));
        } else {
            // The file can only confirm that the minutes are up to date; it does not withdraw a
            // mark already set.
            if (days && MinutesReachLatestDay(records, days->today, days->previous))
                group.Info.UpToDate = true;
            // A server's minute history merged before the read is the newer one.
            if (group.Items->empty())
                group.Items = published(std::move(records));
        }
    }
    // Set for an empty file too, so that it is not read again on each call.
    group.Loaded = true;
    return true;
}

// Reads one more page of the day file and merges it into the history. Unreadable tells the caller
// that a later call can succeed, while Missing says there is nothing to read or no service to read
// with.
template <TL2HisKind Kind>
TL2FileRead TL2HisData2::readOlderPage()
{
    const auto store = FL2LocatDB.get();
    const auto module = QuoteStore::QuoteStore5.get();
    if (!store || !module)
        return TL2FileRead::Missing;
    // Held until the merge is done, so the paging state asked for below belongs to the page just
    // read. load does not take this lock itself.
    std::lock_guard pages(pageOrder_);
    // The newest page has to be held first; otherwise the read below would take it as an older
    // one.
    if (!load<Kind>(TL2HisPeriod::Day))
        return TL2FileRead::Unreadable;
    const std::int32_t codeNum = GetCurCodeNum();
    std::vector<ItemOf<Kind>> page;
    const TL2FileRead read = store->L2Files().LoadDayPage(Kind, codeNum, page);
    // An empty page changes nothing, so no list is published and no notice sent.
    if (read != TL2FileRead::Read || page.empty())
        return read;
    QuoteStore::THisDataInfoEX paging;
    module->GetHisDataInfo(codeNum, false, paging);
    // Only the file's oldest record carries the history's flag digit.
    const bool oldest = paging[*TL2KindTraits<Kind>::PagingEntry].HaveLoadAllData;
    const std::int32_t flag = oldest ? TakeL2Flag(page) : 0;
    {
        std::lock_guard guard(ContainerLock());
        auto& group = groupsOf<Kind>().Day;
        // On any other page the flag is a placeholder 0 and must not reach the info.
        if (oldest)
            group.Info = WithDayFlag(group.Info, flag, page.front().Date);
        group.Items = published(L2MergeDays(*group.Items, page));
    }
    // Sent after the guard's block has ended, so ContainerLock is not held during the call.
    notify(TL2KindTraits<Kind>::DayNotice);
    return TL2FileRead::Read;
}

TL2FileRead TL2HisData2::ReadOlderDayPage(TL2HisKind kind)
{
    switch (kind) {
    case K::Para:
        return readOlderPage<K::Para>();
    case K::DDE:
        return readOlderPage<K::DDE>();
    // The other kinds' day files are read whole by load, so no older page remains.
    default:
        return TL2FileRead::Missing;
    }
}

// Adds server days to the held history without reading the file first. If the file has not been
// loaded, load merges its records in later.
template <TL2HisKind Kind>
void TL2HisData2::mergeDays(std::vector<ItemOf<Kind>> received)
{
    if (received.empty())
        return;
    received = L2Ascending(std::move(received));
    {
        std::lock_guard guard(ContainerLock());
        auto& group = groupsOf<Kind>().Day;
        group.Items = published(L2MergeDays(*group.Items, received));
    }
    notify(TL2KindTraits<Kind>::DayNotice);
    // The mark follows the publishing of the list. A save reads the change count and then the
    // series; were the mark set first, a save in between could pair the new count with the old
    // list and clear the need to save.
    if constexpr (TL2KindTraits<Kind>::PagingEntry.has_value())
        markForSaving(*TL2KindTraits<Kind>::PagingEntry);
}

template <TL2HisKind Kind>
void TL2HisData2::mergeMinutes(std::vector<ItemOf<Kind>> received)
{
    // An empty answer leaves the held minutes and their state alone.
    if (received.empty())
        return;
    {
        std::lock_guard guard(ContainerLock());
        auto& group = groupsOf<Kind>().Min;
        // Despite the name, the received minutes replace the held ones entirely and in the order
        // received.
        group.Items = published(std::move(received));
        group.Info.UpToDate = true;
    }
    notify(TL2KindTraits<Kind>::MinNotice);
}

// Writes live figures into today's record through a copy of the list, made under the lock. It
// sends no notice and does not mark the history for saving.
template <TL2HisKind Kind, typename Write>
void TL2HisData2::updateRunningDay(Write write)
{
    // Asked before the container's lock, which is taken last of all locks.
    const auto days = tradingDays();
    if (!days)
        return;
    std::lock_guard guard(ContainerLock());
    auto& group = groupsOf<Kind>().Day;
    // An empty history stays empty: live figures join only a history that already holds records.
    if (!group.Items->empty())
        group.Items = published(WithRunningDay(*group.Items, days->today, write));
}

void TL2HisData2::notify(TChangeKey key) const
{
    if (const auto notices = ZorPlugInterface::DownDataNoticeServices.get())
        notices->AddNotice(key, GetCurCodeNum());
}

void TL2HisData2::markForSaving(std::size_t pagingEntry) const
{
    const auto module = QuoteStore::QuoteStore5.get();
    const auto codes = ZorPlugInterface::CodeNumServices.get();
    if (!module || !codes)
        return;
    const std::int32_t codeNum = GetCurCodeNum();
    // The mark goes into the level-1 store's paging info, where the file store also records its
    // saves.
    module->ChangeHisDataInfo(codeNum, codes->IsIndex(codeNum),
                              [pagingEntry](QuoteStore::THisDataInfoEX& info) { info[pagingEntry].MarkChanged(); });
}

TL2ParaItemsRef TL2HisData2::GetL2Data() { return GetL2HisData(GetPeriod()); }

TL2ParaItemsRef TL2HisData2::GetL2AllData()
{
    const QuoteStore::THisDataRef bars = GetHisData();
    const TL2ParaItemsRef records = GetL2Data();
    // With either side empty there is nothing to align.
    if (bars->empty() || records->empty())
        return noItems<TL2ParaItem>();
    return published(AlignToBars(*bars, *records));
}

TL2DDEItemsRef TL2HisData2::GetL2AllDDEData()
{
    // Both lists are snapshots, so the alignment runs without a lock even while either is being
    // replaced.
    const QuoteStore::THisDataRef bars = GetHisData();
    return published(AlignToBars(*bars, *GetL2DDEData(GetPeriod())));
}

void TL2HisData2::SetTotal(float total) { total_ = total; }
float TL2HisData2::GetTotal() const { return total_; }

TL2ParaItem TL2HisData2::GetTotalBuySelOrder(std::int32_t fromDate, std::int32_t toDate)
{
    // The temporary pointer keeps the list alive until SumOrders has returned, even if another
    // thread publishes a new one meanwhile.
    return SumOrders(*GetL2Data(), fromDate, toDate);
}

// The accessors from here on only fix the kind for the templates above. A list getter may read a
// file; an info getter does not.
void TL2HisData2::SetL2HisData(THistoryPeriod period, TL2ParaItems items) { setItems<K::Para>(period, std::move(items)); }
TL2ParaItemsRef TL2HisData2::GetL2HisData(THistoryPeriod period) { return items<K::Para>(period); }
void TL2HisData2::SetL2HisInfo(THistoryPeriod period, const THisDataInfo& info) { setInfo<K::Para>(period, info); }
THisDataInfo TL2HisData2::GetL2HisInfo(THistoryPeriod period) const { return info<K::Para>(period); }

void TL2HisData2::SetL2CurDayData(TL2ParaItems items)
{
    // Built before locking, so the copying and allocation do not hold up readers.
    auto fresh = published(std::move(items));
    std::lock_guard guard(ContainerLock());
    curDayPara_ = std::move(fresh);
}

TL2ParaItemsRef TL2HisData2::GetL2CurDayData() const
{
    std::lock_guard guard(ContainerLock());
    return curDayPara_;
}

void TL2HisData2::SetL2MainHoldItems(THistoryPeriod period, TStockMainHoldItems items)
{
    setItems<K::MainHold>(period, std::move(items));
}
TStockMainHoldItemsRef TL2HisData2::GetL2MainHoldItems(THistoryPeriod period) { return items<K::MainHold>(period); }
void TL2HisData2::SetL2MainHoldInfo(THistoryPeriod period, const THisDataInfo& info)
{
    setInfo<K::MainHold>(period, info);
}
THisDataInfo TL2HisData2::GetL2MainHoldInfo(THistoryPeriod period) const { return info<K::MainHold>(period); }

void TL2HisData2::SetL2DispHoldItems(THistoryPeriod period, TStockMainHoldItems items)
{
    setItems<K::DispHold>(period, std::move(items));
}
TStockMainHoldItemsRef TL2HisData2::GetL2DispHoldItems(THistoryPeriod period) { return items<K::DispHold>(period); }
void TL2HisData2::SetL2DispHoldInfo(THistoryPeriod period, const THisDataInfo& info)
{
    setInfo<K::DispHold>(period, info);
}
THisDataInfo TL2HisData2::GetL2DispHoldInfo(THistoryPeriod period) const { return info<K::DispHold>(period); }

void TL2HisData2::SetL2DDEData(THistoryPeriod period, TL2DDEItems items) { setItems<K::DDE>(period, std::move(items)); }
TL2DDEItemsRef TL2HisData2::GetL2DDEData(THistoryPeriod period) { return items<K::DDE>(period); }
void TL2HisData2::SetL2DDEDataInfo(THistoryPeriod period, const THisDataInfo& info) { setInfo<K::DDE>(period, info); }
THisDataInfo TL2HisData2::GetL2DDEDataInfo(THistoryPeriod period) const { return info<K::DDE>(period); }

void TL2HisData2::SetL2DayIncData(THistoryPeriod period, TBigOrderEnergyList items)
{
    setItems<K::DayInc>(period, std::move(items));
}
TBigOrderEnergyListRef TL2HisData2::GetL2DayIncData(THistoryPeriod period) { return items<K::DayInc>(period); }
void TL2HisData2::SetL2DayIncInfo(THistoryPeriod period, const THisDataInfo& info) { setInfo<K::DayInc>(period, info); }
THisDataInfo TL2HisData2::GetL2DayIncInfo(THistoryPeriod period) const { return info<K::DayInc>(period); }

void TL2HisData2::MergeL2ParaHisData(TL2ParaItems items) { mergeDays<K::Para>(std::move(items)); }
void TL2HisData2::MergeL2MainHoldData(TStockMainHoldItems items) { mergeDays<K::MainHold>(std::move(items)); }
void TL2HisData2::MergeL2DispHoldData(TStockMainHoldItems items) { mergeDays<K::DispHold>(std::move(items)); }
void TL2HisData2::MergeL2DDEData(TL2DDEItems items) { mergeDays<K::DDE>(std::move(items)); }

// Unlike the other day merges this one also writes the file itself, from the whole merged history.
// It runs in steps: load the file, clean the received dates, merge under the lock, notify, then
// write if needed.
void TL2HisData2::MergeL2DayIncData(TBigOrderEnergyList items)
{
    if (items.empty())
        return;
    // The day file is written from the whole history, so its records must be
    // held first: a file that could not be read is not replaced.
    const bool fileHeld = load<K::DayInc>(TL2HisPeriod::Day);
    TBigOrderEnergyList received = L2Ascending(std::move(items));
    // Read from both ends before the loop below strips the digits: the first belongs to the oldest
    // record, the last to the newest.
    const std::int32_t firstFlag = L2FlagOf(received.front().Date);
    const std::int32_t lastFlag = L2FlagOf(received.back().Date);
    for (TBigOrderEnergyItem& record : received)
        record.Date = L2PlainDate(record.Date);
    const auto days = tradingDays();
    // Merging and writing in one turn keeps the file's writes in the order of the merges.
    std::lock_guard order(fileOrder_);
    TBigOrderEnergyList merged;
    THisDataInfo info{};
    bool added = false;
    {
        std::lock_guard guard(ContainerLock());
        auto& group = dayInc_.Day;
        merged = L2MergeDays(*group.Items, received);
        // A longer list means that new dates came in. With 3 days held and 2 received, one of them
        // known, the merge gives 4 and counts as added; if both are known it stays at 3.
        added = merged.size() != group.Items->size();
        // A single record is taken to mean that nothing older exists. Longer answers set the state
        // from the first record's flag, but only until NoOlderData is set, which is not undone
        // here.
        if (received.size() < 2)
            group.Info.NoOlderData = true;
        else if (!group.Info.NoOlderData)
            group.Info = WithDayFlag(group.Info, firstFlag, received.front().Date);
        if (lastFlag == ReachesLatestFlag)
            group.Info.UpToDate = true;
        // A copy is published, because merged itself is still needed for the file.
        group.Items = published(merged);
        // Copied under the same lock as the list, so the flag digit written to the file matches
        // the records written.
        info = group.Info;
    }
    notify(CKL2DayInc);
    const auto store = FL2LocatDB.get();
    // A write that failed or could not be made is made by the next merge, whatever it adds.
    if (!added && !dayIncFileBehind_)
        return;
    // False only when every step succeeded. The tests run from left to right: a file that could
    // not be loaded stops the chain before anything is written, and since the mark then stays set,
    // the next merge writes even if it adds no day, provided its load succeeds.
    dayIncFileBehind_ = !(fileHeld && store && days
                          && store->L2Files().SaveWholeFile(K::DayInc, TL2HisPeriod::Day, GetCurCodeNum(),
                                                            dayIncFileRecords(std::move(merged), info, days->today)));
}

void TL2HisData2::MergeL2MinParaHisData(TL2ParaItems items) { mergeMinutes<K::Para>(std::move(items)); }
void TL2HisData2::MergeL2MinMainHoldData(TStockMainHoldItems items) { mergeMinutes<K::MainHold>(std::move(items)); }
void TL2HisData2::MergeL2MinDispHoldData(TStockMainHoldItems items) { mergeMinutes<K::DispHold>(std::move(items)); }
void TL2HisData2::MergeL2MinDDEData(TL2DDEItems items) { mergeMinutes<K::DDE>(std::move(items)); }
void TL2HisData2::MergeL2MinDayIncData(TBigOrderEnergyList items) { mergeMinutes<K::DayInc>(std::move(items)); }

void TL2HisData2::UpdateL2CurParaToHisData(const TL2ParaOneItem& item)
{
    // Capturing item by reference is enough, as updateRunningDay calls the writer before it
    // returns.
    updateRunningDay<K::Para>([&item](TL2ParaItem& record) {
        writeOrders(record, item);
        record.DealCount = item.DealCount;
    });
}

void TL2HisData2::UpdateL2CurMainHoldToHisData(const TStockMainHoldRealItem& item)
{
    updateRunningDay<K::MainHold>([&item](TStockMainHoldItem& record) { record.HoldValue = item.HoldValue; });
}

void TL2HisData2::UpdateL2CurDispHoldToHisData(const TStockMainHoldRealItem& item)
{
    updateRunningDay<K::DispHold>([&item](TStockMainHoldItem& record) { record.HoldValue = item.HoldValue; });
}

void TL2HisData2::UpdateL2CurDDEToHisData(const TL2DDEOneItem& item)
{
    if (std::optional<TL2RunningDDE> prepared = PrepareL2CurDDE(item))
        PublishL2CurDDE(*prepared);
}

// First half of a DDE update: copies the history and writes today's record outside the lock, so a
// long list does not block readers. The result is not visible until PublishL2CurDDE installs it.
std::optional<TL2RunningDDE> TL2HisData2::PrepareL2CurDDE(const TL2DDEOneItem& item) const
{
    // Asked before the container's lock, which is taken last of all locks.
    const auto days = tradingDays();
    if (!days)
        return std::nullopt;
    TL2RunningDDE prepared;
    prepared.Item = item;
    prepared.Today = days->today;
    {
        std::lock_guard guard(ContainerLock());
        // Holding this pointer keeps the old list alive, so its address cannot be reused and the
        // comparison in PublishL2CurDDE is reliable.
        prepared.Basis = dde_.Day.Items;
    }
    // For an empty history Updated stays null, and publishing then changes nothing unless records
    // have arrived in between.
    if (!prepared.Basis->empty())
        prepared.Updated = published(WithRunningDay(*prepared.Basis, prepared.Today, runningDDEWriter(item)));
    return prepared;
}

// The history replaced since the copy was made is freed with prepared, outside the lock.
void TL2HisData2::PublishL2CurDDE(TL2RunningDDE& prepared)
{
    std::lock_guard guard(ContainerLock());
    auto& group = dde_.Day;
    // Same list as copied from: the prepared one can go in by a pointer move.
    if (group.Items == prepared.Basis) {
        if (prepared.Updated)
            group.Items = std::move(prepared.Updated);
    } else if (!group.Items->empty()) {
        // Another list was published in the meantime, for instance with an older page merged in.
        // The prepared copy lacks those records, so it is left aside and the figures are written
        // into the current list.
        group.Items = published(WithRunningDay(*group.Items, prepared.Today, runningDDEWriter(prepared.Item)));
    }
}

void TL2HisData2::UpdateL2CurDayIncToHisData(const TDayOfIncrementalItem& item)
{
    // Changes the list in memory only; dayIncFileRecords leaves today's record out of the file.
    updateRunningDay<K::DayInc>([&item](TBigOrderEnergyItem& record) { record.DayOfInc = item.DayOfInc; });
}

}  // namespace L2QuoteStore

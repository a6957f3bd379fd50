#pragma once

// The level-2 history container of one security: beside the level-1 bars of
// its base, the histories of the five level-2 statistics kinds, each for the
// day period and for the minute periods. A kind's history is read from its
// file the first time it is asked for; the server's histories are merged in
// and the running day is folded into the newest day record.

#include "L2QuoteStore_export.h"
#include "L2QuoteStore/files/detail/L2HisFileNames.h"

#include "QuoteStore/history/HisData2.h"

#include "ZorCommandKey/NoticeKeyType.h"

#include "sharedtypes/Structure.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace L2QuoteStore {

using QuoteStore::THisDataInfo;

// A history array shared by reference: replaced whole, never changed once
// published, so a holder may keep reading it.
template <typename Item>
using TL2ItemsRef = std::shared_ptr<const std::vector<Item>>;
using TL2ParaItemsRef = TL2ItemsRef<TL2ParaItem>;
using TStockMainHoldItemsRef = TL2ItemsRef<TStockMainHoldItem>;
using TL2DDEItemsRef = TL2ItemsRef<TL2DDEItem>;
using TBigOrderEnergyListRef = TL2ItemsRef<TBigOrderEnergyItem>;

// The level-2 side of a history container; a container that has it answers
// IHisData2 as well. The periods 0 to 3 and 8 select a kind's day history,
// 4 to 7 its minute history, 9 and above none: a setter then does nothing and
// a getter answers an empty array or a zero record. A getter of a kind's
// history reads it from its file first, once in the container's life.
class L2QUOTESTORE_EXPORT IL2HisData2 {
public:
    virtual ~IL2HisData2() = default;

    // The order statistics of the current period.
    virtual TL2ParaItemsRef GetL2Data() = 0;
    // Those records one per bar of the current period (see GetL2AllDDEData);
    // empty when there are no bars or no records.
    virtual TL2ParaItemsRef GetL2AllData() = 0;
    // Kept for the callers; the container gives it no meaning.
    virtual void SetTotal(float total) = 0;
    virtual float GetTotal() const = 0;
    // The sums of the current period's order statistics dated fromDate..toDate (either order).
    virtual TL2ParaItem GetTotalBuySelOrder(std::int32_t fromDate, std::int32_t toDate) = 0;

    virtual void SetL2HisData(THistoryPeriod period, TL2ParaItems items) = 0;
    virtual TL2ParaItemsRef GetL2HisData(THistoryPeriod period) = 0;
    virtual void SetL2HisInfo(THistoryPeriod period, const THisDataInfo& info) = 0;
    virtual THisDataInfo GetL2HisInfo(THistoryPeriod period) const = 0;
    // The centre's array of the day's order statistics, held for it.
    virtual void SetL2CurDayData(TL2ParaItems items) = 0;
    virtual TL2ParaItemsRef GetL2CurDayData() const = 0;

    virtual void SetL2MainHoldItems(THistoryPeriod period, TStockMainHoldItems items) = 0;
    virtual TStockMainHoldItemsRef GetL2MainHoldItems(THistoryPeriod period) = 0;
    virtual void SetL2MainHoldInfo(THistoryPeriod period, const THisDataInfo& info) = 0;
    virtual THisDataInfo GetL2MainHoldInfo(THistoryPeriod period) const = 0;

    virtual void SetL2DispHoldItems(THistoryPeriod period, TStockMainHoldItems items) = 0;
    virtual TStockMainHoldItemsRef GetL2DispHoldItems(THistoryPeriod period) = 0;
    virtual void SetL2DispHoldInfo(THistoryPeriod period, const THisDataInfo& info) = 0;
    virtual THisDataInfo GetL2DispHoldInfo(THistoryPeriod period) const = 0;

    virtual void SetL2DDEData(THistoryPeriod period, TL2DDEItems items) = 0;
    virtual TL2DDEItemsRef GetL2DDEData(THistoryPeriod period) = 0;
    virtual void SetL2DDEDataInfo(THistoryPeriod period, const THisDataInfo& info) = 0;
    virtual THisDataInfo GetL2DDEDataInfo(THistoryPeriod period) const = 0;
    // The DDE records of the current period, one per bar: a bar gets the
    // record of its date, every other bar a zero record.
    virtual TL2DDEItemsRef GetL2AllDDEData() = 0;

    virtual void SetL2DayIncData(THistoryPeriod period, TBigOrderEnergyList items) = 0;
    virtual TBigOrderEnergyListRef GetL2DayIncData(THistoryPeriod period) = 0;
    virtual void SetL2DayIncInfo(THistoryPeriod period, const THisDataInfo& info) = 0;
    virtual THisDataInfo GetL2DayIncInfo(THistoryPeriod period) const = 0;

    // A server's day history (either order) into the held one: one record per
    // date, the held record kept on an equal date. The kind's notice follows;
    // order statistics and DDE are marked for saving.
    virtual void MergeL2ParaHisData(TL2ParaItems items) = 0;
    virtual void MergeL2MainHoldData(TStockMainHoldItems items) = 0;
    virtual void MergeL2DispHoldData(TStockMainHoldItems items) = 0;
    virtual void MergeL2DDEData(TL2DDEItems items) = 0;
    // The same for the day increment, whose records carry the server's flag
    // digits: they set the day history's state, and the day file is written
    // anew when the merge added records.
    virtual void MergeL2DayIncData(TBigOrderEnergyList items) = 0;

    // The next older page of the order statistics' or DDE's day file into
    // the day history (kind Para or DDE). Missing once the file is read
    // whole, and for any other kind; Unreadable when the page cannot be read
    // now (the next call tries again).
    virtual TL2FileRead ReadOlderDayPage(TL2HisKind kind) = 0;

    // A server's minute history replaces the held one, which then reaches the latest day.
    virtual void MergeL2MinParaHisData(TL2ParaItems items) = 0;
    virtual void MergeL2MinMainHoldData(TStockMainHoldItems items) = 0;
    virtual void MergeL2MinDispHoldData(TStockMainHoldItems items) = 0;
    virtual void MergeL2MinDDEData(TL2DDEItems items) = 0;
    virtual void MergeL2MinDayIncData(TBigOrderEnergyList items) = 0;

    // The running day's live values into the day history's record of the
    // trading date, which is added when missing. An empty history stays empty.
    virtual void UpdateL2CurParaToHisData(const TL2ParaOneItem& item) = 0;
    virtual void UpdateL2CurMainHoldToHisData(const TStockMainHoldRealItem& item) = 0;
    virtual void UpdateL2CurDispHoldToHisData(const TStockMainHoldRealItem& item) = 0;
    virtual void UpdateL2CurDDEToHisData(const TL2DDEOneItem& item) = 0;
    virtual void UpdateL2CurDayIncToHisData(const TDayOfIncrementalItem& item) = 0;
};

template <TL2HisKind Kind>
struct TL2KindTraits;

// The running day's DDE record written into a copy of the day history, made
// before any lock is taken; TL2HisData2::PublishL2CurDDE swaps the copy in.
struct TL2RunningDDE {
    TL2DDEOneItem Item;
    std::int32_t Today = 0;
    TL2DDEItemsRef Basis;    // the day history the copy was made from
    TL2DDEItemsRef Updated;  // nullptr for an empty history, which stays empty
};

// Arrays are published whole under the container's lock. File reads and the
// day-increment file's writes run outside it, one at a time: a getter that
// reads a file must not be called under the security's quote-object lock,
// which the store takes while it reads.
class L2QUOTESTORE_EXPORT TL2HisData2 : public QuoteStore::THisData2, public IL2HisData2 {
public:
    TL2HisData2();

    TL2ParaItemsRef GetL2Data() override;
    TL2ParaItemsRef GetL2AllData() override;
    void SetTotal(float total) override;
    float GetTotal() const override;
    TL2ParaItem GetTotalBuySelOrder(std::int32_t fromDate, std::int32_t toDate) override;

    void SetL2HisData(THistoryPeriod period, TL2ParaItems items) override;
    TL2ParaItemsRef GetL2HisData(THistoryPeriod period) override;
    void SetL2HisInfo(THistoryPeriod period, const THisDataInfo& info) override;
    THisDataInfo GetL2HisInfo(THistoryPeriod period) const override;
    void SetL2CurDayData(TL2ParaItems items) override;
    TL2ParaItemsRef GetL2CurDayData() const override;

    void SetL2MainHoldItems(THistoryPeriod period, TStockMainHoldItems items) override;
    TStockMainHoldItemsRef GetL2MainHoldItems(THistoryPeriod period) override;
    void SetL2MainHoldInfo(THistoryPeriod period, const THisDataInfo& info) override;
    THisDataInfo GetL2MainHoldInfo(THistoryPeriod period) const override;

    void SetL2DispHoldItems(THistoryPeriod period, TStockMainHoldItems items) override;
    TStockMainHoldItemsRef GetL2DispHoldItems(THistoryPeriod period) override;
    void SetL2DispHoldInfo(THistoryPeriod period, const THisDataInfo& info) override;
    THisDataInfo GetL2DispHoldInfo(THistoryPeriod period) const override;

    void SetL2DDEData(THistoryPeriod period, TL2DDEItems items) override;
    TL2DDEItemsRef GetL2DDEData(THistoryPeriod period) override;
    void SetL2DDEDataInfo(THistoryPeriod period, const THisDataInfo& info) override;
    THisDataInfo GetL2DDEDataInfo(THistoryPeriod period) const override;
    TL2DDEItemsRef GetL2AllDDEData() override;

    void SetL2DayIncData(THistoryPeriod period, TBigOrderEnergyList items) override;
    TBigOrderEnergyListRef GetL2DayIncData(THistoryPeriod period) override;
    void SetL2DayIncInfo(THistoryPeriod period, const THisDataInfo& info) override;
    THisDataInfo GetL2DayIncInfo(THistoryPeriod period) const override;

    void MergeL2ParaHisData(TL2ParaItems items) override;
    void MergeL2MainHoldData(TStockMainHoldItems items) override;
    void MergeL2DispHoldData(TStockMainHoldItems items) override;
    void MergeL2DDEData(TL2DDEItems items) override;
    void MergeL2DayIncData(TBigOrderEnergyList items) override;

    TL2FileRead ReadOlderDayPage(TL2HisKind kind) override;

    void MergeL2MinParaHisData(TL2ParaItems items) override;
    void MergeL2MinMainHoldData(TStockMainHoldItems items) override;
    void MergeL2MinDispHoldData(TStockMainHoldItems items) override;
    void MergeL2MinDDEData(TL2DDEItems items) override;
    void MergeL2MinDayIncData(TBigOrderEnergyList items) override;

    void UpdateL2CurParaToHisData(const TL2ParaOneItem& item) override;
    void UpdateL2CurMainHoldToHisData(const TStockMainHoldRealItem& item) override;
    void UpdateL2CurDispHoldToHisData(const TStockMainHoldRealItem& item) override;
    void UpdateL2CurDDEToHisData(const TL2DDEOneItem& item) override;
    void UpdateL2CurDayIncToHisData(const TDayOfIncrementalItem& item) override;

    // UpdateL2CurDDEToHisData in two steps, so that a caller holding the
    // module lock copies no history under it: the copy is made first, and
    // publishing only swaps it in, or writes the record again into a history
    // that changed in between. Nothing without a trading date.
    std::optional<TL2RunningDDE> PrepareL2CurDDE(const TL2DDEOneItem& item) const;
    void PublishL2CurDDE(TL2RunningDDE& prepared);

private:
    template <typename Item>
    struct TGroup {
        bool Loaded = false;  // read from its file
        TL2ItemsRef<Item> Items = std::make_shared<const std::vector<Item>>();
        THisDataInfo Info{};
    };
    template <typename Item>
    struct TKindGroups {
        TGroup<Item> Day;
        TGroup<Item> Min;
    };
    template <TL2HisKind Kind>
    using ItemOf = typename TL2KindTraits<Kind>::Item;

    template <TL2HisKind Kind>
    TKindGroups<ItemOf<Kind>>& groupsOf();
    template <TL2HisKind Kind>
    const TKindGroups<ItemOf<Kind>>& groupsOf() const;
    template <TL2HisKind Kind>
    TGroup<ItemOf<Kind>>* groupOf(THistoryPeriod period);
    template <TL2HisKind Kind>
    const TGroup<ItemOf<Kind>>* groupOf(THistoryPeriod period) const;

    template <TL2HisKind Kind>
    TL2ItemsRef<ItemOf<Kind>> items(THistoryPeriod period);
    template <TL2HisKind Kind>
    void setItems(THistoryPeriod period, std::vector<ItemOf<Kind>> items);
    template <TL2HisKind Kind>
    THisDataInfo info(THistoryPeriod period) const;
    template <TL2HisKind Kind>
    void setInfo(THistoryPeriod period, const THisDataInfo& info);
    // Reads the group's file once; what was merged or set before stays. False
    // while the file could not be read: the group then stays unloaded. The
    // caller of a paged day group holds pageOrder_.
    template <TL2HisKind Kind>
    bool load(TL2HisPeriod period);
    // The file's records; nothing when it could not be read (a missing file has none).
    template <TL2HisKind Kind>
    std::optional<std::vector<ItemOf<Kind>>> readFile(TL2HisPeriod period) const;
    template <TL2HisKind Kind>
    TL2FileRead readOlderPage();
    template <TL2HisKind Kind>
    void mergeDays(std::vector<ItemOf<Kind>> received);
    template <TL2HisKind Kind>
    void mergeMinutes(std::vector<ItemOf<Kind>> received);
    template <TL2HisKind Kind, typename Write>
    void updateRunningDay(Write write);

    void notify(ZorCommandKey::TChangeKey key) const;
    void markForSaving(std::size_t pagingEntry) const;

    // Serialises the reads and writes of the day-increment day file. Lock
    // order: the quote object's lock, then fileOrder_, then the container's
    // lock. Nothing takes the quote object's lock while holding fileOrder_, so
    // a merge may run under the security's lock.
    std::mutex fileOrder_;
    // Held from a page read of the order-statistics or DDE day file until its
    // records are in the history, and by the getters of those day histories:
    // a getter never misses a page whose paging move another thread saw.
    // Lock order: pageOrder_, then the quote object's lock, then the
    // container's lock; so those getters are not called under the object's lock.
    std::recursive_mutex pageOrder_;
    bool dayIncFileBehind_ = false;  // the day-increment file lacks merged records; under fileOrder_
    std::atomic<float> total_ = 0;
    TKindGroups<TL2ParaItem> para_;
    TL2ParaItemsRef curDayPara_ = std::make_shared<const TL2ParaItems>();
    TKindGroups<TStockMainHoldItem> mainHold_;
    TKindGroups<TStockMainHoldItem> dispHold_;
    TKindGroups<TL2DDEItem> dde_;
    TKindGroups<TBigOrderEnergyItem> dayInc_;
};

}  // namespace L2QuoteStore

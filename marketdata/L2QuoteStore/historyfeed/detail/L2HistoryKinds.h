/*
 * Ties each history kind, at compile time, to the names, notices and container calls that generic
 * history code needs, so that such code is written once against TL2HistoryTraits<Kind>. The traits
 * hold no state: their constants are fixed per kind and their static functions forward to the
 * IL2HisData2 passed in. Day and minute items enter through separate merges, while items and info
 * are fetched by period. ApplyStopBits shows the pattern: it reads a kind's info, folds the stop
 * bits into it and stores the result, all through the traits and under a lock the caller already
 * holds.
 */
#pragma once

// What tells the four history kinds apart: their records, reply lists,
// roles, notices and the container operations they use.

#include "L2QuoteStore/historyfeed/detail/L2HistoryFeed.h"
#include "L2QuoteStore/history/L2HisData2.h"
#include "L2QuoteStore/history/detail/L2HisSeries.h"

#include "ZorCommandKey/NoticeKeyType.h"

#include <optional>
#include <span>

namespace L2QuoteStore {

// Week and month count as day periods too; whatever else THistoryPeriod holds answers false, so a
// new period built from days has to be added here.
inline bool IsDayPeriod(THistoryPeriod period)
{
    return period == THistoryPeriod::Day || period == THistoryPeriod::Week || period == THistoryPeriod::Month;
}

// A non-zero stop bit of a history entry, with the entry's date.
struct TL2StopBit {
    std::uint32_t bit;
    std::int32_t date;
};

// Declared without a body, so using a kind that has no specialization stops the build instead of
// falling back to some default names.
template <TL2HisKind Kind>
struct TL2HistoryTraits;

template <>
struct TL2HistoryTraits<TL2HisKind::Para> {
    static constexpr const char* Request = "SendParaL2Data";
    using Item = TL2ParaItem;
    static constexpr const char* List = "HISLIST";
    static constexpr const char* Routine = "ReceiveQPL_HQ_L2ParaHisData";
    static constexpr const char* ShRange = "QPL_HQ_L2para";
    static constexpr const char* SzRange = "QPL_SZHQ_L2para";
    static constexpr const char* ShCount = "QPL_HQ_L2para_DAYCOUNT";
    static constexpr const char* SzCount = "QPL_SZHQ_L2para_DAYCOUNT";
    // Para has this flag and the next one set the opposite way from the other three kinds, so
    // check both when copying a block for a new kind.
    static constexpr bool ShenzhenTakesOtherMarkets = false;
    static constexpr bool OlderHistoryNeedsLocalLoad = true;
    // An empty optional says that the kind names no day file, as with the two hold kinds. Test for
    // presence and not for a non-zero value, since zero is a possible index.
    static constexpr std::optional<std::size_t> DayFile = QuoteStore::THisType::L2Para;
    // A kind sets at most one of the two notices: Para neither, DDE the complete one, the hold
    // kinds the held one. Code using them must cope with either being empty.
    static constexpr std::optional<ZorCommandKey::TChangeKey> HeldNotice = std::nullopt;
    static constexpr std::optional<ZorCommandKey::TChangeKey> CompleteNotice = std::nullopt;

    static TL2ParaItemsRef Items(IL2HisData2& his, THistoryPeriod period) { return his.GetL2HisData(period); }
    static THisDataInfo Info(IL2HisData2& his, THistoryPeriod period) { return his.GetL2HisInfo(period); }
    // Info hands out a copy, so a change to it reaches the container only through this call, made
    // with the same period.
    static void SetInfo(IL2HisData2& his, THistoryPeriod period, const THisDataInfo& info)
    {
        his.SetL2HisInfo(period, info);
    }
    // The items are taken by value and moved on: a caller that moves its vector in avoids a copy
    // and must not count on its contents afterwards. No period is passed, so the caller has to
    // choose between this and MergeMinutes.
    static void MergeDays(IL2HisData2& his, std::vector<Item> items) { his.MergeL2ParaHisData(std::move(items)); }
    static void MergeMinutes(IL2HisData2& his, std::vector<Item> items)
    {
        his.MergeL2MinParaHisData(std::move(items));
    }
};

template <>
struct TL2HistoryTraits<TL2HisKind::DDE> {
    static constexpr const char* Request = "SendHQ_DDEL2Data";
    using Item = TL2DDEItem;
    // ReadDDERows reads a list of the same name from the sector table replies, so the list name
    // alone does not tell which reply is at hand.
    static constexpr const char* List = "DDEL2_DataList";
    static constexpr const char* Routine = "ReceiveQPL_HQ_L2DDEData";
    static constexpr const char* ShRange = "QPL_HQ_DDEL2";
    static constexpr const char* SzRange = "QPL_SZHQ_DDEL2";
    static constexpr const char* ShCount = "QPL_HQ_DDEL2_DAYCOUNT";
    static constexpr const char* SzCount = "QPL_SZHQ_DDEL2_DAYCOUNT";
    static constexpr bool ShenzhenTakesOtherMarkets = true;
    static constexpr bool OlderHistoryNeedsLocalLoad = false;
    static constexpr std::optional<std::size_t> DayFile = QuoteStore::THisType::DDE;
    static constexpr std::optional<ZorCommandKey::TChangeKey> HeldNotice = std::nullopt;
    static constexpr std::optional<ZorCommandKey::TChangeKey> CompleteNotice = ZorCommandKey::CKDDEL2;

    static TL2DDEItemsRef Items(IL2HisData2& his, THistoryPeriod period) { return his.GetL2DDEData(period); }
    static THisDataInfo Info(IL2HisData2& his, THistoryPeriod period) { return his.GetL2DDEDataInfo(period); }
    static void SetInfo(IL2HisData2& his, THistoryPeriod period, const THisDataInfo& info)
    {
        his.SetL2DDEDataInfo(period, info);
    }
    static void MergeDays(IL2HisData2& his, std::vector<Item> items) { his.MergeL2DDEData(std::move(items)); }
    static void MergeMinutes(IL2HisData2& his, std::vector<Item> items) { his.MergeL2MinDDEData(std::move(items)); }
};

template <>
struct TL2HistoryTraits<TL2HisKind::MainHold> {
    static constexpr const char* Request = "SendHQ_L2MainHoldData";
    using Item = TStockMainHoldItem;
    static constexpr const char* List = "DataLIST";
    // Both hold kinds use the same item type and list name; this text is what differs in their
    // entries' description. Para and DDE have no such member, so generic code must branch on the
    // kind at compile time before naming it.
    static constexpr const char* Value = "MainHold";
    static constexpr const char* Routine = "ReceiveQPLHQ_L2MainHoldData";
    static constexpr const char* ShRange = "QPL_HQ_MAINHOLDL2";
    static constexpr const char* SzRange = "QPL_SZHQ_MAINHOLDL2";
    static constexpr const char* ShCount = "QPL_HQ_MAINHOLDL2_DAYCOUNT";
    static constexpr const char* SzCount = "QPL_SZHQ_MAINHOLDL2_DAYCOUNT";
    static constexpr bool ShenzhenTakesOtherMarkets = true;
    static constexpr bool OlderHistoryNeedsLocalLoad = false;
    static constexpr std::optional<std::size_t> DayFile = std::nullopt;
    static constexpr std::optional<ZorCommandKey::TChangeKey> HeldNotice = ZorCommandKey::CKMAINHOLDL2;
    static constexpr std::optional<ZorCommandKey::TChangeKey> CompleteNotice = std::nullopt;

    static TStockMainHoldItemsRef Items(IL2HisData2& his, THistoryPeriod period)
    {
        return his.GetL2MainHoldItems(period);
    }
    static THisDataInfo Info(IL2HisData2& his, THistoryPeriod period) { return his.GetL2MainHoldInfo(period); }
    static void SetInfo(IL2HisData2& his, THistoryPeriod period, const THisDataInfo& info)
    {
        his.SetL2MainHoldInfo(period, info);
    }
    static void MergeDays(IL2HisData2& his, std::vector<Item> items) { his.MergeL2MainHoldData(std::move(items)); }
    static void MergeMinutes(IL2HisData2& his, std::vector<Item> items)
    {
        his.MergeL2MinMainHoldData(std::move(items));
    }
};

template <>
struct TL2HistoryTraits<TL2HisKind::DispHold> {
    static constexpr const char* Request = "SendHQ_L2DisperseHoldData";
    using Item = TStockMainHoldItem;
    static constexpr const char* List = "DataLIST";
    static constexpr const char* Value = "DispHold";
    static constexpr const char* Routine = "ReceiveQPLHQ_L2DispHoldData";
    static constexpr const char* ShRange = "QPL_HQ_DISPERSEHOLDL2";
    static constexpr const char* SzRange = "QPL_SZHQ_DISPERSEHOLDL2";
    static constexpr const char* ShCount = "QPL_HQ_DISPERSEHOLDL2_DAYCOUNT";
    static constexpr const char* SzCount = "QPL_SZHQ_DISPERSEHOLDL2_DAYCOUNT";
    static constexpr bool ShenzhenTakesOtherMarkets = true;
    static constexpr bool OlderHistoryNeedsLocalLoad = false;
    static constexpr std::optional<std::size_t> DayFile = std::nullopt;
    static constexpr std::optional<ZorCommandKey::TChangeKey> HeldNotice = ZorCommandKey::CKDISPERSEHOLDL2;
    static constexpr std::optional<ZorCommandKey::TChangeKey> CompleteNotice = std::nullopt;

    // The two hold kinds share their item and reference types, so the compiler accepts main-hold
    // items where disperse-hold ones belong. Only the calls named in these functions keep the two
    // series apart.
    static TStockMainHoldItemsRef Items(IL2HisData2& his, THistoryPeriod period)
    {
        return his.GetL2DispHoldItems(period);
    }
    static THisDataInfo Info(IL2HisData2& his, THistoryPeriod period) { return his.GetL2DispHoldInfo(period); }
    static void SetInfo(IL2HisData2& his, THistoryPeriod period, const THisDataInfo& info)
    {
        his.SetL2DispHoldInfo(period, info);
    }
    static void MergeDays(IL2HisData2& his, std::vector<Item> items) { his.MergeL2DispHoldData(std::move(items)); }
    static void MergeMinutes(IL2HisData2& his, std::vector<Item> items)
    {
        his.MergeL2MinDispHoldData(std::move(items));
    }
};

// Applies the stop bits to the kind's info of the period and answers the
// info stored. The caller holds the kind's history lock.
template <TL2HisKind Kind>
THisDataInfo ApplyStopBits(IL2HisData2& his, THistoryPeriod period, std::span<const TL2StopBit> stopBits)
{
    using Traits = TL2HistoryTraits<Kind>;
    // Reading, folding and storing form one step under the caller's lock; without it, an info
    // stored by another thread in between would be overwritten. Each stop bit works on the result
    // of the one before, in the order of the span.
    THisDataInfo info = Traits::Info(his, period);
    for (const TL2StopBit& stopBit : stopBits)
        info = TL2HistoryFeed::WithStopBit(info, stopBit.bit, stopBit.date);
    // Stored once after the loop, so no half-folded info enters the container. An empty span
    // writes back the info just read.
    Traits::SetInfo(his, period, info);
    return info;
}

}  // namespace L2QuoteStore

/*
 * Applies downloaded history to a quote object and moves its day history out to file. A merge runs
 * in the object's bar container and, when it took the series, posts CKHisData under the object's
 * code number. The day merge also marks the day state as changed and can queue a save.
 * SaveAndEmptyHisData writes the day series if the state asks for it and then drops the object
 * from the cache list; a failed write leaves it listed.
 */
#include "QuoteStore/history/detail/QuoteHistory.h"

#include "QuoteStore/files/LocatDBOper.h"
#include "QuoteStore/history/HistoryMerge.h"
#include "QuoteStore/quotes/BaseData.h"
#include "QuoteStore/quotes/QuoteContext.h"

#include "QuoteStore/module/detail/StoreNames.h"

#include "ZorPlugInterface/contract/Guard.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <algorithm>

namespace QuoteStore {

namespace {

using ZorCommandKey::TChangeKey;

void postHistoryChanged(const TBaseData& object)
{
    PostChange(TChangeKey::CKHisData, object.CodeNum);
}

void markDayNeedsSave(TBaseData& object)
{
    object.ChangeHisDataInfo([](THisDataInfoEX& info) { info[THisType::DayHis].MarkChanged(); });
}

// The day series as a rewritten file keeps it: its oldest item carries the
// no-older-data mark when the container knows there is nothing older.
THisData dayFileSeries(const IHisData2& his, bool rewrite)
{
    THisData series = his.GetDayHisData();
    // Taking the remainder first keeps a date that already has the mark from getting it twice.
    if (rewrite && !series.empty() && his.GetDayHisInfo().NoOlderData)
        series.front().Date = series.front().Date % NoOlderDataMark + NoOlderDataMark;
    return series;
}

// Returns a position in the list as it is now, so the caller must hold the module lock until it
// has used it.
std::optional<std::size_t> firstCacheOf(const THisInfoList& list, std::int32_t codeNum)
{
    const auto found = std::find_if(list.begin(), list.end(),
                                    [codeNum](const auto& item) { return item->GetCodeNo() == codeNum; });
    if (found == list.end())
        return std::nullopt;
    return static_cast<std::size_t>(found - list.begin());
}

}  // namespace

void MergeErrorInfo(const THisData& before, const THisData& after)
{
    // The code service may be absent; the line is then written with an empty code.
    const auto codes = ZorPlugInterface::CodeNumServices.get();
    ZorPlugInterface::WriteDebug(MergeErrorText(codes ? codes->GetCurCodeNum() : QString(), before, after));
}

THisData ChangeHisDataOrder(const THisData& series)
{
    TOrderedSeries ordered = OrderHistorySeries(series);
    if (ordered.DroppedRepeats)
        MergeErrorInfo(series, ordered.Items);
    return std::move(ordered.Items);
}

// The state is marked before the save is queued, so a save that starts at once finds the change.
// queueSave may be empty, which leaves the object marked but not queued.
void MergeHistoryData(TBaseData& object, const THisData& series, const QueueHisSave& queueSave)
{
    if (!MergeDayHistory(*object.GetHisData2(), series, MergeErrorInfo))
        return;
    postHistoryChanged(object);
    markDayNeedsSave(object);
    if (queueSave)
        queueSave(object.CodeNum);
}

void MergeWeekHistoryData(TBaseData& object, const THisData& series)
{
    if (MergeWeekHistory(*object.GetHisData2(), series, MergeErrorInfo))
        postHistoryChanged(object);
}

void MergeMonthHistoryData(TBaseData& object, const THisData& series)
{
    if (MergeMonthHistory(*object.GetHisData2(), series, MergeErrorInfo))
        postHistoryChanged(object);
}

void MergeMinHistoryData(TBaseData& object, const THisData& series)
{
    if (MergeMinHistory(*object.GetHisData2(), series))
        postHistoryChanged(object);
}

// True means nothing is left to do, which includes an object no longer in the list. State and
// series are copied first and the module lock is released before the file is written, so a slow
// disk does not hold up other users of the list.
bool SaveAndEmptyHisData(TBaseData& object, THisInfoList& hisInfoList, std::recursive_mutex& moduleLock,
                         TLocatDBOper& locatDB)
{
    const THisDataInfoEntry state = object.GetHisDataInfo()[0];
    // Without the full history loaded the series is only a part, so it is added to the file; a
    // rewrite needs all of it.
    const bool append = !state.HaveLoadAllData;
    const THisData series = dayFileSeries(*object.GetHisData2(), !append);
    {
        std::lock_guard guard(moduleLock);
        if (!firstCacheOf(hisInfoList, object.CodeNum))
            return true;
    }
    // The writer records the newest date it wrote in the object's state, so
    // the next append starts after it.
    if (state.NeedSaveToFile &&
        locatDB.SaveHisDataToFile(object.CodeNum, series, append, state.FileLastDate) == TDaySaveResult::Failed) {
        ZorPlugInterface::ReportGuardedError(storePackage(), storeUnit(), QStringLiteral("SaveAndEmptyHisData"),
                                             QStringLiteral("the day history of %1 was not saved and stays queued")
                                                 .arg(object.CodeNum));
        return false;
    }
    // Looks the object up again under the lock, because the list may have changed during the
    // write.
    DropHisCache(hisInfoList, moduleLock, object.CodeNum);
    return true;
}

// Does nothing when the code is not listed. With duplicates, the first entry goes and the others
// stay.
void DropHisCache(THisInfoList& hisInfoList, std::recursive_mutex& moduleLock, std::int32_t codeNum)
{
    std::lock_guard guard(moduleLock);
    if (const auto index = firstCacheOf(hisInfoList, codeNum))
        hisInfoList.erase(hisInfoList.begin() + static_cast<std::ptrdiff_t>(*index));
}

}  // namespace QuoteStore

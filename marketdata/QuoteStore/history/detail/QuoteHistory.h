#pragma once

// A quote object's history operations: merging a downloaded or file series
// into its container, and saving its day history to the day file.

#include "QuoteStore/history/HisData2.h"
#include "QuoteStore_export.h"

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace QuoteStore {

class TBaseData;
class TLocatDBOper;

// Logs a downloaded series that held repeated dates.
QUOTESTORE_EXPORT void MergeErrorInfo(const THisData& before, const THisData& after);

// A downloaded series with one item per date, ascending; repeats are logged.
QUOTESTORE_EXPORT THisData ChangeHisDataOrder(const THisData& series);

// Queues a security whose day history memory now holds items its file lacks
// (the data module's ManageCodeList).
using QueueHisSave = std::function<void(std::int32_t codeNum)>;

// Each merge does nothing for an empty series and posts CKHisData otherwise.
// The day merge also marks the object's day file state as needing a save and
// queues the security.
QUOTESTORE_EXPORT void MergeHistoryData(TBaseData& object, const THisData& series, const QueueHisSave& queueSave);
QUOTESTORE_EXPORT void MergeWeekHistoryData(TBaseData& object, const THisData& series);
QUOTESTORE_EXPORT void MergeMonthHistoryData(TBaseData& object, const THisData& series);
QUOTESTORE_EXPORT void MergeMinHistoryData(TBaseData& object, const THisData& series);

// The data module's history caches waiting to be saved, guarded by its ModuleLock.
using THisInfoList = std::vector<std::unique_ptr<TCodeHisDataInfo>>;

// Saves the object's day history when its state says memory holds items the
// file lacks (anew when every item of the file is in memory, else appended
// after the file's newest item) and drops the first cache entry of its code
// number. Nothing happens when the list has no entry for it. A failed save
// is logged and keeps the entry for another try: false then.
QUOTESTORE_EXPORT bool SaveAndEmptyHisData(TBaseData& object, THisInfoList& hisInfoList,
                                           std::recursive_mutex& moduleLock, TLocatDBOper& locatDB);
// Drops the first cache entry of the code number, when there is one.
QUOTESTORE_EXPORT void DropHisCache(THisInfoList& hisInfoList, std::recursive_mutex& moduleLock,
                                    std::int32_t codeNum);

}  // namespace QuoteStore

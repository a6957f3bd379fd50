/*
 * Tracks the securities whose history is held in memory and hands the older ones over for saving.
 * Queueing a code adds an entry to HisInfoList and puts the codes of the earlier entries on the
 * pending list, after which the watchers are called. TakePendingSaveCodes empties that list, and
 * SaveAndEmptyHisData handles one code. HisInfoList is guarded by ModuleLock, the pending codes by
 * pendingSaveLock_.
 */
#include "QuoteStore/module/QuoteStore.h"

#include "QuoteStore/files/LocatDBOper.h"
#include "QuoteStore/history/detail/QuoteHistory.h"
#include "QuoteStore/quotes/BaseData.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <utility>

namespace QuoteStore {

void TQuoteStore::ManageCodeList(std::int32_t codeNum)
{
    auto entry = std::make_unique<TCodeHisDataInfo>(codeNum);
    entry->InitData();
    std::lock_guard lock(ModuleLock);
    HisInfoList.push_back(std::move(entry));
    // The newest entry is last and is spared: with 5 and 7 in the list, adding 9 makes 5 and 7
    // pending. Codes are not checked for duplicates, so the next call appends 5 and 7 again.
    for (auto older = HisInfoList.begin(); older + 1 != HisInfoList.end(); ++older)
        AppendPendingSaveCode((*older)->GetCodeNo());
}

void TQuoteStore::InitMemData()
{
    std::lock_guard lock(ModuleLock);
    HisInfoList.clear();
    TakePendingSaveCodes();
}

namespace {

// The watchers of the pending-save lists, shared by every store so that a
// watch outlives the publication of the stores it covers.
class TPendingSaveWatchers {
public:
    static TPendingSaveWatchers& Instance()
    {
        static TPendingSaveWatchers watchers;
        return watchers;
    }

    int Add(std::function<void()> appended)
    {
        std::lock_guard lock(mutex_);
        watchers_.emplace(++lastId_, std::move(appended));
        return lastId_;
    }
    void Remove(int id)
    {
        std::lock_guard lock(mutex_);
        watchers_.erase(id);
    }
    void Notify()
    {
        // The callbacks run under a mutex that is not recursive, so a callback must not add or
        // remove a watch.
        std::lock_guard lock(mutex_);
        for (const auto& [id, appended] : watchers_)
            appended();
    }

private:
    std::mutex mutex_;
    std::map<int, std::function<void()>> watchers_;  // guarded by mutex_
    int lastId_ = 0;                                  // guarded by mutex_
};

}  // namespace

void TQuoteStore::AppendPendingSaveCode(std::int32_t codeNum)
{
    {
        std::lock_guard lock(pendingSaveLock_);
        pendingSaveCodes_.append(QString::number(codeNum));
    }
    // The pending lock is released first, so a watcher may call TakePendingSaveCodes directly.
    TPendingSaveWatchers::Instance().Notify();
}

TQuoteStore::PendingSaveWatch TQuoteStore::WatchPendingSaves(std::function<void()> appended)
{
    auto& watchers = TPendingSaveWatchers::Instance();
    const int id = watchers.Add(std::move(appended));
    // The watch holds no object, only the deleter that removes the id.
    return {nullptr, [&watchers, id](void*) { watchers.Remove(id); }};
}

QStringList TQuoteStore::TakePendingSaveCodes()
{
    std::lock_guard lock(pendingSaveLock_);
    return std::exchange(pendingSaveCodes_, {});
}

bool TQuoteStore::Getindex(std::int32_t codeNum, int& index) const
{
    std::lock_guard lock(ModuleLock);
    const auto found = std::find_if(HisInfoList.begin(), HisInfoList.end(),
                                    [codeNum](const auto& entry) { return entry->GetCodeNo() == codeNum; });
    // The index holds only until the list next changes; a missing code gives -1.
    index = found == HisInfoList.end() ? -1 : static_cast<int>(found - HisInfoList.begin());
    return index >= 0;
}

QueueHisSave TQuoteStore::HisSaveQueue()
{
    return [this](std::int32_t codeNum) { ManageCodeList(codeNum); };
}

void TQuoteStore::SaveAndEmptyHisData(std::int32_t codeNum)
{
    const TBaseDataPtr object =
        IsIndexCodeByType(GetMarketType(codeNum)) ? IndexList.LookUp(codeNum) : StockList.LookUp(codeNum);
    // A security gone from the lists has nothing left to save.
    if (!object) {
        DropHisCache(HisInfoList, ModuleLock, codeNum);
        return;
    }
    const auto files = FLocatDB.get();
    if (files && !QuoteStore::SaveAndEmptyHisData(*object, HisInfoList, ModuleLock, *files)) {
        // The saver deletes the line it called with: the next pass tries again.
        AppendPendingSaveCode(codeNum);
    }
}

}  // namespace QuoteStore

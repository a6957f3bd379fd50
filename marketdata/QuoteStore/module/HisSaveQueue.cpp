#include "QuoteStore/module/QuoteStore.h"

#include "QuoteStore/files/LocatDBOper.h"
#include "QuoteStore/history/detail/QuoteHistory.h"
#include "QuoteStore/quotes/BaseData.h"

#include <algorithm>
#include <utility>

namespace QuoteStore {

void TQuoteStore::ManageCodeList(std::int32_t codeNum)
{
    auto entry = std::make_unique<TCodeHisDataInfo>(codeNum);
    entry->InitData();
    std::lock_guard lock(ModuleLock);
    HisInfoList.push_back(std::move(entry));
    for (auto older = HisInfoList.begin(); older + 1 != HisInfoList.end(); ++older)
        AppendPendingSaveCode((*older)->GetCodeNo());
}

void TQuoteStore::InitMemData()
{
    std::lock_guard lock(ModuleLock);
    HisInfoList.clear();
    TakePendingSaveCodes();
}

void TQuoteStore::AppendPendingSaveCode(std::int32_t codeNum)
{
    std::lock_guard lock(pendingSaveLock_);
    pendingSaveCodes_.append(QString::number(codeNum));
    if (pendingSaveAppended_)
        pendingSaveAppended_();
}

void TQuoteStore::WatchPendingSaves(std::function<void()> appended)
{
    std::lock_guard lock(pendingSaveLock_);
    pendingSaveAppended_ = std::move(appended);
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

#include "QuoteStore/module/QuoteStore.h"

#include "QuoteStore/files/LocatDBOper.h"
#include "QuoteStore/quotes/BaseData.h"

#include <algorithm>

namespace QuoteStore {

void TQuoteStore::ManageCodeList(std::int32_t codeNum)
{
    auto entry = std::make_unique<TCodeHisDataInfo>(codeNum);
    entry->InitData();
    std::lock_guard lock(ModuleLock);
    HisInfoList.push_back(std::move(entry));
    for (auto older = HisInfoList.begin(); older + 1 != HisInfoList.end(); ++older)
        PendingSaveCodes.append(QString::number((*older)->GetCodeNo()));
}

void TQuoteStore::InitMemData()
{
    std::lock_guard lock(ModuleLock);
    HisInfoList.clear();
    PendingSaveCodes.clear();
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
    const auto files = FLocatDB.get();
    if (object && files)
        QuoteStore::SaveAndEmptyHisData(*object, HisInfoList, ModuleLock, *files);
}

}  // namespace QuoteStore

/*
 * Connects the history-file operations to the data module: file state is read and changed through
 * the module itself, while the history container comes from the security's quote object, looked up
 * among indexes or stocks by the index flag.
 */
#include "QuoteStore/files/QuoteStoreHisFiles.h"

#include "QuoteStore/module/QuoteStore.h"
#include "QuoteStore/quotes/BaseData.h"

namespace QuoteStore {

namespace {

std::shared_ptr<TBaseData> quoteObject(const TQuoteStore& module, int codeNum, bool isIndex)
{
    if (isIndex)
        return module.GetIndexData(codeNum);
    return module.GetStockData(codeNum);
}

}  // namespace

THisDataInfoEX TQuoteStoreHisFiles::GetHisDataInfo(int codeNum, bool isIndex)
{
    // Zeroed first, so the caller gets an empty state if the module fills nothing in.
    THisDataInfoEX info{};
    FModule.GetHisDataInfo(codeNum, isIndex, info);
    return info;
}

void TQuoteStoreHisFiles::ChangeHisDataInfo(int codeNum, bool isIndex,
                                            const std::function<void(THisDataInfoEX&)>& change)
{
    FModule.ChangeHisDataInfo(codeNum, isIndex, change);
}

IHisData2Ptr TQuoteStoreHisFiles::GetHisData(int codeNum, bool isIndex)
{
    return quoteObject(FModule, codeNum, isIndex)->GetHisData2();
}

}  // namespace QuoteStore

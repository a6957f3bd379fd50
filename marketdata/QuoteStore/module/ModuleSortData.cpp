/*
 * Hands out a ranking table by its kind code and resets the tables, passing ModuleLock along for
 * the reset.
 */
#include "QuoteStore/module/QuoteStore.h"

#include "QuoteStore/files/detail/SortData.h"

namespace QuoteStore {

TSortTable* TQuoteStore::GetSortData(const QString& kind)
{
    return sortData_->GetSortDatas(SortTableIndexOfKind(kind));
}

void TQuoteStore::InitSortData()
{
    QuoteStore::InitSortData(ModuleLock, *sortData_);
}

}  // namespace QuoteStore

/*
 * Finds a row by code number in the quote lists and copies it into the caller's record. Six of the
 * look-ups go through one template that copies selected fields and drop its result; the stock
 * look-up copies the whole row and reports whether it found one.
 */
#include "SectorQuotes/rows/RowLookUps.h"

#include "SectorQuotes/rows/detail/ListRows.h"

namespace SectorQuotes {

namespace {

// Works for each row type that has matching FirstRowWithCode and CopyLookedUp overloads in detail.
// The pointer leads into list, so the copy is made before returning.
template <class Row>
bool LookUpFirst(const std::vector<Row>& list, int codeNum, Row& record)
{
    const Row* found = detail::FirstRowWithCode(list, codeNum);
    if (found)
        detail::CopyLookedUp(*found, record);
    return found != nullptr;
}

}  // namespace

void LookUpHQQQIndexItemByCodeNum(const std::vector<THQQQIndexGridDataItem>& list, int vCodeNum,
                                  THQQQIndexGridDataItem& record)
{
    LookUpFirst(list, vCodeNum, record);
}

void LookUpHQHKStockItemByCodeNum(const std::vector<THQHkStockGridDataItem>& list, int vCodeNum,
                                  THQHkStockGridDataItem& record)
{
    LookUpFirst(list, vCodeNum, record);
}

void LookUpHQFutuItemByCodeNum(const std::vector<THQFutuGridDataItem>& list, int vCodeNum, THQFutuGridDataItem& record)
{
    LookUpFirst(list, vCodeNum, record);
}

void LookUpHQForeItemByCodeNum(const std::vector<THQForeGridDataItem>& list, int vCodeNum, THQForeGridDataItem& record)
{
    LookUpFirst(list, vCodeNum, record);
}

void LookUpBigStockItemByCodeNum(const std::vector<TBigStockGridDataItem>& list, int vCodeNum,
                                 TBigStockGridDataItem& record)
{
    LookUpFirst(list, vCodeNum, record);
}

void LookUpDDEStockItemByCodeNum(const std::vector<TDDEStockGridDataItem>& list, int vCodeNum,
                                 TDDEStockGridDataItem& record)
{
    LookUpFirst(list, vCodeNum, record);
}

// Does not use LookUpFirst, because CopyLookedUp would keep the record's own rating and change
// flag; plain assignment replaces them too.
bool LookUpHQStockItemByCodeNum(const std::vector<THQStockGridData2Item>& list, int vCodeNum,
                                THQStockGridData2Item& record)
{
    const THQStockGridData2Item* found = detail::FirstRowWithCode(list, vCodeNum);
    if (found)
        record = *found;
    return found != nullptr;
}

}  // namespace SectorQuotes

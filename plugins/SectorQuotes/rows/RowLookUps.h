#pragma once

// Look-ups of a row by code number in the quote lists. Each takes the first
// row with the code and copies its row number, texts and values into the
// record, keeping the record's rating, change flag and code number; when no
// row has the code the record is left as it was.

#include "SectorQuotes/data/SectorQuotesConst.h"

#include <vector>

namespace SectorQuotes {

void LookUpHQQQIndexItemByCodeNum(const std::vector<THQQQIndexGridDataItem>& list, int vCodeNum,
                                                      THQQQIndexGridDataItem& record);
void LookUpHQHKStockItemByCodeNum(const std::vector<THQHkStockGridDataItem>& list, int vCodeNum,
                                                      THQHkStockGridDataItem& record);
void LookUpHQFutuItemByCodeNum(const std::vector<THQFutuGridDataItem>& list, int vCodeNum,
                                                   THQFutuGridDataItem& record);
void LookUpHQForeItemByCodeNum(const std::vector<THQForeGridDataItem>& list, int vCodeNum,
                                                   THQForeGridDataItem& record);
void LookUpBigStockItemByCodeNum(const std::vector<TBigStockGridDataItem>& list, int vCodeNum,
                                                     TBigStockGridDataItem& record);
void LookUpDDEStockItemByCodeNum(const std::vector<TDDEStockGridDataItem>& list, int vCodeNum,
                                                     TDDEStockGridDataItem& record);
// The whole record, rating and change flag included; false when no row has the code.
bool LookUpHQStockItemByCodeNum(const std::vector<THQStockGridData2Item>& list, int vCodeNum,
                                                    THQStockGridData2Item& record);

}  // namespace SectorQuotes

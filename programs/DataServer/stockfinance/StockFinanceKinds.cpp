/*
 * Puts the page families' kinds into one InfoKinds, so a single call registers them together.
 */
#include "DataServer/stockfinance/StockFinanceKinds.h"

namespace dataserver {

void addStockFinanceKinds(InfoKinds& kinds)
{
    addStatementKinds(kinds);
    addIndicatorKinds(kinds);
    addHolderKinds(kinds);
    addDividendKinds(kinds);
    addRelatedCompanyKinds(kinds);
}

}  // namespace dataserver

/*
 * Reads a stock's Level-2 figures by code number. Each function fetches the module anew and gives
 * null, an empty string or 0 when it is absent, so callers can ask without knowing whether Level-2
 * is present.
 */
#include "GraphKit/types/detail/Level2Figures.h"

#include "L2QuoteStore/module/L2QuoteStore.h"
#include "L2QuoteStore/package/L2QuoteStoreGlobal.h"
#include "L2QuoteStore/quotes/L2QuoteData.h"

namespace GraphKit {

std::shared_ptr<L2QuoteStore::TL2StockData> Level2Stock(std::int32_t codeNum)
{
    const auto module = L2QuoteStore::L2QuoteStoreModule.get();
    return module ? L2QuoteStore::FindL2Stock(*module, codeNum) : nullptr;
}

QString Level2PreName(std::int32_t codeNum)
{
    const auto module = L2QuoteStore::L2QuoteStoreModule.get();
    return module ? module->GetStockData(codeNum)->GetPreName() : QString();
}

// A stock that is not found also gives 0, which a caller cannot tell from a holding of zero.
float Level2DisperseHold(std::int32_t codeNum)
{
    const auto stock = Level2Stock(codeNum);
    return stock ? stock->GetDisperseHoldValue() : 0;
}

float Level2MainHold(std::int32_t codeNum)
{
    const auto stock = Level2Stock(codeNum);
    return stock ? stock->GetMainHoldValue() : 0;
}

}  // namespace GraphKit

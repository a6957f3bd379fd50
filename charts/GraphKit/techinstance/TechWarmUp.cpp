/*
 * Derives a warm-up length in bars from an indicator's parameter items, with sums of its own for a
 * few names and the largest item for the rest.
 */
#include "GraphKit/techinstance/TechWarmUp.h"

#include <algorithm>

namespace GraphKit {

namespace {

std::int32_t LargestItemValue(const TTechParamData& entry)
{
    // Starting at 0 makes an entry without items, or with negative ones only, give 0.
    std::int32_t largest = 0;
    for (const TTechParamValueItem& item : entry.ValueItems)
        largest = std::max(largest, item.DataValue);
    return largest;
}

}  // namespace

std::int32_t TechWarmUpCount(const TTechParamData& entry)
{
    // MACD with items 12, 26, 9 gives 26 + 9 = 35.
    const std::int32_t slowerPeriod = std::max(ItemValue(entry, 0), ItemValue(entry, 1));
    if (entry.TechName == QStringLiteral("MACD"))
        return slowerPeriod + ItemValue(entry, 2);
    // The short period is added again, not the third item.
    if (entry.TechName == QStringLiteral("DMA"))
        return slowerPeriod + ItemValue(entry, 0);
    if (entry.TechName == QStringLiteral("BOLL"))
        return 2 * LargestItemValue(entry);
    return LargestItemValue(entry);
}

}  // namespace GraphKit

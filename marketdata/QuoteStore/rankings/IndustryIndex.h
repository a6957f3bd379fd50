#pragma once

#include <cstdint>
#include <vector>

namespace QuoteStore {

#pragma pack(push, 1)
// One industry of the industry sort page.
struct TIndustryIndex {
    std::int32_t CodeNum;  // the industry index's code number
    float NowValue;
    float DeltaPercent;
    float ChangeRate;
    float UpSpeed;
    float AvePrice;
    float MarketRatio;
    float PE;
    std::int32_t UpNum;
    std::int32_t DownNum;
    std::int32_t SameNum;
};
#pragma pack(pop)
static_assert(sizeof(TIndustryIndex) == 44);

using TIndustryIndexes = std::vector<TIndustryIndex>;

}  // namespace QuoteStore

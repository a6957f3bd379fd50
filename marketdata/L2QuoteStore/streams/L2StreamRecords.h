#pragma once

// The records of the level-2 real-time streams as the lists hold them and the
// streams carry them. Prices, volumes and amounts are singles as the feed
// gives them; times are hhmmss.

#include <cstdint>
#include <vector>

namespace L2QuoteStore {

#pragma pack(push, 1)

// A big order of an order queue.
struct TL2OrderQueueItem {
    std::uint32_t Time;
    float Price;
    float Volume;
    std::uint32_t Direction;
    std::uint32_t Ordertype;
};

// A tick-by-tick deal; DealIndex is the server's deal sequence number.
struct TL2DealDataItem {
    std::uint32_t FlagMoment;
    float Price;
    float Volume;
    float Amount;
    std::int8_t Direction;
    std::int8_t Odertype;  // 1 and 2 mark a big deal
    std::int64_t DealIndex;
};

// A cancelled order; MarketType is the data centre's.
struct TL2LeaveOrderItem {
    std::int32_t CodeNum;
    std::int8_t MarketType;
    std::uint32_t Time;
    std::uint32_t OrderTime;  // when the cancelled order was placed
    float Price;
    float Volume;
    std::uint32_t Direction;
};

// A deal of the deal-list history stream.
struct TL2DealDataListEx {
    std::uint32_t FlagMoment;
    float NowPrice;
    float DeltaVol;
    std::uint32_t BuySellFlag;
    float TradeCount;
};

#pragma pack(pop)

static_assert(sizeof(TL2OrderQueueItem) == 20);
static_assert(sizeof(TL2DealDataItem) == 26);
static_assert(sizeof(TL2LeaveOrderItem) == 25);
static_assert(sizeof(TL2DealDataListEx) == 20);

// A deal of big or extra-big orders; ordinary orders are type 0.
inline bool IsBigDeal(const TL2DealDataItem& deal)
{
    return deal.Odertype == 1 || deal.Odertype == 2;
}

using TL2OrderQueueItemsArray = std::vector<TL2OrderQueueItem>;
using TL2DealDataItemsArray = std::vector<TL2DealDataItem>;
using TL2LeaveOrderItemsArray = std::vector<TL2LeaveOrderItem>;

}  // namespace L2QuoteStore

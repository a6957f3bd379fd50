#pragma once

#include "dataserver_export.h"

#include "DataServer/KeptResults.h"
#include "DataServer/market/level2/Exchange.h"

#include <QDate>

#include <cstddef>
#include <memory>
#include <span>
#include <tuple>
#include <vector>

namespace dataserver {

class MarketQuotes;
struct MarketMoment;
struct Security;

// What a level-2 ranking orders an exchange's A shares by, over a trading day
// up to one of its minute slots.
enum class RankingFigure {
    LargestDealVolume,     // shares of the largest trade (Level2Ticks)
    LargestDealAmount,     // yuan of the largest trade
    DealCount,             // trades
    AverageDealVolume,     // shares a trade
    AverageDealAmount,     // yuan a trade
    BidVolume,             // shares bid in the whole book at the slot's end
    AskVolume,             // shares offered in the whole book at the slot's end
    CancelledBuyVolume,    // shares of the buy orders cancelled (DayOrders)
    CancelledSellVolume,   // shares of the sell orders cancelled
    LargestCancelledBuy,   // shares of the largest buy order cancelled
    LargestCancelledSell,  // shares of the largest sell order cancelled
};

struct RankingRow {
    const Security* security = nullptr;
    double value = 0;
    bool operator==(const RankingRow&) const = default;
};

// The first rows by one figure, the largest first; shares whose figure is 0
// are left out, equal figures go by code number.
using Ranking = std::vector<RankingRow>;

// The level-2 rankings of the exchanges. An exchange's day is made once, for
// every minute slot at once, on several threads (a few seconds), and the days
// asked for last are kept. Safe to use from any thread.
class DATASERVER_EXPORT Level2Rankings {
public:
    static constexpr std::size_t rowCount = 10;
    static constexpr std::size_t keptDays = 4;

    // The figures of an exchange's rankings in the order of their sort types:
    // nine for Shanghai, seven for Shenzhen.
    static std::span<const RankingFigure> figuresOf(Exchange exchange);

    // The quotes must outlive the rankings.
    explicit Level2Rankings(const MarketQuotes& quotes);

    // The exchange's rankings by each of its figures where the market stands at
    // the moment: over its trading day up to its minute slot, which counts whole
    // once the clock is in it. Every ranking is empty before the open.
    std::vector<Ranking> at(Exchange exchange, const MarketMoment& moment) const;

private:
    using SlotRankings = std::vector<std::vector<Ranking>>;  // by minute slot, then sort type

    SlotRankings make(Exchange exchange, QDate date) const;

    const MarketQuotes& quotes_;
    mutable KeptResults<std::tuple<Exchange, QDate>, std::shared_ptr<const SlotRankings>> days_{keptDays};
};

}  // namespace dataserver

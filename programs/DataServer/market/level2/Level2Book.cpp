#include "DataServer/market/level2/Level2Book.h"

#include "DataServer/market/DayPath.h"
#include "DataServer/market/SeededDraws.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace dataserver {
namespace {

using Side = std::array<BookLevel, level2Depth>;
constexpr int deeperLevels = level2Depth - bookDepth;

// The price steps a side's levels may stand on.
struct StepRange {
    qint64 lowest = 1;
    qint64 highest = std::numeric_limits<qint64>::max();
    bool holds(qint64 ticks) const { return ticks >= lowest && ticks <= highest; }
};

// Sets the deeper levels of a side apart from the level-1 book's, from the
// book's own figures, so that every moment has its own draws.
quint64 deeperKey(quint64 dayKey, const QuoteSnapshot& quote)
{
    quint64 key = mixBits(dayKey ^ quint64(level2Depth));
    for (const auto* side : {&quote.bids, &quote.asks})
        for (const BookLevel& level : *side)
            key = mixBits(key ^ quint64(level.volume) ^ quint64(qRound64(level.price * 1000)) << 32);
    return key;
}

qint64 shownVolume(const Side& side)
{
    return std::accumulate(side.begin(), side.end(), qint64(0),
                           [](qint64 sum, const BookLevel& level) { return sum + level.volume; });
}

// Levels 6 to 10 of a side, stepping by direction from its fifth level: they
// take two fifths to four fifths of the orders beyond the fifth level, in
// lots, spread by drawn weights, until the lots or the steps run out.
void deepen(Side& side, qint64 total, int direction, const StepRange& range, int ticksPerYuan, KeyedDraws& draws)
{
    const qint64 lotsBeyond = (total - shownVolume(side)) / 100;
    const qint64 share = lotsBeyond * qint64(40 + draws.below(41)) / 100;
    std::array<qint64, deeperLevels> weights{};
    for (qint64& weight : weights)
        weight = qint64(20 + draws.below(181));
    const BookLevel& fifth = side[bookDepth - 1];
    if (fifth.volume == 0)
        return;
    const qint64 weightSum = std::accumulate(weights.begin(), weights.end(), qint64(0));
    const qint64 fifthTicks = qRound64(fifth.price * ticksPerYuan);
    qint64 lotsLeft = share;
    for (int k = 0; k < deeperLevels && lotsLeft > 0; ++k) {
        const qint64 ticks = fifthTicks + direction * (k + 1);
        if (!range.holds(ticks))
            break;
        const qint64 lots = std::clamp(share * weights[std::size_t(k)] / weightSum, qint64(1), lotsLeft);
        side[std::size_t(bookDepth + k)] = {double(ticks) / ticksPerYuan, lots * 100};
        lotsLeft -= lots;
    }
}

// The volume-weighted price of the side's levels; 0 for an empty side.
double weightedPrice(const Side& side)
{
    double amount = 0;
    qint64 volume = 0;
    for (const BookLevel& level : side) {
        amount += level.price * double(level.volume);
        volume += level.volume;
    }
    return volume > 0 ? amount / double(volume) : 0;
}

}  // namespace

Level2Book Level2Book::make(const Security& security, const DayPath& path, const QuoteSnapshot& quote, quint64 dayKey)
{
    const int ticks = ticksPerYuan(security);
    StepRange range;
    if (const std::optional<double> down = path.limitDown())
        range.lowest = std::max<qint64>(1, qRound64(*down * ticks));
    if (const std::optional<double> up = path.limitUp())
        range.highest = qRound64(*up * ticks);
    Level2Book book;
    std::copy(quote.bids.begin(), quote.bids.end(), book.bids.begin());
    std::copy(quote.asks.begin(), quote.asks.end(), book.asks.begin());
    book.totalBidVolume = quote.totalBidVolume;
    book.totalAskVolume = quote.totalAskVolume;
    KeyedDraws draws(deeperKey(dayKey, quote));
    deepen(book.bids, book.totalBidVolume, -1, range, ticks, draws);
    deepen(book.asks, book.totalAskVolume, 1, range, ticks, draws);
    book.shownBidPrice = weightedPrice(book.bids);
    book.shownAskPrice = weightedPrice(book.asks);
    return book;
}

}  // namespace dataserver

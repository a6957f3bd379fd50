#include "dataserver/market/OrderBook.h"

#include "dataserver/market/DayPath.h"
#include "dataserver/market/Universe.h"

#include <algorithm>
#include <random>

namespace dataserver {
namespace {

// Spreads nearby inputs over the whole 64-bit range, so that neighbouring
// codes, days and minutes seed unrelated engines.
quint64 mix(quint64 value)
{
    value += 0x9e3779b97f4a7c15ULL;
    value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ULL;
    value = (value ^ (value >> 27)) * 0x94d049bb133111ebULL;
    return value ^ (value >> 31);
}

constexpr quint64 bookPurpose = 0xb00c;

// Draws a minute's sizes from the day's key: the draws of one minute are the
// mixed key, minute and draw number, so no engine need be seeded per book.
class BookBuilder {
public:
    BookBuilder(const Security& security, const DayPath& path, quint64 dayKey, int minuteKey)
        : ticksPerYuan_(ticksPerYuan(security)),
          limitUp_(toTicks(path.limitUp())),
          limitDown_(toTicks(path.limitDown())),
          lotsPerLevel_(std::max<qint64>(1, security.circulatingShares / 100 / minuteSlotCount / 100 / 10)),
          minuteKey_(mix(dayKey ^ quint64(qint64(minuteKey))))
    {
    }

    OrderBook build(double last)
    {
        const qint64 lastTicks = std::max<qint64>(1, qRound64(last * ticksPerYuan_));
        const bool atLimitDown = limitDown_ && lastTicks <= *limitDown_;
        // Level k (0-based) of each side, in price steps.
        const qint64 firstBid = lastTicks;
        const qint64 firstAsk = atLimitDown ? lastTicks : lastTicks + 1;
        OrderBook book;
        for (int k = 0; k < bookDepth; ++k) {
            const qint64 bid = firstBid - k;
            if (!atLimitDown && bid >= 1 && (!limitDown_ || bid >= *limitDown_))
                book.bids[k] = {toYuan(bid), drawSize()};
            const qint64 ask = firstAsk + k;
            if (!limitUp_ || ask <= *limitUp_)
                book.asks[k] = {toYuan(ask), drawSize()};
        }
        book.totalBidVolume = beyondTheLevels(book.bids);
        book.totalAskVolume = beyondTheLevels(book.asks);
        return book;
    }

private:
    std::optional<qint64> toTicks(std::optional<double> price) const
    {
        if (!price)
            return std::nullopt;
        return qRound64(*price * ticksPerYuan_);
    }
    double toYuan(qint64 ticks) const { return double(ticks) / ticksPerYuan_; }
    quint64 draw(quint64 below) { return mix(minuteKey_ + ++draws_) % below; }

    qint64 drawSize() { return (lotsPerLevel_ * qint64(20 + draw(181)) / 100 + 1) * 100; }

    // The whole side of the book: its five levels and from half again to
    // three times as much behind them.
    qint64 beyondTheLevels(const std::array<BookLevel, bookDepth>& side)
    {
        qint64 shown = 0;
        for (const BookLevel& level : side)
            shown += level.volume;
        return shown + shown * qint64(50 + draw(251)) / 100 / 100 * 100;
    }

    int ticksPerYuan_;
    std::optional<qint64> limitUp_;
    std::optional<qint64> limitDown_;
    qint64 lotsPerLevel_;
    quint64 minuteKey_;
    quint64 draws_ = 0;
};

}  // namespace

quint64 OrderBook::dayKey(const Security& security, QDate date, quint64 seed)
{
    std::mt19937_64 random(mix(mix(mix(seed) ^ bookPurpose) ^ quint64(security.codeNumber())) ^
                           quint64(date.toJulianDay()));
    return random();
}

OrderBook OrderBook::make(const Security& security, const DayPath& path, double last, quint64 dayKey, int minuteKey)
{
    return BookBuilder(security, path, dayKey, minuteKey).build(last);
}

}  // namespace dataserver

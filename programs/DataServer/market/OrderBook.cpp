/*
 * Builds a five-level order book around a last price, working in whole price steps so that prices
 * and limits compare exactly. OrderBook::make() hands the day's key and the minute to a
 * BookBuilder made for that one book, whose draws give the level sizes first and the side totals
 * after. The order of the draws is part of the result: moving one changes the sizes drawn after
 * it.
 */
#include "DataServer/market/OrderBook.h"

#include "DataServer/market/DayPath.h"
#include "DataServer/market/SeededDraws.h"
#include "DataServer/market/Universe.h"

#include <algorithm>

namespace dataserver {
namespace {

// Draws a minute's sizes from the day's key and the minute, without an
// engine to seed for every book.
class BookBuilder {
public:
    // The integer divisions can bring a small circulation down to 0, so lotsPerLevel_ is kept at 1
    // or more.
    BookBuilder(const Security& security, const DayPath& path, quint64 dayKey, int minuteKey)
        : ticksPerYuan_(ticksPerYuan(security)),
          limitUp_(toTicks(path.limitUp())),
          limitDown_(toTicks(path.limitDown())),
          lotsPerLevel_(std::max<qint64>(1, security.circulatingShares / 100 / minuteSlotCount / 100 / 10)),
          draws_(mixBits(dayKey ^ quint64(qint64(minuteKey))))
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
        // At 100 steps per yuan and a last price of 10.00, bids run from 10.00 to 9.96 and asks
        // from 10.01 to 10.05. With a limit up of 10.02 just two asks are filled; the other levels
        // keep their defaults and take no draw.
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
    // From 20 to 200 percent of the usual lots, plus one lot so that no size is 0. With 10 lots
    // and a draw of 80 this gives 11 lots, or 1,100 shares.
    qint64 drawSize() { return (lotsPerLevel_ * qint64(20 + draws_.below(181)) / 100 + 1) * 100; }

    // The whole side of the book: its five levels and from half again to
    // three times as much behind them.
    qint64 beyondTheLevels(const std::array<BookLevel, bookDepth>& side)
    {
        qint64 shown = 0;
        for (const BookLevel& level : side)
            shown += level.volume;
        // Dividing and multiplying by 100 cuts the hidden part to whole lots: 1,100 shown and a
        // draw of 0 give 550, cut to 500, so 1,600 in all. An empty side stays at 0.
        return shown + shown * qint64(50 + draws_.below(251)) / 100 / 100 * 100;
    }

    int ticksPerYuan_;
    std::optional<qint64> limitUp_;
    std::optional<qint64> limitDown_;
    qint64 lotsPerLevel_;
    KeyedDraws draws_;
};

}  // namespace

quint64 OrderBook::dayKey(const Security& security, QDate date, quint64 seed)
{
    // The minute is left out, so one key serves all the books of a day.
    return drawSeed(seed, DrawPurpose::Book, security.codeNumber(), date.toJulianDay());
}

OrderBook OrderBook::make(const Security& security, const DayPath& path, double last, quint64 dayKey, int minuteKey)
{
    return BookBuilder(security, path, dayKey, minuteKey).build(last);
}

}  // namespace dataserver

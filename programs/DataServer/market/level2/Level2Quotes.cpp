/*
 * Builds a stock's level-2 quote from the snapshot passed in, a book made from it, the day's tick
 * count and the moves since the minute before. The earlier book is made afresh from a second
 * snapshot, so the moves do not depend on previous calls. The state kept between calls is the
 * running tick counts of one day by stock, guarded by mutex_ and dropped when another day is
 * counted.
 */
#include "DataServer/market/level2/Level2Quotes.h"

#include "DataServer/market/DayDeals.h"
#include "DataServer/market/DayPathCache.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketQuotes.h"
#include "DataServer/market/level2/Level2Ticks.h"

#include <algorithm>

namespace dataserver {
namespace {

Direction directionOf(double now, double before)
{
    if (now > before)
        return Direction::Up;
    return now < before ? Direction::Down : Direction::Same;
}

// The moment a minute before, as the clock would show it then; none before
// the first minute slot.
std::optional<MarketMoment> minuteBefore(const MarketMoment& moment)
{
    if (!moment.minuteSlot)
        return std::nullopt;
    // Steps back by slot, not by sixty seconds: slot 5 gives the time of slot 4, and slot 0, with
    // none before it, gives 09:29.
    const QTime time = *moment.minuteSlot > 0 ? minuteSlotTime(*moment.minuteSlot - 1) : QTime(9, 29);
    return MarketMoment{QDateTime(moment.tradingDay, time), moment.tradingDay, sessionPhaseAt(time), minuteSlotAt(time)};
}

}  // namespace

Level2Quotes::Level2Quotes(const MarketQuotes& quotes) : quotes_(quotes) {}

Level2Quote Level2Quotes::at(const Security& stock, const QuoteSnapshot& quote, const MarketMoment& moment) const
{
    Level2Quote level2{quote, bookOf(stock, quote, moment.tradingDay)};
    level2.tradeCount = tradesAt(stock, moment);
    const std::optional<MarketMoment> before = minuteBefore(moment);
    // Without an earlier minute the moves stay Same, while the tick count is already filled in.
    if (!before)
        return level2;
    const Level2Book earlier = bookOf(stock, *quotes_.snapshot(stock, *before), moment.tradingDay);
    level2.shownBidMove = directionOf(level2.book.shownBidPrice, earlier.shownBidPrice);
    level2.shownAskMove = directionOf(level2.book.shownAskPrice, earlier.shownAskPrice);
    level2.wholeBidMove = directionOf(double(level2.book.totalBidVolume), double(earlier.totalBidVolume));
    level2.wholeAskMove = directionOf(double(level2.book.totalAskVolume), double(earlier.totalAskVolume));
    return level2;
}

Level2Book Level2Quotes::bookOf(const Security& stock, const QuoteSnapshot& quote, QDate date) const
{
    const std::shared_ptr<const SecurityDay> day = quotes_.securityDay(stock, date);
    return Level2Book::make(stock, day->path, quote, day->bookKey);
}

quint64 Level2Quotes::tradesAt(const Security& stock, const MarketMoment& moment) const
{
    const std::shared_ptr<const TradeCounts> counts = tradeCounts(stock, moment.tradingDay);
    // Needs the times ascending. With deals at 09:31, 09:31 and 09:32 and running counts 2, 5 and
    // 6, reaching 09:31 stops at the third deal and reads the entry before it, 5.
    const auto reached = std::upper_bound(counts->times.begin(), counts->times.end(), minuteReached(moment));
    return reached == counts->times.begin() ? 0 : counts->upTo[std::size_t(reached - counts->times.begin() - 1)];
}

// Counted outside the lock: a thread that counts the same day meanwhile
// counts the same trades.
std::shared_ptr<const Level2Quotes::TradeCounts> Level2Quotes::tradeCounts(const Security& stock, QDate date) const
{
    {
        std::lock_guard lock(mutex_);
        if (countedDay_ == date) {
            if (const auto known = counts_.constFind(stock.codeNumber()); known != counts_.constEnd())
                return *known;
        }
    }
    const std::shared_ptr<const SecurityDay> day = quotes_.securityDay(stock, date);
    const DayDeals deals = DayDeals::make(stock, day->path, day->auction, date, quotes_.market().seed());
    auto counts = std::make_shared<TradeCounts>();
    counts->times.reserve(deals.all().size());
    counts->upTo.reserve(deals.all().size());
    quint64 trades = 0;
    for (const Deal& deal : deals.all()) {
        // Sums the same split that makes the ticks, so the count matches them without building
        // them.
        trades += quint64(Level2Ticks::tradesOf(deal));
        counts->times.push_back(deal.time);
        counts->upTo.push_back(trades);
    }
    std::lock_guard lock(mutex_);
    // Checked again because another thread may have switched the day since the first lock; counts
    // of two days must not mix, as the key holds no date.
    if (countedDay_ != date) {
        counts_.clear();
        countedDay_ = date;
    }
    counts_.insert(stock.codeNumber(), counts);
    return counts;
}

}  // namespace dataserver

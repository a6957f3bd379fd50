/*
 * Checks the level-2 figures on objects made straight from the market seed, without a server. The
 * fixture's quoteAt takes the level-1 snapshot of a moment and hands it to Level2Quotes with the
 * same moment, and expectSoundBook holds the resulting book against that snapshot and the day's
 * price limits. The other tests compare the trade count with the day's deals, the ticks with the
 * snapshot's totals, a replay with a market made anew, and the name prefixes with the ex-rights
 * events.
 */
#include "DataServer/market/level2/Level2Quotes.h"

#include "DataServer/market/CallAuction.h"
#include "DataServer/market/DayDeals.h"
#include "DataServer/market/DayPath.h"
#include "DataServer/market/DayPathCache.h"
#include "DataServer/market/ExRights.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/MarketQuotes.h"
#include "DataServer/market/MarketType.h"
#include "DataServer/market/TradingCalendar.h"
#include "DataServer/market/level2/DayNames.h"
#include "DataServer/market/level2/Level2Figures.h"
#include "DataServer/market/level2/Level2Ticks.h"

#include "FullMarket.h"
#include "ReplayedServices.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace dataserver;
using namespace dataserver::test;

namespace level2_quotes_test {
namespace {

// Empty levels have volume zero, so a partly filled side sums to the orders it shows and an empty
// one to 0.
qint64 volumeOf(const std::array<BookLevel, level2Depth>& side)
{
    qint64 volume = 0;
    for (const BookLevel& level : side)
        volume += level.volume;
    return volume;
}

class Level2QuotesTest : public ::testing::Test {
protected:
    // The code and market type must name a security of the universe, as the result is a reference
    // to it.
    const Security& security(const char* code, int marketType) const
    {
        const Security* found = market_.universe().find(marketType, QString::fromLatin1(code));
        EXPECT_TRUE(found) << code;
        return *found;
    }
    const DayPath& pathOf(const Security& stock) const { return quotes_.securityDay(stock, replayDay)->path; }

    // The snapshot and the level-2 side get the same moment, without which the two books could not
    // be compared. value() throws if there is no snapshot for it.
    Level2Quote quoteAt(const Security& stock, const MarketMoment& moment) const
    {
        return level2_.at(stock, quotes_.snapshot(stock, moment).value(), moment);
    }

    // The first five levels and the totals are the level-1 book's; the deeper
    // levels go on one price step at a time inside the limits, up to the
    // first empty one, and hold no more than the totals leave.
    void expectSoundBook(const Security& stock, const Level2Quote& level2) const
    {
        const QuoteSnapshot& quote = level2.quote;
        const Level2Book& book = level2.book;
        EXPECT_TRUE(std::equal(quote.bids.begin(), quote.bids.end(), book.bids.begin()));
        EXPECT_TRUE(std::equal(quote.asks.begin(), quote.asks.end(), book.asks.begin()));
        EXPECT_EQ(book.totalBidVolume, quote.totalBidVolume);
        EXPECT_EQ(book.totalAskVolume, quote.totalAskVolume);
        EXPECT_LE(volumeOf(book.bids), book.totalBidVolume);
        EXPECT_LE(volumeOf(book.asks), book.totalAskVolume);
        const DayPath& path = pathOf(stock);
        const int ticks = ticksPerYuan(stock);
        // Bids go down from the best price and asks go up, so one loop checks both sides with the
        // sign of the step.
        for (const auto& [side, direction] : {std::pair(&book.bids, -1), std::pair(&book.asks, 1)}) {
            for (int k = 1; k < level2Depth; ++k) {
                const BookLevel& level = (*side)[std::size_t(k)];
                const BookLevel& above = (*side)[std::size_t(k - 1)];
                // Once a level is empty the next has to be a default one, and so on down the side.
                // A filled tenth level therefore means that all ten are filled.
                if (above.volume == 0) {
                    EXPECT_EQ(level, BookLevel{}) << k;
                    continue;
                }
                if (level.volume == 0)
                    continue;
                // Compared in whole price steps, as products of doubles are not exact. With 100
                // steps a yuan, a bid of 10.02 is step 1002 and the one below it must be step
                // 1001, a price of 10.01.
                EXPECT_EQ(qRound64(level.price * ticks), qRound64(above.price * ticks) + direction) << k;
                EXPECT_EQ(level.volume % 100, 0);
                // A security without limits gets bounds that no price reaches, 1e9 above and 0
                // below. The 1e-9 lets a level exactly at the limit pass despite rounding.
                EXPECT_LE(level.price, path.limitUp().value_or(1e9) + 1e-9);
                EXPECT_GE(level.price, path.limitDown().value_or(0) - 1e-9);
            }
        }
    }

    // The members are built in this order, each from the one before it, so their declarations must
    // not be reordered.
    const MarketClock clock_{TradingCalendar::shipped()};
    const Market market_{MarketSeed, clock_};
    const MarketQuotes quotes_{market_};
    const Level2Quotes level2_{quotes_};
};

TEST_F(Level2QuotesTest, TheBookExtendsTheLevelOneBookAtChosenMoments)
{
    // Besides trading hours the times cover the opening auction (9:20), the wait after its match
    // (9:27), the time after the close (15:30) and the time before the auction (9:00). Only in the
    // last is the tenth level expected to be empty, on both sides.
    const struct {
        const char* code;
        int marketType;
        QTime time;
        bool tenLevels;
    } cases[] = {
        {"600000", 10, QTime(10, 0, 30), true},  {"000001", 0, QTime(14, 59, 59), true},
        {"510050", 12, QTime(11, 0), true},      {"159919", 2, QTime(13, 30), true},
        {"600000", 10, QTime(9, 20), true},      {"000001", 0, QTime(9, 27), true},
        {"600000", 10, QTime(15, 30), true},     {"600000", 10, QTime(9, 0), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.time.toString().toStdString());
        const Security& stock = security(c.code, c.marketType);
        const Level2Quote level2 = quoteAt(stock, momentAt(c.time));
        expectSoundBook(stock, level2);
        EXPECT_EQ(level2.book.bids[level2Depth - 1].volume > 0, c.tenLevels);
        EXPECT_EQ(level2.book.asks[level2Depth - 1].volume > 0, c.tenLevels);
    }
}

// At the limit up a stock has no asks but bids, at the limit down no bids
// but asks; a suspended stock has no book.
TEST_F(Level2QuotesTest, LimitsAndSuspensionEmptyTheBook)
{
    // The cases are searched for in the market instead of being fixed by code, so they follow the
    // seed. Each is checked once, on the first security found for it.
    bool sawUp = false;
    bool sawDown = false;
    bool sawSuspended = false;
    for (const Security& stock : market_.universe().securities()) {
        if (market_type::isIndex(stock.marketType) || (sawUp && sawDown && sawSuspended))
            continue;
        const DayPath& path = pathOf(stock);
        if (path.suspended() && !sawSuspended) {
            sawSuspended = true;
            const Level2Quote level2 = quoteAt(stock, momentAt(QTime(10, 0)));
            EXPECT_EQ(level2.book, Level2Book{}) << stock.code.toStdString();
            continue;
        }
        // A path without limits ends this loop at once, so the dereferences below have a value.
        for (int slot = 0; slot < minuteSlotCount && path.limitUp(); ++slot) {
            const double price = path.minutes()[std::size_t(slot)].price;
            const bool up = std::abs(price - *path.limitUp()) < 1e-9;
            const bool down = std::abs(price - *path.limitDown()) < 1e-9;
            // Passes over ordinary minutes and over a limit already checked, so a stock can still
            // serve for the other one in a later minute.
            if ((up && sawUp) || (down && sawDown) || !(up || down))
                continue;
            SCOPED_TRACE(stock.code.toStdString() + " slot " + std::to_string(slot));
            const Level2Quote level2 = quoteAt(stock, momentAt(minuteSlotTime(slot)));
            expectSoundBook(stock, level2);
            // At the limit up the asks are the empty side, at the limit down the bids.
            const auto& emptySide = up ? level2.book.asks : level2.book.bids;
            const auto& otherSide = up ? level2.book.bids : level2.book.asks;
            EXPECT_EQ(volumeOf(emptySide), 0);
            EXPECT_GT(volumeOf(otherSide), 0);
            (up ? sawUp : sawDown) = true;
            break;
        }
    }
    // Without this the test would also pass on a market where none of the three cases occurs.
    EXPECT_TRUE(sawUp && sawDown && sawSuspended);
}

TEST_F(Level2QuotesTest, TheWeightedPricesLieWithinTheBook)
{
    const Security& stock = security("600000", 10);
    const Level2Book book = quoteAt(stock, momentAt(QTime(10, 0, 30))).book;
    // Strict at both ends, as fits an average over filled levels at different prices. With 300
    // shares at 10.00 and 100 at 9.99 it is 9.9975, below the best price and above the last.
    EXPECT_LT(book.shownBidPrice, book.bids[0].price);
    EXPECT_GT(book.shownBidPrice, book.bids[level2Depth - 1].price);
    EXPECT_GT(book.shownAskPrice, book.asks[0].price);
    EXPECT_LT(book.shownAskPrice, book.asks[level2Depth - 1].price);
}

// The trades so far count the day's deals: none before the opening match,
// rising with the minutes, all of them at the close.
TEST_F(Level2QuotesTest, TradesCountTheDaysDealsSoFar)
{
    const Security& stock = security("000001", 0);
    const SecurityDay& day = *quotes_.securityDay(stock, replayDay);
    // Made from the same path, auction, day and seed as the quotes, so its total is what the count
    // must reach after the close.
    const DayDeals deals = DayDeals::make(stock, day.path, day.auction, replayDay, MarketSeed);
    quint64 all = 0;
    for (const Deal& deal : deals.all())
        all += deal.tradeCount;
    EXPECT_EQ(quoteAt(stock, momentAt(QTime(9, 20))).tradeCount, 0u);
    quint64 before = quoteAt(stock, momentAt(QTime(9, 26))).tradeCount;
    EXPECT_GT(before, 0u);
    // Each time must show more trades than the one before, also 13:00 against 11:29, with the
    // midday break between them.
    for (const QTime time : {QTime(9, 31), QTime(10, 0), QTime(11, 29), QTime(13, 0), QTime(14, 59)}) {
        const quint64 now = quoteAt(stock, momentAt(time)).tradeCount;
        EXPECT_GT(now, before) << time.toString().toStdString();
        before = now;
    }
    // Equality shows that no deal is left out or counted twice on the way to the close.
    EXPECT_EQ(quoteAt(stock, momentAt(QTime(15, 30))).tradeCount, all);
}

// Inside a minute the level-2 side shows the minute whole, as the level-1
// snapshot does: the ticks shown add up to the snapshot's volume and amount,
// the trades count them, and the order statistics trade the same shares.
TEST_F(Level2QuotesTest, TheTicksShownAddUpToTheLevelOneSnapshot)
{
    const Level2Figures figures(market_);
    for (const auto& [code, marketType] : {std::pair("000001", 0), std::pair("600000", 10), std::pair("300750", 0)}) {
        const Security& stock = security(code, marketType);
        const Level2Ticks ticks = Level2Ticks::make(stock, replayDay, MarketSeed);
        // Times such as 10:00:05 lie at the start of a minute, where a side that counted by
        // seconds would fall short of one that shows the minute whole. 12:00 and 15:30 lie outside
        // trading.
        for (const QTime time : {QTime(9, 26), QTime(10, 0, 5), QTime(10, 41, 5), QTime(11, 29, 59),
                                 QTime(12, 0), QTime(13, 45, 10), QTime(14, 59, 5), QTime(15, 0, 5), QTime(15, 30)}) {
            SCOPED_TRACE(std::string(code) + " " + time.toString().toStdString());
            const MarketMoment moment = momentAt(time);
            const QuoteSnapshot quote = quotes_.snapshot(stock, moment).value();
            // The number asked for is that of the whole day's ticks, so the minute reached is the
            // only thing that limits what is shown.
            const std::span<const Level2Tick> shown =
                ticks.latest(minuteReached(moment), qsizetype(ticks.all().size()));
            qint64 volume = 0;
            double amount = 0;
            for (const Level2Tick& tick : shown) {
                volume += tick.volume;
                amount += tick.amount();
            }
            EXPECT_EQ(volume, quote.volume);
            // Volumes are integers and must match exactly, while amounts are sums of many doubles.
            // The margin grows with the amount: at 2,000,000 yuan it is 2.01.
            EXPECT_NEAR(amount, quote.amount, 1e-6 * quote.amount + 0.01);
            EXPECT_EQ(quoteAt(stock, moment).tradeCount, shown.size());
            // The order statistics are compared only for moments that fall into a minute of
            // trading.
            if (moment.minuteSlot) {
                EXPECT_EQ(figures.now(stock, moment).orders.volume(), quote.volume);
            }
        }
    }
}

// A replayed moment shows the same figures from a market made anew; another
// minute shows another book.
TEST_F(Level2QuotesTest, ReplayGivesTheSameFiguresTwice)
{
    // A second set of objects shares nothing kept by the fixture's quotes, so equal figures must
    // come from the seed and the moment alone.
    const MarketClock clock{TradingCalendar::shipped()};
    const Market market{MarketSeed, clock};
    const MarketQuotes quotes{market};
    const Level2Quotes again{quotes};
    for (const char* code : {"600000", "601318"}) {
        const Security& stock = security(code, 10);
        const MarketMoment moment = momentAt(QTime(10, 17, 5));
        const Level2Quote first = quoteAt(stock, moment);
        EXPECT_EQ(again.at(stock, *quotes.snapshot(stock, moment), moment), first);
        // Compares the books alone. Whole quotes would differ by the volume traded in the minute,
        // even if the book stood still.
        EXPECT_NE(quoteAt(stock, momentAt(QTime(10, 18, 5))).book, first.book);
    }
}

// The name's prefix of the day: on an ex-rights day what the shares go ex,
// none on the days around it.
TEST_F(Level2QuotesTest, ExRightsDaysMarkTheName)
{
    const TradingCalendar& calendar = market_.calendar();
    QStringList marks;
    for (const Security& stock : market_.universe().securities()) {
        // Three marks exist, so the search ends with the stock that completes them, or with the
        // last one if the seed does not bring all three.
        if (!market_type::isShenzhen(stock.marketType) || marks.size() >= 3)
            continue;
        for (const ExRightsEvent& event : exRightsEvents(stock, calendar, MarketSeed)) {
            const QString prefix = dayNamePrefix(stock, calendar, MarketSeed, event.date);
            // Cash alone gives XD, shares or rights alone XR, both together DR. An event with 0.5
            // yuan a share and 3 bonus shares per 10 is therefore DR.
            const bool cash = event.cashPerShare > 0;
            const bool shares = event.bonusPer10 + event.transferPer10 + event.rightsPer10 > 0;
            const QString mark = cash && shares ? QStringLiteral("DR") : cash ? QStringLiteral("XD") : QStringLiteral("XR");
            EXPECT_EQ(prefix, mark);
            // The calendar day before, whether or not it is a trading day, must be without a mark.
            EXPECT_EQ(dayNamePrefix(stock, calendar, MarketSeed, event.date.addDays(-1)), QString());
            if (!marks.contains(mark))
                marks << mark;
        }
    }
    // Only XD has to occur. The other marks are checked where the market has them, and this line
    // keeps the test from passing without any event.
    EXPECT_TRUE(marks.contains(QStringLiteral("XD")));
}

}  // namespace
}  // namespace level2_quotes_test

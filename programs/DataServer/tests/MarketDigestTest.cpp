// The market's figures come from integer arithmetic on raw engine output, so
// they must not change with the compiler or the standard library. This test
// pins a digest of a fixed sample of the market: a change of toolchain that
// alters any figure (an order of draws C++ leaves open, a library's engine)
// fails here first.
//
// When the market is changed on purpose (a new draw, another purpose, a new
// rule for a figure), check that the other market tests still pass, then
// replace pinnedDigest with the digest this test prints and say in the commit
// that the generated market changed.
#include "FilesMarket.h"
#include "FullMarket.h"
#include "MarketMoments.h"

#include "DataServer/files/CompanyAccounts.h"
#include "DataServer/market/CallAuction.h"
#include "DataServer/market/DayDeals.h"
#include "DataServer/market/DayHistory.h"
#include "DataServer/market/DayPath.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/MarketQuotes.h"
#include "DataServer/market/OrderBook.h"
#include "DataServer/market/OtherMarkets.h"
#include "DataServer/market/OtherPrices.h"
#include "DataServer/market/TradingCalendar.h"
#include "DataServer/market/Universe.h"
#include "DataServer/market/level2/DayOrders.h"
#include "DataServer/market/level2/OrderQueues.h"
#include "DataServer/market/level2/Level2Book.h"
#include "DataServer/market/level2/Level2Figures.h"

#include <QCryptographicHash>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace dataserver {
namespace {

using test::MarketSeed;

// Lower-case hex, 64 digits, the form toHex() gives. It is compared as text with hex(), so a
// digest pasted in capitals would fail although its value is the same.
constexpr char pinnedDigest[] = "da547b903367b240cf37f947f447b1073796a70bb345682cf9db541b2c9a4e00";

// The one date handed to every dated sample below. It has to be a day on which the sampled stock
// trades, since addDay stops at a suspended one.
const QDate Day(2024, 6, 14);

// Feeds figures to SHA-256 in a fixed byte order; prices in ten-thousandths,
// so that only the figures count, not how a double is printed.
class MarketDigest {
public:
    // A plain int fits this overload and the double one equally well, so the call would not
    // compile. That is why callers wrap enums, flags and int counts in qint64(...).
    void add(qint64 value)
    {
        // Turned to little-endian before its memory is hashed, so a big-endian machine gets the
        // same digest. All eight bytes go in, even for a small value, which keeps neighbouring
        // figures from running together.
        const quint64 bytes = qToLittleEndian(quint64(value));
        hash_.addData(QByteArrayView(reinterpret_cast<const char*>(&bytes), sizeof bytes));
    }
    // Rounds rather than cuts off: 10.05 becomes 100500 even if the product comes out a hair below
    // that. A price that is off only in the last bits of the double therefore leaves the digest
    // alone.
    void add(double price) { add(qint64(std::llround(price * 10000))); }
    // The closing zero byte marks where a text ends. Without it "ab" then "c" would hash like "a"
    // then "bc".
    void add(const QString& text) { hash_.addData(text.toUtf8().append('\0')); }

    void add(const MinuteSlot& minute)
    {
        add(minute.price);
        add(minute.volume);
        add(minute.amount);
    }
    void add(const BookLevel& level)
    {
        add(level.price);
        add(level.volume);
    }

    // Called once, after the last sample has been added.
    std::string hex() { return hash_.result().toHex().toStdString(); }

private:
    QCryptographicHash hash_{QCryptographicHash::Sha256};
};

void addUniverse(MarketDigest& digest)
{
    // The digest depends on the order of the securities as well as on their figures, so listing
    // the same ones in another order also changes it.
    for (const Security& security : test::fullMarket().securities()) {
        digest.add(security.code);
        digest.add(qint64(security.marketType));
        digest.add(security.basePrice);
        digest.add(security.circulatingShares);
    }
}

void addHistory(MarketDigest& digest, const Security& security)
{
    const DayHistory history = DayHistory::make(security, Day, MarketSeed, TradingCalendar::shipped());
    for (const DayBar& bar : history.days()) {
        // A braced list in a range-for compiles only while its entries share one type. A figure of
        // another type needs its own add, as the suspended flag has below.
        for (qint64 figure : {bar.previousClose, bar.open, bar.high, bar.low, bar.close, bar.volume, bar.amount})
            digest.add(figure);
        digest.add(qint64(bar.suspended));
    }
}

void addLevel2History(MarketDigest& digest, const Security& security)
{
    const DayHistory history = DayHistory::make(security, Day, MarketSeed, TradingCalendar::shipped());
    for (const DayBar& bar : history.days()) {
        // Made from every bar of the same history addHistory hashes, suspended days included, so a
        // change in the bars can show up in both samples.
        const OrderStatistics day = level2::dayOrders(security, bar, MarketSeed);
        for (std::size_t size = 0; size < orderSizeCount; ++size) {
            digest.add(day.bought[size]);
            digest.add(day.sold[size]);
        }
        for (qint64 figure : {day.deals, day.buyOrders, day.sellOrders})
            digest.add(figure);
    }
}

// Follows one day from stage to stage: the path gives the auction, path and auction give the
// deals, and a price from the path gives the book that the deeper book extends. A change early in
// the chain can therefore alter all that follows. It returns void because ASSERT_FALSE needs that.
// A failed assertion leaves only this function, and the test goes on to the next sample.
void addDay(MarketDigest& digest, const Security& security)
{
    const DayPath path = DayPath::make(security, Day, MarketSeed);
    ASSERT_FALSE(path.suspended());
    for (const MinuteSlot& minute : path.minutes())
        digest.add(minute);
    const CallAuction auction = CallAuction::make(security, path, Day, MarketSeed);
    for (const AuctionFigures& step : auction.steps()) {
        digest.add(step.price);
        digest.add(step.matchedVolume);
        digest.add(step.unmatchedVolume);
        digest.add(qint64(step.unmatchedSide));
    }
    const DayDeals deals = DayDeals::make(security, path, auction, Day, MarketSeed);
    for (const Deal& deal : deals.all()) {
        digest.add(qint64(deal.time.msecsSinceStartOfDay()));
        digest.add(deal.price);
        digest.add(deal.volume);
        digest.add(qint64(deal.side));
        digest.add(qint64(deal.tradeCount));
    }
    // One book stands for the whole day, made at the price of minute index 100, the 101st slot.
    // The path must have at least that many minutes.
    const OrderBook book =
        OrderBook::make(security, path, path.minutes()[100].price, OrderBook::dayKey(security, Day, MarketSeed), 100);
    for (std::size_t level = 0; level < book.bids.size(); ++level) {
        digest.add(book.bids[level]);
        digest.add(book.asks[level]);
    }
    digest.add(book.totalBidVolume);
    digest.add(book.totalAskVolume);
    // Only the four fields taken from the book are set. The rest of the quote keeps its defaults,
    // so the deeper book is pinned for this input alone.
    QuoteSnapshot quote;
    quote.bids = book.bids;
    quote.asks = book.asks;
    quote.totalBidVolume = book.totalBidVolume;
    quote.totalAskVolume = book.totalAskVolume;
    const Level2Book deeper = Level2Book::make(security, path, quote, OrderBook::dayKey(security, Day, MarketSeed));
    // Starts past the first bookDepth levels, as the book's own levels went in above. With a
    // bookDepth of 5 the first level added here would be index 5, the sixth.
    for (std::size_t level = bookDepth; level < deeper.bids.size(); ++level) {
        digest.add(deeper.bids[level]);
        digest.add(deeper.asks[level]);
    }
}

void addLevel2Orders(MarketDigest& digest, const Security& security)
{
    // Builds the day's path again from the inputs addDay uses instead of sharing it, so each
    // sample can be run alone.
    const DayOrders orders = DayOrders::make(security, DayPath::make(security, Day, MarketSeed), Day, MarketSeed);
    for (const OrderRecord& record : orders.all()) {
        digest.add(record.recNo);
        digest.add(qint64(record.time.msecsSinceStartOfDay()));
        digest.add(qint64(record.orderTime.msecsSinceStartOfDay()));
        digest.add(qint64(record.side));
        digest.add(record.price);
        digest.add(record.volume);
        digest.add(qint64(record.kind));
        digest.add(qint64(record.cancel));
    }
    // The order queues are asked through a whole market, so clock, market and quotes are built in
    // that order, each from the one before.
    const MarketClock clock(TradingCalendar::shipped());
    const Market market(MarketSeed, clock);
    const MarketQuotes quotes(market);
    for (const OrderSide side : {OrderSide::Buy, OrderSide::Sell}) {
        // value() throws if there is no queue at 11:10, which fails the test instead of quietly
        // hashing nothing.
        const OrderQueue queue = OrderQueues(quotes).at(security, test::momentAt(Day, QTime(11, 10)), side).value();
        for (const QueuedOrder& order : queue.orders)
            digest.add(order.volume);
    }
}

void addAccounts(MarketDigest& digest, const Security& security)
{
    // These accounts come from the files' market, while the stock itself was found in the full
    // market. The dereference relies on the stock having accounts on Day.
    const CompanyAccounts accounts = *companyAccounts(test::filesMarket(), security, Day);
    for (qint64 figure : {accounts.eps, accounts.netAssetPerShare, accounts.mainIncomeGrowth, accounts.netProfitGrowth,
                          accounts.grossMargin, accounts.currentRatio, accounts.totalShares, accounts.operatingIncome})
        digest.add(figure);
    digest.add(accounts.industry);
}

void addHongKongDay(MarketDigest& digest)
{
    const OtherSecurity* stock = OtherMarkets::shipped().hongKongStock(u"00700");
    ASSERT_NE(stock, nullptr);
    // The result is optional, so a day without prices stops here with a failed assertion before
    // anything is hashed.
    const std::optional<OtherDayPath> day = OtherPrices(MarketSeed, TradingCalendar::shipped()).day(*stock, Day);
    ASSERT_TRUE(day);
    digest.add(day->previousClose());
    for (const MinuteSlot& minute : day->minutes())
        digest.add(minute);
}

TEST(MarketDigestTest, TheSampleOfTheMarketIsPinned)
{
    // The pair of market type and code picks the stock. It must exist in the full market, because
    // the result is dereferenced at once.
    const Security& stock = *test::fullMarket().find(10, u"600000");
    MarketDigest digest;
    // SHA-256 depends on order, so moving one of these calls, or adding a sample anywhere, needs a
    // new pinned digest even when no figure has changed.
    addUniverse(digest);
    addHistory(digest, stock);
    addLevel2History(digest, stock);
    addDay(digest, stock);
    addLevel2Orders(digest, stock);
    addAccounts(digest, stock);
    addHongKongDay(digest);
    // On failure gtest prints both texts. The value of digest.hex() is the one to copy into
    // pinnedDigest.
    EXPECT_EQ(digest.hex(), pinnedDigest) << "the market changed; see the note at the top of this file";
}

}  // namespace
}  // namespace dataserver

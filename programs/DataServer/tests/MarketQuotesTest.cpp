/*
 * Checks quote snapshots by working out the same figures another way: from a day path made of the
 * same security, date and seed, from the call auction, or by summing over the members of an index.
 * One clock, market and quotes object is built for the whole suite, and the tests read from it
 * through static helpers. A test that needs results independent of earlier calls makes a further
 * MarketQuotes over the shared market, or a second market. Where a loop checks just the securities
 * or days that meet a condition, a counter proves afterwards that there were some.
 */
#include "DataServer/market/MarketQuotes.h"

#include "DataServer/market/CallAuction.h"
#include "DataServer/market/DayPath.h"
#include "DataServer/market/IndexDay.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketType.h"
#include "DataServer/market/QuotePages.h"
#include "DataServer/market/TradingCalendar.h"
#include "DataServer/services/QuoteFields.h"

#include "qpl/Wire.h"

#include "FullMarket.h"
#include "MarketMoments.h"
#include "PriceTicks.h"

#include <gtest/gtest.h>

using namespace dataserver;

namespace {

const QDate tradingDay(2024, 3, 5);  // a Tuesday
const QDate saturday(2024, 3, 9);

using test::momentAt;
using test::onGrid;

// Turns a slot number back into the time at which that minute starts. Slots 0 to 120 run from 9:30
// to 11:30 and slots 121 to 241 from 13:00 to 15:00, so 120 gives 11:30 and the very next slot
// gives 13:00. The lunch break has no slots of its own.
MarketMoment slotMoment(int slot, QDate date = tradingDay)
{
    return momentAt(date, slot <= 120 ? QTime(9, 30).addSecs(slot * 60) : QTime(13, 0).addSecs((slot - 121) * 60));
}

// The first minute slot at which the path stands at price, if any.
std::optional<int> slotAt(const DayPath& path, double price)
{
    // The doubles are compared exactly, without a tolerance. That fits the callers, who pass a
    // limit taken from the same path.
    for (int slot = 0; slot < minuteSlotCount; ++slot)
        if (path.minutes()[slot].price == price)
            return slot;
    return std::nullopt;
}

// The shared objects are static because the tests walk the whole universe of securities, and
// building a market for each test would repeat that work. Tests must therefore not depend on which
// days another test has already asked for.
class MarketQuotesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The order matters: the market is built from the clock and the quotes from the market.
        clock_ = new MarketClock(TradingCalendar::shipped());
        market_ = new Market(test::MarketSeed, *clock_);
        quotes_ = new MarketQuotes(*market_);
    }
    static void TearDownTestSuite()
    {
        // Deleted in the reverse order of creation, so that no object outlives the one it was
        // built from.
        delete quotes_;
        delete market_;
        delete clock_;
    }

    // Looks a security up by market type and code together, since the same code can stand for a
    // stock in one market and an index in another: 000001 is used with type 0 and with type 19
    // below.
    static const Security& security(int marketType, const char* code)
    {
        const Security* found = quotes_->find(marketType, QString::fromLatin1(code));
        // A mistyped code in a test ends that test with the code in the message, instead of a null
        // pointer being followed.
        if (!found)
            throw std::runtime_error(std::string("no security ") + code);
        return *found;
    }
    // For moments that must have a snapshot. A test that expects none has to call quotes_
    // directly, because value() does not return on an empty result.
    static QuoteSnapshot snapshot(const Security& security, const MarketMoment& moment)
    {
        return quotes_->snapshot(security, moment).value();
    }
    // Makes the path afresh from the security, the date and the seed, without asking quotes_, so
    // it can serve as the expected value for what quotes_ returns.
    static DayPath pathOf(const Security& security, QDate date = tradingDay)
    {
        return DayPath::make(security, date, test::MarketSeed);
    }
    // A security that is neither suspended nor an index on the trading day.
    static const Security& trading() { return security(10, "600000"); }

    // Null until SetUpTestSuite has run, so the helpers above can be used inside test bodies but
    // not in initialisers at namespace scope.
    static inline MarketClock* clock_ = nullptr;
    static inline Market* market_ = nullptr;
    static inline MarketQuotes* quotes_ = nullptr;
};

// Two markets of one seed must agree to the byte, and a market of the next seed must differ
// somewhere. Without the second half, a market that ignored its seed would pass.
TEST_F(MarketQuotesTest, SameSeedGivesTheSameSnapshotBytes)
{
    MarketClock clock(TradingCalendar::shipped());
    const Market again(test::MarketSeed, clock);
    const MarketQuotes quotesAgain(again);
    const Market other(test::MarketSeed + 1, clock);
    const MarketQuotes otherQuotes(other);
    // Comparing encoded frames covers the field list made from the quote as well as its figures.
    // The frame's other parts are constants, so a difference can come only from the security or
    // the quote.
    const auto bytes = [](const Security& security, const QuoteSnapshot& quote) {
        return qpl::encodeFrame({qpl::FrameKind::Publish, 0, 1, {}, 0, {}, quote_fields::now(security, quote)});
    };
    int differentElsewhere = 0;
    // Two stocks and two indexes at three slots each give twelve comparisons, with slots from both
    // the morning and the afternoon.
    for (const auto& [marketType, code] : {std::pair(10, "600000"), {0, "000001"}, {19, "000001"}, {9, "399006"}}) {
        for (int slot : {0, 77, 200}) {
            SCOPED_TRACE(std::string(code) + " slot " + std::to_string(slot));
            const Security& mine = security(marketType, code);
            // Each market has securities of its own, so the counterpart is looked up again rather
            // than passing this market's object to the other quotes.
            const Security& theirs = *quotesAgain.find(marketType, QString::fromLatin1(code));
            const QuoteSnapshot quote = snapshot(mine, slotMoment(slot));
            EXPECT_EQ(bytes(mine, quote), bytes(theirs, quotesAgain.snapshot(theirs, slotMoment(slot)).value()));
            const Security& elsewhere = *otherQuotes.find(marketType, QString::fromLatin1(code));
            // Adds 1 when the other seed's snapshot differs. A single pair may agree by chance,
            // which is why the differences are counted and not demanded each time.
            differentElsewhere += !(otherQuotes.snapshot(elsewhere, slotMoment(slot)).value() == quote);
        }
    }
    EXPECT_GT(differentElsewhere, 0);
}

TEST_F(MarketQuotesTest, AStockFollowsItsDayPathUpToTheMoment)
{
    const Security& stock = trading();
    const DayPath path = pathOf(stock);
    ASSERT_FALSE(path.suspended());
    // The slots include both ends of the day and both sides of the lunch break: 120 is 11:30 and
    // 121 is 13:00.
    for (int slot : {0, 1, 60, 120, 121, 241}) {
        SCOPED_TRACE(slot);
        const QuoteSnapshot quote = snapshot(stock, slotMoment(slot));
        const auto& minutes = path.minutes();
        EXPECT_EQ(quote.previousClose, path.previousClose());
        EXPECT_EQ(quote.open, path.open());
        EXPECT_EQ(quote.last, minutes[slot].price);
        EXPECT_EQ(quote.volume, minutes[slot].volume);
        EXPECT_EQ(quote.amount, minutes[slot].amount);
        // The path's volume is a running total, and lastVolume is that total one slot earlier. At
        // slot 60 it equals the volume of slot 59; slot 0 has no predecessor and gives 0.
        EXPECT_EQ(quote.lastVolume, slot > 0 ? minutes[slot - 1].volume : 0);
        double high = minutes[0].price;
        double low = high;
        // The extremes run from slot 0 up to and including the slot asked for, so a later peak in
        // the path must not show in an earlier snapshot.
        for (int s = 0; s <= slot; ++s) {
            high = std::max(high, minutes[s].price);
            low = std::min(low, minutes[s].price);
        }
        EXPECT_EQ(quote.high, high);
        EXPECT_EQ(quote.low, low);
    }
    // At the last slot nothing is left to come, and the running high must have reached the high of
    // the whole day.
    EXPECT_EQ(snapshot(stock, slotMoment(241)).high, path.high());
}

// Walks one stock through the phases in which the figures come from different sources: the
// previous close, the auction's matching, the opening price, and then the minutes of the day path.
TEST_F(MarketQuotesTest, PhasesOfTheDay)
{
    const Security& stock = trading();
    const DayPath path = pathOf(stock);
    const CallAuction auction = CallAuction::make(stock, path, tradingDay, test::MarketSeed);
    const AuctionFigures matching = auction.at(QTime(9, 20));
    const struct {
        const char* what;
        MarketMoment moment;
        // The time as a number in the form hhmmss, so 8:00:05 is 80005. It stands still while
        // there is no trading: 12:15 shows 113000 and 20:00 shows 150000.
        quint32 shownMoment;
        double last;
        qint64 volume;
        // Before the auction there is no book at all; in the other phases listed here the best bid
        // has volume.
        bool hasBook;
    } cases[] = {
        {"before the auction", momentAt(tradingDay, QTime(8, 0, 5)), 80005, path.previousClose(), 0, false},
        {"in the auction", momentAt(tradingDay, QTime(9, 20)), 92000, matching.price, matching.matchedVolume, true},
        {"before the open", momentAt(tradingDay, QTime(9, 27, 30)), 92730, path.open(), auction.openingVolume(), true},
        {"over lunch", momentAt(tradingDay, QTime(12, 15)), 113000, path.minutes()[120].price,
         path.minutes()[120].volume, true},
        {"after the close", momentAt(tradingDay, QTime(20, 0)), 150000, path.close(), path.minutes()[241].volume,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QuoteSnapshot quote = snapshot(stock, c.moment);
        EXPECT_EQ(quote.moment, c.shownMoment);
        EXPECT_EQ(quote.previousClose, path.previousClose());
        EXPECT_EQ(quote.last, c.last);
        EXPECT_EQ(quote.volume, c.volume);
        // The volume of the best bid stands for the whole book here.
        EXPECT_EQ(quote.bids[0].volume > 0, c.hasBook);
    }
    // There is no opening price before the auction, and 0 is how a snapshot says so.
    EXPECT_EQ(snapshot(stock, momentAt(tradingDay, QTime(8, 0))).open, 0);
}

// On a day without trading the clock shows the last trading day's close.
TEST_F(MarketQuotesTest, ADayWithoutTradingShowsTheLastClose)
{
    // Filled in by hand because momentAt would make the Saturday itself the trading day. Here the
    // time is Saturday's while the trading day is the Friday before it.
    MarketMoment weekend;
    weekend.time = QDateTime(saturday, QTime(10, 0));
    weekend.tradingDay = QDate(2024, 3, 8);
    weekend.phase = SessionPhase::Closed;
    weekend.minuteSlot = minuteSlotCount - 1;
    const QuoteSnapshot quote = snapshot(trading(), weekend);
    // The clock reads 10:00, yet the quote carries the closing time of the day it shows.
    EXPECT_EQ(quote.moment, 150000u);
    EXPECT_EQ(quote.last, pathOf(trading(), weekend.tradingDay).close());

    MarketMoment outside = weekend;
    // A null date means there is no trading day to show, and the result is then empty rather than
    // a snapshot of zeros.
    outside.tradingDay = QDate();
    EXPECT_FALSE(quotes_->snapshot(trading(), outside));
}

// Which securities are suspended depends on the day and the seed, so the test searches the
// universe for them instead of naming codes.
TEST_F(MarketQuotesTest, ASuspendedSecurityStandsAtItsPreviousCloseWithoutTradesOrBook)
{
    int suspended = 0;
    for (const Security& security : market_->universe().securities()) {
        const DayPath path = pathOf(security);
        if (!path.suspended())
            continue;
        ++suspended;
        // Slot 100 is 11:10, well inside the morning session, so the missing trades and book are
        // due to the suspension and not to the hour.
        const QuoteSnapshot quote = snapshot(security, slotMoment(100));
        EXPECT_EQ(quote.last, path.previousClose());
        EXPECT_EQ(quote.volume, 0);
        EXPECT_EQ(quote.open, 0);
        // Compares with a value-initialised book, so every level must be empty and not just the
        // best one.
        EXPECT_EQ(quote.bids, decltype(quote.bids){});
        EXPECT_EQ(quote.asks, decltype(quote.asks){});
    }
    EXPECT_GT(suspended, 0);
}

TEST_F(MarketQuotesTest, TheBookLiesOnThePriceStepWithinTheLimits)
{
    for (const Security& security : market_->universe().securities()) {
        if (market_type::isIndex(security.marketType))
            continue;
        // The number of price steps in one yuan, so one step is 1.0 / ticks: at 100 ticks it is
        // 0.01. It is asked for per security because the step need not be the same for all.
        const int ticks = ticksPerYuan(security);
        const DayPath path = pathOf(security);
        for (int slot : {0, 119, 241}) {
            const QuoteSnapshot quote = snapshot(security, slotMoment(slot));
            // Called only when an assertion fails, as the streamed text is not evaluated
            // otherwise. That keeps the strings from being built for every level of every
            // security.
            const auto where = [&] { return security.code.toStdString() + " slot " + std::to_string(slot); };
            for (int k = 0; k < bookDepth; ++k) {
                for (const BookLevel& level : {quote.bids[k], quote.asks[k]}) {
                    // Volume 0 marks an empty level, whose price says nothing and is not checked.
                    if (level.volume == 0)
                        continue;
                    ASSERT_TRUE(onGrid(level.price, ticks)) << where();
                    ASSERT_EQ(level.volume % 100, 0) << where();
                    // A path may have no limits, and then only the grid and the spacing are
                    // checked. limitDown is read on the strength of limitUp alone, so the two must
                    // be present or absent together.
                    if (path.limitUp()) {
                        ASSERT_LE(level.price, *path.limitUp() + 1e-9) << where();
                        ASSERT_GE(level.price, *path.limitDown() - 1e-9) << where();
                    }
                }
                // A filled level lies exactly one step below the level before it, so the bids have
                // no gaps: at 100 ticks, 10.00 is followed by 9.99. Level 0 has no predecessor and
                // is skipped.
                if (k > 0 && quote.bids[k].volume > 0) {
                    ASSERT_NEAR(quote.bids[k - 1].price - quote.bids[k].price, 1.0 / ticks, 1e-9) << where();
                }
                // The asks climb by one step per level in the same way, from 10.01 to 10.02.
                if (k > 0 && quote.asks[k].volume > 0) {
                    ASSERT_NEAR(quote.asks[k].price - quote.asks[k - 1].price, 1.0 / ticks, 1e-9) << where();
                }
            }
            // With both sides filled the last price is the best bid, and the best ask is one step
            // higher: last 10.00 gives bid 10.00 and ask 10.01. At a limit one side is empty, a
            // case that has a test of its own.
            if (quote.bids[0].volume > 0 && quote.asks[0].volume > 0) {
                ASSERT_EQ(quote.bids[0].price, quote.last) << where();
                ASSERT_NEAR(quote.asks[0].price - quote.bids[0].price, 1.0 / ticks, 1e-9) << where();
            }
            // The totals may count volume beyond the best level but can never be less than it.
            ASSERT_GE(quote.totalBidVolume, quote.bids[0].volume) << where();
            ASSERT_GE(quote.totalAskVolume, quote.asks[0].volume) << where();
        }
    }
}

// A name under special treatment (5 % limits) reaches a limit on some days:
// at the limit up it has no asks, at the limit down no bids.
TEST_F(MarketQuotesTest, NoAsksAtTheLimitUpAndNoBidsAtTheLimitDown)
{
    const Security specialTreatment{QStringLiteral("600001"), 10, QStringLiteral("ST模拟"), 2.10, 500'000'000, false};
    // Quotes of their own, so that this made-up security shares no day path.
    const MarketQuotes quotes(*market_);
    int seenUp = 0;
    int seenDown = 0;
    // Goes through the days of the year until each limit has been seen at least once, then stops
    // early.
    for (QDate day = QDate(2024, 1, 2); day < QDate(2024, 12, 31) && (seenUp == 0 || seenDown == 0);
         day = day.addDays(1)) {
        if (!TradingCalendar::shipped().isTradingDay(day))
            continue;
        const DayPath path = pathOf(specialTreatment, day);
        // The limits are dereferenced unchecked, so this security has to be one whose path has
        // them on each trading day.
        if (const std::optional<int> slot = slotAt(path, *path.limitUp())) {
            ++seenUp;
            const QuoteSnapshot quote = quotes.snapshot(specialTreatment, slotMoment(*slot, day)).value();
            EXPECT_EQ(quote.asks, decltype(quote.asks){}) << day.toString(Qt::ISODate).toStdString();
            EXPECT_EQ(quote.bids[0].price, quote.last);
        }
        // Not an else branch: one day's path may touch both limits, and each is then checked at
        // its own slot.
        if (const std::optional<int> slot = slotAt(path, *path.limitDown())) {
            ++seenDown;
            const QuoteSnapshot quote = quotes.snapshot(specialTreatment, slotMoment(*slot, day)).value();
            EXPECT_EQ(quote.bids, decltype(quote.bids){}) << day.toString(Qt::ISODate).toStdString();
            // Without bids the best ask takes over the last price, where otherwise the best bid
            // stands.
            EXPECT_EQ(quote.asks[0].price, quote.last);
        }
    }
    // If no day reached a limit, the checks in the loop would never have run and the test would
    // have shown nothing.
    EXPECT_GT(seenUp, 0);
    EXPECT_GT(seenDown, 0);
}

TEST_F(MarketQuotesTest, IndexMembersFollowTheirRules)
{
    const IndexMembers& members = quotes_->indexMembers();
    // Members are kept under the code number, which includes the market, so the index is looked up
    // first to get it. An index without a member list is not allowed for here.
    const auto count = [&](int marketType, const char* code) {
        return members.membersOf(security(marketType, code).codeNumber())->size();
    };
    EXPECT_EQ(count(19, "000300"), 300u);
    EXPECT_EQ(count(9, "399300"), 300u);
    EXPECT_EQ(count(19, "000016"), 50u);
    // The expected size is counted from the universe itself, so it follows the universe when
    // securities are added: every security of market type 10 or 11 belongs to 000001.
    std::size_t shanghaiShares = 0;
    for (const Security& s : market_->universe().securities())
        shanghaiShares += s.marketType == 10 || s.marketType == 11;
    EXPECT_EQ(count(19, "000001"), shanghaiShares);
    for (const Security* member : *members.membersOf(security(9, "399006").codeNumber()))
        EXPECT_TRUE(member->code.startsWith(u"30")) << member->code.toStdString();

    ASSERT_FALSE(members.boardIndexes().empty());
    for (const Security& boardIndex : members.boardIndexes()) {
        EXPECT_TRUE(boardIndex.code.startsWith(u"888"));
        // Compares addresses: find must return the very object held in the list of board indexes,
        // under market type 19, and not an equal copy.
        EXPECT_EQ(quotes_->find(19, boardIndex.code), &boardIndex);
    }
}

// The level moves with the circulation-weighted return of the members, the
// second line with their plain average return, and every member counts once.
TEST_F(MarketQuotesTest, AnIndexIsComputedFromItsMembers)
{
    // Example with two members of weight 3 and 1, previous closes 10 and 20, and prices 11 and 20.
    // The weighted sum is 53 against a base of 50, so the level rises by 6 %. The plain average of
    // 1.1 and 1.0 is 1.05, so the second line rises by 5 %. From a previous close of 1000 that
    // gives 1060 and 1050.
    for (const auto& [marketType, code] : {std::pair(19, "000016"), {9, "399006"}}) {
        const Security& index = security(marketType, code);
        const std::vector<const Security*>& members = *quotes_->indexMembers().membersOf(index.codeNumber());
        for (int slot : {0, 150, 241}) {
            SCOPED_TRACE(std::string(code) + " slot " + std::to_string(slot));
            double weighted = 0;
            double base = 0;
            double returns = 0;
            int up = 0;
            int down = 0;
            qint64 volume = 0;
            for (const Security* member : members) {
                const DayPath path = pathOf(*member);
                const double price = path.minutes()[slot].price;
                // A member without circulating shares still weighs 1, so it takes part in the
                // level and the base cannot become zero through weights.
                const double weight = double(std::max<qint64>(1, member->circulatingShares));
                weighted += weight * price;
                base += weight * path.previousClose();
                returns += price / path.previousClose();
                // A member standing exactly at its previous close adds to neither count and has to
                // turn up in sameCount.
                up += price > path.previousClose();
                down += price < path.previousClose();
                volume += path.minutes()[slot].volume;
            }
            // Only this starting level comes from the index's own path; its movement during the
            // day comes from the members.
            const double previousClose = pathOf(index).previousClose();
            const QuoteSnapshot quote = snapshot(index, slotMoment(slot));
            EXPECT_EQ(quote.previousClose, previousClose);
            // Half a hundredth is the most that rounding to two decimals can shift the level, and
            // 1e-9 allows for the order in which the sums were formed.
            EXPECT_NEAR(quote.last, previousClose * weighted / base, 0.005 + 1e-9);
            EXPECT_NEAR(quote.equalWeighted, previousClose * returns / double(members.size()), 0.005 + 1e-9);
            EXPECT_EQ(quote.upCount, up);
            EXPECT_EQ(quote.downCount, down);
            EXPECT_EQ(quote.upCount + quote.downCount + quote.sameCount, int(members.size()));
            EXPECT_EQ(quote.volume, volume);
        }
    }
}

// Days worked out together for a list of dates must equal the days worked out singly, and come
// back in the order of the dates.
TEST_F(MarketQuotesTest, APastIndexDayIsTheDayItsSnapshotsShowed)
{
    const Security& index = security(19, "000016");
    const std::vector<QDate> dates{QDate(2024, 2, 29), tradingDay};
    const std::vector<IndexDay> past = quotes_->pastIndexDays(index, dates);
    ASSERT_EQ(past.size(), dates.size());
    for (std::size_t i = 0; i < dates.size(); ++i) {
        const MarketQuotes fresh(*market_);  // no day of its own in its cache yet
        EXPECT_EQ(past[i], *fresh.indexDay(index, dates[i])) << dates[i].toString().toStdString();
    }
    // Guards against one day being returned for both dates, which equal counts alone would not
    // reveal.
    EXPECT_NE(past[0].minutes, past[1].minutes);
}

TEST_F(MarketQuotesTest, IndexCountsAddUpToTheMembersAtEveryMoment)
{
    // The board indexes are kept apart from the universe's securities, so both sources have to be
    // gathered to cover every index.
    std::vector<const Security*> indexes;
    for (const Security& security : market_->universe().securities())
        if (market_type::isIndex(security.marketType))
            indexes.push_back(&security);
    for (const Security& boardIndex : quotes_->indexMembers().boardIndexes())
        indexes.push_back(&boardIndex);
    for (const Security* index : indexes) {
        const int members = int(quotes_->indexMembers().membersOf(index->codeNumber())->size());
        // 9:00 comes before the auction, when no member has a price of the day yet. The counts
        // must still add up and the level must still be above zero then.
        for (const MarketMoment& moment : {momentAt(tradingDay, QTime(9, 0)), slotMoment(0), slotMoment(241)}) {
            const QuoteSnapshot quote = snapshot(*index, moment);
            EXPECT_EQ(quote.upCount + quote.downCount + quote.sameCount, members) << index->code.toStdString();
            EXPECT_GT(quote.last, 0);
            EXPECT_EQ(quote.bids, decltype(quote.bids){});
        }
    }
}

TEST_F(MarketQuotesTest, QuotePagesNameTheirSecurities)
{
    // Each row names a page by parent and board and says whether it exists. The form of the
    // board's name depends on the parent: under 905, N88502 is a page while a bare 2 is not.
    const struct {
        quint32 parent;
        const char* board;
        bool known;
        int marketType;  // of every member; -1 for any
    } cases[] = {
        {200, "201", true, 10}, {200, "202", true, 0},   {300, "302", true, 1},  {100, "102", true, 9},
        {100, "105", true, 19}, {500, "502", true, 12},  {0, "2000", true, 0},   {901, "1", true, -1},
        {905, "N88502", true, -1}, {200, "999", false, -1}, {901, "x", false, -1},  {77, "201", false, -1},
        {905, "2", false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.parent) + "/" + c.board);
        QString error;
        const auto members = quotePageMembers(*quotes_, c.parent, QString::fromLatin1(c.board), &error);
        // Ends the test on a mismatch, because the rest of the round reads either the members or
        // the error according to this result.
        ASSERT_EQ(members.has_value(), c.known);
        if (!members) {
            EXPECT_FALSE(error.isEmpty());
            continue;
        }
        EXPECT_FALSE(members->empty());
        for (const Security* member : *members) {
            if (c.marketType >= 0) {
                EXPECT_EQ(member->marketType, c.marketType);
            }
        }
    }
    // The board is taken from the market rather than written out, and its number in decimal is the
    // page's name under 901.
    const Board& industry = *market_->boards().boardsOfKind(BoardKind::Industry).front();
    EXPECT_EQ(quotePageMembers(*quotes_, 901, QString::number(industry.subTypeId), nullptr)->size(),
              market_->boards().members(industry.subTypeId)->size());
    // Both exchanges' indexes hold the board indexes too, as the code list does.
    const auto pageSize = [&](const char* board) { return quotePageMembers(*quotes_, 100, QString::fromLatin1(board), nullptr)->size(); };
    // Only the sizes are compared. A security that page 103 left out or listed twice would change
    // its sum.
    EXPECT_EQ(pageSize("103"), pageSize("101") + pageSize("102") + pageSize("105"));
}

}  // namespace

/*
 * Reads the ranking file back from its bytes and compares it with prices worked out again from the
 * market's day paths. The helpers build a market moment, cut the entries out of one list and count
 * the securities that trade, and the tests combine them to check layout, membership, order and
 * values. The later tests are about time: which close stands in before the open, what is left
 * outside the calendar, and that equal moments give equal bytes. The expected values hold because
 * the day paths are made with the same MarketSeed as the market.
 */
#include "DataServer/files/SortDataFile.h"

#include "FilesMarket.h"

#include "DataServer/market/DayPath.h"
#include "DataServer/market/Universe.h"

#include "classlib/Gbk.h"

#include <gtest/gtest.h>

using namespace dataserver;
using namespace dataserver::test;

namespace {

// A list takes 20 bytes of title, 4 of market type and ten entries of 12 bytes: 20 + 4 + 120 =
// 144. Four tables of twelve lists make 48 * 144 = 6912 bytes.
constexpr qsizetype ListSize = 144;
constexpr int Lists = 12;
// Indexed by table, so the order is part of the file's layout.
const int TableMarketTypes[] = {10, 11, 0, 1};

// Without a slot the moment lies before the open. With one the phase is Morning whatever the slot,
// even for the last slot of the day.
MarketMoment momentAt(QDate day, std::optional<int> slot)
{
    MarketMoment moment;
    moment.tradingDay = day;
    moment.minuteSlot = slot;
    moment.phase = slot ? SessionPhase::Morning : SessionPhase::BeforeOpen;
    return moment;
}

const MarketMoment Mid = momentAt(Tuesday, 100);

struct Entry {
    qint32 codeNumber;
    float price;
    float value;
};

// Lists lie table after table. List 2 of table 1 starts at (12 + 2) * 144 = 2016 and its first
// entry at 2040. A code number of 0 marks an unused place, which is left out of the result.
std::vector<Entry> entriesOf(const QByteArray& file, int table, int list)
{
    std::vector<Entry> entries;
    const qsizetype start = (table * Lists + list) * ListSize;
    for (int k = 0; k < 10; ++k) {
        const qsizetype at = start + 24 + 12 * k;
        if (int32At(file, at) != 0)
            entries.push_back({int32At(file, at), singleAt(file, at + 4), singleAt(file, at + 8)});
    }
    return entries;
}

int nonSuspended(int marketType)
{
    int count = 0;
    // The condition is a bool, which adds 1 for a security of this type that trades on Tuesday and
    // 0 otherwise.
    for (const Security& s : filesMarket().universe().securities())
        count += s.marketType == marketType && !DayPath::make(s, Tuesday, MarketSeed).suspended();
    return count;
}

TEST(SortDataFileTest, FourTablesOfTwelveListsWithTheirMarketTypes)
{
    const QByteArray file = sortDataFile(filesMarket(), Mid);
    ASSERT_EQ(file.size(), 6912);
    for (int table = 0; table < 4; ++table) {
        for (int list = 0; list < Lists; ++list) {
            const qsizetype start = (table * Lists + list) * ListSize;
            const QByteArray title = textAt(file, start, 20);
            EXPECT_FALSE(title.isEmpty());
            // Fewer than 20 bytes leaves room for a closing zero in the field.
            EXPECT_LT(title.size(), 20);
            // A title cut in the middle of a two-byte character would show up here as a
            // replacement character.
            EXPECT_FALSE(classlib::fromGbk(title).contains(QChar::ReplacementCharacter));
            EXPECT_EQ(int32At(file, start + 20), TableMarketTypes[table]);
        }
    }
    EXPECT_EQ(classlib::fromGbk(textAt(file, 0, 20)), QStringLiteral("今日涨幅排名"));
}

TEST(SortDataFileTest, EntriesAreSecuritiesOfTheTableAtTheirPriceOfTheMoment)
{
    const QByteArray file = sortDataFile(filesMarket(), Mid);
    for (int table = 0; table < 4; ++table) {
        // A list holds ten entries at most, and fewer where the market type has fewer securities
        // trading that day.
        const int expected = std::min(10, nonSuspended(TableMarketTypes[table]));
        for (int list = 0; list < Lists; ++list) {
            SCOPED_TRACE(testing::Message() << "table " << table << " list " << list);
            const std::vector<Entry> entries = entriesOf(file, table, list);
            if (list != 7 && list != 8) {  // these leave out what has no average or no earnings
                EXPECT_EQ(int(entries.size()), expected);
            }
            for (const Entry& entry : entries) {
                const Security* security = filesMarket().universe().findByCodeNumber(entry.codeNumber);
                ASSERT_TRUE(security);
                EXPECT_EQ(security->marketType, TableMarketTypes[table]);
                const DayPath path = DayPath::make(*security, Tuesday, MarketSeed);
                EXPECT_FALSE(path.suspended());
                // The file stores single precision, so the computed price is narrowed the same way
                // and can then be compared exactly.
                EXPECT_EQ(entry.price, float(path.minutes()[100].price));
            }
        }
    }
}

TEST(SortDataFileTest, ListsAreInRankingOrderWithTheirValues)
{
    const QByteArray file = sortDataFile(filesMarket(), Mid);
    for (int table = 0; table < 4; ++table) {
        const std::vector<Entry> rising = entriesOf(file, table, 0);
        const std::vector<Entry> falling = entriesOf(file, table, 1);
        // The index runs over both lists by the size of the first. They are equally long, since
        // each takes the smaller of ten and the number of trading securities.
        for (std::size_t i = 1; i < rising.size(); ++i) {
            EXPECT_GE(rising[i - 1].value, rising[i].value);
            EXPECT_LE(falling[i - 1].value, falling[i].value);
        }
        for (const Entry& entry : rising) {
            const DayPath path = DayPath::make(*filesMarket().universe().findByCodeNumber(entry.codeNumber), Tuesday, MarketSeed);
            const double change = (path.minutes()[100].price - path.previousClose()) / path.previousClose() * 100;
            // The percentage is worked out afresh here, so a few units of rounding are allowed,
            // while the amount further down is only narrowed and has to match exactly.
            EXPECT_FLOAT_EQ(entry.value, float(change));
        }
        const std::vector<Entry> amounts = entriesOf(file, table, 4);
        for (const Entry& entry : amounts) {
            const DayPath path = DayPath::make(*filesMarket().universe().findByCodeNumber(entry.codeNumber), Tuesday, MarketSeed);
            EXPECT_EQ(entry.value, float(path.minutes()[100].amount));
        }
    }
}

TEST(SortDataFileTest, BeforeTheOpenTheListsAreThoseOfTheLastClose)
{
    // The last slot of Monday, 4 March, is the close that Tuesday's early phases have to repeat
    // byte for byte.
    const QByteArray lastClose = sortDataFile(filesMarket(), momentAt(QDate(2024, 3, 4), minuteSlotCount - 1));
    for (const SessionPhase phase : {SessionPhase::BeforeOpen, SessionPhase::CallAuction, SessionPhase::PreOpen}) {
        MarketMoment moment = momentAt(Tuesday, std::nullopt);
        moment.phase = phase;
        EXPECT_EQ(sortDataFile(filesMarket(), moment), lastClose) << int(phase);
    }
    // Monday's lists before the open are Friday's close.
    EXPECT_EQ(sortDataFile(filesMarket(), momentAt(QDate(2024, 3, 4), std::nullopt)),
              sortDataFile(filesMarket(), momentAt(QDate(2024, 3, 1), minuteSlotCount - 1)));
    // Makes sure the equalities above did not merely compare files without entries.
    EXPECT_FALSE(entriesOf(lastClose, 0, 0).empty());
}

TEST(SortDataFileTest, OutsideTheCalendarEveryListIsEmpty)
{
    // A null date stands for a day the calendar does not know. The file keeps its full size, and
    // only the entries are gone.
    const QByteArray file = sortDataFile(filesMarket(), momentAt(QDate(), std::nullopt));
    ASSERT_EQ(file.size(), 6912);
    for (int table = 0; table < 4; ++table) {
        for (int list = 0; list < Lists; ++list)
            EXPECT_TRUE(entriesOf(file, table, list).empty());
    }
}

TEST(SortDataFileTest, TheSameMomentGivesTheSameFileAndTheDayMovesIt)
{
    const MarketClock clock(TradingCalendar::shipped());
    // A second market built from the same seed, so equal bytes cannot come from state kept in the
    // shared one.
    const Market again(MarketSeed, clock);
    EXPECT_EQ(sortDataFile(again, Mid), sortDataFile(filesMarket(), Mid));
    EXPECT_NE(sortDataFile(filesMarket(), momentAt(Tuesday, 10)), sortDataFile(filesMarket(), Mid));
}

}  // namespace

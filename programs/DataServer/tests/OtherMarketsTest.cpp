/*
 * Checks the simulated figures of securities on markets such as Hong Kong, futures, currencies and
 * foreign indexes. The tests climb in layers: the trading hours turn a slot number into a China
 * time, the seeded prices fill those slots for a day, and the quotes, deals and member counts are
 * read off that day. Expected values come either from clock arithmetic written out here or from a
 * second reading of the same day. That second reading works because a seed fixes every figure
 * compared, so separately built price objects agree.
 */
#include "FullMarket.h"

#include "classlib/ChinaClock.h"
#include "DataServer/market/AhPairs.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/OtherMarkets.h"
#include "DataServer/market/OtherPrices.h"
#include "DataServer/market/OtherQuote.h"
#include "DataServer/market/TradingCalendar.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace dataserver;
using namespace dataserver::test;

namespace {

using test::Friday;
const QDate Thursday(2024, 6, 13);

// Names the zone outright, so the expected moments do not depend on the time zone of the machine
// running the tests.
QDateTime china(QDate date, QTime time)
{
    return QDateTime(date, time, classlib::chinaZone());
}

// The phase is Closed even for times inside a session, so the tests using this expect the shown
// day and slots to follow from the time and the trading day.
MarketMoment momentAt(QDate tradingDay, QDateTime time)
{
    return {time, tradingDay, SessionPhase::Closed, std::nullopt};
}

// Throws when a code is not listed, so the test fails with the code's name instead of reading
// through a null pointer.
const OtherSecurity& security(const QString& shortCode)
{
    const OtherSecurity* found = OtherMarkets::shipped().byShortCode(shortCode);
    if (!found)
        throw std::runtime_error("not listed: " + shortCode.toStdString());
    return *found;
}

// Builds a new object on each call, so two equal results come from the seed and not from something
// the first object remembered.
OtherPrices prices(quint64 seed = MarketSeed)
{
    return OtherPrices(seed, TradingCalendar::shipped());
}

TEST(TradingHoursTest, HongKongHas302SlotsWithItsLunchBreak)
{
    // Both ends of a session count as slots: 9:30 to 12:00 gives 151 (0 to 150), and 13:30 to
    // 16:00 gives 151 more (151 to 301), 302 in all.
    const TradingHours& hours = hongKongHours();
    ASSERT_EQ(hours.slotCount(), 302);
    const struct {
        int slot;
        QTime time;
    } cases[] = {{0, QTime(9, 30)}, {150, QTime(12, 0)}, {151, QTime(13, 30)}, {301, QTime(16, 0)}};
    for (const auto& c : cases)
        EXPECT_EQ(hours.slotTime(c.slot), c.time) << c.slot;
}

TEST(TradingHoursTest, EachMarketHasItsMinutes)
{
    // An unbroken session has one slot more than its minutes: DJI's 21:30 to 4:00 is 390 minutes,
    // so 391 slots. USDCNY ends at 23:59 and has exactly 24 times 60. N225 spans 360 minutes but
    // has 272 slots, so its hours must leave out a break.
    const struct {
        const char* shortCode;
        int slotCount;
        QTime first;
        QTime last;
    } cases[] = {
        {"HK00700", 302, QTime(9, 30), QTime(16, 0)}, {"HSI", 302, QTime(9, 30), QTime(16, 0)},
        {"IF2412", 242, QTime(9, 0), QTime(15, 0)},   {"USDCNY", 1440, QTime(0, 0), QTime(23, 59)},
        {"DJI", 391, QTime(21, 30), QTime(4, 0)},     {"FTSE", 511, QTime(15, 0), QTime(23, 30)},
        {"N225", 272, QTime(8, 0), QTime(14, 0)},     {"TWII", 271, QTime(9, 0), QTime(13, 30)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shortCode);
        const TradingHours& hours = *security(QString::fromLatin1(c.shortCode)).hours;
        EXPECT_EQ(hours.slotCount(), c.slotCount);
        EXPECT_EQ(hours.slotTime(0), c.first);
        EXPECT_EQ(hours.slotTime(c.slotCount - 1), c.last);
    }
}

TEST(TradingHoursTest, AnEveningDayRunsPastMidnight)
{
    const TradingHours& newYork = *security(QStringLiteral("DJI")).hours;
    EXPECT_EQ(newYork.slotMoment(Friday, 0), china(Friday, QTime(21, 30)));
    EXPECT_EQ(newYork.slotMoment(Friday, 390), china(Friday.addDays(1), QTime(4, 0)));
    EXPECT_EQ(newYork.slotsBegunBy(Friday, china(Friday, QTime(20, 0))), 0);
    // A slot counts from its first second. From 21:30 to 00:29 is 179 minutes, so slots 0 to 179
    // have begun, which makes 180; one second later it would be 181.
    EXPECT_EQ(newYork.slotsBegunBy(Friday, china(Friday.addDays(1), QTime(0, 29, 59))), 180);
    // Long after the close the count stays at the day's 391 slots and does not run on.
    EXPECT_EQ(newYork.slotsBegunBy(Friday, china(Friday.addDays(2), QTime(0, 0))), 391);
}

TEST(OtherMarketsTest, ListsEveryAhPairsHongKongShare)
{
    for (const AhPair& pair : AhPairs::shipped().pairs()) {
        const OtherSecurity* stock = OtherMarkets::shipped().hongKongStock(pair.hCode);
        // Stops at a missing share, because the next lines read through the pointer.
        ASSERT_TRUE(stock) << pair.hCode.toStdString();
        EXPECT_EQ(stock->marketType, 31);
        EXPECT_EQ(stock->codeNumber(), pair.hCodeNumber());
    }
}

TEST(OtherMarketsTest, CodeNumbersAndFileNamesAreUniqueAndFoundAgain)
{
    QSet<qint32> codeNumbers;
    QSet<QString> fileNames;
    for (const OtherSecurity& listed : OtherMarkets::shipped().securities()) {
        SCOPED_TRACE(listed.shortCode.toStdString());
        EXPECT_TRUE(listed.marketType == 31 || listed.marketType == 32 || listed.marketType == 40
                    || (listed.marketType >= 50 && listed.marketType <= 54)
                    || (listed.marketType >= 60 && listed.marketType <= 62));
        // Checked before the insert, so a repeated number is reported under the code that repeats
        // it.
        EXPECT_FALSE(codeNumbers.contains(listed.codeNumber()));
        codeNumbers.insert(listed.codeNumber());
        fileNames.insert(listed.fileName());
        // Compares addresses: the lookup must return the listed entry itself, whatever the case of
        // the name and its extension.
        EXPECT_EQ(OtherMarkets::shipped().byFileName(listed.fileName().toLower() + QStringLiteral(".DAT")), &listed);
    }
    // A set drops repeats, so equal sizes mean that no two securities share a file name.
    EXPECT_EQ(fileNames.size(), qsizetype(OtherMarkets::shipped().securities().size()));
    EXPECT_EQ(security(QStringLiteral("HK00700")).fileName(), QStringLiteral("31_00700"));
    EXPECT_EQ(security(QStringLiteral("IF2412")).fileName(), QStringLiteral("51_IF2412"));
    EXPECT_EQ(security(QStringLiteral("FTSE")).fileName(), QStringLiteral("60_FTSE"));
    EXPECT_FALSE(OtherMarkets::shipped().byFileName(u"31_99999.Dat"));
    // The same name without its extension is not found, though the security is listed.
    EXPECT_FALSE(OtherMarkets::shipped().byFileName(u"31_00700"));
}

TEST(OtherPricesTest, TheSameSeedGivesTheSameDays)
{
    for (const char* code : {"HK01398", "HSI", "USDCNY", "IF2412", "DJI"}) {
        SCOPED_TRACE(code);
        const OtherSecurity& listed = security(QString::fromLatin1(code));
        const auto first = prices().days(listed, Thursday.addMonths(-1), Friday);
        ASSERT_TRUE(first);
        EXPECT_EQ(first, prices().days(listed, Thursday.addMonths(-1), Friday));
        // The whole ranges are compared, so one differing day is enough to tell the seeds apart.
        EXPECT_NE(first, prices(MarketSeed + 1).days(listed, Thursday.addMonths(-1), Friday));
    }
}

TEST(OtherPricesTest, DaysFollowOnAndCountUp)
{
    const OtherSecurity& listed = security(QStringLiteral("HK00700"));
    const auto days = prices().days(listed, QDate(2024, 1, 1), Friday);
    ASSERT_TRUE(days);
    ASSERT_GT(days->size(), 100u);
    for (std::size_t i = 0; i < days->size(); ++i) {
        const OtherDayPath& day = (*days)[i];
        ASSERT_EQ(day.minutes().size(), 302u);
        if (i > 0) {
            // Each day opens its reckoning from the last minute of the day before, so the chain
            // has no gaps. The first day of the range has no neighbour to compare with.
            EXPECT_DOUBLE_EQ(day.previousClose(), (*days)[i - 1].minutes().back().price) << i;
        }
        for (std::size_t slot = 1; slot < day.minutes().size(); ++slot) {
            EXPECT_GT(day.minutes()[slot].price, 0);
            // Volume and amount are running totals of the day, so they may stand still from one
            // minute to the next but not fall.
            EXPECT_GE(day.minutes()[slot].volume, day.minutes()[slot - 1].volume);
            EXPECT_GE(day.minutes()[slot].amount, day.minutes()[slot - 1].amount);
        }
    }
    // A day asked for alone equals the same day at the end of a long range, so its path does not
    // depend on where the range began.
    EXPECT_EQ(prices().day(listed, Friday), days->back());
}

TEST(OtherPricesTest, RefusesDaysOutsideTheCalendar)
{
    const OtherSecurity& listed = security(QStringLiteral("HSI"));
    const TradingCalendar& calendar = TradingCalendar::shipped();
    EXPECT_FALSE(prices().days(listed, calendar.firstCovered().addDays(-1), Friday));
    EXPECT_FALSE(prices().days(listed, Friday, calendar.lastCovered().addDays(1)));
    EXPECT_FALSE(prices().day(listed, QDate(2024, 6, 15)));  // a Saturday
    EXPECT_FALSE(prices().shownAt(listed, momentAt(QDate(), china(Friday, QTime(10, 0)))));
}

TEST(OtherPricesTest, ShowsTheDayTheMarketIsIn)
{
    // Slots begun count the current one. At 13:31:05 the 151 morning slots and those of 13:30 and
    // 13:31 make 153. For DJI at 2:00, 270 minutes have passed since Thursday's 21:30, which makes
    // 271.
    const struct {
        const char* shortCode;
        QDateTime time;
        QDate shownDay;
        int slotsBegun;
    } cases[] = {
        {"HK00700", china(Friday, QTime(9, 0)), Thursday, 302},      // before the open: yesterday
        {"HK00700", china(Friday, QTime(9, 30)), Friday, 1},
        {"HK00700", china(Friday, QTime(12, 45)), Friday, 151},      // the lunch break
        {"HK00700", china(Friday, QTime(13, 31, 5)), Friday, 153},
        {"HK00700", china(Friday, QTime(18, 0)), Friday, 302},
        {"DJI", china(Friday, QTime(2, 0)), Thursday, 271},          // still in Thursday's evening
        {"DJI", china(Friday, QTime(22, 0)), Friday, 31},
        {"USDCNY", china(Friday, QTime(0, 0)), Friday, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shortCode + (' ' + c.time.toString().toStdString()));
        // The trading day handed in is Friday in each case, so stepping back to Thursday is up to
        // shownAt().
        const auto shown = prices().shownAt(security(QString::fromLatin1(c.shortCode)), momentAt(Friday, c.time));
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->path.date(), c.shownDay);
        EXPECT_EQ(shown->slotsBegun, c.slotsBegun);
    }
}

TEST(OtherQuoteTest, StandsAtTheLatestBegunMinute)
{
    const OtherSecurity& listed = security(QStringLiteral("HK01398"));
    const auto quote = OtherQuote::at(prices(), listed, momentAt(Friday, china(Friday, QTime(10, 0, 30))));
    ASSERT_TRUE(quote);
    const OtherDayPath day = *prices().day(listed, Friday);
    // The moment is the start of slot 30 written as HHMMSS, so the clock's 30 seconds do not
    // appear in it.
    EXPECT_EQ(quote->moment, 100000u);
    EXPECT_EQ(quote->today.close, day.minutes()[30].price);
    EXPECT_EQ(quote->today.volume, day.minutes()[30].volume);
    // Minute volumes are running totals, so the last minute's own volume is the difference of two
    // neighbours.
    EXPECT_EQ(quote->deltaVolume, day.minutes()[30].volume - day.minutes()[29].volume);
    EXPECT_FALSE(quote->closed());
    EXPECT_GT(quote->volumeRatio, 0);
    for (int level = 0; level < OtherQuote::bookLevels; ++level) {
        EXPECT_LT(quote->bids[level].price, quote->asks[0].price);
        EXPECT_GT(quote->bids[level].volume, 0);
    }
}

TEST(OtherQuoteTest, DealsAddUpToTheMinutesVolumeInTimeOrder)
{
    const OtherSecurity& listed = security(QStringLiteral("HK00941"));
    // With 40 slots begun the latest is slot 39, whose running volume the deals must add up to.
    const ShownDay shown{*prices().day(listed, Friday), 40};
    // The limit has to exceed the number of deals, or the oldest would be cut off and the sum
    // would fall short.
    const std::vector<OtherDeal> deals = latestDeals(MarketSeed, listed, shown, 100'000);
    qint64 volume = 0;
    for (std::size_t i = 0; i < deals.size(); ++i) {
        volume += deals[i].volume;
        if (i > 0) {
            EXPECT_GE(deals[i].moment, deals[i - 1].moment);
        }
    }
    EXPECT_EQ(volume, shown.path.minutes()[39].volume);
    const std::vector<OtherDeal> newest = latestDeals(MarketSeed, listed, shown, 6);
    ASSERT_EQ(newest.size(), 6u);
    EXPECT_EQ(newest.back().moment, deals.back().moment);
    EXPECT_EQ(deals.back().moment / 100, 1009u);  // slot 39 is 10:09
}

TEST(OtherQuoteTest, IndexMembersLeanWithTheChange)
{
    const MemberCounts flat = memberCounts(82, 100, 100);
    EXPECT_EQ(flat.rising + flat.falling + flat.unchanged, 82);
    const MemberCounts up = memberCounts(82, 102, 100);
    EXPECT_GT(up.rising, flat.rising);
    EXPECT_EQ(up.rising + up.falling + up.unchanged, 82);
    // A fall from 100 to 80 is 20 percent, steep enough that no member is left rising.
    const MemberCounts crash = memberCounts(82, 80, 100);
    EXPECT_EQ(crash.rising, 0);
    EXPECT_EQ(memberCounts(0, 101, 100).rising, 0);
}

}  // namespace

/*
 * Tests two generated files: a monthly confidence index and the daily linkage coefficients of a
 * market with two foreign indexes. Both are made from a seed, a trading calendar and a day, then
 * loaded into a data set and walked row by row. The checks cover which months or days are present,
 * the bounds of the values, and that equal input gives equal bytes. The linkage tests share one
 * file made on first use.
 */
#include "FilesMarket.h"
#include "FullMarket.h"

#include "DataServer/boardfiles/NavigationFiles.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/TradingCalendar.h"

#include <QHash>

#include <gtest/gtest.h>

using namespace dataserver;
using namespace dataserver::test;

namespace {

const QString DowJones = QStringLiteral("000001DJI");
const QString HangSeng = QStringLiteral("0000010001");

// Drawing every day of the calendar's span for three indexes takes a while:
// the file of the seed's day is made once.
const QByteArray& linkageOfFriday()
{
    // A static local is filled by the first call alone. value() throws if no file was made, and
    // the tests using it then fail.
    static const QByteArray bytes = linkageFile(filesMarket(), Friday).value();
    return bytes;
}

}  // namespace

TEST(ConfidenceIndexFile, HasAMonthForEachMonthUpToTodaysInOrder)
{
    const TradingCalendar& calendar = TradingCalendar::shipped();
    classlib::ClientDataSet months = loadPacket(confidenceIndexFile(MarketSeed, calendar, Friday));
    ASSERT_GT(months.recordCount(), 12);
    // Months are compared by their first day, because the calendar may begin in the middle of one.
    QDate expected(calendar.firstCovered().year(), calendar.firstCovered().month(), 1);
    for (months.first(); !months.eof(); months.next()) {
        EXPECT_EQ(months.fieldByName(QStringLiteral("year")).asInteger(), expected.year());
        EXPECT_EQ(months.fieldByName(QStringLiteral("month")).asInteger(), expected.month());
        const double index = months.fieldByName(QStringLiteral("tzzxxzs")).asFloat();
        // Points, as the chart window shows them.
        EXPECT_GE(index, 0);
        EXPECT_LE(index, 100);
        expected = expected.addMonths(1);
    }
    // The loop leaves this one month past the last row. A last row of June 2024 gives 1 July, so a
    // file that stops early or runs on fails here.
    EXPECT_EQ(expected, QDate(Friday.year(), Friday.month(), 1).addMonths(1));
}

TEST(ConfidenceIndexFile, AMonthKeepsItsValueAndTheSeedDecides)
{
    const TradingCalendar& calendar = TradingCalendar::shipped();
    const QByteArray june = confidenceIndexFile(MarketSeed, calendar, Friday);
    EXPECT_EQ(confidenceIndexFile(MarketSeed, calendar, Friday), june);
    EXPECT_NE(confidenceIndexFile(MarketSeed + 1, calendar, Friday), june);

    classlib::ClientDataSet earlier = loadPacket(june);
    classlib::ClientDataSet later = loadPacket(confidenceIndexFile(MarketSeed, calendar, Friday.addMonths(3)));
    ASSERT_EQ(later.recordCount(), earlier.recordCount() + 3);
    // The loop ends with the shorter file, so the three added months are not compared. The older
    // months must not change when the file is made on a later day.
    for (earlier.first(), later.first(); !earlier.eof(); earlier.next(), later.next())
        EXPECT_EQ(later.fieldByName(QStringLiteral("tzzxxzs")).asFloat(),
                  earlier.fieldByName(QStringLiteral("tzzxxzs")).asFloat());
}

TEST(LinkageFile, HoldsTheDaysBeforeTodayForBothRelateCodes)
{
    classlib::ClientDataSet rows = loadPacket(linkageOfFriday());
    const std::optional<QDate> lastDay = TradingCalendar::shipped().previousTradingDay(Friday);
    QHash<QString, QList<QDate>> days;
    for (rows.first(); !rows.eof(); rows.next()) {
        const QString code = rows.fieldByName(QStringLiteral("RelateCode")).asString();
        days[code] << rows.fieldByName(QStringLiteral("HqDate")).asDateTime().date();
        for (const char* name : {"DCoefficient", "WCoefficient", "MCoefficient"}) {
            const double coefficient = rows.fieldByName(QString::fromLatin1(name)).asFloat();
            EXPECT_GE(coefficient, -1) << name;
            EXPECT_LE(coefficient, 1) << name;
        }
    }
    EXPECT_EQ(days.keys().size(), 2);
    for (const QString& code : {DowJones, HangSeng}) {
        SCOPED_TRACE(code.toStdString());
        // value() returns a copy, which this reference keeps alive. A missing code gives an empty
        // list, and the size check stops the test before back() is called on it.
        const QList<QDate>& dates = days.value(code);
        ASSERT_GT(dates.size(), LinkageWindows::month);
        EXPECT_EQ(dates.back(), lastDay);
        // Each date must be the trading day right after the one before it, which rules out gaps,
        // repeats and wrong order at once.
        for (qsizetype i = 1; i < dates.size(); ++i)
            EXPECT_EQ(TradingCalendar::shipped().nextTradingDay(dates[i - 1]), dates[i]);
    }
}

// The walks of the indexes are drawn apart, so that their returns correlate
// by chance only: over a year the coefficient stays well inside its bounds,
// while over 20 days it ranges widely.
TEST(LinkageFile, TheCoefficientsVaryAndTheLongerWindowsLessSo)
{
    classlib::ClientDataSet rows = loadPacket(linkageOfFriday());
    // Each range starts inside out, lowest at 1 and highest at -1, so the first coefficient
    // replaces both: 0.3 gives 0.3 and 0.3. Without rows the width stays -2 and the checks fail.
    double dayRange[2] = {1, -1};
    double monthRange[2] = {1, -1};
    for (rows.first(); !rows.eof(); rows.next()) {
        const double day = rows.fieldByName(QStringLiteral("DCoefficient")).asFloat();
        const double month = rows.fieldByName(QStringLiteral("MCoefficient")).asFloat();
        dayRange[0] = std::min(dayRange[0], day);
        dayRange[1] = std::max(dayRange[1], day);
        monthRange[0] = std::min(monthRange[0], month);
        monthRange[1] = std::max(monthRange[1], month);
    }
    EXPECT_GT(dayRange[1] - dayRange[0], monthRange[1] - monthRange[0]);
    EXPECT_GT(dayRange[1] - dayRange[0], 0.5);
}

TEST(LinkageFile, TheSameSeedGivesTheSameBytes)
{
    // The left side is made anew, so this compares two separate runs, not the stored bytes with
    // themselves.
    EXPECT_EQ(linkageFile(filesMarket(), Friday), linkageOfFriday());
}

TEST(LinkageFile, TheCalendarsFirstDayHasNoneBefore)
{
    const TradingCalendar& calendar = TradingCalendar::shipped();
    // A day ahead of the calendar's span gives no file at all, as opposed to a file without rows.
    EXPECT_FALSE(linkageFile(filesMarket(), calendar.firstCovered().addDays(-1)));
}

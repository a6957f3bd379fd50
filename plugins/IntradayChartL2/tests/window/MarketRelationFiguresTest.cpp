// The figures of the ICI and linkage data panel: changes in percent, the ICI
// of a month against the month before, the linkage of a day against the day
// before.
#include "InfoFileFixtures.h"

#include "IntradayChartL2/window/LinkageFiles.h"
#include "IntradayChartL2/window/MarketRelationFigures.h"


#include <QDateTime>
#include <QLocale>

#include <gtest/gtest.h>

namespace {

using IntradayChartL2::ChangePercentText;
using IntradayChartL2::LinkageDowJones;
using IntradayChartL2::LinkageHangSeng;

// Checks the arithmetic and the record lookup behind the relation panel. ICIFigures and
// LinkageFigures search a data set for the wanted month or day, pair it with the record before,
// and return nothing when a needed part is missing. ChangePercentText then turns a current and a
// previous value into the text shown. The data sets are built in memory, with gaps and nulls
// placed where the lookups must decide.
QDateTime at(int y, int m, int d, int hour = 0)
{
    return windowtest::ChinaMoment(y, m, d, hour);
}

TEST(MarketRelationFiguresTest, AChangeIsInPercentOfThePreviousValueAndUnknownWithoutOne)
{
    const struct {
        double current;
        double previous;
        QString text;
    } cases[] = {
        {0.66, 0.6, QStringLiteral("10.00%")},
        {0.54, 0.6, QStringLiteral("-10.00%")},
        {-0.3, -0.6, QStringLiteral("50.00%")},
        {3010.5, 3000, QStringLiteral("0.35%")},
        {0.6, 0.6, QStringLiteral("0.00%")},
        // No month before the first preparation, no bar before the first one.
        {0.6, 0, QStringLiteral("--")},
        {3000, 0, QStringLiteral("--")},
        {0, 0, QStringLiteral("--")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChangePercentText(c.current, c.previous), c.text) << c.current << " against " << c.previous;
}

TEST(MarketRelationFiguresTest, TheICIOfAMonthComesWithTheRecordBefore)
{
    // February has a month but no index, and the fourth record has an index but no month. The
    // first still serves as a previous record, the second does not.
    auto ici = windowtest::ICIData({{2024, 1, 0.5}, {2024, 2, QVariant()}, {2024, 3, 0.625}, {QVariant(), QVariant(), 0.7},
                        {2024, 5, 0.75}});
    const auto march = IntradayChartL2::ICIFigures(ici, 2024, 3);
    ASSERT_TRUE(march);
    EXPECT_EQ(march->PrevYear, 2024);
    EXPECT_EQ(march->PrevMonth, 2);
    EXPECT_EQ(march->PrevICI, 0.0) << "a null index reads as 0";
    EXPECT_EQ(march->CurICI, 0.625);
    // The null read as 0 carries through to the text: there is no base to divide by, so dashes
    // appear instead of a percentage.
    EXPECT_EQ(ChangePercentText(march->CurICI, march->PrevICI), QStringLiteral("--"));

    EXPECT_FALSE(IntradayChartL2::ICIFigures(ici, 2024, 1)) << "the first record";
    EXPECT_FALSE(IntradayChartL2::ICIFigures(ici, 2024, 4)) << "a month without a record";
    EXPECT_FALSE(IntradayChartL2::ICIFigures(ici, 2024, 5)) << "the record before names no month";
}

TEST(MarketRelationFiguresTest, ALinkageDayIsFoundByItsDateWhateverTheLocale)
{
    const QLocale saved;
    // A lookup that went through dates formatted as text would depend on the default locale, so a
    // German one is set for the first search.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto linkage = windowtest::LinkageData({
        {at(2024, 6, 13, 15), LinkageDowJones, 0.42, 0.30, 0.20},
        {at(2024, 6, 11), LinkageDowJones, 0.40, 0.31, 0.21},
        {at(2024, 6, 13), LinkageHangSeng, 0.70, 0.60, 0.50},
        {at(2024, 6, 12), LinkageHangSeng, QVariant(), 0.61, 0.51},
    });
    const auto dowJones = IntradayChartL2::LinkageFigures(linkage, LinkageDowJones, QDate(2024, 6, 13));
    // Restored before the first ASSERT, which leaves the test on failure and would otherwise pass
    // the German locale on to later tests.
    QLocale::setDefault(saved);
    ASSERT_TRUE(dowJones);
    EXPECT_EQ(dowJones->Day, 0.42);
    EXPECT_EQ(dowJones->Week, 0.30);
    EXPECT_EQ(dowJones->Month, 0.20);
    EXPECT_EQ(dowJones->PriorDay, QDate(2024, 6, 11));
    EXPECT_EQ(dowJones->PriorDayValue, 0.40);
    // Taken from the month coefficient of the 11 June record, the same record that supplies
    // PriorDayValue.
    EXPECT_EQ(dowJones->PriorMonth, 0.21);

    const auto hangSeng = IntradayChartL2::LinkageFigures(linkage, LinkageHangSeng, QDate(2024, 6, 13));
    ASSERT_TRUE(hangSeng);
    EXPECT_EQ(hangSeng->PriorDay, QDate(2024, 6, 12));
    EXPECT_EQ(hangSeng->PriorDayValue, 0.0) << "a null coefficient before reads as 0";
}

// A null in the wanted day's own record gives no result, although a null coefficient in the record
// before it merely reads as 0.
TEST(MarketRelationFiguresTest, NoLinkageWithoutTheDayItsCoefficientsOrADayBefore)
{
    auto linkage = windowtest::LinkageData({
        {at(2024, 6, 11), LinkageDowJones, 0.40, 0.31, 0.21},
        {at(2024, 6, 12), LinkageDowJones, 0.41, QVariant(), 0.21},
    });
    EXPECT_FALSE(IntradayChartL2::LinkageFigures(linkage, LinkageDowJones, QDate(2024, 6, 14))) << "no record";
    // The day and month coefficients are present and a day before exists, so the missing week
    // value alone is enough to refuse.
    EXPECT_FALSE(IntradayChartL2::LinkageFigures(linkage, LinkageDowJones, QDate(2024, 6, 12))) << "null week";
    EXPECT_FALSE(IntradayChartL2::LinkageFigures(linkage, LinkageDowJones, QDate(2024, 6, 11))) << "the first day";
    EXPECT_FALSE(IntradayChartL2::LinkageFigures(linkage, LinkageHangSeng, QDate(2024, 6, 11))) << "another code";
}

}  // namespace

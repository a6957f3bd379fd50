/*
 * Checks how an end date and an EPS become a report name and a year's EPS, first through
 * ReportPeriodOf alone, then through the TAccountInfo inside a stock. The fixture's stock supplies
 * the price, and the account info supplies the earnings or net assets it is divided by. Amounts
 * are integers in units of 1/10000, so 4500 means 0.45. Earnings have to be set before GetPE is
 * asked, since it gives 0 without them.
 */
#include "QuoteStore/finance/detail/AccountInfo.h"
#include "QuoteStore/quotes/BaseData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <ostream>

using namespace QuoteStore;

namespace {

struct TPeriodCase {
    const char* endDate;
    TCurrency eps;
    const char* name;
    TCurrency yearEPS;
};

// GoogleTest finds this overload through the type's namespace and prints a case with it; the
// fallback would be a dump of the struct's raw bytes.
void PrintTo(const TPeriodCase& c, std::ostream* os)
{
    *os << '"' << c.endDate << "\" EPS " << c.eps;
}

// No EPS in the cases annualises to 777, so this result can only be the held figure handed back.
constexpr TCurrency HeldYearEPS = 777;

class ReportPeriodTest : public ::testing::TestWithParam<TPeriodCase> {};

TEST_P(ReportPeriodTest, NamesTheReportAndAnnualisesItsEPS)
{
    const TPeriodCase& c = GetParam();
    const TReportPeriod period = ReportPeriodOf(QString::fromLatin1(c.endDate), c.eps, HeldYearEPS);
    EXPECT_EQ(period.Name, QString::fromUtf8(c.name));
    EXPECT_EQ(period.YearEPS, c.yearEPS);
}

// The EPS is scaled by 4, 2, 4/3 or 1 for a report ending in March, June, September or December.
// An EPS of 1 comes to 1.33 and is kept as 1; 2 comes to 2.67 and is kept as 3.
INSTANTIATE_TEST_SUITE_P(
    QuarterEnds, ReportPeriodTest,
    ::testing::Values(TPeriodCase{"2024-03-31", 4500, "2024-03-31(一季报)", 18000},
                      TPeriodCase{"2024-06-30", 4500, "2024-06-30(半年报)", 9000},
                      TPeriodCase{"2024-09-30", 4500, "2024-09-30(三季报)", 6000},
                      TPeriodCase{"2024-12-31", 4500, "2024-12-31(年报)", 4500},
                      TPeriodCase{"2024-09-30", -4500, "2024-09-30(三季报)", -6000},
                      // Thirds round to whole units of 1/10000.
                      TPeriodCase{"2024-09-30", 1, "2024-09-30(三季报)", 1},
                      TPeriodCase{"2024-09-30", 2, "2024-09-30(三季报)", 3},
                      // No quarter end, no report, a date of no report or an unreadable one keep the held figure.
                      TPeriodCase{"2024-05-31", 4500, "", HeldYearEPS},
                      TPeriodCase{"1900-01-01", 4500, "", HeldYearEPS},
                      TPeriodCase{"", 4500, "", HeldYearEPS},
                      TPeriodCase{"2024-13-31", 4500, "", HeldYearEPS}));

class AccountInfoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        stock->SetMarketType(10);
        stock->SetPrevClose(12);
    }
    void SetNowPrice(float price)
    {
        // This is a copy, so the new price counts only once it is written back; the other fields
        // return unchanged.
        auto now = stock->GetNowData();
        now.NowPrice = price;
        stock->SetNowData(now);
    }
    TAccountInfo& info() { return stock->GetAccountInfo(); }

    std::shared_ptr<TNStockData> stock = std::make_shared<TNStockData>();
};

TEST_F(AccountInfoTest, StartsEmpty)
{
    EXPECT_FALSE(info().AccountLoaded);
    EXPECT_EQ(info().GetEPS(), 0);
    EXPECT_EQ(info().GetYearEPS(), 0);
    EXPECT_EQ(info().GetEndDate(), QString());
    EXPECT_EQ(info().GetIndustry(), QString());
    // The previous close of 12 is set by now, but there are no earnings to divide it by.
    EXPECT_EQ(info().GetPE(), 0);
}

TEST_F(AccountInfoTest, EasyEPSKeepsTenCharactersOfTheEndDate)
{
    info().SetEasyEPS(4500, QStringLiteral("2024-09-30 00:00:00"));
    EXPECT_EQ(info().GetEPS(), 4500);
    EXPECT_EQ(info().GetEndDate(), QStringLiteral("2024-09-30"));
    EXPECT_EQ(info().GetReportDateName(), QStringLiteral("2024-09-30(三季报)"));
    EXPECT_EQ(info().GetYearEPS(), 6000);
    EXPECT_EQ(stock->GetEPS(), 4500);
}

TEST_F(AccountInfoTest, EasyEPSOfAnotherMonthClearsTheReportName)
{
    info().SetEasyEPS(4500, QStringLiteral("2024-09-30"));
    // October has no quarter end, so the name goes, while the year's EPS stays at 4500 * 4 / 3 =
    // 6000; the new EPS of 1000 has no part in it.
    info().SetEasyEPS(1000, QStringLiteral("2024-10-31"));
    EXPECT_EQ(info().GetReportDateName(), QString());
    EXPECT_EQ(info().GetYearEPS(), 6000);
}

TEST_F(AccountInfoTest, PriceEarningsUsesThePreviousCloseBeforeTheFirstTrade)
{
    info().SetEasyEPS(4500, QStringLiteral("2024-09-30"));
    EXPECT_EQ(info().GetPE(), 200000);  // 12 / 0.6
    SetNowPrice(9);
    EXPECT_EQ(info().GetPE(), 150000);  // 9 / 0.6
}

TEST_F(AccountInfoTest, PriceEarningsRoundsToTwoDecimals)
{
    // A December EPS is already the year's, so the divisor is 3.
    info().SetEasyEPS(30000, QStringLiteral("2024-12-31"));
    SetNowPrice(10);
    EXPECT_EQ(info().GetPE(), 33300);  // 10 / 3 = 3.33
    SetNowPrice(20);
    EXPECT_EQ(info().GetPE(), 66700);  // 20 / 3 = 6.67
}

TEST_F(AccountInfoTest, NoPriceEarningsWithoutPositiveAnnualEarnings)
{
    // The loss annualises to -6000, and the ratio is 0 rather than negative.
    info().SetEasyEPS(-4500, QStringLiteral("2024-09-30"));
    EXPECT_EQ(info().GetPE(), 0);
    info().SetEasyEPS(0, QStringLiteral("2024-12-31"));
    EXPECT_EQ(info().GetPE(), 0);
}

TEST_F(AccountInfoTest, PriceToBookDividesByNetAssetsPerShare)
{
    TAccountData data{};
    data.NetAssetPS = 25000;
    info().SetAccountData(data);
    EXPECT_EQ(info().GetPB(), 48000);  // 12 / 2.5
    data.NetAssetPS = -1;
    info().SetAccountData(data);
    EXPECT_EQ(info().GetPB(), 0);
}

TEST_F(AccountInfoTest, RecordCopiesInAndOutWhole)
{
    TAccountData data{};
    data.MarketType = 10;
    data.TotalAssets = 123456789;
    // The first byte holds the text's length, so the letters start at the second.
    data.Industry[0] = 3;
    std::memcpy(data.Industry + 1, "abc", 3);
    std::memcpy(data.EndDate, "2024-06-30", 10);
    info().SetAccountData(data);
    EXPECT_EQ(info().GetMarket(), 10);
    EXPECT_EQ(info().GetTotalAssets(), 123456789);
    EXPECT_EQ(info().GetIndustry(), QStringLiteral("abc"));
    EXPECT_EQ(info().GetEndDate(), QStringLiteral("2024-06-30"));
    const TAccountData held = info().GetAccountData();
    // Compares the whole record, so fields that no getter above reads must survive too.
    EXPECT_EQ(std::memcmp(&data, &held, sizeof data), 0);
}

}  // namespace

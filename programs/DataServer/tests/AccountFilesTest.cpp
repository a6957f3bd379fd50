/*
 * Tests the generated company accounts and the four forms they are served in: the financial
 * dataset, the share capital dataset, the binary EPS list and the account record of one stock.
 * accountsOf gives the expected figures and reportingCompanies the expected rows, so the files are
 * compared with the accounts they are made from, while offsets, scales and rounding are spelled
 * out here. The tests that need a market share filesMarket() and the fixed Day. Figures are
 * integers of value x 10000, which the datasets carry as floats.
 */
#include "DataServer/files/AccountFiles.h"
#include "DataServer/files/CompanyAccounts.h"

#include "FilesMarket.h"

#include "DataServer/market/Boards.h"
#include "DataServer/market/MarketType.h"

#include "classlib/Gbk.h"

#include <gtest/gtest.h>

using namespace dataserver;
using namespace dataserver::test;

namespace {

const QDate Day(2024, 6, 14);
// The quarter end that belongs to Day. The file tests below also hold it as literal text, so
// moving Day into another quarter means changing those strings as well.
const QDate ReportEnd(2024, 3, 31);

// Keeps the order of the universe, on which the tests rely when they walk the rows of a file and
// this list side by side.
std::vector<const Security*> reportingCompanies()
{
    std::vector<const Security*> companies;
    for (const Security& security : filesMarket().universe().securities()) {
        if (reportsAccounts(security))
            companies.push_back(&security);
    }
    return companies;
}

// Dereferences the optional without a check, so it may be called only for securities that report
// accounts.
CompanyAccounts accountsOf(const Security& security)
{
    return *companyAccounts(filesMarket(), security, Day);
}

// Dereferences the result of find, so the market type and code must name a security of the test
// market.
const Security& security(int marketType, const char* code)
{
    return *filesMarket().universe().find(marketType, QString::fromLatin1(code));
}

// A quarter counts from about a month after its end. The two July days pin the boundary: on the
// 30th the March quarter is still the latest, on the 31st it is the June one. Mid-January falls
// back to September of the year before, as the December quarter is only two weeks old.
TEST(CompanyAccountsTest, ReportsTheLastQuarterEndedAMonthBefore)
{
    const struct {
        QDate day;
        QDate reportEnd;
    } cases[] = {
        {QDate(2024, 6, 14), QDate(2024, 3, 31)}, {QDate(2024, 4, 20), QDate(2023, 12, 31)},
        {QDate(2024, 1, 15), QDate(2023, 9, 30)}, {QDate(2024, 10, 31), QDate(2024, 9, 30)},
        {QDate(2024, 7, 30), QDate(2024, 3, 31)}, {QDate(2024, 7, 31), QDate(2024, 6, 30)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(latestReportEnd(c.day), c.reportEnd) << c.day.toString(Qt::ISODate).toStdString();
}

// The EPS runs from the start of the year, so it is scaled by 12 over the months covered: 4500
// after nine months is 4500 x 4 / 3 = 6000, and a loss of 700 after six is 1400. 1001 after nine
// months is 1334.67 and must be rounded to 1335, not cut off.
TEST(CompanyAccountsTest, AnnualisesTheEpsOfEachQuarter)
{
    const struct {
        QDate reportEnd;
        qint64 eps;
        qint64 yearEps;
    } cases[] = {
        {QDate(2024, 9, 30), 4500, 6000},   {QDate(2024, 3, 31), 1234, 4936}, {QDate(2024, 6, 30), -700, -1400},
        {QDate(2023, 12, 31), 8888, 8888}, {QDate(2024, 9, 30), 1001, 1335},
    };
    for (const auto& c : cases) {
        CompanyAccounts accounts;
        accounts.reportEnd = c.reportEnd;
        accounts.eps = c.eps;
        EXPECT_EQ(annualisedEps(accounts), c.yearEps) << c.eps;
    }
}

TEST(CompanyAccountsTest, OnlyAAndBSharesReportAndTheirCapitalIsTheMarkets)
{
    const Boards& boards = filesMarket().boards();
    for (const Security& s : filesMarket().universe().securities()) {
        const std::optional<CompanyAccounts> accounts = companyAccounts(filesMarket(), s, Day);
        // 0 and 1 are the Shenzhen A and B shares, 10 and 11 the Shanghai ones, so a last digit of
        // 1 marks the B share.
        const bool shares = s.marketType == 0 || s.marketType == 1 || s.marketType == 10 || s.marketType == 11;
        ASSERT_EQ(accounts.has_value(), shares) << s.code.toStdString();
        if (!accounts)
            continue;
        const bool bShare = s.marketType % 10 == 1;
        EXPECT_EQ(accounts->reportEnd, ReportEnd);
        // The circulating shares belong wholly to the security's own share class; the other class
        // must be 0, not left out.
        EXPECT_EQ(accounts->circulatingAShares, bShare ? 0 : s.circulatingShares);
        EXPECT_EQ(accounts->circulatingBShares, bShare ? s.circulatingShares : 0);
        EXPECT_GE(accounts->totalShares, s.circulatingShares);
        EXPECT_GT(accounts->netAssetPerShare, 0);
        // Exact, because the EPS and the profit have the same scale: an EPS of 5000 (0.5) on 1,000
        // shares is 5,000,000, which is a profit of 500.
        EXPECT_EQ(accounts->netProfit, accounts->eps * accounts->totalShares);
        // Both ratios are percentages x 10000, so 100% is 1,000,000. The equality is exact and
        // leaves no room for rounding the two separately.
        EXPECT_EQ(accounts->equityToAssets + accounts->debtToAssets, 100 * 10000);
        if (!bShare) {
            // The industry is the name of the first board of the security, so the order in which
            // boardsOf lists the boards matters here.
            const std::vector<const Board*> ofSecurity = *boards.boardsOf(s.codeNumber());
            EXPECT_EQ(accounts->industry, ofSecurity.front()->name) << s.code.toStdString();
        }
    }
}

// The accounts hang on the seed and the quarter, not on the day itself. The end of May still lies
// in the March quarter and gives equal accounts, the end of August has moved on to the June
// quarter and gives others, and another seed changes the EPS of the same bank.
TEST(CompanyAccountsTest, TheSameSeedAndQuarterGiveTheSameAccounts)
{
    const Security& bank = security(10, "600000");
    EXPECT_EQ(accountsOf(bank), *companyAccounts(filesMarket(), bank, QDate(2024, 5, 31)));
    EXPECT_NE(accountsOf(bank), *companyAccounts(filesMarket(), bank, QDate(2024, 8, 30)));
    const MarketClock clock(TradingCalendar::shipped());
    const Market other(MarketSeed + 1, clock);
    EXPECT_NE(accountsOf(bank).eps, companyAccounts(other, *other.universe().find(10, u"600000"), Day)->eps);
}

// Loads the packet back as a dataset and steps through its rows along with reportingCompanies, so
// a row out of order fails just as a missing one does. The columns are compared by index, which
// fixes their order too.
TEST(AccountFilesTest, TheFinancialDatasetHasARowOfEveryCompany)
{
    classlib::ClientDataSet rows = loadPacket(financialDataset(filesMarket(), Day));
    const std::vector<const Security*> companies = reportingCompanies();
    // Must stop the test when the count is wrong, since the loop below moves one row for each
    // company.
    ASSERT_EQ(rows.recordCount(), qsizetype(companies.size()));
    const QStringList columns{"Secutype", "SecuCode", "EPS", "NetAssetPS", "AccumulationFundPS", "UndividedProfit",
                              "OperCashFlowPS", "MainIncomeGrowRate", "NetProfitGrowRate", "ROE", "GrossIncomeRatio",
                              "MainOperaProfitRatio", "ROA", "CurrentRatio", "QuickRatio", "EquityToAsset", "EndDate"};
    ASSERT_EQ(rows.fieldCount(), columns.size());
    for (int i = 0; i < columns.size(); ++i)
        EXPECT_EQ(rows.field(i).name(), columns[i]);
    rows.first();
    for (const Security* company : companies) {
        SCOPED_TRACE(company->code.toStdString());
        // As the data centre reads a row: the server type, and the code number
        // made again from the code for the Shenzhen A and B shares.
        const int marketType = market_type::fromServer(quint32(rows.fieldByName("Secutype").asInteger()));
        const int secuCode = rows.fieldByName("SecuCode").asInteger();
        // Taking the remainder first makes both forms of a Shenzhen code come out alike: 2 and
        // 1,000,002 each give 1,000,002. A Shanghai code such as 600000 is used as it stands.
        const int codeNumber = marketType <= 1 ? 1'000'000 + secuCode % 1'000'000 : secuCode;
        EXPECT_EQ(marketType, company->marketType);
        EXPECT_EQ(codeNumber, company->codeNumber());
        const CompanyAccounts accounts = accountsOf(*company);
        // Rounded, not cut off, because a decimal fraction times 10000 may land just below the
        // whole number in a double.
        EXPECT_EQ(qRound64(rows.fieldByName("EPS").asFloat() * 10000), accounts.eps);
        EXPECT_EQ(qRound64(rows.fieldByName("NetAssetPS").asFloat() * 10000), accounts.netAssetPerShare);
        EXPECT_EQ(qRound64(rows.fieldByName("EquityToAsset").asFloat() * 10000), accounts.equityToAssets);
        EXPECT_EQ(rows.fieldByName("EndDate").asString(), "2024-03-31");
        rows.next();
    }
}

// Finds the company from the code in the row instead of from the row's position, so the order of
// the rows is left open here.
TEST(AccountFilesTest, TheShareCapitalDatasetAgreesWithTheCirculatingShares)
{
    classlib::ClientDataSet rows = loadPacket(accountDataset(filesMarket(), Day));
    ASSERT_EQ(rows.recordCount(), qsizetype(reportingCompanies().size()));
    for (rows.first(); !rows.eof(); rows.next()) {
        const int secCode = rows.fieldByName("SecCode").asInteger();
        // 90 is the Shenzhen value of this column, which is confirmed below against the market
        // type of the company found.
        const bool shenzhen = rows.fieldByName("SecuMarket").asInteger() == 90;
        const qint32 codeNumber = shenzhen ? 1'000'000 + secCode % 1'000'000 : secCode;
        const Security* company = filesMarket().universe().findByCodeNumber(codeNumber);
        ASSERT_TRUE(company) << codeNumber;
        EXPECT_EQ(shenzhen, market_type::isShenzhen(company->marketType));
        // Ten thousands of shares: the Currency value (value x 10000) is the shares.
        const qint64 circulating = qRound64(rows.fieldByName(company->marketType % 10 == 1 ? "LTB" : "LTA").asFloat() * 10000);
        EXPECT_EQ(circulating, company->circulatingShares) << codeNumber;
        const CompanyAccounts accounts = accountsOf(*company);
        EXPECT_EQ(qRound64(rows.fieldByName("ZGB").asFloat() * 10000), accounts.totalShares);
        EXPECT_EQ(rows.fieldByName("HY").asString(), accounts.industry);
        // Read as a whole number that already has the scale of netProfit, so it takes no factor
        // like the float columns.
        EXPECT_EQ(rows.fieldByName("JLR").value().toLongLong(), accounts.netProfit);
    }
}

// An item is a 32-bit key, four zero bytes, the 64-bit EPS at 8 and the report end at 16. The date
// fills ten of its sixteen bytes, so the six from 26 on must be zero.
TEST(AccountFilesTest, TheEpsListHasAThirtyTwoByteItemOfEveryCompany)
{
    const QByteArray list = epsList(filesMarket(), Day);
    const std::vector<const Security*> companies = reportingCompanies();
    ASSERT_EQ(list.size(), qsizetype(companies.size()) * 32);
    for (qsizetype i = 0; i < qsizetype(companies.size()); ++i) {
        const qsizetype item = i * 32;
        // The key as eight digits: the market type, then the code.
        const QString key = QStringLiteral("%1").arg(int32At(list, item), 8, 10, QLatin1Char('0'));
        // Padding to eight digits gives back the zeros a number drops: the key 2 becomes 00000002,
        // market type 0 and code 000002, while 10600000 already has its eight digits.
        EXPECT_EQ(key.left(2).toInt(), companies[i]->marketType);
        EXPECT_EQ(key.mid(2), companies[i]->code);
        EXPECT_EQ(int32At(list, item + 4), 0);
        EXPECT_EQ(int64At(list, item + 8), accountsOf(*companies[i]).eps);
        EXPECT_EQ(textAt(list, item + 16, 16), "2024-03-31");
        EXPECT_EQ(list.mid(item + 26, 6), QByteArray(6, '\0'));
    }
}

// Checks the 280 bytes by offset: the market type in byte 0, zeros up to 8, fourteen 64-bit
// figures, the date at 120, shares and totals from 136, the industry at 176 and five more figures
// from 240. The first block ends at 8 + 14 x 8 = 120, so a figure added there would shift what
// follows.
TEST(AccountFilesTest, AStocksAccountRecordHasTheLayoutOfTheQuoteObjects)
{
    // A file name is the market type without padding and then the six-digit code: 10 and 600000,
    // or 0 and 000002. One case has its extension in capitals, which must be accepted as well.
    const struct {
        AccountFolder folder;
        const char* name;
        int marketType;
        const char* code;
    } cases[] = {
        {AccountFolder::Shanghai, "10600000.dat", 10, "600000"},
        {AccountFolder::Shenzhen, "0000002.DAT", 0, "000002"},
        {AccountFolder::Shanghai, "11900901.dat", 11, "900901"},
        {AccountFolder::Shenzhen, "1200625.dat", 1, "200625"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QByteArray> file = stockAccountFile(filesMarket(), Day, c.folder, QString::fromLatin1(c.name));
        ASSERT_TRUE(file);
        ASSERT_EQ(file->size(), 280);
        const Security& company = security(c.marketType, c.code);
        const CompanyAccounts a = accountsOf(company);
        EXPECT_EQ(quint8(file->at(0)), c.marketType);
        EXPECT_EQ(file->mid(1, 7), QByteArray(7, '\0'));
        // The growth rates and the return on equity as fractions, which the finance tab shows times 100.
        const auto fraction = [](qint64 percent) { return (percent >= 0 ? percent + 50 : percent - 50) / 100; };
        // The order is that of the record. fraction divides by 100 and rounds halves away from
        // zero: 1250 becomes 13 and -1250 becomes -13, where plain integer division would give 12
        // and -12.
        const qint64 financial[] = {a.eps, a.netAssetPerShare, a.accumulationFundPerShare, a.undividedProfitPerShare,
                                    a.operatingCashFlowPerShare, fraction(a.mainIncomeGrowth),
                                    fraction(a.netProfitGrowth), fraction(a.returnOnEquity), a.grossMargin,
                                    a.operatingMargin, a.returnOnAssets, a.currentRatio, a.quickRatio,
                                    a.equityToAssets};
        for (int i = 0; i < 14; ++i)
            EXPECT_EQ(int64At(*file, 8 + 8 * i), financial[i]) << "field " << i;
        EXPECT_EQ(textAt(*file, 120, 16), "2024-03-31");
        // The record scales share counts by 10000 like its other figures, whereas CompanyAccounts
        // holds them as plain counts.
        EXPECT_EQ(int64At(*file, 136), a.totalShares * 10000);
        // The two fields are the circulating A and B shares, one of them 0, so their sum fits
        // companies of either class.
        EXPECT_EQ(int64At(*file, 144) + int64At(*file, 152), company.circulatingShares * 10000);
        EXPECT_EQ(int64At(*file, 160), a.totalAssets);
        EXPECT_EQ(int64At(*file, 168), a.netProfit);
        const QByteArray industry = classlib::toGbk(a.industry);
        // The length byte counts GBK bytes, not characters: a name of two Chinese characters has
        // length 4.
        EXPECT_EQ(quint8(file->at(176)), industry.size());
        EXPECT_EQ(file->mid(177, industry.size()), industry);
        const qint64 capital[] = {a.shareholdersEquity, a.capitalSurplus, a.totalProfit, a.operatingIncome, a.debtToAssets};
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(int64At(*file, 240 + 8 * i), capital[i]) << "field " << i;
    }
}

// Each name breaks a rule: the folder of its market, a type that reports accounts, the exact
// number of digits, the extension. The plus sign and the leading zero are there because a plain
// number parser would accept them, the row of nines because it overflows, and one name has a
// letter O in place of a zero.
TEST(AccountFilesTest, NamesOfNoReportingCompanyOfTheFolderHaveNoFile)
{
    const struct {
        AccountFolder folder;
        const char* name;
    } cases[] = {
        {AccountFolder::Shenzhen, "10600000.dat"},  // a Shanghai company in the Shenzhen folder
        {AccountFolder::Shanghai, "0000002.dat"},
        {AccountFolder::Shanghai, "19000001.dat"},  // an index
        {AccountFolder::Shanghai, "15110059.dat"},  // a bond
        {AccountFolder::Shanghai, "010600000.dat"},
        {AccountFolder::Shanghai, "10600000.txt"},
        {AccountFolder::Shanghai, "10600000"},
        {AccountFolder::Shanghai, "1060000.dat"},
        {AccountFolder::Shanghai, "+10600000.dat"},
        {AccountFolder::Shanghai, "1O600000.dat"},
        {AccountFolder::Shanghai, ".dat"},
        {AccountFolder::Shanghai, ""},
        {AccountFolder::Shenzhen, "1000002.dat"},  // no B share 000002
        {AccountFolder::Shenzhen, "99999999999999999999.dat"},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(stockAccountFile(filesMarket(), Day, c.folder, QString::fromLatin1(c.name))) << c.name;
}

// Builds a second market from the same seed and compares whole files, so no byte may depend on
// anything beyond the seed and the day.
TEST(AccountFilesTest, TheSameMarketAndDayGiveTheSameBytes)
{
    const MarketClock clock(TradingCalendar::shipped());
    const Market again(MarketSeed, clock);
    EXPECT_EQ(financialDataset(again, Day), financialDataset(filesMarket(), Day));
    EXPECT_EQ(accountDataset(again, Day), accountDataset(filesMarket(), Day));
    EXPECT_EQ(epsList(again, Day), epsList(filesMarket(), Day));
    EXPECT_EQ(stockAccountFile(again, Day, AccountFolder::Shanghai, u"10600000.dat"),
              stockAccountFile(filesMarket(), Day, AccountFolder::Shanghai, u"10600000.dat"));
}

}  // namespace

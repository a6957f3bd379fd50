/*
 * Checks the company files as a client would read them: the finance table, price statistics,
 * shareholders, forecasts and ratings of the A and B shares. ServedCompanyFiles serves the bytes
 * at a fixed moment, and RowsByCode turns a packet into a lookup by share and column. The tests
 * then compare the files with each other, with the accounts and with figures worked out afresh
 * from the day history. Smaller tests call the rounding, naming and day-boundary rules directly.
 */
#include "DataServer/companyfiles/CompanyFiles.h"
#include "DataServer/companyfiles/CompanyForecast.h"
#include "DataServer/companyfiles/MyStockFiles.h"
#include "DataServer/companyfiles/Shareholders.h"
#include "DataServer/companyfiles/StatisticsFiles.h"

#include "ContentReads.h"
#include "FilesMarket.h"

#include "DataServer/ContentFiles.h"
#include "DataServer/files/CompanyAccounts.h"
#include "DataServer/files/MarketFiles.h"
#include "DataServer/market/DayPath.h"
#include "DataServer/market/MarketType.h"

#include "classlib/ChinaClock.h"
#include "classlib/DataPacket.h"

#include <gtest/gtest.h>

#include <QSet>

#include <cmath>

using namespace dataserver;
using namespace dataserver::test;

namespace {

// The day the files are served for. The statistics test names 13 June 2024 as the trading day
// before it, so the two have to change together.
const QDate ServedDay = Friday;

// The company files of the Friday at 10:00 as the server serves them from the
// shared market, each made once for the program: the statistics walk every
// share's history.
class ServedCompanyFiles {
public:
    // Made on first use and kept until the program ends, so a file made for one test can serve the
    // next.
    static ServedCompanyFiles& shared()
    {
        static ServedCompanyFiles files;
        return files;
    }

    QByteArray read(const char* path) const
    {
        // The read takes no moment, so the clock is fixed around it; otherwise the files would
        // depend on the day the tests run. It is put back right after the read, so that the fixed
        // time does not reach other tests.
        classlib::setChinaClock([] { return QDateTime(ServedDay, QTime(10, 0), classlib::chinaZone()); });
        const ContentFiles::File file = files_.read(QString::fromLatin1(path), AnySize);
        classlib::setChinaClock({});
        // A missing file is reported here with its path, but the bytes are still returned and the
        // calling test goes on.
        EXPECT_EQ(file.outcome, ContentFiles::Outcome::Found) << path;
        return file.bytes;
    }
    const Market& market() const { return filesMarket(); }

private:
    ServedCompanyFiles()
    {
        addMarketFiles(files_, filesMarket());
        addCompanyFiles(files_, filesMarket());
    }

    ContentFiles files_{QString()};
};

// The shares that report accounts, in the order of the universe, which is also the order expected
// of the rows in the files. The pointers lead into the shared market's universe.
std::vector<const Security*> servedAbShares()
{
    std::vector<const Security*> shares;
    for (const Security& security : ServedCompanyFiles::shared().market().universe().securities()) {
        if (reportsAccounts(security))
            shares.push_back(&security);
    }
    return shares;
}

QStringList companyFileFieldNames(const classlib::DataPacket& packet)
{
    QStringList names;
    for (const classlib::FieldDef& field : packet.fields)
        names << field.name;
    return names;
}

// A name the packet lacks gives -1. Looking that up in a row yields an invalid QVariant, which
// reads as 0 or as empty text, so a misspelt column shows up as a wrong figure and not as a crash.
int companyFileColumn(const classlib::DataPacket& packet, const char* name)
{
    return int(companyFileFieldNames(packet).indexOf(QString::fromLatin1(name)));
}

// The rows of a packet by their six-digit code, which no two A or B shares
// of the two exchanges share.
class RowsByCode {
public:
    // Keeps the codes as a list beside the map on purpose: a repeated code replaces its earlier
    // row in the map but stays twice in the list, where the test for repeats can see it. The map
    // points at the rows inside packet_, which therefore must not change once this has run.
    RowsByCode(const QByteArray& bytes, const char* codeColumn) : packet_(classlib::readDataPacket(bytes))
    {
        const int code = companyFileColumn(packet_, codeColumn);
        for (const QVariantList& row : packet_.rows) {
            codes_.append(row.value(code).toString());
            byCode_.insert(codes_.back(), &row);
        }
    }

    const classlib::DataPacket& packet() const { return packet_; }
    const QStringList& codes() const { return codes_; }
    // Gives an invalid QVariant for a share without a row, which converts to 0 like a missing
    // column.
    QVariant value(const Security& security, const char* name) const
    {
        const QVariantList* row = byCode_.value(security.code);
        return row ? row->value(companyFileColumn(packet_, name)) : QVariant();
    }

private:
    classlib::DataPacket packet_;
    QStringList codes_;
    QHash<QString, const QVariantList*> byCode_;
};

// What one file must look like: its path, its fields in order, and the columns that hold a row's
// code and market.
struct CompanyFileCase {
    const char* path;
    QStringList fields;
    const char* codeColumn;
    const char* marketColumn;  // null for a file without one
};

// The other tests pick files from here by index: 0 is the finance table, 1 the statistics, 2 the
// main trace, 3 the forecasts and 4 the ratings. A new file belongs at the end, or those indexes
// must change too.
const CompanyFileCase companyFileCases[] = {
    {"FLBJ\\Account\\AccountData.Dat",
     {"SecCode", "SecuMarket", "ZGB", "LTA", "LTB", "ZZC", "JLR", "HY", "GDQY", "ZBGJ", "LRZE", "YYSR", "ZCFZL", "MGSY",
      "JLRZZL", "JZCSYL", "JGPJ", "JGGZD", "MGSYYCJZ", "MGSYYCZGZ", "MGSYYCZDZ", "MGJZC", "MGGJJ", "MGWFP", "rpt",
      "SecuCategory"},
     "SecCode", "SecuMarket"},
    {"FLBJ\\Account\\StatisticsData.Dat",
     {"SecuCode", "Market", "FClosePrice", "DAY5ZTF", "DAY10ZTF", "DAY20ZTF", "DAY20ZGJ", "DAY20ZDJ", "DAY5hsl",
      "DAY20hsl", "Hig52", "Low52", "CountDay", "YearZTF", "Month3ZTF", "Month6ZTF", "Month12ZTF", "MarterZTF",
      "Month1Rat", "Month3Rat", "Month6Rat", "Beta", "DayDev", "YearDev"},
     "SecuCode", "Market"},
    {"KTLV\\MyStock\\MainTrace\\MainTrace.dat",
     {"StockCode", "Market", "ZGB", "LTP", "GDHS", "GDHSZJFD", "RJCG", "RJCGZJFD", "QSDLTGGDZB", "ZBZJFD"},
     "StockCode", "Market"},
    {"KTLV\\MyStock\\PerformPredict\\PerformPredict.dat",
     {"CodeNum", "MarketType", "DateRange", "LatestEPS", "PredictEPS1", "PredictEPS1ReportNo", "PredictEPS2",
      "PredictEPS2ReportNo", "PredictEPS3", "PredictEPS3ReportNo", "ReportNo", "ReportBuy", "ReportIncrease",
      "ReportNeutral", "ReportDecrease", "ReportSell"},
     "CodeNum", nullptr},
    {"KTLV\\MyStock\\ZorInvestRate.dat", {"CODENUM", "ZorInvestRate"}, "CODENUM", nullptr},
};

TEST(CompanyFilesTest, EachFileHasTheTablesFieldsAndOneRowPerAOrBShare)
{
    const std::vector<const Security*> shares = servedAbShares();
    for (const CompanyFileCase& c : companyFileCases) {
        SCOPED_TRACE(c.path);
        const RowsByCode rows(ServedCompanyFiles::shared().read(c.path), c.codeColumn);
        EXPECT_EQ(companyFileFieldNames(rows.packet()), c.fields);
        // Must stop the test on a mismatch, as the loop below takes a row's code for each share by
        // index.
        ASSERT_EQ(rows.codes().size(), qsizetype(shares.size()));
        EXPECT_EQ(QSet<QString>(rows.codes().begin(), rows.codes().end()).size(), rows.codes().size())
            << "codes repeat";
        for (std::size_t i = 0; i < shares.size(); ++i) {
            EXPECT_EQ(rows.codes()[qsizetype(i)], shares[i]->code);
            if (c.marketColumn) {
                EXPECT_EQ(rows.value(*shares[i], c.marketColumn).toInt(), exchangeCode(*shares[i]));
            }
        }
    }
}

// Turns a yuan amount from a file into the currency units of the accounts, so that the two can be
// compared for equality without the noise of binary fractions.
double currencyOfYuan(const QVariant& yuan)
{
    return double(classlib::currencyFromDouble(yuan.toDouble()));
}

TEST(CompanyFilesTest, TheForecastsAgreeWithTheAccountsAndTheFinanceTable)
{
    ServedCompanyFiles& served = ServedCompanyFiles::shared();
    const RowsByCode finance(served.read(companyFileCases[0].path), "SecCode");
    const RowsByCode forecasts(served.read(companyFileCases[3].path), "CodeNum");
    const RowsByCode ratings(served.read(companyFileCases[4].path), "CODENUM");
    for (const Security* share : servedAbShares()) {
        SCOPED_TRACE(share->code.toStdString());
        // Relies on there being accounts on the served day for each share that reportsAccounts
        // accepts; the result is used without a check.
        const CompanyAccounts accounts = *companyAccounts(served.market(), *share, ServedDay);
        // The two lambdas read different units: a forecast is taken as it stands in its file, in
        // yuan for the EPS columns, while a figure of the finance table is already in currency
        // units.
        const auto forecast = [&](const char* name) { return forecasts.value(*share, name); };
        const auto figure = [&](const char* name) { return finance.value(*share, name).toLongLong(); };
        EXPECT_EQ(currencyOfYuan(forecast("LatestEPS")), accounts.eps);
        EXPECT_EQ(figure("MGSY"), accounts.eps);
        EXPECT_EQ(currencyOfYuan(forecast("PredictEPS1")), figure("MGSYYCJZ"));
        EXPECT_LE(figure("MGSYYCZDZ"), figure("MGSYYCJZ"));
        EXPECT_GE(figure("MGSYYCZGZ"), figure("MGSYYCJZ"));
        // The first forecast year grows the annualised EPS by -20 % to 40 % of its size.
        const qint64 yearEps = annualisedEps(accounts);
        // The size is taken without its sign so that the range also holds for a loss. An EPS of
        // 1000 allows 799 to 1401, and one of -1000 allows -1201 to -599. The extra 1 on either
        // side leaves room for rounding.
        EXPECT_GE(figure("MGSYYCJZ"), yearEps - std::llabs(yearEps) / 5 - 1);
        EXPECT_LE(figure("MGSYYCJZ"), yearEps + std::llabs(yearEps) * 2 / 5 + 1);
        const int reports = forecast("ReportNo").toInt();
        EXPECT_EQ(reports, forecast("ReportBuy").toInt() + forecast("ReportIncrease").toInt()
                               + forecast("ReportNeutral").toInt() + forecast("ReportDecrease").toInt()
                               + forecast("ReportSell").toInt());
        // The first year is forecast by each report; the later years may have fewer, and the third
        // no more than the second.
        EXPECT_EQ(forecast("PredictEPS1ReportNo").toInt(), reports);
        EXPECT_LE(forecast("PredictEPS2ReportNo").toInt(), reports);
        EXPECT_LE(forecast("PredictEPS3ReportNo").toInt(), forecast("PredictEPS2ReportNo").toInt());
        const int stars = ratings.value(*share, "ZorInvestRate").toInt();
        EXPECT_GE(stars, 1);
        EXPECT_LE(stars, 5);
        // Only the agreement of the two files is checked here, through the same naming functions;
        // the names themselves are checked in the test of the consensus.
        EXPECT_EQ(finance.value(*share, "JGPJ").toString(), consensusName(stars));
        EXPECT_EQ(finance.value(*share, "JGGZD").toString(), attentionName(reports));
        // The last digit of the market type tells the kinds apart: 10 and 0 give category 1, while
        // 11 and 1, the B shares, give 2.
        EXPECT_EQ(finance.value(*share, "SecuCategory").toInt(), share->marketType % 10 == 1 ? 2 : 1);
    }
}

TEST(CompanyFilesTest, TheFinanceTableReadsTheQuarterAndTheFiguresPerShare)
{
    ServedCompanyFiles& served = ServedCompanyFiles::shared();
    classlib::ClientDataSet rows = loadPacket(served.read(companyFileCases[0].path));
    const Security& bank = *served.market().universe().find(10, u"600000");
    // Moves the data set to the bank's row. The field reads below take the current row, so the
    // test must stop if the row is not found.
    ASSERT_TRUE(rows.locate(QStringLiteral("SecCode"), {bank.code}));
    const CompanyAccounts accounts = *companyAccounts(served.market(), bank, ServedDay);
    // In the middle of June the accounts on show are still those of the first quarter.
    EXPECT_EQ(rows.fieldByName("rpt").asDateTime().date(), QDate(2024, 3, 31));
    EXPECT_EQ(classlib::currencyFromDouble(rows.fieldByName("MGJZC").asFloat()), accounts.netAssetPerShare);
    EXPECT_EQ(classlib::currencyFromDouble(rows.fieldByName("MGGJJ").asFloat()), accounts.accumulationFundPerShare);
    EXPECT_EQ(classlib::currencyFromDouble(rows.fieldByName("MGWFP").asFloat()), accounts.undividedProfitPerShare);
    EXPECT_EQ(classlib::currencyFromDouble(rows.fieldByName("JZCSYL").asFloat()), accounts.returnOnEquity);
    EXPECT_EQ(classlib::currencyFromDouble(rows.fieldByName("JLRZZL").asFloat()), accounts.netProfitGrowth);
    // A Shenzhen code keeps its leading zeros, so that the table makes its code number of it.
    const Security& vanke = *served.market().universe().find(0, u"000002");
    ASSERT_TRUE(rows.locate(QStringLiteral("SecCode"), {vanke.code}));
    EXPECT_EQ(rows.fieldByName("SecCode").asString(), "000002");
    EXPECT_EQ(rows.fieldByName("SecuMarket").asInteger(), 90);
}

TEST(CompanyFilesTest, TheMainTraceHoldsEachQuartersShareholders)
{
    ServedCompanyFiles& served = ServedCompanyFiles::shared();
    const RowsByCode trace(served.read(companyFileCases[2].path), "StockCode");
    for (const Security* share : servedAbShares()) {
        SCOPED_TRACE(share->code.toStdString());
        const CompanyAccounts accounts = *companyAccounts(served.market(), *share, ServedDay);
        const qint64 holders = trace.value(*share, "GDHS").toLongLong();
        // Share capital in ten thousands of shares, as the finance table's "ZGB".
        EXPECT_EQ(trace.value(*share, "ZGB").toLongLong(), (accounts.totalShares + 5000) / 10000);
        // Adding half of the divisor rounds to the nearest ten thousand: 124,999 shares give 12
        // and 125,000 give 13.
        EXPECT_EQ(trace.value(*share, "LTP").toLongLong(), (share->circulatingShares + 5000) / 10000);
        EXPECT_GE(holders, 100);
        // Shares per holder, rounded to two decimals: 1,000,000 shares among 300 holders are
        // 3333.333..., which the file holds as 3333.33.
        EXPECT_DOUBLE_EQ(trace.value(*share, "RJCG").toDouble(),
                         double(qRound64(double(share->circulatingShares) / double(holders) * 100)) / 100);
        const double topTen = trace.value(*share, "QSDLTGGDZB").toDouble();
        EXPECT_GE(topTen, 15);
        EXPECT_LE(topTen, 85);
        // Each quarter moves the company's own levels by up to a fifth: 120 on
        // 80 at most, give or take the rounding to whole holders.
        for (const char* change : {"GDHSZJFD", "ZBZJFD"})
            EXPECT_LE(std::abs(trace.value(*share, change).toDouble()), 51) << change;
    }
    // The same quarter is on show from 31 May to 30 July.
    const Security& bank = *served.market().universe().find(10, u"600000");
    // The day enters only through the accounts, so two days give equal shareholders when they have
    // the same accounts on show. A difference on 31 July means that the accounts have moved on.
    const auto onShow = [&](QDate day) {
        return shareholders(MarketSeed, bank, *companyAccounts(served.market(), bank, day));
    };
    EXPECT_EQ(onShow(QDate(2024, 5, 31)), onShow(QDate(2024, 7, 30)));
    EXPECT_NE(onShow(QDate(2024, 7, 30)), onShow(QDate(2024, 7, 31)));
}

TEST(CompanyFilesTest, ChangesArePercentsOfTheFigureBefore)
{
    // The result is rounded to two decimals: from 3 to 1 is -2 / 3, or -66.67. A figure before of
    // zero gives 0, where a plain division would give infinity.
    const struct {
        double now;
        double before;
        double change;
    } cases[] = {{110, 100, 10}, {90, 100, -10}, {1, 3, -66.67}, {5, 0, 0}, {100, 100, 0}, {3, 1, 200}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(percentChange(c.now, c.before), c.change) << c.now << " on " << c.before;
}

// The ratings count 5 for buy down to 1 for sell. One buy and one increase have a mean of 4.5,
// which becomes 5; one neutral and one decrease have 2.5, which becomes 3; two increases and one
// decrease have 10 / 3, which becomes 3. With no reports there is nothing to divide by, and the
// consensus is 0 with an empty name.
TEST(CompanyFilesTest, TheConsensusIsTheMeanRatingRoundedHalfUp)
{
    // Reports by rating: buy, increase, neutral, decrease, sell.
    const struct {
        std::array<int, 5> reports;
        int consensus;
        const char* name;
    } cases[] = {
        {{1, 0, 0, 0, 0}, 5, "买入"}, {{0, 0, 0, 0, 3}, 1, "卖出"}, {{1, 0, 0, 0, 1}, 3, "中性"},
        {{1, 1, 0, 0, 0}, 5, "买入"}, {{0, 0, 1, 1, 0}, 3, "中性"}, {{0, 2, 0, 1, 0}, 3, "中性"},
        {{0, 3, 1, 0, 0}, 4, "增持"}, {{0, 0, 0, 4, 1}, 2, "减持"}, {{0, 0, 0, 0, 0}, 0, ""},
    };
    for (const auto& c : cases) {
        CompanyForecast forecast;
        forecast.reports = c.reports;
        EXPECT_EQ(forecast.consensus(), c.consensus);
        EXPECT_EQ(consensusName(forecast.consensus()), QString::fromUtf8(c.name));
    }
    // Both sides of each boundary: the top name starts at 20 reports, the middle one covers 8 to
    // 19, and 7 falls to the lowest.
    EXPECT_EQ(attentionName(20), "高");
    EXPECT_EQ(attentionName(19), "中");
    EXPECT_EQ(attentionName(8), "中");
    EXPECT_EQ(attentionName(7), "低");
}

// The statistics of a share computed here from its history, day by day.
struct DirectStatistics {
    // The close and the high are prices after division by ticksPerYuan; the changes, the turnover
    // and the deviation are percents.
    double close = 0;
    double change5 = 0;
    double change3Months = 0;
    double turnover20 = 0;
    double high20 = 0;
    int rising = 0;
    double dailyDeviation = 0;
};

// Works the figures out in the plainest way, as a check on RecentPerformance, which the server's
// code computes by itself. The history must reach back at least 250 days from the last day, since
// the loops start at an index counted from the end.
DirectStatistics directStatistics(const Security& share, const Market& market, QDate lastDay)
{
    const std::vector<DayBar> days = DayHistory::make(share, lastDay, market.seed(), market.calendar()).days();
    const double perYuan = ticksPerYuan(share);
    DirectStatistics direct;
    direct.close = double(days.back().close) / perYuan;
    double factor = 1;
    qint64 volume = 0;
    qint64 high = 0;
    for (std::size_t i = days.size() - 20; i < days.size(); ++i) {
        // Multiplies the daily ratios of the last five days. A rise of 10 % and a fall of 10 %
        // give 1.1 * 0.9 = 0.99, a change of -1 %, where adding the percents would give 0. Each
        // day is measured against its own previousClose and not against the close of the bar
        // before it.
        if (i >= days.size() - 5)
            factor *= double(days[i].close) / double(days[i].previousClose);
        volume += days[i].volume;
        // A suspended day still takes one of the twenty places, but its high does not count.
        if (!days[i].suspended)
            high = std::max(high, days[i].high);
    }
    direct.change5 = (factor - 1) * 100;
    double monthsFactor = 1;
    for (const DayBar& day : days) {
        // The day exactly three months back is left out. For 13 June the first change counted is
        // that of the first trading day after 13 March, so the whole runs from the close of 13
        // March.
        if (day.date > lastDay.addMonths(-3))
            monthsFactor *= double(day.close) / double(day.previousClose);
    }
    direct.change3Months = (monthsFactor - 1) * 100;
    direct.turnover20 = double(volume) / double(share.circulatingShares) * 100;
    direct.high20 = double(high) / perYuan;
    // Walks back from the last day until a traded day did not rise. Suspended days are passed over
    // without being counted and without ending the run: reading backwards, up, suspended, up, down
    // gives 2. A day that closes unchanged ends it.
    for (auto day = days.rbegin(); day != days.rend() && (day->suspended || day->close > day->previousClose); ++day)
        direct.rising += day->suspended ? 0 : 1;
    std::vector<double> changes;
    for (std::size_t i = days.size() - 250; i < days.size(); ++i) {
        // Suspended days are left out altogether, so the mean and the deviation are over the
        // traded days among the last 250 and not over 250 values.
        if (!days[i].suspended)
            changes.push_back((double(days[i].close) / double(days[i].previousClose) - 1) * 100);
    }
    double sum = 0;
    for (double change : changes)
        sum += change;
    const double mean = sum / double(changes.size());
    double squares = 0;
    for (double change : changes)
        squares += (change - mean) * (change - mean);
    // The sample deviation, dividing by one less than the count, so at least two traded days are
    // needed. Changes of 1 and 3 have the mean 2 and squares adding up to 2, which gives the root
    // of 2 / 1, about 1.41.
    direct.dailyDeviation = std::sqrt(squares / double(changes.size() - 1));
    return direct;
}

TEST(CompanyFilesTest, StatisticsAreThoseOfTheHistoryUpToTheDayBefore)
{
    ServedCompanyFiles& served = ServedCompanyFiles::shared();
    const RowsByCode statistics(served.read(companyFileCases[1].path), "SecuCode");
    const QDate lastDay(2024, 6, 13);
    const RecentPerformanceDay day(served.market(), ServedDay);
    // An A share and a B share of either exchange, so that both kinds of price unit and market
    // type are covered.
    const struct {
        int marketType;
        const char* code;
    } samples[] = {{10, "600000"}, {0, "000002"}, {11, "900901"}, {1, "200625"}};
    for (const auto& sample : samples) {
        SCOPED_TRACE(sample.code);
        const Security& share = *served.market().universe().find(sample.marketType, QString::fromLatin1(sample.code));
        const DirectStatistics direct = directStatistics(share, served.market(), lastDay);
        const RecentPerformance figures = *day.of(share);
        // From here on, served hides the company files of the same name and reads a column of the
        // statistics for this share.
        const auto served = [&](const char* name) { return statistics.value(share, name).toDouble(); };
        EXPECT_DOUBLE_EQ(figures.previousClose, direct.close);
        EXPECT_DOUBLE_EQ(figures.change5Days, direct.change5);
        EXPECT_DOUBLE_EQ(figures.turnover20Days, direct.turnover20);
        EXPECT_DOUBLE_EQ(figures.high20Days, direct.high20);
        EXPECT_EQ(figures.risingDays, direct.rising);
        // A small tolerance, because long sums and products may round differently when they are
        // taken in another order.
        EXPECT_NEAR(figures.dailyDeviation, direct.dailyDeviation, 1e-9);
        // The yearly figure is the daily one scaled by the root of 250 trading days: 2 % a day
        // becomes about 31.6 % a year.
        EXPECT_NEAR(figures.yearlyDeviation, direct.dailyDeviation * std::sqrt(250.0), 1e-9);
        EXPECT_DOUBLE_EQ(served("FClosePrice"), direct.close);
        EXPECT_DOUBLE_EQ(served("DAY5ZTF"), direct.change5);
        EXPECT_NEAR(figures.change3Months, direct.change3Months, 1e-9);
        EXPECT_NEAR(served("Month3ZTF"), direct.change3Months, 1e-9);
        EXPECT_DOUBLE_EQ(served("DAY20hsl"), direct.turnover20);
        EXPECT_EQ(statistics.value(share, "CountDay").toInt(), direct.rising);
        EXPECT_DOUBLE_EQ(served("Beta"), figures.beta);
        EXPECT_LE(figures.low20Days, figures.high20Days);
        // The year's range includes the last twenty days, so it can only be as wide or wider.
        EXPECT_LE(figures.yearLow, figures.low20Days);
        EXPECT_GE(figures.yearHigh, figures.high20Days);
    }
}

TEST(CompanyFilesTest, TheYearsChangeStartsAtZeroOnItsFirstTradingDay)
{
    const Market& market = ServedCompanyFiles::shared().market();
    // The first two trading days of the year. Figures served for a day end with the trading day
    // before it, so those of january[0] still end in December, and those of january[1] hold
    // exactly one day of the new year.
    const std::span<const QDate> january = *market.calendar().tradingDays(QDate(2024, 1, 1), QDate(2024, 1, 31));
    const RecentPerformanceDay firstDay(market, january[0]);
    const RecentPerformanceDay secondDay(market, january[1]);
    for (const Security* share : {market.universe().find(10, u"600000"), market.universe().find(1, u"200625")}) {
        SCOPED_TRACE(share->code.toStdString());
        EXPECT_EQ(firstDay.of(*share)->changeThisYear, 0);
        // The next day's is the first day's change.
        const DayBar first = DayHistory::make(*share, january[0], market.seed(), market.calendar()).days().back();
        // The expected change is taken from the last bar, so that bar must be the first trading
        // day's own.
        ASSERT_EQ(first.date, january[0]);
        EXPECT_NEAR(secondDay.of(*share)->changeThisYear,
                    (double(first.close) / double(first.previousClose) - 1) * 100, 1e-9);
    }
}

TEST(CompanyFilesTest, OnlySharesHaveStatisticsAndTheirBetaIsOnTheComposite)
{
    const Market& market = ServedCompanyFiles::shared().market();
    const RecentPerformanceDay day(market, ServedDay);
    const RecentPerformance figures = *day.of(*market.universe().find(10, u"600000"));
    EXPECT_TRUE(std::isfinite(figures.beta));
    EXPECT_GT(figures.dailyDeviation, 0);
    // An index has prices but no statistics, so the result is empty. The market type keeps it
    // apart from a share with the same code.
    EXPECT_FALSE(day.of(*market.universe().find(market_type::shanghaiIndex, u"000001")));
    // The calendar's first day has no day before it.
    const RecentPerformanceDay first(market, market.calendar().tradingDays(market.calendar().firstCovered(),
                                                                           market.calendar().lastCovered())->front());
    // Even a share that otherwise has statistics gives an empty result here, so a caller has to
    // check before using it.
    EXPECT_FALSE(first.of(*market.universe().find(10, u"600000")));
}

}  // namespace

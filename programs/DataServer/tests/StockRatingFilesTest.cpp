/*
 * Checks the rating page files that addStockRatingFiles puts under QMX\GGPC: text lists, research
 * reports, EPS forecasts, rating counts and financial indicators. Expected values are mostly not
 * written out here but worked out again from the same market through companyAccounts,
 * companyForecast, performPredictDataset or the news files, so a test fails when two views of one
 * company disagree. The fixture reads the files directly at one fixed moment; the last test
 * instead starts a server and fetches them over HTTP. Packet files are compared by field name
 * through recordsOf, XML files through xmlRows.
 */
#include "DataServer/ratingfiles/StockRatingFiles.h"

#include "FilesMarket.h"
#include "PacketRecords.h"
#include "TestServer.h"
#include "WireReads.h"

#include "DataServer/companyfiles/CompanyForecast.h"
#include "DataServer/companyfiles/MyStockFiles.h"
#include "DataServer/files/CompanyAccounts.h"
#include "DataServer/newsfiles/NewsFiles.h"

#include "classlib/XmlTree.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>

using namespace dataserver;
using namespace dataserver::test;

namespace {

// Reports read through the fixture must carry this base in F009. The tests only compare the text
// and never fetch from it.
const QString ratingWebBase = QStringLiteral("http://127.0.0.1:9101");
// Late enough for the day's texts to be out.
const QDateTime ratingMoment(Friday, QTime(23, 0), classlib::chinaZone());

// A Shanghai and a Shenzhen A share, a ChiNext and a B share.
const char* const ratingSampleCodes[] = {"600000", "000001", "300750", "900901"};

// Holds the rating files and the news files in one ContentFiles over one market, so that a rating
// list can be compared row by row with its counterpart in the news tree.
class StockRatingFilesTest : public ::testing::Test {
protected:
    StockRatingFilesTest()
    {
        addStockRatingFiles(files_, filesMarket(), [] { return ratingWebBase; });
        addNewsFiles(files_, filesMarket());
    }

    // Reads as of ratingMoment, so results do not depend on when the tests run. An empty optional
    // means there is no such file, which the last fixture test relies on.
    std::optional<QByteArray> read(const QString& path) const
    {
        return FilesAtMoment(files_, ratingMoment).read(path);
    }
    // A missing file is recorded as a failure but yields an empty vector, because the fatal ASSERT
    // macros cannot be used in a function that returns a value. Callers check the size before they
    // index.
    std::vector<PacketRecord> records(const QString& path) const
    {
        const std::optional<QByteArray> bytes = read(path);
        EXPECT_TRUE(bytes) << path.toStdString();
        return bytes ? recordsOf(*bytes) : std::vector<PacketRecord>{};
    }

    // Tries the four security types in this order and returns the first match. An unknown code
    // throws, which GoogleTest reports as a failure of the running test.
    static const Security& company(const char* code)
    {
        for (const int type : {10, 0, 11, 1})
            if (const Security* security = filesMarket().universe().find(type, QString::fromLatin1(code)))
                return *security;
        throw std::runtime_error("no such company");
    }
    static CompanyAccounts accountsOf(const char* code, QDate day = Friday)
    {
        return *companyAccounts(filesMarket(), company(code), day);
    }
    // Repeats the forecast from the market's seed, the company and its accounts on the given day.
    // The day matters: a report has to be compared with the forecast of its own date, not with
    // Friday's.
    static CompanyForecast forecastOf(const char* code, QDate day = Friday)
    {
        return companyForecast(filesMarket().seed(), company(code), accountsOf(code, day));
    }

    ContentFiles files_{QString()};
};

// The rows of an XML file, each value read by name, from the attribute
// (child elements carry the same).
std::vector<QHash<QString, QString>> xmlRows(const QByteArray& bytes, QString* caption = nullptr)
{
    QString error;
    // A parse failure is recorded with the reader's message and gives no rows; the caption is then
    // left untouched.
    const std::unique_ptr<classlib::XmlElement> root = classlib::XmlReader::loadFromText(bytes, &error);
    EXPECT_TRUE(root) << error.toStdString();
    std::vector<QHash<QString, QString>> rows;
    if (!root)
        return rows;
    if (caption)
        *caption = root->attribute(QStringLiteral("Caption"));
    for (const auto& row : root->children()) {
        QHash<QString, QString> values;
        // Pads the number to three digits, so 7 becomes F007 and 15 becomes F015. An absent
        // attribute is left out of the hash rather than stored empty, which lets tests use the
        // row's size as its number of fields.
        for (int f = 1; f <= 15; ++f) {
            const QString name = QStringLiteral("F%1").arg(f, 3, 10, QLatin1Char('0'));
            if (row->hasAttribute(name))
                values.insert(name, row->attribute(name));
        }
        // Compares counts only, not names or values. An element with a child beyond F015 would
        // fail here too, since the loop above does not collect it.
        EXPECT_EQ(row->children().size(), std::size_t(values.size())) << "each value a child element too";
        rows.push_back(values);
    }
    return rows;
}

double ratingNumber(const QString& text)
{
    bool isNumber = false;
    const double value = text.toDouble(&isNumber);
    EXPECT_TRUE(isNumber) << text.toStdString();
    return value;
}

struct RatingTextList {
    const char* folder;    // the kind's folder below QMX\GGPC
    const char* list;      // the page's list name
    const char* newsList;  // the same texts in the news tree, %1 the code
};
// The code stands twice in each news path, but a single arg() call fills both, since it replaces
// every occurrence of the lowest-numbered marker. These paths hold Chinese text and are therefore
// decoded as UTF-8, while the folder and list names are plain ASCII.
const RatingTextList ratingTextLists[] = {
    {"XWDT", "XWDT.dat", "KTLV\\GLZX\\股票\\%1\\%1.Dat"},
    {"ZXGGXX", "ZXGGXX.dat", "KTLV\\GLZX\\股票\\%1\\公告\\StockNoticeList.dat"},
};

}  // namespace

TEST_F(StockRatingFilesTest, NewsAndAnnouncementListsAreTheCompanysTextsWithTheirArticles)
{
    for (const char* code : ratingSampleCodes) {
        for (const RatingTextList& kind : ratingTextLists) {
            SCOPED_TRACE(std::string(code) + " " + kind.folder);
            const QString folder =
                QStringLiteral("QMX\\GGPC\\%1\\%2\\").arg(QLatin1String(kind.folder), QLatin1String(code));
            const std::optional<QByteArray> page = read(folder + QLatin1String(kind.list));
            // The same list is also served one folder deeper, with the first two columns swapped;
            // only its row count is compared with the page's.
            const std::optional<QByteArray> more = read(folder + QStringLiteral("More\\") + QLatin1String(kind.list));
            ASSERT_TRUE(page && more);
            EXPECT_EQ(packetFieldNames(*page), QStringList({"公布日期", "信息标题", "ID"})) << "the date first";
            EXPECT_EQ(packetFieldNames(*more), QStringList({"信息标题", "公布日期", "ID"}));
            const std::vector<PacketRecord> rows = recordsOf(*page);
            const std::vector<PacketRecord> news = records(QString::fromUtf8(kind.newsList).arg(QLatin1String(code)));
            // Must be fatal, because the loop below indexes both lists with the same i. The
            // minimum size after it keeps a pair of empty lists from passing unnoticed.
            ASSERT_EQ(rows.size(), news.size());
            ASSERT_GE(rows.size(), 10u);
            EXPECT_EQ(recordsOf(*more).size(), rows.size());
            for (std::size_t i = 0; i < rows.size(); ++i) {
                const QString id = rows[i].value("ID").toString();
                EXPECT_EQ(id, news[i].value("ID").toString());
                EXPECT_TRUE(isPlainId(id));
                // The page carries the date as ISO text while the news list carries a date and
                // time, so only the day is compared.
                const QDate date = QDate::fromString(rows[i].value("公布日期").toString(), Qt::ISODate);
                EXPECT_EQ(date, news[i].value("InfoPublDate").toDateTime().date());
                const QString name = id + QStringLiteral(".dat");
                // An article must be readable beside the list it was opened from, so each ID is
                // tried in the page's folder and in More.
                for (const QString& item : {folder + name, folder + QStringLiteral("More\\") + name}) {
                    const std::optional<QByteArray> article = read(item);
                    ASSERT_TRUE(article) << item.toStdString();
                    const classlib::DataPacket packet = classlib::readDataPacket(*article);
                    // The article is read by position, not by field name, so its text has to stay
                    // the first column of a single row.
                    ASSERT_EQ(packet.rows.size(), 1u);
                    EXPECT_TRUE(packet.rows[0].value(0).toString().contains(u"模拟")) << "the text is the first field";
                }
            }
        }
    }
}

TEST_F(StockRatingFilesTest, ResearchReportsAreRatedAndForecastAsTheCompanyTablesOfTheirDay)
{
    for (const char* code : ratingSampleCodes) {
        SCOPED_TRACE(code);
        const QString folder = QStringLiteral("QMX\\GGPC\\XGYJBG\\%1\\").arg(QLatin1String(code));
        const std::optional<QByteArray> list = read(folder + QLatin1String(code) + QStringLiteral(".dat"));
        ASSERT_TRUE(list);
        EXPECT_EQ(packetFieldNames(*list), QStringList({"F007", "F001", "ID"}));
        const std::vector<PacketRecord> reports = recordsOf(*list);
        ASSERT_GE(reports.size(), 10u);
        // Takes the first and the last report, so that reports from different ends of the list are
        // checked against the tables of their own dates.
        for (const PacketRecord& row : {reports.front(), reports.back()}) {
            const std::vector<PacketRecord> report =
                records(folder + row.value("ID").toString() + QStringLiteral(".dat"));
            ASSERT_EQ(report.size(), 1u);
            const PacketRecord& r = report[0];
            const QDate day = QDate::fromString(r.value("F007").toString(), Qt::ISODate);
            EXPECT_EQ(r.value("F007"), row.value("F007"));
            EXPECT_EQ(r.value("F001"), row.value("F001"));
            // Uses the report's own date from F007. Taking Friday's forecast would compare an
            // older report with figures of another day.
            const CompanyForecast forecast = forecastOf(code, day);
            EXPECT_EQ(r.value("F004").toString(), consensusName(forecast.consensus()));
            EXPECT_DOUBLE_EQ(ratingNumber(r.value("F005").toString()),
                             classlib::currencyToDouble(forecast.predictedEps[0]));
            EXPECT_EQ(r.value("F006").toString(), accountsOf(code, day).industry);
            for (const char* field : {"F002", "F003", "F008", "F010"})
                EXPECT_FALSE(r.value(QLatin1String(field)).toString().isEmpty()) << field;
            const QString document = r.value("F009").toString();
            // The base is followed by a backslash path, so the file name is whatever comes after
            // the last backslash; that part must be a plain ID as well.
            EXPECT_TRUE(document.startsWith(ratingWebBase + QStringLiteral("\\QWGG\\"))) << document.toStdString();
            EXPECT_TRUE(document.endsWith(u".pdf"));
            EXPECT_TRUE(isPlainId(document.section(u'\\', -1)));
        }
    }
}

TEST_F(StockRatingFilesTest, TheEpsForecastsAreTheForecastTablesYearsAfterTwoReportedOnes)
{
    // One table covers the sample companies, so it is built once, outside the loop, and searched
    // by CodeNum for each code.
    const QByteArray predicted = performPredictDataset(filesMarket(), Friday);
    const std::vector<PacketRecord> table = recordsOf(predicted);
    for (const char* code : ratingSampleCodes) {
        SCOPED_TRACE(code);
        const std::optional<QByteArray> xml = read(QStringLiteral("QMX\\GGPC\\SYYC\\%1.xml").arg(QLatin1String(code)));
        ASSERT_TRUE(xml);
        const std::vector<QHash<QString, QString>> rows = xmlRows(*xml);
        ASSERT_EQ(rows.size(), 5u);
        const CompanyForecast forecast = forecastOf(code);
        const auto served = std::find_if(table.begin(), table.end(), [&](const PacketRecord& r) {
            return r.value("CodeNum").toString() == QLatin1String(code);
        });
        ASSERT_NE(served, table.end());
        for (int i = 0; i < 5; ++i) {
            // Rows run backwards in time. With a firstYear of 2024 they are 2026, 2025 and 2024 as
            // forecasts, then 2023 and 2022 as reported years.
            const int year = forecast.firstYear + 2 - i;
            EXPECT_EQ(rows[std::size_t(i)].value("F001"), QStringLiteral("%1-12-31").arg(year)) << "latest year first";
            EXPECT_EQ(rows[std::size_t(i)].size(), 5);
        }
        for (int year = 0; year < 3; ++year) {
            // The table counts its forecasts forwards while the rows run backwards: PredictEPS1
            // belongs to row 2 and PredictEPS3 to row 0.
            const QHash<QString, QString>& row = rows[std::size_t(2 - year)];
            const QString field = QStringLiteral("PredictEPS%1").arg(year + 1);
            EXPECT_NEAR(ratingNumber(row.value("F002")), served->value(field).toDouble(), 1e-6) << "the table's mean";
            EXPECT_EQ(ratingNumber(row.value("F005")), served->value(field + QStringLiteral("ReportNo")).toDouble());
        }
        // Row 3 is the year before the first forecast, so its EPS comes from the accounts reported
        // for that 31 December. It has no forecast reports to count, hence the "-" in F005.
        const std::optional<CompanyAccounts> lastYear =
            reportedAccounts(filesMarket(), company(code), QDate(forecast.firstYear - 1, 12, 31));
        EXPECT_DOUBLE_EQ(ratingNumber(rows[3].value("F002")), classlib::currencyToDouble(lastYear->eps));
        EXPECT_EQ(rows[3].value("F005"), u"-");
    }
}

TEST_F(StockRatingFilesTest, TheRatingStatisticsProrateTheForecastTablesReports)
{
    for (const char* code : ratingSampleCodes) {
        SCOPED_TRACE(code);
        const std::vector<QHash<QString, QString>> rows =
            xmlRows(*read(QStringLiteral("QMX\\GGPC\\PCTJ\\%1.xml").arg(QLatin1String(code))));
        ASSERT_EQ(rows.size(), 5u);
        const CompanyForecast forecast = forecastOf(code);
        using Rating = CompanyForecast::Rating;
        // The order must match the columns: Buy is read from F003 and so on up to Sell in F007.
        const Rating ratings[] = {Rating::Buy, Rating::Increase, Rating::Neutral, Rating::Decrease, Rating::Sell};
        constexpr int lookBacks[] = {15, 30, 60, 90, 120};
        // Holds the previous row's count for each rating. Look-backs grow from row to row, so no
        // count may drop; starting from zero, the first row only has to be non-negative.
        std::array<int, 5> before{};
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const QHash<QString, QString>& row = rows[i];
            EXPECT_EQ(row.value("F001"), QStringLiteral("%1天").arg(lookBacks[i]));
            int total = 0;
            for (std::size_t r = 0; r < 5; ++r) {
                const int count = row.value(QStringLiteral("F%1").arg(r + 3, 3, 10, QLatin1Char('0'))).toInt();
                EXPECT_GE(count, before[r]) << "a longer look-back counts more";
                before[r] = count;
                total += count;
                // Row 3 is the 90-day look-back, the one whose counts must equal the forecast's
                // own rather than a prorated share.
                if (i == 3) {
                    EXPECT_EQ(count, forecast.reportsRated(ratings[r])) << "90 days: the forecast table";
                }
            }
            // F002 is the sum of the five ratings: counts of 2, 3, 1, 0 and 0 need a 6 there.
            EXPECT_EQ(row.value("F002").toInt(), total);
        }
    }
}

TEST_F(StockRatingFilesTest, TheFinancialIndicatorsAreTheAccountsOnShow)
{
    for (const char* code : ratingSampleCodes) {
        SCOPED_TRACE(code);
        QString caption;
        const std::vector<QHash<QString, QString>> rows =
            xmlRows(*read(QStringLiteral("QMX\\GGPC\\CWZB\\%1.xml").arg(QLatin1String(code))), &caption);
        EXPECT_EQ(caption, u"最新财务指标");
        ASSERT_EQ(rows.size(), 1u) << "the page fills exactly one row";
        const QHash<QString, QString>& row = rows[0];
        const CompanyAccounts a = accountsOf(code);
        // Fifteen is also the highest field xmlRows looks for, so this means F001 to F015 are all
        // present.
        EXPECT_EQ(row.size(), 15);
        EXPECT_DOUBLE_EQ(ratingNumber(row.value("F001")), classlib::currencyToDouble(a.eps));
        EXPECT_DOUBLE_EQ(ratingNumber(row.value("F002")), classlib::currencyToDouble(a.netAssetPerShare));
        // Shares are shown in units of ten thousand, and the tolerance allows for rounding to two
        // decimals: 123,456,789 shares are 12345.6789, and 12345.68 passes.
        EXPECT_NEAR(ratingNumber(row.value("F007")), double(a.totalShares) / 10000, 0.005);
        EXPECT_NEAR(ratingNumber(row.value("F010")), classlib::currencyToDouble(a.returnOnEquity), 0.005);
        EXPECT_EQ(row.value("F015"), a.reportEnd.toString(Qt::ISODate));
    }
}

TEST_F(StockRatingFilesTest, UnknownCodesKindsAndIdsAreNoFile)
{
    const std::vector<PacketRecord> news = records(QStringLiteral("QMX\\GGPC\\XWDT\\600000\\XWDT.dat"));
    ASSERT_FALSE(news.empty());
    // A real ID from the list, needed for the closing check that a valid article is found.
    const QString id = news.front().value("ID").toString();
    // Published later than the list's newest: none yet.
    const QString tomorrow = Friday.addDays(1).toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("00");
    // Each path breaks one rule: a list asked for under another kind's folder, another company's
    // report list, a nested More, a More folder where reports have none, parent steps that would
    // otherwise lead to a real file, and a folder in place of a file.
    for (const QString& path : {
             QStringLiteral("QMX\\GGPC\\SYYC\\000000.xml"),         // no such code
             QStringLiteral("QMX\\GGPC\\SYYC\\510050.xml"),         // a fund
             QStringLiteral("QMX\\GGPC\\SYYC\\000001.dat"),         // wrong name
             QStringLiteral("QMX\\GGPC\\XXXX\\600000.xml"),         // no such kind
             QStringLiteral("QMX\\GGPC\\XWDT\\600000\\1234567890.dat"),
             QStringLiteral("QMX\\GGPC\\XWDT\\600000\\") + tomorrow + QStringLiteral(".dat"),
             QStringLiteral("QMX\\GGPC\\XWDT\\600000\\More\\More\\XWDT.dat"),
             QStringLiteral("QMX\\GGPC\\XWDT\\600000\\ZXGGXX.dat"),
             QStringLiteral("QMX\\GGPC\\XWDT\\999999\\XWDT.dat"),
             QStringLiteral("QMX\\GGPC\\XGYJBG\\600000\\600001.dat"),
             QStringLiteral("QMX\\GGPC\\XGYJBG\\600000\\More\\600000.dat"),
             QStringLiteral("QMX\\GGPC\\XWDT\\600000\\..\\..\\SYYC\\600000.xml"),
             QStringLiteral("QMX\\GGPC\\SYYC"),
         })
        EXPECT_FALSE(read(path)) << path.toStdString();
    // The counterpart to the refusals above: a listed ID is found even with lower-case folders,
    // forward slashes and an upper-case extension.
    EXPECT_TRUE(read(QStringLiteral("qmx/ggpc/xwdt/600000/") + id + QStringLiteral(".DAT"))) << "any letter case";
}

// The report window downloads F009 from the server's own HTTP port.
TEST(StockRatingServerFiles, ReportsPointAtTheServersHttpPort)
{
    // The port is known only from the running server, so the expected address is built from
    // httpPort() instead of the fixture's fixed base.
    TestServer server;
    EXPECT_EQ(httpGet(server.httpPort(), "/QMX/GGPC/SYYC/600000.xml").statusLine, "HTTP/1.1 200 OK");
    const HttpResponse list = httpGet(server.httpPort(), "/QMX/GGPC/XGYJBG/600000/600000.dat");
    ASSERT_EQ(list.statusLine, "HTTP/1.1 200 OK");
    const std::vector<PacketRecord> reports = recordsOf(list.body);
    ASSERT_FALSE(reports.empty());
    // The list's first ID leads to the report itself, the same two steps as in the fixture tests
    // but through HTTP paths with forward slashes.
    const QByteArray item = "/QMX/GGPC/XGYJBG/600000/" + reports[0].value("ID").toString().toLatin1() + ".dat";
    const HttpResponse report = httpGet(server.httpPort(), item);
    ASSERT_EQ(report.statusLine, "HTTP/1.1 200 OK");
    EXPECT_TRUE(recordsOf(report.body).at(0).value("F009").toString().startsWith(
        QStringLiteral("http://127.0.0.1:%1\\QWGG\\").arg(server.httpPort())));
}

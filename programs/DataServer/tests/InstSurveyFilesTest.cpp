/*
 * Checks the packets that addInstSurveyFiles provides for two kinds of author, institutions and
 * analysts, each kind in its own folder. SurveyFiles builds them once and hands them out as raw
 * bytes or as rows. The tests then compare the packets with each other (rankings against history
 * and latest lists) and with figures worked out afresh from the calendar, the day bars and the
 * company forecasts of filesMarket(). Both sides rest on that one market and on the same Friday,
 * so a change to either shows up as a mismatch. The last test asks a running server over HTTP
 * instead.
 */
#include "DataServer/instsurvey/InstSurveyFiles.h"

#include "FilesMarket.h"
#include "PacketRecords.h"
#include "TestServer.h"
#include "WireReads.h"

#include "DataServer/companyfiles/CompanyForecast.h"
#include "DataServer/files/CompanyAccounts.h"
#include "DataServer/market/DayHistory.h"
#include "DataServer/market/DayPath.h"
#include "DataServer/market/MarketType.h"
#include "DataServer/market/TradingCalendar.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <map>
#include <numeric>
#include <span>

using namespace dataserver;
using namespace dataserver::test;

namespace {

// Falls inside the morning session, so the Friday itself is unfinished. The helpers below
// therefore end their ranges at the day before.
const QDateTime surveyMoment(Friday, QTime(10, 0), classlib::chinaZone());

// The folder ends in a backslash because read() appends the file name to it directly.
struct SurveyKind {
    RankedKind kind;
    const char* folder;
};
// The order counts: UnknownNamesAndIdsAreNoFile takes entry 0 as the institutions and entry 1 as
// the analysts.
const SurveyKind surveyKinds[] = {{RankedKind::Institution, "KTLV\\JGDCK\\JG\\"},
                                  {RankedKind::Analyst, "KTLV\\JGDCK\\FXS\\"}};

// Indexed by the period number in the file name, so 2.dat has to be sorted by MidReturn. A change
// of order here changes what the ranking test demands.
const char* const returnFields[] = {"AvgReturn", "OldReturn", "MidReturn", "LatestReturn"};

// The institution reference files of the Friday, made once for the program.
class SurveyFiles {
public:
    static const SurveyFiles& shared()
    {
        // A local static is built on the first call and shared by the later ones, so the tests
        // must only read from it.
        static const SurveyFiles files;
        return files;
    }

    // Gives no value when the name stands for no file, which the tests of unknown names rely on.
    // For the institutions "0.dat" becomes KTLV\JGDCK\JG\0.dat.
    std::optional<QByteArray> read(const SurveyKind& kind, const QString& name) const
    {
        return FilesAtMoment(files_, surveyMoment).read(QLatin1String(kind.folder) + name);
    }
    // A missing file is recorded as a failure and yields no rows, so a caller's loop simply does
    // nothing. Callers that need rows check the number themselves.
    std::vector<PacketRecord> records(const SurveyKind& kind, const char* name) const
    {
        const std::optional<QByteArray> bytes = read(kind, QLatin1String(name));
        EXPECT_TRUE(bytes) << name;
        return bytes ? recordsOf(*bytes) : std::vector<PacketRecord>{};
    }

private:
    SurveyFiles() { addInstSurveyFiles(files_, filesMarket()); }

    ContentFiles files_{QString()};
};

// Whose a row is, as the page's filter tells: the institution and, on the
// analysts' page, the analyst.
QString authorOf(const PacketRecord& row)
{
    // The bar keeps the two parts apart: "A" with "BC" and "AB" with "C" would otherwise give the
    // same key. Institution rows have no researcher, so there the institution alone tells authors
    // apart.
    return row.value("OrgName").toString() + u'|' + row.value("Researcher").toString();
}

// The rows carry a code but no market, so Shanghai A is searched first and Shenzhen A only when
// that finds nothing.
const Security& shareOf(const QString& code)
{
    const Security* security = filesMarket().universe().find(market_type::shanghaiA, code);
    if (!security)
        security = filesMarket().universe().find(market_type::shenzhenA, code);
    EXPECT_NE(security, nullptr) << code.toStdString();
    return *security;
}

QDate dateOf(const PacketRecord& row)
{
    return QDate::fromString(row.value("PublishDate").toString(), Qt::ISODate);
}

// The trading days from a date to the Friday, the Friday not counted.
qint64 tradingDaysAgo(QDate date)
{
    // The range ends on the day before the Friday, so a row dated on that last trading day counts
    // as 1. The -1 for a range the calendar can't answer lies below the lower limits the tests set
    // (1 and 30), so such a row fails.
    const std::optional<std::span<const QDate>> days = filesMarket().calendar().tradingDays(date, Friday.addDays(-1));
    return days ? qint64(days->size()) : -1;
}

// A share's bars of the window and after, by day.
class Histories {
public:
    const std::vector<DayBar>& of(const QString& code)
    {
        // The bars of a share are made on the first request and kept by code, since many rows name
        // the same share.
        auto found = bars_.find(code);
        if (found == bars_.end())
            found = bars_.emplace(code, DayHistory::make(shareOf(code), Friday.addDays(-1), filesMarket().seed(),
                                                         filesMarket().calendar())
                                            .days())
                        .first;
        return found->second;
    }

    // Gives the number of bars, one past the last index, when no bar has that day.
    std::size_t indexOf(const QString& code, QDate day)
    {
        const std::vector<DayBar>& days = of(code);
        return std::size_t(std::find_if(days.begin(), days.end(), [&](const DayBar& bar) { return bar.date == day; })
                           - days.begin());
    }

private:
    // A std::map leaves its entries in place when others are added, so a reference returned by
    // of() stays good while more shares are looked up.
    std::map<QString, std::vector<DayBar>> bars_;
};

}  // namespace

// Period n is read from n.dat and must fall, row by row, in the return field of that period. Equal
// neighbours are allowed.
TEST(InstSurveyFilesTest, EachPeriodRanksMoreThanTwentyByItsReturn)
{
    for (const SurveyKind& kind : surveyKinds) {
        for (int period = 0; period < 4; ++period) {
            SCOPED_TRACE(std::string(kind.folder) + std::to_string(period));
            const QString name = QString::number(period) + QStringLiteral(".dat");
            const std::optional<QByteArray> bytes = SurveyFiles::shared().read(kind, name);
            ASSERT_TRUE(bytes);
            const QStringList names = kind.kind == RankedKind::Analyst
                                          ? QStringList({"Sequence", "Researcher", "OrgName", "ResearchArea"})
                                          : QStringList({"Sequence", "OrgName"});
            const QStringList returns({"NewReportNo", "AvgReturn", "OldReturn", "MidReturn", "LatestReturn"});
            // The lists are compared with their order, so a field that moved fails as much as one
            // that is absent.
            EXPECT_EQ(packetFieldNames(*bytes), names + returns);
            const std::vector<PacketRecord> rows = recordsOf(*bytes);
            ASSERT_GT(rows.size(), 20u);
            int withoutReports = 0;
            for (std::size_t i = 0; i < rows.size(); ++i) {
                EXPECT_EQ(rows[i].value("Sequence").toInt(), int(i + 1));
                if (i > 0) {
                    EXPECT_GE(rows[i - 1].value(returnFields[period]).toDouble(),
                              rows[i].value(returnFields[period]).toDouble());
                }
                withoutReports += rows[i].value("NewReportNo").toInt() == 0 ? 1 : 0;
            }
            EXPECT_GT(withoutReports, 0) << "some rows the page shows in the tip colour";
            EXPECT_LT(withoutReports, int(rows.size())) << "and a first row with reports to select";
        }
    }
}

// The page picks a researcher's history and latest rows by the names their
// rows contain, so no name may contain another.
TEST(InstSurveyFilesTest, RankingsAgreeWithTheRecommendationsTheyCount)
{
    // Latest rows are counted and history gains collected under the key of authorOf(), then each
    // ranking row is held against both. An author with history gains of 0.04 and 0.10 must show an
    // AvgReturn of 0.07.
    for (const SurveyKind& kind : surveyKinds) {
        SCOPED_TRACE(kind.folder);
        const SurveyFiles& files = SurveyFiles::shared();
        const std::vector<PacketRecord> ranking = files.records(kind, "0.dat");
        QHash<QString, int> latest;
        for (const PacketRecord& row : files.records(kind, "Latest.dat"))
            ++latest[authorOf(row)];
        QHash<QString, std::vector<double>> gains;
        for (const PacketRecord& row : files.records(kind, "History.dat"))
            gains[authorOf(row)].push_back(row.value("AvgReturn").toDouble());
        QStringList names;
        for (const PacketRecord& row : ranking) {
            const QString author = authorOf(row);
            names << (kind.kind == RankedKind::Analyst ? row.value("Researcher") : row.value("OrgName")).toString();
            // An author without latest rows is not in the hash, and value() then gives 0, the
            // count such a row must show.
            EXPECT_EQ(row.value("NewReportNo").toInt(), latest.value(author)) << author.toStdString();
            // The subscript adds an empty list for an author without history, whose mean is taken
            // as 0 to avoid a division by zero.
            const std::vector<double>& own = gains[author];
            const double mean = own.empty() ? 0 : std::accumulate(own.begin(), own.end(), 0.0) / double(own.size());
            EXPECT_NEAR(row.value("AvgReturn").toDouble(), mean, 1e-9) << author.toStdString();
        }
        // Each pair is tried both ways round. Equal names pass, so this does not show that names
        // are unique.
        for (const QString& name : names)
            for (const QString& other : names)
                EXPECT_TRUE(name == other || !other.contains(name)) << name.toStdString();
    }
}

// The gain is compounded from the closes of the 20 bars after the recommendation, and its highest
// point is what AvgReturn must hold.
TEST(InstSurveyFilesTest, TheHistoryHoldsEachRecommendationsBestGainOfTheMonthAfter)
{
    Histories histories;
    for (const SurveyKind& kind : surveyKinds) {
        SCOPED_TRACE(kind.folder);
        const std::vector<PacketRecord> history = SurveyFiles::shared().records(kind, "History.dat");
        ASSERT_GT(history.size(), 20u);
        for (const PacketRecord& row : history) {
            const QString code = row.value("CodeNum").toString();
            const QDate day = dateOf(row);
            EXPECT_TRUE(filesMarket().calendar().isTradingDay(day));
            // At least 30 days back leaves 29 or more trading days after the recommendation,
            // enough for the 20 steps below.
            EXPECT_GE(tradingDaysAgo(day), 30) << "assessed a month after";
            EXPECT_LE(tradingDaysAgo(day), 120);
            const std::vector<DayBar>& bars = histories.of(code);
            // Closes of 10, 11 and 9.9 give a growth of 1.1 and then 0.99, so the best stays 0.1.
            // Starting at -1 lets a share that only fell keep its smallest loss instead of 0.
            double growth = 1, best = -1;
            for (std::size_t next = histories.indexOf(code, day) + 1, n = 0; n < 20; ++next, ++n) {
                // Each day is measured against its own previousClose, so where that differs from
                // the close of the bar before, only the day's own move counts.
                growth *= double(bars[next].close) / double(bars[next].previousClose);
                best = std::max(best, growth - 1);
            }
            EXPECT_NEAR(row.value("AvgReturn").toDouble(), best, 1e-9) << code.toStdString();
        }
    }
}

TEST(InstSurveyFilesTest, LatestRecommendationsAreRatedAndPricedAsTheMarketSays)
{
    Histories histories;
    // Links use forward slashes, unlike the folders above, and the file name may hold only
    // letters, digits, underscore, dot and hyphen.
    const QRegularExpression link(QStringLiteral("^JGDCK/(JG|FXS)/[A-Za-z0-9_.-]+\\.(pdf|doc|txt|xls)$"));
    for (const SurveyKind& kind : surveyKinds) {
        SCOPED_TRACE(kind.folder);
        const std::optional<QByteArray> bytes = SurveyFiles::shared().read(kind, QStringLiteral("Latest.dat"));
        ASSERT_TRUE(bytes);
        QStringList fields{"OrgName"};
        if (kind.kind == RankedKind::Analyst)
            fields << "Researcher";
        const QStringList rest({"CodeNum", "PublishDate", "PublishPrice", "InvestGrade", "PredictMinPrice",
                                "PredictMaxPrice", "OrigDocLink", "ID"});
        EXPECT_EQ(packetFieldNames(*bytes), fields + rest);
        QSet<QString> grades, ids;
        int withoutDocument = 0;
        for (const PacketRecord& row : recordsOf(*bytes)) {
            const QString code = row.value("CodeNum").toString();
            SCOPED_TRACE(code.toStdString());
            const Security& share = shareOf(code);
            // The rating is not free: it must be the consensus of the forecast made from the same
            // seed, share and accounts.
            const CompanyForecast forecast = companyForecast(
                filesMarket().seed(), share, *companyAccounts(filesMarket(), share, Friday));
            EXPECT_EQ(row.value("InvestGrade").toString(), consensusName(forecast.consensus()));
            grades.insert(row.value("InvestGrade").toString());
            const QDate day = dateOf(row);
            EXPECT_TRUE(filesMarket().calendar().isTradingDay(day));
            EXPECT_GE(tradingDaysAgo(day), 1);
            EXPECT_LE(tradingDaysAgo(day), 30);
            const std::vector<DayBar>& bars = histories.of(code);
            // Bars hold prices in ticks and the packet in yuan. At 100 ticks to the yuan, a close
            // of 1234 is 12.34.
            const double close = double(bars[histories.indexOf(code, day)].close) / ticksPerYuan(share);
            EXPECT_DOUBLE_EQ(row.value("PublishPrice").toDouble(), close);
            // Either target price may be absent, so each check runs only when its values are
            // there.
            const QVariant lowest = row.value("PredictMinPrice"), highest = row.value("PredictMaxPrice");
            if (lowest.isValid()) {
                EXPECT_GT(lowest.toDouble(), close);
            }
            if (lowest.isValid() && highest.isValid()) {
                EXPECT_GE(highest.toDouble(), lowest.toDouble());
            }
            const QString document = row.value("OrigDocLink").toString();
            EXPECT_TRUE(document.isEmpty() || link.match(document).hasMatch()) << document.toStdString();
            withoutDocument += document.isEmpty() ? 1 : 0;
            const QString id = row.value("ID").toString();
            // The ID also serves as a file name in the same folder, as the read below shows.
            EXPECT_TRUE(isPlainId(id));
            ids.insert(id);
            const std::optional<QByteArray> points = SurveyFiles::shared().read(kind, id + QStringLiteral(".dat"));
            ASSERT_TRUE(points) << id.toStdString();
            const QString text = classlib::readDataPacket(*points).rows.at(0).value(0).toString();
            EXPECT_TRUE(text.contains(share.name) && text.contains(u"[模拟]")) << "the points come first";
        }
        // Both ratings must occur in each kind's list, and no third one.
        EXPECT_EQ(grades, QSet<QString>({"买入", "增持"}));
        EXPECT_GT(ids.size(), 10);
        // There are at least as many rows as different IDs, so this proves that at least one row
        // has a document.
        EXPECT_LT(withoutDocument, ids.size());
    }
}

TEST(InstSurveyFilesTest, UnknownNamesAndIdsAreNoFile)
{
    const SurveyFiles& files = SurveyFiles::shared();
    const QString analystId = files.records(surveyKinds[1], "Latest.dat").at(0).value("ID").toString();
    // In turn: a period past the last, a negative one, a name without extension, an ID nobody has,
    // a wrong extension, an empty name, and an analyst's ID asked in the institutions' folder.
    for (const QString& name : {QStringLiteral("4.dat"), QStringLiteral("-1.dat"), QStringLiteral("History"),
                                QStringLiteral("JG20990101-01-01.dat"), QStringLiteral("Latest.xml"),
                                QStringLiteral(".dat"), analystId + QStringLiteral(".dat")})
        EXPECT_FALSE(files.read(surveyKinds[0], name)) << name.toStdString();
    EXPECT_TRUE(files.read(surveyKinds[1], analystId.toLower() + QStringLiteral(".DAT"))) << "any letter case";
    EXPECT_EQ(files.read(surveyKinds[0], QStringLiteral("latest.dat")),
              files.read(surveyKinds[0], QStringLiteral("Latest.dat")));
}

// URL paths use forward slashes and any letter case. The escaped slash after the two dots must not
// lead out of the folder.
TEST(InstSurveyServerFiles, TheServerServesBothKindsOverHttp)
{
    TestServer server;
    for (const char* path : {"/KTLV/JGDCK/JG/0.dat", "/ktlv/jgdck/fxs/History.dat", "/KTLV/JGDCK/FXS/Latest.dat"})
        EXPECT_EQ(httpGet(server.httpPort(), path).statusLine, "HTTP/1.1 200 OK") << path;
    for (const char* path : {"/KTLV/JGDCK/JG/9.dat", "/KTLV/JGDCK/XX/0.dat", "/KTLV/JGDCK/JG/..%2F0.dat"})
        EXPECT_EQ(httpGet(server.httpPort(), path).statusLine, "HTTP/1.1 404 Not Found") << path;
}

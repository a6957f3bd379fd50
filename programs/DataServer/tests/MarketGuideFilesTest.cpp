/*
 * Checks the guide's lists and articles and the share capital files against the sources they must
 * agree with: the news tree, the company accounts and the capital changes. The fixture puts all
 * three groups of files in one ContentFiles and reads them as of a given moment, so a test can
 * compare two files of the same market or one file at two times. Rows of a list lead to their
 * articles through the ID, which is also the article's file name. The last test asks a running
 * server for the same kinds of file over HTTP.
 */
#include "DataServer/guidefiles/MarketGuideFiles.h"
#include "DataServer/guidefiles/MarketTexts.h"
#include "DataServer/guidefiles/ShareCapitalFiles.h"

#include "FilesMarket.h"
#include "PacketRecords.h"
#include "ServedInfoFiles.h"
#include "TestServer.h"
#include "WireReads.h"

#include "DataServer/files/CompanyAccounts.h"
#include "DataServer/market/TradingCalendar.h"
#include "DataServer/newsfiles/NewsFiles.h"
#include "DataServer/stockinfo/CapitalChanges.h"
#include "DataServer/stockinfo/CompanyTimeline.h"

#include <QSet>
#include <QUrl>

#include <gtest/gtest.h>

using namespace dataserver;
using namespace dataserver::test;

namespace {

// Late enough for the day's texts to be out.
const QDateTime guideMoment(Friday, QTime(23, 0), classlib::chinaZone());
// Compared as a whole with a file's field names, so the order counts too. The articles have these
// same fields with "content" after them.
const QStringList guideListFields = {"InfoTitle", "INFOPUBLDATE", "ID", "MEDIA", "AUTHOR"};

// Tries the market types in turn and returns the first security with the code, so types 10 and 0
// win over 11 and 1 if two share it. It throws when none matches, as a reference cannot stand for
// "not found".
const Security& guideSecurity(const char* code)
{
    for (const int type : {10, 0, 11, 1})
        if (const Security* security = filesMarket().universe().find(type, QString::fromLatin1(code)))
            return *security;
    throw std::runtime_error("no such security");
}

class MarketGuideFilesTest : public ::testing::Test {
protected:
    MarketGuideFilesTest()
    {
        addMarketGuideFiles(files_, filesMarket());
        addShareCapitalFiles(files_, filesMarket());
        // The news files are not under test here. They are added so that the guide's lists can be
        // compared with the news tree at the same moment.
        addNewsFiles(files_, filesMarket());
    }

    std::optional<QByteArray> read(const QString& path, const QDateTime& moment = guideMoment) const
    {
        return FilesAtMoment(files_, moment).read(path);
    }
    std::vector<PacketRecord> records(const QString& path) const
    {
        const std::optional<QByteArray> bytes = read(path);
        EXPECT_TRUE(bytes) << path.toStdString();
        // A missing file is reported once and then treated as having no rows, so the caller's
        // loops run over nothing instead of reading an empty optional.
        return bytes ? recordsOf(*bytes) : std::vector<PacketRecord>{};
    }

    // The article of a list's row: one record of the row's fields and its "content".
    void expectArticleOf(const QString& folder, const PacketRecord& row) const
    {
        // The folder must end in a backslash, since the ID is joined straight onto it.
        const QString path = folder + row.value("ID").toString() + QStringLiteral(".dat");
        const std::optional<QByteArray> article = read(path);
        ASSERT_TRUE(article) << path.toStdString();
        // Appends to a temporary copy, which leaves the shared field list unchanged.
        EXPECT_EQ(packetFieldNames(*article), QStringList(guideListFields) << "content");
        const std::vector<PacketRecord> fields = recordsOf(*article);
        ASSERT_EQ(fields.size(), 1u);
        for (const QString& name : guideListFields)
            EXPECT_EQ(fields[0].value(name), row.value(name)) << name.toStdString();
        // The word means "simulated": each article checked must say in its text that it is made
        // up, as the row titles do with their prefix.
        EXPECT_TRUE(fields[0].value("content").toString().contains(u"模拟"));
    }

    ContentFiles files_{QString()};
};

// Checks what the guide lists have in common. Equal times may follow each other, because only a
// later time after an earlier one breaks the order. An empty list passes, so a caller that depends
// on rows must check for them itself.
void expectNewestFirstBy(const std::vector<PacketRecord>& rows, const QDateTime& moment)
{
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const QDateTime published = rows[i].value("INFOPUBLDATE").toDateTime();
        EXPECT_LE(published, moment);
        if (i > 0) {
            EXPECT_LE(published, rows[i - 1].value("INFOPUBLDATE").toDateTime()) << "newest first";
        }
        EXPECT_TRUE(rows[i].value("InfoTitle").toString().startsWith(u"[模拟]"));
        EXPECT_FALSE(rows[i].value("MEDIA").toString().isEmpty());
        EXPECT_TRUE(rows[i].value("AUTHOR").toString().startsWith(rows[i].value("MEDIA").toString()));
        EXPECT_TRUE(isPlainId(rows[i].value("ID")));
    }
}

}  // namespace

TEST_F(MarketGuideFilesTest, TheMarketAnalysisIsTheMarketsNewsWithItsArticles)
{
    const std::optional<QByteArray> list = read(QStringLiteral("KTLV\\XGXT\\大盘导航\\DPFX.Dat"));
    ASSERT_TRUE(list);
    EXPECT_EQ(packetFieldNames(*list), guideListFields);
    const std::vector<PacketRecord> rows = recordsOf(*list);
    // The same news as the news tree lists it. That list spells two fields differently,
    // InfoPublDate and Media, hence the unlike names in the comparisons below.
    const std::vector<PacketRecord> news = records(QStringLiteral("KTLV\\GLZX\\指数\\NewsList.Dat"));
    ASSERT_GE(rows.size(), 10u);
    // Fatal, because the loop uses one index for both lists and would run past the end of the
    // shorter one.
    ASSERT_EQ(rows.size(), news.size());
    expectNewestFirstBy(rows, guideMoment);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].value("ID"), news[i].value("ID"));
        EXPECT_EQ(rows[i].value("InfoTitle"), news[i].value("InfoTitle"));
        EXPECT_EQ(rows[i].value("INFOPUBLDATE"), news[i].value("InfoPublDate"));
        EXPECT_EQ(rows[i].value("MEDIA"), news[i].value("Media"));
        expectArticleOf(QStringLiteral("KTLV\\XGXT\\大盘导航\\"), rows[i]);
    }
}

namespace {

// A list of the companies' texts and where the news tree keeps each company's.
struct CompanyGuideCase {
    const char16_t* folder;
    // The folder of the articles, inside the list's own folder.
    const char16_t* detailFolder;
    const char16_t* treeList;  // %1 the company's code
};
const CompanyGuideCase companyGuideCases[] = {
    {u"个股点评", u"个股点评明细", u"KTLV\\GLZX\\股票\\%1\\研报\\StockReportList.dat"},
    {u"公司新闻", u"公司新闻明细", u"KTLV\\GLZX\\股票\\%1\\%1.Dat"},
};

}  // namespace

// Every text of a company the market lists by name that is newer than the
// list's oldest is in the list, and each row is its company's text.
TEST_F(MarketGuideFilesTest, TheCompanyListsHoldTheLatestTextsOfTheListedCompanies)
{
    // Works in two directions. Each text found in the news tree that is newer than the list's last
    // row must be listed, and each listed ID must be found in the tree, which is shown by striking
    // it off until none is left.
    for (const CompanyGuideCase& guide : companyGuideCases) {
        SCOPED_TRACE(QString::fromUtf16(guide.folder).toStdString());
        const QString folder = QStringLiteral("KTLV\\XWZX\\证券市场\\股票市场\\%1\\").arg(QString::fromUtf16(guide.folder));
        const std::optional<QByteArray> list = read(folder + QStringLiteral("Latest.dat"));
        ASSERT_TRUE(list);
        EXPECT_EQ(packetFieldNames(*list), guideListFields);
        const std::vector<PacketRecord> rows = recordsOf(*list);
        // The list must be exactly full. Older texts are cut off at this length, which is why only
        // those newer than the last row can be demanded below.
        ASSERT_EQ(rows.size(), std::size_t(marketGuideListLength));
        expectNewestFirstBy(rows, guideMoment);
        // The IDs not yet matched to a company's text.
        QSet<QString> listed;
        for (const PacketRecord& row : rows) {
            const QString id = row.value("ID").toString();
            listed.insert(id);
            expectArticleOf(folder + QString::fromUtf16(guide.detailFolder) + u'\\', row);
        }
        // The rows run newest first, as just checked, so the last one is the oldest.
        const QDateTime oldest = rows.back().value("INFOPUBLDATE").toDateTime();
        int companies = 0;
        for (const Security& company : filesMarket().universe().securities()) {
            // Leaves out generated securities and all market types but 0 and 10. A row belonging
            // to one of those would stay in the set and fail the check at the end.
            if (company.generated || (company.marketType != 0 && company.marketType != 10))
                continue;
            ++companies;
            for (const PacketRecord& text : records(QString::fromUtf16(guide.treeList).arg(company.code))) {
                // In the company lists the ID is the six-digit code followed by the text's own ID,
                // so a text of 600000 has an ID that begins with 600000.
                const QString id = company.code + text.value("ID").toString();
                // Strictly newer: of several texts published at the same time as the last row,
                // some may have been cut off by the list's length.
                if (text.value("InfoPublDate").toDateTime() > oldest) {
                    EXPECT_TRUE(listed.contains(id)) << id.toStdString();
                }
                if (listed.contains(id)) {
                    // Cannot miss, because the set was filled from these same rows, so the
                    // iterator may be used unchecked.
                    const auto row =
                        std::ranges::find_if(rows, [&](const PacketRecord& r) { return r.value("ID") == id; });
                    EXPECT_EQ(row->value("InfoTitle"), text.value("InfoTitle"));
                    EXPECT_EQ(row->value("INFOPUBLDATE"), text.value("InfoPublDate"));
                    listed.remove(id);
                }
            }
        }
        // Guards against an empty pass: with few or no companies the loop above would have checked
        // next to nothing.
        EXPECT_GT(companies, 100);
        EXPECT_TRUE(listed.isEmpty()) << "each row a text of a listed company";
    }
}

TEST_F(MarketGuideFilesTest, ListsGrowWithTheClock)
{
    const QString list = QStringLiteral("KTLV\\XWZX\\证券市场\\股票市场\\公司新闻\\Latest.dat");
    const QDateTime morning(Friday, QTime(9, 0), classlib::chinaZone());
    // The same list as of 09:00, while records() below reads it as of 23:00.
    const std::optional<QByteArray> early = read(list, morning);
    ASSERT_TRUE(early);
    const std::vector<PacketRecord> rows = recordsOf(*early);
    expectNewestFirstBy(rows, morning);
    const std::vector<PacketRecord> late = records(list);
    ASSERT_FALSE(late.empty());
    const QString laterId = late.front().value("ID").toString();
    // The test needs a text published between the two moments. Without one, the check that its
    // article is missing in the morning would mean nothing.
    ASSERT_GT(late.front().value("INFOPUBLDATE").toDateTime(), morning);
    const QString item = QStringLiteral("KTLV\\XWZX\\证券市场\\股票市场\\公司新闻\\公司新闻明细\\") + laterId + ".dat";
    EXPECT_FALSE(read(item, morning)) << "not published by the morning";
    EXPECT_TRUE(read(item));
}

TEST_F(MarketGuideFilesTest, BadPathsUnknownIdsAndCodesAreNoFile)
{
    const std::vector<PacketRecord> news = records(QStringLiteral("KTLV\\XGXT\\大盘导航\\DPFX.Dat"));
    const std::vector<PacketRecord> reports =
        records(QStringLiteral("KTLV\\XWZX\\证券市场\\股票市场\\个股点评\\Latest.dat"));
    // Both lists must have rows, since real IDs from them are bent into the bad paths below.
    ASSERT_FALSE(news.empty() || reports.empty());
    const QString marketId = news.front().value("ID").toString();
    const QString reportId = reports.front().value("ID").toString();
    // An ID dated a day ahead: with Friday at 2024-06-14 it is 2024061500. Its text is not out at
    // the moment of reading, so it must not be served.
    const QString tomorrow = Friday.addDays(1).toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("00");
    const QString stockMarket = QStringLiteral("KTLV\\XWZX\\证券市场\\股票市场\\");
    // Each path differs from a good one in one respect or so: an unknown or future ID, no
    // extension, an extra folder, a ".." step, something after the file name, a code without a
    // text, a code that is no company's (999999, 510050), the other list's article folder, a
    // leading space, or a folder and file name with different codes.
    for (const QString& path : {
             QStringLiteral("KTLV\\XGXT\\大盘导航\\1234567890.dat"),
             QStringLiteral("KTLV\\XGXT\\大盘导航\\") + tomorrow + QStringLiteral(".dat"),
             QStringLiteral("KTLV\\XGXT\\大盘导航\\") + marketId,
             QStringLiteral("KTLV\\XGXT\\大盘导航\\x\\DPFX.Dat"),
             QStringLiteral("KTLV\\XGXT\\大盘导航\\..\\大盘导航\\DPFX.Dat"),
             stockMarket + QStringLiteral("个股点评\\Latest.dat\\x"),
             stockMarket + QStringLiteral("个股点评\\个股点评明细\\") + reportId.left(6) + QStringLiteral(".dat"),
             stockMarket + QStringLiteral("个股点评\\个股点评明细\\999999") + reportId.mid(6) + QStringLiteral(".dat"),
             stockMarket + QStringLiteral("个股点评\\个股点评明细\\510050") + reportId.mid(6) + QStringLiteral(".dat"),
             stockMarket + QStringLiteral("个股点评\\个股点评明细\\") + reportId.left(6) + tomorrow + QStringLiteral(".dat"),
             stockMarket + QStringLiteral("个股点评\\公司新闻明细\\") + reportId + QStringLiteral(".dat"),
             stockMarket + QStringLiteral("个股点评\\个股点评明细\\ ") + reportId + QStringLiteral(".dat"),
             stockMarket + QStringLiteral("公司点评\\Latest.dat"),
             stockMarket + QStringLiteral("Latest.dat"),
             QStringLiteral("KTLV\\F9GG\\股东股本\\股本结构\\600000\\000001.dat"),
             QStringLiteral("KTLV\\F9GG\\股东股本\\股本结构\\999999\\999999.dat"),
             QStringLiteral("KTLV\\F9GG\\股东股本\\股本结构\\510050\\510050.dat"),
             QStringLiteral("KTLV\\F9GG\\股东股本\\股本结构\\000001\\000001.dat\\x"),
             QStringLiteral("KTLV\\F9GG\\股东股本\\股本结构\\600000"),
             QStringLiteral("KTLV\\F9GG\\股东股本\\600000\\600000.dat"),
             QStringLiteral("KTLV\\F9GG\\股东股本\\股本结构\\..\\600000\\600000.dat"),
         })
        EXPECT_FALSE(read(path)) << path.toStdString();
    // The counterpart to the refusals: the market ID refused above without its extension is found
    // once it has one. So those paths failed for their form and not for a wrong ID.
    EXPECT_TRUE(read(QStringLiteral("ktlv/xgxt/大盘导航/") + marketId + QStringLiteral(".DAT"))) << "any letter case";
    EXPECT_TRUE(read(QStringLiteral("KTLV\\F9GG\\股东股本\\股本结构\\000001\\000001.Dat")));
}

// The historical intraday chart takes the first record not after the day shown.
TEST_F(MarketGuideFilesTest, ShareCapitalIsTheCompanyTablesNewestFirst)
{
    const QDateTime moment(Friday, QTime(10, 0), classlib::chinaZone());
    // One day for all companies, taken from the calendar. Each company's oldest row must carry it.
    const QDate listed = listingDay(filesMarket().calendar());
    // The last two are B shares, which swap the columns checked further down.
    for (const char* code : {"600000", "000001", "300750", "900901", "200011"}) {
        SCOPED_TRACE(code);
        const Security& company = guideSecurity(code);
        // A single arg() fills both places marked %1, so folder and file name get the same code.
        const QString path =
            QStringLiteral("KTLV\\F9GG\\股东股本\\股本结构\\%1\\%1.dat").arg(QLatin1String(code));
        const std::optional<QByteArray> file = read(path, moment);
        ASSERT_TRUE(file);
        EXPECT_EQ(packetFieldNames(*file), QStringList({"变动日期", "总股本", "流通A股", "B股"}));
        const std::vector<PacketRecord> rows = recordsOf(*file);
        const std::vector<CapitalChange> changes = capitalChanges(filesMarket(), company, Friday);
        ASSERT_EQ(rows.size(), changes.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // capitalChanges runs oldest first and the file newest first, so the index is
            // mirrored: with three changes, row 0 is compared with change 2 and row 2 with change
            // 0.
            const CapitalChange& change = changes[changes.size() - 1 - i];
            EXPECT_EQ(rows[i].value("变动日期").toDateTime().date(), change.date);
            EXPECT_EQ(rows[i].value("总股本").toLongLong(), change.capital.total);
            EXPECT_EQ(rows[i].value("流通A股").toLongLong(), change.capital.aShares);
            EXPECT_EQ(rows[i].value("B股").toLongLong(), change.capital.bShares);
            if (i > 0) {
                // Strictly earlier, unlike the text lists: no two rows may share a date.
                EXPECT_LT(rows[i].value("变动日期").toDateTime(), rows[i - 1].value("变动日期").toDateTime());
            }
        }
        // The newest is the company tables' of the day, its circulating shares the market's.
        const CompanyAccounts accounts = *companyAccounts(filesMarket(), company, Friday);
        // Decides which column holds the circulating shares. The other one must be 0, so a company
        // has either A or B shares in its newest row, not both.
        const bool bShare = company.marketType == 1 || company.marketType == 11;
        EXPECT_EQ(rows.front().value("总股本").toLongLong(), accounts.totalShares);
        EXPECT_EQ(rows.front().value(bShare ? "B股" : "流通A股").toLongLong(), company.circulatingShares);
        EXPECT_EQ(rows.front().value(bShare ? "流通A股" : "B股").toLongLong(), 0);
        // The oldest opens the history, so that every day of it finds its capital.
        EXPECT_EQ(rows.back().value("变动日期").toDateTime().date(), listed);
        // The information pages' capital changes are the same.
        const std::vector<PacketRecord> served =
            recordsOf(*ServedInfoFiles::shared().read(QStringLiteral("股本结构变化列表\\%1.dat").arg(code)));
        // Fatal for the sake of the loop below, which uses one index for both files.
        ASSERT_EQ(served.size(), rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(served[i].value("变动日期"), rows[i].value("变动日期"));
            EXPECT_EQ(served[i].value("总股本"), rows[i].value("总股本"));
        }
    }
}

TEST(MarketGuideServerFiles, TheFilesTravelByHttpAndBadOnesAre404)
{
    TestServer server;
    const auto get = [&](const QString& path) {
        // Slashes are kept and everything else unusual is encoded as UTF-8 bytes, including the
        // percent sign itself. The "%2E%2E.dat" below is thus sent as "%252E%252E.dat", and
        // decoding once gives back the literal name, not "..".
        return httpGet(server.httpPort(), QUrl::toPercentEncoding(path, "/"));
    };
    for (const QString& path : {QStringLiteral("/KTLV/XGXT/大盘导航/DPFX.Dat"),
                                QStringLiteral("/KTLV/XWZX/证券市场/股票市场/个股点评/Latest.dat"),
                                QStringLiteral("/KTLV/XWZX/证券市场/股票市场/公司新闻/Latest.dat"),
                                QStringLiteral("/KTLV/F9GG/股东股本/股本结构/600000/600000.dat")})
        EXPECT_EQ(get(path).statusLine, "HTTP/1.1 200 OK") << path.toStdString();
    // An ID that stands for no date, an unknown company, a code with a space in it and an encoded
    // dot name. Each must end in a plain 404 status line, as for a file that does not exist.
    for (const QString& path : {QStringLiteral("/KTLV/XGXT/大盘导航/0000000000.dat"),
                                QStringLiteral("/KTLV/F9GG/股东股本/股本结构/999999/999999.dat"),
                                QStringLiteral("/KTLV/F9GG/股东股本/股本结构/60 0000/60 0000.dat"),
                                QStringLiteral("/KTLV/XWZX/证券市场/股票市场/公司新闻/公司新闻明细/%2E%2E.dat")})
        EXPECT_EQ(get(path).statusLine, "HTTP/1.1 404 Not Found") << path.toStdString();
}

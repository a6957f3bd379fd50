/*
 * Tests the generated news tree: lists of items per share, fund, bond, industry and index, and the
 * text file of each item. Helpers draw a sample of securities and boards from the shared test
 * market and turn them into list paths. Some tests call newsTreeFile with a moment of their own to
 * check what is published by then; others read through ContentFiles, where the market's clock
 * decides. The last fixture asks a running server for the same paths over its own protocol and
 * over HTTP, including paths it must refuse.
 */
#include "DataServer/ContentFiles.h"
#include "DataServer/newsfiles/NewsFiles.h"
#include "DataServer/newsfiles/NewsLists.h"
#include "DataServer/newsfiles/NewsText.h"

#include "ContentReads.h"
#include "FilesMarket.h"
#include "TestServer.h"
#include "WireReads.h"

#include "ZorCommandKey/HqCommandType.h"
#include "ZorCompresse100/CompressedStreams.h"
#include "classlib/ChinaClock.h"

#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

using namespace dataserver;
using namespace dataserver::test;
using namespace ZorCommandKey;

namespace {

constexpr qsizetype newsSampleSize = 10;
// A fixed day for the tests that pass their own moment. Reads through files_ depend on the
// market's clock instead.
const QDate newsTestDay(2026, 12, 16);
// After every item of the test day is published.
const QDateTime newsTestDayEnd(newsTestDay, QTime(23, 59, 59), classlib::chinaZone());

// About newsSampleSize securities of the market types, spread over the market.
std::vector<const Security*> newsSample(std::initializer_list<int> marketTypes)
{
    std::vector<const Security*> all;
    // The loop variable must be a reference: the addresses stored below point into the universe
    // itself and would dangle if they were those of copies.
    for (const Security& security : filesMarket().universe().securities())
        if (std::find(marketTypes.begin(), marketTypes.end(), security.marketType) != marketTypes.end())
            all.push_back(&security);
    std::vector<const Security*> sample;
    // The step rounds down, so the sample can be larger than asked: 2345 securities give a step of
    // 234 and 11 picks, 19 give a step of 1 and all 19. max keeps the step from being 0, which
    // would loop forever on a short list.
    const qsizetype step = std::max<qsizetype>(1, qsizetype(all.size()) / newsSampleSize);
    for (qsizetype i = 0; i < qsizetype(all.size()); i += step)
        sample.push_back(all[i]);
    return sample;
}

std::vector<const Board*> newIndustrySample()
{
    std::vector<const Board*> boards = filesMarket().boards().boardsOfKind(BoardKind::NewIndustry);
    // min only lets the list shrink. Resizing a shorter list to 5 would fill it up with null
    // pointers.
    boards.resize(std::min<std::size_t>(boards.size(), 5));
    return boards;
}

struct NewsKindFolder {
    const char16_t* word;
    std::initializer_list<int> marketTypes;
};
// Funds and bonds have one list for each security. Shares are handled apart in sampledNewsLists,
// because they have two folders and further lists below one of them.
const NewsKindFolder fundAndBondNewsFolders[] = {{u"基金", {2, 12}}, {u"债券", {3, 4, 5, 6, 13, 14, 15, 16}}};

// The path of the news tree's components, as the terminal spells it.
QString newsPath(const QStringList& components)
{
    return QStringLiteral("KTLV\\GLZX\\") + components.join(u'\\');
}

// A news list's folder below KTLV\GLZX\ and the list's name in it.
struct NewsListPath {
    QStringList folder;
    QString list;

    QString path() const { return newsPath(folder + QStringList{list}); }
    // An item lies in the same folder as the list that names it, under its ID.
    QString item(const QString& id) const { return newsPath(folder + QStringList{id + QStringLiteral(".Dat")}); }
    // newsTreeFile is called with the parts below KTLV\GLZX in folded case, so a list named
    // 600000.Dat is passed as 600000.dat.
    QStringList components() const { return (folder + QStringList{list}).join(u'/').toCaseFolded().split(u'/'); }
};

std::vector<NewsListPath> sampledNewsLists()
{
    std::vector<NewsListPath> lists{{{QStringLiteral("指数")}, QStringLiteral("NewsList.Dat")}};
    // Each share gives four lists: one in either share folder, then notices and reports, which
    // exist below the first folder only.
    for (const Security* share : newsSample({0, 10, 1, 11})) {
        const QString code = share->code;
        for (const char16_t* word : {u"股票", u"股票2"})
            lists.push_back({{QString::fromUtf16(word), code}, code + QStringLiteral(".Dat")});
        lists.push_back({{QStringLiteral("股票"), code, QStringLiteral("公告")}, QStringLiteral("StockNoticeList.dat")});
        lists.push_back({{QStringLiteral("股票"), code, QStringLiteral("研报")}, QStringLiteral("StockReportList.dat")});
    }
    for (const NewsKindFolder& kind : fundAndBondNewsFolders)
        for (const Security* security : newsSample(kind.marketTypes))
            lists.push_back({{QString::fromUtf16(kind.word), security->code}, security->code + QStringLiteral(".Dat")});
    // An industry folder is named by the board's oldSubId here. The board's name works as well,
    // which a later test checks.
    for (const Board* board : newIndustrySample())
        lists.push_back({{QStringLiteral("行业"), board->oldSubId}, board->oldSubId + QStringLiteral(".dat")});
    return lists;
}

std::vector<QVariantList> newsRows(const QByteArray& bytes, const QStringList& fields)
{
    // Values come out in the order of the fields asked for, whatever the order in the file, so
    // callers can use fixed positions.
    classlib::ClientDataSet data = loadPacket(bytes);
    std::vector<QVariantList> rows;
    for (data.first(); !data.eof(); data.next()) {
        QVariantList row;
        for (const QString& field : fields)
            row << data.fieldByName(field).value();
        rows.push_back(row);
    }
    return rows;
}

// The tests rely on these positions: row[0] is the title, row[1] the time as a Delphi number,
// row[2] the medium and row[3] the ID.
const QStringList newsListFields{"InfoTitle", "InfoPublDate", "Media", "ID"};

class NewsFilesTest : public testing::Test {
protected:
    // The members exist before this body runs, so files_ is ready when the news files are added to
    // it.
    NewsFilesTest() { addNewsFiles(files_, filesMarket()); }

    ContentFiles::File read(const QString& path) const { return files_.read(path, AnySize); }

    TestContent content_;
    ContentFiles files_{content_.folder()};
};

TEST_F(NewsFilesTest, EveryListHoldsTenToTwentyItemsNewestFirstUpToItsDay)
{
    // Midnight after the test day serves as the time before the first row. The newest item must
    // then fall on the test day or earlier.
    const QDateTime dayEnd(newsTestDay.addDays(1), QTime(0, 0), classlib::chinaZone());
    for (const NewsListPath& list : sampledNewsLists()) {
        SCOPED_TRACE(list.path().toStdString());
        const std::optional<QByteArray> bytes = newsTreeFile(filesMarket(), list.components(), newsTestDayEnd);
        ASSERT_TRUE(bytes);
        const std::vector<QVariantList> rows = newsRows(*bytes, newsListFields);
        EXPECT_GE(rows.size(), 10u);
        EXPECT_LE(rows.size(), 20u);
        QSet<QString> ids;
        QDateTime previous = dayEnd;
        for (const QVariantList& row : rows) {
            const QDateTime published = classlib::fromDelphiDateTime(row[1].toDouble());
            // Strictly less, so two items of one list may not share a publishing time.
            EXPECT_LT(published, previous);
            previous = published;
            EXPECT_FALSE(row[0].toString().isEmpty());
            EXPECT_FALSE(row[2].toString().isEmpty());
            const QString id = row[3].toString();
            // Each ID has to parse back into a key, because the item's file is found by the ID
            // alone.
            EXPECT_TRUE(NewsItemKey::fromId(id)) << id.toStdString();
            EXPECT_FALSE(ids.contains(id));
            ids.insert(id);
        }
    }
}

// The first sampled list with an item published on the test day, and that item.
struct NewsOfTheDay {
    NewsListPath list;
    QString id;
    QDateTime published;
};

std::optional<NewsOfTheDay> newsOfTheTestDay()
{
    for (const NewsListPath& list : sampledNewsLists()) {
        const std::optional<QByteArray> bytes = newsTreeFile(filesMarket(), list.components(), newsTestDayEnd);
        for (const QVariantList& row : newsRows(bytes.value_or(QByteArray()), newsListFields)) {
            const QDateTime published = classlib::fromDelphiDateTime(row[1].toDouble());
            // Lists run from newest to oldest, so the first match is the latest item of the test
            // day in that list.
            if (published.date() == newsTestDay)
                return NewsOfTheDay{list, row[3].toString(), published};
        }
    }
    return std::nullopt;
}

TEST_F(NewsFilesTest, AnItemPublishedLaterThanNowIsNeitherListedNorServed)
{
    const std::optional<NewsOfTheDay> news = newsOfTheTestDay();
    ASSERT_TRUE(news);
    // The list's own name is cut off and the item's file put in its place: folder, code and
    // 600000.dat become folder, code and the ID with .dat. For notices and reports the folder has
    // three parts, hence the use of its size.
    const QStringList itemPath = news->list.components().mid(0, news->list.folder.size())
                                 << news->id + QStringLiteral(".dat");
    const auto listedIds = [&](const QDateTime& now) {
        const std::optional<QByteArray> bytes = newsTreeFile(filesMarket(), news->list.components(), now);
        QStringList ids;
        for (const QVariantList& row : newsRows(bytes.value(), {"ID"}))
            ids << row[0].toString();
        return ids;
    };
    // One second is enough to hide the item, both from the list and as a file. At its exact
    // publishing time it is there, so the limit is inclusive.
    const QDateTime before = news->published.addSecs(-1);
    EXPECT_FALSE(listedIds(before).contains(news->id));
    EXPECT_FALSE(newsTreeFile(filesMarket(), itemPath, before));
    EXPECT_TRUE(listedIds(news->published).contains(news->id));
    EXPECT_TRUE(newsTreeFile(filesMarket(), itemPath, news->published));
}

TEST_F(NewsFilesTest, AtHalfPastNineNoListHoldsALaterItem)
{
    // An item published exactly at 9:30 may be listed. The list must also exist this early, filled
    // with items from before.
    const QDateTime halfPastNine(newsTestDay, QTime(9, 30), classlib::chinaZone());
    for (const NewsListPath& list : sampledNewsLists()) {
        SCOPED_TRACE(list.path().toStdString());
        const std::optional<QByteArray> bytes = newsTreeFile(filesMarket(), list.components(), halfPastNine);
        ASSERT_TRUE(bytes);
        for (const QVariantList& row : newsRows(*bytes, newsListFields))
            EXPECT_LE(classlib::fromDelphiDateTime(row[1].toDouble()), halfPastNine) << row[3].toString().toStdString();
    }
}

TEST_F(NewsFilesTest, EveryIdOfAListOpensAsItsItemWithContent)
{
    for (const NewsListPath& list : sampledNewsLists()) {
        SCOPED_TRACE(list.path().toStdString());
        // List and items are both read through files_, so an ID is opened just as a client would
        // do it after reading the list.
        const ContentFiles::File listFile = read(list.path());
        ASSERT_EQ(listFile.outcome, ContentFiles::Outcome::Found);
        for (const QVariantList& row : newsRows(listFile.bytes, newsListFields)) {
            const ContentFiles::File item = read(list.item(row[3].toString()));
            ASSERT_EQ(item.outcome, ContentFiles::Outcome::Found) << row[3].toString().toStdString();
            const std::vector<QVariantList> records = newsRows(item.bytes, newsListFields + QStringList{"content"});
            ASSERT_EQ(records.size(), 1u);
            // The item repeats the four list fields before its content. Were they to differ, an
            // opened item would show another title or time than the list.
            EXPECT_EQ(records[0].first(4), row);
            const QString content = records[0][4].toString();
            // Three paragraphs joined by single breaks would have only two of them, so more than
            // bare joining is required.
            EXPECT_GE(content.count(u'\n'), 3);
            // Title and content must both say that the news is simulated, so that made-up items
            // can't be taken for real ones.
            EXPECT_TRUE(row[0].toString().startsWith(u"[模拟]"));
            EXPECT_TRUE(content.contains(u"模拟"));
        }
    }
}

TEST_F(NewsFilesTest, SharesHaveTheSameNewsInBothFolders)
{
    for (const Security* share : newsSample({0, 10, 1, 11})) {
        const QString code = share->code;
        const ContentFiles::File chart = read(newsPath({QStringLiteral("股票"), code, code + QStringLiteral(".Dat")}));
        const ContentFiles::File table = read(newsPath({QStringLiteral("股票2"), code, code + QStringLiteral(".Dat")}));
        ASSERT_EQ(chart.outcome, ContentFiles::Outcome::Found);
        EXPECT_EQ(chart.bytes, table.bytes) << code.toStdString();
        // The newest item stands for the rest: its file must also be equal in both folders.
        const QString id = newsRows(chart.bytes, {"ID"}).front().front().toString();
        EXPECT_EQ(read(newsPath({QStringLiteral("股票"), code, id + QStringLiteral(".Dat")})).bytes,
                  read(newsPath({QStringLiteral("股票2"), code, id + QStringLiteral(".Dat")})).bytes);
    }
}

TEST_F(NewsFilesTest, TheSameSeedGivesTheSameTexts)
{
    const Security* share = newsSample({10}).front();
    // The subject is put together by hand, which lets the text functions be called without the
    // market or the file tree. Together with the seed it decides what is written.
    const NewsSubject subject{NewsTopic::SecurityNews, quint64(share->codeNumber()), share->name, share->code,
                              QStringLiteral("银行")};
    const NewsItemKey first = latestNews(MarketSeed, subject, newsTestDayEnd).front();
    // Day and serial pick one item of the subject. Making it twice must give the same title, time
    // and content, as nothing is stored between requests for the list and the item.
    const NewsText text = newsText(MarketSeed, subject, first.day, first.serial);
    const NewsText again = newsText(MarketSeed, subject, first.day, first.serial);
    EXPECT_EQ(text.title, again.title);
    EXPECT_EQ(text.published, again.published);
    EXPECT_EQ(text.content(), again.content());
    EXPECT_GE(text.paragraphs.size(), 3);
    EXPECT_LE(text.paragraphs.size(), 5);
    EXPECT_EQ(newsListFile(MarketSeed, subject, newsTestDayEnd), newsListFile(MarketSeed, subject, newsTestDayEnd));
    // The next seed must change the list, which shows that the seed really enters into the text.
    EXPECT_NE(newsListFile(MarketSeed, subject, newsTestDayEnd), newsListFile(MarketSeed + 1, subject, newsTestDayEnd));
}

TEST_F(NewsFilesTest, AnUnknownCodeFolderOrIdIsNoFile)
{
    const QString share = newsSample({10}).front()->code;
    const QString fund = newsSample({2, 12}).front()->code;
    // The day comes from the market's clock and not from newsTestDay, because these paths are read
    // through files_.
    const QDate today = filesMarket().clock().now().time.date();
    const QString tomorrow = today.addDays(1).toString(u"yyyyMMdd");
    // An ID is the date in eight digits and a serial in two. Going back newsDaysKept days lands
    // just outside the days kept, so even serial 00 has no file.
    const QString longAgo = today.addDays(-newsDaysKept).toString(u"yyyyMMdd");
    const QString shareNews = QStringLiteral("KTLV\\GLZX\\股票\\") + share + u'\\';
    // The first paths put a code in a folder of another kind or use one that is not listed. Then
    // come lists in folders that lack them, a wrong extension and the bare folder. The IDs fail by
    // date, by serial 99, by month 13, by having nine digits or by not being digits. The last
    // three misplace the index list or name an unknown industry.
    const QStringList paths{
        QStringLiteral("KTLV\\GLZX\\股票\\") + fund + u'\\' + fund + QStringLiteral(".Dat"),
        QStringLiteral("KTLV\\GLZX\\基金\\") + share + u'\\' + share + QStringLiteral(".Dat"),
        QStringLiteral("KTLV\\GLZX\\股票\\999999\\999999.Dat"),
        QStringLiteral("KTLV\\GLZX\\权证\\580000\\580000.Dat"),
        QStringLiteral("KTLV\\GLZX\\新闻\\") + share + u'\\' + share + QStringLiteral(".Dat"),
        QStringLiteral("KTLV\\GLZX\\股票2\\") + share + QStringLiteral("\\公告\\StockNoticeList.dat"),
        QStringLiteral("KTLV\\GLZX\\基金\\") + fund + QStringLiteral("\\公告\\StockNoticeList.dat"),
        shareNews + QStringLiteral("公告\\StockReportList.dat"),
        shareNews + QStringLiteral("公告\\NewsList.Dat"),
        shareNews + QStringLiteral("NewsList.Dat"),
        shareNews + fund + QStringLiteral(".Dat"),
        shareNews + share + QStringLiteral(".txt"),
        shareNews.chopped(1),
        shareNews + tomorrow + QStringLiteral("00.Dat"),
        shareNews + longAgo + QStringLiteral("00.Dat"),
        shareNews + today.toString(u"yyyyMMdd") + QStringLiteral("99.Dat"),
        shareNews + QStringLiteral("2026133100.Dat"),
        shareNews + QStringLiteral("202612160.Dat"),
        shareNews + QStringLiteral("abc.Dat"),
        QStringLiteral("KTLV\\GLZX\\指数\\") + share + QStringLiteral("\\NewsList.Dat"),
        QStringLiteral("KTLV\\GLZX\\行业\\没有的行业\\没有的行业.dat"),
        QStringLiteral("KTLV\\GLZX\\NewsList.Dat"),
    };
    for (const QString& path : paths)
        EXPECT_EQ(read(path).outcome, ContentFiles::Outcome::NoFile) << path.toStdString();
}

TEST_F(NewsFilesTest, TheIndustryListNamesEachNewIndustryBoardAsItsNewsFolder)
{
    const ContentFiles::File list = read(QStringLiteral("KTLV\\XWZX\\行业经济\\NewHYList.Dat"));
    ASSERT_EQ(list.outcome, ContentFiles::Outcome::Found);
    const std::vector<QVariantList> rows = newsRows(list.bytes, {"IndustryCode", "IndustryName", "HYSecuCode"});
    const std::vector<const Board*> boards = filesMarket().boards().boardsOfKind(BoardKind::NewIndustry);
    // The sizes must match before the loop, which uses one index for both lists and so also fixes
    // the order of the rows.
    ASSERT_EQ(rows.size(), boards.size());
    for (std::size_t i = 0; i < boards.size(); ++i) {
        // The code a client gets here is the oldSubId, the same word that names the board's news
        // folder.
        EXPECT_EQ(rows[i], (QVariantList{boards[i]->oldSubId, boards[i]->name, boards[i]->indexCode}));
        const QString code = rows[i][0].toString();
        const ContentFiles::File byCode = read(newsPath({QStringLiteral("行业"), code, code + QStringLiteral(".dat")}));
        EXPECT_EQ(byCode.outcome, ContentFiles::Outcome::Found) << code.toStdString();
        // The folder may be named by the industry's name too and must then hold the very same
        // bytes.
        const QString name = boards[i]->name;
        EXPECT_EQ(read(newsPath({QStringLiteral("行业"), name, name + QStringLiteral(".dat")})).bytes, byCode.bytes)
            << name.toStdString();
    }
}

// The news tree through both ports of a running server.
class NewsOverTheWireTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Puts a real file where the paths with parent folders lead. Without it they would be
        // answered as missing even if the server followed them.
        server_.content().write(QStringLiteral("Config/SysList.dat"), "not to be reached");
        client_.logIn(QString::fromLatin1(Active));
    }

    qpl::TDFieldSet download(const QString& path, bool compress)
    {
        return client_.ask(QStringLiteral("FILE"), 1, fileRequest(path, compress), 3);
    }

    TestServer server_;
    // Declared after server_, since the port is known only once the server exists.
    RawClient client_{server_.port()};
};

QString shippedShanghaiShare()
{
    // Takes the first share of market type 10 from the shipped list. An empty code comes back if
    // there is none.
    for (const Security& security : Universe::shippedList())
        if (security.marketType == 10)
            return security.code;
    return {};
}

TEST_F(NewsOverTheWireTest, AChineseListPathIsServedCompressedAndOverHttp)
{
    const QString code = shippedShanghaiShare();
    const qpl::TDFieldSet reply = download(newsPath({QStringLiteral("股票"), code, code + QStringLiteral(".Dat")}), true);
    ASSERT_EQ(reply.GetUInt32("ErrCode"), static_cast<std::uint32_t>(GFE_NoError));
    EXPECT_EQ(reply.GetUInt32("Compressed"), 1u);
    // The unpacked bytes are kept as the reference for the HTTP answers below, which must carry
    // the list uncompressed.
    const QByteArray list = ZorCompresse100::UnzipStrm(reply.GetBytes("Data"));
    EXPECT_GE(loadPacket(list).recordCount(), 10);

    // The folder name is sent as the percent form of its UTF-8 bytes: %E8%82%A1%E7%A5%A8.
    const QByteArray word = QStringLiteral("股票").toUtf8().toPercentEncoding();
    const QByteArray number = code.toLatin1();
    // The first target uses plain slashes, the second has %5C for backslashes and a lower-case
    // extension. Both must lead to the same list.
    for (const QByteArray& target : {"/KTLV/GLZX/" + word + '/' + number + '/' + number + ".Dat",
                                     "/KTLV%5CGLZX%5C" + word + "%5C" + number + "%5C" + number + ".dat"}) {
        const HttpResponse response = httpGet(server_.httpPort(), target);
        EXPECT_EQ(response.statusLine, "HTTP/1.1 200 OK") << target.constData();
        EXPECT_EQ(response.body, list) << target.constData();
    }
}

TEST_F(NewsOverTheWireTest, ParentFoldersSlashesAndControlCharactersAreRefusedOnBothPorts)
{
    const QString code = shippedShanghaiShare();
    // This folder has four parts, so four parent steps lead to the content root. A single step
    // followed by the code again would lead back to a list that exists, which means the server
    // must refuse the step itself and not just what it reaches.
    const QString folder = newsPath({QStringLiteral("股票"), code});
    // %1 stands for the code.
    const QStringList tails{QStringLiteral("\\..\\..\\..\\..\\Config\\SysList.dat"), QStringLiteral("\\..\\%1.Dat"),
                            QStringLiteral("/../%1\\%1.Dat"),  QStringLiteral("\\\\%1.Dat"),
                            QStringLiteral("\\%1.Dat\u0001"),  QStringLiteral("\u0000\\%1.Dat"),
                            QStringLiteral("\\\t%1.Dat")};
    for (const QString& tail : tails) {
        const QString path = folder + tail.arg(code);
        const qpl::TDFieldSet reply = download(path, false);
        EXPECT_EQ(reply.GetUInt32("ErrCode"), static_cast<std::uint32_t>(GFE_NoFile)) << path.toStdString();
        // A refusal has no Data field at all, not even an empty one.
        EXPECT_FALSE(reply.IsHasField("Data"));
    }
    const QByteArray word = QStringLiteral("股票").toUtf8().toPercentEncoding();
    const QByteArray number = code.toLatin1();
    const QByteArray base = "/KTLV/GLZX/" + word + '/' + number;
    // The same kinds of path in HTTP form: parent folders written as %2E%2E or between %2F, a
    // doubled slash, and the control characters 1, 0 and 9. They are refused after decoding too,
    // with the answer given for a missing file.
    for (const QByteArray& target : {base + "/%2E%2E/%2E%2E/%2E%2E/%2E%2E/Config/SysList.dat",
                                     base + "%2F..%2F" + number + '/' + number + ".Dat",
                                     base + "//" + number + ".Dat", base + '/' + number + ".Dat%01",
                                     base + "%00/" + number + ".Dat", base + "/%09" + number + ".Dat"}) {
        EXPECT_EQ(httpGet(server_.httpPort(), target).statusLine, "HTTP/1.1 404 Not Found") << target.constData();
    }
}

}  // namespace

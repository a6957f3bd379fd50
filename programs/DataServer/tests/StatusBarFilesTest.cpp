/*
 * Reads the status bar's two kinds of content, the scrolling marquee and the message list, as a
 * terminal would at a chosen moment, and checks their records. The fixture registers the status
 * bar files and the news files in one set, because marquee news must be the same items the index
 * news folder serves. Tests go from a list to its records and, by ID, to the item files. The last
 * test asks a running server over HTTP instead, to see its own port in the advertising address.
 */
#include "DataServer/shellfiles/StatusBarFiles.h"

#include "FilesMarket.h"
#include "PacketRecords.h"
#include "TestServer.h"
#include "WireReads.h"

#include "DataServer/newsfiles/NewsFiles.h"

#include <QSet>
#include <QUrl>

#include <gtest/gtest.h>

using namespace dataserver;
using namespace dataserver::test;

namespace {

const QString marqueeWebBase = QStringLiteral("http://127.0.0.1:9101");
// A trading Friday at 10:00, after some of the day's market news.
const QDateTime marqueeMoment(Friday, QTime(10, 0, 30), classlib::chinaZone());

const QString marqueeFolder = QStringLiteral("KTLV\\资讯中心走马灯\\");
const QString messageList = QStringLiteral("KTLV\\消息中心\\DataList.dat");

class StatusBarFilesTest : public ::testing::Test {
protected:
    StatusBarFilesTest()
    {
        addStatusBarFiles(files_, filesMarket(), [] { return marqueeWebBase; });
        addNewsFiles(files_, filesMarket());
    }

    // An empty optional means that the path is no file at that moment; the tests use it both to
    // find content and to prove refusals.
    std::optional<QByteArray> read(const QString& path, const QDateTime& moment = marqueeMoment) const
    {
        return FilesAtMoment(files_, moment).read(path);
    }

    // A missing list gives an empty vector instead of a failure, so the count of records is what
    // shows it.
    std::vector<PacketRecord> marquee(const QString& name = QStringLiteral("DataList_50.dat")) const
    {
        const std::optional<QByteArray> list = read(marqueeFolder + name);
        return list ? recordsOf(*list) : std::vector<PacketRecord>{};
    }

    ContentFiles files_{QString()};
};

// Keeps the packet's order, so news picked out by type 1 stays newest first.
std::vector<PacketRecord> ofType(const std::vector<PacketRecord>& records, int type)
{
    std::vector<PacketRecord> typed;
    for (const PacketRecord& record : records)
        if (record.value(QStringLiteral("Type")).toInt() == type)
            typed.push_back(record);
    return typed;
}

}  // namespace

TEST_F(StatusBarFilesTest, TheMarqueeScrollsTheMarketNewsPublishedByNow)
{
    const std::optional<QByteArray> list = read(marqueeFolder + QStringLiteral("DataList_50.dat"));
    ASSERT_TRUE(list);
    EXPECT_EQ(packetFieldNames(*list),
              QStringList({"ID", "InfoTitle", "Type", "TypeName", "Media", "InfoPublDate"}));
    const std::vector<PacketRecord> news = ofType(recordsOf(*list), 1);
    ASSERT_GE(news.size(), 5u);
    const std::vector<PacketRecord> index = recordsOf(*read(QStringLiteral("KTLV\\GLZX\\指数\\NewsList.Dat")));
    // The news rows must be the leading part of the index list: row 0 against row 0, and so on,
    // with no item skipped.
    for (std::size_t i = 0; i < news.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(news[i].value("ID"), index[i].value("ID")) << "the index news, newest first";
        EXPECT_TRUE(news[i].value("InfoTitle").toString().startsWith(u"[模拟]"));
        EXPECT_LE(news[i].value("InfoPublDate").toDateTime(), marqueeMoment);
        EXPECT_TRUE(news[i].value("TypeName").toString().isEmpty());
    }
}

// The status bar enters "广告管理弹出窗" with TypeName; the web pages split it
// into six fields and build the page's address from the last.
TEST_F(StatusBarFilesTest, AdvertisingRowsCarryThePopUpParameterOfAServedPage)
{
    const std::vector<PacketRecord> records = marquee();
    for (const int type : {2, 3}) {
        SCOPED_TRACE(type);
        const std::vector<PacketRecord> rows = ofType(records, type);
        ASSERT_EQ(rows.size(), 1u);
        // The parameter reads kind;flag;field;width;height;address. Since the split is at
        // semicolons, an address that held one would make more than six fields and fail here.
        const QStringList fields = rows[0].value("TypeName").toString().split(u';');
        ASSERT_EQ(fields.size(), 6);
        EXPECT_NE(fields[0].trimmed(), u"0") << "a pop-up kind, not the docked page";
        EXPECT_TRUE(QSet<QString>({"1", "2", "3", "4", "6"}).contains(fields[0]));
        EXPECT_TRUE(fields[1] == u"0" || fields[1] == u"1");
        bool widthIsNumber = false, heightIsNumber = false;
        EXPECT_GT(fields[3].toInt(&widthIsNumber), 0);
        EXPECT_GT(fields[4].toInt(&heightIsNumber), 0);
        EXPECT_TRUE(widthIsNumber && heightIsNumber);
        const QUrl page(fields[5]);
        EXPECT_TRUE(fields[5].startsWith(marqueeWebBase + u'/'));
        // An address with capitals would differ once lowered, so the template and its placeholders
        // are kept in lower case from the start.
        EXPECT_EQ(fields[5], fields[5].toLower()) << "the terminal lowers the template";
        EXPECT_TRUE(page.path().startsWith(u"/site/")) << "the web pages' folder";
        for (const char* placeholder : {"%uin%", "%pid%", "%lctime%", "&skey=%key%"})
            EXPECT_TRUE(fields[5].contains(QLatin1String(placeholder))) << placeholder;
        EXPECT_TRUE(isPlainId(rows[0].value("ID")));
    }
}

TEST_F(StatusBarFilesTest, EveryMarqueeRowHasItsItemWithItsText)
{
    for (const PacketRecord& row : marquee()) {
        const QString id = row.value("ID").toString();
        SCOPED_TRACE(id.toStdString());
        EXPECT_TRUE(isPlainId(id));
        // The item's file name is the row's ID, which is why the ID must be a plain one.
        const std::optional<QByteArray> item = read(marqueeFolder + id + QStringLiteral(".dat"));
        ASSERT_TRUE(item);
        const std::vector<PacketRecord> records = recordsOf(*item);
        ASSERT_EQ(records.size(), 1u);
        EXPECT_FALSE(records[0].value("content").toString().isEmpty());
        EXPECT_EQ(records[0].value("InfoTitle"), row.value("InfoTitle"));
        if (row.value("Type").toInt() == 1) {
            // Compares the optional contents, so a missing index item fails as well as one with
            // other bytes.
            EXPECT_EQ(item, read(QStringLiteral("KTLV\\GLZX\\指数\\") + id + QStringLiteral(".dat")))
                << "one item, whichever list names it";
        }
    }
}

TEST_F(StatusBarFilesTest, OnlyProductNumbersAndKnownItemsAreFiles)
{
    // The number runs from 1 to 9999 without leading zeros and the name matches in either letter
    // case; 0, 050 and 10000 are refused below.
    for (const char* name : {"DataList_1.dat", "datalist_2.DAT", "DataList_9999.dat"})
        EXPECT_TRUE(read(marqueeFolder + QLatin1String(name))) << name;
    const QString product2 = marqueeFolder + QStringLiteral("DataList_2.dat");
    EXPECT_EQ(read(product2), read(product2));
    const std::vector<PacketRecord> news = ofType(marquee(), 1);
    ASSERT_FALSE(news.empty());
    const QString latestId = news.front().value("ID").toString();
    for (const QString& name :
         {QStringLiteral("DataList_0.dat"), QStringLiteral("DataList_050.dat"), QStringLiteral("DataList_10000.dat"),
          QStringLiteral("DataList_.dat"), QStringLiteral("DataList_x.dat"), QStringLiteral("DataList_-1.dat"),
          QStringLiteral("DataList_50.txt"), QStringLiteral("DataList.dat"), QStringLiteral("GG99.dat"),
          QStringLiteral("9999999999.dat"), QStringLiteral("2099010100.dat"), QStringLiteral("..")})
        EXPECT_FALSE(read(marqueeFolder + name)) << name.toStdString();
    // An item of the morning is no file before it is published.
    const QDateTime published = news.front().value("InfoPublDate").toDateTime();
    // The moment of publishing counts as published: a minute before it the item is no file, at
    // that very second it is.
    EXPECT_FALSE(read(marqueeFolder + latestId + QStringLiteral(".dat"), published.addSecs(-60)));
    EXPECT_TRUE(read(marqueeFolder + latestId + QStringLiteral(".dat"), published));
}

TEST_F(StatusBarFilesTest, TheMessageCentreHasMessagesOf5And25MinutesAgoNewestFirst)
{
    // Ten past midnight puts the message of 25 minutes ago on the day before, at 23:45 on
    // Thursday, and the list must still hold three messages with the last one dated before Friday.
    for (const QDateTime& moment : {marqueeMoment, QDateTime(Friday, QTime(0, 10), classlib::chinaZone())}) {
        SCOPED_TRACE(moment.toString().toStdString());
        const std::optional<QByteArray> list = read(messageList, moment);
        ASSERT_TRUE(list);
        EXPECT_EQ(packetFieldNames(*list), QStringList({"ID", "Type", "InfoTitle", "Content", "InfoPublDate"}));
        const std::vector<PacketRecord> messages = recordsOf(*list);
        ASSERT_EQ(messages.size(), 3u);
        // Message times are whole seconds, so milliseconds are taken off the moment first; at
        // 10:00:30 the first two are 09:55:30 and 09:35:30.
        const QDateTime second = moment.addMSecs(-moment.time().msec());
        EXPECT_EQ(messages[0].value("InfoPublDate").toDateTime(), second.addSecs(-5 * 60));
        EXPECT_EQ(messages[1].value("InfoPublDate").toDateTime(), second.addSecs(-25 * 60));
        EXPECT_LT(messages[2].value("InfoPublDate").toDateTime().date(), Friday) << "the scan stops at it";
        QSet<QString> ids;
        for (const PacketRecord& message : messages) {
            EXPECT_TRUE(isPlainId(message.value("ID")));
            ids.insert(message.value("ID").toString());
            EXPECT_TRUE(QSet<int>({1, 2, 3, 4}).contains(message.value("Type").toInt()));
            EXPECT_TRUE(message.value("InfoTitle").toString().startsWith(u"[模拟]"));
            EXPECT_FALSE(message.value("Content").toString().isEmpty());
        }
        EXPECT_EQ(ids.size(), 3);
        EXPECT_EQ(messages[0].value("Type").toInt(), 1);
        EXPECT_EQ(messages[1].value("Type").toInt(), 2);
    }
    EXPECT_EQ(read(messageList), read(messageList)) << "one moment, one list";
}

// The server's own files point at its own HTTP port, which it learns only
// once it listens.
TEST(StatusBarServerFiles, AdvertisingPagesAreBelowTheServersHttpPort)
{
    TestServer server;
    // The path is percent-encoded as UTF-8 with the slashes left as they are, and uses forward
    // slashes where direct reads use backslashes.
    const HttpResponse response = httpGet(
        server.httpPort(), QUrl::toPercentEncoding(QStringLiteral("/KTLV/资讯中心走马灯/DataList_50.dat"), "/"));
    ASSERT_EQ(response.statusLine, "HTTP/1.1 200 OK");
    const std::vector<PacketRecord> advertising = ofType(recordsOf(response.body), 2);
    ASSERT_EQ(advertising.size(), 1u);
    // The semicolon before the address ties the match to the start of a field of the parameter,
    // and the slash after the port keeps a longer port number from matching.
    EXPECT_TRUE(advertising[0].value("TypeName").toString().contains(
        QStringLiteral(";http://127.0.0.1:%1/").arg(server.httpPort())));
}

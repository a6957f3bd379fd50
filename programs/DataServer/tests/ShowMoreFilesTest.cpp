/*
 * Checks the lists behind the show-more window and the files their rows lead to. The lists are
 * XML, and their rows must agree with the packet files of the market guide and the stock-rating
 * pages, so the fixture adds all three groups of files to one ContentFiles. Helpers turn a list
 * into rows of attributes, which the tests compare with the records at the same position. The last
 * test fetches a list and a report over HTTP from a running server.
 */
#include "DataServer/morefiles/ShowMoreFiles.h"

#include "FilesMarket.h"
#include "PacketRecords.h"
#include "TestServer.h"
#include "WireReads.h"

#include "DataServer/guidefiles/MarketGuideFiles.h"
#include "DataServer/ratingfiles/StockRatingFiles.h"

#include "classlib/XmlTree.h"

#include <QUrl>

#include <gtest/gtest.h>

using namespace dataserver;
using namespace dataserver::test;

namespace {

// The fixture reads every file as of this one moment, so lists and the records they are compared
// with belong to the same state of the market.
const QDateTime moreMoment(Friday, QTime(23, 0), classlib::chinaZone());

// The items of a list as the show-more window finds it: the "Func" element
// whose "Caption" is the list's name, its attributes by name.
using MoreRow = QHash<QString, QString>;

// Searches depth first and gives the first match, or null. The pointer leads into the tree, so it
// is valid only as long as the root is kept.
const classlib::XmlElement* findFunc(const classlib::XmlElement& element, const QString& caption)
{
    if (element.name() == u"Func" && element.attribute(QStringLiteral("Caption")) == caption)
        return &element;
    for (const auto& child : element.children())
        if (const classlib::XmlElement* found = findFunc(*child, caption))
            return found;
    return nullptr;
}

// Gives the rows of the named list in file order. Text that cannot be parsed or a missing list
// fails the test and gives no rows, so callers check the number of rows before they index them.
std::vector<MoreRow> moreRows(const QByteArray& xml, const QString& caption)
{
    QString error;
    const std::unique_ptr<classlib::XmlElement> root = classlib::XmlReader::loadFromText(xml, &error);
    EXPECT_TRUE(root) << error.toStdString();
    const classlib::XmlElement* func = root ? findFunc(*root, caption) : nullptr;
    EXPECT_TRUE(func) << caption.toStdString();
    std::vector<MoreRow> rows;
    if (!func)
        return rows;
    for (const auto& item : func->children()) {
        MoreRow row;
        // Only attributes that are present go into the row, so a missing one differs from an empty
        // one. C11 is looked for although no list here expects it, so that an extra column shows
        // in the comparison of names.
        for (const char* name : {"C1", "C2", "C3", "C4", "C5", "C6", "C7", "C8", "C9", "C10", "Link", "C11"})
            if (item->hasAttribute(QLatin1String(name)))
                row.insert(QLatin1String(name), item->attribute(QLatin1String(name)));
        rows.push_back(row);
    }
    return rows;
}

QStringList attributeNames(int count, bool link = false)
{
    QStringList names;
    for (int i = 1; i <= count; ++i)
        names << QStringLiteral("C%1").arg(i);
    if (link)
        names << QStringLiteral("Link");
    // Sorted as text, which puts C10 before C2. This does no harm, as sortedKeys orders the row's
    // names in the same way.
    names.sort();
    return names;
}

QStringList sortedKeys(const MoreRow& row)
{
    // A QHash gives its keys in no fixed order, so they are sorted before they are compared.
    QStringList keys = row.keys();
    keys.sort();
    return keys;
}

bool isDay(const QString& text)
{
    // The length of ten, as in 2024-03-05, makes sure that no time of day follows the date.
    return QDate::fromString(text, Qt::ISODate).isValid() && text.size() == 10;
}

class ShowMoreFilesTest : public ::testing::Test {
protected:
    ShowMoreFilesTest()
    {
        addShowMoreFiles(files_, filesMarket());
        addMarketGuideFiles(files_, filesMarket());
        addStockRatingFiles(files_, filesMarket(), [] { return QStringLiteral("http://127.0.0.1:9101"); });
    }

    std::optional<QByteArray> read(const QString& path) const { return FilesAtMoment(files_, moreMoment).read(path); }
    // For files that must exist: a missing one fails the test and reads as empty, while read
    // leaves it to the caller to judge.
    QByteArray file(const QString& path) const
    {
        const std::optional<QByteArray> bytes = read(path);
        EXPECT_TRUE(bytes) << path.toStdString();
        return bytes.value_or(QByteArray());
    }
    // The records of the newest texts of one market guide list, whose name is a folder in the
    // path.
    std::vector<PacketRecord> latest(const char16_t* list) const
    {
        return recordsOf(file(QStringLiteral("KTLV\\XWZX\\证券市场\\股票市场\\%1\\Latest.dat").arg(QString::fromUtf16(list))));
    }

    ContentFiles files_{QString()};
};

}  // namespace

// The morning meeting lists the latest research reports and 新闻动态 the
// latest company news, the market guide's same texts.
TEST_F(ShowMoreFilesTest, TheNewsListsAreTheMarketGuidesTexts)
{
    const QByteArray xml = file(QStringLiteral("QMX\\FWSY_New\\MoreList.xml"));
    struct Case {
        const char16_t* caption;
        const char16_t* guideList;
    };
    for (const Case& c : {Case{u"机构晨会", u"个股点评"}, Case{u"新闻动态", u"公司新闻"}}) {
        SCOPED_TRACE(QString::fromUtf16(c.caption).toStdString());
        const std::vector<MoreRow> rows = moreRows(xml, QString::fromUtf16(c.caption));
        const std::vector<PacketRecord> texts = latest(c.guideList);
        // The sizes are asserted first because the loop reads both lists at the same index.
        ASSERT_EQ(rows.size(), std::size_t(marketGuideListLength));
        ASSERT_EQ(rows.size(), texts.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // A news row has exactly two columns and the link.
            EXPECT_EQ(sortedKeys(rows[i]), attributeNames(2, true));
            EXPECT_EQ(rows[i].value("C1"), texts[i].value("InfoTitle").toString());
            // The record holds a date with a time, the row only its day.
            EXPECT_EQ(rows[i].value("C2"), texts[i].value("INFOPUBLDATE").toDateTime().date().toString(Qt::ISODate));
        }
    }
    // The morning meeting's links are the reports' documents below the report address, plain names.
    for (const MoreRow& row : moreRows(xml, QStringLiteral("机构晨会"))) {
        EXPECT_TRUE(row.value("Link").endsWith(u".pdf"));
        EXPECT_TRUE(isPlainId(row.value("Link"))) << row.value("Link").toStdString();
        // The link is a bare file name, so the report folder has to be put before it.
        EXPECT_TRUE(read(QStringLiteral("YJBG\\") + row.value("Link")));
    }
    // Here the link is already the whole path of the article, unlike the links of the reports.
    for (const MoreRow& row : moreRows(xml, QStringLiteral("新闻动态")))
        EXPECT_TRUE(read(row.value("Link"))) << "the article: " << row.value("Link").toStdString();
}

// Ratings and forecasts are those of the stock-rating page's reports: the
// company tables of the report's day.
TEST_F(ShowMoreFilesTest, RatingsAndForecastsAreThoseOfTheRatingPagesReports)
{
    const QByteArray xml = file(QStringLiteral("QMX\\FWSY_New\\MoreList.xml"));
    const std::vector<MoreRow> ratings = moreRows(xml, QStringLiteral("最新股票评级"));
    const std::vector<MoreRow> forecasts = moreRows(xml, QStringLiteral("最新预测数据"));
    // The reports set the order: rating, forecast and report at one index must belong together.
    const std::vector<PacketRecord> reports = latest(u"个股点评");
    ASSERT_EQ(ratings.size(), reports.size());
    ASSERT_EQ(forecasts.size(), reports.size());
    const QStringList ratingNames = {"买入", "增持", "中性", "减持", "卖出"};
    for (std::size_t i = 0; i < ratings.size(); ++i) {
        const MoreRow& rating = ratings[i];
        const MoreRow& forecast = forecasts[i];
        EXPECT_EQ(sortedKeys(rating), attributeNames(10));
        EXPECT_EQ(sortedKeys(forecast), attributeNames(10));
        // An ID is the six-character stock code followed by the report's own part. The two parts
        // become the folder and the file name in the path of the rating page's report below.
        const QString id = reports[i].value("ID").toString();
        const QString code = id.left(6);
        EXPECT_EQ(rating.value("C1"), code);
        EXPECT_EQ(rating.value("C3"), id);
        EXPECT_EQ(rating.value("C10"), reports[i].value("InfoTitle").toString());
        EXPECT_TRUE(isDay(rating.value("C8")));
        EXPECT_TRUE(rating.value("C9").contains(u"<p>") && rating.value("C9").contains(u"模拟"));
        const std::vector<PacketRecord> report =
            recordsOf(file(QStringLiteral("QMX\\GGPC\\XGYJBG\\%1\\%2.dat").arg(code, id.mid(6))));
        ASSERT_EQ(report.size(), 1u);
        EXPECT_EQ(rating.value("C4"), report[0].value("F002").toString());
        EXPECT_EQ(rating.value("C5"), report[0].value("F004").toString());
        EXPECT_TRUE(ratingNames.contains(rating.value("C5"))) << rating.value("C5").toStdString();
        // Compared as numbers, since the two files may write different numbers of decimals. The
        // tolerance of 0.0005 allows for rounding to three places.
        EXPECT_NEAR(rating.value("C6").toDouble(), report[0].value("F005").toString().toDouble(), 0.0005);
        EXPECT_EQ(rating.value("C7"), report[0].value("F006").toString());
        EXPECT_EQ(rating.value("C8"), report[0].value("F007").toString());

        // The forecast page's hot column: a code that reads as a non-zero number.
        EXPECT_EQ(forecast.value("C1"), code);
        // toInt gives 0 for text that is no number, so this also refuses a code that cannot be
        // read as one.
        EXPECT_NE(forecast.value("C1").toInt(), 0);
        EXPECT_EQ(forecast.value("C2"), rating.value("C2"));
        EXPECT_EQ(forecast.value("C4"), rating.value("C8"));
        EXPECT_EQ(forecast.value("C6"), rating.value("C6"));
        EXPECT_EQ(forecast.value("C9"), rating.value("C5"));
        // This is the year of the rating's day. A report of 2024 may forecast for 2023 to 2025.
        const int day = QDate::fromString(rating.value("C8"), Qt::ISODate).year();
        EXPECT_GE(forecast.value("C5").toInt(), day - 1) << "the year after the report's quarter, or its own";
        EXPECT_LE(forecast.value("C5").toInt(), day + 1);
        EXPECT_GT(forecast.value("C10").toInt(), 0);
    }
}

TEST_F(ShowMoreFilesTest, TheRatingDetailsFileIsTheRatingListAlone)
{
    const QByteArray all = file(QStringLiteral("QMX\\FWSY_New\\MoreList.xml"));
    // Written in lower case and with forward slashes, so finding a file must depend on neither
    // case nor the kind of slash.
    const QByteArray details = file(QStringLiteral("qmx/fwsy_new/MorePJ.xml"));
    EXPECT_EQ(moreRows(details, QStringLiteral("最新股票评级")), moreRows(all, QStringLiteral("最新股票评级")));
    // The blank after the name limits the count to opening tags with attributes, one for each
    // list.
    EXPECT_EQ(details.count("<Func "), 1);
    EXPECT_EQ(all.count("<Func "), 4);
}

TEST_F(ShowMoreFilesTest, TheNewsDetailsAreTheArticlesOfTheNewsByRow)
{
    const std::vector<PacketRecord> news = latest(u"公司新闻");
    ASSERT_EQ(news.size(), std::size_t(marketGuideListLength));
    for (std::size_t row = 0; row < news.size(); ++row) {
        // File numbers start at 1 and have two digits: the news at index 0 is in XWDT01.dat.
        const QString name = QStringLiteral("QMX\\FWSY_New\\XWDT%1.dat").arg(row + 1, 2, 10, QLatin1Char('0'));
        const std::vector<PacketRecord> article = recordsOf(file(
            QStringLiteral("KTLV\\XWZX\\证券市场\\股票市场\\公司新闻\\公司新闻明细\\%1.dat").arg(news[row].value("ID").toString())));
        ASSERT_EQ(article.size(), 1u);
        // The numbered file holds the bare text in UTF-8, while the article it is compared with is
        // a packet with that text in its content field.
        EXPECT_EQ(QString::fromUtf8(file(name)), article[0].value("content").toString()) << name.toStdString();
    }
    // Numbers outside the list, too few or too many digits, letters, a wrong extension and extra
    // folders must each find no file, so the name has to match as a whole.
    for (const char* name : {"XWDT00.dat", "XWDT21.dat", "XWDT1.dat", "XWDT001.dat", "XWDTab.dat", "XWDT01.xml",
                             "XWDT01.dat\\x", "MoreList.dat", "x\\MoreList.xml"})
        EXPECT_FALSE(read(QStringLiteral("QMX\\FWSY_New\\") + QLatin1String(name))) << name;
}

// The window downloads a report from the report address plus its link.
TEST(ShowMoreServerFiles, ReportsAreSmallPdfsOnTheHttpPort)
{
    // Goes through the HTTP port as the window does, so the mapping of request paths to files is
    // tested as well.
    TestServer server;
    const HttpResponse list = httpGet(server.httpPort(), "/QMX/FWSY_New/MoreList.xml");
    ASSERT_EQ(list.statusLine, "HTTP/1.1 200 OK");
    const std::vector<MoreRow> reports = moreRows(list.body, QStringLiteral("机构晨会"));
    // The first row is used next, which needs a list that is not empty.
    ASSERT_FALSE(reports.empty());
    const QByteArray link = reports.front().value("Link").toLatin1();
    const HttpResponse pdf = httpGet(server.httpPort(), "/YJBG/" + link);
    ASSERT_EQ(pdf.statusLine, "HTTP/1.1 200 OK");
    EXPECT_TRUE(pdf.body.startsWith("%PDF-1.4"));
    EXPECT_TRUE(pdf.body.endsWith("%%EOF\n"));
    EXPECT_LT(pdf.body.size(), 16 * 1024);
    // Drops the four characters of ".pdf" to leave the report's ID.
    const QByteArray id = link.chopped(4);
    // Each target differs from a good one in one respect, such as an ID of zeros, another
    // extension, a folder in between, the stock code alone, or a code replaced by 999999. The
    // %2E%2E is an encoded "..", which must not lead out of the folder and back to a file.
    const QByteArrayList targets = {"/YJBG/0000000000000000.pdf", "/YJBG/" + id + ".doc", "/YJBG/x/" + link,
                                    "/YJBG/%2E%2E/QWGG/" + link, "/YJBG/a%20b.pdf", "/YJBG/" + id.left(6) + ".pdf",
                                    "/YJBG/999999" + id.mid(6) + ".pdf", "/YJBG/"};
    for (const QByteArray& target : targets)
        EXPECT_EQ(httpGet(server.httpPort(), target).statusLine, "HTTP/1.1 404 Not Found") << target.toStdString();
}

#include "DataServer/files/TerminalDefaults.h"
#include "DataServer/market/MarketType.h"

#include "FilesMarket.h"

#include "ZorCompresse100/ZipArchive.h"

#include "classlib/Gbk.h"
#include "classlib/IniFile.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>


using namespace dataserver;
using namespace dataserver::test;

namespace {

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The defaults made once into a temporary folder.
class TerminalDefaultsTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        output_ = new QTemporaryDir;
        QString error;
        made_ = writeTerminalDefaults(QStringLiteral(TERMINAL_DEFAULT_SOURCES), output_->path(), &error);
        error_ = error.toStdString();
    }
    static void TearDownTestSuite()
    {
        delete output_;
        output_ = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(made_) << error_; }

    static QString work(const char* path) { return output_->filePath(QStringLiteral("work/") + QString::fromLatin1(path)); }

    static inline QTemporaryDir* output_ = nullptr;
    static inline bool made_ = false;
    static inline std::string error_;
};

TEST_F(TerminalDefaultsTest, TheTradingDayListIsTheCalendarsTradingDaysNewestFirst)
{
    classlib::ClientDataSet days = loadPacket(contentsOf(work("F9/CJ_JYRQ/DateList.dat")));
    const TradingCalendar& calendar = TradingCalendar::shipped();
    const auto expected = *calendar.tradingDays(calendar.firstCovered(), calendar.lastCovered());
    ASSERT_EQ(days.recordCount(), qsizetype(expected.size()));
    days.first();
    for (auto day = expected.rbegin(); day != expected.rend(); ++day) {
        EXPECT_EQ(QDate::fromString(days.fieldByName("TradingDay").asString(), Qt::ISODate), *day);
        days.next();
    }
    EXPECT_FALSE(days.locate(QStringLiteral("TradingDay"), {QStringLiteral("2024-10-01")}));  // National Day
    EXPECT_TRUE(days.locate(QStringLiteral("TradingDay"), {QStringLiteral("2024-03-05")}));
}

TEST_F(TerminalDefaultsTest, TheShapeTableIsGbkTextOfSixFieldLinesAfterItsDate)
{
    const QByteArray bytes = contentsOf(work("Config/klineshape.txt"));
    const QStringList lines = classlib::fromGbk(bytes).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GT(lines.size(), 1);
    EXPECT_EQ(lines.front().size(), 8);
    EXPECT_GT(lines.front().toInt(), 20000101);
    QSet<int> ids;
    for (const QString& line : lines.mid(1)) {
        const QStringList fields = line.split(u',');
        ASSERT_EQ(fields.size(), 6) << line.toStdString();
        EXPECT_FALSE(line.contains(u' ') || line.contains(QChar::ReplacementCharacter)) << line.toStdString();
        bool id = false, span = false, position = false;
        EXPECT_TRUE(ids.insert(fields[0].toUShort(&id)) != ids.end() && id);
        EXPECT_LT(fields[2].toUShort(&span), 255);
        EXPECT_LE(fields[3].toUShort(&position), 1);
        EXPECT_TRUE(span && position);
    }
    EXPECT_EQ(ids.size(), lines.size() - 1);
}

TEST_F(TerminalDefaultsTest, TheSearchArchiveHoldsFourListsOfFiveFieldLines)
{
    const std::shared_ptr<ZorCompresse100::IZip> zip = ZorCompresse100::NewIZipInstance();
    for (int list = 1; list <= 4; ++list) {
        QByteArray stream;
        ASSERT_TRUE(zip->UnzipToStream(work("Config/Search.zip"), QStringLiteral("Search_%1.dat").arg(list), stream));
        const QList<QByteArray> lines = stream.trimmed().split('\n');
        EXPECT_FALSE(lines.isEmpty());
        for (const QByteArray& line : lines) {
            const QList<QByteArray> fields = line.split(',');
            ASSERT_EQ(fields.size(), 5) << line.toStdString();
            EXPECT_TRUE(filesMarket().universe().findByCodeNumber(fields[0].toInt())) << line.toStdString();
        }
    }
}

TEST_F(TerminalDefaultsTest, TheConditionAndCodeTablesAreDataPackets)
{
    classlib::ClientDataSet conditions = loadPacket(contentsOf(work("KTLV/SSJY/CFYZ.dat")));
    EXPECT_GT(conditions.recordCount(), 0);
    EXPECT_EQ(conditions.lookup(QStringLiteral("CONDITION"), {QStringLiteral("MACD_GOLDEN_CROSS")},
                                QStringLiteral("CONDITIONNAME")),
              QStringLiteral("MACD金叉"));

    classlib::ClientDataSet prefixes = loadPacket(contentsOf(work("SecuCode/Def/CodeNum2AndMarketList.dat")));
    for (const char* shenzhen : {"00", "30", "20", "15", "12"})
        EXPECT_EQ(prefixes.lookup(QStringLiteral("CodeNum2Char"), {QString::fromLatin1(shenzhen)}, QStringLiteral("MarketLabel")),
                  QStringLiteral("1")) << shenzhen;
    for (const char* shanghai : {"60", "68", "90", "11", "51"})
        EXPECT_FALSE(prefixes.locate(QStringLiteral("CodeNum2Char"), {QString::fromLatin1(shanghai)})) << shanghai;

    classlib::ClientDataSet dates = loadPacket(contentsOf(work("SecuCode/Def/CodeInfoTable.dat")));
    ASSERT_EQ(dates.recordCount(), 1);
    for (const char* column : {"RecDate", "RecTime", "LastRecDate"})
        EXPECT_EQ(dates.fieldByName(QString::fromLatin1(column)).asInteger(), 0);
}

// The terminal reads a code whose first two digits the table lacks as
// Shanghai's: every Shenzhen code of any market must find its row.
TEST_F(TerminalDefaultsTest, TheCodeTableHoldsThePrefixOfEveryShenzhenCode)
{
    classlib::ClientDataSet prefixes = loadPacket(contentsOf(work("SecuCode/Def/CodeNum2AndMarketList.dat")));
    for (const char* index : {"39", "13"})
        EXPECT_TRUE(prefixes.locate(QStringLiteral("CodeNum2Char"), {QString::fromLatin1(index)})) << index;
    const Universe largest = *Universe::make(Universe::shippedList(), MarketSeed + 1, Universe::largestSize, nullptr);
    for (const Universe* universe : {&filesMarket().universe(), &largest}) {
        for (const Security& security : universe->securities()) {
            if (market_type::isShenzhen(security.marketType)) {
                EXPECT_TRUE(prefixes.locate(QStringLiteral("CodeNum2Char"), {security.code.left(2)}))
                    << security.code.toStdString();
            }
        }
    }
}

TEST_F(TerminalDefaultsTest, TheIniFilesHoldTheRatesAndTheLimits)
{
    classlib::IniFile rates(output_->filePath(QStringLiteral("system/Config/HL.Ini")));
    EXPECT_EQ(rates.readString(QStringLiteral("HL"), QStringLiteral("USD"), {}), QStringLiteral("7.30"));
    EXPECT_EQ(rates.readString(QStringLiteral("HL"), QStringLiteral("HKD"), {}), QStringLiteral("0.94"));
    classlib::IniFile web(work("Config/WebInfo.txt"));
    EXPECT_EQ(web.readString(QStringLiteral("CodeCount"), QStringLiteral("count"), {}), QStringLiteral("200"));
    EXPECT_EQ(web.readString(QStringLiteral("BKCount"), QStringLiteral("count"), {}), QStringLiteral("20"));
}

TEST_F(TerminalDefaultsTest, TheDataRoleFilesAreShippedAsWritten)
{
    const QString sources = QStringLiteral(TERMINAL_DEFAULT_SOURCES);
    const struct {
        const char* source;
        const char* shipped;
    } files[] = {{"/template/L1_Dist_TradeTrend.xml", "system/template/L1_Dist_TradeTrend.xml"},
                 {"/Config/FieldRelationShip.xml", "work/Config/FieldRelationShip.xml"}};
    for (const auto& file : files) {
        const QByteArray written = contentsOf(sources + QString::fromLatin1(file.source));
        EXPECT_FALSE(written.isEmpty()) << file.source;
        EXPECT_EQ(contentsOf(output_->filePath(QString::fromLatin1(file.shipped))), written) << file.shipped;
    }
}

// The sources copied into folder, every file last written at modified.
void copySources(const QString& folder, const QDateTime& modified)
{
    const QDir sources(QStringLiteral(TERMINAL_DEFAULT_SOURCES));
    QDirIterator files(sources.path(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString target = folder + u'/' + sources.relativeFilePath(files.next());
        ASSERT_TRUE(QDir().mkpath(QFileInfo(target).path()));
        ASSERT_TRUE(QFile::copy(files.filePath(), target));
        QFile copy(target);
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly) && copy.setFileTime(modified, QFileDevice::FileModificationTime));
    }
}

TEST(TerminalDefaultsSourcesTest, TheSameSourcesWrittenAtOtherTimesMakeTheSameSearchArchive)
{
    std::vector<QByteArray> archives;
    for (const QDateTime& modified : {QDateTime(QDate(2021, 3, 4), QTime(5, 6, 8)), QDateTime::currentDateTime()}) {
        QTemporaryDir sources;
        QTemporaryDir output;
        copySources(sources.path(), modified);
        QString error;
        ASSERT_TRUE(writeTerminalDefaults(sources.path(), output.path(), &error)) << error.toStdString();
        archives.push_back(contentsOf(output.filePath(QStringLiteral("work/Config/Search.zip"))));
    }
    EXPECT_FALSE(archives.front().isEmpty());
    EXPECT_EQ(archives.front(), archives.back());
}

TEST(TerminalDefaultsSourcesTest, AMissingSourceIsReported)
{
    QTemporaryDir sources;
    QTemporaryDir output;
    QString error;
    EXPECT_FALSE(writeTerminalDefaults(sources.path(), output.path(), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("HL.Ini"))) << error.toStdString();
}

}  // namespace

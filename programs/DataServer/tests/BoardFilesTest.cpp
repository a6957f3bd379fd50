/*
 * Checks the files that list a board's members with their prices, and the navigation files beside
 * them. The first group of tests reads them straight from a ContentFiles that addBoardFiles has
 * filled; the second asks a running TestServer for them over its message connection and over HTTP.
 * Expected values are worked out again from the shipped markets, the trading calendar and the
 * seed, and then compared with the decoded rows. Everything depends on the China clock, which is
 * shared state: each fixture freezes it before use and resets it at the end.
 */
#include "ContentReads.h"
#include "FilesMarket.h"
#include "FullMarket.h"
#include "TestServer.h"
#include "WireReads.h"

#include "ZorCommandKey/HqCommandType.h"
#include "ZorCompresse100/CompressedStreams.h"

#include "classlib/ChinaClock.h"
#include "classlib/DataPacket.h"
#include "DataServer/ContentFiles.h"
#include "DataServer/boardfiles/BoardFiles.h"
#include "DataServer/boardfiles/NavigationFiles.h"
#include "DataServer/boardfiles/OtherBoards.h"
#include "DataServer/market/MarketType.h"
#include "DataServer/market/OtherMarkets.h"
#include "DataServer/market/OtherPrices.h"

#include <QHash>
#include <QSet>

#include <gtest/gtest.h>

using namespace dataserver;
using namespace dataserver::test;

namespace {

// Keeps the order in which the packet declares its fields, so comparing the result with an
// expected list checks column order as well as names.
QStringList fieldNamesOf(const QByteArray& bytes)
{
    QStringList names;
    for (const classlib::FieldDef& field : classlib::readDataPacket(bytes).fields)
        names << field.name;
    return names;
}

// Searches the shipped securities one by one. A number that belongs to none throws, so a file row
// with an invented code fails its test at once instead of being skipped.
const OtherSecurity& otherByCodeNumber(qint32 codeNumber)
{
    for (const OtherSecurity& security : OtherMarkets::shipped().securities())
        if (security.codeNumber() == codeNumber)
            return security;
    throw std::runtime_error("no other security " + std::to_string(codeNumber));
}

// Reads files in process, without a server. Each test starts on a Friday at 10:00:30 and may move
// the clock with setTime before the next read.
class BoardFilesTest : public testing::Test {
protected:
    void SetUp() override
    {
        setTime(QTime(10, 0, 30));
        addBoardFiles(files_, filesMarket());
    }
    void TearDown() override { classlib::setChinaClock({}); }

    static void setTime(QTime time, QDate date = Friday)
    {
        // The date and time are captured by value because the clock function is called long after
        // setTime has returned. The clock stands still at that instant until it is set again.
        classlib::setChinaClock([=] { return QDateTime(date, time, classlib::chinaZone()); });
    }

    ContentFiles::File read(const QString& path) const { return files_.read(path, AnySize); }

    // Throws where a test would use ASSERT, since gtest's fatal assertions can't be used in a
    // function that returns a value.
    classlib::ClientDataSet load(const QString& path) const
    {
        const ContentFiles::File file = read(path);
        if (file.outcome != ContentFiles::Outcome::Found)
            throw std::runtime_error("not found: " + path.toStdString());
        return loadPacket(file.bytes);
    }

    // Must stay declared before files_, whose initializer asks it for the folder: members are
    // built in declaration order and destroyed in reverse.
    TestContent content_;
    ContentFiles files_{content_.folder()};
};

}  // namespace

TEST_F(BoardFilesTest, EachBoardFileCarriesItsFieldsAndItsMembers)
{
    // The run of columns shared by the four layouts. Around it, indexes and futures have ZK where
    // Hong Kong has JK, futures end with MYJ in place of XS, and the exchange layout has neither
    // ZK nor JK but adds HSL and MYJ.
    const QStringList priced{"ZD", "ZDF", "HighPrice", "LowerPrice", "CJL", "CJE"};
    const QStringList indexFields = QStringList{"NBDM", "ZS", "ZK", "XJ"} + priced + QStringList{"XS", "ZXJYR"};
    const QStringList hongKongFields = QStringList{"NBDM", "ZS", "JK", "XJ"} + priced + QStringList{"XS", "ZXJYR"};
    const QStringList futuresFields = QStringList{"NBDM", "ZS", "ZK", "XJ"} + priced + QStringList{"MYJ", "ZXJYR"};
    const QStringList exchangeFields =
        QStringList{"NBDM", "ZS", "XJ"} + priced + QStringList{"HSL", "MYJ", "XS", "ZXJYR"};
    const struct {
        int boardId;
        const char16_t* path;
        const QStringList& fields;
    } files[] = {
        {110, u"KTLV\\ZS\\FLBJ\\QQZS.Dat", indexFields},    {1301, u"KTLV\\GG\\FLBJ\\SYGG.Dat", hongKongFields},
        {1302, u"KTLV\\GG\\FLBJ\\GGZS.Dat", hongKongFields}, {1303, u"KTLV\\GG\\FLBJ\\GGZB.Dat", hongKongFields},
        {1304, u"KTLV\\GG\\FLBJ\\GGCY.Dat", hongKongFields}, {1306, u"KTLV\\GG\\FLBJ\\HCG.Dat", hongKongFields},
        {1401, u"KTLV\\QH\\FLBJ\\SC.Dat", futuresFields},    {1402, u"KTLV\\QH\\FLBJ\\ZC.Dat", futuresFields},
        {1403, u"KTLV\\QH\\FLBJ\\DC.Dat", futuresFields},    {1404, u"KTLV\\QH\\FLBJ\\HC.Dat", futuresFields},
        {1405, u"KTLV\\QH\\FLBJ\\GC.Dat", futuresFields},    {1500, u"KTLV\\WH\\FLBJ\\FLBJ.Dat", exchangeFields},
    };
    // Together with the lookup of each id below, this makes a board added to otherBoards() fail
    // here until the table has a row for it.
    ASSERT_EQ(std::size(files), otherBoards().size());
    QHash<int, QSet<qint32>> served;  // the code numbers of each board's file
    for (const auto& expected : files) {
        const QString path = QString::fromUtf16(expected.path);
        SCOPED_TRACE(path.toStdString());
        const ContentFiles::File file = read(path);
        ASSERT_EQ(file.outcome, ContentFiles::Outcome::Found);
        EXPECT_EQ(fieldNamesOf(file.bytes), expected.fields);

        // Searches by the id member through a projection, so the table need not follow the order
        // of otherBoards().
        const auto board = std::ranges::find(otherBoards(), expected.boardId, &OtherBoard::id);
        ASSERT_NE(board, otherBoards().end());
        QSet<qint32> members;
        for (const OtherSecurity* member : board->members(OtherMarkets::shipped()))
            members.insert(member->codeNumber());
        // Two empty sets would compare equal below, so a board without members has to fail first.
        ASSERT_FALSE(members.isEmpty());
        classlib::ClientDataSet rows = loadPacket(file.bytes);
        QSet<qint32> codeNumbers;
        for (rows.first(); !rows.eof(); rows.next())
            codeNumbers.insert(rows.fieldByName(QStringLiteral("NBDM")).asInteger());
        // The set of code numbers hides repeated rows, the count does not: five rows with one code
        // repeated give a set of four, and the count of five then differs from the member count.
        EXPECT_EQ(rows.recordCount(), members.size());
        EXPECT_EQ(codeNumbers, members);
        served.insert(expected.boardId, codeNumbers);
    }
    // Members known by name, whatever the boards' predicates say.
    const struct {
        // The loop above compares a file with the board's own member list, so a wrong member list
        // could pass on both sides. These rows fix some answers independently, one of them a
        // security that must be left out.
        int boardId;
        const char16_t* shortCode;
        bool member;
    } known[] = {
        {110, u"HSI", true},      {1302, u"HSI", true},      {1304, u"HKGEM", true},
        {1306, u"HK00941", true}, {1306, u"HK00700", false},
    };
    for (const auto& k : known) {
        const OtherSecurity* security = OtherMarkets::shipped().byShortCode(QString::fromUtf16(k.shortCode));
        ASSERT_NE(security, nullptr);
        // value() gives an empty set for a board id that was not served, so the row expecting
        // false means something only because board 1306 is in the table above.
        EXPECT_EQ(served.value(k.boardId).contains(security->codeNumber()), k.member)
            << k.boardId << " " << security->shortCode.toStdString();
    }
}

// Hong Kong trades at 10:00 and has closed by 16:30; New York's last day
// closed in the morning, China time.
TEST_F(BoardFilesTest, ThePricesAreThoseOfTheDayEachMarketShows)
{
    // A second price source built from the seed, so the expected prices come from the model and
    // not from the files under test.
    const OtherPrices prices(MarketSeed, TradingCalendar::shipped());
    for (const QTime time : {QTime(10, 0, 30), QTime(16, 30)}) {
        setTime(time);
        // Taken after setTime, so that the expected prices and the file loaded below stand for the
        // same instant.
        const MarketMoment moment = filesMarket().clock().now();
        for (const OtherBoard& board : otherBoards()) {
            SCOPED_TRACE(board.path.toStdString() + " at " + time.toString().toStdString());
            classlib::ClientDataSet rows = load(board.path);
            for (rows.first(); !rows.eof(); rows.next()) {
                const qint32 codeNumber = rows.fieldByName(QStringLiteral("NBDM")).asInteger();
                const OtherSecurity& security = otherByCodeNumber(codeNumber);
                SCOPED_TRACE(security.shortCode.toStdString());
                const std::optional<ShownDay> shown = prices.shownAt(security, moment);
                ASSERT_TRUE(shown);
                // slotsBegun counts the minutes already begun, the current one included, so the
                // latest price is one place before it: with 31 begun, index 30 is read. It must be
                // at least 1 here.
                const double last = shown->path.minutes()[shown->slotsBegun - 1].price;
                const double previousClose = shown->path.previousClose();
                EXPECT_DOUBLE_EQ(rows.fieldByName(QStringLiteral("XJ")).asFloat(), last);
                EXPECT_DOUBLE_EQ(rows.fieldByName(QStringLiteral("ZS")).asFloat(), previousClose);
                // A difference of two doubles can carry a rounding error, hence the tolerance.
                EXPECT_NEAR(rows.fieldByName(QStringLiteral("ZD")).asFloat(), last - previousClose, 1e-9);
                // The bounds are inclusive because the last price may itself be the day's low or
                // high.
                EXPECT_LE(rows.fieldByName(QStringLiteral("LowerPrice")).asFloat(), last);
                EXPECT_GE(rows.fieldByName(QStringLiteral("HighPrice")).asFloat(), last);
                // This is the date of the day shown for that security, which may be earlier than
                // the clock's date when its market has not yet opened.
                EXPECT_EQ(rows.fieldByName(QStringLiteral("ZXJYR")).asString(),
                          shown->path.date().toString(QStringLiteral("yyyy-MM-dd")));
            }
        }
    }
}

TEST_F(BoardFilesTest, AFileStandsForTheClocksMinute)
{
    // Written with forward slashes, where the board table uses backslashes; both forms must find
    // the file.
    const QString path = QStringLiteral("KTLV/GG/FLBJ/SYGG.Dat");
    const QByteArray early = read(path).bytes;
    // Twenty-five seconds later but still in minute 10:00, so the bytes must not change. The next
    // step is only ten seconds long, yet it crosses into 10:01 and must change them: the minute
    // counts, not the time elapsed.
    setTime(QTime(10, 0, 55));
    EXPECT_EQ(read(path).bytes, early);
    setTime(QTime(10, 1, 5));
    EXPECT_NE(read(path).bytes, early);
}

TEST_F(BoardFilesTest, OutsideTheCalendarThereAreNoFiles)
{
    // One year before the first covered day, so no trading day can be found for the clock's date.
    // Board files and navigation files must both answer NoFile.
    setTime(QTime(10, 0), TradingCalendar::shipped().firstCovered().addYears(-1));
    for (const char* path :
         {"KTLV\\ZS\\FLBJ\\QQZS.Dat", "KTLV\\XGXT\\大盘导航\\XXZS.Dat", "KTLV\\XGXT\\大盘导航\\WWZSLD.Dat"})
        EXPECT_EQ(read(QString::fromUtf8(path)).outcome, ContentFiles::Outcome::NoFile) << path;
}

namespace {

// One server for the tests that ask it over the wire: its market takes a while to draw.
class BoardFilesOnTheWireTest : public testing::Test {
protected:
    // The clock is frozen before the server is made, so the server sees the fixed time from its
    // start. The client logs in once here, and the tests then share that session.
    static void SetUpTestSuite()
    {
        classlib::setChinaClock([] { return QDateTime(Friday, QTime(10, 0, 30), classlib::chinaZone()); });
        server_ = new TestServer();
        client_ = new RawClient(server_->port());
        client_->logIn(QString::fromLatin1(Active));
    }
    // Takes things down in reverse: the client before the server it is connected to, and the clock
    // last, when no server is left to read it.
    static void TearDownTestSuite()
    {
        delete client_;
        delete server_;
        classlib::setChinaClock({});
    }

    // Returns the whole reply, so that callers can check ErrCode before they use Data.
    static qpl::TDFieldSet download(const QString& path)
    {
        return client_->ask(QStringLiteral("FILE"), 1, fileRequest(path, true), 3);
    }

    // Fetches one of the tables a terminal asks for at startup, chosen by the message id; its
    // entries come back under UpCodeList.
    static qpl::TDSequence startupTable(std::uint32_t messageId)
    {
        qpl::TDFieldSet request;
        request.AddUInt32(QStringLiteral("StartTime"), 0);
        request.AddUInt32(QStringLiteral("LastUpdateTime"), 0);
        const qpl::TDFieldSet reply = client_->ask(QStringLiteral("SECUCODELIST_DIST"), messageId, request);
        return reply.GetSequence(QStringLiteral("UpCodeList"));
    }

    // The wire carries the server's own market numbers. They are translated with fromServer first,
    // because codeNumber expects the numbering used by the securities.
    static qint32 codeNumberOf(const qpl::TDFieldSet& entry)
    {
        return market_type::codeNumber(market_type::fromServer(entry.GetUInt32(QStringLiteral("MarketType"))),
                                       entry.GetAscii(QStringLiteral("CodeNum")));
    }

    static QByteArray boardFile(const OtherBoard& board)
    {
        const qpl::TDFieldSet reply = download(board.path);
        EXPECT_EQ(reply.GetUInt32(QStringLiteral("ErrCode")), static_cast<std::uint32_t>(ZorCommandKey::GFE_NoError));
        return ZorCompresse100::UnzipStrm(reply.GetBytes(QStringLiteral("Data")));
    }

    static TestServer* server_;
    static RawClient* client_;
};

// Static members that are not inline need this one definition outside the class. They stay null
// until SetUpTestSuite runs.
TestServer* BoardFilesOnTheWireTest::server_ = nullptr;
RawClient* BoardFilesOnTheWireTest::client_ = nullptr;

}  // namespace

// The terminal keeps only the codes its code list names; the wire names no
// market beyond Hong Kong's, so the other boards' codes are the numbers the
// terminal would make of their markets and codes.
TEST_F(BoardFilesOnTheWireTest, TheBoardsCodeNumbersAreThoseTheTerminalKnows)
{
    QSet<qint32> listed;
    for (const qpl::TDFieldSet& entry : startupTable(85003).entries())
        listed.insert(codeNumberOf(entry));
    // Maps each code number to the SubTypeIds of the boards its entry names. Inserting into a set
    // merges a code's entries should it appear more than once.
    QHash<qint32, QSet<quint64>> boardsOf;
    for (const qpl::TDFieldSet& entry : startupTable(85009).entries())
        for (const qpl::TDFieldSet& board : entry.GetSequence(QStringLiteral("UpBlockList")).entries())
            boardsOf[codeNumberOf(entry)].insert(board.GetUInt64(QStringLiteral("SubTypeId")));

    for (const OtherBoard& board : otherBoards()) {
        SCOPED_TRACE(board.id);
        classlib::ClientDataSet rows = loadPacket(boardFile(board));
        ASSERT_GT(rows.recordCount(), 0);
        for (rows.first(); !rows.eof(); rows.next()) {
            const qint32 codeNumber = rows.fieldByName(QStringLiteral("NBDM")).asInteger();
            const OtherSecurity& security = otherByCodeNumber(codeNumber);
            SCOPED_TRACE(security.shortCode.toStdString());
            EXPECT_EQ(codeNumber, market_type::codeNumber(security.marketType, security.code));
            // The startup tables cannot name a security whose market has no number on the wire, so
            // for these only the code number itself is checked, just above.
            if (!hasServerMarketType(security))
                continue;
            EXPECT_TRUE(listed.contains(codeNumber));
            EXPECT_TRUE(boardsOf.value(codeNumber).contains(quint64(board.id)));
        }
    }
}

TEST_F(BoardFilesOnTheWireTest, ANavigationFileTravelsCompressedByItsChinesePath)
{
    QDate day;
    quint64 seed = 0;
    // The day and seed are taken from the server itself, so the expected file is built from the
    // same inputs as the one it sends.
    server_->call([&](DataServer& server) {
        day = server.market().clock().now().tradingDay;
        seed = server.market().seed();
    });
    const qpl::TDFieldSet reply = download(QStringLiteral("KTLV\\XGXT\\大盘导航\\XXZS.Dat"));
    ASSERT_EQ(reply.GetUInt32(QStringLiteral("ErrCode")), static_cast<std::uint32_t>(ZorCommandKey::GFE_NoError));
    EXPECT_EQ(reply.GetUInt32(QStringLiteral("Compressed")), 1u);
    // Compares the unpacked bytes in full, not just the rows, with the file built directly.
    EXPECT_EQ(ZorCompresse100::UnzipStrm(reply.GetBytes(QStringLiteral("Data"))),
              confidenceIndexFile(seed, TradingCalendar::shipped(), day));
}

TEST_F(BoardFilesOnTheWireTest, ANavigationFileIsServedByItsPercentEncodedPath)
{
    const HttpResponse response =
        httpGet(server_->httpPort(), "/KTLV/XGXT/%E5%A4%A7%E7%9B%98%E5%AF%BC%E8%88%AA/WWZSLD.Dat");
    EXPECT_EQ(response.statusLine, "HTTP/1.1 200 OK");
    EXPECT_EQ(fieldNamesOf(response.body),
              (QStringList{"HqDate", "RelateCode", "DCoefficient", "WCoefficient", "MCoefficient"}));
}

/*
 * Asks a running test server for its start-up tables and initialisation notices through a raw
 * client, and checks the replies against the market that the server holds. The fixture sets the
 * clock, starts the server, borrows its market and logs the client in, in that order. Tests then
 * send a message id with a field set and read the reply through helpers that fail on a missing or
 * mistyped field. Expected rows are built from the market, the shipped other markets and the fixed
 * classification tables. The notice tests run cycles inside the server and wait for the
 * publications before they take them.
 */
#include "TestServer.h"

#include "classlib/ChinaClock.h"
#include "DataServer/boardfiles/OtherBoards.h"
#include "DataServer/market/DayHistory.h"
#include "DataServer/market/DayPath.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketQuotes.h"
#include "DataServer/market/MarketType.h"
#include "DataServer/market/MembersScale.h"
#include "DataServer/market/OtherMarkets.h"
#include "DataServer/market/TradingCalendar.h"
#include "DataServer/services/MarketServices.h"

#include "FieldSetTesting.h"

#include "ZorCommandKey/QuoteClassification.h"
#include "ZorCommandKey/QuoteClassificationText.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QSet>

#include <algorithm>
#include <tuple>

#include <variant>

using namespace dataserver;
using namespace dataserver::test;
namespace fixed = ZorCommandKey::classification;

namespace {

const QString StartupServiceName = QStringLiteral("SECUCODELIST_DIST");
constexpr std::uint32_t InitNotices = 72008;
constexpr std::uint32_t CodeList = 85003;
constexpr std::uint32_t PreviousCloses = 85005;
constexpr std::uint32_t BoardList = 85007;
constexpr std::uint32_t BoardMemberships = 85009;
constexpr std::uint32_t BoardTree = 85017;

// Ten in the morning in China's zone, whatever zone the machine runs in; the code list's record
// time is checked against this hour.
QDateTime marketTime(QDate day)
{
    return QDateTime(day, QTime(10, 0), classlib::chinaZone());
}
// Dates travel as numbers, year first: 5 March 2024 is 20240305. This must stay the day that the
// fixture sets on the clock, and the next constant the trading day before it.
constexpr std::uint32_t MarketDay = 20240305;
constexpr std::uint32_t PreviousMarketDay = 20240304;

// Puts the same date in both fields, so the tests built on it do not tell which of the two a table
// goes by.
qpl::TDFieldSet tableRequest(std::uint32_t since)
{
    qpl::TDFieldSet fields;
    fields.AddUInt32(QStringLiteral("StartTime"), since);
    fields.AddUInt32(QStringLiteral("LastUpdateTime"), since);
    return fields;
}

// Parent 0 asks for the tree from its root; another id asks for what hangs below that node.
qpl::TDFieldSet treeRequest(std::uint32_t since, std::uint32_t parent)
{
    qpl::TDFieldSet fields;
    fields.AddUInt32(QStringLiteral("LastUpdateTime"), since);
    fields.AddUInt32(QStringLiteral("ProID"), parent);
    return fields;
}

// The record date is fixed, so what differs between two such requests is the command type alone.
qpl::TDFieldSet initRequest(std::uint32_t commandType)
{
    qpl::TDFieldSet fields;
    fields.AddUInt32(QStringLiteral("CommandType"), commandType);
    fields.AddUInt32(QStringLiteral("RecDate"), 20240301);
    return fields;
}

// Fails the test unless the field is there with the type.
template <typename Value>
Value typed(const qpl::TDFieldSet& fields, const QString& name)
{
    // Maps the C++ type to the field type it must have on the wire. A type not named here falls
    // through to a sequence, so the template is meant for these four and TDSequence. Ascii text
    // needs its own helper, because QString already stands for Utf8.
    constexpr qpl::FieldType expected = std::is_same_v<Value, std::uint32_t> ? qpl::FieldType::UInt32
                                        : std::is_same_v<Value, std::uint64_t> ? qpl::FieldType::UInt64
                                        : std::is_same_v<Value, double>      ? qpl::FieldType::Decimal
                                        : std::is_same_v<Value, QString>     ? qpl::FieldType::Utf8
                                                                             : qpl::FieldType::Sequence;
    // The failure is added rather than asserted, since a fatal assertion cannot be used in a
    // function that returns a value. The caller gets an empty value and goes on.
    if (fields.typeOf(name) != expected) {
        ADD_FAILURE() << "no field " << name.toStdString() << " of the expected type";
        return Value{};
    }
    if constexpr (std::is_same_v<Value, std::uint32_t>)
        return fields.GetUInt32(name);
    else if constexpr (std::is_same_v<Value, std::uint64_t>)
        return fields.GetUInt64(name);
    else if constexpr (std::is_same_v<Value, double>)
        return fields.GetDecimal(name);
    else if constexpr (std::is_same_v<Value, QString>)
        return fields.GetUtf8(name);
    else
        return fields.GetSequence(name);
}

// Kept apart from the Utf8 reading so that a code sent with the wrong text type fails, even when
// its characters are right.
QString ascii(const qpl::TDFieldSet& fields, const QString& name)
{
    if (fields.typeOf(name) != qpl::FieldType::Ascii) {
        ADD_FAILURE() << "no Ascii field " << name.toStdString();
        return QString();
    }
    return fields.GetAscii(name);
}

// The tests compare this list whole, so a field that is added, left out or moved makes them fail.
QStringList names(const qpl::TDFieldSet& fields)
{
    return qpl_testing::fieldNames(fields);
}

// Gives each test its own server and a logged-in client. The clock is replaced for the whole
// process, so the tests that move it do so while the server is running.
class StartupServicesTest : public ::testing::Test {
protected:
    StartupServicesTest()
    {
        // Set before the server is made, so that a day read during its start is already the market
        // day.
        classlib::setChinaClock([] { return marketTime(QDate(2024, 3, 5)); });
        server_ = std::make_unique<TestServer>();
        // A borrowed pointer into the server, good for as long as server_ lives.
        server_->call([this](DataServer& server) { market_ = &server.market(); });
        client_ = std::make_unique<RawClient>(server_->port());
        client_->logIn(QString::fromLatin1(Active));
    }
    // Hands back an empty clock, so that a day set by one test does not stay in force for the
    // next.
    ~StartupServicesTest() override { classlib::setChinaClock({}); }

    qpl::TDFieldSet ask(std::uint32_t messageId, const qpl::TDFieldSet& fields = {})
    {
        return client_->ask(StartupServiceName, messageId, fields);
    }
    // Runs the cycle through the server's call, not on the object directly; subscribers get their
    // notices over the connection, so a test has to wait for them afterwards.
    void runCycle()
    {
        server_->call([](DataServer& server) { server.marketServices().initialisation().runCycle(); });
    }

    const Market& market() const { return *market_; }
    RawClient& client() { return *client_; }
    TestServer& server() { return *server_; }

private:
    std::unique_ptr<TestServer> server_;
    const Market* market_ = nullptr;
    // Declared after the server, so it is destroyed first and the client is gone before the server
    // is.
    std::unique_ptr<RawClient> client_;
};

TEST_F(StartupServicesTest, TheWholeCodeListHoldsTheUniverseTheBoardIndexesAndTheAhPairs)
{
    const qpl::TDFieldSet reply = ask(CodeList, tableRequest(20120101));
    EXPECT_EQ(names(reply), (QStringList{"ErrCode", "recdate", "recdTime", "lastdate", "updateFlag", "UpCodeList"}));
    EXPECT_EQ(typed<std::uint32_t>(reply, "ErrCode"), 0u);
    EXPECT_EQ(typed<std::uint32_t>(reply, "recdate"), MarketDay);
    // Hours, minutes and seconds in one number: 10:00:00 is 100000.
    EXPECT_EQ(typed<std::uint32_t>(reply, "recdTime"), 100000u);
    EXPECT_EQ(typed<std::uint32_t>(reply, "lastdate"), PreviousMarketDay);
    EXPECT_EQ(typed<std::uint32_t>(reply, "updateFlag"), 1u);

    const qpl::TDSequence list = typed<qpl::TDSequence>(reply, "UpCodeList");
    const Universe& universe = market().universe();
    const std::vector<AhPair>& pairs = market().ahPairs().pairs();
    const std::vector<const OtherSecurity*> others =
        codeListedOtherSecurities(OtherMarkets::shipped(), market().ahPairs());
    // Keyed by index code. Boards without an index add nothing, so the size is the number of extra
    // rows that the list must hold for them.
    QHash<QString, QString> boardIndexNames;
    for (const Board& board : market().boards().boards())
        if (!board.indexCode.isEmpty())
            boardIndexNames.insert(board.indexCode, board.name);
    ASSERT_FALSE(boardIndexNames.isEmpty());
    ASSERT_EQ(list.Size(),
              universe.size() + boardIndexNames.size() + qsizetype(pairs.size()) + qsizetype(others.size()));

    // Holds numbers made from market type and code together, so a code that occurs in two markets
    // is not taken for a duplicate.
    QSet<qint32> listed;
    for (const qpl::TDFieldSet& entry : list.entries()) {
        EXPECT_EQ(names(entry), (QStringList{"CodeNum", "MarketType", "CodeName", "UpType"}));
        const QString code = ascii(entry, "CodeNum");
        const int marketType = market_type::fromServer(typed<std::uint32_t>(entry, "MarketType"));
        EXPECT_EQ(typed<std::uint32_t>(entry, "UpType"), 1u);
        EXPECT_FALSE(typed<QString>(entry, "CodeName").isEmpty());
        // Fatal, because the steps below make a code number from the text and look it up.
        ASSERT_EQ(code.size(), 6) << code.toStdString();
        listed.insert(market_type::codeNumber(marketType, code));
        // The Hong Kong shares of the A+H pairs. Type 30 must go with a pair whose A share is in
        // Shanghai, and 33 with one whose A share is not.
        if (marketType == 30 || marketType == 33) {
            const AhPair* pair = market().ahPairs().byHCodeNumber(market_type::codeNumber(marketType, code));
            ASSERT_TRUE(pair) << code.toStdString();
            EXPECT_EQ(market_type::isShanghai(universe.findByCodeNumber(pair->aCodeNumber)->marketType), marketType == 30);
            continue;
        }
        // Securities of the other markets are matched by type and code together, since the
        // universe is not where they are looked up.
        if (marketType == 31 || marketType == 32) {
            const auto other = std::ranges::find_if(others, [&](const OtherSecurity* listed) {
                return listed->marketType == marketType && listed->code == code;
            });
            ASSERT_NE(other, others.end()) << code.toStdString();
            EXPECT_EQ(typed<QString>(entry, "CodeName"), (*other)->name);
            continue;
        }
        // Board indexes are counted in addition to the universe, so they have to be taken out
        // before the universe lookup below. An unknown 888 code gives an empty name here and
        // fails, as the entry's own name must not be empty.
        if (code.startsWith(QStringLiteral("888"))) {
            EXPECT_EQ(marketType, market_type::shanghaiIndex);
            EXPECT_EQ(typed<QString>(entry, "CodeName"), boardIndexNames.value(code)) << code.toStdString();
            continue;
        }
        const Security* security = universe.find(marketType, code);
        ASSERT_TRUE(security) << code.toStdString() << " of market type " << marketType;
        EXPECT_EQ(typed<QString>(entry, "CodeName"), security->name);
    }
    // A repeated entry leaves the set smaller than the list: 5 entries with one repeat give 4
    // numbers.
    EXPECT_EQ(listed.size(), list.Size()) << "a security is listed twice";
}

// A membership names a security as the code list does: the Hong Kong share
// of an A+H pair under the pair's market type.
TEST_F(StartupServicesTest, EveryMembershipNamesASecurityOfTheCodeList)
{
    // Collects code and market type just as they were sent, so that both tables are compared in
    // the server's own terms with no conversion between.
    const auto namedIn = [&](std::uint32_t messageId) {
        QSet<std::pair<QString, std::uint32_t>> named;
        const qpl::TDSequence list = typed<qpl::TDSequence>(ask(messageId, tableRequest(0)), "UpCodeList");
        for (const qpl::TDFieldSet& entry : list.entries())
            named.insert({ascii(entry, "CodeNum"), typed<std::uint32_t>(entry, "MarketType")});
        return named;
    };
    const QSet<std::pair<QString, std::uint32_t>> codeList = namedIn(CodeList);
    qsizetype ahMembers = 0;
    for (const auto& [code, serverMarketType] : namedIn(BoardMemberships)) {
        EXPECT_TRUE(codeList.contains({code, serverMarketType}))
            << code.toStdString() << " of market type " << market_type::fromServer(serverMarketType);
        const int marketType = market_type::fromServer(serverMarketType);
        ahMembers += marketType == market_type::shanghaiAh || marketType == market_type::shenzhenAh ? 1 : 0;
    }
    // Without at least one such member the loop would pass and say nothing about the pairs.
    EXPECT_GT(ahMembers, 0);
}

// Code list, boards and memberships answer a client's date alike.
TEST_F(StartupServicesTest, TablesSinceADateAreChangesWhichTheFixedMarketHasNone)
{
    // Flag 1 comes with the whole table, and flag 2 with the changes since the date, here an empty
    // list. Old dates and 0 get the whole table, and so do dates after the market day: 20240305
    // gives 2, while 20240306 gives 1.
    const struct {
        std::uint32_t since;
        std::uint32_t updateFlag;
    } dates[] = {{0, 1}, {20120101, 1}, {20240301, 2}, {MarketDay, 2}, {20240306, 1}, {20280101, 1}};
    const struct {
        std::uint32_t messageId;
        const char* list;
    } tables[] = {{CodeList, "UpCodeList"}, {BoardList, "UpBlockInfoList"}, {BoardMemberships, "UpCodeList"}};
    for (const auto& table : tables) {
        for (const auto& date : dates) {
            SCOPED_TRACE(testing::Message() << table.messageId << " since " << date.since);
            const qpl::TDFieldSet reply = ask(table.messageId, tableRequest(date.since));
            EXPECT_EQ(typed<std::uint32_t>(reply, "ErrCode"), 0u);
            EXPECT_EQ(typed<std::uint32_t>(reply, "updateFlag"), date.updateFlag);
            // Ties the flag to the content: a filled list under flag 2 fails, and so does an empty
            // one under flag 1.
            EXPECT_EQ(typed<qpl::TDSequence>(reply, table.list).Size() > 0, date.updateFlag == 1);
            // The last date is asked of the code list alone; the board tables' replies do not have
            // that field.
            if (table.messageId == CodeList) {
                EXPECT_EQ(typed<std::uint32_t>(reply, "lastdate"), PreviousMarketDay);
            }
        }
    }
}

TEST_F(StartupServicesTest, PreviousClosesComeFromTheDayPaths)
{
    const qpl::TDFieldSet reply = ask(PreviousCloses);
    EXPECT_EQ(names(reply), (QStringList{"ErrCode", "UpCodeList"}));
    EXPECT_EQ(typed<std::uint32_t>(reply, "ErrCode"), 0u);
    const qpl::TDSequence list = typed<qpl::TDSequence>(reply, "UpCodeList");
    // Made from the server's market, so the board indexes and members used below match the served
    // ones. It has to outlive the pointers collected from it.
    const MarketQuotes quotes(market());
    // The code list's securities: the universe, then the board indexes.
    std::vector<const Security*> securities;
    for (const Security& security : market().universe().securities())
        securities.push_back(&security);
    for (const Security& index : quotes.indexMembers().boardIndexes())
        securities.push_back(&index);
    // Fatal, as the loop pairs entry i with security i and would otherwise read past the shorter
    // of the two.
    ASSERT_EQ(list.Size(), qsizetype(securities.size()));

    const QDate day = QDate(2024, 3, 5);
    // The five trading days before 5 March, oldest first; 2 and 3 March are a weekend and are left
    // out. The index branch uses the last of them as the end of its history.
    const QDate fiveDays[] = {QDate(2024, 2, 27), QDate(2024, 2, 28), QDate(2024, 2, 29), QDate(2024, 3, 1),
                              QDate(2024, 3, 4)};
    for (qsizetype i = 0; i < list.Size(); ++i) {
        const Security& security = *securities[size_t(i)];
        const qpl::TDFieldSet& entry = list.entries()[size_t(i)];
        SCOPED_TRACE(security.code.toStdString());
        EXPECT_EQ(names(entry), (QStringList{"CodeNum", "MarketType", "LAST5AV", "PREVCLOSE", "Circulation"}));
        EXPECT_EQ(ascii(entry, "CodeNum"), security.code);
        EXPECT_EQ(market_type::fromServer(typed<std::uint32_t>(entry, "MarketType")), security.marketType);
        // The doubles are compared exactly: the path is made again from the same security, day and
        // seed, so it must give the very same value.
        EXPECT_EQ(typed<double>(entry, "PREVCLOSE"), DayPath::make(security, day, market().seed()).previousClose());
        EXPECT_EQ(ascii(entry, "Circulation"), QString::number(security.circulatingShares));
        const bool index = market_type::isIndex(security.marketType);
        // Takes entries 0, 97, 194 and so on, plus each index; the fields checked above are still
        // compared for the entries skipped here.
        if (i % 97 != 0 && !index)
            continue;  // the averages of a sample and of the indexes, for time
        qint64 volume = 0;
        if (index) {
            // On the size of the index's members, as its history.
            const std::shared_ptr<const MembersScale> members = quotes.membersScale(security);
            // The history below is given the raw pointer, so it must not be null, and the shared
            // pointer keeps the scale alive meanwhile.
            ASSERT_TRUE(members);
            const std::vector<DayBar> days =
                DayHistory::make(security, fiveDays[4], market().seed(), market().calendar(), members.get()).days();
            // Sums the last five bars, which end on 4 March. The history must hold at least five
            // days, because the subtraction is unsigned and would wrap round below that.
            for (std::size_t d = days.size() - 5; d < days.size(); ++d)
                volume += days[d].volume;
        } else {
            // The volume of a day's last minute is taken as that of the whole day, so the minutes
            // carry running totals and must not be added up.
            for (const QDate& earlier : fiveDays)
                volume += DayPath::make(security, earlier, market().seed()).minutes().back().volume;
        }
        // Converted before the division, so the fraction is kept: a volume of 151 gives 30.2, not
        // 30.
        EXPECT_EQ(typed<double>(entry, "LAST5AV"), double(volume) / 5);
    }
}

// The old sub id and the block code must be Ascii and the name Utf8. The update type is 1 in fixed
// rows and market boards alike, so it is not a parameter.
void expectBoardEntry(const qpl::TDFieldSet& entry, quint32 mainTypeId, quint64 subTypeId, const QString& oldSubId,
                      const QString& blockCode, const QString& name)
{
    SCOPED_TRACE(subTypeId);
    EXPECT_EQ(names(entry), (QStringList{"MainTypeID", "SubTypeId", "OldSubId", "BlockCode", "TypeName", "UpType"}));
    EXPECT_EQ(typed<std::uint32_t>(entry, "MainTypeID"), mainTypeId);
    EXPECT_EQ(typed<std::uint64_t>(entry, "SubTypeId"), subTypeId);
    EXPECT_EQ(ascii(entry, "OldSubId"), oldSubId);
    EXPECT_EQ(ascii(entry, "BlockCode"), blockCode);
    EXPECT_EQ(typed<QString>(entry, "TypeName"), name);
    EXPECT_EQ(typed<std::uint32_t>(entry, "UpType"), 1u);
}

TEST_F(StartupServicesTest, TheBoardListIsTheFixedRowsThenTheMarketsBoards)
{
    const qpl::TDFieldSet reply = ask(BoardList, tableRequest(0));
    EXPECT_EQ(names(reply), (QStringList{"ErrCode", "updateFlag", "UpBlockInfoList"}));
    const qpl::TDSequence list = typed<qpl::TDSequence>(reply, "UpBlockInfoList");
    const auto& fixedRows = fixed::FixedBoardRows;
    const std::vector<Board>& boards = market().boards().boards();
    // Fatal, because both loops below index the entries by position.
    ASSERT_EQ(list.Size(), qsizetype(fixedRows.size() + boards.size()));
    // A fixed row's old id is its sub type id in decimal, and its block code is present but empty.
    for (size_t i = 0; i < fixedRows.size(); ++i)
        expectBoardEntry(list.entries()[i], fixedRows[i].mainTypeId, fixedRows[i].subTypeId,
                         QString::number(fixedRows[i].subTypeId), QString(),
                         fixed::captionText(fixedRows[i].caption));
    // Market boards begin right after the fixed rows: with 40 fixed rows, board 0 would be entry
    // 40. The block code repeats the old id when the board has an index, and is empty when it has
    // none.
    for (size_t i = 0; i < boards.size(); ++i)
        expectBoardEntry(list.entries()[fixedRows.size() + i], quint32(boards[i].kind), boards[i].subTypeId,
                         boards[i].oldSubId, boards[i].indexCode.isEmpty() ? QString() : boards[i].oldSubId, boards[i].name);
}

// The fixed rows' sub type ids, in the table's order, with the other markets'
// left to their board lists.
QList<quint64> ownFixedRows()
{
    QList<quint64> ids;
    for (const fixed::TQuoteBoardRow& row : fixed::FixedBoardRows)
        if (!row.otherMarket)
            ids << row.subTypeId;
    return ids;
}

// Each entry takes one of three ways: a security of the other markets, a board index, or a
// security of the universe. The first two have one exact list to match and leave the loop early;
// the third is split into fixed rows and boards. The counters kept on the way are compared after
// the loop, which is how a missing entry is noticed.
TEST_F(StartupServicesTest, MembershipsListEachSecuritysFixedRowsThenItsBoards)
{
    const qpl::TDFieldSet reply = ask(BoardMemberships, tableRequest(0));
    EXPECT_EQ(names(reply), (QStringList{"ErrCode", "updateFlag", "UpCodeList"}));
    const qpl::TDSequence list = typed<qpl::TDSequence>(reply, "UpCodeList");
    const QList<quint64> fixedIds = ownFixedRows();
    QHash<quint64, qsizetype> membersOfRow;
    QSet<qint32> codesListed;
    qsizetype inABoard = 0;
    QHash<qint32, QList<quint64>> otherBoardsOf;
    // Turns the memberships round into a list of board ids for each code number, in the order in
    // which they are given; the served list must keep that order.
    for (const OtherMembership& membership : otherBoardMemberships(OtherMarkets::shipped(), market().ahPairs()))
        for (const int boardId : membership.boardIds)
            otherBoardsOf[membership.security->codeNumber()] << quint64(boardId);
    qsizetype otherListed = 0;
    // A board index is in the rows of both exchanges' indexes and of the board indexes.
    QSet<qint32> boardIndexCodes;
    // The digits of the index code are used directly as its code number, so 888001 as text is
    // looked up as the number 888001.
    for (const Board& board : market().boards().boards())
        if (!board.indexCode.isEmpty())
            boardIndexCodes.insert(board.indexCode.toInt());
    QList<quint64> boardIndexRows;
    for (const fixed::TQuoteBoardRow& row : fixed::FixedBoardRows)
        if (row.pageParent == 100 && (row.pageBoard == 103 || row.pageBoard == 105))
            boardIndexRows << row.subTypeId;
    // One row for each of the two pages. The rows are collected in table order, and that is also
    // the order expected in each board index's entry.
    ASSERT_EQ(boardIndexRows.size(), 2);
    qsizetype boardIndexesListed = 0;
    for (const qpl::TDFieldSet& entry : list.entries()) {
        EXPECT_EQ(names(entry), (QStringList{"CodeNum", "MarketType", "UpType", "UpBlockList"}));
        const int marketType = market_type::fromServer(typed<std::uint32_t>(entry, "MarketType"));
        const qint32 codeNumber = market_type::codeNumber(marketType, ascii(entry, "CodeNum"));
        SCOPED_TRACE(codeNumber);
        codesListed.insert(codeNumber);
        QList<quint64> listed;
        const qpl::TDSequence boards = typed<qpl::TDSequence>(entry, "UpBlockList");
        for (const qpl::TDFieldSet& board : boards.entries())
            listed << typed<std::uint64_t>(board, "SubTypeId");
        // A range, so the types between the two A+H types are covered too.
        if (marketType >= market_type::shanghaiAh && marketType <= market_type::shenzhenAh) {
            EXPECT_EQ(listed, otherBoardsOf.value(codeNumber));
            ++otherListed;
            continue;
        }
        if (boardIndexCodes.contains(codeNumber)) {
            EXPECT_EQ(marketType, market_type::shanghaiIndex);
            EXPECT_EQ(listed, boardIndexRows);
            ++boardIndexesListed;
            continue;
        }
        EXPECT_NE(market().universe().findByCodeNumber(codeNumber), nullptr);
        // Counts the leading run of fixed rows. A list of 203, 201 and then a market board's id
        // stops at 2. A fixed row placed after a board stays in the remainder and fails the
        // comparison with the boards.
        qsizetype fixedCount = 0;
        while (fixedCount < listed.size() && fixedIds.contains(listed[fixedCount]))
            ++membersOfRow[listed[fixedCount++]];
        QList<quint64> fixedListed = listed.first(fixedCount);
        // Sorts a copy by position in the table; if the served run was in order already, the copy
        // comes out unchanged.
        std::ranges::sort(fixedListed, {}, [&](quint64 id) { return fixedIds.indexOf(id); });
        EXPECT_EQ(fixedListed, listed.first(fixedCount)) << "in the table's order";

        QList<quint64> expected;
        // No answer for a security counts as no boards, so its entry may hold fixed rows alone.
        for (const Board* board : market().boards().boardsOf(codeNumber).value_or(std::vector<const Board*>()))
            expected << board->subTypeId;
        inABoard += expected.isEmpty() ? 0 : 1;
        EXPECT_EQ(listed.sliced(fixedCount), expected);
        EXPECT_FALSE(listed.isEmpty());
    }
    // Counted from the universe and not from the reply, so a security with boards that the reply
    // leaves out altogether makes the two numbers differ.
    qsizetype expectedInABoard = 0;
    for (const Security& security : market().universe().securities())
        expectedInABoard += market().boards().boardsOf(security.codeNumber())->empty() ? 0 : 1;
    EXPECT_EQ(inABoard, expectedInABoard);
    EXPECT_EQ(otherListed, otherBoardsOf.size());
    // Every A share is in its exchange's row and in both exchanges' row; so is every fund.
    const qsizetype aShares = std::ranges::count_if(market().universe().securities(),
                                                    [](const Security& s) { return market_type::isAShare(s.marketType); });
    EXPECT_EQ(membersOfRow.value(203), aShares);
    EXPECT_EQ(membersOfRow.value(201) + membersOfRow.value(202), aShares);
    // Guards the sum below, which would also hold if all three rows were empty.
    EXPECT_GT(membersOfRow.value(502), 0);
    EXPECT_EQ(membersOfRow.value(502) + membersOfRow.value(503), membersOfRow.value(501));
    EXPECT_EQ(boardIndexesListed, boardIndexCodes.size());
    EXPECT_EQ(list.Size(), qsizetype(codesListed.size())) << "a security is listed twice";
}

TEST_F(StartupServicesTest, TheBoardTreeHangsTheKindsFromTheRootWithTheirGroups)
{
    // Each node is parent id, own id and name. A kind hangs from 0 and is followed at once by its
    // own groups, before the next kind begins.
    QList<std::tuple<quint64, quint32, QString>> expected;
    for (const fixed::TQuoteKind& kind : fixed::QuoteKinds) {
        expected.append({0, kind.id, fixed::captionText(kind.caption)});
        for (const fixed::TQuoteGroup& group : fixed::QuoteGroups)
            if (group.kind == kind.id)
                expected.append({kind.id, group.id, fixed::captionText(group.caption)});
    }
    // A group whose kind is not in the table would be skipped by the loops above; the sizes would
    // then differ and the test would stop here.
    ASSERT_EQ(expected.size(), qsizetype(fixed::QuoteKinds.size() + fixed::QuoteGroups.size()));
    // Turns a reply into the same tuples, so that order, parents and names are compared in one
    // step.
    const auto served = [this](std::uint32_t since, std::uint32_t parent) {
        const qpl::TDFieldSet reply = ask(BoardTree, treeRequest(since, parent));
        EXPECT_EQ(names(reply), (QStringList{"ErrCode", "BaseBlockInfoList"}));
        QList<std::tuple<quint64, quint32, QString>> nodes;
        for (const qpl::TDFieldSet& node : typed<qpl::TDSequence>(reply, "BaseBlockInfoList").entries()) {
            EXPECT_EQ(names(node), (QStringList{"PID", "ID", "TypeName"}));
            nodes.append({typed<std::uint64_t>(node, "PID"), typed<std::uint32_t>(node, "ID"),
                          typed<QString>(node, "TypeName")});
        }
        return nodes;
    };
    // Unlike the daily tables, the tree is served whole even to a client whose date is the market
    // day.
    for (const std::uint32_t since : {0u, 20120101u, MarketDay}) {
        SCOPED_TRACE(since);
        EXPECT_EQ(served(since, 0), expected);
    }
    // Asking below a node gives its children without the node itself.
    const QList<std::tuple<quint64, quint32, QString>> boardGroups = served(0, 900);
    QList<quint32> groupIds;
    for (const auto& node : boardGroups)
        groupIds << std::get<1>(node);
    EXPECT_EQ(groupIds, (QList<quint32>{901, 902, 903, 905}));
    EXPECT_EQ(std::get<2>(boardGroups.back()), QStringLiteral("新财富行业"));
    // A node without children is answered with an empty list; an id that is not in the tree, such
    // as 777, is refused in the test below.
    EXPECT_TRUE(served(0, 905).isEmpty());
}

TEST_F(StartupServicesTest, BadRequestsAreRefusedAndTheSessionGoesOn)
{
    qpl::TDFieldSet textDate;
    // A proper date, but sent as text where a number is wanted.
    textDate.AddUtf8(QStringLiteral("StartTime"), QStringLiteral("20240301"));
    textDate.AddUtf8(QStringLiteral("LastUpdateTime"), QStringLiteral("20240301"));
    qpl::TDFieldSet onlyLastUpdate;
    // Lacks the start time that the code list wants and the parent id that the tree wants, so it
    // serves as a bad request for both.
    onlyLastUpdate.AddUInt32(QStringLiteral("LastUpdateTime"), 0);
    qpl::TDFieldSet noRecDate;
    noRecDate.AddUInt32(QStringLiteral("CommandType"), 1);
    qpl::TDFieldSet negativeProId = treeRequest(0, 0);
    negativeProId.AddInt32(QStringLiteral("ProID"), -1);

    // The numeric dates fail in different ways: 20241301 has a thirteenth month, 20240230 is a day
    // that February lacks, and 4294967295 is the largest value that the field can hold.
    const struct {
        std::uint32_t messageId;
        qpl::TDFieldSet fields;
    } cases[] = {
        {CodeList, {}},
        {CodeList, tableRequest(20241301)},  // no date
        {CodeList, tableRequest(4294967295u)},
        {CodeList, textDate},
        {CodeList, onlyLastUpdate},
        {BoardList, tableRequest(20240230)},
        {BoardList, textDate},
        {BoardMemberships, tableRequest(99999999)},
        {BoardMemberships, {}},
        {BoardTree, treeRequest(0, 777)},  // no such node
        {BoardTree, treeRequest(20241301, 0)},
        {BoardTree, negativeProId},
        {BoardTree, onlyLastUpdate},
        {InitNotices, initRequest(2)},
        {InitNotices, noRecDate},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.messageId << ": " << names(c.fields).join(u',').toStdString());
        const qpl::TDFieldSet reply = ask(c.messageId, c.fields);
        // A refusal is an ordinary reply with a code other than 0 and a text, so the client gets
        // an answer in each case.
        EXPECT_NE(typed<std::uint32_t>(reply, "ErrCode"), 0u);
        EXPECT_FALSE(typed<QString>(reply, "ErrMsg").isEmpty());
    }
    // The same connection still gets a good answer after all the refusals.
    EXPECT_EQ(typed<std::uint32_t>(ask(BoardTree, treeRequest(0, 0)), "ErrCode"), 0u);
}

TEST_F(StartupServicesTest, WithoutATradingDayTheDailyTablesAreRefused)
{
    // The clock is moved after the server has started, so the refusals below show that the day is
    // looked up when a request comes in.
    classlib::setChinaClock([] { return marketTime(QDate(2031, 1, 6)); });
    for (const std::uint32_t messageId : {CodeList, PreviousCloses, BoardList, BoardMemberships}) {
        SCOPED_TRACE(messageId);
        EXPECT_NE(typed<std::uint32_t>(ask(messageId, tableRequest(0)), "ErrCode"), 0u);
    }
    // The tree does not depend on a trading day and is still answered.
    EXPECT_EQ(typed<std::uint32_t>(ask(BoardTree, treeRequest(0, 0)), "ErrCode"), 0u);
}

// The largest start-up replies stay well inside a frame, at most the size of a
// full-market reply.
TEST_F(StartupServicesTest, WholeTablesFitAFrame)
{
    for (const std::uint32_t messageId : {CodeList, PreviousCloses, BoardList, BoardMemberships}) {
        SCOPED_TRACE(messageId);
        // Asks for the raw frame instead of its fields, because the size that counts is that of
        // the encoded frame.
        const std::optional<qpl::Frame> reply = client().request(1, StartupServiceName, messageId, tableRequest(0));
        ASSERT_TRUE(reply);
        // The bound is 7340032 bytes.
        EXPECT_LT(qpl::encodeFrame(*reply).size(), 7 * 1024 * 1024);
    }
}

// What a subscriber to the daily initialisation hears: the state at once,
// then every cycle as a start and a finish, in order.
TEST_F(StartupServicesTest, TheInitSubscriptionHearsEveryCycleInOrder)
{
    // Checks the message type and that both markets carry the given day. A fatal failure in here
    // leaves only the lambda, so the test itself goes on.
    const auto expectNotice = [](const qpl::TDFieldSet& fields, const char* messageType, std::uint32_t tradeDate) {
        EXPECT_EQ(ascii(fields, "MessageType"), QString::fromLatin1(messageType));
        const qpl::TDSequence markets = typed<qpl::TDSequence>(fields, "MarketList");
        ASSERT_EQ(markets.Size(), 2);
        for (const qpl::TDFieldSet& market : markets.entries()) {
            EXPECT_EQ(names(market), (QStringList{"MarketType", "TradeDate"}));
            EXPECT_EQ(typed<std::uint32_t>(market, "TradeDate"), tradeDate);
        }
    };
    // A second session, logged in but never subscribed, to show that the notices go to subscribers
    // and not to everyone connected.
    RawClient bystander(server().port());
    bystander.logIn(QString::fromLatin1(SecondActive));

    // The data centre subscribes with command type 1.
    const std::optional<qpl::Frame> subscribed = client().request(7, StartupServiceName, InitNotices, initRequest(1));
    ASSERT_TRUE(subscribed);
    EXPECT_EQ(typed<std::uint32_t>(subscribed->fields, "ErrCode"), 0u);
    // The answer to the subscription carries the state itself: a finish for the market day, before
    // any cycle has been run by the test.
    expectNotice(subscribed->fields, "PUB_HQINIT_FINISH_V1", MarketDay);

    for (int cycle = 0; cycle < 2; ++cycle) {
        SCOPED_TRACE(cycle);
        runCycle();
        ASSERT_TRUE(client().waitForPublications(2));
        // Taking the notices empties the store, so the second round again waits for two of its own
        // and not for those of the first.
        const std::vector<qpl::Frame> notices = client().takePublications();
        ASSERT_EQ(notices.size(), 2u);
        for (const qpl::Frame& notice : notices) {
            EXPECT_EQ(notice.channel, 7u);
            EXPECT_EQ(notice.messageId, InitNotices);
        }
        expectNotice(notices[0].fields, "PUB_HQINIT_START_V1", MarketDay);
        expectNotice(notices[1].fields, "PUB_HQINIT_FINISH_V1", MarketDay);
    }
    // A request and its answer give a stray notice time to arrive before the store is found empty.
    bystander.ask(QStringLiteral("HQINIT_DIST"), 72006);
    EXPECT_TRUE(bystander.takePublications().empty());
}

// The level-2 data centre's initialisation ("HQINIT_DIST" 72001) hears the
// same cycles under its own message types, on its own channel.
TEST_F(StartupServicesTest, TheLevel2InitSubscriptionHearsTheSameCycles)
{
    const QString level2Init = QStringLiteral("HQINIT_DIST");
    // The first subscription stays open in the same session, so the cycle below has to serve both
    // of them.
    ASSERT_TRUE(client().request(7, StartupServiceName, InitNotices, initRequest(1)));
    const std::optional<qpl::Frame> subscribed = client().request(8, level2Init, 72001, initRequest(0));
    ASSERT_TRUE(subscribed);
    EXPECT_EQ(typed<std::uint32_t>(subscribed->fields, "ErrCode"), 0u);
    EXPECT_EQ(ascii(subscribed->fields, "MessageType"), QStringLiteral("PUB_HQINIT_FINISH"));

    runCycle();
    // Two notices for each of the two subscriptions.
    ASSERT_TRUE(client().waitForPublications(4));
    QStringList level2Notices;
    // Keeps the notices of channel 8 alone. How the two subscriptions' notices are mixed is not
    // checked; the order within this one is.
    for (const qpl::Frame& notice : client().takePublications())
        if (notice.channel == 8 && notice.messageId == 72001)
            level2Notices << ascii(notice.fields, "MessageType");
    EXPECT_EQ(level2Notices, (QStringList{"PUB_HQINIT_START", "PUB_HQINIT_FINISH"}));
}

// The data centre subscribes again after every registration: a session that
// holds the subscription is not told the state again, or it would register
// over and over; it still hears the next cycle.
TEST_F(StartupServicesTest, ASubscriptionRenewedHearsNoStateButTheNextCycle)
{
    ASSERT_TRUE(client().request(7, StartupServiceName, InitNotices, initRequest(1)));
    const std::optional<qpl::Frame> renewed = client().request(7, StartupServiceName, InitNotices, initRequest(1));
    ASSERT_TRUE(renewed);
    EXPECT_EQ(typed<std::uint32_t>(renewed->fields, "ErrCode"), 0u);
    // The field is still sent, but empty: the helper would fail if it were left out.
    EXPECT_EQ(ascii(renewed->fields, "MessageType"), QString());

    runCycle();
    ASSERT_TRUE(client().waitForPublications(2));
    const std::vector<qpl::Frame> notices = client().takePublications();
    // Two and not four: renewing does not add a second subscription that would double the notices.
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(ascii(notices[1].fields, "MessageType"), QStringLiteral("PUB_HQINIT_FINISH_V1"));
}

TEST_F(StartupServicesTest, ANewTradingDayRunsACycleOnce)
{
    // Subscribes first; without a subscription the new day's cycle would send this client nothing.
    ASSERT_EQ(typed<std::uint32_t>(ask(InitNotices, initRequest(0)), "ErrCode"), 0u);
    classlib::setChinaClock([] { return marketTime(QDate(2024, 3, 6)); });
    // The first check finds a new day and runs the cycle; the second finds the day already
    // followed and must do nothing.
    for (int check = 0; check < 2; ++check)
        server().call([](DataServer& server) { server.marketServices().initialisation().followTradingDay(); });

    ASSERT_TRUE(client().waitForPublications(2));
    ask(BoardTree, treeRequest(0, 0));  // anything sent after the checks is here by now
    const std::vector<qpl::Frame> notices = client().takePublications();
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(ascii(notices[0].fields, "MessageType"), QStringLiteral("PUB_HQINIT_START_V1"));
    EXPECT_EQ(ascii(notices[1].fields, "MessageType"), QStringLiteral("PUB_HQINIT_FINISH_V1"));
    const qpl::TDSequence markets = typed<qpl::TDSequence>(notices[1].fields, "MarketList");
    // The notices name the new day, not the one on which the server started.
    EXPECT_EQ(typed<std::uint32_t>(markets.GetEntryByIndex(1), "TradeDate"), 20240306u);
}

TEST_F(StartupServicesTest, TwoServersWithOneSeedAnswerAlike)
{
    // Started under the same clock as the fixture's server, so the two share the day as well as
    // the seed.
    TestServer other;
    RawClient otherClient(other.port());
    otherClient.logIn(QString::fromLatin1(Active));
    const struct {
        std::uint32_t messageId;
        qpl::TDFieldSet fields;
    } requests[] = {
        {CodeList, tableRequest(0)},         {PreviousCloses, {}},       {BoardList, tableRequest(0)},
        {BoardMemberships, tableRequest(0)}, {BoardTree, treeRequest(0, 0)}, {InitNotices, initRequest(1)},
    };
    for (const auto& r : requests) {
        SCOPED_TRACE(r.messageId);
        const qpl::TDFieldSet mine = ask(r.messageId, r.fields);
        EXPECT_EQ(typed<std::uint32_t>(mine, "ErrCode"), 0u);
        // Compares the whole field sets, so a difference in any nested row counts.
        EXPECT_TRUE(mine == otherClient.ask(StartupServiceName, r.messageId, r.fields));
    }
}

// The terminal finds a security's boards by their rows: a membership naming
// a board the list does not hold would be lost.
TEST_F(StartupServicesTest, EveryMembershipNamesABoardOfTheBoardList)
{
    QSet<quint64> listedBoards;
    const qpl::TDSequence boardList = typed<qpl::TDSequence>(ask(BoardList, tableRequest(0)), "UpBlockInfoList");
    for (const qpl::TDFieldSet& row : boardList.entries())
        listedBoards.insert(typed<std::uint64_t>(row, "SubTypeId"));
    const qpl::TDSequence memberships = typed<qpl::TDSequence>(ask(BoardMemberships, tableRequest(0)), "UpCodeList");
    // An empty membership table would let the loops below pass without checking a thing.
    ASSERT_GT(memberships.Size(), 0);
    for (const qpl::TDFieldSet& entry : memberships.entries())
        for (const qpl::TDFieldSet& board : typed<qpl::TDSequence>(entry, "UpBlockList").entries())
            EXPECT_TRUE(listedBoards.contains(typed<std::uint64_t>(board, "SubTypeId")))
                << ascii(entry, "CodeNum").toStdString() << " in " << typed<std::uint64_t>(board, "SubTypeId");
}

}  // namespace

namespace {

// The Shanghai risk-warning row holds the Shanghai A shares whose names carry
// "ST" or "*ST", and the shipped market has some; they are A shares as well.
TEST_F(StartupServicesTest, TheShanghaiRiskWarningRowHoldsTheStSharesOfShanghai)
{
    constexpr quint64 shanghaiRiskWarning = 801;
    constexpr quint64 shanghaiAShares = 201;
    QSet<qint32> warned;
    const qpl::TDSequence memberships = typed<qpl::TDSequence>(ask(BoardMemberships, tableRequest(0)), "UpCodeList");
    for (const qpl::TDFieldSet& entry : memberships.entries()) {
        QList<quint64> rows;
        for (const qpl::TDFieldSet& board : typed<qpl::TDSequence>(entry, "UpBlockList").entries())
            rows << typed<std::uint64_t>(board, "SubTypeId");
        // Only rows of the risk-warning board go on, so what is gathered is the membership as
        // served.
        if (!rows.contains(shanghaiRiskWarning))
            continue;
        const int marketType = market_type::fromServer(typed<std::uint32_t>(entry, "MarketType"));
        warned.insert(market_type::codeNumber(marketType, ascii(entry, "CodeNum")));
        EXPECT_TRUE(rows.contains(shanghaiAShares)) << ascii(entry, "CodeNum").toStdString();
    }
    // Built from the securities themselves, by market type and warning flag, without looking at
    // the reply.
    QSet<qint32> expected;
    for (const Security& security : market().universe().securities())
        if (security.marketType == market_type::shanghaiA && security.riskWarned())
            expected.insert(security.codeNumber());
    EXPECT_FALSE(expected.isEmpty());
    // Equality of the sets catches both a warned share that is missing from the row and a share
    // that does not belong there.
    EXPECT_EQ(warned, expected);
}

}  // namespace

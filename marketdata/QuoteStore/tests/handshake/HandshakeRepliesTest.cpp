// Reading the handshake's replies and writing its requests, from injected field sets.
#include "QuoteStore/codes/CodeNumbers.h"
#include "QuoteStore/handshake/Handshake.h"
#include "QuoteStore/handshake/detail/HandshakeReplies.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace QuoteStore;

// Feeds hand-built field sets to the functions that read the handshake's replies, and checks the
// fields written by the functions that build its requests. The builders below each make a valid
// entry or reply, and a test then spoils one field to show that the reader throws
// std::runtime_error instead of returning part of the data. The reader tests for securities also
// pin down how a market type and a six-digit code become one code number. No server, module or
// database takes part.
std::uint32_t ServerType(int marketType)
{
    return static_cast<std::uint32_t>(ConvertZORtoQPLMarketType(marketType));
}

// The two fields that identify a security in every reply. The code stays text, so leading zeros
// and malformed codes such as "60000A" reach the reader unchanged.
qpl::TDFieldSet Security(const char* code, int marketType)
{
    qpl::TDFieldSet entry;
    entry.AddAscii(QStringLiteral("CodeNum"), QString::fromLatin1(code));
    entry.AddUInt32(QStringLiteral("MarketType"), ServerType(marketType));
    return entry;
}

qpl::TDFieldSet ListedCode(const char* code, int marketType, const QString& name, std::uint32_t upType = 1)
{
    qpl::TDFieldSet entry = Security(code, marketType);
    entry.AddUtf8(QStringLiteral("CodeName"), name);
    entry.AddUInt32(QStringLiteral("UpType"), upType);
    return entry;
}

// A complete full list, marked by update flag 1, with valid dates. Tests spoil it by adding a
// field again, which relies on the later value taking the place of the first.
qpl::TDFieldSet CodeListReply(std::vector<qpl::TDFieldSet> codes)
{
    qpl::TDFieldSet reply;
    reply.AddUInt32(QStringLiteral("ErrCode"), 0);
    reply.AddUInt32(QStringLiteral("recdate"), 20240105);
    reply.AddUInt32(QStringLiteral("recdTime"), 91500);
    reply.AddUInt32(QStringLiteral("lastdate"), 20240104);
    reply.AddUInt32(QStringLiteral("updateFlag"), 1);
    reply.AddSequence(QStringLiteral("UpCodeList"), qpl::TDSequence(std::move(codes)));
    return reply;
}

// Makes one market entry for each date, in the order given, because the reader's choice among
// several dates depends on that order.
qpl::TDFieldSet Publication(const char* type, std::vector<std::uint32_t> tradeDates)
{
    qpl::TDFieldSet publication;
    publication.AddAscii(QStringLiteral("MessageType"), QByteArray(type));
    std::vector<qpl::TDFieldSet> markets;
    for (const std::uint32_t date : tradeDates) {
        qpl::TDFieldSet market;
        market.AddUInt32(QStringLiteral("MarketType"), 0x10000);
        market.AddUInt32(QStringLiteral("TradeDate"), date);
        markets.push_back(market);
    }
    // Without dates the list is left out altogether instead of being sent empty; a start
    // publication then reads as having no trade date.
    if (!tradeDates.empty())
        publication.AddSequence(QStringLiteral("MarketList"), qpl::TDSequence(std::move(markets)));
    return publication;
}

TEST(InitPublicationTest, KindsAreTheNamesWhateverTheirCaseAndTheLastMarketGivesTheDate)
{
    // Two markets with 20240104 and 20240105 give 20240105, the last one. The type is in lower
    // case here and in capitals below, and both are recognised.
    const TInitPublication finish = ReadInitPublication(Publication("pub_hqinit_finish_v1", {20240104, 20240105}));
    EXPECT_EQ(finish.Kind, TInitNotice::Finish);
    EXPECT_EQ(finish.TradeDate, 20240105);

    const TInitPublication start = ReadInitPublication(Publication("PUB_HQINIT_START_V1", {}));
    EXPECT_EQ(start.Kind, TInitNotice::Start);
    EXPECT_FALSE(start.TradeDate.has_value());

    // An unknown type is no error: it reads as Other, unlike a missing type, which throws.
    EXPECT_EQ(ReadInitPublication(Publication("PUB_OTHER", {20240105})).Kind, TInitNotice::Other);
}

TEST(InitPublicationTest, AnImpossibleTradeDateOrNoTypeRefusesThePublication)
{
    // Month 13, 30 February, zero and the six-digit 240105 are no dates, and 0xFFFFFFFF does not
    // fit a signed 32-bit integer. 99991231 and 18991231 exist in the calendar but lie outside the
    // range the reader accepts.
    for (const std::uint32_t date : {0xFFFFFFFFu, 20241305u, 20240230u, 0u, 240105u, 99991231u, 18991231u}) {
        SCOPED_TRACE(date);
        EXPECT_THROW(ReadInitPublication(Publication("PUB_HQINIT_FINISH_V1", {date})), std::runtime_error);
    }
    // An empty field set has no MessageType, so there is no kind to read.
    EXPECT_THROW(ReadInitPublication(qpl::TDFieldSet()), std::runtime_error);
}

TEST(ServerDateTimeTest, OnlyADateTimeIsTaken)
{
    qpl::TDFieldSet reply;
    reply.AddUInt64(QStringLiteral("ServerDateTimeStamp"), 20240105093000ull);
    EXPECT_EQ(ReadServerDateTime(reply), 20240105093000ull);
    // Month 13, hour 25, zero and a number with too many digits are no date and time. The last two
    // values are well formed, but their years 9999 and 2100 are beyond the accepted range.
    for (const std::uint64_t stamp :
         {20241305093000ull, 20240105250000ull, 0ull, 99999999999999999ull, 99991231235959ull, 21000101000000ull}) {
        SCOPED_TRACE(stamp);
        // The same reply is used again: adding the field once more replaces the stamp of the round
        // before.
        reply.AddUInt64(QStringLiteral("ServerDateTimeStamp"), stamp);
        EXPECT_THROW(ReadServerDateTime(reply), std::runtime_error);
    }
}

TEST(CodeListReplyTest, EachMarketGetsItsCodeNumberAndDisplayCode)
{
    const TCodeListReply read = ReadCodeListReply(
        CodeListReply({ListedCode("600000", 10, QStringLiteral(" 浦发银行 ")), ListedCode("000001", 0, QStringLiteral("平安银行")),
                       ListedCode("000700", 30, QStringLiteral("腾讯控股"), 3)}),
        KnownMarketType);
    EXPECT_EQ(read.RecDate, 20240105);
    EXPECT_EQ(read.RecTime, 91500);
    EXPECT_EQ(read.LastDate, 20240104);
    EXPECT_EQ(read.UpdateFlag, 1u);
    ASSERT_EQ(read.Codes.size(), 3u);

    EXPECT_EQ(read.Codes[0].CodeNum, 600000);
    EXPECT_EQ(read.Codes[0].CodeCNum, QStringLiteral("600000"));
    // The blanks around the name sent by the server are trimmed.
    EXPECT_EQ(read.Codes[0].CodeName, QStringLiteral("浦发银行"));
    // The initials of the four syllables: Pu Fa Yin Hang gives PFYH.
    EXPECT_EQ(read.Codes[0].CodePinYin, QStringLiteral("PFYH"));
    EXPECT_EQ(read.Codes[0].MarketType, 10);
    EXPECT_EQ(read.Codes[0].FileMarket, 0);
    // An entry has no date of its own; it takes the recdate of the reply.
    EXPECT_EQ(read.Codes[0].RecDate, 20240105);

    // A code of market 0 gets 1000000 added, so 000001 becomes 1000001 and cannot collide with
    // Shanghai's 000001, which is number 1. The display code keeps its six digits.
    EXPECT_EQ(read.Codes[1].CodeNum, 1000001);
    EXPECT_EQ(read.Codes[1].CodeCNum, QStringLiteral("000001"));

    // Hong Kong's 000700 becomes 3000000 + 700 = 3000700, while the display code has the HK prefix
    // and only five digits.
    EXPECT_EQ(read.Codes[2].CodeNum, 3000700);
    EXPECT_EQ(read.Codes[2].CodeCNum, QStringLiteral("HK00700"));
    EXPECT_EQ(read.Codes[2].UpType, 0);  // a full list's entries carry none
}

TEST(CodeListReplyTest, OneBadEntryRefusesTheWholeReply)
{
    // Each entry breaks a single rule, and `why` names it in the failure output. The last one is
    // built by Security, which adds no CodeName field.
    const struct {
        const char* why;
        qpl::TDFieldSet entry;
    } cases[] = {
        {"five digits", ListedCode("60000", 10, QStringLiteral("A"))},
        {"letters", ListedCode("60000A", 10, QStringLiteral("A"))},
        {"unknown market", ListedCode("600000", 99, QStringLiteral("A"))},
        {"name too long", ListedCode("600000", 10, QString(41, u'名'))},
        {"no name", Security("600000", 10)},
    };
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.why);
        // A valid entry stands before the bad one, so the test would notice a reader that skipped
        // bad entries or returned those read so far.
        EXPECT_THROW(ReadCodeListReply(CodeListReply({ListedCode("600004", 10, QStringLiteral("B")), bad.entry}),
                                       KnownMarketType),
                     std::runtime_error);
    }
}

TEST(CodeListReplyTest, AReplyWithoutItsDatesIsRefused)
{
    // An empty list with its dates is a valid reply. This shows that the refusal below comes from
    // the missing dates and not from the missing codes.
    qpl::TDFieldSet reply = CodeListReply({});
    EXPECT_TRUE(ReadCodeListReply(reply, KnownMarketType).Codes.empty());
    qpl::TDFieldSet noDate;
    noDate.AddUInt32(QStringLiteral("updateFlag"), 1);
    EXPECT_THROW(ReadCodeListReply(noDate, KnownMarketType), std::runtime_error);
}

TEST(CodeListReplyTest, DatesTheSystemDoesNotHandleRefuseTheReply)
{
    qpl::TDFieldSet whole = CodeListReply({});
    // Zero is allowed for lastdate, although it is no calendar date; a publication's trade date of
    // zero is refused.
    whole.AddUInt32(QStringLiteral("lastdate"), 0);
    EXPECT_EQ(ReadCodeListReply(whole, KnownMarketType).LastDate, 0);
    for (const char* field : {"recdate", "lastdate"}) {
        for (const std::uint32_t date : {99991231u, 21000101u, 20240230u}) {
            SCOPED_TRACE(testing::Message() << field << ' ' << date);
            // Built anew in each round, so exactly one of the two dates is wrong at a time.
            qpl::TDFieldSet reply = CodeListReply({});
            reply.AddUInt32(QString::fromLatin1(field), date);
            EXPECT_THROW(ReadCodeListReply(reply, KnownMarketType), std::runtime_error);
        }
    }
}

// The circulation is passed as text because the field is sent as text; this lets a test give one
// that is not a number.
qpl::TDFieldSet PrevCloseEntry(double last5AV, double prevClose, const char* circulation)
{
    qpl::TDFieldSet entry = Security("000001", 0);
    entry.AddDecimal(QStringLiteral("LAST5AV"), last5AV);
    entry.AddDecimal(QStringLiteral("PREVCLOSE"), prevClose);
    entry.AddAscii(QStringLiteral("Circulation"), QByteArray(circulation));
    return entry;
}

qpl::TDFieldSet PrevCloseReply(std::vector<qpl::TDFieldSet> entries)
{
    qpl::TDFieldSet reply;
    reply.AddUInt32(QStringLiteral("ErrCode"), 0);
    reply.AddSequence(QStringLiteral("UpCodeList"), qpl::TDSequence(std::move(entries)));
    return reply;
}

TEST(PrevCloseReplyTest, VolumesAndCirculationAreStoredInHands)
{
    // A hand is 100 shares: a volume of 123456 is stored as 1234.56 and a circulation of "1000" as
    // 10. The circulation "many" is no number and becomes 0 without refusing the reply.
    const auto rows = ReadPrevCloseReply(PrevCloseReply({PrevCloseEntry(123456, 10.5, "1000"),
                                                         PrevCloseEntry(0, 3, "many")}),
                                         KnownMarketType);
    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ((*rows)[0].CodeNum, 1000001);
    EXPECT_EQ((*rows)[0].MarketType, 0);
    EXPECT_DOUBLE_EQ((*rows)[0].Last5AV, 1234.56);
    EXPECT_DOUBLE_EQ((*rows)[0].PrevClose, 10.5);
    EXPECT_DOUBLE_EQ((*rows)[0].Circulation, 10);
    EXPECT_DOUBLE_EQ((*rows)[1].Circulation, 0);
}

TEST(PrevCloseReplyTest, NoListIsNoSetAndAnImpossibleAmountRefusesTheReply)
{
    qpl::TDFieldSet noList;
    noList.AddUInt32(QStringLiteral("ErrCode"), 0);
    // A missing list gives no value, which differs from an empty one. The registration treats no
    // value as a failed half and an empty vector as a half that arrived with nothing to store.
    EXPECT_FALSE(ReadPrevCloseReply(noList, KnownMarketType).has_value());
    // Not a number needs its own case: every ordering comparison with it is false, so a plain test
    // for values below zero would let it through.
    for (const double bad : {-1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(ReadPrevCloseReply(PrevCloseReply({PrevCloseEntry(1, 1, "1"), PrevCloseEntry(1, bad, "1")}),
                                        KnownMarketType),
                     std::runtime_error);
    }
}

// Hong Kong's markets number their codes behind a 3, so "000001" there never
// takes the number of the Shanghai composite index; entries of a market
// without code numbers are skipped.
TEST(CodeNumberTest, HongKongCodesHaveTheirOwnNumbersAndOtherMarketsNoneInEveryReply)
{
    // The entry of market 35 is dropped and the other two are kept in order. A market type that is
    // not known at all, such as 99 above, refuses the whole reply instead.
    const TCodeListReply codes = ReadCodeListReply(
        CodeListReply({ListedCode("000001", 31, QStringLiteral("港股")), ListedCode("000002", 35, QStringLiteral("无")),
                       ListedCode("000001", 10, QStringLiteral("上证指数"))}),
        KnownMarketType);
    ASSERT_EQ(codes.Codes.size(), 2u);
    EXPECT_EQ(codes.Codes[0].CodeNum, 3000001);
    EXPECT_EQ(codes.Codes[0].MarketType, 31);
    EXPECT_EQ(codes.Codes[1].CodeNum, 1);
    EXPECT_EQ(codes.Codes[1].MarketType, 10);

    // Like PrevCloseEntry, but with a free choice of code and market; the amounts only have to be
    // valid.
    const auto closeOf = [](const char* code, int marketType) {
        qpl::TDFieldSet close = Security(code, marketType);
        close.AddDecimal(QStringLiteral("LAST5AV"), 1);
        close.AddDecimal(QStringLiteral("PREVCLOSE"), 1);
        close.AddAscii(QStringLiteral("Circulation"), QByteArray("1"));
        return close;
    };
    // 800000 in market 32 becomes 3800000, the entry of market 35 is skipped, and 000001 of market
    // 0 becomes 1000001.
    const auto closes = ReadPrevCloseReply(
        PrevCloseReply({closeOf("800000", 32), closeOf("000002", 35), PrevCloseEntry(1, 2, "3")}), KnownMarketType);
    ASSERT_TRUE(closes.has_value());
    ASSERT_EQ(closes->size(), 2u);
    EXPECT_EQ((*closes)[0].CodeNum, 3800000);
    EXPECT_EQ((*closes)[1].CodeNum, 1000001);

    // With update flag 1 the entries need neither an UpType nor a list of boards, so the bare
    // security fields are enough here.
    qpl::TDFieldSet reply;
    reply.AddUInt32(QStringLiteral("updateFlag"), 1);
    reply.AddSequence(QStringLiteral("UpCodeList"),
                      qpl::TDSequence({Security("000002", 35), Security("000001", 31), Security("600000", 10)}));
    const TMembershipReply members = ReadMembershipReply(reply, KnownMarketType);
    ASSERT_EQ(members.Codes.size(), 2u);
    EXPECT_EQ(members.Codes[0].CodeNum, 3000001);
    EXPECT_EQ(members.Codes[1].CodeNum, 600000);
}

// Without an upType the field is left out, not set to zero, since the reader treats a missing
// field differently in full lists and in changes.
qpl::TDFieldSet BoardEntry(std::uint64_t subTypeId, const QString& oldSubId, std::optional<std::uint32_t> upType)
{
    qpl::TDFieldSet entry;
    entry.AddUInt32(QStringLiteral("MainTypeID"), 901);
    entry.AddUInt64(QStringLiteral("SubTypeId"), subTypeId);
    entry.AddAscii(QStringLiteral("OldSubId"), oldSubId);
    entry.AddAscii(QStringLiteral("BlockCode"), QStringLiteral("888001"));
    entry.AddUtf8(QStringLiteral("TypeName"), QStringLiteral("银行"));
    if (upType)
        entry.AddUInt32(QStringLiteral("UpType"), *upType);
    return entry;
}

qpl::TDFieldSet BoardListReply(std::uint32_t updateFlag, std::vector<qpl::TDFieldSet> boards)
{
    qpl::TDFieldSet reply;
    reply.AddUInt32(QStringLiteral("ErrCode"), 0);
    reply.AddUInt32(QStringLiteral("updateFlag"), updateFlag);
    reply.AddSequence(QStringLiteral("UpBlockInfoList"), qpl::TDSequence(std::move(boards)));
    return reply;
}

TEST(BoardListReplyTest, IdsBecomeTextsAndOnlyChangesNeedTheirUpType)
{
    // The sub type id is larger than 32 bits can hold; as text it keeps every digit.
    const TBoardListReply full =
        ReadBoardListReply(BoardListReply(1, {BoardEntry(12345678901234ull, QStringLiteral("101"), std::nullopt)}));
    ASSERT_EQ(full.Boards.size(), 1u);
    EXPECT_EQ(full.Boards[0].MainTypeID, QStringLiteral("901"));
    EXPECT_EQ(full.Boards[0].SubTypeId, QStringLiteral("12345678901234"));
    EXPECT_EQ(full.Boards[0].OldSubId, QStringLiteral("101"));
    EXPECT_EQ(full.Boards[0].BlockCode, QStringLiteral("888001"));
    EXPECT_EQ(full.Boards[0].TypeName, QStringLiteral("银行"));

    // Flag 2 marks a list of changes. Without an UpType the reader cannot tell what to do with the
    // board and refuses the reply, while the same entry with UpType 2 is read.
    EXPECT_THROW(ReadBoardListReply(BoardListReply(2, {BoardEntry(1, QStringLiteral("1"), std::nullopt)})),
                 std::runtime_error);
    EXPECT_EQ(ReadBoardListReply(BoardListReply(2, {BoardEntry(1, QStringLiteral("1"), 2)})).Boards[0].UpType, 2);
    // The old id has 21 characters, too many for the reader. The flag and the UpType are in order,
    // so only the length can cause the refusal.
    EXPECT_THROW(ReadBoardListReply(BoardListReply(1, {BoardEntry(1, QString(21, u'1'), 1)})), std::runtime_error);
}

TEST(MembershipReplyTest, SecuritiesAreNamedByTheirCodeNumbers)
{
    qpl::TDFieldSet board;
    board.AddUInt64(QStringLiteral("SubTypeId"), 7001);
    qpl::TDFieldSet entry = Security("000001", 0);
    entry.AddUInt32(QStringLiteral("UpType"), 3);
    // The same board is listed twice on purpose: the reader passes both on, so removing duplicates
    // is left to whoever uses the result.
    entry.AddSequence(QStringLiteral("UpBlockList"), qpl::TDSequence({board, board}));
    // An entry with UpType 2 may lack its board list; it is read with no boards instead of being
    // refused.
    qpl::TDFieldSet deleted = Security("600000", 10);
    deleted.AddUInt32(QStringLiteral("UpType"), 2);
    qpl::TDFieldSet reply;
    reply.AddUInt32(QStringLiteral("ErrCode"), 0);
    reply.AddUInt32(QStringLiteral("updateFlag"), 2);
    reply.AddSequence(QStringLiteral("UpCodeList"), qpl::TDSequence({entry, deleted}));

    const TMembershipReply read = ReadMembershipReply(reply, KnownMarketType);
    ASSERT_EQ(read.Codes.size(), 2u);
    EXPECT_EQ(read.Codes[0].CodeNum, 1000001);
    EXPECT_EQ(read.Codes[0].UpType, 3);
    EXPECT_EQ(read.Codes[0].SubTypeIds, (std::vector<QString>{QStringLiteral("7001"), QStringLiteral("7001")}));
    EXPECT_EQ(read.Codes[1].CodeNum, 600000);
    EXPECT_TRUE(read.Codes[1].SubTypeIds.empty());
}

TEST(BoardKindReplyTest, TheTreeIsReadWithOptionalNames)
{
    // The two entries form a branch: the first hangs under 0 and has the ID 9, and the second
    // names 9 as its PID. The reader turns PID into MainTypeID and ID into SubTypeId.
    qpl::TDFieldSet named;
    named.AddUInt64(QStringLiteral("PID"), 0);
    named.AddUInt32(QStringLiteral("ID"), 9);
    named.AddUtf8(QStringLiteral("TypeName"), QStringLiteral("行业"));
    qpl::TDFieldSet unnamed;
    unnamed.AddUInt64(QStringLiteral("PID"), 9);
    unnamed.AddUInt32(QStringLiteral("ID"), 901);
    qpl::TDFieldSet reply;
    reply.AddSequence(QStringLiteral("BaseBlockInfoList"), qpl::TDSequence({named, unnamed}));

    const auto kinds = ReadBoardKindReply(reply);
    ASSERT_TRUE(kinds.has_value());
    ASSERT_EQ(kinds->size(), 2u);
    EXPECT_EQ((*kinds)[0].MainTypeID, QStringLiteral("0"));
    EXPECT_EQ((*kinds)[0].SubTypeId, QStringLiteral("9"));
    EXPECT_EQ((*kinds)[0].TypeName, QStringLiteral("行业"));
    EXPECT_EQ((*kinds)[1].TypeName, QString());
    // As with the previous closes, a missing list gives no value.
    EXPECT_FALSE(ReadBoardKindReply(qpl::TDFieldSet()).has_value());
}

TEST(HandshakeRequestTest, TableRequestsCarryTheDateOrTheEarliestOne)
{
    const struct {
        const char* params;
        std::uint32_t date;
    } cases[] = {{"20240105", 20240105}, {"0", 0}, {"", 20120101}, {"abc", 20120101}, {"-3", 20120101}};
    // "0" is a number and is sent as it is. An empty text, letters and a negative number all fall
    // back to 20120101, so the request still carries a usable date.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.params);
        qpl::TDMessage table;
        THandshake::TableParams(table, QString::fromLatin1(c.params));
        EXPECT_EQ(table.GetUInt32(QStringLiteral("StartTime")), c.date);
        // The table request carries the same date in both fields, so the two must change together.
        EXPECT_EQ(table.GetUInt32(QStringLiteral("LastUpdateTime")), c.date);
        qpl::TDMessage kinds;
        THandshake::BoardKindParams(kinds, QString::fromLatin1(c.params));
        EXPECT_EQ(kinds.GetUInt32(QStringLiteral("LastUpdateTime")), c.date);
        EXPECT_EQ(kinds.GetUInt32(QStringLiteral("ProID")), 0u);
    }
}

TEST(HandshakeRequestTest, TheSubscriptionCarriesItsCommandAndTheTablesDate)
{
    qpl::TDMessage subscribe;
    THandshake::InitParams(subscribe, QStringLiteral("1"), 20240104);
    EXPECT_EQ(subscribe.GetUInt32(QStringLiteral("CommandType")), 1u);
    EXPECT_EQ(subscribe.GetUInt32(QStringLiteral("RecDate")), 20240104u);
    qpl::TDMessage other;
    // A command that is no number is sent as 0; the subscription is still built and nothing is
    // thrown.
    THandshake::InitParams(other, QStringLiteral("x"), 0);
    EXPECT_EQ(other.GetUInt32(QStringLiteral("CommandType")), 0u);
}

}  // namespace

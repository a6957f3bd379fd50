/*
 * Tests the pure translation between the ranking feed's texts and field sets, without a store or
 * server. The request half turns bar-separated parameter texts into named fields, and the reply
 * half builds field sets with the helpers below and reads them back into records. Market types
 * cross the border through two converter functions passed in by the caller. The tests also pin
 * down the difference between a missing list, an empty list and an entry that cannot be read,
 * since each gives the reader another outcome.
 */
#include "QuoteStore/rankings/detail/RankingReplies.h"

#include "QuoteStore/codes/CodeNumbers.h"

#include "FieldSetTesting.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace QuoteStore;

// The builders take local market types to the server's numbering and the readers bring them back,
// so a round trip must return the type it started from.
const TToServerMarketType ToServer = [](int marketType) { return ConvertZORtoQPLMarketType(marketType); };
const TToLocalMarketType ToLocal = [](int serverType) { return ConvertQPLtoZORMarketType(serverType); };

qpl::TDFieldSet Security(int marketType, const QString& code)
{
    qpl::TDFieldSet entry;
    entry.AddUInt32(QStringLiteral("MarketType"), static_cast<std::uint32_t>(ConvertZORtoQPLMarketType(marketType)));
    entry.AddAscii(QStringLiteral("CodeNum"), code);
    return entry;
}

// Time and Price are only there to complete the entry; the reader's result is checked for code,
// market type and rise speed.
qpl::TDFieldSet UpSpeedEntry(int marketType, const QString& code, std::int32_t upSpeed)
{
    qpl::TDFieldSet entry = Security(marketType, code);
    entry.AddUInt32(QStringLiteral("Time"), 93500);
    entry.AddInt32(QStringLiteral("UpSpeed"), upSpeed);
    entry.AddDecimal(QStringLiteral("Price"), 10.5);
    return entry;
}

// Error code 0 marks success, so what the readers do with the result depends on the list alone.
qpl::TDFieldSet WithList(const QString& name, std::vector<qpl::TDFieldSet> entries)
{
    qpl::TDFieldSet reply;
    reply.AddUInt32(QStringLiteral("ErrCode"), 0);
    reply.AddSequence(name, qpl::TDSequence(std::move(entries)));
    return reply;
}

// The fixed figures differ from one another, so a reader that mixed up two fields would fail a
// comparison.
qpl::TDFieldSet IndustryEntry(const QString& code, double nowValue, double upSpeed)
{
    qpl::TDFieldSet entry = Security(19, code);
    entry.AddDecimal(QStringLiteral("NowValue"), nowValue);
    entry.AddDecimal(QStringLiteral("DeltaPercent"), 1.5);
    entry.AddDecimal(QStringLiteral("ChangeRate"), 0.75);
    entry.AddDecimal(QStringLiteral("UpSpeed"), upSpeed);
    entry.AddDecimal(QStringLiteral("AvePrice"), 12.25);
    entry.AddDecimal(QStringLiteral("MarketRatio"), 3.5);
    entry.AddDecimal(QStringLiteral("PE"), 0);
    entry.AddInt32(QStringLiteral("UpNum"), 20);
    entry.AddInt32(QStringLiteral("DownNum"), 7);
    entry.AddInt32(QStringLiteral("SameNum"), 3);
    return entry;
}

TEST(SortPageRequestTest, ReadsEachElementAndSendsWhatIsNoNumberAsZero)
{
    // The first element becomes CommandType, although that field is written last. The others
    // follow in order, with the column name supplied by the caller; "x" is no number and is sent
    // as 0, while "abc" survives because CID is text.
    const qpl::TDFieldSet fields = SortPageRequest(QStringLiteral("0|x|1|abc|0|20|1"), QStringLiteral("ColID"));
    EXPECT_EQ(qpl_testing::fieldNames(fields),
              (QStringList{"ColID", "PID", "CID", "FromPos", "CurStockCount", "UpDown", "CommandType"}));
    EXPECT_EQ(fields.GetUInt32(QStringLiteral("ColID")), 0U);
    EXPECT_EQ(fields.GetUInt32(QStringLiteral("PID")), 1U);
    EXPECT_EQ(fields.GetAscii(QStringLiteral("CID")), QStringLiteral("abc"));
    EXPECT_EQ(fields.GetUInt32(QStringLiteral("FromPos")), 0U);
    EXPECT_EQ(fields.GetUInt32(QStringLiteral("CurStockCount")), 20U);
    EXPECT_EQ(fields.GetUInt32(QStringLiteral("UpDown")), 1U);
    EXPECT_EQ(fields.GetUInt32(QStringLiteral("CommandType")), 0U);
}

TEST(SortPageRequestTest, NamesTheColumnAsTheRoleAsksAndFillsMissingElements)
{
    // The text stops after the page, so position, count and direction are absent and go out as 0.
    // "-3" stays as it is, since CID is not read as a number.
    const qpl::TDFieldSet fields = SortPageRequest(QStringLiteral("0|4|901|-3"), QStringLiteral("FieldID"));
    EXPECT_EQ(fields.GetUInt32(QStringLiteral("FieldID")), 4U);
    EXPECT_EQ(fields.GetAscii(QStringLiteral("CID")), QStringLiteral("-3"));
    EXPECT_EQ(fields.GetUInt32(QStringLiteral("CurStockCount")), 0U);
    EXPECT_EQ(fields.GetUInt32(QStringLiteral("UpDown")), 0U);
}

TEST(TypeStockListRequestTest, ReadsTheColumnThePageAndTheDirectionOnly)
{
    // The layout is the same as for a sort page, but the leading 9 and the position and count, 1
    // and 20, are left out. The direction is still taken from the seventh element.
    const qpl::TDFieldSet fields = TypeStockListRequest(QStringLiteral("9|103|901|410|1|20|2"));
    EXPECT_EQ(qpl_testing::fieldNames(fields), (QStringList{"ColID", "PID", "CID", "UpDown"}));
    EXPECT_EQ(fields.GetUInt32(QStringLiteral("ColID")), 103U);
    EXPECT_EQ(fields.GetUInt32(QStringLiteral("PID")), 901U);
    EXPECT_EQ(fields.GetAscii(QStringLiteral("CID")), QStringLiteral("410"));
    EXPECT_EQ(fields.GetUInt32(QStringLiteral("UpDown")), 2U);
}

TEST(RelatedRequestTest, CarriesTheRecordDateAndTheCodes)
{
    // The date stands before the bar and the comma-separated codes after it. "0000001" splits into
    // market type 0 and code "000001", and the codes keep their order.
    const qpl::TDFieldSet fields = RelatedCodesRequest(QStringLiteral("20240305|10600000,0000001"), ToServer);
    EXPECT_EQ(qpl_testing::fieldNames(fields), (QStringList{"RecDate", "L1_SECUCODESEQ"}));
    EXPECT_EQ(fields.GetUInt32(QStringLiteral("RecDate")), 20240305U);
    const qpl::TDSequence codes = fields.GetSequence(QStringLiteral("L1_SECUCODESEQ"));
    ASSERT_EQ(codes.Size(), 2);
    EXPECT_EQ(codes.GetEntryByIndex(1).GetAscii(QStringLiteral("CodeNum")), QStringLiteral("000001"));
    EXPECT_EQ(codes.GetEntryByIndex(1).GetUInt32(QStringLiteral("MarketType")),
              static_cast<std::uint32_t>(ConvertZORtoQPLMarketType(0)));
}

TEST(RelatedRequestTest, AnIndustrySubscriptionKeepsItsCommandApartFromTheDate)
{
    // The text holds no command, so CommandType 0 is added by the builder and the date keeps a
    // field of its own at the end.
    const qpl::TDFieldSet fields = RelatedIndustryRequest(QStringLiteral("20240305|10600000"), ToServer);
    EXPECT_EQ(qpl_testing::fieldNames(fields), (QStringList{"CommandType", "L1_SECUCODESEQ", "RecDate"}));
    EXPECT_EQ(fields.GetUInt32(QStringLiteral("CommandType")), 0U);
    EXPECT_EQ(fields.GetUInt32(QStringLiteral("RecDate")), 20240305U);
}

TEST(RelatedRequestTest, RefusesWhatCannotBeSent)
{
    // Caught by hand because the message text is checked too. "600000" has only the six code
    // digits, so nothing is left over for a market type.
    try {
        RelatedCodesRequest(QStringLiteral("20240305|600000"), ToServer);
        FAIL() << "a code without a market type was sent";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "市场类型为空");
    }
    // Three broken dates: one that is no number, one missing together with its bar, and one that
    // is empty. Both builders must refuse them instead of sending a zero date.
    for (const char* params : {"2024x|10600000", "10600000", "|10600000"}) {
        EXPECT_THROW(RelatedCodesRequest(QString::fromLatin1(params), ToServer), std::invalid_argument) << params;
        EXPECT_THROW(RelatedIndustryRequest(QString::fromLatin1(params), ToServer), std::invalid_argument) << params;
    }
}

TEST(UpSpeedListTest, NamesEachSecurityByItsCodeNumber)
{
    struct Case {
        int marketType;
        const char* code;
        int codeNum;
    };
    // Types 5 and 9 add 1000000 to the code, so "399001" becomes 1399001; types 10 and 19 use the
    // code's plain value, so "000001" becomes 1.
    const Case cases[] = {{5, "000002", 1000002}, {9, "399001", 1399001}, {10, "600000", 600000}, {19, "000001", 1}};
    std::vector<qpl::TDFieldSet> entries;
    for (const Case& c : cases)
        entries.push_back(UpSpeedEntry(c.marketType, QString::fromLatin1(c.code), -250));
    const std::vector<TUpSpeedEntry> read = ReadUpSpeedList(WithList(QStringLiteral("UpSpeedList"), entries), ToLocal);
    ASSERT_EQ(read.size(), std::size(cases));
    for (std::size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].codeNum, cases[i].codeNum);
        EXPECT_EQ(read[i].marketType, cases[i].marketType);
        // A negative speed shows that the sign survives the trip.
        EXPECT_EQ(read[i].upSpeed, -250);
    }
}

TEST(UpSpeedListTest, AReplyWithoutAListHasNoEntriesAndABadEntrySpoilsTheReply)
{
    qpl::TDFieldSet empty;
    empty.AddUInt32(QStringLiteral("ErrCode"), 0);
    EXPECT_TRUE(ReadUpSpeedList(empty, ToLocal).empty());

    // A letter, a seventh digit, a minus sign and an empty code. The good entry comes first, so a
    // reader that returned what it had read so far would not throw and would fail here.
    for (const char* code : {"60000x", "1234567", "-1", ""}) {
        const qpl::TDFieldSet reply = WithList(QStringLiteral("UpSpeedList"),
                                               {UpSpeedEntry(10, QStringLiteral("600000"), 1),
                                                UpSpeedEntry(10, QString::fromLatin1(code), 1)});
        EXPECT_ANY_THROW(ReadUpSpeedList(reply, ToLocal)) << code;
    }
    // The code is valid but the entry has no UpSpeed field; it is an error and not a speed of 0.
    qpl::TDFieldSet noSpeed = Security(10, QStringLiteral("600000"));
    EXPECT_ANY_THROW(ReadUpSpeedList(WithList(QStringLiteral("UpSpeedList"), {noSpeed}), ToLocal));
}

TEST(IndustrySortListTest, ReadsEveryFieldInRecordOrder)
{
    const std::optional<TIndustryIndexes> page = ReadIndustrySortList(
        WithList(QStringLiteral("IndustrySortList"),
                 {IndustryEntry(QStringLiteral("888001"), 1012.5, 0.25), IndustryEntry(QStringLiteral("888002"), 990, -0.5)}),
        ToLocal);
    ASSERT_TRUE(page);
    ASSERT_EQ(page->size(), 2U);
    const TIndustryIndex first = page->front();
    EXPECT_EQ(first.CodeNum, 888001);
    EXPECT_FLOAT_EQ(first.NowValue, 1012.5F);
    EXPECT_FLOAT_EQ(first.DeltaPercent, 1.5F);
    EXPECT_FLOAT_EQ(first.ChangeRate, 0.75F);
    EXPECT_FLOAT_EQ(first.UpSpeed, 0.25F);
    EXPECT_FLOAT_EQ(first.AvePrice, 12.25F);
    EXPECT_FLOAT_EQ(first.MarketRatio, 3.5F);
    EXPECT_EQ(first.UpNum, 20);
    EXPECT_EQ(first.DownNum, 7);
    EXPECT_EQ(first.SameNum, 3);
    // The second record carries a negative speed and comes last, which checks the sign and the
    // order of the records together.
    EXPECT_FLOAT_EQ(page->back().UpSpeed, -0.5F);
}

TEST(IndustrySortListTest, WithoutAListThereIsNoPageAndABadValueSpoilsIt)
{
    qpl::TDFieldSet empty;
    empty.AddUInt32(QStringLiteral("ErrCode"), 0);
    // No list yields an empty optional, which a caller can tell apart from a page with no rows.
    EXPECT_FALSE(ReadIndustrySortList(empty, ToLocal));

    // 1e300 fits a double but is far above the largest float, about 3.4e38, so narrowing has to
    // fail instead of storing infinity.
    qpl::TDFieldSet huge = IndustryEntry(QStringLiteral("888001"), 1e300, 0);
    EXPECT_ANY_THROW(ReadIndustrySortList(WithList(QStringLiteral("IndustrySortList"), {huge}), ToLocal));
}

TEST(TypeStockListTest, KeepsTheCodeTextsInOrder)
{
    qpl::TDFieldSet a;
    a.AddAscii(QStringLiteral("CodeNum"), QStringLiteral("1000001"));
    qpl::TDFieldSet b;
    b.AddAscii(QStringLiteral("CodeNum"), QStringLiteral("600000"));
    // The texts are kept as sent, without conversion to numbers; comparing with a plain list also
    // requires the optional to hold a value.
    EXPECT_EQ(ReadTypeStockList(WithList(QStringLiteral("StockList"), {a, b})),
              (QStringList{QStringLiteral("1000001"), QStringLiteral("600000")}));
    // An empty list is still a value, while the reply below without the sequence gives no value at
    // all.
    EXPECT_EQ(ReadTypeStockList(WithList(QStringLiteral("StockList"), {})), QStringList());
    qpl::TDFieldSet none;
    EXPECT_FALSE(ReadTypeStockList(none));
}

}  // namespace

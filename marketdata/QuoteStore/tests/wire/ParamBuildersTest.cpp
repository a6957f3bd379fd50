/*
 * Feeds parameter texts to the request builders and reads the resulting message back field by
 * field. A code in such a text is a market number followed by six characters of code, and a
 * conversion function turns the market number into the server's market type. The builders differ
 * in what precedes the codes: a command type, nothing, or two date or count elements. Most tests
 * pass the conversion in; the last goes through a store object that supplies its own.
 */
#include "QuoteStore/wire/ParamBuilders.h"

#include "QuoteStore/module/QuoteStore.h"

#include "FieldSetTesting.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace QuoteStore;

// The caller names the sequence that receives the codes, so one name serves all builders here.
const QString Seq = QStringLiteral("L1_SECUCODESEQ");

// One sequence entry as the server would get it: the code without its market prefix, and the
// converted market type.
struct TEntry {
    QString code;
    std::uint32_t serverType;
    bool operator==(const TEntry&) const = default;
};

// The test library finds this by its name and uses it in failure messages; hexadecimal makes the
// market types readable as written in the tests, such as 10001.
void PrintTo(const TEntry& entry, std::ostream* out)
{
    *out << entry.code.toStdString() << '/' << std::hex << entry.serverType;
}

// Keeps the order of the sequence, so comparing the result also checks the order of the codes.
std::vector<TEntry> EntriesOf(const qpl::TDMessage& msg)
{
    std::vector<TEntry> entries;
    const qpl::TDSequence sequence = msg.GetSequence(Seq);
    for (const qpl::TDFieldSet& entry : sequence.entries())
        entries.push_back({entry.GetAscii(QStringLiteral("CodeNum")), entry.GetUInt32(QStringLiteral("MarketType"))});
    return entries;
}

TEST(SubscriptionBuilder, SkipsCodesWithoutAMarketAndKeepsTheOrder)
{
    qpl::TDMessage msg;
    // 10600000 splits into market 10 and code 600000, and 0000001 into market 0 and code 000001.
    // The other two are skipped: -1000002 has market -1, and 000003 has no digits left for a
    // market.
    QPLAPPParamEvent(msg, QStringLiteral("0|10600000,-1000002,0000001,000003"), Seq, ConvertZORtoQPLMarketType);

    EXPECT_EQ(msg.GetUInt32(QStringLiteral("CommandType")), 0u);
    EXPECT_EQ(EntriesOf(msg), (std::vector<TEntry>{{"600000", 0x10001}, {"000001", 0x20001}}));
}

TEST(SubscriptionBuilder, CommandTypeOneRemoves)
{
    qpl::TDMessage msg;
    QPLAPPParamEvent(msg, QStringLiteral("1|19000001"), Seq, ConvertZORtoQPLMarketType);

    EXPECT_EQ(msg.GetUInt32(QStringLiteral("CommandType")), 1u);
    EXPECT_EQ(EntriesOf(msg), (std::vector<TEntry>{{"000001", 0x10009}}));
}

TEST(SubscriptionBuilder, RefusesWhatItCannotRead)
{
    // In turn: no code element, an empty one, an empty text, a command type that is no number, a
    // market that is no number, a negative command type, and a code with a non-ASCII character.
    // The last literal is split because a hex escape would otherwise take in the zeros that follow
    // it.
    for (const char* params : {"0", "0|", "", "x|10600000", "0|ab600000", "-1|10600000", "0|1\xe5\x8d\x8e" "00000"}) {
        SCOPED_TRACE(params);
        qpl::TDMessage msg;
        EXPECT_THROW(QPLAPPParamEvent(msg, QString::fromUtf8(params), Seq, ConvertZORtoQPLMarketType),
                     std::invalid_argument);
    }
}

TEST(RequestListBuilder, KeepsEveryCodeWithAMarket)
{
    qpl::TDMessage msg;
    QPL_REQ_APPParamEvent(msg, QStringLiteral("10600000,-1000002,30000700"), Seq, ConvertZORtoQPLMarketType);

    EXPECT_EQ(qpl_testing::fieldNames(msg), QStringList{Seq}) << "no command type";
    // Market -1 counts as a market here: its code stays in the list with server type 0, where the
    // subscription builder drops it.
    EXPECT_EQ(EntriesOf(msg), (std::vector<TEntry>{{"600000", 0x10001}, {"000002", 0}, {"000700", 0x30001}}));
}

// The parameter text is split as a string list's delimited text: a blank
// separates as the delimiter does, unless quoted.
TEST(RequestListBuilder, ABlankSeparatesCodes)
{
    qpl::TDMessage msg;
    QPL_REQ_APPParamEvent(msg, QStringLiteral("10600000 30000700"), Seq, ConvertZORtoQPLMarketType);

    EXPECT_EQ(EntriesOf(msg), (std::vector<TEntry>{{"600000", 0x10001}, {"000700", 0x30001}}));
}

TEST(HistoryBuilder, ABlankSeparatesElements)
{
    qpl::TDMessage msg;
    // Blanks take the place of the bars, so the text still yields begin date, end date and code
    // list.
    HISDATA_APPParamEvent(msg, QStringLiteral("20240101 20240131 10600000"), Seq, ConvertZORtoQPLMarketType);

    EXPECT_EQ(msg.GetUInt32(QStringLiteral("BeginDate")), 20240101u);
    EXPECT_EQ(msg.GetUInt32(QStringLiteral("EndDate")), 20240131u);
    EXPECT_EQ(EntriesOf(msg), (std::vector<TEntry>{{"600000", 0x10001}}));
}

TEST(SubscriptionBuilder, ABlankEndsTheCodeElement)
{
    qpl::TDMessage msg;
    // The blank splits at the level of the bar, giving 0, 10600000 and 0000001. Only the second
    // element is read for codes, so the third is ignored; a comma would have kept both codes.
    QPLAPPParamEvent(msg, QStringLiteral("0|10600000 0000001"), Seq, ConvertZORtoQPLMarketType);

    EXPECT_EQ(EntriesOf(msg), (std::vector<TEntry>{{"600000", 0x10001}}));
}

// Every builder but the subscription one refuses a code without a market.
TEST(RequestBuilders, ACodeWithoutAMarketIsRefused)
{
    using TBuilder = void (*)(qpl::TDMessage&, const QString&, const QString&, const TToServerMarketType&);
    const std::pair<const char*, TBuilder> builders[] = {
        {"request list", &QPL_REQ_APPParamEvent},
        {"range", &HISDATA_APPParamEvent},
        {"range EX", &HISDATA_APPParamEventEX},
        {"count", &HISDATACount_APPParamEvent},
        {"date list", &HISDATA_DATALIST_APPParamEvent},
    };
    for (const auto& [name, build] : builders) {
        SCOPED_TRACE(name);
        // The history builders expect two elements before the codes, the request list builder
        // takes the codes alone.
        const bool history = build != &QPL_REQ_APPParamEvent;
        // The second code has just six digits, which leaves nothing for the market; the valid code
        // before it does not save the request.
        const QString params = (history ? QStringLiteral("20240101|20240131|") : QString()) +
                               QStringLiteral("10600000,600001");
        qpl::TDMessage msg;
        try {
            build(msg, params, Seq, ConvertZORtoQPLMarketType);
            ADD_FAILURE() << "no exception";
        } catch (const std::invalid_argument& error) {
            // The text is compared because the same exception type also reports missing and
            // non-numeric elements.
            EXPECT_EQ(QString::fromUtf8(error.what()), QStringLiteral("市场类型为空"));
        }
    }
}

TEST(HistoryBuilders, WriteTheirFieldsInOrder)
{
    using TBuilder = void (*)(qpl::TDMessage&, const QString&, const QString&, const TToServerMarketType&);
    struct TCase {
        const char* name;
        TBuilder build;
        QStringList fields;
    };
    const TCase cases[] = {
        {"range", &HISDATA_APPParamEvent, {"BeginDate", "EndDate", "ExType", Seq}},
        {"range EX", &HISDATA_APPParamEventEX, {"BeginDate", "EndDate", Seq}},
        {"count", &HISDATACount_APPParamEvent, {"BaseDate", "NoOfDays", "ExType", Seq}},
        {"date list", &HISDATA_DATALIST_APPParamEvent, {"BaseDate", "NoOfDays", Seq}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        qpl::TDMessage msg;
        // One text serves all four builders because they read the second element differently: as
        // an end date, or as a day count of 20240131.
        c.build(msg, QStringLiteral("20240105|20240131|0000001"), Seq, ConvertZORtoQPLMarketType);
        // The names are compared as a list, so a field written in another position fails as well.
        EXPECT_EQ(qpl_testing::fieldNames(msg), c.fields);
        EXPECT_EQ(EntriesOf(msg), (std::vector<TEntry>{{"000001", 0x20001}}));
        if (msg.IsHasField(QStringLiteral("ExType"))) {
            EXPECT_EQ(msg.GetUInt32(QStringLiteral("ExType")), 1u);
        }
    }
}

TEST(HistoryBuilders, RangeDatesAreUnsigned)
{
    qpl::TDMessage msg;
    HISDATA_APPParamEvent(msg, QStringLiteral("20240101|20240131|10600000"), Seq, ConvertZORtoQPLMarketType);

    EXPECT_EQ(msg.GetUInt32(QStringLiteral("BeginDate")), 20240101u);
    EXPECT_EQ(msg.GetUInt32(QStringLiteral("EndDate")), 20240131u);
}

TEST(HistoryBuilders, DayCountBaseDateIsSignExtended)
{
    struct TCase {
        const char* params;
        std::uint64_t baseDate;
        std::int32_t days;
    };
    // The last row shows the widening: -1 is taken as a signed number and extended to 64 bits,
    // which sets every bit. An ordinary date such as 20240105 stays the same.
    const TCase cases[] = {
        {"20240105|-450|10600000", 20240105u, -450},
        {"20240105|20|10600000", 20240105u, 20},
        {"-1|-100|10600000", ~std::uint64_t{0}, -100},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.params);
        qpl::TDMessage msg;
        HISDATACount_APPParamEvent(msg, QString::fromLatin1(c.params), Seq, ConvertZORtoQPLMarketType);
        EXPECT_EQ(msg.GetUInt64(QStringLiteral("BaseDate")), c.baseDate);
        EXPECT_EQ(msg.GetInt32(QStringLiteral("NoOfDays")), c.days);
    }
}

TEST(HistoryBuilders, RefuseMissingOrNonNumericElements)
{
    // In turn: no codes, neither second element nor codes, a date with a letter in it, and an
    // empty middle element.
    for (const char* params : {"20240101|20240131", "20240101", "2024x|20240131|10600000", "20240101||10600000"}) {
        SCOPED_TRACE(params);
        qpl::TDMessage msg;
        EXPECT_THROW(HISDATA_APPParamEvent(msg, QString::fromLatin1(params), Seq, ConvertZORtoQPLMarketType),
                     std::invalid_argument);
        EXPECT_THROW(HISDATACount_APPParamEvent(msg, QString::fromLatin1(params), Seq, ConvertZORtoQPLMarketType),
                     std::invalid_argument);
    }
}

TEST(HistoryBuilders, RefuseANegativeRangeDate)
{
    // Each of the two dates is tried as the negative one. The count builder differs, as it accepts
    // -1 for its base date.
    for (const char* params : {"-20240101|20240131|10600000", "20240101|-1|10600000"}) {
        SCOPED_TRACE(params);
        qpl::TDMessage msg;
        EXPECT_THROW(HISDATA_APPParamEvent(msg, QString::fromLatin1(params), Seq, ConvertZORtoQPLMarketType),
                     std::invalid_argument);
        EXPECT_THROW(HISDATA_APPParamEventEX(msg, QString::fromLatin1(params), Seq, ConvertZORtoQPLMarketType),
                     std::invalid_argument);
    }
}

TEST(RequestBuilders, UseTheConversionTheyAreGiven)
{
    qpl::TDMessage msg;
    // The conversion receives the market number cut from the code, here 10, and its result is
    // stored as it is: 10 + 1000 gives 1010.
    QPL_REQ_APPParamEvent(msg, QStringLiteral("10600000"), Seq, [](int marketType) { return marketType + 1000; });

    EXPECT_EQ(EntriesOf(msg), (std::vector<TEntry>{{"600000", 1010}}));
}

// A level-2 module converts market types its own way; the module's builders follow it.
class OwnConversionStore : public TQuoteStore {
public:
    // Adds a number the free conversion does not produce in these tests, so the result shows which
    // conversion ran.
    int ConvertZORtoQPLMarketType(int marketType) override { return 7000 + marketType; }
};

TEST(ModuleBuilders, ConvertWithTheModulesConversion)
{
    OwnConversionStore store;
    qpl::TDMessage msg;
    // The member takes no conversion argument and has to reach the override: market 10 becomes
    // 7010.
    store.QPLAPPParamEvent(msg, QStringLiteral("0|10600000"), Seq);

    EXPECT_EQ(EntriesOf(msg), (std::vector<TEntry>{{"600000", 7010}}));
}

}  // namespace

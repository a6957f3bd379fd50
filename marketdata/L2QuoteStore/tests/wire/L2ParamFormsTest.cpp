// The request fields each parameter form writes.
#include "L2QuoteStore/wire/L2ParamForms.h"

#include "QuoteStore/codes/CodeNumbers.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>
#include <stdexcept>

namespace {

using namespace L2QuoteStore;
using QuoteStore::ConvertZORtoQPLMarketType;

// Expected code entry: the code as text, then its market type. The type goes through the same
// converter that Request hands to ParamHandlerOf, so the cases hold whatever number it yields for
// types 10 and 0.
qpl::TDFieldSet CodeEntry(int marketType, const char* code)
{
    qpl::TDFieldSet entry;
    entry.AddAscii(QStringLiteral("CodeNum"), QString::fromLatin1(code));
    entry.AddUInt32(QStringLiteral("MarketType"), static_cast<std::uint32_t>(ConvertZORtoQPLMarketType(marketType)));
    return entry;
}

// Unsigned fields in order, then a sequence of entries when named.
qpl::TDMessage Fields(std::initializer_list<std::pair<const char*, std::uint32_t>> numbers,
                      const char* sequence = nullptr, const std::vector<qpl::TDFieldSet>& entries = {})
{
    qpl::TDMessage m;
    for (const auto& [name, value] : numbers)
        m.AddUInt32(QString::fromLatin1(name), value);
    // A null name leaves the sequence out altogether, as the command and ranking cases expect. A
    // named sequence without entries would still be added, as an empty one.
    if (sequence)
        m.AddSequence(QString::fromLatin1(sequence), qpl::TDSequence(entries));
    return m;
}

// Runs the handler of a made-up role on an empty message and returns what it wrote. ParamHandlerOf
// reads only the form and the sequence name; the role's other values are fillers. Init must not be
// passed, because its handler is empty.
qpl::TDMessage Request(TParamForm form, const QString& params, const char* sequence = "L2_SECUCODESEQ")
{
    const TL2RoleDef def{{"Role", "S", 1, "T", "M.xml"}, form, sequence};
    qpl::TDMessage msg;
    ParamHandlerOf(def, ConvertZORtoQPLMarketType)(msg, params);
    return msg;
}

// Expected message for "0|106|200|A1|1|20|2". CID is text standing between numbers, so Fields can
// build only the part before it; the rest is appended in order, ending with the CommandType that
// opens the text.
qpl::TDMessage SortPage()
{
    qpl::TDMessage m = Fields({{"ColID", 106}, {"PID", 200}});
    m.AddAscii(QStringLiteral("CID"), QStringLiteral("A1"));
    for (const auto& [name, value] : {std::pair{"FromPos", 1U}, {"CurStockCount", 20U}, {"UpDown", 2U}, {"CommandType", 0U}})
        m.AddUInt32(QString::fromLatin1(name), value);
    return m;
}

// Built by hand because the base date is a 64-bit field and the day count is signed: -5 does not
// fit Fields, which writes unsigned 32-bit values.
qpl::TDMessage HistoryDays()
{
    qpl::TDMessage m;
    m.AddUInt64(QStringLiteral("BaseDate"), 20240614);
    m.AddInt32(QStringLiteral("NoOfDays"), -5);
    m.AddSequence(QStringLiteral("HISDATA_SECUCODESEQ"), qpl::TDSequence({CodeEntry(10, "600000")}));
    return m;
}

qpl::TDFieldSet OrderPair(std::uint32_t orderType, std::uint32_t productType)
{
    return Fields({{"OrderType", orderType}, {"ProductType", productType}});
}

struct TFormCase {
    const char* name;
    TParamForm form;
    const char* params;
    qpl::TDMessage expected;
};

TEST(L2ParamForms, EachFormWritesItsFieldsInOrder)
{
    const qpl::TDFieldSet pufa = CodeEntry(10, "600000");
    const std::uint32_t shanghai = static_cast<std::uint32_t>(ConvertZORtoQPLMarketType(10));
    // A code carries its market type in front: "10600000" is type 10 with code 600000, "0000002"
    // is type 0 with 000002. In the first case "-1000001" yields no entry. In the ticks case
    // "000001" has no type before its six digits and is dropped, while the marked code stays.
    const TFormCase cases[] = {
        {"code list under the role's sequence", TParamForm::Codes, "0|10600000,-1000001,0000002",
         Fields({{"CommandType", 0}}, "DDE_SECUCODESEQ", {pufa, CodeEntry(0, "000002")})},
        {"ticks leave out unmarked codes", TParamForm::Ticks, "0|50|10600000,000001",
         Fields({{"CommandType", 0}, {"DataNum", 50}}, "L2_SECUCODESEQ", {pufa})},
        {"big deals", TParamForm::BigDeals, "20|0000001", Fields({{"DataNum", 20}}, "L2_SECUCODESEQ", {CodeEntry(0, "000001")})},
        {"deal list", TParamForm::DealList, "10600000", Fields({}, "L2_SECUCODESEQ", {pufa})},
        {"command", TParamForm::Command, "0", Fields({{"CommandType", 0}})},
        {"ranking: market first", TParamForm::Ranking, "0|10", Fields({{"MarketType", shanghai}, {"CommandType", 0}})},
        {"sort page: command last", TParamForm::SortPage, "0|106|200|A1|1|20|2", SortPage()},
        {"minute span", TParamForm::MinuteSpan, "930|1015|10600000",
         Fields({{"BeginTime", 930}, {"EndTime", 1015}}, "L2_SECUCODESEQ", {pufa})},
        {"short line: a pair, non-numbers 0", TParamForm::ShortLine, "0|3,x",
         Fields({{"CommandType", 0}}, "OrderTypeSeq", {OrderPair(3, 0)})},
        {"history span", TParamForm::HistorySpan, "20240601|20240614|10600000",
         Fields({{"BeginDate", 20240601}, {"EndDate", 20240614}}, "HISDATA_SECUCODESEQ", {pufa})},
        {"history days", TParamForm::HistoryDays, "20240614|-5|10600000", HistoryDays()},
    };
    for (const TFormCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Codes is the one form that takes its sequence name from the role. Giving it a name other
        // than the default proves that the role's name is used.
        const char* sequence = c.form == TParamForm::Codes ? "DDE_SECUCODESEQ" : "L2_SECUCODESEQ";
        EXPECT_EQ(Request(c.form, QString::fromLatin1(c.params), sequence), c.expected);
    }
}

// Unlike ticks, which drop an unmarked code beside a marked one, the other code forms here throw
// on it. Missing parts throw as well: the sort page needs seven and gets six, the ranking lacks
// its market type.
TEST(L2ParamForms, TextsTheServiceCannotTakeAreRefused)
{
    const std::pair<TParamForm, const char*> refused[] = {
        {TParamForm::Ticks, "0|50"},               // no codes
        {TParamForm::Ticks, "0|many|10600000"},    // no number
        {TParamForm::BigDeals, "20|600000"},       // no market type
        {TParamForm::DealList, "600000"},
        {TParamForm::MinuteSpan, "930|1015|600000"},
        {TParamForm::HistorySpan, "20240601|20240614|600000"},
        {TParamForm::Command, "x"},
        {TParamForm::Ranking, "0"},
        {TParamForm::SortPage, "0|106|200|A1|1|20"},
    };
    for (const auto& [form, params] : refused) {
        SCOPED_TRACE(params);
        EXPECT_THROW(Request(form, QString::fromLatin1(params)), std::invalid_argument);
    }
}

// The empty handler is the signal that this role's parameters are written elsewhere, so code that
// walks the role table has to test a handler before calling it.
TEST(L2ParamForms, TheInitialisationFormIsTheModulesOwn)
{
    const TL2RoleDef init{{"QPL_RequestInit", "HQINIT_DIST", 72001, "SUB_HQINIT", "HQInit_Dist.xml"}, TParamForm::Init};
    EXPECT_FALSE(ParamHandlerOf(init, ConvertZORtoQPLMarketType));
}

}  // namespace

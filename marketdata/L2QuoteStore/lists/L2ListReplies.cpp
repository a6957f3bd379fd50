/*
 * Turns the field sets of list replies into plain rows and names for TL2ListFeed. Nothing here
 * touches the store or takes a lock: the market type conversion, and for previous names the code
 * numbering, come in as callbacks. Results are returned whole or not at all, because an exception
 * leaves the reader before the feed stores anything. The ranking reader is strict and throws on a
 * bad sort type, length or code, while the table readers accept a missing list and skip securities
 * they cannot number.
 */
#include "L2QuoteStore/lists/detail/L2ListReplies.h"

#include "L2QuoteStore/lists/L2SortData.h"
#include "L2QuoteStore/wire/L2ReplyFields.h"

#include "QuoteStore/codes/CodeNumbers.h"

#include "classlib/Gbk.h"

#include <limits>
#include <stdexcept>

namespace L2QuoteStore {

namespace {

// Throwing discards the rows gathered so far, so one bad entry costs the whole reply and not just
// its own row.
[[noreturn]] void OutOfRange(const QString& what)
{
    throw std::range_error(what.toStdString());
}

float FittedSingle(const qpl::TDFieldSet& entry, const QString& name)
{
    return FitSingle(entry.GetDecimal(name), name);
}

// The wire value is the server's numbering; code numbers and the feed's market comparisons need
// the local one, so convert before using it.
int LocalMarketType(const qpl::TDFieldSet& entry, const TToLocalMarketType& toLocal)
{
    return toLocal(static_cast<int>(entry.GetUInt32(QStringLiteral("MarketType"))));
}

// The entry's "CodeNum" is the code's text, not the number returned here. ReadTableRows takes a
// result of 0 as no such security.
int IntegratedCodeNum(const qpl::TDFieldSet& entry, int marketType)
{
    return QuoteStore::GetIntegratedCodeNum(marketType, entry.GetAscii(QStringLiteral("CodeNum")));
}

// A list field; empty without it.
qpl::TDSequence OptionalList(const qpl::TDFieldSet& reply, const QString& listName)
{
    // Lets the table and previous-name readers treat a missing list as no rows; ReadSortReply asks
    // for its list directly instead.
    return reply.IsHasField(listName) ? reply.GetSequence(listName) : qpl::TDSequence();
}

// A text field: UTF-8, or GBK bytes in an ASCII field.
QString Text(const qpl::TDFieldSet& entry, const QString& name)
{
    if (entry.typeOf(name) == qpl::FieldType::Utf8)
        return entry.GetUtf8(name);
    // toLatin1 makes one byte of each character, which puts two-byte GBK characters back together
    // as long as GetAscii gave one character per byte.
    return classlib::fromGbk(entry.GetAscii(name).toLatin1());
}

TL2BigOrderAnalysisItem BigOrderRow(const qpl::TDFieldSet& entry, int codeNum)
{
    TL2BigOrderAnalysisItem row;
    row.CodeNum = codeNum;
    row.DeltaPercent = FittedSingle(entry, QStringLiteral("DeltaPercent"));
    row.DeltaPercent5 = FittedSingle(entry, QStringLiteral("DeltaPercent5"));
    row.Price = FittedSingle(entry, QStringLiteral("Price"));
    row.ChangeRate = FittedSingle(entry, QStringLiteral("ChangeRate"));
    row.ChangeRate5 = FittedSingle(entry, QStringLiteral("ChangeRate5"));
    row.BigOrderKineticEnergy = FittedSingle(entry, QStringLiteral("BigOrderKineticEnergy"));
    row.BigOrderKineticEnergy2 = FittedSingle(entry, QStringLiteral("BigOrderKineticEnergy2"));
    row.BigOrderKineticEnergy3 = FittedSingle(entry, QStringLiteral("BigOrderKineticEnergy3"));
    row.BigOrderKineticEnergy5 = FittedSingle(entry, QStringLiteral("BigOrderKineticEnergy5"));
    row.BigOrderKineticEnergy10 = FittedSingle(entry, QStringLiteral("BigOrderKineticEnergy10"));
    row.ForBuying = FittedSingle(entry, QStringLiteral("ForBuying"));
    row.DayOfIncremental = FittedSingle(entry, QStringLiteral("DayOfIncremental"));
    row.BuyBigOrderPercent = FittedSingle(entry, QStringLiteral("BuyBigOrderPercent"));
    row.SelBigOrderPercent = FittedSingle(entry, QStringLiteral("SelBigOrderPercent"));
    return row;
}

TStockDDEItem DDERow(const qpl::TDFieldSet& entry, int codeNum, int marketType)
{
    // Checked before the cast below, which would otherwise wrap silently: 200 would be stored as
    // -56.
    if (marketType < std::numeric_limits<std::int8_t>::min() || marketType > std::numeric_limits<std::int8_t>::max())
        OutOfRange(QStringLiteral("market type %1 is beyond a byte").arg(marketType));
    TStockDDEItem row;
    row.CodeNum = codeNum;
    row.MarketType = static_cast<std::int8_t>(marketType);
    row.Price = FittedSingle(entry, QStringLiteral("Price"));
    row.DeltaPercent = FittedSingle(entry, QStringLiteral("DeltaPercent"));
    row.DDX = FittedSingle(entry, QStringLiteral("DDX"));
    row.DDY = FittedSingle(entry, QStringLiteral("DDY"));
    row.DDZ = FittedSingle(entry, QStringLiteral("DDZ"));
    row.DDX5 = FittedSingle(entry, QStringLiteral("DDX5"));
    row.DDX10 = FittedSingle(entry, QStringLiteral("DDX10"));
    row.DDX20 = FittedSingle(entry, QStringLiteral("DDX20"));
    row.Up10 = FittedSingle(entry, QStringLiteral("Up10"));
    row.UpDays = entry.GetUInt32(QStringLiteral("UpDays"));
    row.LagerBuy = FittedSingle(entry, QStringLiteral("LagerBuy"));
    row.BigBuy = FittedSingle(entry, QStringLiteral("BigBuy"));
    row.LagerSell = FittedSingle(entry, QStringLiteral("LagerSell"));
    row.BigSell = FittedSingle(entry, QStringLiteral("BigSell"));
    return row;
}

// The rows of a table list; entries whose security has no code number are left out.
template <typename Row, typename MakeRow>
std::vector<Row> ReadTableRows(const qpl::TDFieldSet& reply, const QString& listName,
                               const TToLocalMarketType& toLocal, MakeRow makeRow)
{
    const qpl::TDSequence list = OptionalList(reply, listName);
    std::vector<Row> rows;
    rows.reserve(std::size_t(list.Size()));
    for (const qpl::TDFieldSet& entry : list.entries()) {
        const int marketType = LocalMarketType(entry, toLocal);
        // Zero means no code number. Kept rows stay in reply order, which the feed's code number
        // lists pass on to their readers.
        if (const int codeNum = IntegratedCodeNum(entry, marketType))
            rows.push_back(makeRow(entry, codeNum, marketType));
    }
    return rows;
}

}  // namespace

TL2SortReply ReadSortReply(const qpl::TDFieldSet& reply, const TToLocalMarketType& toLocal)
{
    TL2SortReply read;
    read.marketType = LocalMarketType(reply, toLocal);
    const std::uint32_t sortType = reply.GetUInt32(QStringLiteral("SortType"));
    // Compared while still unsigned: 4294967295 is refused here, whereas cast to int first it
    // would be -1 and pass an upper-bound test. The feed indexes its caption table with this
    // value.
    if (sortType >= std::uint32_t(SortTypeCount))
        OutOfRange(QStringLiteral("sort type %1 is no ranking").arg(sortType));
    read.sortType = int(sortType);
    const qpl::TDSequence list = reply.GetSequence(QStringLiteral("L2SortStockData"));
    // RankedBlock walks a fixed number of rows and never looks past them, so a longer list is
    // refused here rather than cut unnoticed.
    if (list.Size() > SortRowCount)
        OutOfRange(QStringLiteral("%1 ranked securities are more than %2").arg(list.Size()).arg(SortRowCount));
    for (const qpl::TDFieldSet& entry : list.entries()) {
        const QString code = entry.GetAscii(QStringLiteral("CodeNum"));
        // Tested before toInt, which answers 0 for text that is no number and would let a bad code
        // through as a security.
        if (!QuoteStore::IsCodeText(code))
            OutOfRange(QStringLiteral("'%1' is no code").arg(code));
        // The number loses leading zeros, "000001" becoming 1; RankedBlock goes back to code text
        // through SixDigitCode.
        read.entries.push_back(
            {code.toInt(), FittedSingle(entry, QStringLiteral("NowPrice")), FittedSingle(entry, QStringLiteral("Value"))});
    }
    return read;
}

// The lambda drops the market type, which BigOrderRow does not take; DDERow has the full signature
// and is passed as it is in ReadDDERows.
TL2BigOrderAnalysisItems ReadBigOrderRows(const qpl::TDFieldSet& reply, const TToLocalMarketType& toLocal)
{
    return ReadTableRows<TL2BigOrderAnalysisItem>(
        reply, QStringLiteral("BigOrderAnalysis_DataList"), toLocal,
        [](const qpl::TDFieldSet& entry, int codeNum, int) { return BigOrderRow(entry, codeNum); });
}

TStockDDEItems ReadDDERows(const qpl::TDFieldSet& reply, const TToLocalMarketType& toLocal)
{
    return ReadTableRows<TStockDDEItem>(reply, QStringLiteral("DDEL2_DataList"), toLocal, DDERow);
}

// Unlike the table rows, an entry is kept even if its code number is 0, so the result has one name
// per list entry and the feed's notice carries the last entry's number.
std::vector<TPreName> ReadPreNames(const qpl::TDFieldSet& reply, const TToLocalMarketType& toLocal,
                                   const TCodeNumOf& codeNumOf)
{
    const qpl::TDSequence list = OptionalList(reply, QStringLiteral("StockList"));
    std::vector<TPreName> names;
    names.reserve(std::size_t(list.Size()));
    for (const qpl::TDFieldSet& entry : list.entries()) {
        const int codeNum = codeNumOf(LocalMarketType(entry, toLocal), entry.GetAscii(QStringLiteral("CodeNum")));
        // Trimming lets the name match the security's current name despite padding, and turns a
        // name of blanks into an empty one, which IsCurrentName never takes for the current name.
        names.push_back({codeNum, Text(entry, QStringLiteral("PreName")).trimmed()});
    }
    return names;
}

}  // namespace L2QuoteStore

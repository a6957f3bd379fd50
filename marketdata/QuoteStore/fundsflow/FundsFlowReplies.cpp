/*
 * Turns the fields of funds-flow replies into the records the store keeps. Each row reader takes
 * one entry and returns one finished record, or throws when a number is out of range, so the
 * caller never gets a half-read row. Rows about a single stock first go through ReadFinaRowHead,
 * which needs the module's store to work out the security; board, top and market rows do without
 * it. Unsigned numbers are narrowed to signed ones with a check on the way.
 */
#include "QuoteStore/fundsflow/detail/FundsFlowReplies.h"

#include "QuoteStore/codes/CodeNumbers.h"
#include "QuoteStore/minutes/detail/ReplyValues.h"
#include "QuoteStore/module/QuoteStore.h"

#include <limits>
#include <stdexcept>
#include <string>

namespace QuoteStore {

namespace {

std::runtime_error OutOfRange(const QString& name, const std::string& value)
{
    return std::range_error("\"" + name.toStdString() + "\" out of range: " + value);
}

// A signed amount, price or ratio.
float Single(const qpl::TDFieldSet& entry, const char* name)
{
    return RequiredSignedSingle(entry, QString::fromLatin1(name));
}

// Refuses the upper half of the unsigned range: 2147483647 passes, 2147483648 throws instead of
// turning negative.
std::int32_t ToInt32(std::uint32_t value, const QString& name)
{
    if (value > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()))
        throw OutOfRange(name, std::to_string(value));
    return static_cast<std::int32_t>(value);
}

// The name tells how the service sends the field, not what is returned: both this and Signed give
// a signed number.
std::int32_t Unsigned(const qpl::TDFieldSet& entry, const char* name)
{
    const QString field = QString::fromLatin1(name);
    return ToInt32(entry.GetUInt32(field), field);
}

std::int32_t Signed(const qpl::TDFieldSet& entry, const char* name)
{
    return entry.GetInt32(QString::fromLatin1(name));
}

TShortText5 IndustryCode(const qpl::TDFieldSet& entry)
{
    return TShortText5::From(entry.GetAscii(QStringLiteral("CID")));
}

// Blank or unreadable text counts as 0 and does not fail the row. Leading zeros are lost: " 000001
// " gives 1.
std::int32_t NumberOrZero(const QString& text)
{
    bool isNumber = false;
    const int value = text.trimmed().toInt(&isNumber);
    return isNumber ? value : 0;
}

}  // namespace

// Works out the security common to the stock rows: its market type, and the integrated code number
// built from market type and code text.
TFinaRowHead ReadFinaRowHead(const qpl::TDFieldSet& entry, TQuoteStore& store)
{
    const TReplySecurity security = ReadReplySecurity(entry, store);
    // The row keeps the market type in one byte. Without this check 256 would be stored as 0,
    // another market.
    if (security.marketType < 0 || security.marketType > std::numeric_limits<std::uint8_t>::max())
        throw OutOfRange(QStringLiteral("MarketType"), std::to_string(security.marketType));
    return {GetIntegratedCodeNum(security.marketType, entry.GetAscii(QStringLiteral("CodeNum"))),
            static_cast<std::uint8_t>(security.marketType)};
}

TToptradeFinaItem ReadTopSlot(const qpl::TDFieldSet& entry)
{
    return {Unsigned(entry, "PID"), IndustryCode(entry), Single(entry, "NetInput")};
}

// The values fill the record by position, so their order must follow its members. Most are floats,
// and swapping two would still compile.
TtradeFinaRecord ReadBoardRow(const qpl::TDFieldSet& entry)
{
    return {Unsigned(entry, "PID"),
            IndustryCode(entry),
            Single(entry, "TTLInput"),
            Single(entry, "TTLOutput"),
            Signed(entry, "UpCount"),
            Signed(entry, "DownCount"),
            Single(entry, "ChangeRate"),
            Single(entry, "DeltaPercent"),
            NumberOrZero(entry.GetAscii(QStringLiteral("TopCodeNum"))),
            Single(entry, "TopDeltaPercent"),
            Single(entry, "NetInputPercent")};
}

// Markets are told apart by the code text the service sends, so no security is looked up and no
// store is needed.
TStockDPFXFinaItem ReadMarketRow(const qpl::TDFieldSet& entry)
{
    return {entry.GetAscii(QStringLiteral("MarketCode")),
            Signed(entry, "MarketType"),
            Single(entry, "TTLInput"),
            Single(entry, "TTLOutput"),
            Single(entry, "TTLNetVol"),
            Single(entry, "MainInput"),
            Single(entry, "MainOutput"),
            Single(entry, "MainNetVol"),
            Single(entry, "LittleInput"),
            Single(entry, "LittleOutput"),
            Single(entry, "LittleNetVol")};
}

// The head is read first, so an entry with an impossible market type throws before its amounts are
// looked at.
TStockFinaItem ReadStockRow(const qpl::TDFieldSet& entry, TQuoteStore& store)
{
    const TFinaRowHead head = ReadFinaRowHead(entry, store);
    return {head.codeNum,
            head.marketType,
            Single(entry, "Price"),
            Single(entry, "DeltaPercent"),
            Single(entry, "ChangeRate"),
            Single(entry, "TTLInput"),
            Single(entry, "TTLOutput"),
            Single(entry, "BigOrderNetVol"),
            Single(entry, "BigOrderEnergy"),
            Single(entry, "NetInputPercent")};
}

TStockZLZCFinaItem ReadMainForceRow(const qpl::TDFieldSet& entry, TQuoteStore& store)
{
    const TFinaRowHead head = ReadFinaRowHead(entry, store);
    return {head.codeNum, head.marketType, Single(entry, "Price"), Single(entry, "NetMInput"),
            Single(entry, "NetInputPercent")};
}

// DayCount and BeginDate come unsigned and are range-checked by Unsigned; the amounts may be
// negative.
TStockLXZCFinaItem ReadContinuousRow(const qpl::TDFieldSet& entry, TQuoteStore& store)
{
    const TFinaRowHead head = ReadFinaRowHead(entry, store);
    return {head.codeNum,
            head.marketType,
            Unsigned(entry, "DayCount"),
            Single(entry, "Price"),
            Single(entry, "NetNInput"),
            Single(entry, "NetNInputPercent"),
            Single(entry, "ChangeRate"),
            Single(entry, "DeltaPercent"),
            Unsigned(entry, "BeginDate"),
            Single(entry, "NetInputPercent")};
}

TStockFinaExItem ReadNetFlowRow(const qpl::TDFieldSet& entry, TQuoteStore& store)
{
    const TFinaRowHead head = ReadFinaRowHead(entry, store);
    return {head.codeNum,         head.marketType,           Single(entry, "Price"),
            Single(entry, "TTLInput"), Single(entry, "TTLOutput"), Single(entry, "NetInputPercent")};
}

// The result has TopCount slots whatever the list's length: slots without an entry stay zeroed,
// and entries beyond the last slot are not read at all.
std::array<TToptradeFinaItem, TFundsFlowStore::TopCount> ReadTopSlots(const qpl::TDSequence& list)
{
    std::array<TToptradeFinaItem, TFundsFlowStore::TopCount> top{};
    const std::size_t filled = std::min(top.size(), list.entries().size());
    for (std::size_t i = 0; i < filled; ++i)
        top[i] = ReadTopSlot(list.entries()[i]);
    return top;
}

// The total is read as an optional field, so a reply without it still passes; one above 2147483647
// throws.
std::int32_t ReadTotal(const qpl::TDFieldSet& reply)
{
    return ToInt32(qpl::GetUInt32Optional(reply, QStringLiteral("Total")), QStringLiteral("Total"));
}

float ReadMaxValue(const qpl::TDFieldSet& reply)
{
    return OptionalSignedSingle(reply, QStringLiteral("MaxValue"));
}

}  // namespace QuoteStore

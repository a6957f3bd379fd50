/*
 * Turns parameter texts into the fields and code sequence of a request message. The message
 * builders read elements by position and end in CodeSequence, which splits the codes at "," and
 * makes one entry of each through AddSecurityFields. The history builders differ only in two enum
 * choices passed to AddHistoryParams. Text that cannot be read throws std::invalid_argument, and a
 * history message may already hold its date fields by then, so the caller must not send it after
 * an exception.
 */
#include "QuoteStore/wire/ParamBuilders.h"

#include "QuoteStore/module/QuoteStore.h"

#include <QStringList>

#include <cstdint>
#include <stdexcept>

namespace QuoteStore {

namespace {

// The subscription leaves out codes with an empty market type or "-1"; the
// other builders refuse an empty market type and keep "-1".
enum class TUnmarkedCode { Skip, Refuse };

// Turns the splitter's false result into an exception, so that callers can use the list without a
// check of their own.
QStringList SplitElements(const QString& text, QChar delimiter)
{
    QStringList list;
    if (!TQuoteStore::StrToStringList(text, delimiter, list))
        throw std::invalid_argument("parameter text cannot be split: " + text.toStdString());
    return list;
}

// Blanks around the number are accepted, so " 42 " gives 42. Empty text, "4.5" and a number beyond
// 32 bits leave ok false and throw.
int ToInteger(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        throw std::invalid_argument("'" + text.toStdString() + "' is not an integer");
    return value;
}

// A code the server cannot read would go as question marks.
const QString& AsciiCode(const QString& code)
{
    // An empty code passes. The result is the argument itself, so it is valid only as long as code
    // is.
    for (const QChar c : code)
        if (c.unicode() > 0x7f)
            throw std::invalid_argument("code '" + code.toStdString() + "' is not ASCII");
    return code;
}

// Entries keep the order of the codes, and duplicates are not removed. One bad code throws away
// the whole sequence, since it is local until returned.
qpl::TDSequence CodeSequence(const QString& codes, TUnmarkedCode unmarkedCode, const TToServerMarketType& toServer)
{
    qpl::TDSequence sequence;
    for (const QString& text : SplitElements(codes, u',')) {
        const TRequestKey key = SplitRequestKey(text);
        // Under Refuse an unmarked key still goes on to AddSecurityFields: there an empty market
        // type throws, while "-1" is converted like any other number.
        const bool unmarked = key.marketType.isEmpty() || key.marketType == u"-1";
        if (unmarked && unmarkedCode == TUnmarkedCode::Skip)
            continue;
        qpl::TDFieldSet entry;
        AddSecurityFields(entry, key, toServer);
        sequence.AddEntry(entry);
    }
    return sequence;
}

// The history requests: a date span, then "ExType" for the ex-rights kinds,
// then the codes.
enum class TDateSpan { Range, DayCount };
// Asked sends "ExType" as 1; Left omits the field altogether instead of sending 0.
enum class TExRights { Asked, Left };

// Reads elements 0 and 1 in both forms; only their meaning and field types change with span.
void AddDateSpan(qpl::TDMessage& msg, const QStringList& elements, TDateSpan span)
{
    if (span == TDateSpan::Range) {
        msg.AddUInt32(QStringLiteral("BeginDate"), ParamUnsigned(ParamElement(elements, 0)));
        msg.AddUInt32(QStringLiteral("EndDate"), ParamUnsigned(ParamElement(elements, 1)));
        return;
    }
    // Signed on purpose: widening to 64 bits before the unsigned cast extends the sign, so "-1" is
    // sent as 18446744073709551615, not as 4294967295.
    const std::int64_t baseDate = ToInteger(ParamElement(elements, 0));
    msg.AddUInt64(QStringLiteral("BaseDate"), static_cast<std::uint64_t>(baseDate));
    // Read with ToInteger because a negative count is valid here; ParamUnsigned would refuse it.
    msg.AddInt32(QStringLiteral("NoOfDays"), ToInteger(ParamElement(elements, 1)));
}

// The shared body of the four history builders. Fields are added in a fixed order: dates, the
// optional "ExType", then the codes. Elements after the third are ignored.
void AddHistoryParams(qpl::TDMessage& msg, const QString& params, const QString& seqName,
                      const TToServerMarketType& toServer, TDateSpan span, TExRights exRights)
{
    const QStringList elements = SplitElements(params, u'|');
    AddDateSpan(msg, elements, span);
    if (exRights == TExRights::Asked)
        msg.AddUInt32(QStringLiteral("ExType"), 1);
    msg.AddSequence(seqName, CodeSequence(ParamElement(elements, 2), TUnmarkedCode::Refuse, toServer));
}

}  // namespace

// The reference points into elements, so the list must outlive its use. With two elements, index 2
// throws.
const QString& ParamElement(const QStringList& elements, int index)
{
    if (index >= elements.size())
        throw std::invalid_argument("parameter text lacks element " + std::to_string(index));
    return elements[index];
}

// Command types and dates are never negative: one would reach the server wrapped.
std::uint32_t ParamUnsigned(const QString& text)
{
    // Reading through int limits the result to 0 to 2147483647; a larger number already throws in
    // ToInteger.
    const int value = ToInteger(text);
    if (value < 0)
        throw std::invalid_argument("'" + text.toStdString() + "' is negative");
    return static_cast<std::uint32_t>(value);
}

qpl::TDSequence SecurityEntries(const QString& keys, const TToServerMarketType& toServer)
{
    return CodeSequence(keys, TUnmarkedCode::Refuse, toServer);
}

qpl::TDSequence SubscribedSecurityEntries(const QString& keys, const TToServerMarketType& toServer)
{
    return CodeSequence(keys, TUnmarkedCode::Skip, toServer);
}

void AddSecurityFields(qpl::TDFieldSet& fields, const TRequestKey& key, const TToServerMarketType& toServer)
{
    // Checked before the first field is added, and ahead of ToInteger, which would otherwise
    // report the empty text as a bad integer.
    if (key.marketType.isEmpty())
        throw std::invalid_argument("市场类型为空");
    fields.AddAscii(QStringLiteral("CodeNum"), AsciiCode(key.code));
    // If the number cannot be read, "CodeNum" is already in fields. CodeSequence is unaffected
    // because its entry is local; other callers must drop the field set.
    fields.AddUInt32(QStringLiteral("MarketType"), static_cast<std::uint32_t>(toServer(ToInteger(key.marketType))));
}

void QPLAPPParamEvent(qpl::TDMessage& msg, const QString& params, const QString& seqName,
                      const TToServerMarketType& toServer)
{
    const QStringList elements = SplitElements(params, u'|');
    // The codes are built before the message is touched, and the command type is read before it is
    // added, so unreadable text leaves msg unchanged.
    const qpl::TDSequence codes = SubscribedSecurityEntries(ParamElement(elements, 1), toServer);
    msg.AddUInt32(QStringLiteral("CommandType"), ParamUnsigned(ParamElement(elements, 0)));
    msg.AddSequence(seqName, codes);
}

void QPL_REQ_APPParamEvent(qpl::TDMessage& msg, const QString& params, const QString& seqName,
                           const TToServerMarketType& toServer)
{
    // The whole text is the key list here; it is not split at "|" first.
    msg.AddSequence(seqName, CodeSequence(params, TUnmarkedCode::Refuse, toServer));
}

void HISDATA_APPParamEvent(qpl::TDMessage& msg, const QString& params, const QString& seqName,
                           const TToServerMarketType& toServer)
{
    AddHistoryParams(msg, params, seqName, toServer, TDateSpan::Range, TExRights::Asked);
}

void HISDATA_APPParamEventEX(qpl::TDMessage& msg, const QString& params, const QString& seqName,
                             const TToServerMarketType& toServer)
{
    AddHistoryParams(msg, params, seqName, toServer, TDateSpan::Range, TExRights::Left);
}

void HISDATACount_APPParamEvent(qpl::TDMessage& msg, const QString& params, const QString& seqName,
                                const TToServerMarketType& toServer)
{
    AddHistoryParams(msg, params, seqName, toServer, TDateSpan::DayCount, TExRights::Asked);
}

void HISDATA_DATALIST_APPParamEvent(qpl::TDMessage& msg, const QString& params, const QString& seqName,
                                    const TToServerMarketType& toServer)
{
    AddHistoryParams(msg, params, seqName, toServer, TDateSpan::DayCount, TExRights::Left);
}

}  // namespace QuoteStore

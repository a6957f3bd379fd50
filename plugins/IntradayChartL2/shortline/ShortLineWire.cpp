/*
 * Translates between short-line kinds and the message fields. Going out, ShortLineOrderTypes makes
 * the command text and FillShortLineRequest splits it again into one sequence entry per order
 * type. Coming in, ShortLineSignalsOf turns a reply into signals for the queue.
 */
#include "IntradayChartL2/shortline/ShortLineWire.h"

#include "L2QuoteStore/wire/L2ReplyFields.h"
#include "QuoteStore/codes/CodeNumbers.h"

#include <QStringList>

namespace IntradayChartL2 {

namespace {

// Requests add this to the kind: kind 1 is asked for as 11 and kind 6 as 16.
constexpr int ShortLineOrderTypeBase = 10;
constexpr std::uint32_t ShortLineProductType = 1;

}  // namespace

QString ShortLineOrderTypes(TShortLineKinds kinds)
{
    QStringList orderTypes;
    for (int kind = 1; kind <= ShortLineKindCount; ++kind)
        if (kinds[std::size_t(kind)])
            orderTypes.append(QString::number(ShortLineOrderTypeBase + kind));
    return orderTypes.join(u',');
}

void FillShortLineRequest(qpl::TDMessage& msg, const QString& orderTypes)
{
    msg.AddUInt32(QStringLiteral("CommandType"), 0);
    qpl::TDSequence sequence;
    for (const QString& orderType : orderTypes.split(u',', Qt::SkipEmptyParts)) {
        qpl::TDFieldSet entry;
        // Text that is not a number becomes order type 0, as toUInt returns 0 on failure; empty
        // parts were skipped by the split.
        entry.AddUInt32(QStringLiteral("OrderType"), orderType.trimmed().toUInt());
        entry.AddUInt32(QStringLiteral("ProductType"), ShortLineProductType);
        sequence.AddEntry(entry);
    }
    msg.AddSequence(QStringLiteral("OrderTypeSeq"), sequence);
}

TL2ShortTrvListEx ShortLineSignalsOf(const qpl::TDMessage& reply)
{
    TL2ShortTrvListEx received;
    const QString list = QStringLiteral("L2ShortTrvListEx");
    // An error reply or one without the list gives no signals, so the queue stays unchanged and
    // the timer is not started.
    if (L2QuoteStore::ErrCode(reply) != 0 || !reply.IsHasField(list))
        return received;
    // The market type is given once per reply and applies to all its entries; it is converted
    // first because each code number is built from it.
    const int marketType =
        QuoteStore::ConvertQPLtoZORMarketType(int(qpl::GetUInt32Optional(reply, QStringLiteral("MarketType"))));
    for (const qpl::TDFieldSet& entry : reply.GetSequence(list).entries()) {
        TL2ShortTrvItemEx signal;
        signal.Time = std::int32_t(entry.GetUInt32(QStringLiteral("Time")));
        signal.CodeNum = QuoteStore::GetIntegratedCodeNum(marketType, entry.GetAscii(QStringLiteral("CodeNum")));
        signal.MarketType = std::uint8_t(marketType);
        // Taken as received, without subtracting the request's base of 10: the queue tests this
        // value against 1..6.
        signal.Odertype = std::int32_t(entry.GetUInt32(QStringLiteral("Odertype")));
        signal.TraCount = std::int32_t(entry.GetUInt32(QStringLiteral("TraCount")));
        received.push_back(signal);
    }
    return received;
}

}  // namespace IntradayChartL2

/*
 * Turns parameter strings, split at the bar character, into the fields of history request
 * messages. The caller's toServer callback is passed on wherever security fields are written.
 */
#include "QuoteStore/historyfeed/detail/HistoryParams.h"

#include <QStringList>

#include <cstdint>

namespace QuoteStore {

void MinuteRangeParams(qpl::TDMessage& msg, const QString& params, const TToServerMarketType& toServer)
{
    const QStringList parts = params.split(u'|');
    // The parts run begin, end, securities. All three are parsed before the first field is added,
    // so a parse that throws leaves msg untouched.
    const qpl::TDSequence codes = SecurityEntries(ParamElement(parts, 2), toServer);
    const std::uint32_t begin = ParamUnsigned(ParamElement(parts, 0));
    const std::uint32_t end = ParamUnsigned(ParamElement(parts, 1));
    msg.AddSequence(QStringLiteral("L2_SECUCODESEQ"), codes);
    msg.AddUInt32(QStringLiteral("BeginDateTime"), begin);
    msg.AddUInt32(QStringLiteral("EndDateTime"), end);
}

bool PastDayParams(qpl::TDMessage& msg, const QString& params, const TToServerMarketType& toServer)
{
    const QStringList parts = params.split(u'|');
    // Without this first part there is no security to ask for; msg is still unchanged at this
    // point.
    if (parts.value(0).isEmpty())
        return false;
    qpl::TDFieldSet entry;
    AddSecurityFields(entry, {parts[0], ParamElement(parts, 1)}, toServer);
    const std::uint32_t date = ParamUnsigned(ParamElement(parts, 2));
    qpl::TDSequence codes;
    codes.AddEntry(entry);
    msg.AddSequence(QStringLiteral("HISDATA_SECUCODESEQ"), codes);
    // Both ends get the same date, so 20240102 asks for that one day.
    msg.AddUInt32(QStringLiteral("BeginDate"), date);
    msg.AddUInt32(QStringLiteral("EndDate"), date);
    return true;
}

void DateListParams(qpl::TDMessage& msg, const QString& params, const TToServerMarketType& toServer)
{
    const QStringList parts = params.split(u'|');
    const TRequestKey key = SplitRequestKey(ParamElement(parts, 0));
    qpl::TDSequence dates;
    // Empty pieces are skipped: "20240102,,20240103," gives two entries, and an empty part gives
    // an empty sequence.
    for (const QString& date : ParamElement(parts, 1).split(u',', Qt::SkipEmptyParts)) {
        qpl::TDFieldSet entry;
        entry.AddUInt32(QStringLiteral("Date"), ParamUnsigned(date));
        dates.AddEntry(entry);
    }
    msg.AddSequence(QStringLiteral("HISDATELIST"), dates);
    AddSecurityFields(msg, key, toServer);
}

}  // namespace QuoteStore

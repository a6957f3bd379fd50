#include "QuoteStore/historyfeed/HistoryParams.h"

#include <QStringList>

#include <cstdint>
#include <stdexcept>

namespace QuoteStore {

namespace {

QString Part(const QStringList& parts, int index)
{
    if (index >= parts.size())
        throw std::invalid_argument("parameter text lacks element " + std::to_string(index));
    return parts[index];
}

std::uint32_t Unsigned(const QString& text)
{
    bool ok = false;
    const std::uint32_t value = text.trimmed().toUInt(&ok);
    if (!ok)
        throw std::invalid_argument("'" + text.left(20).toStdString() + "' is no date");
    return value;
}

qpl::TDFieldSet KeyEntry(const QString& key, const TToServerMarketType& toServer)
{
    qpl::TDFieldSet entry;
    AddSecurityFields(entry, SplitRequestKey(key), toServer);
    return entry;
}

}  // namespace

void MinuteRangeParams(qpl::TDMessage& msg, const QString& params, const TToServerMarketType& toServer)
{
    const QStringList parts = params.split(u'|');
    qpl::TDSequence codes;
    for (const QString& key : Part(parts, 2).split(u',', Qt::SkipEmptyParts))
        codes.AddEntry(KeyEntry(key, toServer));
    const std::uint32_t begin = Unsigned(Part(parts, 0));
    const std::uint32_t end = Unsigned(Part(parts, 1));
    msg.AddSequence(QStringLiteral("L2_SECUCODESEQ"), codes);
    msg.AddUInt32(QStringLiteral("BeginDateTime"), begin);
    msg.AddUInt32(QStringLiteral("EndDateTime"), end);
}

bool PastDayParams(qpl::TDMessage& msg, const QString& params, const TToServerMarketType& toServer)
{
    const QStringList parts = params.split(u'|');
    if (parts.value(0).isEmpty())
        return false;
    qpl::TDFieldSet entry;
    AddSecurityFields(entry, {parts[0], Part(parts, 1)}, toServer);
    const std::uint32_t date = Unsigned(Part(parts, 2));
    qpl::TDSequence codes;
    codes.AddEntry(entry);
    msg.AddSequence(QStringLiteral("HISDATA_SECUCODESEQ"), codes);
    msg.AddUInt32(QStringLiteral("BeginDate"), date);
    msg.AddUInt32(QStringLiteral("EndDate"), date);
    return true;
}

void DateListParams(qpl::TDMessage& msg, const QString& params, const TToServerMarketType& toServer)
{
    const QStringList parts = params.split(u'|');
    const TRequestKey key = SplitRequestKey(Part(parts, 0));
    qpl::TDSequence dates;
    for (const QString& date : Part(parts, 1).split(u',', Qt::SkipEmptyParts)) {
        qpl::TDFieldSet entry;
        entry.AddUInt32(QStringLiteral("Date"), Unsigned(date));
        dates.AddEntry(entry);
    }
    msg.AddSequence(QStringLiteral("HISDATELIST"), dates);
    AddSecurityFields(msg, key, toServer);
}

}  // namespace QuoteStore

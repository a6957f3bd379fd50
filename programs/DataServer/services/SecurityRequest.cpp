/*
 * Reads the securities, command and times that requests carry, and writes the matching parts of
 * replies. A single lookup reports failure through a null result and a text, while a lookup of a
 * whole list refuses the request at the first bad code. Securities are handed around as pointers
 * to the market's own entries, so equal pointers mean the same security. Market types are
 * converted from the server's numbers on the way in and back on the way out.
 */
#include "DataServer/services/SecurityRequest.h"

#include "DataServer/HandlerRegistry.h"
#include "DataServer/ResultCode.h"
#include "DataServer/market/DayDeals.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/MarketQuotes.h"
#include "DataServer/market/MarketType.h"
#include "DataServer/market/Universe.h"
#include "DataServer/services/StartupTables.h"

#include <QSet>

namespace dataserver::security_request {

namespace {

const QString CodeNum = QStringLiteral("CodeNum");
const QString MarketType = QStringLiteral("MarketType");
const QString CommandType = QStringLiteral("CommandType");

}  // namespace

const Security* find(const Universe& universe, const qpl::TDFieldSet& fields, QString* error)
{
    const QString code = fields.GetAscii(CodeNum);
    const quint32 serverType = fields.GetUInt32(MarketType);
    const int marketType = market_type::fromServer(serverType);
    // An unknown server type reads as a valid internal one; only a type that
    // converts back to itself names a market.
    if (market_type::toServer(marketType) != serverType) {
        *error = QStringLiteral("no market of type %1").arg(serverType);
        return nullptr;
    }
    // The universe's own lookup fills error when it does not list the code.
    return universe.find(marketType, code, error);
}

std::vector<const Security*> named(const MarketQuotes& quotes, const qpl::TDFieldSet& fields, const QString& sequence,
                                   int mostCodes)
{
    const qpl::TDSequence codes = fields.GetSequence(sequence);
    if (codes.Size() == 0)
        refuse(ResultCode::BadRequest, QStringLiteral("no codes in %1").arg(sequence));
    // The limit counts entries as sent, before repeats are dropped.
    if (codes.Size() > mostCodes)
        refuse(ResultCode::BadRequest,
               QStringLiteral("%1 codes, more than the %2 one request may name").arg(codes.Size()).arg(mostCodes));
    std::vector<const Security*> securities;
    // The set drops repeats while the vector keeps the order of first mention: A, B, A gives A, B.
    QSet<const Security*> seen;
    for (const qpl::TDFieldSet& entry : codes.entries()) {
        const QString code = entry.GetAscii(CodeNum);
        const std::uint32_t serverType = entry.GetUInt32(MarketType);
        QString why;
        const Security* security = quotes.find(market_type::fromServer(serverType), code, &why);
        if (!security) {
            // The refusal carries the code and type as the client sent them, so it can tell which
            // entry failed. The code below relies on refuse() not returning, because security is
            // null here.
            qpl::TDFieldSet named;
            named.AddAscii(CodeNum, code);
            named.AddUInt32(MarketType, serverType);
            refuse(ResultCode::NotFound, why, named);
        }
        if (!seen.contains(security)) {
            seen.insert(security);
            securities.push_back(security);
        }
    }
    return securities;
}

void checkCommand(const Request& request)
{
    if (!request.isSubscriptionCommand())
        return;
    const std::uint32_t command = request.fields().GetUInt32(CommandType);
    if (command > 1)
        refuse(ResultCode::BadRequest, QStringLiteral("command type %1 is neither 0 nor 1").arg(command));
}

bool addsItems(const Request& request)
{
    // The command type is read only for a subscription command, since a plain question comes
    // without that field.
    return request.isSubscriptionCommand() && request.fields().GetUInt32(CommandType) == 0;
}

qpl::TDFieldSet successHead(const Security& security)
{
    qpl::TDFieldSet reply;
    reply.AddUInt32(QStringLiteral("ErrCode"), 0);
    const qpl::TDFieldSet code = codeFields(security);
    // The fields are copied behind ErrCode one by one, which keeps ErrCode first.
    for (int i = 0; i < code.FieldCount(); ++i)
        reply.addFieldOf(code, i);
    return reply;
}

qpl::TDFieldSet codeFields(const Security& security)
{
    qpl::TDFieldSet fields;
    fields.AddAscii(CodeNum, security.code);
    fields.AddUInt32(MarketType, market_type::toServer(security.marketType));
    return fields;
}

QString codeListSequence()
{
    return QStringLiteral("L1_CodeNumList");
}

std::optional<QTime> timeOfDay(qint64 value)
{
    if (value < 0 || value > 235959)
        return std::nullopt;
    // The size of the number picks the form: 930 is 09:30 and 93000 is 09:30:00. From 2360 on it
    // is read as hhmmss, so 2400 means 00:24:00. Digits that make no time, such as 1299, fail
    // isValid().
    const QTime time = value <= 2359 ? QTime(int(value / 100), int(value % 100))
                                     : QTime(int(value / 10000), int(value / 100 % 100), int(value % 100));
    return time.isValid() ? std::optional(time) : std::nullopt;
}


quint64 dateTimeStamp(QDate day, QTime time)
{
    // The day is widened to 64 bits before it is shifted by six digits, as the product does not
    // fit in 32.
    return quint64(startup::dateNumber(day)) * 1000000 + momentNumber(time);
}

QTime timeReached(const MarketMoment& moment, QDate day)
{
    // Any day other than the moment's own counts as over, so callers must not pass a later one.
    return moment.time.date() == day ? moment.time.time() : QTime(23, 59, 59);
}

}  // namespace dataserver::security_request

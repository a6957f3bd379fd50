#include "dataserver/services/SecurityRequest.h"

#include "dataserver/market/MarketClock.h"
#include "dataserver/market/MarketType.h"
#include "dataserver/market/Universe.h"

namespace dataserver::security_request {

namespace {

const QString CodeNum = QStringLiteral("CodeNum");
const QString MarketType = QStringLiteral("MarketType");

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
    return universe.find(marketType, code, error);
}

qpl::TDFieldSet successHead(const Security& security)
{
    qpl::TDFieldSet reply;
    reply.AddUInt32(QStringLiteral("ErrCode"), 0);
    reply.AddAscii(CodeNum, security.code);
    reply.AddUInt32(MarketType, market_type::toServer(security.marketType));
    return reply;
}

std::optional<QTime> timeOfDay(qint64 value)
{
    if (value < 0 || value > 235959)
        return std::nullopt;
    const QTime time = value <= 2359 ? QTime(int(value / 100), int(value % 100))
                                     : QTime(int(value / 10000), int(value / 100 % 100), int(value % 100));
    return time.isValid() ? std::optional(time) : std::nullopt;
}

QTime timeReached(const MarketMoment& moment, QDate day)
{
    return moment.time.date() == day ? moment.time.time() : QTime(23, 59, 59);
}

}  // namespace dataserver::security_request

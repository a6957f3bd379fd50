#include "dataserver/services/CallAuctionService.h"

#include "dataserver/DataServer.h"
#include "dataserver/ResultCode.h"
#include "dataserver/market/DayPath.h"
#include "dataserver/market/Market.h"
#include "dataserver/market/MarketClock.h"
#include "dataserver/market/TradingCalendar.h"
#include "dataserver/services/SecurityRequest.h"

namespace dataserver {

namespace {

using namespace security_request;

const QString OpenDate = QStringLiteral("OpenDate");

qint32 directionOf(AuctionSide side)
{
    switch (side) {
        case AuctionSide::Buy:
            return 1;
        case AuctionSide::Sell:
            return -1;
        case AuctionSide::None:
            break;
    }
    return 0;
}

// The day "OpenDate" asks for, a number or its digits yyyymmdd; the day on
// show when absent or 0, an invalid date when unreadable.
QDate dayAsked(const qpl::TDFieldSet& fields, QDate onShow)
{
    const qpl::FieldValue* value = fields.find(OpenDate);
    qint64 number = 0;
    if (value && (std::holds_alternative<qpl::AsciiText>(*value) || std::holds_alternative<QString>(*value))) {
        bool ok = false;
        number = fields.GetAscii(OpenDate).toLongLong(&ok);
        if (!ok)
            return {};
    } else if (value) {
        number = fields.GetUInt32(OpenDate);
    }
    return number == 0 ? onShow : QDate::fromString(QString::number(number), QStringLiteral("yyyyMMdd"));
}

QString itemKey(const Security& security, QDate day)
{
    return QStringLiteral("%1|%2").arg(security.codeNumber()).arg(day.toString(QStringLiteral("yyyyMMdd")));
}

}  // namespace

CallAuctionService::CallAuctionService(DataServer& server, const Market& market) : server_(server), market_(market)
{
    pushTimer_.callOnTimeout([this] { pushRound(); });
}

qpl::TDFieldSet CallAuctionService::handle(Session&, Request& request)
{
    const qpl::TDFieldSet& fields = request.fields();
    const quint32 command = fields.GetUInt32(QStringLiteral("CommandType"));
    if (command > 1)
        return errorReply(ResultCode::BadRequest, QStringLiteral("CommandType must be 0 (add) or 1 (remove)"));
    QString error;
    const Security* security = find(market_.universe(), fields, &error);
    if (!security)
        return errorReply(ResultCode::NotFound, error);
    const QDate onShow = market_.clock().now().tradingDay;
    const QDate day = dayAsked(fields, onShow);
    if (!day.isValid() || !market_.calendar().isTradingDay(day) || day > onShow)
        return errorReply(ResultCode::NotFound, QStringLiteral("OpenDate is no trading day up to the day on show"));

    const QString item = itemKey(*security, day);
    request.nameItems({item});
    if (command == 1)
        return successHead(*security);
    return series(watch(item, *security, day), stepsReached(day));
}

const CallAuctionService::Watched& CallAuctionService::watch(const QString& item, const Security& security,
                                                             QDate day)
{
    if (!pushTimer_.isActive())
        pushTimer_.start(server_.config().pushInterval);
    auto found = watched_.find(item);
    if (found == watched_.end()) {
        const DayPath path = DayPath::make(security, day, market_.seed());
        found = watched_.insert(
            item, Watched{&security, day, CallAuction::make(security, path, day, market_.seed()), stepsReached(day)});
    }
    return *found;
}

int CallAuctionService::stepsReached(QDate day) const
{
    const std::optional<int> step = CallAuction::stepAt(timeReached(market_.clock().now(), day));
    return step ? *step + 1 : 0;
}

qpl::TDFieldSet CallAuctionService::series(const Watched& watched, int steps) const
{
    qpl::TDSequence list;
    for (int step = 0; step < steps; ++step) {
        const AuctionFigures& figures = watched.auction.steps()[size_t(step)];
        qpl::TDFieldSet entry;
        entry.AddDecimal(QStringLiteral("Price"), figures.price);
        entry.AddDecimal(QStringLiteral("AvePrice"), figures.price);
        entry.AddDecimal(QStringLiteral("Volume"), double(figures.matchedVolume));
        entry.AddInt32(QStringLiteral("Direction"), directionOf(figures.unmatchedSide));
        list.AddEntry(entry);
    }
    qpl::TDFieldSet fields = successHead(*watched.security);
    fields.AddSequence(QStringLiteral("CAMinuteDataList"), list);
    return fields;
}

// Items nobody subscribes to any more are forgotten here.
void CallAuctionService::pushRound()
{
    for (auto it = watched_.begin(); it != watched_.end();) {
        if (server_.subscriptions().targets(key(), it.key()).empty()) {
            it = watched_.erase(it);
            continue;
        }
        const int steps = stepsReached(it->day);
        if (steps != it->stepsSent) {
            server_.publish(key().service, key().messageId, it.key(), series(*it, steps));
            it->stepsSent = steps;
        }
        ++it;
    }
    if (watched_.isEmpty())
        pushTimer_.stop();
}

}  // namespace dataserver

/*
 * Serves a security's call auction as a growing series of steps, first as the reply to a
 * subscription and then as timed pushes. A subscription picks the day, names its item (code number
 * and day) and gets the steps reached so far; if the auction is on the day on show and unfinished,
 * it is kept in the watched map and the timer is started. Each push round sends the series that
 * have moved on and drops auctions that are finished or without subscribers. The timer runs only
 * while something is watched.
 */
#include "DataServer/services/CallAuctionService.h"

#include "DataServer/DataServer.h"
#include "DataServer/ResultCode.h"
#include "DataServer/Session.h"
#include "DataServer/market/DayPath.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/TradingCalendar.h"
#include "DataServer/services/SecurityRequest.h"

#include <variant>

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

// The day "OpenDate" asks for; invalid when it names none.
QDate dayAsked(const qpl::TDFieldSet& fields, QDate onShow)
{
    // The field may come as text or as a number, and both are brought to digits first, so the
    // number 0 and the text "0" alike mean the day on show. Digits that form no date give an
    // invalid QDate, which subscribe() refuses.
    const std::optional<qpl::FieldType> type = fields.typeOf(OpenDate);
    if (!type)
        return onShow;
    const bool text = type == qpl::FieldType::Ascii || type == qpl::FieldType::Utf8;
    const QString digits = text ? fields.GetAscii(OpenDate) : QString::number(fields.GetUInt32(OpenDate));
    return digits == u"0" ? onShow : QDate::fromString(digits, QStringLiteral("yyyyMMdd"));
}

// The bar closes the code number, so that a search by prefix for code 1 ("1|") does not also catch
// the items of code 12 ("12|").
QString itemPrefix(const Security& security)
{
    return QStringLiteral("%1|").arg(security.codeNumber());
}

QString itemKey(const Security& security, QDate day)
{
    return itemPrefix(security) + day.toString(QStringLiteral("yyyyMMdd"));
}

}  // namespace

CallAuctionService::CallAuctionService(DataServer& server, const Market& market) : server_(server), market_(market)
{
    // The timer is only connected here; subscribe() starts it when there is a first auction to
    // watch.
    pushTimer_.callOnTimeout([this] { pushRound(); });
}

qpl::TDFieldSet CallAuctionService::handle(Session& session, Request& request)
{
    const std::uint32_t command = request.fields().GetUInt32(QStringLiteral("CommandType"));
    if (command > 1)
        refuse(ResultCode::BadRequest, QStringLiteral("CommandType must be 0 (add) or 1 (remove)"));
    QString error;
    const Security* security = find(market_.universe(), request.fields(), &error);
    if (!security)
        refuse(ResultCode::NotFound, error);
    if (command == 0)
        return subscribe(request, *security);
    // The day on show may have moved on since the client subscribed to it.
    request.nameItems(itemsOf(session, request, *security));
    // The watched auction is not touched on a removal; the next push round drops it if no
    // subscriber is left.
    return successHead(*security);
}

qpl::TDFieldSet CallAuctionService::subscribe(Request& request, const Security& security)
{
    const QDate onShow = market_.clock().now().tradingDay;
    const QDate day = dayAsked(request.fields(), onShow);
    // Validity is tested first, so the calendar is asked only about real dates. Days after the one
    // on show are refused too.
    if (!day.isValid() || !market_.calendar().isTradingDay(day) || day > onShow)
        refuse(ResultCode::NotFound, QStringLiteral("OpenDate is no trading day up to the day on show"));
    const QString item = itemKey(security, day);
    request.nameItems({item});
    const int steps = stepsReached(day);
    const auto watched = watched_.find(item);
    // A second subscriber shares the auction already made. stepsSent stays as it is: raising it to
    // this reply's count would keep the new steps from the earlier subscribers, who have not had
    // them yet.
    if (watched != watched_.end())
        return series(security, watched->second.auction, steps);
    const CallAuction auction =
        CallAuction::make(security, DayPath::make(security, day, market_.seed()), day, market_.seed());
    // Past days and finished auctions are complete in this one reply and need no watching. An
    // auction that has not begun is watched as well, with 0 steps and an empty list in the reply.
    if (day == onShow && steps < CallAuction::stepCount) {
        watched_.emplace(item, Watched{&security, day, auction, steps});
        // Starting a running timer would begin its interval again, so frequent subscriptions could
        // keep putting off the round.
        if (!pushTimer_.isActive())
            pushTimer_.start(server_.config().pushInterval);
    }
    return series(security, auction, steps);
}

QStringList CallAuctionService::itemsOf(const Session& session, const Request& request,
                                        const Security& security) const
{
    const QString prefix = itemPrefix(security);
    QStringList items = server_.subscriptions().items({session.id(), request.frame().channel});
    items.removeIf([&](const QString& item) { return !item.startsWith(prefix); });
    return items;
}

int CallAuctionService::stepsReached(QDate day) const
{
    // stepAt() gives an index from 0 and this a count: index 0 means 1 step reached, no index
    // means 0, and the last index gives stepCount, the mark of a finished auction.
    const std::optional<int> step = CallAuction::stepAt(timeReached(market_.clock().now(), day));
    return step ? *step + 1 : 0;
}

qpl::TDFieldSet CallAuctionService::series(const Security& security, const CallAuction& auction, int steps) const
{
    qpl::TDSequence list;
    for (int step = 0; step < steps; ++step) {
        const AuctionFigures& figures = auction.steps()[size_t(step)];
        qpl::TDFieldSet entry;
        entry.AddDecimal(QStringLiteral("Price"), figures.price);
        entry.AddDecimal(QStringLiteral("AvePrice"), figures.price);
        entry.AddDecimal(QStringLiteral("Volume"), double(figures.matchedVolume));
        entry.AddInt32(QStringLiteral("Direction"), directionOf(figures.unmatchedSide));
        list.AddEntry(entry);
    }
    qpl::TDFieldSet fields = successHead(security);
    fields.AddSequence(QStringLiteral("CAMinuteDataList"), list);
    return fields;
}

// Auctions nobody subscribes to any more, and those pushed to their end, are
// forgotten here.
void CallAuctionService::pushRound()
{
    // The loop header does not advance the iterator, since entries are erased on the way; each
    // path through the body sets it to the next entry.
    for (auto it = watched_.begin(); it != watched_.end();) {
        const QString& item = it->first;
        Watched& watched = it->second;
        if (server_.subscriptions().targets(key(), item).empty()) {
            it = watched_.erase(it);
            continue;
        }
        const int steps = stepsReached(watched.day);
        // Rounds that fall within the same step send nothing. When the count has changed, the
        // whole series goes out, not just the new entries.
        if (steps != watched.stepsSent) {
            server_.publish(key().service, key().messageId, item, series(*watched.security, watched.auction, steps));
            watched.stepsSent = steps;
        }
        // Comes after the publish, so the last step is sent before its auction is dropped.
        it = steps == CallAuction::stepCount ? watched_.erase(it) : std::next(it);
    }
    if (watched_.empty())
        pushTimer_.stop();
}

}  // namespace dataserver

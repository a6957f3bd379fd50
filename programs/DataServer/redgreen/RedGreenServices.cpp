/*
 * Serves red-green markers in two ways, as a history reply and as pushes to subscribers, and also
 * builds forecast files. Marker lists are not kept: each use scans a day path made from the
 * security, the day and the market's seed, up to the minute slot the clock has reached.
 * subscription() records in watched_ how many markers exist already and starts the timer.
 * pushRound() then scans again and publishes what lies beyond that count, which works because a
 * longer scan only appends to the markers of a shorter one.
 */
#include "DataServer/redgreen/RedGreenServices.h"

#include "DataServer/DataServer.h"
#include "DataServer/ResultCode.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/MarketType.h"
#include "DataServer/market/TradingCalendar.h"
#include "DataServer/market/TradingSession.h"
#include "DataServer/market/Universe.h"
#include "DataServer/redgreen/RedGreenSignals.h"
#include "DataServer/services/SecurityRequest.h"

#include "classlib/DataPacket.h"

#include <QRegularExpression>

namespace dataserver {

namespace {

using namespace security_request;

const QString MarkerList = QStringLiteral("RedGreenDataList");
const QString ForecastFolder = QStringLiteral("KTLV/SSJY/YC");

qpl::TDFieldSet markerFields(const Security& security, QDate day, const RedGreenMarker& marker)
{
    qpl::TDFieldSet fields;
    fields.AddAscii(QStringLiteral("CodeNum"), security.code);
    fields.AddUInt32(QStringLiteral("MarketType"), market_type::toServer(security.marketType));
    fields.AddDecimal(QStringLiteral("TriggerPrice"), marker.price);
    fields.AddDecimal(QStringLiteral("TriggerVolume"), double(marker.volume));
    fields.AddUInt64(QStringLiteral("TriggerDateTime"), dateTimeStamp(day, minuteSlotTime(marker.slot)));
    fields.AddUInt32(QStringLiteral("TradeFlag"), marker.tradeFlag);
    fields.AddUtf8(QStringLiteral("TriggerCondition"), marker.condition);
    return fields;
}

// A pushed marker: a reply of its own.
qpl::TDFieldSet pushFields(const Security& security, QDate day, const RedGreenMarker& marker)
{
    qpl::TDFieldSet fields;
    fields.AddUInt32(QStringLiteral("ErrCode"), 0);
    const qpl::TDFieldSet entry = markerFields(security, day, marker);
    // Copying whatever markerFields() wrote keeps a pushed marker and a history entry alike when a
    // field is added there.
    for (int i = 0; i < entry.FieldCount(); ++i)
        fields.addFieldOf(entry, i);
    return fields;
}

}  // namespace

// The handlers, the folder callback and the timer callback all capture this, so the object must
// stay alive for as long as the server or the timer can call them. The timer is only wired here;
// subscription() starts it once something is watched.
RedGreenServices::RedGreenServices(DataServer& server, const Market& market, const MarketQuotes& quotes)
    : server_(server), market_(market), quotes_(quotes)
{
    server.registerHandler(historyKey().service, historyKey().messageId,
                           [this](Session&, Request& request) { return history(request); });
    server.registerHandler(subscriptionKey().service, subscriptionKey().messageId,
                           [this](Session&, Request& request) { return subscription(request); });
    server.contentFiles().addFolder(ForecastFolder,
                                    [this](QStringView name) { return forecastFile(name); });
    pushTimer_.callOnTimeout([this] { pushRound(); });
}

// Relies on refuse() not returning, since the pointer is dereferenced right after the null check.
const Security& RedGreenServices::aShare(const qpl::TDFieldSet& fields) const
{
    QString why;
    const Security* security = find(market_.universe(), fields, &why);
    if (!security)
        refuse(ResultCode::NotFound, why);
    if (!market_type::isAShare(security->marketType))
        refuse(ResultCode::NotFound, QStringLiteral("red-green markers are for A shares only"));
    return *security;
}

// Turns the zero-based index of the current slot into a count of slots to scan: in slot 0 the
// result is 1, and with no slot reached it is 0, which yields no markers.
int RedGreenServices::slotsReached(QDate day) const
{
    const std::optional<int> slot = minuteSlotAt(timeReached(market_.clock().now(), day));
    return slot ? *slot + 1 : 0;
}

qpl::TDFieldSet RedGreenServices::history(Request& request) const
{
    const Security& security = aShare(request.fields());
    const QDate day = market_.clock().now().tradingDay;
    // Without a trading day there is no day path to make, so this must come before
    // DayPath::make().
    if (!day.isValid())
        refuseNoTradingDay();
    const DayPath path = DayPath::make(security, day, market_.seed());
    qpl::TDSequence list;
    for (const RedGreenMarker& marker : redGreenMarkers(path, slotsReached(day)))
        list.AddEntry(markerFields(security, day, marker));
    qpl::TDFieldSet reply = successHead(security);
    reply.AddSequence(MarkerList, list);
    return reply;
}

// All checks come before watched_ is touched, so one security that is no A share refuses the whole
// request and leaves the state as it was.
qpl::TDFieldSet RedGreenServices::subscription(Request& request)
{
    checkCommand(request);
    const std::vector<const Security*> securities =
        security_request::named(quotes_, request.fields(), codeListSequence(), mostCodes);
    for (const Security* security : securities)
        if (!market_type::isAShare(security->marketType))
            refuse(ResultCode::NotFound, QStringLiteral("red-green markers are for A shares only"));
    QStringList items;
    const QDate day = market_.clock().now().tradingDay;
    const bool adds = addsItems(request);
    for (const Security* security : securities) {
        // The code number as text is the key everywhere: in watched_, in the names given to the
        // request, and in the target lookup and publishing of pushRound().
        const QString item = QString::number(security->codeNumber());
        items.append(item);
        // A security already watched keeps its entry. Replacing it would count markers found since
        // the last round as sent, and the earlier subscribers would never get them.
        if (adds && day.isValid() && !watched_.contains(item)) {
            DayPath path = DayPath::make(*security, day, market_.seed());
            // Read once, so that the sent count and the scanned slots describe the same stretch of
            // the day. Markers up to here are counted as sent; a new subscriber gets only later
            // ones and can ask history() for the rest.
            const int reached = slotsReached(day);
            const std::size_t sent = redGreenMarkers(path, reached).size();
            watched_.emplace(item, Watched{security, day, std::move(path), sent, reached});
        }
    }
    // A removal erases nothing from watched_ here; pushRound() drops the entry once the item has
    // no targets left.
    request.nameItems(items);
    if (!watched_.empty() && !pushTimer_.isActive())
        pushTimer_.start(server_.config().pushInterval);
    qpl::TDFieldSet reply;
    reply.AddUInt32(QStringLiteral("ErrCode"), 0);
    return reply;
}

// Securities nobody subscribes to any more are forgotten here; a new trading
// day starts each watched security's markers afresh.
void RedGreenServices::pushRound()
{
    const QDate onShow = market_.clock().now().tradingDay;
    // The loop header does not advance the iterator, so each way through the body must do it,
    // either by ++it or by taking what erase() returns.
    for (auto it = watched_.begin(); it != watched_.end();) {
        const QString& item = it->first;
        Watched& watched = it->second;
        if (server_.subscriptions().targets(subscriptionKey(), item).empty() || !onShow.isValid()) {
            it = watched_.erase(it);
            continue;
        }
        if (watched.day != onShow) {
            // Both counts restart at 0, so the markers of the new day are pushed from its first
            // slot on.
            watched = {watched.security, onShow, DayPath::make(*watched.security, onShow, market_.seed()), 0, 0};
        }
        // Markers come with new minute slots only.
        const int reached = slotsReached(watched.day);
        if (reached == watched.slotsScanned) {
            ++it;
            continue;
        }
        watched.slotsScanned = reached;
        // The scan starts at slot 0 again because a crossing depends on the slots before it. With
        // 3 markers sent and 5 found, those at indexes 3 and 4 are published.
        const std::vector<RedGreenMarker> markers = redGreenMarkers(*watched.path, reached);
        for (std::size_t i = watched.markersSent; i < markers.size(); ++i)
            server_.publish(subscriptionKey().service, subscriptionKey().messageId, item,
                            pushFields(*watched.security, watched.day, markers[i]));
        // If the clock moves back, the scan finds fewer markers; keeping the larger count stops
        // them from being pushed again later.
        watched.markersSent = std::max(watched.markersSent, markers.size());
        ++it;
    }
    // The next subscription that adds an entry starts the timer again.
    if (watched_.empty())
        pushTimer_.stop();
}

std::optional<QByteArray> RedGreenServices::forecastFile(QStringView fileName) const
{
    // At most seven digits are let through, so the toInt() below cannot overflow.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,7})\\.dat$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(fileName.toString());
    if (!match.hasMatch())
        return std::nullopt;
    const Security* security = market_.universe().findByCodeNumber(match.captured(1).toInt());
    if (!security || !market_type::isAShare(security->marketType))
        return std::nullopt;
    const MarketMoment now = market_.clock().now();
    if (!now.tradingDay.isValid())
        return std::nullopt;
    // Until the close the day's forecast does not exist yet, so the trading day before it is used.
    // On a Tuesday trading day, a request at 10:00 gets the forecast of the trading day before,
    // and one after the close gets Tuesday's.
    const std::optional<QDate> day = timeReached(now, now.tradingDay) >= closingTime()
                                         ? std::optional(now.tradingDay)
                                         : market_.calendar().previousTradingDay(now.tradingDay);
    if (!day)
        return std::nullopt;
    const std::optional<RedGreenForecast> forecast = redGreenForecast(DayPath::make(*security, *day, market_.seed()));
    if (!forecast)
        return std::nullopt;
    using classlib::FieldType;
    classlib::DataPacket packet;
    packet.fields = {{QStringLiteral("CodeNum"), FieldType::String},
                     {QStringLiteral("MarketType"), FieldType::Integer},
                     {QStringLiteral("TriggerDateTime"), FieldType::String},
                     {QStringLiteral("TradeFlag"), FieldType::Integer},
                     {QStringLiteral("ForeCont"), FieldType::String}};
    // The values must stand in the order of packet.fields. The time stamp travels as text because
    // its 14 digits do not fit a 32-bit integer.
    packet.rows.push_back({security->code, int(market_type::toServer(security->marketType)),
                           QString::number(dateTimeStamp(*day, closingTime())), int(forecast->tradeFlag), forecast->text});
    return classlib::writeDataPacket(packet);
}

}  // namespace dataserver

/*
 * Answers a request in two steps: handle reads and checks it on the calling thread, then a pool
 * worker builds the reply and sends it. For each A share, reply makes the day's path, has
 * tradeTrend judge the minutes reached so far, and turns the sorted results into fields. The clock
 * is read once per request, so all securities in one reply are judged at the same minute. The
 * Security pointers travel to the worker and must stay valid until it is done.
 */
#include "DataServer/tradetrend/TradeTrendService.h"

#include "DataServer/ResultCode.h"
#include "DataServer/market/DayPath.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/MarketType.h"
#include "DataServer/market/TradingSession.h"
#include "DataServer/market/Universe.h"
#include "DataServer/services/SecurityRequest.h"
#include "DataServer/tradetrend/TradeTrendSignals.h"

#include <algorithm>

namespace dataserver {

namespace {

using namespace security_request;

const QString CommandID = QStringLiteral("CommandID");
// The markers are read from the one-minute chart.
const QString Period = QStringLiteral("1分钟");

struct Entry {
    const Security* security;
    TradeTrend trend;
    std::optional<QString> forecast;
};

// Serves both the latest marker and the earlier ones. Success is passed in because its meaning
// differs: the latest carries the share over all markers, an earlier one its own 0 or 100.
qpl::TDFieldSet signalFields(const Security& security, QDate day, const TradeTrendSignal& signal, double success)
{
    qpl::TDFieldSet fields;
    fields.AddAscii(QStringLiteral("CodeNum"), security.code);
    fields.AddUInt32(QStringLiteral("MarketType"), market_type::toServer(security.marketType));
    fields.AddDecimal(QStringLiteral("TriggerPrice"), signal.marker.price);
    fields.AddUtf8(QStringLiteral("Period"), Period);
    fields.AddDecimal(QStringLiteral("Earn"), signal.earn);
    fields.AddDecimal(QStringLiteral("Success"), success);
    fields.AddUInt64(QStringLiteral("TriggerDateTime"), dateTimeStamp(day, minuteSlotTime(signal.marker.slot)));
    fields.AddAscii(QStringLiteral("TriggerCondition"), signal.marker.condition);
    fields.AddUInt32(QStringLiteral("TradeFlag"), signal.marker.tradeFlag);
    return fields;
}

qpl::TDFieldSet entryFields(const Entry& entry, QDate day)
{
    qpl::TDFieldSet fields = signalFields(*entry.security, day, entry.trend.latest, entry.trend.success);
    fields.AddUInt32(QStringLiteral("CodeNum7Len"), std::uint32_t(entry.security->codeNumber()));
    fields.AddUtf8(QStringLiteral("CodeName"), entry.security->name);
    fields.AddUInt32(QStringLiteral("SelectStock"), entry.trend.selected ? 1 : 0);
    // Without a forecast the field is left out, not sent empty.
    if (entry.forecast)
        fields.AddUtf8(QStringLiteral("ForeSignal"), *entry.forecast);
    qpl::TDSequence earlier;
    for (const TradeTrendSignal& signal : entry.trend.earlier)
        earlier.AddEntry(signalFields(*entry.security, day, signal, signal.success));
    fields.AddSequence(QStringLiteral("EarlierSignals"), earlier);
    return fields;
}

}  // namespace

TradeTrendService::TradeTrendService(const Market& market, const MarketQuotes& quotes)
    : market_(market), quotes_(quotes)
{
    // One thread, so replies are worked out one at a time.
    workers_.setMaxThreadCount(1);
}

TradeTrendService::~TradeTrendService()
{
    // Drops the replies still queued, so the pool's own destructor has only the running one to
    // wait for.
    workers_.clear();
}

qpl::TDFieldSet TradeTrendService::handle(Session&, Request& request)
{
    const std::uint32_t commandID = request.fields().GetUInt32(CommandID);
    const std::vector<const Security*> securities =
        security_request::named(quotes_, request.fields(), codeListSequence(), mostCodes);
    const MarketMoment now = market_.clock().now();
    // Checked before the request is deferred, so this case never reaches the worker.
    if (!now.tradingDay.isValid())
        refuseNoTradingDay();
    // Captures copies and the deferred sender, not the request itself, since the worker may run
    // after handle has returned.
    workers_.start([this, securities, now, commandID, send = request.defer()] {
        send(answerOf([&] { return reply(securities, now, commandID); }));
    });
    // The real answer goes out through send.
    return {};
}

qpl::TDFieldSet TradeTrendService::reply(const std::vector<const Security*>& securities, const MarketMoment& now,
                                         std::uint32_t commandID) const
{
    const QDate day = now.tradingDay;
    const QTime reached = timeReached(now, day);
    const std::optional<int> slot = minuteSlotAt(reached);
    // Slots count from 0, so slot 9 means 10 minutes reached; no slot means none.
    const int slotCount = slot ? *slot + 1 : 0;
    const bool closed = reached >= closingTime();

    std::vector<Entry> entries;
    for (const Security* security : securities) {
        if (!market_type::isAShare(security->marketType))
            continue;
        const DayPath path = DayPath::make(*security, day, market_.seed());
        std::optional<TradeTrend> trend = tradeTrend(path, slotCount);
        // A share without markers gets no entry, so the list can be empty while ErrCode is still
        // 0.
        if (!trend)
            continue;
        std::optional<QString> forecast;
        if (closed)
            if (const std::optional<RedGreenForecast> made = redGreenForecast(path))
                forecast = made->text;
        entries.push_back({security, std::move(*trend), std::move(forecast)});
    }
    // The stable sort keeps shares whose latest markers fall in the same minute in the order of
    // securities.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.trend.latest.marker.slot > b.trend.latest.marker.slot;
    });

    qpl::TDSequence list;
    for (const Entry& entry : entries)
        list.AddEntry(entryFields(entry, day));
    qpl::TDFieldSet fields;
    fields.AddUInt32(QStringLiteral("ErrCode"), 0);
    fields.AddUInt32(CommandID, commandID);
    fields.AddSequence(QStringLiteral("CampRecordDatas"), list);
    return fields;
}

}  // namespace dataserver

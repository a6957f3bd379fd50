/*
 * Serves four kinds of level-2 day history from one table, in which each kind has a message by
 * range and one by count. The request is checked in full on the caller's thread, so that the
 * worker gets a Query that no longer needs the request. The worker then draws the whole history,
 * cuts the days asked for out of it and replies through the deferred reply.
 */
#include "DataServer/l2stats/Level2HistoryService.h"

#include "DataServer/l2stats/Level2Fields.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketType.h"
#include "DataServer/market/level2/Level2Figures.h"
#include "DataServer/services/HistoryQuery.h"
#include "DataServer/services/SecurityRequest.h"

#include <algorithm>

namespace dataserver {

namespace {

namespace fields = level2_fields;

const QString shanghaiService = QStringLiteral("HISDATA_SH_L2_DIST");
const QString shenzhenService = QStringLiteral("HISDATA_SZ_L2_DIST");

// One kind of history: its two messages, its reply list and its entries.
struct Kind {
    std::uint32_t byRange;
    std::uint32_t byCount;
    bool sharesOnly;  // A and B shares
    const char* listName;
    // A plain function pointer, so the lambdas in the table can capture nothing.
    void (*addDay)(qpl::TDFieldSet&, const Level2Day&);
};

// Two kinds share the list name "DataLIST" and differ in the field of their entries. Queries point
// into this table while they wait for a worker, so it must stay unchanged.
const Kind kinds[] = {
    {65045, 65052, false, "HISLIST", fields::addOrderStatistics},
    {65005, 65029, true, "DDEL2_DataList", fields::addDdeStatistics},
    {65003, 65026, true, "DataLIST",
     [](qpl::TDFieldSet& entry, const Level2Day& day) { entry.AddDecimal(QStringLiteral("MainHold"), day.mainHoldPercent()); }},
    {65001, 65023, true, "DataLIST",
     [](qpl::TDFieldSet& entry, const Level2Day& day) {
         entry.AddDecimal(QStringLiteral("DispHold"), day.disperseHoldPercent());
     }},
};

const Kind& kindOf(std::uint32_t messageId)
{
    const auto found = std::find_if(std::begin(kinds), std::end(kinds), [messageId](const Kind& kind) {
        return kind.byRange == messageId || kind.byCount == messageId;
    });
    if (found == std::end(kinds))
        refuse(ResultCode::NotFound, QStringLiteral("message %1 is no level-2 history message").arg(messageId));
    return *found;
}

const Security& securityOf(const QString& service, const Kind& kind, const Market& market,
                           const qpl::TDFieldSet& asked)
{
    QString error;
    const Security* security = security_request::find(market.universe(), history::codeEntry(asked), &error);
    if (!security)
        refuse(ResultCode::NotFound, error);
    // A service name other than Shanghai's is checked as Shenzhen's.
    const bool exchange = service == shanghaiService ? market_type::isShanghai(security->marketType)
                                                     : market_type::isShenzhen(security->marketType);
    if (!exchange)
        refuse(ResultCode::NotFound, security->code + QStringLiteral(" is not served by ") + service);
    // The last digit of the market type tells the kind of security within its exchange: 10 gives 0
    // and passes as a share, while 12 gives 2 and is refused when the kind is for shares only.
    if (market_type::isIndex(security->marketType) || (kind.sharesOnly && security->marketType % 10 > 1))
        refuse(ResultCode::NotFound, QStringLiteral("%1 has no such level-2 history").arg(security->code));
    return *security;
}

// Copied into the worker's job; the security and the kind are pointed to and must outlast it.
struct Query {
    const Security* security;
    const Kind* kind;
    history::Bounds bounds;
    MarketMoment now;
};

qpl::TDFieldSet answer(const Level2Figures& figures, const Query& query)
{
    const std::vector<Level2Day> days = figures.history(*query.security, query.now);
    // One stamp for each day in the same order, so a slice found in the stamps holds for the days
    // as well.
    std::vector<qint64> stamps;
    stamps.reserve(days.size());
    for (const Level2Day& day : days)
        stamps.push_back(dateStamp(day.date));
    const QString listName = QString::fromLatin1(query.kind->listName);
    qpl::TDFieldSet reply = security_request::successHead(*query.security);
    // A count of 0 means a request by range. If its begin is the newest day or later, the client
    // has everything, and the newest day alone is sent. An empty history has to skip this branch,
    // which reads the last day.
    const bool heldAlready = query.bounds.count == 0 && !stamps.empty() && stamps.back() <= query.bounds.begin;
    if (heldAlready) {
        reply.AddSequence(listName, fields::lastDayList(days, query.kind->addDay));
        return reply;
    }
    const history::Slice slice = query.bounds.of(stamps);
    reply.AddSequence(listName, fields::dayList(days, slice.first, slice.last, query.kind->addDay));
    return reply;
}

}  // namespace

QStringList Level2HistoryService::serviceNames()
{
    return {shanghaiService, shenzhenService};
}

std::vector<std::uint32_t> Level2HistoryService::messageIds()
{
    std::vector<std::uint32_t> ids;
    for (const Kind& kind : kinds) {
        ids.push_back(kind.byRange);
        ids.push_back(kind.byCount);
    }
    return ids;
}

Level2HistoryService::Level2HistoryService(const Level2Figures& figures) : figures_(figures)
{
    workers_.setMaxThreadCount(workerCount);
}

qpl::TDFieldSet Level2HistoryService::handle(const QString& service, std::uint32_t messageId, Request& request)
{
    const Market& market = figures_.market();
    // Read once, so that the bounds and the figures agree on which day is today.
    const MarketMoment now = market.clock().now();
    if (!now.tradingDay.isValid())
        refuseNoTradingDay();
    const Kind& kind = kindOf(messageId);
    const qpl::TDFieldSet& asked = request.fields();
    // The members are filled in from left to right, so an unfit security is refused before the
    // dates are read.
    Query query{&securityOf(service, kind, market, asked), &kind,
                history::readBounds(asked, history::Period::Day, now, market.calendar()), now};
    // The fields sent must fit the message: 65052 with a count of 0 is refused, and so is 65045
    // with a count.
    const bool byCount = query.bounds.count != 0;
    if (byCount != (messageId == kind.byCount))
        refuse(ResultCode::BadRequest, QStringLiteral("message %1 asks by %2")
                                           .arg(messageId)
                                           .arg(messageId == kind.byCount ? QStringLiteral("BaseDate and NoOfDays")
                                                                          : QStringLiteral("BeginDate and EndDate")));
    // The query is copied because this function returns before the worker is done with it.
    workers_.start([this, query, reply = request.defer()] {
        reply(answerOf([&] { return answer(figures_, query); }));
    });
    return {};
}

}  // namespace dataserver

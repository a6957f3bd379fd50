#include "DataServer/services/InitService.h"

#include "DataServer/DataServer.h"
#include "DataServer/ResultCode.h"
#include "DataServer/Session.h"
#include "DataServer/market/MarketClock.h"

#include <algorithm>

namespace dataserver {
namespace {

// Every subscriber hears of every cycle.
const QString Subscribers = QStringLiteral("HQINIT");

constexpr std::uint32_t ShanghaiExchange = 0x10000;
constexpr std::uint32_t ShenzhenExchange = 0x20000;

}  // namespace

InitService::InitService(DataServer& server, const MarketClock& clock)
    : server_(server), clock_(clock), announcedDay_(clock.now().tradingDay)
{
    dayCheck_.callOnTimeout([this] { followTradingDay(); });
    dayCheck_.start(DayCheckInterval);
}

qpl::TDFieldSet InitService::handle(Session& session, Request& request)
{
    const std::uint32_t command = request.fields().GetUInt32(QStringLiteral("CommandType"));
    // Required, though the date of the client's tables changes nothing here.
    request.fields().GetUInt32(QStringLiteral("RecDate"));
    if (command > 1)
        refuse(ResultCode::BadRequest, QStringLiteral("command type %1 is neither 0 nor 1").arg(command));
    followTradingDay();
    // A session told of the state already hears only of the next cycle: the
    // data centre subscribes again after each registration, and answering that
    // with the state once more would start its registration over and over.
    const Notices& notices = noticesOf(request.frame());
    const bool toldBefore = server_.subscriptions().itemCount(session.id(), notices.key) > 0;
    request.nameItems({Subscribers});
    // Either command subscribes: the data centre sends 1.
    request.applyAsCommand(0);
    qpl::TDFieldSet reply;
    reply.AddUInt32(QStringLiteral("ErrCode"), 0);
    return notice(toldBefore ? "" : notices.finish, std::move(reply));
}

const std::array<InitService::Notices, 2>& InitService::allNotices()
{
    static const std::array<Notices, 2> notices{{
        {key(), "PUB_HQINIT_START_V1", "PUB_HQINIT_FINISH_V1"},
        {level2Key(), "PUB_HQINIT_START", "PUB_HQINIT_FINISH"},
    }};
    return notices;
}

const InitService::Notices& InitService::noticesOf(const qpl::Frame& request)
{
    const MessageKey asked{request.service, request.messageId};
    const auto& notices = allNotices();
    return *std::find_if(notices.begin(), notices.end(), [&](const Notices& n) { return n.key == asked; });
}

void InitService::runCycle()
{
    announcedDay_ = clock_.now().tradingDay;
    for (const Notices& notices : allNotices()) {
        publish(notices.key, notice(notices.start));
        publish(notices.key, notice(notices.finish));
    }
}

void InitService::followTradingDay()
{
    if (clock_.now().tradingDay != announcedDay_)
        runCycle();
}

qpl::TDFieldSet InitService::notice(const char* messageType, qpl::TDFieldSet fields) const
{
    qpl::TDSequence markets;
    for (const std::uint32_t exchange : {ShanghaiExchange, ShenzhenExchange}) {
        qpl::TDFieldSet market;
        market.AddUInt32(QStringLiteral("MarketType"), exchange);
        market.AddUInt32(QStringLiteral("TradeDate"), startup::dateNumber(announcedDay_));
        markets.AddEntry(market);
    }
    fields.AddAscii(QStringLiteral("MessageType"), QByteArray(messageType));
    fields.AddSequence(QStringLiteral("MarketList"), markets);
    return fields;
}

void InitService::publish(const MessageKey& key, const qpl::TDFieldSet& fields)
{
    server_.publish(key.service, key.messageId, Subscribers, fields);
}

}  // namespace dataserver

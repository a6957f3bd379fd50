#include "DataServer/l2quotes/Level2QuoteServices.h"

#include "DataServer/DataServer.h"
#include "DataServer/ResultCode.h"
#include "DataServer/l2quotes/Level2QuoteFields.h"
#include "DataServer/market/Boards.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketType.h"
#include "DataServer/market/level2/DayNames.h"
#include "DataServer/services/QuoteFeedService.h"
#include "DataServer/services/Level2Service.h"
#include "DataServer/services/SecurityRequest.h"

#include "classlib/Gbk.h"

namespace dataserver {
namespace {

// Refuses what a service's stock or index subscription does not serve.
void checkKind(const QString& service, const Security& security, bool index)
{
    if (level2_service::servesExchangeOf(service, security) && market_type::isIndex(security.marketType) == index)
        return;
    refuse(ResultCode::NotFound, QStringLiteral("%1 %2 is no %3 of %4")
                                     .arg(market_type::toServer(security.marketType))
                                     .arg(security.code, index ? QStringLiteral("index") : QStringLiteral("stock"),
                                          service));
}

}  // namespace

Level2QuoteServices::Level2QuoteServices(DataServer& server, QuoteFeedService& feed, const Market& market)
    : server_(server),
      market_(market),
      quotes_(feed.quotes()),
      level2_(std::make_shared<const Level2Quotes>(quotes_)),
      namesDay_(market.clock().now().tradingDay)
{
    for (const QString& service : {level2_service::shanghai(), level2_service::shenzhen()})
        joinFeed(feed, service);
    server_.registerHandler(dayNameKey().service, dayNameKey().messageId,
                            [this](Session&, Request& request) { return answerDayNames(request); });
    timer_.callOnTimeout([this] { pushRound(); });
    timer_.start(server_.config().pushInterval);
}

void Level2QuoteServices::joinFeed(QuoteFeedService& feed, const QString& service)
{
    using Feed = QuoteFeedService::SnapshotFeed;
    feed.addSnapshotFeed(
        {service, stockNowId},
        std::make_shared<const Feed>(Feed{
            level2_service::codeSequence(), mostCodes,
            [service](const Security& security) { checkKind(service, security, false); },
            [this](const Security& stock, const QuoteSnapshot& quote, const MarketMoment& moment) {
                return level2_fields::stockNow(stock, level2_->at(stock, quote, moment), industryCode(stock));
            },
            [level2 = level2_](const Security& stock, QDate day) { level2->warm(stock, day); }}));
    feed.addSnapshotFeed({service, indexNowId},
                         std::make_shared<const Feed>(Feed{
                             level2_service::codeSequence(), mostCodes,
                             [service](const Security& security) { checkKind(service, security, true); },
                             [](const Security& index, const QuoteSnapshot& quote, const MarketMoment&) {
                                 return level2_fields::indexNow(index, quote);
                             },
                             {}}));
}

// The four digits of the stock's industry board (its old sub id), "0"
// for a security in none.
QByteArray Level2QuoteServices::industryCode(const Security& stock) const
{
    const std::optional<std::vector<const Board*>> boards = market_.boards().boardsOf(stock.codeNumber());
    if (boards) {
        for (const Board* board : *boards)
            if (board->kind == BoardKind::Industry)
                return board->oldSubId.rightJustified(4, u'0').toLatin1();
    }
    return QByteArrayLiteral("0");
}

qpl::TDFieldSet Level2QuoteServices::answerDayNames(Request& request)
{
    const QString type = request.frame().typeName;
    if (type != dayNameType() && type != dayNameListType())
        refuse(ResultCode::BadRequest, QStringLiteral("message type %1 is not served on %2").arg(type, dayNameKey().text()));
    security_request::checkCommand(request);
    const std::vector<const Security*> securities =
        security_request::named(quotes_, request.fields(), level2_service::codeSequence(), mostNamedCodes);
    std::vector<std::pair<const Security*, QString>> names;
    QStringList items;
    for (const Security* security : securities) {
        if (!market_type::isShenzhen(security->marketType))
            refuse(ResultCode::NotFound,
                   QStringLiteral("%1 is no security of %2").arg(security->code, level2_service::shenzhen()));
        names.emplace_back(security, nameOf(*security));
        items << type + u'/' + QString::number(security->codeNumber());
    }
    request.nameItems(items);
    if (security_request::addsItems(request)) {
        for (qsizetype i = 0; i < items.size(); ++i)
            nameItems_.insert(items[i], {names[std::size_t(i)].first, names[std::size_t(i)].second});
    }
    return nameList(names);
}

QString Level2QuoteServices::nameOf(const Security& security) const
{
    return dayNamePrefix(security, market_.calendar(), market_.seed(), market_.clock().now().tradingDay);
}

qpl::TDFieldSet Level2QuoteServices::nameList(const std::vector<std::pair<const Security*, QString>>& names) const
{
    qpl::TDSequence list;
    for (const auto& [security, name] : names) {
        qpl::TDFieldSet entry = security_request::codeFields(*security);
        entry.AddAscii(QStringLiteral("PreName"), classlib::toGbk(name));
        list.AddEntry(entry);
    }
    qpl::TDFieldSet fields = security_request::successHead(*names.front().first);
    fields.AddSequence(QStringLiteral("StockList"), list);
    return fields;
}

void Level2QuoteServices::pushRound()
{
    const QDate day = market_.clock().now().tradingDay;
    if (day == namesDay_ || !day.isValid())
        return;
    namesDay_ = day;
    const MessageKey key = dayNameKey();
    for (auto item = nameItems_.begin(); item != nameItems_.end();) {
        if (server_.subscriptions().targets(key, item.key()).empty()) {
            item = nameItems_.erase(item);
            continue;
        }
        const QString name = nameOf(*item->security);
        if (name != item->name) {
            item->name = name;
            server_.publish(key.service, key.messageId, item.key(), nameList({{item->security, name}}));
        }
        ++item;
    }
}

}  // namespace dataserver

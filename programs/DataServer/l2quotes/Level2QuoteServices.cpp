/*
 * Adds the level-2 stock and index messages to the quote feed and serves the day names of Shenzhen
 * securities itself. Day names are made on a single worker and handed back through the timer's
 * event queue, so nameItems_ and namesDay_ are touched on the server's thread alone. A request's
 * names are kept per item; when the trading day changes, pushRound() has the names of the items
 * still subscribed made again, and publishNames() sends those that differ.
 */
#include "DataServer/l2quotes/Level2QuoteServices.h"

#include "DataServer/DataServer.h"
#include "DataServer/Session.h"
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

#include <QMetaObject>

namespace dataserver {
namespace {

// Refuses what a service's stock or index subscription does not serve.
void checkKind(const QString& service, const Security& security, bool index)
{
    // The security must belong to the service's exchange and be of the kind asked for; a stock
    // sent to the index message is refused just as one of the other exchange is.
    if (level2_service::servesExchangeOf(service, security) && market_type::isIndex(security.marketType) == index)
        return;
    refuse(ResultCode::NotFound, QStringLiteral("%1 %2 is no %3 of %4")
                                     .arg(market_type::toServer(security.marketType))
                                     .arg(security.code, index ? QStringLiteral("index") : QStringLiteral("stock"),
                                          service));
}

}  // namespace

// namesDay_ starts at the day now on show, so the first round does not rename anything unless the
// day has changed by then.
Level2QuoteServices::Level2QuoteServices(DataServer& server, QuoteFeedService& feed, const Market& market)
    : server_(server),
      market_(market),
      quotes_(feed.quotes()),
      level2_(std::make_shared<const Level2Quotes>(quotes_)),
      namesDay_(market.clock().now().tradingDay)
{
    // Both exchanges get the quote messages, while the day names below have a single key.
    for (const QString& service : {level2_service::shanghai(), level2_service::shenzhen()})
        joinFeed(feed, service);
    server_.registerHandler(dayNameKey().service, dayNameKey().messageId,
                            [this](Session& session, Request& request) { return answerDayNames(session, request); });
    workers_.setMaxThreadCount(1);  // the names of one day after those of the day before
    timer_.callOnTimeout([this] { pushRound(); });
    timer_.start(server_.config().pushInterval);
}

// The functions given to the feed are called long after this returns, so the service name is
// captured by value. Those that capture this need the feed to stop calling them before this object
// goes.
void Level2QuoteServices::joinFeed(QuoteFeedService& feed, const QString& service)
{
    using Feed = QuoteFeedService::SnapshotFeed;
    // The stock message needs the level-2 quotes twice: to make its fields, and to warm them up
    // for a security and day beforehand. The warming function holds its own share of them, so it
    // does not depend on this object.
    feed.addSnapshotFeed(
        {service, stockNowId},
        std::make_shared<const Feed>(Feed{
            level2_service::codeSequence(), mostCodes,
            [service](const Security& security) { checkKind(service, security, false); },
            [this](const Security& stock, const QuoteSnapshot& quote, const MarketMoment& moment) {
                return level2_fields::stockNow(stock, level2_->at(stock, quote, moment), industryCode(stock));
            },
            [level2 = level2_](const Security& stock, QDate day) { level2->warm(stock, day); },
            level2_service::itemCap}));
    // An index message is made from the quote alone, so it has no level-2 figures to warm and its
    // warming function is left empty.
    feed.addSnapshotFeed({service, indexNowId},
                         std::make_shared<const Feed>(Feed{
                             level2_service::codeSequence(), mostCodes,
                             [service](const Security& security) { checkKind(service, security, true); },
                             [](const Security& index, const QuoteSnapshot& quote, const MarketMoment&) {
                                 return level2_fields::indexNow(index, quote);
                             },
                             {},
                             level2_service::itemCap}));
}

// The four digits of the stock's industry board (its old sub id), "0"
// for a security in none.
QByteArray Level2QuoteServices::industryCode(const Security& stock) const
{
    // No value and a list without an industry board end the same way, with "0".
    const std::optional<std::vector<const Board*>> boards = market_.boards().boardsOf(stock.codeNumber());
    if (boards) {
        // The first industry board found decides. Its old sub id is padded on the left: "27"
        // becomes "0027".
        for (const Board* board : *boards)
            if (board->kind == BoardKind::Industry)
                return board->oldSubId.rightJustified(4, u'0').toLatin1();
    }
    return QByteArrayLiteral("0");
}

// Checks everything on the server's thread, then leaves the names to the worker. The returned
// field set is empty because the reply is sent later through the function from request.defer().
qpl::TDFieldSet Level2QuoteServices::answerDayNames(const Session& session, Request& request)
{
    const QString type = request.frame().typeName;
    // Two message types share this key; any other is refused before its fields are read.
    if (type != dayNameType() && type != dayNameListType())
        refuse(ResultCode::BadRequest, QStringLiteral("message type %1 is not served on %2").arg(type, dayNameKey().text()));
    security_request::checkCommand(request);
    const std::vector<const Security*> securities =
        security_request::named(quotes_, request.fields(), level2_service::codeSequence(), mostNamedCodes);
    QStringList items;
    for (const Security* security : securities) {
        if (!market_type::isShenzhen(security->marketType))
            refuse(ResultCode::NotFound,
                   QStringLiteral("%1 is no security of %2").arg(security->code, level2_service::shenzhen()));
        // The message type is part of the item, so one security asked for under both types makes
        // two items, each kept and pushed by itself.
        items << type + u'/' + QString::number(security->codeNumber());
    }
    // Room is checked before the items are named, so that a request over the cap is refused while
    // it still holds nothing.
    checkRoom(session, request, items);
    request.nameItems(items);
    // A name costs its security's ex-rights history: a worker makes them.
    workers_.start([this, securities, items, adds = security_request::addsItems(request),
                    day = market_.clock().now().tradingDay, reply = request.defer()] {
        // The day was captured when the request came in, so the names are of that day even if the
        // worker starts after a change of day. keepNames() is told the day to notice this.
        const std::vector<std::pair<const Security*, QString>> names = namesOf(securities, day);
        if (adds)
            QMetaObject::invokeMethod(&timer_, [this, items, names, day] { keepNames(items, names, day); },
                                      Qt::QueuedConnection);
        reply(nameList(names));
    });
    return {};
}

// Counts what the request would add on two scales: items its channel does not hold yet and items
// not in nameItems_. Of three items, with one held by the channel and two known to the server, two
// are new to the channel and one to the server. A request that adds nothing passes at once.
void Level2QuoteServices::checkRoom(const Session& session, const Request& request, const QStringList& items) const
{
    if (!security_request::addsItems(request))
        return;
    const Subscriptions& subscriptions = server_.subscriptions();
    const ChannelKey channel{session.id(), request.frame().channel};
    qsizetype newToChannel = 0;
    qsizetype newToServer = 0;
    for (const QString& item : items) {
        newToChannel += subscriptions.holds(channel, dayNameKey(), item) ? 0 : 1;
        newToServer += nameItems_.contains(item) ? 0 : 1;
    }
    const SharedCap& cap = level2_service::itemCap;
    if (!cap.admits(nameItems_.size(), subscriptions.itemCount(session.id(), dayNameKey()), newToServer, newToChannel))
        refuseTooManyItems(cap);
}

// Runs on the server's thread. Items and names belong together by index and must have the same
// length.
void Level2QuoteServices::keepNames(const QStringList& items, const std::vector<std::pair<const Security*, QString>>& names,
                                    QDate day)
{
    std::vector<const Security*> securities;
    for (qsizetype i = 0; i < items.size(); ++i) {
        // Replaces the entry of an item already kept, even with a name of an older day; the
        // renaming below then puts that right.
        nameItems_.insert(items[i], {names[std::size_t(i)].first, names[std::size_t(i)].second});
        securities.push_back(names[std::size_t(i)].first);
    }
    // Made for a day before the one on show: the round of the new day did not
    // know them, so their names of that day follow. Names made for a day the
    // rounds have yet to reach are left to its round, which knows them now.
    if (day < namesDay_ && namesDay_.isValid())
        renameFor(items, securities, namesDay_);
}

// Gives one name per security in the same order, which callers rely on to match names to items by
// index. Runs on the worker, so it reads the market but no state of the subscriptions.
std::vector<std::pair<const Security*, QString>> Level2QuoteServices::namesOf(
    const std::vector<const Security*>& securities, QDate day) const
{
    std::vector<std::pair<const Security*, QString>> names;
    names.reserve(securities.size());
    for (const Security* security : securities)
        names.emplace_back(security, dayNamePrefix(*security, market_.calendar(), market_.seed(), day));
    return names;
}

// Needs at least one name, since the head is that of the first security. Replies pass all the
// names of a request, pushes a list of one, so clients read the same layout in both.
qpl::TDFieldSet Level2QuoteServices::nameList(const std::vector<std::pair<const Security*, QString>>& names) const
{
    qpl::TDSequence list;
    for (const auto& [security, name] : names) {
        qpl::TDFieldSet entry = security_request::codeFields(*security);
        // The name is converted to GBK bytes before it goes into the field.
        entry.AddAscii(QStringLiteral("PreName"), classlib::toGbk(name));
        list.AddEntry(entry);
    }
    qpl::TDFieldSet fields = security_request::successHead(*names.front().first);
    fields.AddSequence(QStringLiteral("StockList"), list);
    return fields;
}

// Called at every push interval, but goes on only when a valid trading day differs from the last
// one handled. A time without a trading day leaves namesDay_ alone, so the same day coming back
// renames nothing.
void Level2QuoteServices::pushRound()
{
    const QDate day = market_.clock().now().tradingDay;
    if (day == namesDay_ || !day.isValid())
        return;
    // Set before the renaming starts: publishNames() compares against it, and the next round must
    // not start the same work again.
    namesDay_ = day;
    const MessageKey key = dayNameKey();
    QStringList items;
    std::vector<const Security*> securities;
    for (auto item = nameItems_.begin(); item != nameItems_.end();) {
        // Items without a subscriber are dropped here rather than renamed. erase() returns the
        // next entry, so the loop moves on by itself only past those it keeps.
        if (server_.subscriptions().targets(key, item.key()).empty()) {
            item = nameItems_.erase(item);
            continue;
        }
        items << item.key();
        securities.push_back(item->security);
        ++item;
    }
    if (!items.empty())
        renameFor(items, securities, day);
}

// The worker gets copies of the lists, as nameItems_ may change while it works; the result is
// queued to the timer and so handled on the server's thread.
void Level2QuoteServices::renameFor(const QStringList& items, const std::vector<const Security*>& securities, QDate day)
{
    workers_.start([this, items, securities, day] {
        const std::vector<std::pair<const Security*, QString>> names = namesOf(securities, day);
        QMetaObject::invokeMethod(&timer_, [this, items, names, day] { publishNames(items, names, day); },
                                  Qt::QueuedConnection);
    });
}

// Occupies the single worker until the future is ready: name jobs started after this wait behind
// it, while the server's thread goes on.
void Level2QuoteServices::holdWorkers(std::shared_future<void> opened)
{
    workers_.start([opened = std::move(opened)] { opened.wait(); });
}

void Level2QuoteServices::publishNames(const QStringList& items,
                                       const std::vector<std::pair<const Security*, QString>>& names, QDate day)
{
    // Names of a day no longer on show: the round of the day now on show renames them.
    if (day != namesDay_)
        return;
    const MessageKey key = dayNameKey();
    // The items were listed before the worker ran, so each is looked up again: one dropped since
    // is skipped instead of being added back.
    for (qsizetype i = 0; i < items.size(); ++i) {
        const auto item = nameItems_.find(items[i]);
        const QString& name = names[std::size_t(i)].second;
        // An unchanged name is not sent again.
        if (item == nameItems_.end() || item->name == name)
            continue;
        // Stored with the publishing, so that the next comparison is against the name the
        // subscribers were last sent.
        item->name = name;
        server_.publish(key.service, key.messageId, item.key(), nameList({names[std::size_t(i)]}));
    }
}

}  // namespace dataserver

/*
 * Answers subscriptions to the DDE and big-order tables and keeps them up to date. A request is
 * checked in answer, its rows are made on the single worker thread, and the reply is then posted
 * back through timer_ to be remembered in kept_. On each tick pushRound copies the kept views to
 * the worker, and publishRound sends out the replies that differ from the last ones. kept_,
 * lastMinute_ and roundInWork_ belong to the server's thread and round_ to the worker, so the two
 * sides exchange only copies and queued calls, without locks.
 */
#include "DataServer/l2dde/Level2TableServices.h"

#include "DataServer/DataServer.h"
#include "DataServer/ResultCode.h"
#include "DataServer/Session.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketQuotes.h"
#include "DataServer/market/QuotePages.h"
#include "DataServer/market/Universe.h"
#include "DataServer/services/QuoteFeedService.h"
#include "DataServer/services/SecurityRequest.h"

#include <QStringList>

namespace dataserver {

namespace {

using namespace security_request;

bool isPage(const MessageKey& key)
{
    return key == Level2TableServices::ddePageKey() || key == Level2TableServices::bigOrderPageKey();
}

Level2Table tableOf(const MessageKey& key)
{
    // The service name alone decides, since the page and the rows message of one table share it.
    return key.service == Level2TableServices::ddePageKey().service ? Level2Table::Dde : Level2Table::BigOrder;
}

// Where the market stands for the tables: between minute slots nothing moves
// but the call auction.
auto positionOf(const MarketMoment& moment)
{
    return std::make_tuple(moment.tradingDay, moment.minuteSlot);
}

}  // namespace

std::vector<MessageKey> Level2TableServices::keys()
{
    return {ddePageKey(), ddeRowsKey(), bigOrderPageKey(), bigOrderRowsKey()};
}

Level2TableServices::Level2TableServices(DataServer& server, const MarketQuotes& quotes, const Level2Figures& figures)
    : server_(server), quotes_(quotes), figures_(figures)
{
    // With one thread the jobs run one after another, so replyOf can replace round_ without a
    // lock.
    workers_.setMaxThreadCount(1);  // the round is the workers' alone
    for (const MessageKey& key : keys())
        server_.registerHandler(key.service, key.messageId, [this, key](Session& session, Request& request) {
            return answer(key, session, request);
        });
    timer_.callOnTimeout([this] { pushRound(); });
    timer_.start(server_.config().pushInterval);
}

QString Level2TableServices::View::item() const
{
    // The order of the codes is part of the name: 600000 and 600036 give "600000,600036", and the
    // same two reversed are another item with its own kept reply.
    if (page)
        return page->itemKey();
    QStringList codes;
    for (const Security* security : securities)
        codes << QString::number(security->codeNumber());
    return codes.join(u',');
}

Level2TableServices::View Level2TableServices::viewOf(const MessageKey& key, const Request& request) const
{
    // Each refuse leaves the method at once; the lines after it rely on that, as when view.page is
    // dereferenced.
    View view{tableOf(key), std::nullopt, {}};
    QString error;
    if (isPage(key)) {
        view.page = SortedPage::fromRequest(
            request.fields(), [&](quint32 column) { return level2_tables::isColumn(view.table, column); }, &error);
        if (!view.page)
            refuse(ResultCode::BadRequest, error);
        // Looked up here only to refuse an unknown page before a job is started; the worker looks
        // the members up again when it sorts.
        if (!quotePageMembers(quotes_, view.page->parentId, view.page->boardId, &error))
            refuse(ResultCode::NotFound, error);
        return view;
    }
    const QString sequence = view.table == Level2Table::Dde ? QStringLiteral("DDE_SECUCODESEQ")
                                                            : QStringLiteral("BigOrder_SECUCODESEQ");
    view.securities = named(quotes_, request.fields(), sequence, mostCodes);
    // A single code without a row refuses the whole request, not just that code.
    for (const Security* security : view.securities)
        if (!level2_tables::hasRows(security->marketType))
            refuse(ResultCode::NotFound, QStringLiteral("%1 has no row in the level-2 tables").arg(security->code),
                   codeFields(*security));
    return view;
}

// As many pages and lists as the level-1 sorted pages.
void Level2TableServices::checkRoom(const MessageKey& key, const Session& session, const Request& request,
                                    const QString& item) const
{
    const QHash<QString, Kept> kept = kept_.value(key);
    const ChannelKey channel{session.id(), request.frame().channel};
    const SharedCap& cap = QuoteFeedService::pages;
    // An unsubscription, or an item this channel holds already, takes no new room.
    if (!addsItems(request) || server_.subscriptions().holds(channel, key, item))
        return;
    // An item kept for someone else is passed as a total of 0, because sharing it adds nothing to
    // what the server keeps.
    if (!cap.admits(kept.contains(item) ? 0 : kept.size(), server_.subscriptions().itemCount(session.id(), key), 1))
        refuse(ResultCode::TooMany, QStringLiteral("a client may keep %1 pages of a level-2 table at once, and %2 "
                                                   "once the server keeps %3")
                                        .arg(cap.ofAClient)
                                        .arg(cap.ownShare)
                                        .arg(cap.total));
}

qpl::TDFieldSet Level2TableServices::answer(const MessageKey& key, const Session& session, Request& request)
{
    checkCommand(request);
    const View view = viewOf(key, request);
    if (!figures_.market().clock().now().tradingDay.isValid())
        refuseNoTradingDay();
    const QString item = view.item();
    checkRoom(key, session, request, item);
    // The item is named only after every check has passed, so a refused request names none.
    request.nameItems({item});
    if (!addsItems(request))
        return level2_tables::emptyReply(view.table);
    // The deferred reply is sent from the worker; the empty set returned at the end is not the
    // answer.
    workers_.start([this, key, view, item, reply = request.defer()] {
        // Stays empty when replyOf refuses, so that a failed view is answered but not kept.
        std::optional<qpl::TDFieldSet> made;
        reply(answerOf([&] {
            made = replyOf(view, figures_.market().clock().now());
            return *made;
        }));
        if (!made)
            return;
        QMetaObject::invokeMethod(
            &timer_,
            [this, key, view, item, made = *made] {
                // A page others see already keeps what they were sent last.
                QHash<QString, Kept>& kept = kept_[key];
                // Overwriting would hide a change from earlier subscribers: if they were sent A
                // and the newcomer got B, keeping B would make the next round's B look unchanged
                // and they would stay on A.
                if (!kept.contains(item))
                    kept.insert(item, {view, made});
            },
            Qt::QueuedConnection);
    });
    return {};
}

qpl::TDFieldSet Level2TableServices::replyOf(const View& view, const MarketMoment& moment)
{
    // Views asked for at the same position share one round with its rows and sorted lists. In the
    // call auction figures move within a slot, so there each view gets a new round.
    if (!round_ || positionOf(round_->moment()) != positionOf(moment) || moment.phase == SessionPhase::CallAuction)
        round_ = std::make_unique<Level2TableRound>(quotes_, figures_, moment);
    return view.page ? round_->replyOf(view.table, *view.page) : round_->replyOf(view.table, view.securities);
}

void Level2TableServices::pushRound()
{
    // lastMinute_ is left as it was, so a tick after the round in work still sees the new minute.
    if (roundInWork_)
        return;
    const MarketMoment moment = figures_.market().clock().now();
    const auto minute = positionOf(moment);
    if (!moment.tradingDay.isValid() || (minute == lastMinute_ && moment.phase != SessionPhase::CallAuction))
        return;
    lastMinute_ = minute;
    std::vector<std::tuple<MessageKey, QString, View>> views;
    for (auto message = kept_.begin(); message != kept_.end(); ++message)
        for (auto item = message->begin(); item != message->end();) {
            // Items leave kept_ only here, so one whose last subscriber has gone still counts in
            // checkRoom until the next round.
            if (server_.subscriptions().targets(message.key(), item.key()).empty()) {
                item = message->erase(item);
                continue;
            }
            views.emplace_back(message.key(), item.key(), item->view);
            ++item;
        }
    if (views.empty())
        return;
    // Set before the job starts and cleared in publishRound, which keeps a second round from being
    // queued behind a slow one.
    roundInWork_ = true;
    workers_.start([this, views = std::move(views), moment] {
        std::vector<Made> made;
        for (const auto& [key, item, view] : views) {
            // What cannot be made now keeps what was published last.
            const qpl::TDFieldSet reply = answerOf([&] { return replyOf(view, moment); });
            if (reply.GetUInt32(QStringLiteral("ErrCode")) == 0)
                made.push_back({key, item, reply});
        }
        QMetaObject::invokeMethod(&timer_, [this, made = std::move(made)] { publishRound(made); }, Qt::QueuedConnection);
    });
}

void Level2TableServices::publishRound(const std::vector<Made>& made)
{
    // Cleared even when made is empty; otherwise pushRound would return early for good.
    roundInWork_ = false;
    for (const Made& one : made) {
        // Found again by key, since answers may have inserted into the hash during the round and
        // iterators would not survive that.
        const auto message = kept_.find(one.key);
        if (message == kept_.end())
            continue;
        const auto kept = message->find(one.item);
        if (kept == message->end() || kept->published == one.reply)
            continue;
        // Becomes what the next round is compared with, so it must be stored whenever something is
        // published.
        kept->published = one.reply;
        server_.publish(one.key.service, one.key.messageId, one.item, one.reply);
    }
}

}  // namespace dataserver

/*
 * Answers quote requests and, on a timer, pushes what has changed to subscribers. Handlers reply
 * from the market's quotes and, when a request adds items, note them in codeItems_ or pages_. Each
 * timer round publishes the moment, then the changed codes, then the changed pages, comparing them
 * with what was sent last. A single worker thread makes snapshots ahead of need and hands back to
 * the timer's thread by queued calls, so the worker never touches those maps itself.
 */
#include "DataServer/services/QuoteFeedService.h"

#include "DataServer/DataServer.h"
#include "DataServer/ResultCode.h"
#include "DataServer/Session.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketType.h"
#include "DataServer/services/QuoteFields.h"
#include "DataServer/services/SecurityRequest.h"

#include <QMetaObject>

namespace dataserver {
namespace {

using security_request::addsItems;
using security_request::checkCommand;

const QString CodeSequence = QStringLiteral("L1_SECUCODESEQ");
const QString ErrCode = QStringLiteral("ErrCode");
const QString MomentItem = QStringLiteral("MOMENT");

// Looking up an item's subscribers costs about as much as pushing it, so
// items nobody holds any more are looked for only every few rounds.
constexpr int roundsBetweenPruning = 10;

qpl::TDFieldSet momentFields(const QString& name, quint32 moment)
{
    qpl::TDFieldSet fields;
    fields.AddUInt32(ErrCode, 0);
    fields.AddUInt32(name, moment);
    return fields;
}

// Subscribing, looking up and publishing a code must use the same text, or a push finds nobody:
// code number 600000 is the item "600000".
QString itemOf(qint32 codeNumber)
{
    return QString::number(codeNumber);
}

}  // namespace

// warmedDay_ starts as the clock's day, so the first rounds publish at once and only a later
// change of day goes through warmDay().
QuoteFeedService::QuoteFeedService(DataServer& server, const Market& market)
    : server_(server), quotes_(market), warmedDay_(market.clock().now().tradingDay)
{
    // One thread keeps the tasks in order, and lets holdWarmers() stop them all with a single
    // task.
    warmers_.setMaxThreadCount(1);
    timer_.callOnTimeout([this] { pushRound(); });
    timer_.start(server_.config().pushInterval);
}

void QuoteFeedService::registerHandlers()
{
    const auto answer = [this](const MessageKey& key, auto handle) {
        server_.registerHandler(key.service, key.messageId,
                                [this, handle](Session&, Request& request) { return (this->*handle)(request); });
    };
    // Both level-1 keys share this one object. publishChanged() counts keys by feed pointer, so a
    // code kept under both has its message made once and published twice.
    const auto level1 = std::make_shared<const SnapshotFeed>(SnapshotFeed{
        CodeSequence, mostCodes, [](const Security&) {},
        [](const Security& security, const QuoteSnapshot& quote, const MarketMoment&) {
            return quote_fields::now(security, quote);
        },
        {}});
    for (const MessageKey& key : {nowKey(), indexNowKey()})
        addSnapshotFeed(key, level1);
    answer(gridKey(), &QuoteFeedService::answerGrid);
    answer(momentKey(), &QuoteFeedService::answerMoment);
    server_.registerHandler(sortKey().service, sortKey().messageId,
                            [this](Session& session, Request& request) { return answerSort(session, request); });
    server_.registerHandler(level2MomentKey().service, level2MomentKey().messageId,
                            [this](Session&, Request&) { return answerLevel2Moment(); });
}

void QuoteFeedService::addSnapshotFeed(const MessageKey& key, std::shared_ptr<const SnapshotFeed> feed)
{
    // The feed goes in before its handler is registered, because answerNow() looks it up by key
    // and dereferences it unchecked.
    feeds_.insert(key, std::move(feed));
    server_.registerHandler(key.service, key.messageId,
                            [this, key](Session& session, Request& request) { return answerNow(session, request, key); });
}

// Replies with the first security's snapshot alone. When the request adds items, snapshots of the
// whole list, the first included, follow as pushes to the same channel.
qpl::TDFieldSet QuoteFeedService::answerNow(const Session& session, Request& request, const MessageKey& key)
{
    checkCommand(request);
    const std::shared_ptr<const SnapshotFeed> feed = feeds_.value(key);
    const std::vector<const Security*> securities =
        security_request::named(quotes_, request.fields(), feed->codeSequence, feed->mostCodes);
    // The checks, the room and the trading day all come before subscribe(), so a refused request
    // leaves no items behind.
    for (const Security* security : securities)
        feed->check(*security);
    checkRoom(session, request, key, *feed, securities);
    const MarketMoment moment = quotes_.market().clock().now();
    // Taking the front relies on named() giving at least one security.
    const std::optional<QuoteSnapshot> first = quotes_.snapshot(*securities.front(), moment);
    if (!first)
        refuseNoTradingDay();
    subscribe(request, key, securities);
    if (addsItems(request)) {
        std::vector<qint32> codeNumbers;
        for (const Security* security : securities)
            codeNumbers.push_back(security->codeNumber());
        // After the reply, which goes out when the handler returns.
        const ChannelKey channel{session.id(), request.frame().channel};
        const auto publish = [this, channel, key, codeNumbers] { publishNow(channel, key, codeNumbers); };
        // The snapshots are made on the worker, so that a long list does not hold up the reply.
        warmers_.start([this, feed, securities, moment, publish] {
            for (const Security* security : securities)
                warm(*feed, *security, moment);
            // Runs publishNow() on the timer's thread. A call still pending when the timer is
            // destroyed is dropped.
            QMetaObject::invokeMethod(&timer_, publish, Qt::QueuedConnection);
        });
    }
    return feed->fields(*securities.front(), *first, moment);
}

// Unlike answerNow(), puts every row in the reply, all taken at one moment on the calling thread.
// One missing quote refuses the whole request, before anything is subscribed.
qpl::TDFieldSet QuoteFeedService::answerGrid(Request& request)
{
    checkCommand(request);
    const std::vector<const Security*> securities =
        security_request::named(quotes_, request.fields(), CodeSequence, mostCodes);
    const MarketMoment moment = quotes_.market().clock().now();
    std::vector<std::pair<const Security*, QuoteSnapshot>> rows;
    rows.reserve(securities.size());
    for (const Security* security : securities) {
        const std::optional<QuoteSnapshot> quote = quotes_.snapshot(*security, moment);
        if (!quote)
            refuseNoTradingDay();
        rows.emplace_back(security, *quote);
    }
    subscribe(request, gridKey(), securities);
    return quote_fields::gridReply(rows);
}

qpl::TDFieldSet QuoteFeedService::answerMoment(Request& request)
{
    checkCommand(request);
    // One fixed item serves all subscribers; publishMoment() pushes under the same name.
    request.nameItems({MomentItem});
    return momentFields(QStringLiteral("MOMENT"), quoteMoment(quotes_.market().clock().now()));
}

// Names no item, so nothing is subscribed here and the client has the moment only as of its
// request.
qpl::TDFieldSet QuoteFeedService::answerLevel2Moment() const
{
    return momentFields(QStringLiteral("Moment"), quoteMoment(quotes_.market().clock().now()));
}

qpl::TDFieldSet QuoteFeedService::answerSort(const Session& session, Request& request)
{
    checkCommand(request);
    QString error;
    const std::optional<SortedPage> page = SortedPage::fromRequest(request.fields(), &error);
    if (!page)
        refuse(ResultCode::BadRequest, error);
    const MarketMoment moment = quotes_.market().clock().now();
    if (!moment.tradingDay.isValid())
        refuseNoTradingDay();
    std::optional<qpl::TDFieldSet> rows = page->rows(sortRoundAt(moment), &error);
    if (!rows)
        refuse(ResultCode::NotFound, error);
    const QString item = page->itemKey();
    const ChannelKey channel{session.id(), request.frame().channel};
    // A page others keep already costs the server nothing more.
    const qsizetype kept = pages_.contains(item) ? 0 : pages_.size();
    // A page this channel holds already skips the limits, so asking for it again is not refused.
    // The client's own count goes by session, so its channels draw on one allowance.
    if (addsItems(request) && !server_.subscriptions().holds(channel, sortKey(), item)
        && !pages.admits(kept, server_.subscriptions().itemCount(session.id(), sortKey()), 1))
        refuse(ResultCode::TooMany, QStringLiteral("a client may keep %1 sorted pages at once, and %2 "
                                                   "once the server keeps %3")
                                        .arg(pages.ofAClient)
                                        .arg(pages.ownShare)
                                        .arg(pages.total));
    // Named only once the limits are passed. For a new page the rows of this reply then count as
    // published, so the first push waits until they differ.
    request.nameItems({item});
    // A page others see already keeps what they were sent last.
    if (addsItems(request) && !pages_.contains(item))
        pages_.insert(item, {*page, *rows});
    return *rows;
}

void QuoteFeedService::checkRoom(const Session& session, const Request& request, const MessageKey& key,
                                 const SnapshotFeed& feed, const std::vector<const Security*>& securities) const
{
    if (!feed.cap || !addsItems(request))
        return;
    const Subscriptions& subscriptions = server_.subscriptions();
    const ChannelKey channel{session.id(), request.frame().channel};
    // For a key without items value() gives an empty hash and adds no entry.
    const QHash<qint32, QString> kept = codeItems_.value(key);
    qsizetype newToChannel = 0;
    qsizetype newToServer = 0;
    for (const Security* security : securities) {
        // A code can be new to the channel and yet kept by the server for others. Of 10 codes,
        // with 4 held by the channel and 7 kept by the server, 6 are new to the channel and 3 to
        // the server.
        newToChannel += subscriptions.holds(channel, key, itemOf(security->codeNumber())) ? 0 : 1;
        newToServer += kept.contains(security->codeNumber()) ? 0 : 1;
    }
    if (!feed.cap->admits(kept.size(), subscriptions.itemCount(session.id(), key), newToServer, newToChannel))
        refuseTooManyItems(*feed.cap);
}

void QuoteFeedService::subscribe(Request& request, const MessageKey& key, const std::vector<const Security*>& securities)
{
    QStringList items;
    items.reserve(qsizetype(securities.size()));
    for (const Security* security : securities)
        items << itemOf(security->codeNumber());
    // Items are named whatever the command, but codeItems_ takes them only when the request adds.
    // Nothing is removed here: codes nobody holds leave the map in a pruning round.
    request.nameItems(items);
    if (!addsItems(request))
        return;
    QHash<qint32, QString>& kept = codeItems_[key];
    for (qsizetype i = 0; i < items.size(); ++i)
        kept.insert(securities[std::size_t(i)]->codeNumber(), items[i]);
}

// The codes' snapshots for a new subscriber, to its channel alone.
void QuoteFeedService::publishNow(const ChannelKey& channel, const MessageKey& key,
                                  const std::vector<qint32>& codeNumbers)
{
    // The clock is read again, since time has passed while the worker was busy; the snapshots are
    // those of the present moment.
    const MarketMoment moment = quotes_.market().clock().now();
    const SnapshotFeed& feed = *feeds_.value(key);
    for (qint32 codeNumber : codeNumbers) {
        const Security* security = quotes_.findByCodeNumber(codeNumber);
        // A code without a snapshot is passed over. lastPushed_ stays untouched, because this push
        // reaches one channel only and the others still need theirs.
        if (const std::optional<QuoteSnapshot> quote = quotes_.snapshot(*security, moment))
            server_.publish(key.service, key.messageId, itemOf(codeNumber), feed.fields(*security, *quote, moment),
                            channel);
    }
}

// Runs on the worker. The snapshot itself is dropped; the call is made so that the quotes have the
// day ready when a push asks for it.
void QuoteFeedService::warm(const SnapshotFeed& feed, const Security& security, const MarketMoment& moment) const
{
    quotes_.snapshot(security, moment);
    if (feed.warm)
        feed.warm(security, moment.tradingDay);
}

void QuoteFeedService::pushRound()
{
    // One moment serves the whole round, so its parts agree on day, phase and slot.
    const MarketMoment moment = quotes_.market().clock().now();
    if (!moment.tradingDay.isValid())
        return;
    if (moment.tradingDay != warmedDay_) {
        // The old day's data stays published until the new day's is warm; the clock goes on.
        warmDay(moment);
        publishMoment(moment);
        return;
    }
    // The order matters: publishChanged() sets roundMoved_, which publishPages() reads.
    publishMoment(moment);
    publishChanged(moment);
    publishPages(moment);
}

// The subscribed codes' days are made on a worker; the round that follows
// publishes them.
void QuoteFeedService::warmDay(const MarketMoment& moment)
{
    // The timer goes on firing while the worker is busy, and each round would otherwise queue the
    // same work again.
    if (warmingDay_)
        return;
    warmingDay_ = true;
    // Copied out here, on the timer's thread, so that the worker does not read codeItems_ while a
    // handler changes it.
    std::vector<std::pair<std::shared_ptr<const SnapshotFeed>, const Security*>> subscribed;
    for (auto feed = codeItems_.constBegin(); feed != codeItems_.constEnd(); ++feed) {
        // The grid's rows are level-1 snapshots.
        const std::shared_ptr<const SnapshotFeed> snapshots = feeds_.value(feed.key(), feeds_.value(nowKey()));
        for (auto item = feed->constBegin(); item != feed->constEnd(); ++item)
            subscribed.emplace_back(snapshots, quotes_.findByCodeNumber(item.key()));
    }
    warmers_.start([this, subscribed = std::move(subscribed), moment] {
        for (const auto& [feed, security] : subscribed)
            warm(*feed, *security, moment);
        QMetaObject::invokeMethod(
            &timer_,
            [this, day = moment.tradingDay] {
                // Records the day that was warmed, not the clock's present one. If the clock has
                // moved to yet another day meanwhile, the round started here sees the difference
                // and warms again.
                warmingDay_ = false;
                warmedDay_ = day;
                pushRound();
            },
            Qt::QueuedConnection);
    });
}

void QuoteFeedService::publishMoment(const MarketMoment& moment)
{
    const quint32 now = quoteMoment(moment);
    // Rounds can come faster than the moment changes, and an unchanged one is not sent again.
    if (lastMoment_ == now)
        return;
    lastMoment_ = now;
    server_.publish(momentKey().service, momentKey().messageId, MomentItem, momentFields(MomentItem, now));
}

void QuoteFeedService::publishChanged(const MarketMoment& moment)
{
    // Between minute slots nothing moves but the call auction.
    const auto state = std::make_tuple(moment.tradingDay, moment.phase, moment.minuteSlot);
    const bool marketMoved = state != lastState_ || moment.phase == SessionPhase::CallAuction;
    lastState_ = state;
    roundMoved_ = marketMoved;

    // Holds this round's verdict for each code, so that a code kept under several keys is judged
    // once.
    roundChanges_.clear();
    const bool pruning = ++roundsSincePruning_ >= roundsBetweenPruning;
    if (pruning)
        roundsSincePruning_ = 0;
    // Feeds that share their messages make each once; the message of a feed
    // no other key shares goes as soon as it is published, while it is still
    // in the cache.
    QHash<const SnapshotFeed*, int> keysOfFeed;
    for (auto feed = codeItems_.cbegin(); feed != codeItems_.cend(); ++feed) {
        if (feed.key() != gridKey())
            ++keysOfFeed[feeds_.value(feed.key()).get()];
    }
    // For a code under both level-1 keys the first key makes the message and the second finds it
    // here.
    QHash<std::pair<const SnapshotFeed*, qint32>, qpl::TDFieldSet> nowFields;
    for (auto feed = codeItems_.begin(); feed != codeItems_.end(); ++feed) {
        const MessageKey& key = feed.key();
        for (auto item = feed->begin(); item != feed->end();) {
            if (pruning && !hasSubscribers(key, item.value())) {
                // erase() gives the next item, so the increment below is skipped. Leaving before
                // changedQuote() also keeps the code out of roundChanges_, unless another key
                // still holds it.
                item = feed->erase(item);
                continue;
            }
            const qint32 codeNumber = item.key();
            if (const QuoteSnapshot* quote = changedQuote(codeNumber, moment, marketMoved)) {
                const Security& security = *quotes_.findByCodeNumber(codeNumber);
                if (key == gridKey()) {
                    server_.publish(key.service, key.messageId, item.value(), quote_fields::gridReply({{&security, *quote}}));
                } else if (const SnapshotFeed* snapshots = feeds_.value(key).get(); keysOfFeed.value(snapshots) < 2) {
                    server_.publish(key.service, key.messageId, item.value(), snapshots->fields(security, *quote, moment));
                } else {
                    auto fields = nowFields.find({snapshots, codeNumber});
                    if (fields == nowFields.end())
                        fields = nowFields.insert({snapshots, codeNumber}, snapshots->fields(security, *quote, moment));
                    server_.publish(key.service, key.messageId, item.value(), *fields);
                }
            }
            ++item;
        }
    }
    if (!pruning)
        return;
    // roundChanges_ names each code looked at this round, changed or not. One missing from it is
    // kept under no key, so its last snapshot goes; if subscribed again later, it counts as new.
    for (auto last = lastPushed_.begin(); last != lastPushed_.end();)
        last = roundChanges_.contains(last.key()) ? std::next(last) : lastPushed_.erase(last);
}

// Gives the code's new snapshot if it differs from the last one pushed, otherwise null. The
// pointer leads into lastPushed_ and must be used before the next insertion there.
const QuoteSnapshot* QuoteFeedService::changedQuote(qint32 codeNumber, const MarketMoment& moment, bool marketMoved)
{
    const auto known = roundChanges_.constFind(codeNumber);
    // Without the stored verdict, a second key would compare the quote with the one just saved for
    // the first, see no change and miss its push.
    if (known != roundChanges_.constEnd())
        return *known ? &*lastPushed_.constFind(codeNumber) : nullptr;
    const QuoteSnapshot* changed = nullptr;
    auto last = lastPushed_.find(codeNumber);
    // While the market stands still, known codes cost no snapshot. A code without a last one is
    // looked at in any round, so a new subscription need not wait for the next slot.
    if (marketMoved || last == lastPushed_.end()) {
        const std::optional<QuoteSnapshot> quote = quotes_.snapshot(*quotes_.findByCodeNumber(codeNumber), moment);
        if (quote && last == lastPushed_.end())
            changed = &*lastPushed_.insert(codeNumber, *quote);
        else if (quote && !last->sameFigures(*quote))
            changed = &(*last = *quote);
    }
    roundChanges_.insert(codeNumber, changed != nullptr);
    return changed;
}

// Between minute slots nothing moves but the call auction: the snapshots and
// sorts of a slot serve every page until the next.
void QuoteFeedService::holdWarmers(std::shared_future<void> opened)
{
    // Occupies the only worker thread until the future is ready, and warming queued later waits
    // behind it. A future that never becomes ready would block the worker for good.
    warmers_.start([opened = std::move(opened)] { opened.wait(); });
}

// The reference is good only until a later call replaces the round, which happens on a new day,
// phase or slot, and on every call during the auction.
SortRound& QuoteFeedService::sortRoundAt(const MarketMoment& moment)
{
    const auto positionOf = [](const MarketMoment& at) {
        return std::make_tuple(at.tradingDay, at.phase, at.minuteSlot);
    };
    if (!sortRound_ || positionOf(sortRound_->moment()) != positionOf(moment)
        || moment.phase == SessionPhase::CallAuction)
        sortRound_ = std::make_unique<SortRound>(quotes_, moment);
    return *sortRound_;
}

void QuoteFeedService::publishPages(const MarketMoment& moment)
{
    SortRound& round = sortRoundAt(moment);
    for (auto state = pages_.begin(); state != pages_.end();) {
        const QString item = state.key();
        // Pages are checked every round, not just in pruning rounds, and before the test for
        // movement. An abandoned page so stops counting towards the server's total even while the
        // market stands still.
        if (!hasSubscribers(sortKey(), item)) {
            state = pages_.erase(state);
            continue;
        }
        if (!roundMoved_) {
            ++state;
            continue;
        }
        std::optional<qpl::TDFieldSet> rows = state->page.rows(round, nullptr);
        // If the rows cannot be made, the page and what it last published stay as they are, and
        // the next round that moves tries again.
        if (rows && *rows != state->published) {
            server_.publish(sortKey().service, sortKey().messageId, item, *rows);
            state->published = std::move(*rows);
        }
        ++state;
    }
}

// The server's subscriptions decide who holds an item. codeItems_ and pages_ only follow them, and
// can name abandoned items until this check removes them.
bool QuoteFeedService::hasSubscribers(const MessageKey& key, const QString& item) const
{
    return !server_.subscriptions().targets(key, item).empty();
}

}  // namespace dataserver

/*
 * Keeps the items clients subscribe to and sends their fields again as these change. A timer
 * starts round(), which collects the due items on the server's thread, has a worker make their
 * fields and gets them back in publish(). A subscription handler calls keep() and then answer(),
 * whose worker posts the first answer to answered(); from then on the item takes part in the
 * rounds. The workers handle copies and post their results to timer_, so items_ needs no lock as
 * long as handlers stay on the server's thread.
 */
#include "DataServer/services/ItemPushes.h"

#include "DataServer/DataServer.h"
#include "DataServer/HandlerRegistry.h"
#include "DataServer/ResultCode.h"
#include "DataServer/services/SecurityRequest.h"

#include <QMetaObject>

#include <algorithm>

namespace dataserver {

namespace {

// Fields without an "ErrCode" count as a success, just as a code of 0 does.
bool failed(const qpl::TDFieldSet& fields)
{
    const QString error = QStringLiteral("ErrCode");
    return fields.IsHasField(error) && fields.GetUInt32(error) != 0;
}

// An empty set or an error must not become what an item's subscribers are taken to hold.
bool publishable(const qpl::TDFieldSet& fields)
{
    return fields.FieldCount() > 0 && !failed(fields);
}

}  // namespace

ItemPushes::ItemPushes(DataServer& server, const MarketClock& clock, QThreadPool& workers, Due due, Kind kind)
    : server_(server), clock_(clock), workers_(workers), due_(due), kind_(kind)
{
    // The first round comes one push interval after construction, once the thread's event loop
    // runs.
    timer_.callOnTimeout([this] { round(); });
    timer_.start(server_.config().pushInterval);
}

std::vector<ItemPushes::Span> ItemPushes::keep(const MessageKey& key, const std::vector<Kept>& items,
                                                const MarketMoment& moment)
{
    const QTime now = minuteReached(moment);
    std::map<QString, Item>& kept = items_[key];
    std::vector<Span> spans;
    for (const Kept& one : items) {
        // try_emplace leaves an item that is already kept as it is: its first make stays in use,
        // and the one passed now is dropped.
        const auto item = kept.try_emplace(one.item, Item{one.make, moment.tradingDay, now, {}, {}, false}).first;
        startDay(item->second, moment.tradingDay);
        // If the pushes of a kept span item reached 10:05, a subscriber joining at 10:07 is given
        // the span from 0:00 to 10:05, and the next push brings what came after 10:05. Ending the
        // reply at 10:07 would send those two minutes twice.
        spans.push_back({moment, QTime(0, 0), kind_ == Kind::Span ? item->second.reached : now});
    }
    return spans;
}

void ItemPushes::answer(Request& request, const ChannelKey& channel, const MessageKey& key, std::function<Answer()> make)
{
    // Read before the worker starts: the worker gets this flag and the deferred reply, not the
    // request.
    const bool adds = security_request::addsItems(request);
    workers_.start([this, adds, channel, key, make = std::move(make), reply = request.defer()] {
        std::vector<Sent> sent;
        const qpl::TDFieldSet replied = answerOf([&] {
            Answer made = make();
            sent = std::move(made.sent);
            return std::move(made.reply);
        });
        // A request that adds nothing, or whose answer sent no items, leaves the kept items
        // untouched.
        if (!adds || sent.empty()) {
            reply(replied);
            return;
        }
        // Not before the moment the answer was made for.
        const QDateTime madeAt = clock_.now().time;
        // Recorded before the reply goes out (the server's thread takes both in turn): a
        // round the client's next move sets off must already push the items.
        QMetaObject::invokeMethod(&timer_, [this, key, sent, madeAt] { answered(key, sent, madeAt); },
                                  Qt::QueuedConnection);
        reply(replied);
        QMetaObject::invokeMethod(
            &timer_, [this, key, channel, sent = std::move(sent), madeAt] { sendRest(key, channel, sent, madeAt); },
            Qt::QueuedConnection);
    });
}

// The room check comes first, so a refused request has neither named nor kept its item. keep()
// must come before answer(), or answered() would not find the item and it would never be pushed.
qpl::TDFieldSet ItemPushes::subscribeOne(Request& request, const ChannelKey& channel, const MessageKey& key,
                                         const Kept& item, const qpl::TDFieldSet& head, const SharedCap& limit)
{
    checkRoom(request, channel, key, {item.item}, limit);
    request.nameItems({item.item});
    const bool adds = security_request::addsItems(request);
    if (request.isSubscriptionCommand() && !adds)
        return head;
    if (adds)
        keep(key, {item}, clock_.now());
    answer(request, channel, key, [this, item] {
        // The clock is read again on the worker, so the figures belong to the moment they are made
        // and not to the arrival of the request.
        const MarketMoment moment = clock_.now();
        const qpl::TDFieldSet fields = item.make({moment, QTime(0, 0), minuteReached(moment)});
        return Answer{fields, {{item.item, fields}}};
    });
    return {};
}

void ItemPushes::answered(const MessageKey& key, const std::vector<Sent>& sent, const QDateTime& madeAt)
{
    for (const Sent& one : sent)
        if (Item* item = find(key, one.item); item && !item->answered) {
            // Set even when the first answer failed or was empty: the rounds then start with
            // nothing published, and the first good result goes out.
            item->answered = true;
            if (publishable(one.fields)) {
                item->published = one.fields;
                item->publishedAt = madeAt;
            }
        }
}

void ItemPushes::sendRest(const MessageKey& key, const ChannelKey& channel, const std::vector<Sent>& sent,
                          const QDateTime& madeAt)
{
    for (const Sent& one : sent) {
        // A channel joins an item's subscribers before its reply is made: a push of a
        // later moment may have reached it first, and the reply must not stand last.
        const Item* item = find(key, one.item);
        // If a push for 10:00:05 reached the channel before a reply made at 10:00:03, the pushed
        // fields are sent once more after the reply, even for an item the reply held.
        const bool overtaken = kind_ == Kind::Whole && item && publishable(item->published) && item->publishedAt > madeAt;
        const qpl::TDFieldSet& fields = overtaken ? item->published : one.fields;
        if ((!one.inReply || overtaken) && publishable(fields))
            server_.publish(key.service, key.messageId, one.item, fields, channel);
    }
}

bool ItemPushes::admits(const MessageKey& key, const ChannelKey& channel, const QStringList& items,
                        const SharedCap& limit) const
{
    const Subscriptions& subscriptions = server_.subscriptions();
    const auto kept = items_.find(key);
    qsizetype newToChannel = 0;
    qsizetype newToServer = 0;
    for (const QString& item : items) {
        // Example: the channel holds A, B is kept for another client, and the request names A, B
        // and C. That makes two items new to the channel (B, C) and one new to the server (C).
        newToChannel += subscriptions.holds(channel, key, item) ? 0 : 1;
        newToServer += kept != items_.end() && kept->second.contains(item) ? 0 : 1;
    }
    return limit.admits(size(key), subscriptions.itemCount(channel.session, key), newToServer, newToChannel);
}

void ItemPushes::checkRoom(const Request& request, const ChannelKey& channel, const MessageKey& key,
                           const QStringList& items, const SharedCap& limit) const
{
    if (security_request::addsItems(request) && !admits(key, channel, items, limit))
        refuseTooManyItems(limit);
}

qsizetype ItemPushes::size(const MessageKey& key) const
{
    // An item whose last subscriber has gone still counts here until collect() drops it.
    const auto kept = items_.find(key);
    return kept == items_.end() ? 0 : qsizetype(kept->second.size());
}

bool ItemPushes::due(const MarketMoment& moment)
{
    if (due_ == Due::EveryInterval)
        return true;
    // lastPosition_ is empty before the first call, which is therefore due. In the call auction an
    // unchanged position is due as well.
    const auto position = std::make_tuple(moment.tradingDay, moment.phase, moment.minuteSlot);
    if (position == lastPosition_ && moment.phase != SessionPhase::CallAuction)
        return false;
    lastPosition_ = position;
    return true;
}

void ItemPushes::round()
{
    // Tested before due(), which records the position it sees: a minute that moves while a round
    // is in work is still found due at a later tick.
    if (roundInWork_)
        return;
    const MarketMoment moment = clock_.now();
    if (!moment.tradingDay.isValid() || !due(moment))
        return;
    std::vector<Push> pushes = collect(moment);
    if (pushes.empty())
        return;
    roundInWork_ = true;
    workers_.start([this, pushes = std::move(pushes)]() mutable {
        for (Push& push : pushes) {
            push.fields = answerOf([&] { return push.make(push.span); });
        }
        QMetaObject::invokeMethod(&timer_, [this, pushes = std::move(pushes)] { publish(pushes); }, Qt::QueuedConnection);
    });
}

std::vector<ItemPushes::Push> ItemPushes::collect(const MarketMoment& moment)
{
    const QTime now = minuteReached(moment);
    std::vector<Push> pushes;
    for (auto& [key, kept] : items_)
        for (auto it = kept.begin(); it != kept.end();) {
            if (server_.subscriptions().targets(key, it->first).empty()) {
                it = kept.erase(it);
                continue;
            }
            Item& item = it->second;
            startDay(item, moment.tradingDay);
            // An item waits here for its first answer. A span item that reached 10:05 is also
            // passed over while the minute is still 10:05, since its span would be empty.
            if (item.answered && (kind_ == Kind::Whole || now > item.reached))
                pushes.push_back({key, it->first, item.make, {moment, item.reached, now}, {}});
            ++it;
        }
    return pushes;
}

void ItemPushes::publish(const std::vector<Push>& pushes)
{
    roundInWork_ = false;
    for (const Push& push : pushes) {
        Item* item = find(push.key, push.item);
        // keep() may have moved the item to a new day while the round was in work; the old day's
        // fields are then dropped. After a failure reached stays put, so the next round asks for
        // the same span again.
        if (!item || item->day != push.span.moment.tradingDay || failed(push.fields))
            continue;
        item->reached = std::max(item->reached, push.span.upTo);
        // A reply made later than the round already set what the subscribers hold.
        const bool stale = kind_ == Kind::Whole && push.span.moment.time < item->publishedAt;
        // Reached has already moved on by now, so a span that brought nothing is not asked for
        // again.
        if (push.fields.FieldCount() == 0 || push.fields == item->published || stale)
            continue;
        item->published = push.fields;
        item->publishedAt = push.span.moment.time;
        server_.publish(push.key.service, push.key.messageId, push.item, push.fields);
    }
}

// The make and the answered flag survive the change of day, so pushes go on without a new
// subscription. With published emptied, the day's first fields go out even if they equal
// yesterday's last.
void ItemPushes::startDay(Item& item, QDate day)
{
    if (item.day == day)
        return;
    item.day = day;
    item.reached = QTime(0, 0);
    item.published = {};
    item.publishedAt = {};
}

// The pointer leads into the map itself and holds until collect() erases the item.
ItemPushes::Item* ItemPushes::find(const MessageKey& key, const QString& item)
{
    const auto kept = items_.find(key);
    if (kept == items_.end())
        return nullptr;
    const auto found = kept->second.find(item);
    return found == kept->second.end() ? nullptr : &found->second;
}

}  // namespace dataserver

/*
 * Makes the answer of each kept item again every round and publishes those that changed. The
 * items_ map links the methods: admits counts against it, keep fills it, and round publishes from
 * it and drops items without subscribers.
 */
#include "DataServer/rankings/PushedItems.h"

#include "DataServer/DataServer.h"

namespace dataserver {

void PushedItems::keep(const QString& item, Maker make, const qpl::TDFieldSet& sent)
{
    if (!items_.contains(item))
        items_.insert(item, {std::move(make), sent});
}

bool PushedItems::admits(const ChannelKey& channel, const QStringList& items) const
{
    const Subscriptions& subscriptions = server_.subscriptions();
    qsizetype newToChannel = 0;
    qsizetype newToServer = 0;
    for (const QString& item : items) {
        newToChannel += subscriptions.holds(channel, key_, item) ? 0 : 1;
        newToServer += items_.contains(item) ? 0 : 1;
    }
    return cap.admits(items_.size(), subscriptions.itemCount(channel.session, key_), newToServer, newToChannel);
}

void PushedItems::round(const MarketMoment& moment)
{
    for (auto item = items_.begin(); item != items_.end();) {
        if (server_.subscriptions().targets(key_, item.key()).empty()) {
            // erase returns the next item, so the loop must not advance again.
            item = items_.erase(item);
            continue;
        }
        std::optional<qpl::TDFieldSet> answer = item->make(moment);
        // Without an answer, the last published one stays for the next round's comparison.
        if (answer && *answer != item->published) {
            server_.publish(key_.service, key_.messageId, item.key(), *answer);
            item->published = std::move(*answer);
        }
        ++item;
    }
}

}  // namespace dataserver

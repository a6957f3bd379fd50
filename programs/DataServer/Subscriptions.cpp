/*
 * Keeps three tables in step: the items of each channel, a reverse index from message and item to
 * channels, and a count of items per session. Adding changes all three, and so does removing, by
 * way of unindex. Finding the targets of a publication therefore takes one index lookup instead of
 * a walk over the channels. Nothing here locks, so calls must not overlap between threads.
 */
#include "DataServer/Subscriptions.h"

namespace dataserver {

bool Subscriptions::add(const ChannelKey& channel, const MessageKey& message, const QString& typeName,
                        const QStringList& items)
{
    auto found = channels_.find(channel);
    const bool afresh = found == channels_.end() || found->message != message;
    // The set folds items repeated in the request; on a continuing channel those already held are
    // taken out too, so only new ones count against the limits.
    QSet<QString> added(items.begin(), items.end());
    if (!afresh)
        added.subtract(found->items);
    const qsizetype held = found == channels_.end() ? 0 : found->items.size();
    const qsizetype kept = afresh ? 0 : held;
    // Both limits are checked before anything changes, so a refusal leaves the old subscription
    // whole. With limits of 100 and 150, a session at 120 whose channel holds 40 may replace them
    // by 70 others (120 - 40 + 0 + 70 = 150), but may not keep them and add 50 (170).
    if (kept + added.size() > mostItemsPerChannel_
        || sessionItems_.value(channel.session) - held + kept + added.size() > mostItemsPerSession_)
        return false;
    if (afresh) {
        // Clearing also takes the old items off the session's count. It erases the entry found
        // points to, hence the new iterator from insert.
        clearChannel(channel);
        found = channels_.insert(channel, ChannelSet{message, typeName, {}});
    }
    found->typeName = typeName;
    for (const QString& item : added) {
        found->items.insert(item);
        index_[ItemKey{message, item}].insert(channel);
    }
    sessionItems_[channel.session] += added.size();
    return true;
}

void Subscriptions::remove(const ChannelKey& channel, const QStringList& items)
{
    const auto found = channels_.find(channel);
    if (found == channels_.end())
        return;
    for (const QString& item : items) {
        // Only an item really held is unindexed: a repeated or unknown one would lower the
        // session's count wrongly.
        if (found->items.remove(item))
            unindex(channel, found->message, item);
    }
    if (found->items.isEmpty())
        channels_.erase(found);
}

void Subscriptions::clearChannel(const ChannelKey& channel)
{
    const auto found = channels_.constFind(channel);
    if (found == channels_.constEnd())
        return;
    for (const QString& item : found->items)
        unindex(channel, found->message, item);
    channels_.erase(found);
}

void Subscriptions::clearSession(std::uint64_t session)
{
    // The keys are collected first, since clearChannel erases from the table being walked.
    QList<ChannelKey> ofSession;
    for (auto it = channels_.constBegin(); it != channels_.constEnd(); ++it) {
        if (it.key().session == session)
            ofSession << it.key();
    }
    for (const ChannelKey& channel : ofSession)
        clearChannel(channel);
}

std::vector<PublishTarget> Subscriptions::targets(const MessageKey& message, const QString& item) const
{
    std::vector<PublishTarget> targets;
    const auto subscribed = index_.constFind(ItemKey{message, item});
    if (subscribed == index_.constEnd())
        return targets;
    // Through const references: a copy of the set would be detached by the loop.
    targets.reserve(size_t(subscribed->size()));
    for (const ChannelKey& channel : *subscribed) {
        if (const auto set = channels_.constFind(channel); set != channels_.constEnd())
            targets.push_back({channel, set->typeName});
    }
    return targets;
}

QStringList Subscriptions::items(const ChannelKey& channel) const
{
    // An unknown channel gives an empty list; sorting makes up for the set's arbitrary order.
    QStringList items = channels_.value(channel).items.values();
    items.sort();
    return items;
}

bool Subscriptions::holds(const ChannelKey& channel, const MessageKey& message, const QString& item) const
{
    const auto found = channels_.constFind(channel);
    return found != channels_.cend() && found->message == message && found->items.contains(item);
}

qsizetype Subscriptions::itemCount(std::uint64_t session, const MessageKey& message) const
{
    qsizetype count = 0;
    for (auto channel = channels_.cbegin(); channel != channels_.cend(); ++channel) {
        if (channel.key().session == session && channel->message == message)
            count += channel->items.size();
    }
    return count;
}

qsizetype Subscriptions::totalItemCount() const
{
    qsizetype count = 0;
    for (const qsizetype items : sessionItems_)
        count += items;
    return count;
}

void Subscriptions::unindex(const ChannelKey& channel, const MessageKey& message, const QString& item)
{
    // Must run exactly once for each item that leaves a channel, as it also counts down the
    // session's total.
    if (const auto session = sessionItems_.find(channel.session); session != sessionItems_.end() && --*session == 0)
        sessionItems_.erase(session);
    const auto found = index_.find(ItemKey{message, item});
    if (found == index_.end())
        return;
    found->remove(channel);
    if (found->isEmpty())
        index_.erase(found);
}

}  // namespace dataserver

/*
 * Keeps, for each channel and shared item, the set of code numbers that hold the item. hold adds
 * holders once the channel has the items, release takes them away and tells the caller which items
 * to drop, and prune brings the record back in line with the channels. An item without holders and
 * a channel without items leave no entry behind.
 */
#include "DataServer/rankings/SharedItemHolders.h"

#include <algorithm>

namespace dataserver {

void SharedItemHolders::hold(const ChannelKey& channel, const std::vector<Holding>& holdings, const Holds& holds)
{
    // Operator [] makes an entry for an unknown channel, so the check at the end removes it again
    // if nothing was recorded.
    QHash<QString, QSet<qint32>>& items = holders_[channel];
    for (auto item = items.begin(); item != items.end();)
        item = holds(channel, item.key()) ? std::next(item) : items.erase(item);
    // A channel without room for an add took none of its items.
    const auto taken = [&](const Holding& holding) { return holds(channel, holding.item); };
    if (std::ranges::all_of(holdings, taken))
        for (const Holding& holding : holdings)
            items[holding.item].insert(holding.holder);
    if (items.isEmpty())
        holders_.remove(channel);
}

QStringList SharedItemHolders::release(const ChannelKey& channel, const std::vector<Holding>& holdings)
{
    QStringList released;
    QHash<QString, QSet<qint32>>& items = holders_[channel];
    for (const Holding& holding : holdings) {
        const auto item = items.find(holding.item);
        if (item == items.end()) {
            // An item without a record still has to leave the channel, and is listed once even if
            // several holdings name it.
            if (!released.contains(holding.item))
                released << holding.item;
            continue;
        }
        item->remove(holding.holder);
        if (item->isEmpty()) {
            released << item.key();
            items.erase(item);
        }
    }
    if (items.isEmpty())
        holders_.remove(channel);
    return released;
}

void SharedItemHolders::prune(const Holds& holds)
{
    for (auto channel = holders_.begin(); channel != holders_.end();) {
        for (auto item = channel->begin(); item != channel->end();)
            item = holds(channel.key(), item.key()) ? std::next(item) : channel->erase(item);
        channel = channel->isEmpty() ? holders_.erase(channel) : std::next(channel);
    }
}

}  // namespace dataserver

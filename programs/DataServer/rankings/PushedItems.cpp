#include "DataServer/rankings/PushedItems.h"

#include "DataServer/DataServer.h"

namespace dataserver {

void PushedItems::keep(const QString& item, Maker make, const qpl::TDFieldSet& sent)
{
    if (!items_.contains(item))
        items_.insert(item, {std::move(make), sent});
}

bool PushedItems::admits(std::uint64_t session, qsizetype more) const
{
    return cap.admits(items_.size(), server_.subscriptions().itemCount(session, key_), more);
}

void PushedItems::round(const MarketMoment& moment)
{
    for (auto item = items_.begin(); item != items_.end();) {
        if (server_.subscriptions().targets(key_, item.key()).empty()) {
            item = items_.erase(item);
            continue;
        }
        std::optional<qpl::TDFieldSet> answer = item->make(moment);
        if (answer && *answer != item->published) {
            server_.publish(key_.service, key_.messageId, item.key(), *answer);
            item->published = std::move(*answer);
        }
        ++item;
    }
}

}  // namespace dataserver

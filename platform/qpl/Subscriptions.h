#pragma once

#include "qpl_export.h"

#include "qpl/Outgoing.h"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace qpl {

// The values of "CommandType" in a subscription command.
enum class SubscriptionCommand : std::uint32_t { AddItems = 0, RemoveItems = 1 };

// The subscriptions of the connection, channel by channel, kept so that they
// can be sent again after a reconnect. A request whose fields hold
// "CommandType" is a subscription command of its channel: 0 adds the entries
// of its sequences, 1 removes them, unless the request says which of the two
// its command type means (Outgoing::bookedCommand); an Unsubscribe frame
// clears the channel.
class QPL_EXPORT SubscriptionBook {
public:
    // Whether the request adds entries to its channel's subscription.
    static bool adds(const Outgoing& sent);

    void record(const Outgoing& sent);
    // Forgets the channel; its last add command when it had an active subscription.
    std::optional<Outgoing> forget(std::uint32_t channel);
    // For every active channel its last add command, its sequences holding
    // the entries still subscribed.
    std::vector<Outgoing> activeCommands() const;
    // The channel's command as activeCommands gives it, if it is active.
    std::optional<Outgoing> activeCommand(std::uint32_t channel) const;

private:
    struct Subscription {
        Outgoing lastAdd;
        // Per sequence name, the entries added and not removed since.
        std::map<QString, std::vector<TDFieldSet>> items;

        bool active() const;
        Outgoing command() const;
    };

    void add(const Outgoing& sent);
    void remove(const Outgoing& sent);

    std::map<std::uint32_t, Subscription> channels_;
};

}  // namespace qpl

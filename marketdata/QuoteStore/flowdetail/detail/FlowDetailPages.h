#pragma once

#include "QuoteStore_export.h"

#include <QString>

#include <optional>
#include <vector>

// Which funds-flow role a page uses, and what a page's subscriptions are.
namespace QuoteStore {

// The pages that keep a detail subscription of their own; every other page
// shares the general one.
enum class TDetailPage { FundsFlow, FundStatistics, Other };

// "资金流向" is the funds-flow page, "资金统计" and "区域资金统计" the statistics pages.
QUOTESTORE_EXPORT TDetailPage DetailPageOf(const QString& pageName);
// The detail role of a page.
QUOTESTORE_EXPORT QString DetailRoleOf(TDetailPage page);

// One step of a request: end the role's subscription, or send the text on it.
struct TRoleCommand {
    enum class TAction { Unsubscribe, Send };
    TAction action;
    QString role;
    QString text;  // only for Send
    bool operator==(const TRoleCommand&) const = default;
};
using TRoleCommands = std::vector<TRoleCommand>;

// Subscribes a page to a security's detail (key: market type and six-digit
// code). The pages with a role of their own replace its subscription; the
// general role drops the security shown before (previousKey, empty when none)
// and takes the new one.
QUOTESTORE_EXPORT TRoleCommands DetailSubscription(TDetailPage page, const QString& key, const QString& previousKey);

// Closing a page: mask 0 ends the list and history subscriptions and the
// page's detail subscription, a mask with bit 0 the general detail role only,
// any other mask nothing.
QUOTESTORE_EXPORT TRoleCommands PageClosing(TDetailPage page, unsigned mask);

// Where a request of a Shanghai/Shenzhen/index role trio goes: index market
// types first, then Shanghai, then Shenzhen; nothing for another market.
enum class TMarketRoute { Index, Shanghai, Shenzhen };
QUOTESTORE_EXPORT std::optional<TMarketRoute> MarketRouteOf(int marketType);

// The roles of a trio, by route.
struct TRoleTrio {
    const char* index;
    const char* shanghai;
    const char* shenzhen;
    QString RoleOf(TMarketRoute route) const;
};

}  // namespace QuoteStore

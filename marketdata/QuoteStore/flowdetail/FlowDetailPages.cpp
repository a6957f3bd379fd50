/*
 * Turns a page name or a market type into the roles that serve it, and builds the ordered commands
 * that subscribe or close a page. Nothing is sent here: the lists are made for the feed's Execute,
 * which runs them in order. No state is kept either, so the caller has to remember the key of its
 * last subscription and pass it back in.
 */
#include "QuoteStore/flowdetail/detail/FlowDetailPages.h"

#include "QuoteStore/codes/MarketClass.h"

namespace QuoteStore {

namespace {

const char* const GeneralDetailRole = "QPL_HQ_ZF_NowReal";

// The list subscriptions of the ranking pages and the history roles, in the
// order a page's closing ends them.
const char* const PageRoles[] = {
    "QPL_HQ_L2BKFINADATA", "QPL_HQ_L2GGFINADATA", "QPL_HQ_ZF_ZLZC",      "QPL_HQ_ZF_LXZC",
    "QPL_HQ_ZF_ZJLR",      "QPL_HQ_ZF_LRLD",      "QPL_HQ_Zf_DayHis",    "QPL_HQ_Zf_MinHis",
    "QPL_SZHQ_Zf_MinHis",  "QPL_HQ_ZF_DPFX",      "QPL_DPFX_MinHisFive", "QPL_DPFX_NowReal",
};

TRoleCommand Unsubscribe(const QString& role)
{
    return {TRoleCommand::TAction::Unsubscribe, role, {}};
}

TRoleCommand Send(const QString& role, const QString& text)
{
    return {TRoleCommand::TAction::Send, role, text};
}

}  // namespace

TDetailPage DetailPageOf(const QString& pageName)
{
    // The match is exact, so an empty or unknown name ends up as Other and uses the general role.
    if (pageName == u"资金流向")
        return TDetailPage::FundsFlow;
    if (pageName == u"资金统计" || pageName == u"区域资金统计")
        return TDetailPage::FundStatistics;
    return TDetailPage::Other;
}

QString DetailRoleOf(TDetailPage page)
{
    switch (page) {
    case TDetailPage::FundsFlow:
        return QStringLiteral("QPL_HQ_ZF_NowReal_FundFlow");
    case TDetailPage::FundStatistics:
        return QStringLiteral("QPL_HQ_ZF_NowReal_FundFlowStat");
    case TDetailPage::Other:
        break;
    }
    return QString::fromLatin1(GeneralDetailRole);
}

// The old subscription ends before the new one starts. A page with its own role drops that role
// whole, but on the general role only the previous key is cancelled: going from key A to B sends
// "1|A", then "0|B".
TRoleCommands DetailSubscription(TDetailPage page, const QString& key, const QString& previousKey)
{
    const QString role = DetailRoleOf(page);
    const QString subscribe = QStringLiteral("0|") + key;
    if (page != TDetailPage::Other)
        return {Unsubscribe(role), Send(role, subscribe)};
    if (previousKey.isEmpty())
        return {Send(role, subscribe)};
    return {Send(role, QStringLiteral("1|") + previousKey), Send(role, subscribe)};
}

// Mask 0 ends the twelve listed roles and then the page's own detail role. Otherwise only bit 0
// counts: mask 3 ends the general role whatever the page, and mask 2 gives no commands.
TRoleCommands PageClosing(TDetailPage page, unsigned mask)
{
    if (mask == 0) {
        TRoleCommands commands;
        for (const char* role : PageRoles)
            commands.push_back(Unsubscribe(QString::fromLatin1(role)));
        commands.push_back(Unsubscribe(DetailRoleOf(page)));
        return commands;
    }
    if (mask & 1u)
        return {Unsubscribe(QString::fromLatin1(GeneralDetailRole))};
    return {};
}

std::optional<TMarketRoute> MarketRouteOf(int marketType)
{
    // The index test goes first, so an index type is routed as Index whatever the market tests
    // would say.
    if (IsIndexCodeByType(marketType))
        return TMarketRoute::Index;
    if (IsShByType(marketType))
        return TMarketRoute::Shanghai;
    if (IsSzByType(marketType))
        return TMarketRoute::Shenzhen;
    return std::nullopt;
}

QString TRoleTrio::RoleOf(TMarketRoute route) const
{
    switch (route) {
    case TMarketRoute::Index:
        return QString::fromLatin1(index);
    case TMarketRoute::Shanghai:
        return QString::fromLatin1(shanghai);
    case TMarketRoute::Shenzhen:
        break;
    }
    return QString::fromLatin1(shenzhen);
}

}  // namespace QuoteStore

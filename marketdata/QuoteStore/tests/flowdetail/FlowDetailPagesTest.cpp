/*
 * Checks the rules that turn a page into server commands. A page's name gives its kind; the kind
 * then decides which role carries its detail, what is sent when the code changes and what ends
 * when the page closes. The results are plain command lists compared whole, so their order is
 * checked too. A separate test sorts market types into routes.
 */
#include "QuoteStore/flowdetail/detail/FlowDetailPages.h"

#include <gtest/gtest.h>

namespace {

using namespace QuoteStore;
using TAction = TRoleCommand::TAction;

TRoleCommand Unsub(const char* role)
{
    return {TAction::Unsubscribe, QString::fromLatin1(role), {}};
}

// The text is a command and a code number: 0 starts the code and 1 ends it.
TRoleCommand Send(const char* role, const char* text)
{
    return {TAction::Send, QString::fromLatin1(role), QString::fromLatin1(text)};
}

TEST(DetailPages, PagesAreKnownByName)
{
    // Names are compared whole: a name outside the list, or none, gives the general kind.
    const std::pair<QString, TDetailPage> cases[] = {
        {QStringLiteral("资金流向"), TDetailPage::FundsFlow},
        {QStringLiteral("资金统计"), TDetailPage::FundStatistics},
        {QStringLiteral("区域资金统计"), TDetailPage::FundStatistics},
        {QStringLiteral("个股资金"), TDetailPage::Other},
        {QString(), TDetailPage::Other},
    };
    for (const auto& [name, page] : cases)
        EXPECT_EQ(DetailPageOf(name), page) << name.toStdString();
}

TEST(DetailPages, APageWithItsOwnRoleReplacesItsSubscription)
{
    // The last code, 0000001, is ignored here: unsubscribing from the page's own role already ends
    // whatever it was following.
    EXPECT_EQ(DetailSubscription(TDetailPage::FundStatistics, QStringLiteral("10600000"), QStringLiteral("0000001")),
              (TRoleCommands{Unsub("QPL_HQ_ZF_NowReal_FundFlowStat"),
                             Send("QPL_HQ_ZF_NowReal_FundFlowStat", "0|10600000")}));
    EXPECT_EQ(DetailSubscription(TDetailPage::FundsFlow, QStringLiteral("10600000"), QString()),
              (TRoleCommands{Unsub("QPL_HQ_ZF_NowReal_FundFlow"), Send("QPL_HQ_ZF_NowReal_FundFlow", "0|10600000")}));
}

TEST(DetailPages, TheGeneralRoleMovesFromTheLastCodeToTheNewOne)
{
    // The general role is not unsubscribed; only the last code is ended, before the new one
    // starts. Without a last code, as below, there is nothing to end.
    EXPECT_EQ(DetailSubscription(TDetailPage::Other, QStringLiteral("10600000"), QStringLiteral("0000001")),
              (TRoleCommands{Send("QPL_HQ_ZF_NowReal", "1|0000001"), Send("QPL_HQ_ZF_NowReal", "0|10600000")}));
    EXPECT_EQ(DetailSubscription(TDetailPage::Other, QStringLiteral("10600000"), QString()),
              (TRoleCommands{Send("QPL_HQ_ZF_NowReal", "0|10600000")}));
}

TEST(DetailPages, ClosingAFundsFlowPageEndsItsListsHistoriesAndDetail)
{
    const TRoleCommands expected = {
        Unsub("QPL_HQ_L2BKFINADATA"), Unsub("QPL_HQ_L2GGFINADATA"), Unsub("QPL_HQ_ZF_ZLZC"),
        Unsub("QPL_HQ_ZF_LXZC"),      Unsub("QPL_HQ_ZF_ZJLR"),      Unsub("QPL_HQ_ZF_LRLD"),
        Unsub("QPL_HQ_Zf_DayHis"),    Unsub("QPL_HQ_Zf_MinHis"),    Unsub("QPL_SZHQ_Zf_MinHis"),
        Unsub("QPL_HQ_ZF_DPFX"),      Unsub("QPL_DPFX_MinHisFive"), Unsub("QPL_DPFX_NowReal"),
        Unsub("QPL_HQ_ZF_NowReal_FundFlow"),
    };
    // A mask of 0 ends everything the page may have started, with its own detail role last.
    EXPECT_EQ(PageClosing(TDetailPage::FundsFlow, 0), expected);
}

TEST(DetailPages, TheCloseMaskChoosesWhatEnds)
{
    struct Case {
        TDetailPage page;
        unsigned mask;
        TRoleCommands expected;
    };
    // With a nonzero mask only the lowest bit matters, whatever the page: 1 and 3 contain it and
    // end the general role, while 2 and 0x80000000 do not and end nothing.
    const Case cases[] = {
        {TDetailPage::FundsFlow, 1, {Unsub("QPL_HQ_ZF_NowReal")}},
        {TDetailPage::FundStatistics, 3, {Unsub("QPL_HQ_ZF_NowReal")}},
        {TDetailPage::Other, 2, {}},
        {TDetailPage::FundsFlow, 0x80000000u, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PageClosing(c.page, c.mask), c.expected) << c.mask;
    // The last command shows which detail role belongs to the page.
    EXPECT_EQ(PageClosing(TDetailPage::FundStatistics, 0).back(), Unsub("QPL_HQ_ZF_NowReal_FundFlowStat"));
    EXPECT_EQ(PageClosing(TDetailPage::Other, 0).back(), Unsub("QPL_HQ_ZF_NowReal"));
}

TEST(DetailPages, ClosingNeverEndsTheFivePointSeries)
{
    // Every kind is closed with mask 0, the widest closing.
    for (TDetailPage page : {TDetailPage::FundsFlow, TDetailPage::FundStatistics, TDetailPage::Other})
        for (const TRoleCommand& command : PageClosing(page, 0))
            EXPECT_NE(command.role, QStringLiteral("QPL_HQ_ZF_MinHisFive"));
}

TEST(MarketRoutes, IndexesFirstThenShanghaiThenShenzhen)
{
    // Index types lie beside the stock types, 9 after 8 and 19 after 18, so neighbouring numbers
    // are tested. Types 30, 31 and -1 have no route.
    const std::pair<int, std::optional<TMarketRoute>> cases[] = {
        {9, TMarketRoute::Index},     {19, TMarketRoute::Index},     {32, TMarketRoute::Index},
        {60, TMarketRoute::Index},    {62, TMarketRoute::Index},     {10, TMarketRoute::Shanghai},
        {18, TMarketRoute::Shanghai}, {0, TMarketRoute::Shenzhen},   {8, TMarketRoute::Shenzhen},
        {30, std::nullopt},           {31, std::nullopt},            {-1, std::nullopt},
    };
    for (const auto& [type, route] : cases)
        EXPECT_EQ(MarketRouteOf(type), route) << type;
}

}  // namespace

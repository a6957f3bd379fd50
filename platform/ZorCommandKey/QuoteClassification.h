#pragma once

#include "ZorCommandKey_export.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The fixed part of the security classification that the quote tables' menus,
// the related-security panel and the my-stock editor read from the user
// database: the kinds (MAINCODETYPE rows under "0"), their groups (MAINCODETYPE
// rows under a kind) and the fixed board rows (MAINCODETYPELIST) whose members
// the data centre sends. The market's own boards (industries, regions,
// concepts and new industries, under the groups 901, 902, 903 and 905) are not
// fixed and come from the data server. The data server serves this table and
// the user database is seeded from it, so that both always agree.
namespace ZorCommandKey::classification {

// A kind: a tab of the quote tables. Its id is the page tag of its root item.
struct TQuoteKind {
  std::uint32_t id;
  std::u16string_view caption;
};

// A group of a kind: an item of the kind's menu, which opens the page of the
// same tag under its kind.
struct TQuoteGroup {
  std::uint32_t kind;
  std::uint32_t id;
  std::u16string_view caption;
};

// A fixed board row: main type id, sub type id (also its old sub id, as text)
// and caption. Its members are the securities of the quote page (pageParent,
// pageBoard); those of the other markets' rows are their board lists.
struct TQuoteBoardRow {
  std::uint32_t mainTypeId;
  std::uint32_t subTypeId;
  std::u16string_view caption;
  std::uint32_t pageParent;
  std::uint32_t pageBoard;
  bool otherMarket;
};

// The groups whose boards are the market's boards.
inline constexpr std::uint32_t IndustryGroup = 901;
inline constexpr std::uint32_t RegionGroup = 902;
inline constexpr std::uint32_t ConceptGroup = 903;
inline constexpr std::uint32_t NewIndustryGroup = 905;

// In menu order (the rows' XH). The kind captioned "权证" is left out of the
// menus by the terminal but kept for the related-security lists.
inline constexpr std::array<TQuoteKind, 14> QuoteKinds{{
    {200, u"Ａ股"},
    {300, u"Ｂ股"},
    {400, u"中小板"},
    {2000, u"创业板"},
    {900, u"板块"},
    {800, u"风险警示股票"},
    {100, u"指数"},
    {500, u"基金"},
    {600, u"债券"},
    {700, u"权证"},
    {1300, u"港股"},
    {1400, u"期货"},
    {1500, u"外汇"},
    {1100, u"我的股票"},
}};

// Kinds without groups (中小板, 创业板, 权证, 外汇) open their own page; the
// kind 我的股票 holds the user's modules instead.
inline constexpr std::array<TQuoteGroup, 47> QuoteGroups{{
    {200, 201, u"上证Ａ股"},
    {200, 202, u"深证Ａ股"},
    {200, 203, u"沪深Ａ股"},
    {300, 301, u"上证Ｂ股"},
    {300, 302, u"深证Ｂ股"},
    {300, 303, u"沪深Ｂ股"},
    {900, IndustryGroup, u"证监会行业"},
    {900, RegionGroup, u"地区板块"},
    {900, ConceptGroup, u"概念板块"},
    {900, NewIndustryGroup, u"新财富行业"},
    {800, 801, u"上证风险警示"},
    {800, 802, u"深证风险警示"},
    {800, 803, u"退市整理"},
    {100, 101, u"上证指数"},
    {100, 102, u"深证指数"},
    {100, 103, u"沪深指数"},
    {100, 104, u"中证指数"},
    {100, 105, u"板块指数"},
    {100, 110, u"全球指数"},
    {500, 501, u"沪深基金"},
    {500, 502, u"上证基金"},
    {500, 503, u"深证基金"},
    {500, 514, u"上证ETF"},
    {500, 515, u"深证ETF"},
    {500, 516, u"债券及货币ETF"},
    {500, 517, u"上证开放式基金"},
    {500, 518, u"深证LOF"},
    {500, 519, u"封闭式基金"},
    {600, 601, u"深证债券"},
    {600, 602, u"上证债券"},
    {600, 603, u"沪深债券"},
    {600, 604, u"企业债"},
    {600, 605, u"可转债"},
    {600, 606, u"上证回购"},
    {600, 607, u"深证回购"},
    {1300, 1200, u"沪市Ａ＋Ｈ"},
    {1300, 1201, u"深市Ａ＋Ｈ"},
    {1300, 1301, u"所有港股"},
    {1300, 1302, u"港股指数"},
    {1300, 1303, u"港股主板"},
    {1300, 1304, u"港股创业板"},
    {1300, 1306, u"红筹股"},
    {1400, 1401, u"上海期货"},
    {1400, 1402, u"郑州期货"},
    {1400, 1403, u"大连期货"},
    {1400, 1404, u"黄金期货"},
    {1400, 1405, u"股指期货"},
}};

// True for the groups whose boards are the market's boards.
constexpr bool holdsMarketBoards(std::uint32_t group)
{
  return group == IndustryGroup || group == ConceptGroup || group == RegionGroup || group == NewIndustryGroup;
}

// The other markets' groups: their members are those markets' board lists.
constexpr bool isOtherMarketGroup(std::uint32_t group)
{
  return group == 110 || group == 1200 || group == 1201 || (group >= 1301 && group <= 1306) ||
         (group >= 1401 && group <= 1405);
}

// The quote tables' menus show only what the terminal can carry: its code
// types cover the Shanghai, Shenzhen and Hong Kong exchanges alone, so the
// board members of the international indexes, the futures and foreign
// exchange cannot be named to it. Their groups are left out of the menus, and
// so is a kind whose own page lies there or which keeps none of its groups.
// Ids the table does not hold (the user's modules, the market's boards) are
// kept. The table keeps every row: the data server and the user database
// serve all of it.
ZORCOMMANDKEY_EXPORT bool menusShowGroup(std::uint32_t group);
ZORCOMMANDKEY_EXPORT bool menusShowKind(std::uint32_t kind);

// The board rows beyond one per group: the bond lists the related-security
// panel reads first, Shanghai before Shenzhen (it reads rows in the order of
// their sub type id as text, so 6001 and 6002 come before 601), and the
// warrants.
inline constexpr std::array<TQuoteBoardRow, 3> RelatedListRows{{
    {600, 6001, u"上证债券", 600, 602, false},
    {600, 6002, u"深证债券", 600, 601, false},
    {700, 7001, u"权证", 0, 700, false},
}};

// Every fixed board row: one per group that does not hold the market's
// boards, its own id under its kind with the members of its page, in the
// groups' order; then the related lists.
inline constexpr auto FixedBoardRows = [] {
  constexpr auto marketBoardGroups = std::size_t(std::ranges::count_if(
      QuoteGroups, [](const TQuoteGroup& group) { return holdsMarketBoards(group.id); }));
  std::array<TQuoteBoardRow, QuoteGroups.size() - marketBoardGroups + RelatedListRows.size()> rows{};
  std::size_t next = 0;
  for (const TQuoteGroup& group : QuoteGroups) {
    if (!holdsMarketBoards(group.id))
      rows[next++] = {group.kind, group.id, group.caption, group.kind, group.id, isOtherMarketGroup(group.id)};
  }
  for (const TQuoteBoardRow& row : RelatedListRows)
    rows[next++] = row;
  return rows;
}();

// The kind or group with the id; null for none.
ZORCOMMANDKEY_EXPORT const TQuoteKind* findKind(std::uint32_t id);
ZORCOMMANDKEY_EXPORT const TQuoteGroup* findGroup(std::uint32_t id);

}  // namespace ZorCommandKey::classification

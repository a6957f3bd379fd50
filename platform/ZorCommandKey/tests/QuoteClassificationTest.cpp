/*
 * Checks that the constant tables of quote kinds, quote groups and fixed board rows agree with
 * each other. A group names its kind by id, and a board row repeats the id, kind and caption of
 * its group, so the tests walk one table and look up the counterpart in another. Further tests pin
 * captions, the ids hidden from the menus and the text order of the bond rows. The tests only read
 * the tables, so they do not depend on each other.
 */
#include "ZorCommandKey/QuoteClassification.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace ZorCommandKey::classification {
namespace {

TEST(QuoteClassificationTest, KindsAndGroupsHaveUniqueIdsAndCaptionsAndEveryGroupHasItsKind)
{
  // Kinds and groups go into one set, so a group may not reuse the id of a kind either.
  std::set<std::uint32_t> ids;
  for (const TQuoteKind& kind : QuoteKinds) {
    EXPECT_TRUE(ids.insert(kind.id).second) << kind.id;
    EXPECT_FALSE(kind.caption.empty()) << kind.id;
    // The assertion ends the test on null, before the next line dereferences the result.
    ASSERT_NE(findKind(kind.id), nullptr);
    EXPECT_EQ(findKind(kind.id)->caption, kind.caption);
  }
  for (const TQuoteGroup& group : QuoteGroups) {
    EXPECT_TRUE(ids.insert(group.id).second) << group.id;
    EXPECT_FALSE(group.caption.empty()) << group.id;
    EXPECT_NE(findKind(group.kind), nullptr) << group.id;
    ASSERT_NE(findGroup(group.id), nullptr);
    EXPECT_EQ(findGroup(group.id)->caption, group.caption);
  }
  // An id missing from the searched table gives null, not a nearby entry: 101 is no kind and 100
  // is no group.
  EXPECT_EQ(findKind(101), nullptr);
  EXPECT_EQ(findGroup(100), nullptr);
}

TEST(QuoteClassificationTest, TheKindsTheTerminalNamesCarryItsCaptions)
{
  // The letters of the first two captions are the full-width U+FF21 and U+FF22; an ASCII A or B
  // would not compare equal.
  const struct {
    std::uint32_t id;
    std::u16string_view caption;
  } named[] = {{200, u"Ａ股"}, {300, u"Ｂ股"}, {1100, u"我的股票"}, {700, u"权证"}};
  for (const auto& [id, caption] : named) {
    ASSERT_NE(findKind(id), nullptr) << id;
    EXPECT_EQ(findKind(id)->caption, caption) << id;
  }
  ASSERT_NE(findGroup(NewIndustryGroup), nullptr);
  EXPECT_EQ(findGroup(NewIndustryGroup)->caption, u"新财富行业");
  EXPECT_EQ(findGroup(503)->caption, u"深证基金");
}

TEST(QuoteClassificationTest, EveryGroupButTheMarketBoardsHasItsOwnBoardRow)
{
  // Unique sub type ids make the row found for a group below the only candidate.
  std::set<std::uint32_t> subTypeIds;
  for (const TQuoteBoardRow& row : FixedBoardRows)
    EXPECT_TRUE(subTypeIds.insert(row.subTypeId).second) << row.subTypeId;
  for (const TQuoteGroup& group : QuoteGroups) {
    const auto row = std::ranges::find(FixedBoardRows, group.id, &TQuoteBoardRow::subTypeId);
    // Such a group must have no row, and the test moves on because the iterator is then end() and
    // must not be dereferenced.
    if (holdsMarketBoards(group.id)) {
      EXPECT_EQ(row, FixedBoardRows.end()) << group.id;
      continue;
    }
    ASSERT_NE(row, FixedBoardRows.end()) << group.id;
    EXPECT_EQ(row->mainTypeId, group.kind);
    EXPECT_EQ(row->caption, group.caption);
    EXPECT_EQ(row->pageBoard, group.id);
  }
}

// The terminal's code types cover Shanghai, Shenzhen and Hong Kong only: the
// menus drop the international indexes, the futures and foreign exchange.
TEST(QuoteClassificationTest, TheMenusShowWhatTheTerminalsCodeTypesCover)
{
  // The list is complete in both directions: hiding another group fails just as showing one of
  // these does.
  const std::set<std::uint32_t> hiddenGroups{110, 1401, 1402, 1403, 1404, 1405};
  for (const TQuoteGroup& group : QuoteGroups)
    EXPECT_EQ(menusShowGroup(group.id), !hiddenGroups.contains(group.id)) << group.id;
  const std::set<std::uint32_t> hiddenKinds{1400, 1500};
  for (const TQuoteKind& kind : QuoteKinds)
    EXPECT_EQ(menusShowKind(kind.id), !hiddenKinds.contains(kind.id)) << kind.id;
  // Hiding is by exception, so an id the table does not hold counts as shown.
  for (const std::uint32_t outsideTheTable : {0u, 1000u, 1601u, 200007u}) {
    EXPECT_TRUE(menusShowGroup(outsideTheTable)) << outsideTheTable;
    EXPECT_TRUE(menusShowKind(outsideTheTable)) << outsideTheTable;
  }
}

// The related-security panel takes the first two bond rows, ordered by sub
// type id as text, as Shanghai's and Shenzhen's bonds.
TEST(QuoteClassificationTest, TheBondListsComeShanghaiFirstInTextOrder)
{
  std::vector<std::string> bondIds;
  for (const TQuoteBoardRow& row : FixedBoardRows)
    if (row.mainTypeId == 600)
      bondIds.push_back(std::to_string(row.subTypeId));
  // Strings compare character by character, so as text 6010 would come before 602.
  std::ranges::sort(bondIds);
  ASSERT_GE(bondIds.size(), 2u);
  const auto captionOf = [](const std::string& id) {
    // The ids were taken from these same rows, so the search finds its row.
    return std::ranges::find(FixedBoardRows, std::stoul(id), &TQuoteBoardRow::subTypeId)->caption;
  };
  EXPECT_EQ(captionOf(bondIds[0]), u"上证债券");
  EXPECT_EQ(captionOf(bondIds[1]), u"深证债券");
}

}  // namespace
}  // namespace ZorCommandKey::classification

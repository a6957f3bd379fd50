/*
 * Checks the menus built from the stock classification: kinds at the root, groups below them and
 * boards below the groups, with user modules read from a file under kind 1100. Most tests put rows
 * into fake tables, call MakeSecuKindEx and compare texts and tags of the resulting actions. Tags
 * carry the identity of an item, so they are also what a triggered action reports through the
 * click callback. Module items can be refreshed alone from the file, without building the kinds
 * again. The last test feeds in the whole fixed classification to see which markets are left out.
 */
#include "SectorQuotes/tabs/KindMenus.h"

#include "SectorQuotes/tabs/BoardItems.h"

#include "TabsFakes.h"

#include "ZorCommandKey/QuoteClassification.h"
#include "ZorCommandKey/QuoteClassificationText.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace SectorQuotes;
using tabstest::Boards;
using tabstest::Row;

QStringList Texts(const QList<QAction*>& items)
{
    QStringList texts;
    for (const QAction* item : items)
        texts << item->text();
    return texts;
}

std::vector<int> Tags(const QList<QAction*>& items)
{
    std::vector<int> tags;
    for (const QAction* item : items)
        tags.push_back(ItemTag(*item));
    return tags;
}

class KindMenusTest : public ::testing::Test {
protected:
    KindMenusTest()
    {
        tables.kinds = std::vector{Row(100, "指数"), Row(1100, "我的股票")};
        // Group 102 gets no boards and so becomes a leaf, while 905 stands between two ordinary
        // groups to show that its different tag rule does not affect its neighbours.
        tables.groups[QStringLiteral("100")] = {Row(101, "上证指数"), Row(905, "新财富行业"), Row(102, "深证指数")};
        tables.boards[101] = {Row(0, "上证180", QStringLiteral("10")), Row(0, "上证50", QStringLiteral("16"))};
        // Nx has no readable number after its letter, so this row exercises the fallback tag.
        tables.boards[905] = {Row(0, "银行", QStringLiteral("N07")), Row(0, "坏", QStringLiteral("Nx"))};
        modules.WriteModules(2);
    }

    tabstest::FakeTables tables;
    tabstest::ModuleFile modules;
    std::vector<int> clicked;
    // The callback writes to clicked, and the menus refer to tables and the path of modules, so
    // these members have to be declared before the menus.
    TKindMenus menus{tables, nullptr, [this](QAction& item) { clicked.push_back(ItemTag(item)); }, modules.Path()};
};

TEST(BoardsPerColumnTest, FirstDivisorGivingFifteenToThirtyElseBySize)
{
    // 31 rows give 16, that is columns of 16 and 15. 45 rows give 15 although two columns of 23
    // would lie in the range too. A single row still gets 15, and 300 rows get 35, so callers
    // cannot count on 30 as an upper limit.
    const std::vector<std::pair<int, int>> cases{{12, 15}, {30, 30}, {31, 16}, {45, 15},  {100, 25},
                                                 {121, 25}, {150, 25}, {200, 30}, {300, 35}, {1, 15}};
    for (const auto& [rows, perColumn] : cases)
        EXPECT_EQ(BoardsPerColumn(rows), perColumn) << rows;
}

TEST(BoardItemTagTest, IndustryBoardsDropTheirLetterOthersAddTheirNumber)
{
    // Group 905 counts from 200000 and skips the first letter, so N07 is 200000 + 7; other groups
    // count from 100000, so 1234 is 101234.
    EXPECT_EQ(BoardItemTag(905, QStringLiteral("N07")), 200007);
    // An unreadable number gives the bare base 200000 for industry boards, while in another group
    // it gives no tag at all.
    EXPECT_EQ(BoardItemTag(905, QStringLiteral("Nab")), 200000);
    EXPECT_EQ(BoardItemTag(101, QStringLiteral("1234")), 101234);
    EXPECT_EQ(BoardItemTag(101, QStringLiteral("x1")), std::nullopt);
}

TEST_F(KindMenusTest, KindsGroupsAndBoardsInTwoLevels)
{
    ASSERT_TRUE(menus.MakeSecuKindEx(true));
    EXPECT_EQ(menus.Captions(), (QStringList{"指数", "我的股票"}));
    EXPECT_EQ(menus.RootTag(0), 100);
    EXPECT_EQ(ItemHint(menus.Root(0)), "QQZSFLDM.Dat");

    const QList<QAction*> groups = menus.Popup(0).actions();
    EXPECT_EQ(Texts(groups), (QStringList{"上证指数", "新财富行业", "深证指数"}));
    EXPECT_EQ(Tags(groups), (std::vector<int>{101, 905, 102}));
    EXPECT_EQ(ParentItem(*groups[0]), &menus.Root(0));
    EXPECT_EQ(SubItems(*groups[2]).size(), 0);  // no boards: a leaf

    const QList<QAction*> boards = SubItems(*groups[0]);
    EXPECT_EQ(Tags(boards), (std::vector<int>{100010, 100016}));
    EXPECT_EQ(ItemHint(*boards[0]), QString());
    EXPECT_EQ(ParentItem(*boards[0]), groups[0]);
    EXPECT_EQ(&RootItem(*boards[1]), &menus.Root(0));
    EXPECT_EQ(menus.KindOf(*boards[1]), 0);
    // The row with the unreadable number is kept as 200000 and not dropped.
    EXPECT_EQ(Tags(SubItems(*groups[1])), (std::vector<int>{200007, 200000}));

    boards[1]->trigger();
    groups[2]->trigger();
    // Both a board and a group without boards can be clicked, and each trigger is reported once.
    EXPECT_EQ(clicked, (std::vector<int>{100016, 102}));
}

TEST_F(KindMenusTest, UserModulesComeFromTheModuleFile)
{
    ASSERT_TRUE(menus.MakeSecuKindEx(true));
    const QList<QAction*> items = menus.Popup(1).actions();
    EXPECT_EQ(Texts(items), (QStringList{"模块1", "模块2"}));
    // A module's tag is 10000 plus its position counted from 1; the hint carries its group name in
    // the file.
    EXPECT_EQ(Tags(items), (std::vector<int>{10001, 10002}));
    EXPECT_EQ(ItemHint(*items[1]), "group2");
    EXPECT_EQ(menus.KindOf(*items[1]), 1);
}

TEST_F(KindMenusTest, ModuleItemsFollowTheFile)
{
    ASSERT_TRUE(menus.MakeSecuKindEx(true));
    // The reference is held across all the refreshes below, which therefore have to change this
    // menu in place and not replace it.
    QMenu& popup = menus.Popup(1);
    modules.WriteModules(5);
    menus.CreateCustomPMEx();
    ASSERT_EQ(popup.actions().size(), 5);
    modules.WriteModules(3);
    menus.CreateCustomPM(popup);
    EXPECT_EQ(Tags(popup.actions()), (std::vector<int>{10001, 10002, 10003}));
    // Growing from three to six after a shrink checks that added items get the right tag and hint
    // and are wired to the click callback like the first ones.
    modules.WriteModules(6);
    menus.CreateCustomPM(popup);
    EXPECT_EQ(Tags(popup.actions()), (std::vector<int>{10001, 10002, 10003, 10004, 10005, 10006}));
    EXPECT_EQ(ItemHint(*popup.actions()[5]), "group6");
    popup.actions()[5]->trigger();
    EXPECT_EQ(clicked, std::vector<int>{10006});
    modules.Write("");
    menus.CreateCustomPM(popup);
    EXPECT_TRUE(popup.actions().isEmpty());
}

TEST_F(KindMenusTest, WithoutAPlusHEachOfItsGroupsIsSkippedAlone)
{
    tables.kinds = std::vector{Row(1300, "港股")};
    // The two groups to skip are separated by 乙, so a build that stopped at the first of them, or
    // dropped the rest after it, would lose 1300.
    tables.groups[QStringLiteral("1300")] = {Row(1100, "甲"), Row(1200, "A+H"), Row(1300, "乙"), Row(1201, "H+A")};
    ASSERT_TRUE(menus.MakeSecuKindEx(false));
    EXPECT_EQ(Tags(menus.Popup(0).actions()), (std::vector<int>{1100, 1300}));
    ASSERT_TRUE(menus.MakeSecuKindEx(true));
    // The second build replaces the groups of the first; were they appended, 1100 and 1300 would
    // show up twice.
    EXPECT_EQ(Tags(menus.Popup(0).actions()), (std::vector<int>{1100, 1200, 1300, 1201}));
}

TEST_F(KindMenusTest, BoardsStartANewColumnEveryColumnLength)
{
    tables.boards[101] = Boards(31, "板");
    ASSERT_TRUE(menus.MakeSecuKindEx(true));
    const QList<QAction*> boards = SubItems(*menus.Popup(0).actions()[0]);
    ASSERT_EQ(boards.size(), 31);
    // 31 boards give a column length of 16, so only index 16 starts a new column; index 0 opens
    // the first one and carries no break.
    for (int i = 0; i < 31; ++i)
        EXPECT_EQ(StartsMenuColumn(*boards[i]), i == 16) << i;
}

TEST_F(KindMenusTest, AFailedQueryFailsTheBuildAndNoKindsKeepTheOld)
{
    ASSERT_TRUE(menus.MakeSecuKindEx(true));
    // An empty list is a successful query with nothing to show, so the build returns true and the
    // two old kinds stay. A missing list, below, is a failed query and returns false.
    tables.kinds = std::vector<TClassificationRow>{};
    EXPECT_TRUE(menus.MakeSecuKindEx(true));
    EXPECT_EQ(menus.Count(), 2);
    tables.kinds = std::nullopt;
    EXPECT_FALSE(menus.MakeSecuKindEx(true));
    EXPECT_EQ(menus.Count(), 2);
    tables.kinds = std::vector{Row(100, "指数")};
    // Here the kinds are read but the groups of 100 fail, which is enough to fail the whole build.
    tables.failingKind = QStringLiteral("100");
    EXPECT_FALSE(menus.MakeSecuKindEx(true));
}

// Built from the whole fixed classification (the warrants aside, as the
// database query leaves them out), the menus hold no group or kind of a
// market outside the terminal's code types and every other one.
TEST(KindMenusOfTheClassificationTest, MarketsOutsideTheCodeTypesAreLeftOut)
{
    namespace fixed = ZorCommandKey::classification;
    tabstest::FakeTables tables;
    const auto rowOf = [](std::uint32_t id, std::u16string_view caption) {
        return TClassificationRow{QString::number(id), fixed::captionText(caption), QString()};
    };
    // The list needs a value before rows can be added, since an empty optional counts as a failed
    // query.
    tables.kinds = std::vector<TClassificationRow>{};
    for (const fixed::TQuoteKind& kind : fixed::QuoteKinds)
        if (kind.id != 700)
            tables.kinds->push_back(rowOf(kind.id, kind.caption));
    for (const fixed::TQuoteGroup& group : fixed::QuoteGroups)
        tables.groups[QString::number(group.kind)].push_back(rowOf(group.id, group.caption));
    tabstest::ModuleFile modules;
    TKindMenus menus{tables, nullptr, {}, modules.Path()};
    ASSERT_TRUE(menus.MakeSecuKindEx(true));

    std::set<int> kinds;
    std::set<int> groups;
    // Tags are gathered into sets, so the comparison is about which kinds and groups are present
    // and not about their order.
    for (int index = 0; index < menus.Count(); ++index) {
        kinds.insert(menus.RootTag(index));
        for (const QAction* group : menus.Popup(index).actions())
            groups.insert(ItemTag(*group));
    }
    EXPECT_EQ(kinds, (std::set<int>{200, 300, 400, 2000, 900, 800, 100, 500, 600, 1300, 1100}));
    for (const fixed::TQuoteGroup& group : fixed::QuoteGroups) {
        // Group 110 is left out on its own while its kind stays; the groups of 1400 go together
        // with their kind.
        const bool outside = group.id == 110 || group.kind == 1400;
        EXPECT_EQ(groups.contains(int(group.id)), !outside) << group.id;
    }
}

}  // namespace

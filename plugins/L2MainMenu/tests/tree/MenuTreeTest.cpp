/*
 * Checks the menu tree functions on small menus built with AddChild under a root QMenu on the
 * stack. The tests cover the walks up and down the tree, the search by caption, the removal of a
 * subtree and the splitting of menu paths. No window is shown; the items are compared by pointer,
 * so order and identity are both checked.
 */
#include "L2MainMenu/tree/MenuTree.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

#include <gtest/gtest.h>

using namespace L2MainMenu;

TEST(MenuTree, ParentsDepthsAndPathsFollowTheItemsAsAdded)
{
    QMenu root;
    QAction* system = AddChild(root, nullptr, QStringLiteral("系统"));
    QAction* themes = AddChild(root, system, QStringLiteral("配色方案"));
    QAction* summer = AddChild(root, themes, QStringLiteral("夏日激情"));
    // Position 0 puts this item before the one added earlier, so the children read classic, summer
    // and the index of summer becomes 1.
    QAction* classic = AddChild(root, themes, QStringLiteral("股市经典"), 0);

    EXPECT_EQ(ParentItem(*system), nullptr);
    EXPECT_EQ(ParentItem(*summer), themes);
    EXPECT_EQ(Depth(*system), 1);
    EXPECT_EQ(Depth(*summer), 3);
    EXPECT_EQ(CaptionPath(*summer, QStringLiteral("|")), QStringLiteral("系统|配色方案|夏日激情"));
    EXPECT_EQ(Children(*themes), (QList<QAction*>{classic, summer}));
    EXPECT_EQ(IndexInParent(root, *summer), 1);
    EXPECT_TRUE(HasChildren(*system));
    EXPECT_FALSE(HasChildren(*summer));
}

TEST(MenuTree, FindIgnoresTheHotKeyMarkerAndLetterCase)
{
    QMenu root;
    QAction* file = AddChild(root, nullptr, QStringLiteral("&File"));
    EXPECT_EQ(FindByCaption(root.actions(), QStringLiteral("fILE")), file);
    // The whole caption has to match; a beginning of it is not enough.
    EXPECT_EQ(FindByCaption(root.actions(), QStringLiteral("Fil")), nullptr);
}

TEST(MenuTree, DeletingAnItemTakesItsSubtree)
{
    QMenu root;
    QAction* group = AddChild(root, nullptr, QStringLiteral("股票"));
    // Two levels below the group, so the deletion has to pass through the menu of the item
    // between. The QPointer turns null when the item is destroyed.
    QPointer<QAction> leaf = AddChild(root, AddChild(root, group, QStringLiteral("我的股票")), QStringLiteral("自选"));
    delete group;
    EXPECT_TRUE(leaf.isNull());
    EXPECT_TRUE(root.actions().isEmpty());
}

TEST(MenuTree, SubtreeBottomUpListsChildrenLastFirstBeforeTheirParents)
{
    QMenu root;
    QAction* group = AddChild(root, nullptr, QStringLiteral("股票"));
    QAction* first = AddChild(root, group, QStringLiteral("甲"));
    QAction* firstChild = AddChild(root, first, QStringLiteral("甲一"));
    QAction* line = AddChild(root, group, QStringLiteral("-"));
    QAction* last = AddChild(root, group, QStringLiteral("乙"));

    // The children of the group are first, line, last. Taken from the end they give last, line,
    // then the subtree of first with firstChild ahead of it, and the group closes the list.
    EXPECT_EQ(SubtreeBottomUp(*group), (QList<QAction*>{last, line, firstChild, first, group}));
    EXPECT_EQ(SubtreeBottomUp(*last), QList<QAction*>{last});
    EXPECT_TRUE(line->isSeparator());
    EXPECT_FALSE(first->isSeparator());
}

TEST(MenuTree, PathsSplitOnlyAtTheBar)
{
    const struct {
        QString path;
        QStringList segments;
        QString parent;
    } cases[] = {
        {QStringLiteral("系统|配色方案|夏日激情"), {"系统", "配色方案", "夏日激情"}, QStringLiteral("系统|配色方案")},
        {QStringLiteral("股票|我的 股票"), {"股票", "我的 股票"}, QStringLiteral("股票")},
        {QStringLiteral("\"a,b\"|c"), {"\"a,b\"", "c"}, QStringLiteral("\"a,b\"")},
        {QStringLiteral("行情"), {"行情"}, QString()},
        {QStringLiteral("|行情"), {"", "行情"}, QString()},
        {QStringLiteral("a||b"), {"a", "", "b"}, QStringLiteral("a|")},
    };
    for (const auto& [path, segments, parent] : cases) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(SplitMenuPath(path), segments);
        EXPECT_EQ(ParentMenuPath(path), parent);
    }
}

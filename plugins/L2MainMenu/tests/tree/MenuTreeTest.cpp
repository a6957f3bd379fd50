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
    EXPECT_EQ(FindByCaption(root.actions(), QStringLiteral("Fil")), nullptr);
}

TEST(MenuTree, DeletingAnItemTakesItsSubtree)
{
    QMenu root;
    QAction* group = AddChild(root, nullptr, QStringLiteral("股票"));
    QPointer<QAction> leaf = AddChild(root, AddChild(root, group, QStringLiteral("我的股票")), QStringLiteral("自选"));
    delete group;
    EXPECT_TRUE(leaf.isNull());
    EXPECT_TRUE(root.actions().isEmpty());
}

/*
 * Checks how the panel spreads a menu over two rows of tabs and a pop-up. LoadMenuItem puts the
 * top level in the first row and all their children in the second; choosing a first-row tab shows
 * its own children there, and a second-row tab either runs its item or opens a pop-up of the next
 * level. Each item run leaves its path in ran_, so the tests read both what ran and in which
 * order. Tests clear ran_ after their preparation, to see just the step in question.
 */
#include "RowsFixture.h"

#include <QActionGroup>

using namespace rowsfixture;

namespace {

// One ideographic space, U+3000. It ends one caption, to show that the rows keep such a space in
// the tab's text.
const QString MenuRowsSpace(1, QChar(0x3000));

// 系统: 配色方案 {股市经典, 夏日激情, 更多 {蓝色}}, 字体调节 {大字体, 小字体}, a line, 关于
// 行情: 沪深, 板块
// a line
// 退出
// 资讯: 新闻 {公告, 快讯: both invisible}, 研报
class MenuRowsOverMenu : public MenuRows {
protected:
    MenuRowsOverMenu()
    {
        QAction* system = add(nullptr, QStringLiteral("系统"));
        themes_ = add(system, QStringLiteral("配色方案"));
        classic_ = add(themes_, QStringLiteral("股市经典"));
        summer_ = add(themes_, QStringLiteral("夏日激情"));
        add(add(themes_, QStringLiteral("更多")), QStringLiteral("蓝色"));
        QAction* fonts = add(system, QStringLiteral("字体调节"));
        add(fonts, QStringLiteral("大字体"));
        add(fonts, QStringLiteral("小字体"));
        system->menu()->addSeparator();
        add(system, QStringLiteral("关于"));
        QAction* quotes = add(nullptr, QStringLiteral("行情"));
        add(quotes, QStringLiteral("沪深"));
        add(quotes, QStringLiteral("板块") + MenuRowsSpace);
        root_.addSeparator();
        add(nullptr, QStringLiteral("退出"));
        QAction* info = add(nullptr, QStringLiteral("资讯"));
        QAction* news = add(info, QStringLiteral("新闻"));
        add(news, QStringLiteral("公告"))->setVisible(false);
        add(news, QStringLiteral("快讯"))->setVisible(false);
        add(info, QStringLiteral("研报"));
        panel_.LoadMenuItem(root_);
    }

    // These point into root_'s menu; the constructor fills them before the panel loads it.
    QAction* themes_;
    QAction* classic_;
    QAction* summer_;
};

}  // namespace

TEST_F(MenuRowsOverMenu, BothRowsHoldTheFirstTwoLevelsWithNothingShownBeforeAChoice)
{
    EXPECT_EQ(first().GetTabs().Strings(),
              (QStringList{QStringLiteral("系统"), QStringLiteral("行情"), QString(), QStringLiteral("退出"),
                           QStringLiteral("资讯")}));
    // The line takes index 2 as an empty tab, so the item after it is found at 3.
    EXPECT_EQ(first().ItemAt(3)->text(), QStringLiteral("退出"));
    // The last top-level item's children first, each group's in menu order, lines left out.
    EXPECT_EQ(second().GetTabs().Strings(),
              (QStringList{QStringLiteral("新闻"), QStringLiteral("研报"), QStringLiteral("沪深"),
                           QStringLiteral("板块") + MenuRowsSpace, QStringLiteral("配色方案"),
                           QStringLiteral("字体调节"), QStringLiteral("关于")}));
    // Indexes in the full second row, used by the tests below: 0 and 1 belong to 资讯, 2 and 3 to
    // 行情, 4 to 6 to 系统.
    EXPECT_EQ(second().ItemAt(4), themes_);
    EXPECT_EQ(second().GetVisibleCount(), 0);
    EXPECT_EQ(first().GetTabIndex(), -1);
    EXPECT_TRUE(ran_.isEmpty());
}

TEST_F(MenuRowsOverMenu, ChoosingAGroupRunsItAndShowsItsChildren)
{
    first().SetTabIndex(0);
    EXPECT_EQ(first().GetTabIndex(), 0);
    EXPECT_EQ(shownTabs(second()), (QStringList{QStringLiteral("配色方案"), QStringLiteral("字体调节"),
                                                QStringLiteral("关于")}));
    EXPECT_EQ(second().GetTabIndex(), -1);
    // The chosen item first, then every group of the second row, so that their children are up to date.
    EXPECT_EQ(ran_, (QStringList{QStringLiteral("系统"), QStringLiteral("资讯|新闻"), QStringLiteral("系统|配色方案"),
                                 QStringLiteral("系统|字体调节")}));
    first().SetTabIndex(1);
    EXPECT_EQ(shownTabs(second()), (QStringList{QStringLiteral("沪深"), QStringLiteral("板块") + MenuRowsSpace}));
}

TEST_F(MenuRowsOverMenu, ARebuildChoosesTheSameFirstRowTabAgain)
{
    first().SetTabIndex(1);
    ran_.clear();
    panel_.LoadMenuItem(root_);
    EXPECT_EQ(first().GetTabIndex(), 1);
    EXPECT_EQ(shownTabs(second()), (QStringList{QStringLiteral("沪深"), QStringLiteral("板块") + MenuRowsSpace}));
    // The rebuild does not just restore the mark: it chooses the tab again, so the item runs once
    // more before the groups. With value(0) an empty list fails the check instead of stopping the
    // program.
    EXPECT_EQ(ran_.value(0), QStringLiteral("行情"));

    // A menu with fewer top-level items than the chosen tab's index keeps nothing chosen.
    QMenu small;
    AddChild(small, nullptr, QStringLiteral("系统"));
    first().SetTabIndex(4);
    panel_.LoadMenuItem(small);
    // The new menu has a single item, index 0, so index 4 finds no counterpart. That item has no
    // children, which leaves the second row empty.
    EXPECT_EQ(first().GetTabIndex(), -1);
    EXPECT_EQ(second().GetTabs().Count(), 0);
}

TEST_F(MenuRowsOverMenu, ATopLevelItemWithoutChildrenRunsAndNeverStaysChosen)
{
    first().SetTabIndex(1);
    ran_.clear();
    first().SetTabIndex(3);
    EXPECT_EQ(ran_, QStringList{QStringLiteral("退出")});
    // The choice goes back to 行情 after the run, which is what allows 退出 to be clicked again and
    // run a second time below.
    EXPECT_EQ(first().GetTabIndex(), 1);
    EXPECT_EQ(shownTabs(second()), (QStringList{QStringLiteral("沪深"), QStringLiteral("板块") + MenuRowsSpace}));

    // The same by the mouse.
    click(first(), centreOf(first(), QStringLiteral("退出")));
    EXPECT_EQ(ran_, (QStringList{QStringLiteral("退出"), QStringLiteral("退出")}));
    EXPECT_EQ(first().GetTabIndex(), 1);
}

TEST_F(MenuRowsOverMenu, AGroupWhoseChildrenAreAllInvisibleIsHidden)
{
    first().SetTabIndex(4);
    EXPECT_EQ(shownTabs(second()), QStringList{QStringLiteral("研报")});
    // The group's own action is made invisible, not just its tab.
    EXPECT_FALSE(second().ItemAt(0)->isVisible());

    Children(*second().ItemAt(0)).at(1)->setVisible(true);
    // Leaving the tab and coming back makes a fresh choice, in which the group returns, as 快讯 is
    // now visible.
    first().SetTabIndex(0);
    first().SetTabIndex(4);
    EXPECT_EQ(shownTabs(second()), (QStringList{QStringLiteral("新闻"), QStringLiteral("研报")}));
}

TEST_F(MenuRowsOverMenu, APlainSecondRowTabRunsItsItemAndHidesWhenTheItemDid)
{
    first().SetTabIndex(1);
    ran_.clear();
    click(second(), centreOf(second(), QStringLiteral("沪深")));
    EXPECT_EQ(ran_, QStringList{QStringLiteral("行情|沪深")});
    // The tab index counts the shown tabs, so 沪深 is 0 here although ItemAt knows it as 2 in the
    // full list.
    EXPECT_EQ(second().GetTabIndex(), 0);
    EXPECT_EQ(openPopup(), nullptr);

    QAction* board = second().ItemAt(3);
    // The item hides itself while it runs, so the row has to look at visibility again after the
    // run; the chosen tab is gone then and none stays chosen.
    QObject::connect(board, &QAction::triggered, board, [board] { board->setVisible(false); });
    click(second(), centreOf(second(), QStringLiteral("板块") + MenuRowsSpace));
    EXPECT_EQ(shownTabs(second()), QStringList{QStringLiteral("沪深")});
    EXPECT_EQ(second().GetTabIndex(), -1);
}

TEST_F(MenuRowsOverMenu, AGroupTabOpensAPopupOfItsDirectChildren)
{
    // An action group is exclusive by default, so checking one theme unchecks the other. 更多 stays
    // outside it.
    auto* radio = new QActionGroup(themes_->menu());
    for (QAction* theme : {classic_, summer_}) {
        theme->setCheckable(true);
        radio->addAction(theme);
    }
    summer_->setChecked(true);
    first().SetTabIndex(0);
    ran_.clear();
    const QRect tab = [&] {
        const QPoint centre = centreOf(second(), QStringLiteral("配色方案"));
        return second().ItemRect(second().ItemAtPos(centre, false));
    }();
    click(second(), tab.center());
    // A click on a group runs that group alone, unlike a first-row choice, which runs all groups
    // of the second row.
    EXPECT_EQ(ran_, QStringList{QStringLiteral("系统|配色方案")});

    QMenu* popup = openPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(captionsOf(*popup), (QStringList{QStringLiteral("股市经典"), QStringLiteral("夏日激情"),
                                               QStringLiteral("更多")}));
    const QList<QAction*> copies = popup->actions();
    EXPECT_EQ(copies[2]->menu(), nullptr) << "a group among the children is a plain entry";
    EXPECT_TRUE(copies[1]->isChecked());
    ASSERT_NE(copies[0]->actionGroup(), nullptr);
    EXPECT_TRUE(copies[0]->actionGroup()->isExclusive());
    // The copies need a common group of their own to behave as a radio choice inside the pop-up as
    // well.
    EXPECT_EQ(copies[0]->actionGroup(), copies[1]->actionGroup());
    // Opened under the tab's left-bottom corner, moved left 1 and up 10; at least 130 wide, items 25 high.
    EXPECT_EQ(popup->pos(), second().mapToGlobal(QPoint(tab.x() - 1, tab.y() + tab.height() - 10)));
    EXPECT_GE(popup->width(), 130);
    EXPECT_EQ(popup->actionGeometry(copies[0]).height(), 25);
    EXPECT_TRUE(second().GetIsLockUpdate()) << "the row keeps its look while the pop-up is open";

    const qsizetype ranBefore = ran_.size();
    copies[0]->trigger();
    EXPECT_EQ(ran_.size(), ranBefore) << "the entry runs after the pop-up has finished with the click";
    QCoreApplication::processEvents();
    EXPECT_EQ(ran_.last(), QStringLiteral("系统|配色方案|股市经典"));
    // The original action was triggered, not just its copy, so the check mark has moved from
    // summer_ to classic_.
    EXPECT_TRUE(classic_->isChecked());
    popup->close();
    EXPECT_FALSE(second().GetIsLockUpdate());
}

TEST_F(MenuRowsOverMenu, AnOpenPopupFollowsTheMouseToAnotherGroupAndClosesOverAPlainTab)
{
    first().SetTabIndex(0);
    const QPoint themes = centreOf(second(), QStringLiteral("配色方案"));
    const QPoint fonts = centreOf(second(), QStringLiteral("字体调节"));
    const QPoint about = centreOf(second(), QStringLiteral("关于"));
    click(second(), themes);
    // A QPointer turns null when the menu is deleted, which the last check relies on.
    QPointer<QMenu> popup = openPopup();
    ASSERT_TRUE(popup);

    // Over the tab whose pop-up is open, and off the row: nothing changes.
    moveWhileOpen(*popup, second(), themes);
    // A height of -30 lies above the row, so no tab is under the mouse.
    moveWhileOpen(*popup, second(), QPoint(themes.x(), -30));
    QCoreApplication::processEvents();
    EXPECT_EQ(openPopup(), popup.data());

    moveWhileOpen(*popup, second(), fonts);
    // The old pop-up closes at once, but the next one opens when events are processed; clearing
    // ran_ between the two leaves just the new group's run in it.
    EXPECT_FALSE(popup->isVisible());
    ran_.clear();
    QCoreApplication::processEvents();
    popup = openPopup();
    ASSERT_TRUE(popup);
    EXPECT_EQ(captionsOf(*popup), (QStringList{QStringLiteral("大字体"), QStringLiteral("小字体")}));
    EXPECT_EQ(ran_, QStringList{QStringLiteral("系统|字体调节")});
    // The choice has moved along with the pop-up to the tab under the mouse.
    EXPECT_EQ(second().GetTabIndex(), second().ItemAtPos(fonts, false));

    moveWhileOpen(*popup, second(), about);
    QCoreApplication::processEvents();
    EXPECT_EQ(openPopup(), nullptr);
    EXPECT_FALSE(ran_.contains(QStringLiteral("系统|关于"))) << "closing over a plain tab runs nothing";
    // The deferred delete is delivered by hand, as processEvents need not carry it out while no
    // event loop is running.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(popup.isNull()) << "a closed pop-up goes";
}

/*
 * Checks the bar of kinds: how it shares its width, what a press does and how a tab is painted.
 * CreateBottomTabControl builds the menus and puts a tab on the bar for each kind, and Layout then
 * divides the bar's width, so the bar must have its size before that. A press either opens the
 * kind through the host or shows its popup menu, depending on whether the kind has boards and is
 * already current. The painting tests draw into an image and read pixels back, with colours chosen
 * so that fill, text and button can be told apart.
 */
#include "SectorQuotes/tabs/KindTabBar.h"

#include "SectorQuotes/tabs/BoardItems.h"
#include "SectorQuotes/tabs/KindMenus.h"

#include "TabsFakes.h"

#include "ZorControl/general/tabs/KvtTabSet.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "palettehub/ParamServices.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace SectorQuotes;
using tabstest::Row;

struct FakeBarHost : TKindTabBarHost {
    // The index is whatever a test sets; opening an item does not change it, so the test decides
    // when a kind counts as current.
    int CurrentKindIndex() override { return currentKind; }
    void OpenItem(QAction& item) override { opened.push_back(ItemTag(item)); }
    void ResetHorizontalScroll() override { ++scrollResets; }

    int currentKind = -1;
    std::vector<int> opened;
    int scrollResets = 0;
};

class KindTabBarTest : public ::testing::Test {
protected:
    KindTabBarTest()
    {
        tables.kinds = std::vector{Row(100, "指数"), Row(1000, "自选")};
        tables.groups[QStringLiteral("100")] = {Row(101, "上证")};
        // 424 pixels over two kinds give tabs of 212, the width On works with.
        bar.resize(424, 18);
        // An EXPECT is used because the ASSERT macros return from the function, which a
        // constructor does not allow.
        EXPECT_TRUE(tabBar.CreateBottomTabControl(true));
        tabBar.Layout();
    }
    // The x of a press on tab index.
    static int On(int index) { return 24 + index * 212 + 5; }

    tabstest::FakeTables tables;
    tabstest::ModuleFile modules;
    TKindMenus menus{tables, nullptr, {}, modules.Path()};
    ZorControl::TKvtTabSet bar;
    FakeBarHost host;
    TKindTabBar tabBar{bar, menus, host};
};

TEST_F(KindTabBarTest, TheAPlusHGroupsFollowTheirFunctionSwitch)
{
    QTemporaryDir folder;
    const auto params = std::make_shared<palettehub::TParamServices>(folder.filePath(QStringLiteral("params.dat")));
    ZorPlugInterface::ParamServices.set(params);
    tables.groups[QStringLiteral("100")] = {Row(101, "上证"), Row(1200, "A+H")};
    // Only "1" turns the second group on; an empty value counts as off, just like "0".
    for (const auto& [value, groups] : std::vector<std::pair<const char*, qsizetype>>{{"0", 1}, {"1", 2}, {"", 1}}) {
        params->SetParamValue(QStringLiteral("功能"), QStringLiteral("支持a+h"), QString::fromLatin1(value), false);
        EXPECT_TRUE(tabBar.CreateBottomTabControl());
        EXPECT_EQ(menus.Popup(0).actions().size(), groups) << value;
    }
    // The services are global, so they are removed before the test ends to keep them from later
    // tests. The build that follows shows that without them the A+H group is off.
    ZorPlugInterface::ParamServices.reset();
    EXPECT_TRUE(tabBar.CreateBottomTabControl());
    EXPECT_EQ(menus.Popup(0).actions().size(), 1);
}

TEST_F(KindTabBarTest, TabsShareTheWidthAndTheFourteenthIsWide)
{
    EXPECT_EQ(bar.GetTabs().Strings(), (QStringList{"指数", "自选"}));
    EXPECT_EQ(bar.GetTabWidth(), 212);
    int width = 212;
    // Tab indexes start at 0, so 13 is the fourteenth tab. The width is passed by reference: tab
    // 12 leaves it at 212, tab 13 overwrites it with 90.
    tabBar.MeasureTab(13, width);
    EXPECT_EQ(width, 90);
    width = 212;
    tabBar.MeasureTab(12, width);
    EXPECT_EQ(width, 212);
}

TEST_F(KindTabBarTest, AKindWithoutBoardsOpensUnlessItIsTheCurrentKind)
{
    int clicks = 0;
    bar.SetOnClick([&clicks](QObject*) { ++clicks; });
    tabBar.MouseDown(On(1));
    EXPECT_EQ(bar.GetTabIndex(), 1);
    // Kind 1000 has no groups and is not current, so the press opens the kind itself instead of a
    // menu.
    EXPECT_EQ(host.opened, std::vector<int>{1000});
    EXPECT_EQ(clicks, 0);  // selected silently
    EXPECT_EQ(host.scrollResets, 1);

    // Once the kind is current, the same press opens nothing and shows the popup, although that
    // has no entries.
    host.currentKind = 1;
    tabBar.MouseDown(On(1));
    EXPECT_EQ(host.opened.size(), 1);
    EXPECT_TRUE(menus.Popup(1).isVisible());
    menus.Popup(1).hide();

    // Kind 100 has a group, so its menu appears and nothing opens until an entry is chosen.
    tabBar.MouseDown(On(0));
    EXPECT_EQ(host.opened.size(), 1);
    EXPECT_TRUE(menus.Popup(0).isVisible());
    menus.Popup(0).hide();
}

TEST_F(KindTabBarTest, APressOnTheBarSelectsByTheBarsOwnRule)
{
    int clicks = 0;
    bar.SetOnClick([&clicks](QObject*) { ++clicks; });
    bar.show();
    // x is 232. Counted in tabs of 212 from the left edge it falls on tab 1, but the press rule
    // counts from 24, and 208 is still within tab 0.
    const QPoint at(24 + 212 - 4, 9);  // the bar's layout puts this on the second tab
    QMouseEvent press(QEvent::MouseButtonPress, at, bar.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&bar, &press);
    EXPECT_EQ(bar.GetTabIndex(), 0);
    // The press never reaches the bar's own click handling, which would have selected the second
    // tab and raised a click.
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(menus.Popup(0).isVisible());
    menus.Popup(0).hide();
}

TEST_F(KindTabBarTest, AMenuOpensAboveTheBar)
{
    tables.boards[101] = {Row(0, "上证180", QStringLiteral("10")), Row(0, "上证50", QStringLiteral("16"))};
    // The menus were built in the fixture's constructor, so the boards added above appear only
    // after another build.
    ASSERT_TRUE(tabBar.CreateBottomTabControl(true));
    // Moving the bar down leaves room above it; near the screen's top the menu could not open
    // upwards.
    bar.move(0, 400);
    bar.show();
    tabBar.MouseDown(On(0));
    QMenu& popup = menus.Popup(0);
    ASSERT_TRUE(popup.isVisible());
    // QRect's bottom is inclusive, so bottom + 1 is the first row below the menu, which has to be
    // the bar's top row.
    EXPECT_EQ(popup.geometry().bottom() + 1, bar.mapToGlobal(QPoint(0, 0)).y());
    EXPECT_EQ(popup.geometry().left(), bar.mapToGlobal(QPoint(0, 0)).x());
    popup.hide();
}

TEST_F(KindTabBarTest, APressPastTheLastKindSelectsNothingMore)
{
    // x is 241 + 636 = 877, and (877 - 24) / 212 gives index 4, while only kinds 0 and 1 exist.
    tabBar.MouseDown(On(1) + 212 * 3);
    EXPECT_TRUE(host.opened.empty());
    EXPECT_EQ(host.scrollResets, 0);
}

TEST_F(KindTabBarTest, TabsWithAMenuCarryAnUpwardButton)
{
    QImage selected(212, 18, QImage::Format_RGB32);
    selected.fill(Qt::darkBlue);
    QImage unselected(212, 18, QImage::Format_RGB32);
    unselected.fill(Qt::black);
    tabBar.SetBackgrounds(selected, unselected);
    ZorControl::TFont font = bar.GetFontNoSel();
    // The button is drawn in the font colour, so red marks it apart from the black picture and the
    // white the image starts with.
    font.color = 0x0000FF;  // red
    bar.SetFontNoSel(font);

    for (int index : {0, 1}) {
        QImage image(212, 18, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        const QRect rect(0, 0, 212, 18);
        tabBar.DrawTab(painter, rect, index, false);
        painter.end();
        // One pixel below the centre lies inside an upward arrow. Only tab 0 has a menu, so only
        // there may the point be red.
        const QPoint tip = TKindTabBar::ButtonRect(rect).center() + QPoint(0, 1);
        EXPECT_EQ(image.pixelColor(tip) == QColor(Qt::red), index == 0) << index;
        EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::black));
    }
}

TEST_F(KindTabBarTest, WithoutPicturesATabTakesTheBarsTabColour)
{
    // These colours keep red in the lowest byte, so 0x800000 is blue 0x80 and matches QColor(0, 0,
    // 0x80).
    bar.SetSelectedColor(0x800000);    // dark blue
    bar.SetUnselectedColor(0x202020);  // dark grey
    for (bool selected : {true, false}) {
        QImage image(212, 18, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        tabBar.DrawTab(painter, QRect(0, 0, 212, 18), 1, selected);
        painter.end();
        EXPECT_EQ(image.pixelColor(2, 2), selected ? QColor(0, 0, 0x80) : QColor(0x20, 0x20, 0x20)) << selected;
    }
}

// A caption wider than its tab ends short of its edge, clear of the neighbour's button.
TEST_F(KindTabBarTest, ACaptionWiderThanItsTabEndsShortOfItsEdge)
{
    bar.SetUnselectedColor(0x000000);
    ZorControl::TFont font = bar.GetFontNoSel();
    font.color = 0xFFFFFF;
    bar.SetFontNoSel(font);
    bar.GetTabs().Put(0, QStringLiteral("风险警示股票风险警示股票"));
    // The tab starts at 20, leaving space to its left where centred text that is too wide would
    // spill out and be seen.
    const QRect tab(20, 0, 60, 18);
    QImage image(100, 18, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    tabBar.DrawTab(painter, tab, 0, false);
    painter.end();
    // Nothing but the tab's fill in its first two columns: the text keeps its gap.
    for (int x = 0; x < tab.left() + 2; ++x)
        for (int y = 0; y < image.height(); ++y)
            EXPECT_EQ(image.pixelColor(x, y), QColor(Qt::black)) << x << ',' << y;
}

}  // namespace

// The kinds of a full classification on a window 800 pixels wide: every
// caption, the long "风险警示股票" among them, stays clear of the menu buttons
// on both of its sides.
TEST(KindTabBarWidthTest, NoCaptionRunsIntoAButtonAt800Pixels)
{
    const char* const kinds[] = {"Ａ股", "Ｂ股", "中小板", "创业板", "板块", "风险警示股票", "指数",
                                 "基金", "债券", "港股", "期货", "外汇", "我的股票"};
    tabstest::FakeTables tables;
    tables.kinds.emplace();
    // Made-up ids outside the classification, which the menus keep whatever markets it leaves out.
    for (int index = 0; index < int(std::size(kinds)); ++index) {
        const int tag = 9000 + index;
        tables.kinds->push_back(Row(tag, kinds[index]));
        // One group per kind gives each tab a menu and so a button, which puts a button on both
        // sides of the inner captions.
        tables.groups[QString::number(tag)] = {Row(tag * 10, "分组")};
    }
    tabstest::ModuleFile modules;
    TKindMenus menus{tables, nullptr, {}, modules.Path()};
    ZorControl::TKvtTabSet bar;
    bar.SetStartMargin(0);
    bar.SetEndMargin(0);
    bar.SetTabWidth(0);
    FakeBarHost host;
    TKindTabBar tabBar{bar, menus, host};
    bar.resize(800, 18);
    ASSERT_TRUE(tabBar.CreateBottomTabControl(true));
    tabBar.Layout();
    bar.SetUnselectedColor(0x000000);
    bar.SetSelectedColor(0x000000);
    ZorControl::TFont font = bar.GetFontNoSel();
    font.color = 0xFFFFFF;
    bar.SetFontNoSel(font);
    bar.SetFontSel(font);

    const int width = bar.GetTabWidth();
    // 800 / 13 is 61 in whole pixels, much narrower than the fixture's 212, so the six-character
    // caption is the tightest case.
    ASSERT_EQ(width, 800 / int(std::size(kinds)));
    QImage image(bar.size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    // All tabs are drawn into one image before any pixel is read, because a caption may run into
    // the tab before or after its own.
    for (int index = 0; index < int(std::size(kinds)); ++index)
        tabBar.DrawTab(painter, QRect(index * width, 0, width, bar.height()), index, false);
    painter.end();
    // Between a button and the caption on either side of it lie only the tabs' fill.
    constexpr int gap = 2;
    for (int index = 0; index < int(std::size(kinds)); ++index) {
        SCOPED_TRACE(kinds[index]);
        const QRect button = TKindTabBar::ButtonRect(QRect(index * width, 0, width, bar.height()));
        // Four columns are checked, two on each side of the button. White text in any of them
        // means a caption has come closer than the gap.
        for (const int x : {button.left() - gap, button.left() - 1, button.right() + 1, button.right() + gap})
            for (int y = 0; y < image.height(); ++y)
                EXPECT_EQ(image.pixelColor(x, y), QColor(Qt::black)) << x << ',' << y;
    }
}

// The end of menu loading: empty groups out, the journal replayed, the rows
// built once, and the saved colour and font themes applied.
#include "MenuWindowFixture.h"

namespace menutesting {
namespace {

class OnEndLoadMenuTest : public MenuWindowTest {
protected:
    // The value is passed as text, so tests can also store something that is not a number.
    void SetUserParam(const QString& section, const QString& value)
    {
        userParams->SetParamValue(section, QStringLiteral("ItemIndex"), value, false);
    }
};

TEST_F(OnEndLoadMenuTest, ReplaysBeforeTheOneRebuildThenFinishesTheRowsAndThemes)
{
    SetUserParam(QStringLiteral("ColorTheme"), QStringLiteral("2"));
    SetUserParam(QStringLiteral("FontTheme"), QStringLiteral("1"));
    // Makes the group 自选, adds an entry to it and deletes 资讯. The second record needs the group
    // from the first, so the outcome also depends on the order of replay.
    StoreJournal({{"AddMenu", "自选|短线", "自选|短线", 1},
                  {"Add", "自选|银行", "自选,银行,分类报价,,0", 2},
                  {"Delete", "资讯", "资讯", 4}});
    LoadBaseMenu();

    window->OnEndLoadMenu();

    // The whole list is compared: replayed edits at these levels would rebuild the rows one by one
    // outside loading, yet LoadMenuItem appears once.
    EXPECT_EQ(rows->calls, (QStringList{QStringLiteral("LoadMenuItem"), QStringLiteral("SelectFirstRowTab 1"),
                                        QStringLiteral("EnableCaptionButtons"), QStringLiteral("LoadCustomButtons"),
                                        QStringLiteral("ReloadColorTheme")}));
    EXPECT_EQ(ChildCaptions(QString()),
              (QStringList{QStringLiteral("系统"), QStringLiteral("股票"), QStringLiteral("自选")}));
    // The rows saw three top-level items when they were built, 自选 among them and 资讯 gone, so the
    // replay came before the rebuild.
    EXPECT_EQ(rows->firstRowCount, 3);
    EXPECT_EQ(addresses->entered, (QStringList{QStringLiteral("皮肤设置|2"), QStringLiteral("字体设置|1")}));
    EXPECT_EQ(Messages(window->OperationLog().Lines()).count(QStringLiteral(" 重新加载菜单")), 1);
}

TEST_F(OnEndLoadMenuTest, ASingleFirstRowTabIsLeftUnselected)
{
    // One top-level item gives a first row count of 1, and there is no tab with index 1 to select.
    Loaded(Loaded(nullptr, QStringLiteral("系统")), QStringLiteral("退出"), 300);
    window->OnEndLoadMenu();
    EXPECT_FALSE(rows->calls.contains(QStringLiteral("SelectFirstRowTab 1")));
}

TEST_F(OnEndLoadMenuTest, EmptyGroupsOfTheLoadedMenuGoBeforeTheReplay)
{
    Loaded(nullptr, QStringLiteral("空组"));
    // Only the inner group is empty when the groups are looked at. It goes, and 外组 stays although
    // nothing is left in it.
    Loaded(Loaded(nullptr, QStringLiteral("外组")), QStringLiteral("内空组"));
    // Without children but with an address number, so it is a page and not an empty group.
    Loaded(nullptr, QStringLiteral("页面"), 310);
    Loaded(Loaded(nullptr, QStringLiteral("满组")), QStringLiteral("页"), 311);
    // Empty too, but made by path and not by the loaded menu, so it stays.
    window->MainMenuAddMenu(QStringLiteral("自建"), false);
    StoreJournal({{"Add", "空组|x", "空组,x,p,,0", 2}, {"Add", "页面|y", "页面,y,p,,0", 2}});

    window->OnEndLoadMenu();

    EXPECT_EQ(ChildCaptions(QString()), (QStringList{QStringLiteral("外组"), QStringLiteral("页面"), QStringLiteral("满组"),
                                                     QStringLiteral("自建")}));
    EXPECT_EQ(ChildCaptions(QStringLiteral("外组")), QStringList());
    EXPECT_EQ(ChildCaptions(QStringLiteral("页面")), QStringList{QStringLiteral("y")});
    // The record for 空组 finds its group gone and drops out of the journal; the one for 页面 succeeds
    // and is kept.
    EXPECT_EQ(JournalRecords(), (QList<TJournalRecord>{{"Add", "页面|y", "页面,y,p,,0", 2}}));
}

TEST_F(OnEndLoadMenuTest, TheSavedColourThemeIsAppliedOnlyWhileTheListHasIt)
{
    LoadBaseMenu();
    const struct {
        QString color;
        QString productDefault;
        int themeCount;
        QString font;
        QStringList entered;
    } cases[] = {
        {"2", "", 3, "", {"皮肤设置|2", "字体设置|0"}},
        {"3", "", 3, "2", {"字体设置|2"}},
        {"蓝", "1", 3, "", {"皮肤设置|1", "字体设置|0"}},
        {"", "", 3, "大", {"皮肤设置|0", "字体设置|0"}},
        {"-1", "", 3, "", {"字体设置|0"}},
        {"0", "", 0, "1", {"字体设置|1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.color.toStdString());
        SetUserParam(QStringLiteral("ColorTheme"), c.color);
        SetUserParam(QStringLiteral("FontTheme"), c.font);
        productParams->SetParamValue(QStringLiteral("主系统"), QStringLiteral("默认皮肤颜色"), c.productDefault, false);
        themes->colorSetCount = c.themeCount;
        // All cases share one window and one recorder, so the addresses of the case before have to
        // go first.
        addresses->entered.clear();

        window->OnEndLoadMenu();

        EXPECT_EQ(addresses->entered, c.entered);
    }
}

}  // namespace
}  // namespace menutesting

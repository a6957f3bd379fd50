#include "SectorQuotes/mystocks/QuoteContextMenus.h"

#include "../tabs/TabsFakes.h"
#include "CodeNumFakes.h"
#include "ServiceFakes.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using namespace SectorQuotes;

// Codes by their text: "w…" a warrant, "i…" an index, "b…" a bond, "f…" a
// fund, "q…" a future, "x…" foreign exchange, "h…" Hong Kong, anything else a share.
struct LetterCodes : servicefakes::NullCodeNumServices {
    static bool Is(const QString& code, char16_t letter) { return code.startsWith(letter); }
    bool IsWarrant(const QString& c) override { return Is(c, u'w'); }
    bool IsIndex(const QString& c) override { return Is(c, u'i'); }
    bool IsBond(const QString& c) override { return Is(c, u'b'); }
    bool IsFund(const QString& c) override { return Is(c, u'f'); }
    bool IsFuture(const QString& c) override { return Is(c, u'q'); }
    bool IsForiegnExchange(const QString& c) override { return Is(c, u'x'); }
    bool IsHCode(const QString& c) override { return Is(c, u'h'); }
    QString GetCurCodeNum() override { return current; }
    void SetCurCodeNum(const QString& code) override { current = code; }
    QString current = QStringLiteral("600000");
};

struct FakeMenuHost : TQuoteMenuHost {
    QString FocusedCode() override { return focused; }
    std::optional<QString> CurrentBoardCaption() override { return board; }
    QString ModuleFile() override { return moduleFile; }
    void AddFocusedToGroup(const QString& group) override { calls << QStringLiteral("add ") + group; }
    void DeleteStock() override { calls << QStringLiteral("delete"); }
    void EditMark() override { calls << QStringLiteral("edit"); }
    void OpenDepthF9() override { calls << QStringLiteral("F9"); }
    void OpenF10() override { calls << QStringLiteral("F10"); }

    QString focused = QStringLiteral("600036");
    std::optional<QString> board;
    QString moduleFile;
    QStringList calls;
};

QStringList Captions(const QMenu& menu)
{
    QStringList captions;
    for (const QAction* item : menu.actions())
        captions << (item->isSeparator() ? QStringLiteral("-") : item->text());
    return captions;
}

class QuoteContextMenusTest : public ::testing::Test {
protected:
    QuoteContextMenusTest() { host.moduleFile = modules.Path(); }
    QMenu& GroupsMenu() const { return *menus.Item(QStringLiteral("N3"))->menu<QMenu*>(); }

    std::shared_ptr<LetterCodes> codes = std::make_shared<LetterCodes>();
    std::shared_ptr<servicefakes::RecordingAddressServices> addresses =
        std::make_shared<servicefakes::RecordingAddressServices>();
    servicefakes::Assigned<ZorPlugInterface::ICodeNumServices> assignedCodes{ZorPlugInterface::CodeNumServices, codes};
    servicefakes::Assigned<ZorPlugInterface::IAddressServices> assignedAddresses{ZorPlugInterface::AddressServices,
                                                                                addresses};
    tabstest::ModuleFile modules;
    FakeMenuHost host;
    TQuoteContextMenus menus{host, nullptr};
};

TEST_F(QuoteContextMenusTest, UserModuleBoardsDeleteAndAddOtherBoardsFileIntoGroups)
{
    EXPECT_EQ(Captions(menus.ppm_ZXG()),
              (QStringList{"画面切换", "-", "删除股票", "添加股票", "编辑标记", "-", "资金统计", "深度F9", "个股F10",
                           "-", "沪深A股", "大盘走势", "-", "大盘导航", "行业分析", "个股诊断"}));
    EXPECT_FALSE(menus.Item(QStringLiteral("mnEdit"))->isVisible());
    EXPECT_EQ(Captions(menus.ppmItem()),
              (QStringList{"画面切换", "-", "添加到我的股票", "-", "资金统计", "深度F9", "个股F10", "-", "沪深A股",
                           "大盘走势", "-", "大盘导航", "行业分析", "个股诊断"}));
    EXPECT_EQ(Captions(GroupsMenu()), (QStringList{"我的自选", "我的持仓", "新建板块"}));
    EXPECT_EQ(Captions(menus.ppm_ZDY()), QStringList{"从自定义板块中删除"});
    const QMenu& pages = *menus.ppmItem().actions()[0]->menu<QMenu*>();
    EXPECT_EQ(Captions(pages), (QStringList{"分时线", "K线", "分类报价"}));
    EXPECT_FALSE(pages.actions()[2]->isEnabled());
}

TEST_F(QuoteContextMenusTest, UserModulesHaveTheirOwnMenuOtherBoardsOneWhenASecurityIsFocused)
{
    const std::vector<std::tuple<int, bool, QMenu*>> cases{
        {10001, false, &menus.ppm_ZXG()}, {19000, true, &menus.ppm_ZXG()}, {1000, true, &menus.ppmItem()},
        {1100, true, &menus.ppmItem()},   {100001, true, &menus.ppmItem()}, {19001, false, nullptr},
        {101, false, nullptr}};
    for (const auto& [tag, focused, menu] : cases)
        EXPECT_EQ(menus.MenuForBoard(tag, focused), menu) << tag;
}

TEST_F(QuoteContextMenusTest, IndexItemsComeByMarketBetweenSeparators)
{
    const QMenu& indexes = *menus.ppm_ZXG().actions()[11]->menu<QMenu*>();
    EXPECT_EQ(Captions(indexes),
              (QStringList{"上证180", "上证综指", "上证A股走势", "上证B股走势", "上证50", "上证基金指数", "上证红利指数",
                           "-", "深证100", "深证成指", "深证综指", "深证A股", "深证B股", "-", "上证新综指数",
                           "沪深300指数", "中小企业指数"}));
    indexes.actions()[9]->trigger();
    EXPECT_EQ(codes->current, "1399001");
    EXPECT_EQ(addresses->entered, QStringList{"K线走势|"});
}

TEST_F(QuoteContextMenusTest, DepthIsOfferedOnlyForKindsWithAnInformationPage)
{
    const std::vector<std::pair<const char*, bool>> cases{{"w1", false}, {"i1", false}, {"b1", false},
                                                          {"600000", true}, {"f1", true}, {"q1", true},
                                                          {"x1", true},   {"h1", true}};
    addresses->known = {"个股资讯", "基金资讯", "期货资讯", "外汇资讯", "港股资讯"};
    for (const auto& [code, enabled] : cases) {
        host.focused = QString::fromUtf8(code);
        menus.ppmItemPopup();
        EXPECT_EQ(menus.Item(QStringLiteral("F91"))->isEnabled(), enabled) << code;
    }
}

// Until a package registers a page, the items leading to it are disabled;
// F10 is a key, which leads nowhere while no hot key reaches a page.
TEST_F(QuoteContextMenusTest, ItemsOfPagesNoPackageRegisteredAreDisabled)
{
    const auto enabled = [](QMenu& menu, const QStringList& names) {
        QStringList shown;
        for (const QString& name : names)
            if (menu.findChild<QAction*>(name)->isEnabled())
                shown << name;
        return shown;
    };
    const QStringList item{"FundStat", "F91", "F101", "Navigation", "Industry", "Diagnosis"};
    const QStringList zxg{"FundStat", "ZXGF9", "ZXGF10", "Navigation", "Industry", "Diagnosis"};
    menus.ppmItemPopup();
    menus.ppm_ZXGPopup();
    EXPECT_EQ(enabled(menus.ppmItem(), item), QStringList{});
    EXPECT_EQ(enabled(menus.ppm_ZXG(), zxg), QStringList{});

    addresses->known = {"资金统计", "个股资讯", "大盘导航", "行业分析首页", "个股诊断"};
    menus.ppmItemPopup();
    menus.ppm_ZXGPopup();
    EXPECT_EQ(enabled(menus.ppmItem(), item), (QStringList{"FundStat", "F91", "Navigation", "Industry", "Diagnosis"}));
    EXPECT_EQ(enabled(menus.ppm_ZXG(), zxg), (QStringList{"FundStat", "ZXGF9", "Navigation", "Industry", "Diagnosis"}));
}

TEST_F(QuoteContextMenusTest, IndicesAndHongKongCodesCannotJoinAGroup)
{
    for (const auto& [code, visible] : std::vector<std::pair<const char*, bool>>{{"i1", false}, {"h1", false}, {"f1", true}}) {
        host.focused = QString::fromUtf8(code);
        menus.ppmItemPopup();
        EXPECT_EQ(menus.Item(QStringLiteral("N3"))->isVisible(), visible) << code;
    }
}

TEST_F(QuoteContextMenusTest, ModulesFromTheFourthStandBetweenHoldingsAndNewBoard)
{
    modules.WriteModules(7);
    menus.ppmItemPopup();
    EXPECT_EQ(Captions(GroupsMenu()), (QStringList{"我的自选", "我的持仓", "模块4", "模块5", "模块6", "模块7", "新建板块"}));
    menus.ppmItemPopup();
    EXPECT_EQ(GroupsMenu().actions().size(), 7);
    GroupsMenu().actions()[3]->trigger();
    GroupsMenu().actions()[0]->trigger();
    EXPECT_EQ(host.calls, (QStringList{"add group5", "add OptionalStock"}));

    modules.WriteModules(3);
    menus.ppmItemPopup();
    EXPECT_EQ(Captions(GroupsMenu()), (QStringList{"我的自选", "我的持仓", "新建板块"}));
}

TEST_F(QuoteContextMenusTest, AddingStocksIsForEveryBoardButTheLatestFocus)
{
    host.board = QStringLiteral("最新关注");
    menus.ppm_ZXGPopup();
    EXPECT_FALSE(menus.Item(QStringLiteral("mnSelfSelMana"))->isEnabled());
    host.board = QStringLiteral("科技");
    menus.ppm_ZXGPopup();
    EXPECT_TRUE(menus.Item(QStringLiteral("mnSelfSelMana"))->isEnabled());
    menus.Item(QStringLiteral("mnSelfSelMana"))->trigger();
    EXPECT_EQ(addresses->entered, QStringList{"添加自选股|科技"});
}

TEST_F(QuoteContextMenusTest, SeparatorsTakeTheThemesColourAtPopUp)
{
    menus.ppmItemPopup();
    EXPECT_TRUE(menus.ppmItem().styleSheet().isEmpty());
    menus.SetSeparationLine(QColor(0x12, 0x34, 0x56));
    menus.ppmItemPopup();
    menus.ppm_ZXGPopup();
    EXPECT_TRUE(menus.ppmItem().styleSheet().contains(QStringLiteral("#123456")));
    EXPECT_TRUE(menus.ppm_ZXG().styleSheet().contains(QStringLiteral("#123456")));
}

TEST_F(QuoteContextMenusTest, CommandsReachTheFormAndThePages)
{
    for (const char* name : {"mnDel", "N7", "F91", "F101", "FundStat", "HSAG", "Diagnosis", "N6"})
        menus.Item(QString::fromLatin1(name))->trigger();
    EXPECT_EQ(host.calls, (QStringList{"delete", "delete", "F9", "F10"}));
    EXPECT_EQ(addresses->entered,
              (QStringList{"资金统计|600000", "分类报价|沪深Ａ股", "个股诊断|", "自定义板块|"}));
    EXPECT_EQ(codes->current, "600036");
}

// The menus are their owner's children: whichever of the two goes first, each
// menu is deleted exactly once.
TEST(QuoteContextMenusLifetimeTest, TheMenusGoWithTheirOwnerOrWithTheMenusObject)
{
    FakeMenuHost host;
    for (const bool ownerFirst : {true, false}) {
        auto owner = std::make_unique<QWidget>();
        auto menus = std::make_unique<TQuoteContextMenus>(host, owner.get());
        const QPointer<QMenu> item(&menus->ppmItem());
        EXPECT_EQ(item->parent(), owner.get());
        if (ownerFirst)
            owner.reset();
        menus.reset();
        EXPECT_TRUE(item.isNull()) << ownerFirst;
        EXPECT_TRUE(!owner || owner->findChildren<QMenu*>().isEmpty()) << ownerFirst;
    }
}

}  // namespace

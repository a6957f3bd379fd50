/*
 * Builds the quote table's context menus and brings them up to date each time they open. The fixed
 * items are created once in the constructor; the popup handlers then set what depends on the
 * focused security, the current board and the registered addresses. A chosen item either calls the
 * host, which does the work on the table and its groups, or enters a named address through the
 * address service. Codes and captions are asked for at the click, not when the menu is built.
 */
#include "SectorQuotes/mystocks/QuoteContextMenus.h"

#include "SectorQuotes/mystocks/MyStockCommands.h"
#include "SectorQuotes/tabs/BoardItems.h"
#include "SectorQuotes/tabs/UserModules.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/ui/SecurityMenus.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include <optional>

namespace SectorQuotes {

using ZorPlugInterface::CodeNumServices;

namespace {

// Modules at positions 0 to 2 of the list get no item of their own. ppmItemPopup also derives the
// insertion place from the position, so this value and the number of fixed items in the group menu
// belong together.
constexpr int QuoteMenusFirstListedModule = 3;

void QuoteMenusEnter(const QString& address, const QString& param = {})
{
    if (const auto addresses = ZorPlugInterface::AddressServices.get())
        addresses->EnterAddressByName(address, param);
}

void QuoteMenusSetCurrentCode(const QString& codeNum)
{
    if (const auto codes = CodeNumServices.get())
        codes->SetCurCodeNum(codeNum);
}

QString QuoteMenusCurrentCode()
{
    const auto codes = CodeNumServices.get();
    return codes ? codes->GetCurCodeNum() : QString();
}

QString QuoteMenusIndustryOf(const QString& codeNum)
{
    const auto codes = CodeNumServices.get();
    return codes ? codes->GetNBoardFromCodeNum(codeNum.toInt()) : QString();
}

// Index, international index, Hong Kong and A+H codes cannot join the user's groups.
bool QuoteMenusMayJoinGroups(const QString& codeNum)
{
    const auto codes = CodeNumServices.get();
    // Without the code service nothing can be ruled out, so the code is let through.
    return !codes || !(codes->IsInternationalIndex(codeNum) || codes->IsIndex(codeNum) || codes->IsHCode(codeNum) ||
                       codes->IsAHCode(codeNum));
}

}  // namespace

TQuoteContextMenus::TQuoteContextMenus(TQuoteMenuHost& host, QWidget* owner)
    : host_(host), zxg_(new QMenu(owner)), item_(new QMenu(owner)), zdy_(new QMenu(owner))
{
    zxg_->setObjectName(QStringLiteral("ppm_ZXG"));
    item_->setObjectName(QStringLiteral("ppmItem"));
    zdy_->setObjectName(QStringLiteral("ppm_ZDY"));
    buildZxg();
    buildItem();
    add(*zdy_, "N7", QStringLiteral("从自定义板块中删除"), [this] { host_.DeleteStock(); });
    // Only these two menus are refreshed on opening; ppm_ZDY has a single fixed item.
    QObject::connect(zxg_, &QMenu::aboutToShow, zxg_, [this] { ppm_ZXGPopup(); });
    QObject::connect(item_, &QMenu::aboutToShow, item_, [this] { ppmItemPopup(); });
}

// The menus are children of owner, but their handlers capture this object, so they must not
// outlive it.
TQuoteContextMenus::~TQuoteContextMenus()
{
    delete zxg_.data();
    delete item_.data();
    delete zdy_.data();
}

QMenu& TQuoteContextMenus::ppm_ZXG() const { return *zxg_; }

QMenu& TQuoteContextMenus::ppmItem() const { return *item_; }

QMenu& TQuoteContextMenus::ppm_ZDY() const { return *zdy_; }

QAction* TQuoteContextMenus::add(QMenu& menu, const char* name, const QString& caption, std::function<void()> run)
{
    QAction* item = menu.addAction(caption);
    item->setObjectName(QString::fromLatin1(name));
    // An empty run leaves the item without a handler. The menu is the connection's context, so the
    // connection ends with it.
    if (run)
        QObject::connect(item, &QAction::triggered, &menu, std::move(run));
    return item;
}

void TQuoteContextMenus::addSwitchMenu(QMenu& menu)
{
    QMenu* pages = menu.addMenu(QStringLiteral("画面切换"));
    pages->menuAction()->setObjectName(QStringLiteral("N1"));
    add(*pages, "N2", QStringLiteral("分时线"), [] { QuoteMenusEnter(QStringLiteral("分时走势")); });
    add(*pages, "N8", QStringLiteral("K线"), [] { QuoteMenusEnter(QStringLiteral("K线走势")); });
    // This entry has no handler and is disabled for good; enableTail does not touch it.
    add(*pages, "N9", QStringLiteral("分类报价"), {})->setEnabled(false);
    menu.addSeparator();
}

void TQuoteContextMenus::buildZxg()
{
    addSwitchMenu(*zxg_);
    add(*zxg_, "mnDel", QStringLiteral("删除股票"), [this] { host_.DeleteStock(); });
    add(*zxg_, "mnSelfSelMana", QStringLiteral("添加股票"), [this] {
        // Without a current board the address is entered with an empty parameter.
        QuoteMenusEnter(QStringLiteral("添加自选股"), host_.CurrentBoardCaption().value_or(QString()));
    });
    add(*zxg_, "mnEdit", QStringLiteral("编辑标记"), [this] { host_.EditMark(); })->setVisible(false);
    zxg_->addSeparator();
    addTail(*zxg_, "ZXGF9", "ZXGF10");
}

void TQuoteContextMenus::buildItem()
{
    addSwitchMenu(*item_);
    QMenu* groups = item_->addMenu(QStringLiteral("添加到我的股票"));
    groups->menuAction()->setObjectName(QStringLiteral("N3"));
    add(*groups, "N4", QStringLiteral("我的自选"), [this] { host_.AddFocusedToGroup(MyStocksGroup); });
    add(*groups, "N5", QStringLiteral("我的持仓"), [this] { host_.AddFocusedToGroup(MyHoldingsGroup); });
    add(*groups, "N6", QStringLiteral("新建板块"), [] { QuoteMenusEnter(QStringLiteral("自定义板块")); });
    item_->addSeparator();
    addTail(*item_, "F91", "F101");
}

// The items both menus end with: statistics, depth and F10, the market pages and the indices.
void TQuoteContextMenus::addTail(QMenu& menu, const char* depthName, const char* f10Name)
{
    // This page gets the terminal's current code, whereas the industry and diagnosis items below
    // use the focused row's.
    add(menu, "FundStat", QStringLiteral("资金统计"), [] { QuoteMenusEnter(QStringLiteral("资金统计"), QuoteMenusCurrentCode()); });
    add(menu, depthName, QStringLiteral("深度F9"), [this] { host_.OpenDepthF9(); });
    add(menu, f10Name, QStringLiteral("个股F10"), [this] { host_.OpenF10(); });
    menu.addSeparator();
    add(menu, "HSAG", QStringLiteral("沪深A股"), [] { QuoteMenusEnter(QStringLiteral("分类报价"), QStringLiteral("沪深Ａ股")); });
    QMenu* indexes = menu.addMenu(QStringLiteral("大盘走势"));
    std::optional<ZorPlugInterface::TIndexMenuItem::TMarket> market;
    for (const auto& index : ZorPlugInterface::IndexMenuItems()) {
        // A separator goes in only where the market changes from the previous entry, so markets X,
        // X, Y give one line before Y and none at the top.
        if (market && *market != index.market)
            indexes->addSeparator();
        market = index.market;
        // The code number is copied into the handler because index ends with its loop pass.
        QAction* item = add(*indexes, index.name, QString::fromUtf16(index.caption),
                            [codeNum = index.codeNum] { ChangeToIndex(codeNum); });
        item->setData(index.codeNum);
    }
    menu.addSeparator();
    add(menu, "Navigation", QStringLiteral("大盘导航"), [] { QuoteMenusEnter(QStringLiteral("大盘导航")); });
    add(menu, "Industry", QStringLiteral("行业分析"), [this] {
        QuoteMenusEnter(QStringLiteral("行业分析首页"), QuoteMenusIndustryOf(host_.FocusedCode()));
    });
    add(menu, "Diagnosis", QStringLiteral("个股诊断"), [this] {
        // The address is entered without a parameter, so the current code has to be set first.
        QuoteMenusSetCurrentCode(host_.FocusedCode());
        QuoteMenusEnter(QStringLiteral("个股诊断"));
    });
}

// A user module's board gets its menu even with no security focused, so stocks can be added to an
// empty board. Elsewhere a null result means there is no menu to show.
QMenu* TQuoteContextMenus::MenuForBoard(int boardTag, bool securityFocused) const
{
    if (boardTag >= FirstUserModuleTag && boardTag <= LastUserModuleTag)
        return zxg_;
    return securityFocused ? item_.data() : nullptr;
}

// The menus are searched in a fixed order. A name used in several, such as "FundStat", therefore
// yields the ppm_ZXG item; code that means a particular menu must search that menu itself.
QAction* TQuoteContextMenus::Item(const QString& name) const
{
    for (const QMenu* menu : {zxg_.data(), item_.data(), zdy_.data()})
        if (auto* item = menu->findChild<QAction*>(name))
            return item;
    return nullptr;
}

void TQuoteContextMenus::ChangeToIndex(int codeNum)
{
    QuoteMenusSetCurrentCode(QString::number(codeNum));
    QuoteMenusEnter(QStringLiteral("K线走势"));
}

void TQuoteContextMenus::ppmItemPopup()
{
    const QString focused = host_.FocusedCode();
    QAction* groupsItem = item_->findChild<QAction*>(QStringLiteral("N3"));
    // The whole submenu disappears for codes that may not join a group, though its module items
    // are still rebuilt below.
    groupsItem->setVisible(QuoteMenusMayJoinGroups(focused));
    enableTail(*item_, "F91", "F101");

    QMenu& groups = *groupsItem->menu<QMenu*>();
    // Removes the module items of the previous opening, which would otherwise pile up. The loop
    // runs over a copy of the action list, so deleting inside it is fine, and the fixed items
    // carry no data and stay.
    for (QAction* item : groups.actions())
        if (item->data().toInt() == ModuleItemTag)
            delete item;
    // The file is read at each opening, so boards created or renamed since then appear.
    const TDefineModuleList modules = ReadDefineModuleList(host_.ModuleFile());
    for (std::size_t position = QuoteMenusFirstListedModule; position < modules.size(); ++position) {
        const TDefineModule& module = modules[position];
        auto* item = new QAction(module.ModuleName, &groups);
        item->setData(ModuleItemTag);
        // The module's group file: its name may have changed since the group was made.
        const QString group = module.ShortName.isEmpty() ? module.ModuleName : module.ShortName;
        // The group name is captured by value, since modules is gone by the time the item is
        // clicked.
        QObject::connect(item, &QAction::triggered, &groups, [this, group] { host_.AddFocusedToGroup(group); });
        // Keeps the modules in list order between N5 and N6. Position 3 goes before action 2,
        // which is N6; position 4 then goes before action 3, which is N6 again after the first
        // insertion.
        groups.insertAction(groups.actions().value(int(position) - 1), item);
    }
    colour(*item_);
}

void TQuoteContextMenus::ppm_ZXGPopup()
{
    enableTail(*zxg_, "ZXGF9", "ZXGF10");
    // Adding stocks is disabled on this one board. Without a current board the item keeps the
    // state of the last opening.
    if (const auto caption = host_.CurrentBoardCaption())
        Item(QStringLiteral("mnSelfSelMana"))->setEnabled(*caption != QStringLiteral("最新关注"));
    colour(*zxg_);
}

void TQuoteContextMenus::enableTail(QMenu& menu, const char* depthName, const char* f10Name) const
{
    using ZorPlugInterface::MenuAddressRegistered;
    // The lookup is limited to the given menu because both menus share most tail names. Each name
    // must exist there, as the result is used without a test.
    const auto enable = [&menu](const char* name, bool enabled) {
        menu.findChild<QAction*>(QString::fromLatin1(name))->setEnabled(enabled);
    };
    // The depth page's address depends on the kind of the focused code, so its item may change
    // state from row to row.
    const int codeKind = ZorPlugInterface::MenuCodeKind(host_.FocusedCode());
    enable(depthName, MenuAddressRegistered(ZorPlugInterface::DepthInfoAddress(codeKind)));
    // F10 is reached through its key, so the key's target is tested instead of an address name.
    enable(f10Name, ZorPlugInterface::MenuKeyReachesAddress(ZorPlugInterface::MenuKeyF10));
    enable("FundStat", MenuAddressRegistered(QStringLiteral("资金统计")));
    enable("Navigation", MenuAddressRegistered(QStringLiteral("大盘导航")));
    enable("Industry", MenuAddressRegistered(QStringLiteral("行业分析首页")));
    enable("Diagnosis", MenuAddressRegistered(QStringLiteral("个股诊断")));
}

void TQuoteContextMenus::colour(QMenu& menu) const
{
    // Until a valid separator colour is set, the menu keeps its present style.
    if (separationLine_.isValid())
        menu.setStyleSheet(
            QStringLiteral("QMenu::separator { height: 1px; background: %1; }").arg(separationLine_.name()));
}

}  // namespace SectorQuotes

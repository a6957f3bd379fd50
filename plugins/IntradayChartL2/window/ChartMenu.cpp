/*
 * Builds the chart's context menu once and brings its ticks, enabled states and changing submenus
 * up to date each time it is about to open. Items are found by object name, so the names given
 * while building are the link between construction, preparation and commands. A click runs a
 * handler that enters a page or chart command through the address service, calls the window, or
 * changes the chart data directly. The code groups offered here are read and saved through the
 * window, and SaveMyFocus keeps the recent-focus group that the last submenu lists.
 */
#include "IntradayChartL2/window/ChartMenu.h"

#include "IntradayChartL2/commands/GraphCommands.h"
#include "IntradayChartL2/package/PageItems.h"
#include "IntradayChartL2/package/PageSwitch.h"
#include "IntradayChartL2/parts/ChartMenuWindow.h"
#include "IntradayChartL2/parts/ChartParts.h"
#include "IntradayChartL2/window/CodeChange.h"

#include "ZorControl/kline/vcl/KLineVcl.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/ui/SecurityMenus.h"
#include "ZorShare100/SendKeys.h"
#include "QuoteStore/module/QuoteStore.h"
#include "classlib/Gbk.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QMenu>

#include <algorithm>
#include <array>

namespace IntradayChartL2 {

using ZorPlugInterface::AddressServices;
using ZorPlugInterface::CodeNumServices;

namespace {

// Limits what the submenu shows; how many codes the group may hold is set by the window's
// GroupLimit.
constexpr int MenuRecentFocusCount = 10;
// Marks the items fillUserModules adds, so the next opening can remove just those; the fixed items
// of that submenu read as 0.
constexpr int MenuUserModuleTag = 1000;
const QString MenuRecentFocusGroup = QStringLiteral("ZXGZ");

// Codes of these market types are kept out of the user's groups and out of the recent focus.
bool MenuIsIndexMarket(int marketType) { return marketType == 9 || marketType == 19; }

void MenuEnterByName(const QString& name, const QString& param)
{
    if (const auto addresses = AddressServices.get())
        addresses->EnterAddressByName(name, param);
}

void MenuEnterByNo(const ZorPlugInterface::IAddressItemPtr& item, const QString& param)
{
    if (const auto addresses = AddressServices.get())
        addresses->EnterAddressByNo(AddressNoOf(item), param);
}

// The chart commands the menu runs by their address names.
void MenuRunFQ(const QString& method) { MenuEnterByName(QStringLiteral("复权"), method); }

// Empty without the code service; the handlers that need a number then stop at toInt.
QString MenuCurrentCode()
{
    const auto codes = CodeNumServices.get();
    return codes ? codes->GetCurCodeNum() : QString();
}

// Left-justified to width bytes of the GBK code page, as the user's names are measured.
QString MenuPadded(const QString& text, int width)
{
    // Counts bytes, not characters: a name of two Chinese characters takes 4 bytes, so a width of
    // 10 adds 6 spaces. Text that already fills the width is returned whole, never cut.
    const auto bytes = classlib::toGbk(text).size();
    return bytes >= width ? text : text + QString(width - bytes, QLatin1Char(' '));
}

// An item without data gives 0.
int MenuTag(const QAction& item) { return item.data().toInt(); }

// The design name of an item the pages and commands set.
const char* MenuItemName(TChartMenuItem item)
{
    // Each name returned here must be one that the build methods give to an item, because the
    // caller dereferences what the lookup finds.
    switch (item) {
    case TChartMenuItem::N1: return "N1";
    case TChartMenuItem::N36: return "N36";
    case TChartMenuItem::N39: return "N39";
    case TChartMenuItem::N43: return "N43";
    case TChartMenuItem::N46: return "N46";
    case TChartMenuItem::N7: return "N7";
    case TChartMenuItem::N8: return "N8";
    case TChartMenuItem::N10: return "N10";
    case TChartMenuItem::N78: return "N78";
    case TChartMenuItem::AddWarrant: return "N45";
    case TChartMenuItem::AddIndex: return "N44";
    case TChartMenuItem::N40: return "N40";
    }
    return "";
}

}  // namespace

QString RecentFocusCaption(int codeNum, const QString& name)
{
    // Codes up to 3000000 show their last six digits, padded with zeros: 1000001 gives "000001"
    // and 600000 stays as it is. Above that the rest after 3000000 is shown with five digits, so
    // 3000700 gives "HK00700".
    const QString code = codeNum <= 3000000 ? QStringLiteral("%1").arg(codeNum % 1000000, 6, 10, QLatin1Char('0'))
                                            : QStringLiteral("HK%1").arg(codeNum % 3000000, 5, 10, QLatin1Char('0'));
    return MenuPadded(name, 10) + MenuPadded(code, 8);
}

// Moves code to the front of the list, or puts it there if new, and returns nothing when the list
// would stay the same, which spares the caller a save. With a limit of 3, {1,2,3} and code 2 give
// {2,1,3}, code 4 gives {4,1,2}, and code 1 gives no value.
std::optional<std::vector<int>> RecentFocusAfter(std::vector<int> codes, int code, int limit)
{
    const auto before = codes;
    const auto found = std::ranges::find(codes, code);
    if (found != codes.end())
        codes.erase(found);
    else if (int(codes.size()) >= limit && !codes.empty())
        codes.pop_back();
    codes.insert(codes.begin(), code);
    if (codes == before)
        return std::nullopt;
    return codes;
}

// Both menus are children of owner, which deletes them. The connections made in build capture
// this, so this object must live as long as the menu can be used.
TChartMenu::TChartMenu(const TChartParts& parts, IChartMenuWindow& window, QWidget& owner)
    : parts_(parts), window_(window), historyPM_(new QMenu(&owner)), ppmHistoryStat_(new QMenu(&owner))
{
    historyPM_->setObjectName(QStringLiteral("HistoryPM"));
    ppmHistoryStat_->setObjectName(QStringLiteral("ppmHistoryStat"));
    build();
}

TChartMenu::~TChartMenu() = default;

QAction* TChartMenu::Item(const QString& name) const
{
    // Searches the whole tree below the menu, submenus included, and gives null for an unknown
    // name. Most callers dereference the result at once, so renaming an item in the build methods
    // means changing it everywhere it is looked up.
    return historyPM_->findChild<QAction*>(name);
}

QAction& TChartMenu::Item(TChartMenuItem item) const
{
    return *Item(QString::fromLatin1(MenuItemName(item)));
}

// --- Building ---

QMenu* TChartMenu::submenu(const char* name, const QString& caption)
{
    auto* menu = new QMenu(caption, historyPM_);
    menu->setObjectName(QString::fromLatin1(name));
    // The submenu and its action share one name. Item searches for a QAction and so finds the
    // action; calling menu() on it leads on to the submenu.
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    historyPM_->addMenu(menu);
    return menu;
}

QAction* TChartMenu::add(QMenu& menu, const char* name, const QString& caption, void (TChartMenu::*handler)())
{
    // The parent is the top menu even for a submenu's item, because QMenu::addAction with a ready
    // action does not take ownership. As the context of the connection the top menu also ends it
    // when destroyed.
    auto* action = new QAction(caption, historyPM_);
    action->setObjectName(QString::fromLatin1(name));
    QObject::connect(action, &QAction::triggered, historyPM_, [this, handler] { (this->*handler)(); });
    menu.addAction(action);
    return action;
}

QAction* TChartMenu::add(QMenu& menu, const char* name, const QString& caption, int tag,
                         void (TChartMenu::*handler)(QAction&))
{
    auto* action = new QAction(caption, historyPM_);
    action->setObjectName(QString::fromLatin1(name));
    action->setData(tag);
    // The handler gets the action itself, so that one handler can serve several items and tell
    // them apart by tag or name.
    QObject::connect(action, &QAction::triggered, historyPM_, [this, handler, action] { (this->*handler)(*action); });
    menu.addAction(action);
    return action;
}

namespace {

// A radio group of the items, with the one of ticked ticked (none for -1).
void MenuRadio(QMenu& owner, std::initializer_list<QAction*> items, int ticked)
{
    // An action group is exclusive by default, so ticking one item clears the one ticked before.
    auto* group = new QActionGroup(&owner);
    for (QAction* item : items) {
        item->setCheckable(true);
        group->addAction(item);
    }
    // ticked is a position in the list, not a tag: the display modes pass 1 to tick K2, whose tag
    // is 0.
    if (ticked >= 0)
        std::data(items)[ticked]->setChecked(true);
}

}  // namespace

void TChartMenu::build()
{
    // Each builder appends to the top menu, so the order of these calls is the order the user
    // sees.
    buildSwitchAndGroups();
    buildOverlaysAndDays();
    buildKLineItems();
    buildTail();
    // Connected to the top menu's opening, so the state is read from the chart afresh each time
    // and need not be tracked in between.
    QObject::connect(historyPM_, &QMenu::aboutToShow, historyPM_, [this] { HistoryPMPopup(); });
}

void TChartMenu::buildSwitchAndGroups()
{
    QMenu& pages = *submenu("N49", QStringLiteral("画面切换"));
    add(pages, "N17", QStringLiteral("分时走势图"), &TChartMenu::N17Click);
    // Shares its handler with N17: the handler goes to whichever page is not shown, and
    // prepareKLineItems enables only the matching one of the two.
    add(pages, "N14", QStringLiteral("K线分析图"), &TChartMenu::N17Click);
    add(pages, "N18", QStringLiteral("分类报价"), &TChartMenu::N18Click);

    QMenu& groups = *submenu("N46", QStringLiteral("添加到我的股票"));
    // The tag 0 keeps this item and the next from being removed with the user's own groups;
    // N47Click tells them apart by name.
    add(groups, "N47", QStringLiteral("我的自选"), 0, &TChartMenu::N47Click);
    add(groups, "N31", QStringLiteral("我的持仓"), 0, &TChartMenu::N47Click);
    add(groups, "N48", QStringLiteral("新建板块"), &TChartMenu::N48Click);
}

void TChartMenu::buildOverlaysAndDays()
{
    QMenu& overlays = *submenu("N39", QStringLiteral("叠加证券"));
    // Ties an item directly to a routine of the window, with no handler of this class between.
    // These actions belong to the submenu but are still found by Item, which searches all levels.
    const auto call = [&](const char* name, const QString& caption, void (IChartMenuWindow::*routine)()) {
        auto* action = overlays.addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        QObject::connect(action, &QAction::triggered, historyPM_, [this, routine] { (window_.*routine)(); });
    };
    call("N40", QStringLiteral("叠加指定证券"), &IChartMenuWindow::N40Click);
    call("N44", QStringLiteral("叠加对应大盘"), &IChartMenuWindow::N44Click);
    call("N45", QStringLiteral("叠加对应权证"), &IChartMenuWindow::N45Click);
    call("N43", QStringLiteral("删除叠加品种"), &IChartMenuWindow::N43Click);

    QMenu& days = *submenu("N1", QStringLiteral("多日分时走势图"));
    auto* group = new QActionGroup(&days);
    // A tag stands for one day less than the item shows: tag 0 is the current day, tag 4 is named
    // "N5d" and shows five days. The ending "d" keeps these names apart from items such as N5 in
    // the period submenu.
    for (int tag = 0; tag <= 9; ++tag) {
        const QString caption = tag == 0 ? QStringLiteral("当日分时图") : QStringLiteral("最近%1日").arg(tag + 1);
        const QString name = tag == 0 ? QStringLiteral("N36") : QStringLiteral("N%1d").arg(tag + 1);
        auto* action = days.addAction(caption);
        action->setObjectName(name);
        action->setData(tag);
        action->setCheckable(true);
        action->setChecked(tag == 0);
        group->addAction(action);
        // The second argument tells the window whether the chart already shows the number of days
        // that was clicked.
        QObject::connect(action, &QAction::triggered, historyPM_, [this, tag] { window_.N36Click(tag, parts_.MinuteVcl1->GetMinuteGraphDays() == tag + 1); });
    }
    auto* rangeBigOrders = historyPM_->addAction(QStringLiteral("区域大单统计"));
    rangeBigOrders->setObjectName(QStringLiteral("N34"));
    QObject::connect(rangeBigOrders, &QAction::triggered, historyPM_, [this] { N34Click(); });
}

void TChartMenu::buildKLineItems()
{
    QMenu& periods = *submenu("miHisPeriod", QStringLiteral("分析周期"));
    QObject::connect(&periods, &QMenu::aboutToShow, historyPM_, [this] { miHisPeriodClick(); });
    // The items must stay in the order of their tags 1 to 7, because periodItem finds a period by
    // its position in this submenu.
    MenuRadio(periods,
              {add(periods, "N4", QStringLiteral("日线"), 1, &TChartMenu::N4Click),
               add(periods, "N5", QStringLiteral("周线"), 2, &TChartMenu::N4Click),
               add(periods, "N6", QStringLiteral("月线"), 3, &TChartMenu::N4Click),
               add(periods, "N101", QStringLiteral("5分钟线"), 4, &TChartMenu::N4Click),
               add(periods, "N151", QStringLiteral("15分钟线"), 5, &TChartMenu::N4Click),
               add(periods, "N301", QStringLiteral("30分钟线"), 6, &TChartMenu::N4Click),
               add(periods, "N601", QStringLiteral("60分钟线"), 7, &TChartMenu::N4Click)},
              0);

    QMenu& quan = *submenu("N2", QStringLiteral("复权处理"));
    MenuRadio(quan,
              {add(quan, "N8", QStringLiteral("前复权  Ctrl+V"), &TChartMenu::N8Click),
               add(quan, "N7", QStringLiteral("后复权  Ctrl+B"), &TChartMenu::N7Click),
               add(quan, "N78", QStringLiteral("定点复权  Ctrl+N"), &TChartMenu::N78Click)},
              -1);
    // Stands outside the radio group of the other three, so ticking it does not clear them;
    // SetFQCheck sets all four marks together.
    QAction* none = add(quan, "N10", QStringLiteral("不复权"), &TChartMenu::N10Click);
    none->setCheckable(true);
    none->setChecked(true);

    QMenu& types = *submenu("N3", QStringLiteral("主图类型"));
    QObject::connect(&types, &QMenu::aboutToShow, historyPM_, [this] { N3Click(); });
    MenuRadio(types,
              {add(types, "N11", QStringLiteral("蜡烛线"), 0, &TChartMenu::N11Click),
               add(types, "N12", QStringLiteral("美国线"), 1, &TChartMenu::N11Click),
               add(types, "N13", QStringLiteral("走势线"), 2, &TChartMenu::N11Click)},
              0);

    QMenu& modes = *submenu("N32", QStringLiteral("显示模式"));
    QObject::connect(&modes, &QMenu::aboutToShow, historyPM_, [this] { N32Click(); });
    // Menu order and tag order differ here: the first item has tag 1 and the second tag 0.
    // N32Click keeps its own table in tag order for this reason.
    MenuRadio(modes,
              {add(modes, "K1", QStringLiteral("K线+量"), 1, &TChartMenu::K1Click),
               add(modes, "K2", QStringLiteral("K线+量+指标"), 0, &TChartMenu::K1Click),
               add(modes, "K3", QStringLiteral("K线"), 2, &TChartMenu::K1Click),
               add(modes, "K4", QStringLiteral("K线+指标"), 3, &TChartMenu::K1Click),
               add(modes, "N33", QStringLiteral("指标"), 4, &TChartMenu::K1Click)},
              1);

    // Being checkable, the item flips its mark on each click by itself; miMultKLineClick sets it
    // to the real state afterwards.
    add(*historyPM_, "miMultKLine", QStringLiteral("K线组合"), &TChartMenu::miMultKLineClick)->setCheckable(true);
}

void TChartMenu::buildTail()
{
    add(*historyPM_, "miFundStat", QStringLiteral("资金统计"), &TChartMenu::miFundStatClick);
    add(*historyPM_, "F91", QStringLiteral("深度F9"), &TChartMenu::F91Click);
    add(*historyPM_, "N29", QStringLiteral("个股F10"), &TChartMenu::N29Click);
    for (const auto& [name, caption, routine] :
         {std::tuple{"N15", QStringLiteral("上只股票"), &IChartMenuWindow::N15Click},
          std::tuple{"N16", QStringLiteral("下只股票"), &IChartMenuWindow::N16Click}}) {
        auto* action = historyPM_->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        QObject::connect(action, &QAction::triggered, historyPM_, [this, routine = routine] { (window_.*routine)(); });
    }

    QMenu& indexes = *submenu("N19", QStringLiteral("大盘走势"));
    for (const auto& index : ZorPlugInterface::IndexMenuItems())
        add(indexes, index.name, QString::fromUtf16(index.caption), index.codeNum, &TChartMenu::N1801Click);

    // Left empty here; fillRecentFocus fills it at each opening.
    submenu("N35", QStringLiteral("最新关注"));
}

// --- Preparation ---

QMenu& TChartMenu::MenuAt(QPoint pos) const
{
    const auto& chart = *parts_.KLineOne;
    const bool inRange = chart.Data.AreaStat.PtIn(pos.x(), pos.y());
    // The range menu needs both a point inside the marked range and a display mode below kdmT; in
    // all other cases the ordinary menu is given.
    return inRange && chart.Data.GetKLineDisplayMode() < ZorControl::kdmT ? *ppmHistoryStat_ : *historyPM_;
}

void TChartMenu::HistoryPMPopup()
{
    const auto& data = parts_.KLineOne->Data;
    const bool quanPeriod = ZorControl::IsQuanPeriod(data.GetPeriod());
    const int method = data.GetUseQuanMethod();
    // Translates the chart's mode into a value SetFQCheck knows. A period without adjustment shows
    // as 4, the item N10, whatever mode is stored, and mode 2 is passed as 3 because both fixed
    // modes share the item N78.
    SetFQCheck(!quanPeriod ? QStringLiteral("4") : method == 2 ? QStringLiteral("3") : QString::number(method));
    // The adjustments can be chosen only when the period allows them and the chart holds ex-rights
    // data to work with.
    for (const char* name : {"N8", "N7", "N78"})
        Item(QString::fromLatin1(name))->setEnabled(quanPeriod && !data.Quan.empty());

    const QString code = MenuCurrentCode();
    // Items whose page no package has registered yet are disabled.
    Item(QStringLiteral("F91"))
        ->setEnabled(ZorPlugInterface::MenuAddressRegistered(
            ZorPlugInterface::DepthInfoAddress(ZorPlugInterface::MenuCodeKind(code))));
    Item(QStringLiteral("N29"))->setEnabled(ZorPlugInterface::MenuKeyReachesAddress(ZorPlugInterface::MenuKeyF10));
    prepareKLineItems(window_.IsKLineDisplay());

    const auto codes = CodeNumServices.get();
    // Without the code service this is false, so N1 stays enabled, while the three items below
    // that need the service are disabled.
    const bool foreignCode = codes && (codes->IsHIndexCode(code) || codes->IsHCode(code) ||
                                       codes->IsInternationalIndex(code) || codes->IsForiegnExchange(code) ||
                                       codes->IsFuture(code));
    Item(QStringLiteral("N1"))->setEnabled(!foreignCode);
    const bool multKLine = window_.IsMultKLine();
    // Disabled at the start of the code list, where no prior code exists, and in the multiple
    // layout, in which the paging keys do nothing either.
    Item(QStringLiteral("N15"))->setEnabled(codes && !codes->GetPriorCodeNum().isEmpty() && !multKLine);
    Item(QStringLiteral("N16"))->setEnabled(codes && !codes->GetNextCodeNum().isEmpty() && !multKLine);
    Item(QStringLiteral("N39"))->setEnabled(codes && codes->GetMarketType(code) < 30);
    fillRecentFocus();
    fillUserModules();
    // Comes last, so that the menu is handed over with its recent codes and user groups already in
    // place.
    if (const auto system = ZorPlugInterface::PlugSystemInfo.get())
        system->PrepareWindow(historyPM_);
}

void TChartMenu::prepareKLineItems(bool kLine)
{
    // Only the page that is not in front can be chosen, which is what N17Click relies on.
    Item(QStringLiteral("N17"))->setEnabled(kLine);
    Item(QStringLiteral("N14"))->setEnabled(!kLine);
    Item(QStringLiteral("N34"))->setVisible(false);
    for (const char* name : {"miHisPeriod", "N2", "N3", "N32", "miMultKLine"})
        Item(QString::fromLatin1(name))->setVisible(kLine);
    // Needs the K-line page, a code the window supports and a registered page, all three.
    Item(QStringLiteral("miFundStat"))
        ->setEnabled(kLine && window_.SupportCodeNum(MenuCurrentCode()) &&
                     ZorPlugInterface::MenuAddressRegistered(QStringLiteral("资金统计")));
}

void TChartMenu::fillRecentFocus()
{
    QMenu& recent = *Item(QStringLiteral("N35"))->menu();
    // actions() returns a list of its own, so deleting an item does not disturb the loop; a
    // deleted action also leaves the menu.
    for (QAction* old : recent.actions())
        delete old;
    const auto codes = CodeNumServices.get();
    const std::vector<int> group = window_.GroupCodes(MenuRecentFocusGroup);
    const auto count = std::min<std::size_t>(group.size(), MenuRecentFocusCount);
    for (std::size_t i = 0; i < count; ++i) {
        const int code = group[i];
        // Without the code service the name is empty and the caption starts with ten spaces, which
        // keeps the codes in line.
        auto* action = recent.addAction(RecentFocusCaption(code, codes ? codes->GetCodeName(code) : QString()));
        action->setData(code);
        QObject::connect(action, &QAction::triggered, historyPM_, [this, action] { FZXGZClick(*action); });
    }
}

void TChartMenu::fillUserModules()
{
    QMenu& groups = *Item(QStringLiteral("N46"))->menu();
    // Items added at the last opening go first; otherwise each opening would add the user's groups
    // once more.
    for (QAction* item : groups.actions())
        if (MenuTag(*item) == MenuUserModuleTag)
            delete item;
    const QStringList modules = window_.GetDefineModuleList();
    // The first three entries of the list get no item here. Entry 3 goes in at position 2, before
    // N48, entry 4 at position 3, again just before N48, so N48 stays last and the groups keep the
    // order of the list.
    for (qsizetype entry = 3; entry < modules.size(); ++entry) {
        // Only the text before the equals sign is shown. The item gets no object name, which makes
        // N47Click use this text as the group's name.
        auto* item = new QAction(modules[entry].section(QLatin1Char('='), 0, 0), historyPM_);
        item->setData(MenuUserModuleTag);
        QObject::connect(item, &QAction::triggered, historyPM_, [this, item] { N47Click(*item); });
        const auto actions = groups.actions();
        const auto position = entry - 1;
        groups.insertAction(position < actions.size() ? actions[position] : nullptr, item);
    }
}

// --- Check marks ---

void TChartMenu::check(const char* name) { Item(QString::fromLatin1(name))->setChecked(true); }

void TChartMenu::SetFQCheck(const QString& method)
{
    static const std::pair<int, const char*> items[] = {{0, "N8"}, {1, "N7"}, {3, "N78"}, {4, "N10"}};
    const int mode = method.toInt();
    const auto chosen = std::ranges::find(items, mode, &std::pair<int, const char*>::first);
    // A value outside the table leaves all marks as they are, instead of clearing them.
    if (chosen == std::end(items))
        return;
    for (const auto& [value, name] : items)
        Item(QString::fromLatin1(name))->setChecked(value == mode);
}

void TChartMenu::SetMenuItemCheck()
{
    const int days = window_.MinuteDays();
    for (QAction* item : Item(QStringLiteral("N1"))->menu()->actions()) {
        // A single day is matched by name, more days by tag plus one: five days tick the item with
        // tag 4. If no item fits, the present tick stays.
        const bool match = days == 1 ? item->objectName() == QLatin1String("N36")
                                     : item->text().contains(QStringLiteral("最近")) && MenuTag(*item) + 1 == days;
        if (match) {
            item->setChecked(true);
            return;
        }
    }
}

QAction* TChartMenu::periodItem(int period) const
{
    const auto items = Item(QStringLiteral("miHisPeriod"))->menu()->actions();
    // Period 1 is the first item. Values outside the submenu give null, which both callers take as
    // nothing to do.
    return period >= 1 && period <= items.size() ? items[period - 1] : nullptr;
}

void TChartMenu::CheckPeriodItem(int period)
{
    if (QAction* item = periodItem(period))
        item->setChecked(true);
}

void TChartMenu::ClickPeriodItem(int period)
{
    if (QAction* item = periodItem(period))
        N4Click(*item);
}

void TChartMenu::miHisPeriodClick() { CheckPeriodItem(parts_.KLineOne->Data.GetPeriod()); }

void TChartMenu::N3Click()
{
    // Indexed by the chart's line type, in step with the tags 0 to 2 of these items.
    static const char* const names[] = {"N11", "N12", "N13"};
    const int type = parts_.KLineOne->Data.GetKLineType();
    if (type >= 0 && type < 3)
        check(names[type]);
}

void TChartMenu::N32Click()
{
    // Indexed by display mode, not by menu position: mode 0 is K2 and mode 1 is K1, matching the
    // tags given while building.
    static const char* const names[] = {"K2", "K1", "K3", "K4", "N33"};
    const int mode = parts_.KLineOne->Data.GetKLineDisplayMode();
    if (mode >= 0 && mode < 5)
        check(names[mode]);
}

// --- Commands ---

void TChartMenu::N17Click()
{
    // Leads from the K-line page to the intraday page and from there back, whichever of the two
    // items was clicked.
    MenuEnterByNo(window_.IsKLineDisplay() ? IntradayChartL2AddressItem : HistoryGraphL2AddressItem, QString());
}

void TChartMenu::N18Click() { MenuEnterByName(QStringLiteral("分类报价"), QStringLiteral("801")); }

void TChartMenu::N47Click(QAction& item)
{
    const auto codes = CodeNumServices.get();
    const QString code = MenuCurrentCode();
    bool numeric = false;
    const int codeNum = code.toInt(&numeric);
    // Nothing is added without the code service, for a code that is not a plain number, or for an
    // index.
    if (!codes || !numeric || MenuIsIndexMarket(codes->GetMarketType(code)))
        return;
    // The two fixed items stand for groups stored under these keys; an item for a user's group is
    // stored under its own caption.
    const QString group = item.objectName() == QLatin1String("N31")   ? QStringLiteral("WDCC")
                          : item.objectName() == QLatin1String("N47") ? QStringLiteral("OptionalStock")
                                                                      : item.text();
    std::vector<int> members = window_.GroupCodes(group);
    // A code that is already in the group keeps its place and nothing is saved; a new one goes to
    // the front.
    if (std::ranges::find(members, codeNum) != members.end())
        return;
    members.insert(members.begin(), codeNum);
    window_.SaveGroup(group, members);
}

void TChartMenu::N48Click() { MenuEnterByName(QStringLiteral("自定义板块"), QString()); }

void TChartMenu::N34Click()
{
    // On a minute period the chart is first switched to the day period. This must come before
    // ShowScopeAggr(true), because N4Click itself turns that display off.
    if (ZorControl::IsMinutePeriod(parts_.KLineOne->Data.GetPeriod()))
        N4Click(*Item(QStringLiteral("N4")));
    window_.ShowScopeAggr(true);
}

void TChartMenu::N4Click(QAction& item)
{
    window_.ShowScopeAggr(false);
    // Cleared before the period command runs, so that a range marked on the old period's bars is
    // not carried over to the new ones.
    parts_.KLineOne->Data.AreaStat.SetIndexs(0, 0);
    item.setChecked(true);
    MenuEnterByNo(HistoryPrioidAddressItem, QString::number(MenuTag(item)));
}

// The adjustment in force goes off; another one is run.
void TChartMenu::switchQuan(int method)
{
    if (parts_.KLineOne->Data.GetUseQuanMethod() != method) {
        runQuan(method);
        return;
    }
    // Turning the mode off changes the chart data directly and does not run the ex-rights command,
    // unlike N10Click, which goes through runQuan.
    parts_.KLineOne->Data.SetUseQuanMethod(ZorControl::quanNone);
    SetFQCheck(QString::number(ZorControl::quanNone));
}

void TChartMenu::runQuan(int method)
{
    SetFQCheck(QString::number(method));
    MenuRunFQ(QString::number(method));
}

void TChartMenu::N8Click() { switchQuan(ZorControl::quanForward); }
void TChartMenu::N7Click() { switchQuan(ZorControl::quanBackward); }

// The dialog gives the chart its fixed-date mode and date when it closes with
// OK; either way the ex-rights command then runs with the chart's mode, which
// also puts the check mark back when the mode stayed as it was.
void TChartMenu::N78Click()
{
    SetFQCheck(QStringLiteral("3"));
    // The mode is read from the chart only after this returns, so the command runs with the choice
    // just made.
    window_.FixedQuanClick();
    MenuRunFQ(QString::number(parts_.KLineOne->Data.GetUseQuanMethod()));
}

void TChartMenu::N10Click() { runQuan(ZorControl::quanNone); }

void TChartMenu::N11Click(QAction& item)
{
    item.setChecked(true);
    MenuEnterByName(QStringLiteral("主图类型"), QString::number(MenuTag(item)));
}

void TChartMenu::K1Click(QAction& item)
{
    item.setChecked(true);
    MenuEnterByNo(DisplayModeAddressItem, QString::number(MenuTag(item)));
    // Runs after the mode command, so that the panel is laid out for the new mode.
    window_.Panel1Resize();
}

// The main form does not repaint while the layout changes; it stays as it is
// instead while a chart command is being entered on the K-line page, which
// lays the window out once it ends.
void TChartMenu::miMultKLineClick()
{
    // Lets events already waiting, such as the closing of the menu, be handled before repainting
    // is switched off.
    QApplication::processEvents();
    const auto system = ZorPlugInterface::PlugSystemInfo.get();
    QWidget* mainForm = system ? system->GetMainForm() : nullptr;
    // Repainting is blocked only if it is on at present, so a block set by someone further out is
    // not lifted at the end of this method.
    const bool lock = mainForm && mainForm->updatesEnabled() && !(window_.IsKLineDisplay() && window_.IsEnter());
    if (lock)
        mainForm->setUpdatesEnabled(false);
    window_.FOnChangeToMultK();
    if (lock)
        mainForm->setUpdatesEnabled(true);
    // The click has already flipped the mark, so it is set here from the layout that really
    // resulted, in case the change did not take place.
    Item(QStringLiteral("miMultKLine"))->setChecked(window_.IsMultKLine());
    // After a return to the single chart the store's UnsubNowData is called; on entering the
    // multiple layout it is not.
    if (!window_.IsMultKLine())
        if (const auto store = QuoteStore::QuoteStore5.get())
            store->UnsubNowData();
    window_.Panel1Resize();
}

void TChartMenu::miFundStatClick() { MenuEnterByName(QStringLiteral("资金统计"), MenuCurrentCode()); }

// Sends the key instead of opening a page, so the menu item and the key itself take the same way.
void TChartMenu::F91Click() { ZorShare100::SendKeys(QStringLiteral("{F9}"), false); }

void TChartMenu::N29Click() { ZorShare100::SendKeys(QStringLiteral("{F10}"), false); }

void TChartMenu::N1801Click(QAction& item) { TCodeChange::ChangeToIndex(MenuTag(item)); }

// The tag is the code of the recent entry; stocks go through the same call as the index items.
void TChartMenu::FZXGZClick(QAction& item) { TCodeChange::ChangeToIndex(MenuTag(item)); }

// The bar sits centred over the K-line chart, 20 pixels down, where it was
// first shown for the rest of the run.
void TChartMenu::ShowDrawLineTool()
{
    // Worked out on the first call only, so later changes of the chart's size do not move the bar.
    // A chart at left 100, top 50 and 800 wide with a bar 200 wide gives the point 400, 70.
    if (!drawLineToolPos_) {
        const QRect chart = parts_.KLineOne->geometry();
        drawLineToolPos_ = QPoint(chart.left() + (chart.width() - window_.DrawLineToolWidth()) / 2, chart.top() + 20);
    }
    window_.ShowDrawLineToolAt(*drawLineToolPos_);
}

// Puts the current code at the front of the recent-focus group, and saves the group only if that
// changes it.
void TChartMenu::SaveMyFocus()
{
    const auto codes = CodeNumServices.get();
    const QString code = MenuCurrentCode();
    bool numeric = false;
    const int codeNum = code.toInt(&numeric);
    // A switch reported by IsSameCodeSwitch leaves the group alone, as do a missing code service,
    // a code that is not a number and an index.
    if (IsSameCodeSwitch() || !codes || !numeric || MenuIsIndexMarket(codes->GetMarketType(code)))
        return;
    const int limit = window_.GroupLimit();
    std::vector<int> group = window_.GroupCodes(MenuRecentFocusGroup);
    // A group longer than the limit is cut and saved at once, because the step below may find
    // nothing to change and then would not save. With 12 codes and a limit of 10 the first 10
    // stay, and a new code then pushes out the tenth. A negative limit counts as 0.
    if (int(group.size()) > limit) {
        group.resize(std::size_t(std::max(limit, 0)));
        window_.SaveGroup(MenuRecentFocusGroup, group);
    }
    if (const auto changed = RecentFocusAfter(group, codeNum, limit))
        window_.SaveGroup(MenuRecentFocusGroup, *changed);
}

}  // namespace IntradayChartL2

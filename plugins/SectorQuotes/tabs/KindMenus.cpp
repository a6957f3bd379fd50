/*
 * Builds a popup menu per security kind from the classification tables and keeps the user-module
 * entries in step with their file. MakeSecuKindEx goes down from kinds through groups to boards; a
 * failed query or an unreadable group or board id stops it at once, with the part built so far
 * left in place. Clickable leaves come from addClickable, which routes their clicks to the one
 * callback. The vector kinds_ owns the popups, and its order is the index the other methods take.
 */
#include "SectorQuotes/tabs/KindMenus.h"

#include "SectorQuotes/tabs/BoardItems.h"
#include "SectorQuotes/tabs/Classification.h"
#include "SectorQuotes/tabs/UserModules.h"

#include "ZorCommandKey/QuoteClassification.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include <algorithm>
#include <array>

namespace SectorQuotes {

namespace {

const QString KindMenusGroupHint = QStringLiteral("QQZSFLDM.Dat");
const QString KindMenusMyStocks = QStringLiteral("我的股票");

bool KindMenusIsAPlusHGroup(int tag) { return tag == 1200 || tag == 1201; }

std::optional<int> KindMenusNumber(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

}  // namespace

int BoardsPerColumn(int rowCount)
{
    // Looks for the smallest padding that splits the boards into at most four equal columns of 15
    // to 30. With 37 boards, 37 itself does not fit, but 38 divides by 2 and gives 19. From 121
    // boards on, four columns of 30 are too few and the fixed heights below apply. The result is
    // never 0, which the modulo in addGroup needs.
    for (int i = 0; i < 30; ++i)
        for (int j = 1; j <= 4; ++j) {
            const int total = rowCount + i;
            if (total % j == 0 && total / j >= 15 && total / j <= 30)
                return total / j;
        }
    return rowCount <= 175 ? 25 : rowCount <= 210 ? 30 : 35;
}

std::optional<int> BoardItemTag(int groupTag, const QString& oldSubId)
{
    // The industry list drops the first character of the id: "A12" gives 200012, and an unreadable
    // rest gives 200000. In other groups "45" gives 100045, and an unreadable id gives no tag,
    // which makes addGroup fail.
    if (groupTag == IndustryListGroupTag)
        return IndustryBoardTagBase + KindMenusNumber(oldSubId.mid(1)).value_or(0);
    const auto number = KindMenusNumber(oldSubId);
    return number ? std::optional<int>(BoardTagBase + *number) : std::nullopt;
}

bool IsEquityKind(const QString& rootCaption)
{
    static const std::array<QString, 8> equityKinds{
        QStringLiteral("Ａ股"),   QStringLiteral("Ｂ股"),     QStringLiteral("中小板"),       QStringLiteral("创业板"),
        QStringLiteral("板块"),   QStringLiteral("退市板块"), QStringLiteral("风险警示股票"), KindMenusMyStocks};
    return std::find(equityKinds.begin(), equityKinds.end(), rootCaption) != equityKinds.end();
}

TKindMenus::TKindMenus(TClassificationTables& tables, QWidget* owner, TItemClick onClick, QString moduleFile)
    : tables_(tables), owner_(owner), onClick_(std::move(onClick)), moduleFile_(std::move(moduleFile))
{
}

// Defined here because destroying the unique_ptr members needs the complete QMenu, which the
// header only declares.
TKindMenus::~TKindMenus() = default;

bool TKindMenus::MakeSecuKindEx(bool withAPlusH)
{
    const TClassificationRows kindRows = tables_.KindRows();
    if (!kindRows)
        return false;
    if (kindRows->empty())
        return true;
    // The old popups go only once new kind rows are at hand. Pointers to their items dangle after
    // this.
    FreeKindListObjects();
    for (const TClassificationRow& row : *kindRows) {
        const int tag = KindMenusNumber(row.SubTypeId).value_or(0);
        if (!ZorCommandKey::classification::menusShowKind(std::uint32_t(tag)))
            continue;
        auto popup = std::make_unique<QMenu>(owner_);
        QAction& root = *popup->menuAction();
        SetItem(root, tag, row.TypeName, KindMenusGroupHint);
        root.setCheckable(true);
        // Taken before the unique_ptr is moved from; the menu itself does not move, so the
        // reference stays valid.
        QMenu& menu = *popup;
        kinds_.push_back({row.TypeName, std::move(popup)});
        if (tag == UserModuleKindTag)
            CreateCustomPM(menu);
        if (!addGroups(menu, row.SubTypeId, withAPlusH))
            return false;
    }
    return true;
}

bool TKindMenus::addGroups(QMenu& popup, const QString& kindId, bool withAPlusH)
{
    const TClassificationRows groupRows = tables_.GroupRows(kindId);
    if (!groupRows)
        return false;
    for (const TClassificationRow& row : *groupRows) {
        const auto tag = KindMenusNumber(row.SubTypeId);
        if (!tag)
            return false;
        if ((!withAPlusH && KindMenusIsAPlusHGroup(*tag)) ||
            !ZorCommandKey::classification::menusShowGroup(std::uint32_t(*tag)))
            continue;
        if (!addGroup(popup, *tag, row.TypeName))
            return false;
    }
    return true;
}

// A group with boards is a sub-menu; the boards fill columns of
// BoardsPerColumn items.
bool TKindMenus::addGroup(QMenu& popup, int groupTag, const QString& caption)
{
    const TClassificationRows boardRows = tables_.BoardRows(groupTag);
    if (!boardRows)
        return false;
    if (boardRows->empty()) {
        addClickable(popup, groupTag, caption, KindMenusGroupHint);
        return true;
    }
    auto* group = new QMenu(&popup);
    SetItem(*group->menuAction(), groupTag, caption, KindMenusGroupHint);
    popup.addMenu(group);
    const int perColumn = BoardsPerColumn(int(boardRows->size()));
    for (const TClassificationRow& row : *boardRows) {
        const auto tag = BoardItemTag(groupTag, row.OldSubId);
        if (!tag)
            return false;
        QAction* board = addClickable(*group, *tag, row.TypeName, QString());
        const auto count = group->actions().size();
        // The count already includes the new board: with 19 per column the 20th board starts the
        // second column, as (20 - 1) % 19 is 0. The first test keeps the first board from counting
        // as a break.
        SetStartsMenuColumn(*board, count > 1 && (count - 1) % perColumn == 0);
    }
    return true;
}

QAction* TKindMenus::addClickable(QMenu& menu, int tag, const QString& caption, const QString& hint)
{
    QAction* item = AddLeafItem(menu, tag, caption, hint);
    // The menu is the connection's context, so the connection ends with it. The lambda holds this,
    // so the popups must not outlive the object.
    QObject::connect(item, &QAction::triggered, &menu, [this, item] {
        if (onClick_)
            onClick_(*item);
    });
    return item;
}

void TKindMenus::FreeKindListObjects() { kinds_.clear(); }

QStringList TKindMenus::Captions() const
{
    QStringList captions;
    for (const TKind& kind : kinds_)
        captions << kind.caption;
    return captions;
}

QMenu& TKindMenus::Popup(int index) const { return *kinds_.at(std::size_t(index)).popup; }

QAction& TKindMenus::Root(int index) const { return *Popup(index).menuAction(); }

int TKindMenus::RootTag(int index) const { return ItemTag(Root(index)); }

int TKindMenus::KindOf(const QAction& item) const
{
    const QAction& root = RootItem(item);
    for (int index = 0; index < Count(); ++index)
        if (&Root(index) == &root)
            return index;
    return -1;
}

void TKindMenus::CreateCustomPM(QMenu& popup)
{
    const TDefineModuleList modules = ReadDefineModuleList(moduleFile_);
    const int moduleCount = int(modules.size());
    const QList<QAction*> items = popup.actions();
    const int itemCount = int(items.size());
    // Existing items are reused by position, which keeps their click connections. With 2 items and
    // 4 modules, two are rewritten and tags 10003 and 10004 are added; with 5 items and 3 modules,
    // the last two are removed.
    for (int k = 0; k < std::min(moduleCount, itemCount); ++k) {
        SetItem(*items[k], FirstUserModuleTag + k, modules[std::size_t(k)].ModuleName, modules[std::size_t(k)].ShortName);
        items[k]->setVisible(true);
    }
    for (int k = itemCount; k < moduleCount; ++k)
        addClickable(popup, FirstUserModuleTag + k, modules[std::size_t(k)].ModuleName,
                     modules[std::size_t(k)].ShortName);
    for (int k = itemCount - 1; k >= moduleCount; --k) {
        // A sub-menu owns its menu action, so the menu is deleted and the action goes with it. The
        // list is a snapshot, so deletions do not shift its indexes.
        if (QMenu* sub = items[k]->menu<QMenu*>())
            delete sub;
        else
            delete items[k];
    }
}

void TKindMenus::CreateCustomPMEx()
{
    for (const TKind& kind : kinds_)
        if (kind.caption == KindMenusMyStocks)
            CreateCustomPM(*kind.popup);
}

}  // namespace SectorQuotes

/*
 * Turns a caption or a kind tag into a menu item and has the host select its kind tab and open it.
 * A caption search tries the level-2 pick module first, then the kinds in tab order, and stops at
 * the first hit; Level2XG and BKClick pick the kind by its root tag instead. For user-module kinds
 * the popup is refreshed from the module file before its items are read. The items belong to
 * TKindMenus and are looked up anew on each call, so no QAction pointer is kept here.
 */
#include "SectorQuotes/tabs/BoardFinder.h"

#include "SectorQuotes/tabs/BoardItems.h"
#include "SectorQuotes/tabs/KindMenus.h"
#include "SectorQuotes/tabs/UserModules.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <QAction>
#include <QMenu>

namespace SectorQuotes {

namespace {

const QString BoardFinderIndustryPrefix = QStringLiteral("905");
const QString BoardFinderIndustryGroup = QStringLiteral("新财富行业");
const QString BoardFinderShenzhenFunds = QStringLiteral("深证基金");
constexpr int BoardFinderFirstBoardKind = 900;

}  // namespace

bool CurrentCodeIsShenzhenFund()
{
    const auto codes = ZorPlugInterface::CodeNumServices.get();
    if (!codes)
        return false;
    const QString code = codes->GetCurCodeNum();
    return codes->IsFund(code) && codes->IsSz(code);
}

TBoardFinder::TBoardFinder(TKindMenus& menus, TBoardFinderHost& host) : menus_(menus), host_(host) {}

bool TBoardFinder::SetTabCaption(const QString& value, const QString& fallback, QString& tabCaption)
{
    if (search(value, tabCaption))
        return true;
    // The second search overwrites tabCaption, so after two misses it holds the fallback's
    // caption.
    return !fallback.isEmpty() && search(fallback, tabCaption);
}

bool TBoardFinder::search(const QString& caption, QString& tabCaption)
{
    const bool industriesOnly = caption.startsWith(BoardFinderIndustryPrefix);
    // "905银行" becomes "银行", and the flag then limits which boards may match; kind and group
    // captions are compared regardless of it.
    tabCaption = industriesOnly ? caption.mid(BoardFinderIndustryPrefix.size()) : caption;
    const QString pickModule = GetL2actName();
    if (!pickModule.isEmpty() && tabCaption.compare(pickModule, Qt::CaseInsensitive) == 0) {
        Level2XG();
        return true;
    }
    for (int index = 0; index < menus_.Count(); ++index)
        if (searchKind(index, tabCaption, industriesOnly))
            return true;
    return false;
}

bool TBoardFinder::searchKind(int index, const QString& caption, bool industriesOnly)
{
    if (menus_.Captions().at(index) == caption) {
        host_.SetTabIndex(index);
        host_.OpenItem(menus_.Root(index));
        host_.KindOpenedByCaption();
        return true;
    }
    for (QAction* group : menus_.Popup(index).actions()) {
        if (group->text() == caption) {
            open(index, *group);
            return true;
        }
        // Boards are compared trimmed, while kind and group captions must match exactly. A
        // rejected board does not end the search, so the same caption under a later group can
        // still be found.
        for (QAction* board : SubItems(*group))
            if (board->text().trimmed() == caption.trimmed() && boardAccepted(*group, industriesOnly)) {
                open(index, *board);
                return true;
            }
    }
    return false;
}

bool TBoardFinder::boardAccepted(const QAction& group, bool industriesOnly)
{
    // While the current security is a Shenzhen fund, a board caption shared by several groups
    // opens the one under the fund group.
    if (host_.CurrentCodeIsShenzhenFund() && group.text() != BoardFinderShenzhenFunds)
        return false;
    return !industriesOnly || group.text() == BoardFinderIndustryGroup;
}

void TBoardFinder::open(int kindIndex, QAction& item)
{
    host_.SetTabIndex(kindIndex);
    host_.OpenItem(item);
}

QString TBoardFinder::GetL2actName() const { return ReadL2PickModuleName(menus_.ModuleFile()); }

bool TBoardFinder::Level2XG()
{
    const QString pickModule = GetL2actName();
    for (int index = 0; index < menus_.Count(); ++index) {
        if (menus_.RootTag(index) != UserModuleKindTag)
            continue;
        QMenu& popup = menus_.Popup(index);
        // The refresh can rename, add or delete items, so the actions are read only afterwards.
        menus_.CreateCustomPM(popup);
        host_.SetCurrentKindIndex(index);
        host_.SetTabIndex(index);
        if (popup.actions().isEmpty())
            return false;
        for (QAction* module : popup.actions())
            if (module->text().compare(pickModule, Qt::CaseInsensitive) == 0) {
                host_.BeforeL2PickOpens();
                host_.OpenItem(*module);
                return true;
            }
    }
    return false;
}

void TBoardFinder::BKClick(int tag)
{
    if (tag != BoardFinderFirstBoardKind && tag != UserModuleKindTag)
        return;
    for (int index = 0; index < menus_.Count(); ++index) {
        if (menus_.RootTag(index) != tag)
            continue;
        QMenu& popup = menus_.Popup(index);
        // For 900 the first kind with the tag settles the call, even when its first group has no
        // boards; for 1100 an empty popup passes the turn to the next kind with that tag.
        if (tag == BoardFinderFirstBoardKind) {
            const QList<QAction*> groups = popup.actions();
            const QList<QAction*> boards = groups.isEmpty() ? QList<QAction*>() : SubItems(*groups.first());
            if (!boards.isEmpty())
                open(index, *boards.first());
            return;
        }
        menus_.CreateCustomPM(popup);
        if (!popup.actions().isEmpty()) {
            open(index, *popup.actions().first());
            return;
        }
    }
}

}  // namespace SectorQuotes

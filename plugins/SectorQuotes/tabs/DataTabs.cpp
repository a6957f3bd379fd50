/*
 * Keeps one TPublicVar per table kind and swaps it with the data package when the selected tab
 * changes. The bar counts positions among the visible tabs while the states are indexed by kind,
 * so DoPatch translates between them. Changes arrive through the handler set by attach, which is
 * taken off while tab visibility is rewritten. A change also reopens the board unless needSetTab_
 * is cleared; ResetForBoard and SetShowHQTab clear it before they select the quote tab.
 */
#include "SectorQuotes/tabs/DataTabs.h"

#include "SectorQuotes/data/CPDataPackage.h"
#include "SectorQuotes/tabs/BoardItems.h"
#include "SectorQuotes/tabs/KindMenus.h"

#include "ZorControl/general/tabs/KvtTabSet.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <QAction>

namespace SectorQuotes {

namespace {

bool DataTabsEndsSorting(int kind) { return kind >= cdtFina && kind <= cdtDDE; }

}  // namespace

bool FunctionSwitchOn(const QString& name)
{
    const auto params = ZorPlugInterface::ParamServices.get();
    return params && params->GetParamValue(QStringLiteral("功能"), name) == u"1";
}

TDataTabSwitches ReadDataTabSwitches()
{
    return {FunctionSwitchOn(QStringLiteral("分类报价财务统计")), FunctionSwitchOn(QStringLiteral("支持大单分析功能")),
            FunctionSwitchOn(QStringLiteral("支持dde决策"))};
}

bool DataTabAllowed(int tab, const TDataTabSwitches& switches)
{
    switch (tab) {
    case cdtFina:
    case cdtStat: return switches.FinanceStatistics;
    case cdtBig: return switches.BigOrders;
    case cdtDDE: return switches.Dde;
    default: return true;
    }
}

TDataTabs::TDataTabs(ZorControl::TKvtTabSet& bar, TDataTabHost& host, TSwitchReader readSwitches)
    : bar_(bar), host_(host), readSwitches_(std::move(readSwitches))
{
}

void TDataTabs::CreateLeftTabControl()
{
    bar_.GetTabs().Clear();
    bar_.GetTabs().AddStrings(QStringList(TabLabs.begin(), TabLabs.end()));
    bar_.SetTabIndex(0);
    detach();
    showAllowedTabs();
    attach();
}

void TDataTabs::showAllowedTabs()
{
    const TDataTabSwitches switches = readSwitches_();
    for (int tab = 0; tab < bar_.GetTabs().Count(); ++tab)
        bar_.SetVisibles(tab, DataTabAllowed(tab, switches));
}

void TDataTabs::ResetForBoard(const QAction& item)
{
    if (bar_.GetTabs().Count() == 0)
        return;
    detach();
    if (IsEquityKind(RootItem(item).text())) {
        showAllowedTabs();
        attach();
        needSetTab_ = true;
        return;
    }
    for (int tab = 0; tab < bar_.GetTabs().Count(); ++tab)
        bar_.SetVisibles(tab, tab == 0);
    attach();
    needSetTab_ = false;
    selectTab(0);
}

void TDataTabs::OnMiscTabChange(int newTab)
{
    // With list tabs 1 and 2 hidden, visible position 1 is list index 3 and so kind 3.
    const int kind = DoPatch(newTab);
    if (kind < 0 || kind >= DataKindCount)
        return;
    TCPDataPackage& package = host_.Package();
    // The bar's index is read as the tab being left, so the event has to come before the index
    // moves to newTab. The state must be saved before SetPublicVar below replaces it.
    const int leaving = DoPatch(bar_.GetTabIndex());
    if (leaving >= 0 && leaving < DataKindCount)
        publicVars_[std::size_t(leaving)] = package.PublicVar();

    TPublicVar& state = publicVars_[std::size_t(kind)];
    state.DataType = kind;
    state.DefRowCount = host_.TableRowCapacity();
    host_.SetTableDataKind(kind);
    package.SetDataType(kind);
    package.SetPublicVar(state);
    package.SetFSortedInfo(state.SortInfo);
    host_.ClearHeaderSortMark();
    // For these kinds the sort flag is dropped after the stored state is restored, since restoring
    // it could bring the flag back.
    if (DataTabsEndsSorting(kind)) {
        package.PublicVar().IsSort = false;
        host_.ClearDataModuleSorted();
    }
    // A cleared flag skips one reopening and is armed again here.
    if (needSetTab_)
        host_.ReopenBoard(package.PublicVar().TabCaption);
    else
        needSetTab_ = true;
    host_.ReapplyHorizontalScroll();
}

void TDataTabs::SetShowHQTab()
{
    // Returning early leaves the flag alone; clearing it without a tab change would suppress the
    // reopening at the next one.
    if (bar_.GetTabIndex() == 0)
        return;
    needSetTab_ = false;
    selectTab(0);
}

void TDataTabs::SetDDEPage()
{
    const int visible = bar_.GetVisibleCount();
    for (int position = 0; position < visible; ++position)
        if (bar_.GetVisStr(position) == TabLabs[cdtDDE]) {
            selectTab(position);
            return;
        }
}

int TDataTabs::DoPatch(int position) const
{
    // A position outside the visible range comes back unchanged, so -1 stays -1 and fails the
    // range checks in OnMiscTabChange.
    return position >= 0 && position < bar_.GetVisibleCount() ? bar_.GetTabs().AbsIndex(position) : position;
}

void TDataTabs::attach()
{
    bar_.SetOnChange([this](QObject*, int newTab, bool&) { OnMiscTabChange(newTab); });
}

void TDataTabs::detach() { bar_.SetOnChange(nullptr); }

void TDataTabs::selectTab(int position)
{
    if (position < bar_.GetTabs().Count())
        bar_.SetTabIndex(position);
}

}  // namespace SectorQuotes

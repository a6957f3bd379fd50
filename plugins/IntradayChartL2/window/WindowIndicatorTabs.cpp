// The composite tab strip of the K-line display, the intraday tab strip and
// the indicator pane's indicator.
#include "IntradayChartL2/window/IntradayChartL2WL.h"

#include "IntradayChartL2/commands/GraphCommands.h"
#include "IntradayChartL2/package/detail/PageSteps.h"
#include "IntradayChartL2/window/ChartMenu.h"
#include "IntradayChartL2/window/IndicatorTabs.h"
#include "IntradayChartL2/window/MinuteTabLists.h"

#include "GraphKit/datamodule/MinuteGraphDM.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include "GraphKit/tabs/CompositeTabs.h"
#include "GraphKit/tabs/TabParam.h"
#include "GraphKit/techtabs/TechIndexTabs.h"

#include "ZorControl/kline/tech/vcl/TechVcl.h"
#include "ZorControl/kline/vcl/KLineVcl.h"
#include "ZorControl/quote/intraday/vcl/MinuteVcl.h"

#include <utility>

namespace IntradayChartL2 {

namespace {

// Keeps the composite strip's two groups, the intraday strip and the indicator pane in step. Group
// 0 holds the plain indicators and group 1 the templates; which group is active, and the caption
// of its tab, decide whether a template counts as chosen. The selection is read back from the
// strip when asked, so no second copy can drift from it. SetTechModuleType hands the kind to the
// charts and brings the indicator group to the front, except once after a template tab change.
constexpr int IndicatorGroup = 0;
constexpr int TemplateGroup = 1;

// On the K-line page, the template group is active with the tab of the name selected.
bool TemplateChosen(const GraphKit::TCompositeTabs& tabs, bool kLinePage, QStringView name)
{
    // A strip without a template group gives null, which counts as not chosen. A selected template
    // tab in an inactive group does not count either.
    const GraphKit::TTabParam* group = tabs.GetTabParam(TemplateGroup);
    return kLinePage && group && group->GetActive() && group->GetActiveTab() == name;
}

}  // namespace

void TIntradayChartL2WL::HideCompositeTabs() { parts_.FCompositeTabs->hide(); }
void TIntradayChartL2WL::SetCompositeTabsVisible(bool visible) { parts_.FCompositeTabs->setVisible(visible); }
void TIntradayChartL2WL::SetTechIndexTabsVisible(bool visible) { parts_.FTechIndexTabs->setVisible(visible); }
void TIntradayChartL2WL::SetCompositeGroupSwitching(bool allowed) { parts_.FCompositeTabs->SecondGroupEnabled = allowed; }

void TIntradayChartL2WL::AddMinuteTabsIndex() { minuteTabs_->AddMinuteTabsIndex(); }
void TIntradayChartL2WL::AddMinuteTabsStock() { minuteTabs_->AddMinuteTabsStock(); }

// The strip's tabs differ by security: its caption names the pane.
void TIntradayChartL2WL::ApplyMinuteTabs()
{
    // The tab index may be the same while its caption names another pane, so the change handler is
    // called by hand. Its verdict in allowChange is not used, as no tab is being switched.
    bool allowChange = true;
    FMinuteTabsOnChange(parts_.FTechIndexTabs->GetTabIndex(), allowChange);
    parts_.FTechIndexTabs->show();
}

bool TIntradayChartL2WL::TemplateGroupIsEmpty()
{
    // A missing group counts as empty, so callers need no check of their own.
    const GraphKit::TTabParam* group = parts_.FCompositeTabs->GetTabParam(TemplateGroup);
    return !group || group->Tabs().Count() == 0;
}

void TIntradayChartL2WL::SetTemplateGroup(const QStringList& tabs)
{
    // Without a template group the list is dropped silently.
    if (GraphKit::TTabParam* group = parts_.FCompositeTabs->GetTabParam(TemplateGroup))
        group->SetTabList(tabs);
}

void TIntradayChartL2WL::ActivateCompositeGroup(int group)
{
    // A group number the strip lacks leaves the active group as it was.
    if (GraphKit::TTabParam* chosen = parts_.FCompositeTabs->GetTabParam(group))
        parts_.FCompositeTabs->SetActiveTabParam(chosen);
}

void TIntradayChartL2WL::ShowIndexTechTab()
{
    auto& tabs = *parts_.FCompositeTabs;
    GraphKit::TTabParam* indicators = tabs.GetTabParam(IndicatorGroup);
    // Leaves before anything is touched, so the template group is not switched off with nothing to
    // take its place.
    if (!indicators)
        return;
    if (GraphKit::TTabParam* templates = tabs.GetTabParam(TemplateGroup))
        templates->SetActive(false);
    tabs.SetActiveTabParam(indicators);
    const QStringList& names = indicators->Tabs().Strings();
    // indexOf gives -1 for an indicator without a tab, and MACD takes over. With the tabs KDJ and
    // MACD, a pane showing another indicator selects tab 1.
    qsizetype index = names.indexOf(parts_.TechVcl1->GetTechName());
    if (index < 0)
        index = names.indexOf(QStringLiteral("MACD"));
    indicators->SetTabIndex(int(index));
}

// 0 a plain indicator (the indicator group active again), 1 the main-hold template, 2 the DDE one.
void TIntradayChartL2WL::SetTechModuleType(int type)
{
    // Both charts get the same type. After a template tab change, the first call with 0 clears
    // FTechTabChanged and leaves the group alone; the next call with 0 activates the indicators.
    // Types 1 and 2 do not touch the mark, as the test stops at the type.
    parts_.KLineOne->TechModuleType = type;
    parts_.TechVcl1->TechModuleType = type;
    // A template tab just chosen keeps its group in front once.
    if (type == 0 && !std::exchange(indicatorTabs_->FTechTabChanged, false))
        ActivateCompositeGroup(IndicatorGroup);
}

void TIntradayChartL2WL::ActivateFirstTechGroup()
{
    ActivateCompositeGroup(IndicatorGroup);
    // Group 0 is dereferenced without a test, so the strip must have been given its groups before
    // this call.
    GraphKit::TTabParam& indicators = *parts_.FCompositeTabs->GetTabParam(IndicatorGroup);
    // A tab already selected is kept; only a negative index, meaning none, becomes the first tab.
    if (indicators.GetTabIndex() < 0)
        indicators.SetTabIndex(0);
    // The title-change handler is called directly, so that its work is done even if the group was
    // active already. It runs only if one is set, and its answer in allowChange is ignored.
    if (GraphKit::TCompositeTabs& tabs = *parts_.FCompositeTabs; tabs.OnTitleChange) {
        bool allowChange = true;
        tabs.OnTitleChange(&tabs, IndicatorGroup, allowChange);
    }
}

// Needs the detail:: prefix, as the bare name would find this method itself.
bool TIntradayChartL2WL::AddressExists(const QString& name) { return detail::AddressExists(name); }

void TIntradayChartL2WL::TickDisplayModeItem() { menu_->N32Click(); }

void TIntradayChartL2WL::TickPeriodItem(int period)
{
    // A period the chart already has is not applied again.
    if (KLinePeriod() != period)
        CheckPeriodItem(period);
}

void TIntradayChartL2WL::FOnTechChange() { indicatorTabs_->FOnTechChange(); }
void TIntradayChartL2WL::CheckLevel2Tech(const QString& techName) { indicatorTabs_->CheckLevel2Tech(techName); }

bool TIntradayChartL2WL::Level2IndicatorsAvailable()
{
    const GraphKit::TMinuteGraphDM& dm = *dataModule_;
    // A warrant is enough by itself; any other code needs level 2 and must be an A or B share. A
    // level 2 code that is neither gives false.
    return dm.GetIsWarrant(0) || (dm.GetIsLevle2(0) && (dm.GetISAStock(0) || dm.GetISBStock(0)));
}

void TIntradayChartL2WL::EnterTechLayout()
{
    // Does nothing until both the address services and the display-mode item exist.
    if (const auto addresses = ZorPlugInterface::AddressServices.get(); addresses && DisplayModeAddressItem)
        addresses->EnterAddressByNo(DisplayModeAddressItem->GetAddressNo(), QStringLiteral("0"));
}

void TIntradayChartL2WL::SetIndicatorWorkPos(const QString& name)
{
    if (GraphsAddress)
        GraphsAddress->SetIsWorkAddressPos(name);
}

bool TIntradayChartL2WL::IsDDETechIndex()
{
    // The text must equal the tab's caption exactly, including its full-width plus sign; renaming
    // the tab without this text makes the answer false.
    return TemplateChosen(*parts_.FCompositeTabs, IsKLineDisplay(), u"DDE＋决策");
}

bool TIntradayChartL2WL::IsMajorHoldTechIndex() const
{
    return TemplateChosen(*parts_.FCompositeTabs, IsKLineDisplay(), u"主力持仓");
}

bool TIntradayChartL2WL::IsMajorHoldTechIndex()
{
    // as_const selects the const overload; without it the method would call itself without end.
    return std::as_const(*this).IsMajorHoldTechIndex();
}

bool TIntradayChartL2WL::IsHoldTechIndex()
{
    return IsMajorHoldTechIndex() || IsDDETechIndex();
}

}  // namespace IntradayChartL2

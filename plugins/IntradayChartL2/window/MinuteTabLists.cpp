/*
 * Rebuilds the tab strip under the intraday chart with the tabs that suit an index or a stock. The
 * two public methods each supply a function that lists the tab names, and rebuild swaps the
 * strip's contents while trying to keep the active tab. Names are the link between old and new
 * lists, since a tab's position can differ between them.
 */
#include "IntradayChartL2/window/MinuteTabLists.h"

#include "IntradayChartL2/parts/ChartParts.h"

#include "GraphKit/datamodule/MinuteGraphDM.h"
#include "GraphKit/techtabs/TechIndexTabs.h"
#include "ZorControl/quote/intraday/vcl/MinuteVcl.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <QStringList>

#include <utility>

namespace IntradayChartL2 {

using ZorControl::TMinuteTab;

namespace {

QStringList TabNames(std::initializer_list<TMinuteTab> tabs)
{
    QStringList names;
    for (const TMinuteTab tab : tabs)
        names << ZorControl::TMinuteVcl::GetTabName(tab);
    return names;
}

}  // namespace

TMinuteTabLists::TMinuteTabLists(TChartParts& parts, const GraphKit::TMinuteGraphDM& dm) : parts_(parts), dm_(dm) {}

template <typename Fill>
void TMinuteTabLists::rebuild(Fill fill)
{
    GraphKit::TTechIndexTabs& strip = *parts_.FTechIndexTabs;
    // With the handler detached, Clear and SetTabIndex below cannot call it while the list is half
    // built.
    const GraphKit::TTabChangeEvent onChange = std::exchange(strip.OnChange, nullptr);
    // Has to be read before Clear empties the strip.
    const QString active = strip.GetActiveTab();
    strip.Tabs().Clear();
    strip.Tabs().AddStrings(fill());
    // The place is looked up anew: a tab that was third before and is second now gives 1. A name
    // no longer offered gives -1.
    const int kept = int(strip.Tabs().Strings().indexOf(active));
    if (!active.isEmpty() && kept >= 0) {
        strip.SetTabIndex(kept);
    } else {
        strip.SetTabIndex(strip.Tabs().Count() > 0 ? 0 : -1);
        // As the strip's change event is detached, the chart is told directly. Volume is the first
        // name in both lists, so it agrees with strip index 0.
        parts_.MinuteVcl1->SetTabIndex(ZorControl::mtVolume);
        parts_.MinuteVcl1->SetBotHeightEx(0);
    }
    strip.OnChange = onChange;
}

void TMinuteTabLists::AddMinuteTabsIndex()
{
    rebuild([] {
        QStringList tabs = TabNames({ZorControl::mtVolume, ZorControl::mtUpDownCount});
        const auto addresses = ZorPlugInterface::AddressServices.get();
        // A missing address service counts as the page not existing, and the tab is left out.
        if (addresses && addresses->AddressExists(QStringLiteral("指数买卖总量")))
            tabs << ZorControl::TMinuteVcl::GetTabName(ZorControl::mtBuySaleVol);
        return tabs;
    });
    if (!parts_.FTechIndexTabs->isHidden())
        parts_.MinuteVcl1->DrawInterface();
}

void TMinuteTabLists::AddMinuteTabsStock()
{
    rebuild([this] {
        // The flags describe slot 0 of the data module, so it must already hold the new security
        // when this runs.
        const bool mainland = dm_.GetIsSH(0) || dm_.GetIsSZ(0);
        QStringList tabs = TabNames({ZorControl::mtVolume});
        if (mainland && dm_.GetIsLevle2(0))
            tabs << TabNames({ZorControl::mtBuySaleAvgPrice, ZorControl::mtBuySaleVol});
        tabs << TabNames({ZorControl::mtVolPercent});
        if (mainland && !dm_.GetIsHIndexCode(0))
            tabs << TabNames({ZorControl::mtGatherCompetePrice});
        return tabs;
    });
}

}  // namespace IntradayChartL2

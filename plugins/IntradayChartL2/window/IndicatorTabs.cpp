#include "IntradayChartL2/window/IndicatorTabs.h"

#include "IntradayChartL2/control/RequestTerms.h"
#include "IntradayChartL2/window/ChartParts.h"
#include "IntradayChartL2/window/IndicatorTabsWindow.h"
#include "IntradayChartL2/window/detail/Shown.h"

#include "GraphKit/klinegraph/KLineNames.h"
#include "GraphKit/tabs/CompositeTabs.h"
#include "GraphKit/tabs/TabParam.h"
#include "ZorControl/kline/tech/vcl/TechVcl.h"
#include "ZorControl/kline/vcl/KLineVcl.h"

namespace IntradayChartL2 {
namespace {

constexpr int IndicatorGroup = 0;

bool IsTemplateName(const QString& name)
{
    return name == QStringLiteral("主力持仓") || name == QStringLiteral("DDE+") || name == QStringLiteral("DDE＋决策");
}

}  // namespace

TIndicatorTabs::TIndicatorTabs(const TChartParts& parts, IIndicatorTabsWindow& window)
    : parts_(parts), window_(window)
{
}

bool TIndicatorTabs::CheckLevel2Tech(const QString& name)
{
    const bool notAvailable = GraphKit::IsL2TechName(name) && !window_.Level2IndicatorsAvailable();
    parts_.TechVcl1->SetTechNA(notAvailable);
    return !notAvailable;
}

void TIndicatorTabs::CheckTechLayout()
{
    if (parts_.TechVcl1->isHidden())
        window_.EnterTechLayout();
}

void TIndicatorTabs::CheckTechTabs(const QString& name)
{
    GraphKit::TCompositeTabs& tabs = *parts_.FCompositeTabs;
    if (tabs.isHidden()) {
        tabs.show();
        window_.Panel1Resize();
    }
    // The templates' tabs are chosen through the strip's title, which is not
    // switched from here.
    if (!IsTemplateName(name)) {
        if (GraphKit::TTabParam* group = tabs.GetActiveTabParam())
            group->SetTabIndex(int(group->Tabs().Strings().indexOf(name)));
    }
    CheckTechLayout();
}

void TIndicatorTabs::FOnTechChange()
{
    const QString name = parts_.TechVcl1->GetTechName();
    CheckTechTabs(name);
    window_.SetIndicatorWorkPos(name);
    CheckLevel2Tech(name);
    CheckTechLayout();
}

void TIndicatorTabs::FTechIndexTabOnChange(int newTab, bool& /*allowChange*/)
{
    GraphKit::TTabParam* group = parts_.FCompositeTabs->GetActiveTabParam();
    if (!window_.IsKLineDisplay() || newTab < 0 || !group || group != parts_.FCompositeTabs->GetTabParam(IndicatorGroup))
        return;
    const QString name = group->Tabs().Get(newTab);
    if (!CheckLevel2Tech(name)) {
        CheckTechLayout();
        return;
    }
    window_.SetIndicatorWorkPos(name);
    parts_.TechVcl1->SetTechName(name);
    if (IsBigOrderIndicator(name)) {
        window_.tmrCKOREDERSTATL2Timer();
        window_.ReqParaL2Data(name);
    }
    window_.TechUpdateData();
    parts_.KLineOne->update();
}

}  // namespace IntradayChartL2

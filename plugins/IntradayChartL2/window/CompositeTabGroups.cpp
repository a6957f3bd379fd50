/*
 * Fills a composite tab strip with an indicator group and an empty template group. The tab names
 * of the first come from a host query, the parameter store's list and two fixed names. The groups
 * are appended in that order, and IndicatorTabs.cpp addresses them by position, 0 and 1, so the
 * order must stay.
 */
#include "IntradayChartL2/window/CompositeTabGroups.h"

#include "GraphKit/tabs/CompositeTabs.h"
#include "GraphKit/tabs/TabParam.h"

#include <memory>

namespace IntradayChartL2 {

namespace {

// The level-2 indicators, each listed when the host has an address of its name.
const QStringList Level2Indicators{QStringLiteral("大单买入"), QStringLiteral("大单卖出"), QStringLiteral("大单动能"),
                                   QStringLiteral("累计大单"), QStringLiteral("大单量差"), QStringLiteral("操盘线")};

// Indicators of the parameter store that the indicator group leaves out.
const QStringList Unlisted{QStringLiteral("大单买入"), QStringLiteral("大单卖出"), QStringLiteral("大单动能"),
                           QStringLiteral("累计大单"), QStringLiteral("当日增量"), QStringLiteral("大单占比"),
                           QStringLiteral("大单量差"), QStringLiteral("散户线"),   QStringLiteral("主力持仓"),
                           QStringLiteral("DDX"),      QStringLiteral("DDY"),      QStringLiteral("DDZ"),
                           QStringLiteral("VOLMA")};

QStringList IndicatorTabs(const std::function<bool(const QString&)>& addressExists, const QStringList& techList)
{
    QStringList tabs;
    for (const QString& name : Level2Indicators)
        if (addressExists(name))
            tabs << name;
    // Names left out here can still be listed: "大单买入" in techList is dropped, yet the loop above
    // has added it if its address exists.
    for (const QString& name : techList)
        if (!Unlisted.contains(name))
            tabs << name;
    tabs << QStringLiteral("联动系数") << QStringLiteral("ICI");
    return tabs;
}

// The strip owns the group through TabParams; the reference returned is to the object held there,
// so it stays valid when a later push_back moves the pointers.
GraphKit::TTabParam& AddGroup(GraphKit::TCompositeTabs& tabs, const QString& title, bool autoWidth, int extraMargin)
{
    auto group = std::make_unique<GraphKit::TTabParam>(tabs);
    group->Title = title;
    group->AutoWidth = autoWidth;
    group->ExtraMargin = extraMargin;
    tabs.TabParams.push_back(std::move(group));
    return *tabs.TabParams.back();
}

}  // namespace

void BuildCompositeTabGroups(GraphKit::TCompositeTabs& tabs, const std::function<bool(const QString&)>& addressExists,
                             const QStringList& techList)
{
    auto& indicators = AddGroup(tabs, QStringLiteral("指标"), true, 0);
    indicators.SetTabList(IndicatorTabs(addressExists, techList));
    AddGroup(tabs, QStringLiteral("模板"), false, 82);
    tabs.SetActiveTabParam(&indicators);
    // "MACD" can only come from techList; without it indexOf yields -1, and that is the index
    // passed on.
    indicators.SetTabIndex(int(indicators.Tabs().Strings().indexOf(QStringLiteral("MACD"))));
}

}  // namespace IntradayChartL2

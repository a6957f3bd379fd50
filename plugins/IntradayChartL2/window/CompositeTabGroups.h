#pragma once

#include <QStringList>

#include <functional>

namespace GraphKit {
class TCompositeTabs;
}

namespace IntradayChartL2 {

// Builds the two tab groups of the K-line display's composite strip: the
// indicator group "指标" (the level-2 indicators the host offers, the
// indicators of techList less those reached elsewhere, then "联动系数" and
// "ICI") with "MACD" selected and active, and the empty template group "模板".
void BuildCompositeTabGroups(GraphKit::TCompositeTabs& tabs,
                                                    const std::function<bool(const QString&)>& addressExists,
                                                    const QStringList& techList);

}  // namespace IntradayChartL2

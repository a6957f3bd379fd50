/*
 * Keeps the menu texts as arrays of UTF-16 literals and tests indicator names against a file-local
 * list by linear search.
 */
#include "GraphKit/klinegraph/KLineNames.h"

#include <algorithm>

namespace GraphKit {

const std::array<const char16_t*, 5> KLineDisplayModeNames{u"K线 + 量 + 指标", u"K线 + 量", u"K线", u"K线 + 指标",
                                                           u"指标"};
const std::array<const char16_t*, 3> KLineTypeNames{u"蜡烛线", u"美国线", u"走势线"};

namespace {

constexpr std::array<const char16_t*, 12> Level2TechNames{u"大单买入", u"大单卖出", u"大单动能", u"大单占比",
                                                          u"大单量差", u"累计大单", u"当日增量", u"散户线",
                                                          u"主力持仓", u"DDX",      u"DDY",      u"DDZ"};

}  // namespace

bool IsL2TechName(const QString& name)
{
    // Compares whole strings through views, so no QString is built per entry: "DDX" matches, "ddx"
    // and "DDX1" do not.
    return std::ranges::any_of(Level2TechNames, [&name](const char16_t* known) { return name == QStringView(known); });
}

}  // namespace GraphKit

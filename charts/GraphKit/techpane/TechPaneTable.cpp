#include "GraphKit/techpane/TechPaneTable.h"

#include <map>

namespace GraphKit {

namespace {

namespace Td = ZorControl::TechDraw;

// The rows where this area differs from ZorControl's indicator pane:
// - "大单动能" draws lines 0, 1 and 2 from P1, P2 and P3, as "大单占比" does in
//   both; ZorControl's pane draws lines 1, 2 and 3 for it.
// - "累计大单" and "当日增量" draw nothing but their axis and title, in every
//   period; ZorControl's pane draws a zero line and lines in the day period.
// (DDX, DDY and DDZ never reach the table here: the area draws them itself.)
const std::map<QString, const Td::TTechIndicator*>& differingRows()
{
    static const Td::TTechIndicator nothing{};
    static const std::map<QString, const Td::TTechIndicator*> rows{
        {QStringLiteral("大单动能"), Td::FindIndicator(QStringLiteral("大单占比"))},
        {QStringLiteral("累计大单"), &nothing},
        {QStringLiteral("当日增量"), &nothing},
    };
    return rows;
}

}  // namespace

const Td::TTechIndicator* TechPaneRow(const QString& name)
{
    const auto& differing = differingRows();
    if (const auto found = differing.find(name); found != differing.end())
        return found->second;
    return Td::FindIndicator(name);
}

}  // namespace GraphKit

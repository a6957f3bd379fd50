#pragma once

#include "ZorControl_export.h"

#include "ZorControl/kline/tech/readouts/L2RowBuilder.h"

#include <optional>

class QPainter;

namespace ZorControl {
class TTechPaneData;
}

// The title rows of the level-2 sub-panes: DDX and DDY ("大单动向", "涨跌动因"),
// DDZ ("大单差分") and the holding rows ("主力持仓", "散户线"), each with its
// values at the cursor bar, an "指标说明" link, and the text saying why the
// indicator is not available where it is not.
namespace ZorControl::TechReadouts {

// Why the level-2 indicators do not apply: label + "技术指标只适用于个股分析"
// without level-2 data or for a security that is neither an A nor a B share,
// label + "技术指标仅适用于日线周期" for another period; empty when they apply.
ZORCONTROL_EXPORT QString L2IndexNAText(const TTechPaneData& pane, const QString& label);
// That text centred across the pane at y; none when the indicators apply.
ZORCONTROL_EXPORT std::optional<TTextRun> L2IndexNARun(const TTechPaneData& pane, int y, const QString& label,
                                                       const TMeasure& measure);

// The row of a sub-pane, with TechValue holding that sub-pane's values (see
// BuildL2TitleRow); its band is drawn in the pane's colour.
ZORCONTROL_EXPORT std::optional<TL2TitleRow> L2TitleRow(const TTechPaneData& pane, const QString& name,
                                                        const TMeasure& measure);

// The "指标说明" links of the layout's sub-panes (none in layout 0), each with
// the name a click on it reports: "mainhold" and "retailLine" in layout 1,
// "DDX", "DDY" and "DDZ" in layout 2.
struct TInfoLink {
    QRect Rect;
    QString Name;
};
ZORCONTROL_EXPORT std::vector<TInfoLink> InfoLinks(const TTechPaneData& pane, const TMeasure& measure);

// Painted in "宋体" 9.
ZORCONTROL_EXPORT void DrawDDXYZValueAtPos(QPainter& canvas, const TTechPaneData& pane, const QString& name);
// Writes the not-available text at y in the painter's font; true (and nothing written) when the indicators apply.
ZORCONTROL_EXPORT bool CheckDrawL2IndexNA(QPainter& canvas, const TTechPaneData& pane, int y, const QString& label);

}  // namespace ZorControl::TechReadouts

#pragma once

#include "ZorControl_export.h"

#include "ZorControl/kline/tech/model/TechPaneData.h"
#include "ZorControl/kline/tech/readouts/detail/TextRuns.h"

#include <array>
#include <functional>
#include <optional>

// The title rows of the parts of a split level-2 indicator area: DDX and DDY
// ("大单动向", "涨跌动因"), DDZ ("大单差分") and the holding rows ("主力持仓",
// "散户线"), each with its values at a bar and their trend arrows. Two panes
// write them: ZorControl's indicator pane (L2Rows.cpp) and GraphKit's K-line
// graph (klinegraph/L2PartTitles.cpp); what they write differently is their
// TL2RowStyle, where they write it their TL2RowPane.
namespace ZorControl::TechReadouts {

// The text saying why no values are shown, label first, at y; none when they are.
using TL2NotAvailable = std::function<std::optional<TTextRun>(int y, const QString& label)>;

struct TL2RowStyle {
    bool InfoLink = true;               // "指标说明" right-aligned at the row's end
    int HoldingBandHeight = 11;         // the DD and DDZ rows' bands are 13 high
    bool UnderlinedPeriod = true;       // the "60" of "(60,5,10)" underlined
    int DdFirstValueGap = 4;            // before the first DD value; 4 between the others
    bool DdLinesAgainstZero = false;    // DD lines 1-3 against ±0.0001, not against the bar before
    QPoint ArrowShift;                  // an arrow's place from the end of its value
    bool DdzName = true;                // "DDZ" before its value
    bool DdzIdleCaptionNormal = false;  // "大单差分" in Normal with level-2 data but no value to show
    bool RetailWholeNumbers = false;    // "散户线" written " %.0f" rather than " %.3f"
};

// What a row reads of its pane.
struct TL2RowPane {
    int TechModuleType = TechLayoutSingle;
    int Left = 0;   // rows start 2 pixels right of it
    int Right = 0;  // where the band ends
    std::array<int, 3> PartTops{};  // TechTopOfPart3(0..2)
    int LowerHalfRow = 0;           // the retail line's row in layout 1
    int Bar = 0;                    // the bar read out; no row for 0
    const TTechValue* Lines = nullptr;  // the part's lines at Bar; none when null
    bool Level2 = false;            // level-2 data for the security
    bool ShareApplies = true;       // the security is of a kind the indicators apply to
    bool Day = false;
    bool Arrows = false;            // trend arrows after the values
    TColor Normal = 0;
    TColor PriceSame = 0;
    TColor PriceUp = 0;
    TColor PriceDown = 0;
    std::array<TColor, 3> MA{};
    TColor TechLabel = 0;           // the info link's
    TL2NotAvailable NotAvailable;
};

// A row: its background band, then its texts.
struct TL2TitleRow {
    QRect Band;
    TTextRuns Runs;
};

// The row of the part showing name; none in layout 0, for bar 0, and for a
// holding row of a day chart with level-2 data but no lines.
ZORCONTROL_EXPORT std::optional<TL2TitleRow> BuildL2TitleRow(const TL2RowPane& pane, const TL2RowStyle& style,
                                                             const QString& name, const TMeasure& measure);

// The link text and how far inside the pane's right edge it ends.
ZORCONTROL_EXPORT QString L2InfoLinkText();
inline constexpr int L2InfoLinkInset = 4;

}  // namespace ZorControl::TechReadouts

#pragma once

#include "ZorControl_export.h"

#include "ZorControl/quote/l1cells/NumberFormat.h"

#include "sharedtypes/Structure.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <utility>
#include <vector>

// The texts of the level-1 cells that do not come straight from the number
// formatter: index totals, finance rows, the notes lines, tab captions.
namespace ZorControl {

// A figure's shortest decimal text ("12.5", "15"), at most four decimals.
ZORCONTROL_EXPORT QString shortestDecimalText(double value);

// An index's total amount: "%d亿" past 1,000,000,000, else "%d万"; "—" when not finite.
ZORCONTROL_EXPORT QString indexAmountText(double amount);
// An index's total volume in shares: "%d亿手", "%d万手" or "%d手"; "—" when not finite.
ZORCONTROL_EXPORT QString indexVolumeText(double volume);

// An index's change against the previous close, 0 without a close or an index.
ZORCONTROL_EXPORT double indexChange(double index, double preClose);
// The change as a percentage of the previous close, 0 without a close.
ZORCONTROL_EXPORT double indexChangePercent(double index, double preClose);

// The day's open, high and low are 0 until the first trade (the call auction):
// every price panel leaves such a cell blank rather than showing 0.00.
inline bool dayPriceMade(double price)
{
    return price != 0;
}

// The outer and inner volumes of the price block in lots; both 0 unless both
// lie in 0 .. 9,999,999,999 shares.
ZORCONTROL_EXPORT std::pair<std::int64_t, std::int64_t> outerInnerLots(double outer, double inner, int rate);

// Code numbers without finance figures (funds and fund-like codes).
ZORCONTROL_EXPORT bool isFinanceLessCode(const QString& codeNum);

// One row of the finance tab: its label and its value, drawn from the right;
// the report period's bracketed date (the rightmost piece) keeps the label font.
struct TFinanceRow {
    QString label;
    TNumberText value;
    bool rightPieceInLabelFont = false;
};

// The report period as pieces drawn from the right: the bracketed date from the first "(" on
// (empty without one), then the name before it.
ZORCONTROL_EXPORT TNumberText reportPeriodPieces(const QString& period);

inline constexpr int kFinanceRowCount = 12;
ZORCONTROL_EXPORT std::vector<TFinanceRow> financeRows(const TUIFinacyList& finance, int accuracy);

// The notes text cut into lines that fit areaWidth, textWidth being the width
// of the whole text; whole text as one line when its width tells nothing.
ZORCONTROL_EXPORT QStringList notesLines(const QString& text, int textWidth, int areaWidth);

// The security name on two lines from twoLinesFromBytes GBK bytes on, cut after its first
// half without splitting a double-byte character; one line below that.
ZORCONTROL_EXPORT QStringList miniTitleLines(const QString& name, qsizetype twoLinesFromBytes);

// The tab captions of a layout.
ZORCONTROL_EXPORT QStringList bottomTabCaptions(bool level2, bool abbreviated, bool index);

}  // namespace ZorControl

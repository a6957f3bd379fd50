#pragma once

#include "ZorControl_export.h"

#include "ZorControl/quote/l1cells/NumberFormat.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

// The texts and choices of the level-2 cells, apart from their drawing.
namespace ZorControl {

// ---- tab caption and short-line kinds

// The caption of tab index over the tab content; empty for -1 and any index past the tabs.
ZORCONTROL_EXPORT QString l2TabCaption(int tabIndex);

// The colour role of a text: the up/same/down rule's three, the volume colour
// and the normal text colour.
enum class TL2Color { Up, Same, Down, Volume2, Normal };

ZORCONTROL_EXPORT TL2Color colorOfTrend(TPriceTrend trend);

// The caption of a short-line alert kind (1 .. 6); empty for any other.
ZORCONTROL_EXPORT QString shortLineKindCaption(int kind);
// Odd kinds are buying (up), even ones selling (down).
ZORCONTROL_EXPORT TL2Color shortLineKindColor(int kind);

// ---- ten levels

// The circled number of level c (0 .. 9 gives ① .. ⑩); empty outside.
ZORCONTROL_EXPORT QString circleNumber(int c);

// What a row of the ten levels shows.
enum class TLevelRow { Empty, PriceAndVolume, DashAndVolume };

ZORCONTROL_EXPORT TLevelRow levelRowKind(double price, double volume);

// The rows of a ten-level cell: first row's top and the pitch.
struct TLevelRows {
    int top = 0;
    int pitch = 0;

    friend bool operator==(const TLevelRows&, const TLevelRows&) = default;
};

// sell: cell 2 (its top 12 lower); otherwise cell 5, moved by the height h of "0".
ZORCONTROL_EXPORT TLevelRows levelRows(int top, int bottom, bool sell, int digitHeight);

// ---- price block

// The number format's accuracy for row of the price block.
ZORCONTROL_EXPORT int priceBlockAccuracy(int row, bool fourDecimals, bool threeDecimals, bool isBStock);

// One value of the price block: drawn by the number formatter, or as a plain text.
struct TPriceBlockValue {
    enum class Kind { Number, Text };
    Kind kind = Kind::Text;
    double value = 0;        // Number: the formatter's value
    TNumberFormat format;    // Number
    QString text;            // Text
    TL2Color color = TL2Color::Volume2;
    bool dashFont = false;   // a "-" in the caption font rather than the number font
    int arrow = 0;           // 1 "↑" or 2 "↓" at the value's left, 0 none
};

// The inputs of the price block.
struct TPriceBlockInput {
    std::array<double, 10> left{};
    std::array<double, 10> right{};
    double preClose = 0;
    double deltaVol = 0;
    double rate = 100;
    int accuracy = 2;        // the panel's
    bool fourDecimals = false;
    bool threeDecimals = false;
    bool isBStock = false;
    int sellVolTrend = 0;
    int sellAvgTrend = 0;
    int buyVolTrend = 0;
    double buyAvgTrend = 0;
};

// The two captions of row 0 .. 9 of the price block (现价 / 均价 ... 总笔 / 均笔); empty outside.
struct TPriceBlockLabels {
    QString left;
    QString right;
};
ZORCONTROL_EXPORT TPriceBlockLabels priceBlockLabels(int row);

struct TPriceBlockRow {
    QString leftLabel;
    QString rightLabel;
    TPriceBlockValue left;
    TPriceBlockValue right;
};

// Row 0 .. 9 of the price block; a row outside gives empty labels and values.
ZORCONTROL_EXPORT TPriceBlockRow priceBlockRow(const TPriceBlockInput& input, int row);

// ---- statistics

ZORCONTROL_EXPORT QString statisticsModeCaption(int mode);          // the caption strip's two choices
ZORCONTROL_EXPORT QString statisticsTitle(int mode);
ZORCONTROL_EXPORT QString statisticsSideCaption(int mode, bool buy);
ZORCONTROL_EXPORT QString statisticsLegendLabel(int i);            // i mod 4: 特大, 大单, 中单, 小单
// "共%D单　%.2F手/单": the order count and the lots per order (0 without orders).
ZORCONTROL_EXPORT QString orderCountText(std::int64_t count, std::int64_t lots);

// The buy total B (entries 0 .. 3) and the sell total S (entries 4 .. 7) of a
// pie array; missing entries count as 0.
struct TPieTotals {
    std::int64_t buy = 0;
    std::int64_t sell = 0;
};
ZORCONTROL_EXPORT TPieTotals pieTotals(const std::vector<double>& pie);
// The entry at i (0 when missing).
ZORCONTROL_EXPORT double pieEntry(const std::vector<double>& pie, int i);
// The share of entry i in percent: of B + S in mode 0, of its side's total in mode 1; 0 for a total of 0.
ZORCONTROL_EXPORT double pieShare(const std::vector<double>& pie, int i, int mode);

// ---- short-line list

ZORCONTROL_EXPORT QString shortLineTimeText(int moment);  // HH:MM of an HHMMSS moment

// The rows the short-line list shows.
struct TShortLineView {
    int visible = 0;     // whole rows that fit
    int first = 0;       // the first record drawn
    bool scrolls = false;  // more records than rows: the triangles show
};

// The list's view for a cell from top to bottom, row height h, count records;
// shortLineTop is clamped (or reset to 0) as the list draws it.
ZORCONTROL_EXPORT TShortLineView shortLineView(int top, int bottom, int rowHeight, int count, bool tabCurrent,
                                               int& shortLineTop);

// ---- order-flow chart

// The midline and the grid step of the order-flow chart.
struct TNowRealAxis {
    int mid = 0;
    int step = 0;

    friend bool operator==(const TNowRealAxis&, const TNowRealAxis&) = default;
};
ZORCONTROL_EXPORT TNowRealAxis nowRealAxis(int top, int bottom);
ZORCONTROL_EXPORT QString nowRealColumnCaption(int column);  // 小单, 中单, 大单, 特大单
// "%s%.2f亿" past 100,000,000, else "%s%.1f万" ("%s%.0f万" when whole); the %s
// is "-" for a sell value.
ZORCONTROL_EXPORT QString nowRealValueText(double value, bool sell, bool whole = false);
// Each of the four columns of the chart is this wide.
inline constexpr int NowRealColumnWidth = 53;
// A column's value text and its left edge in the column.
struct TNowRealLabel {
    QString text;
    int left = 0;

    friend bool operator==(const TNowRealLabel&, const TNowRealLabel&) = default;
};
// The value text centred in its column, so that neighbouring values never run
// into each other: a text wider than the column loses its decimal.
ZORCONTROL_EXPORT TNowRealLabel nowRealValueLabel(double value, bool sell,
                                                  const std::function<int(const QString&)>& textWidth);
// The bar length: ceiling(value / largest × 2 step); 0 when largest is below 0.001 or not finite.
ZORCONTROL_EXPORT int nowRealBarLength(double value, double largest, int step);

}  // namespace ZorControl

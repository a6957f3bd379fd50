#pragma once

#include "ZorControl_export.h"

#include "ZorControl/quote/l1cells/NumberFormat.h"

#include "sharedtypes/Structure.h"

#include <QString>

#include <limits>
#include <optional>
#include <vector>

// The rows of a deal list as the quote panel lays them out: which deals show,
// where, and with which texts, kept apart from their drawing.
namespace ZorControl {

inline constexpr int kDealRowHeight = 19;

// The deal count and moment of the last deal row a panel drew; the deal list uses
// them to leave out a repeated first row. Each panel keeps its own, so that one
// panel never hides a row of another.
struct TDealRowMemo {
    int DealCnt = 0;
    int DealMoment = 0;
};

// How the count column of a deal list shows a deal's count.
enum class TDealCountRule {
    // count / 1000 for warrants, funds and B shares, else / 100, drawn as a number without decimals
    ScaledTwoPart,
    // a whole number: count / 10 (truncated) for warrants, funds and B shares, else the count itself
    WholeNumber,
};

// Which deals a deal list shows, and where, when they do not all fit.
enum class TDealRowAnchoring {
    // the deals before the first one without a moment, the newest at the bottom
    NewestAtBottomUntilNoMoment,
    // every entry of the list, the newest at the bottom
    NewestAtBottom,
    // N = the leading deals with moment, price and volume all non-zero; while N <= 19 the list
    // starts at the first deal, else it ends at deal N
    TopWhileFew,
};

// What a deal list needs to know of its panel.
struct TDealListStyle {
    bool level2 = false;  // repeated rows stay in
    int marketType = 0;
    bool showsDealCount = false;         // the count column of Shenzhen codes
    bool isWarrantFundOrBShare = false;  // scales the count further down
    bool showBigOrder = false;           // the first tab marks big orders
    double preClose = 0;
    TDealCountRule countRule = TDealCountRule::ScaledTwoPart;
    TDealRowAnchoring anchoring = TDealRowAnchoring::NewestAtBottomUntilNoMoment;
    int counterWidth = 8;  // places of the counter of a repeated moment
    int maxRows = std::numeric_limits<int>::max();
};

// One drawn deal row; y is its top inside the list's bitmap.
struct TDealRow {
    int y = 0;
    QString timeText;
    std::optional<double> dealCount;  // with the count column only, by the style's count rule
    QString volumeText;
    bool up = false;
    bool bigOrder = false;
    double price = 0;
    TPriceTrend trend = TPriceTrend::Same;
};

// A moment's time of day "hh:mm:ss"; the millions (the down mark) are dropped.
ZORCONTROL_EXPORT QString dealTimeText(std::int32_t moment);
// The counter of a repeated moment, right-aligned in width places.
ZORCONTROL_EXPORT QString repeatCounterText(int counter, int width = 8);
// A deal's volume in the market's lots, as an amount; a volume that rounds to 0 shows "1".
ZORCONTROL_EXPORT QString dealVolumeText(double volume, int marketType);

// The rows a deal list shows in a cell of the given height, its bitmap being
// bitmapHeight high, placed by the style's anchoring. Updates last with every
// row it lays out.
ZORCONTROL_EXPORT std::vector<TDealRow> dealRows(const TUIDealL2ListDynArray& list, int cellHeight, int bitmapHeight,
                                                 const TDealListStyle& style, TDealRowMemo& last);

// The deals of a detail list as a deal list: a moment of 1,000,000 or more is a down deal.
ZORCONTROL_EXPORT TUIDealL2ListDynArray dealListOfDetail(const TDealDataParams& details);
// The same for a stock's tick list, whose moments carry the down mark alike.
ZORCONTROL_EXPORT TUIDealL2ListDynArray dealListOfTicks(const TDealDataList& ticks);

// One row of an index's detail list; y is its offset from the cell's top.
struct TIndexDetailRow {
    int y = 0;
    QString timeText;
    QString volumeText;
    double value = 0;
    TPriceTrend trend = TPriceTrend::Same;
};

// The rows of an index's detail list that start inside a cell of the given
// height; a record with no index value leaves its row empty.
ZORCONTROL_EXPORT std::vector<TIndexDetailRow> indexDetailRows(const TDealDataParams& details, double preClose,
                                                               int cellHeight);

}  // namespace ZorControl

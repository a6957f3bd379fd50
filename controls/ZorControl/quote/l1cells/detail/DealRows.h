#pragma once

#include "ZorControl_export.h"

#include "ZorControl/quote/l1cells/detail/NumberFormat.h"

#include "sharedtypes/Structure.h"

#include <QString>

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

// What a deal list needs to know of its panel.
struct TDealListStyle {
    bool level2 = false;
    int marketType = 0;
    bool isSZCode = false;
    bool countsInThousands = false;  // warrants, funds and Shenzhen B shares
    bool showBigOrder = false;       // the first tab marks big orders
    double preClose = 0;
};

// One drawn deal row; y is its top inside the list's bitmap.
struct TDealRow {
    int y = 0;
    QString timeText;
    std::optional<double> dealCount;  // Shenzhen codes only, drawn with no decimals
    QString volumeText;
    bool up = false;
    bool bigOrder = false;
    double price = 0;
    TPriceTrend trend = TPriceTrend::Same;
};

// A moment's time of day "hh:mm:ss"; the millions (the down mark) are dropped.
ZORCONTROL_EXPORT QString dealTimeText(std::int32_t moment);
// The counter of a repeated moment, right-aligned in eight places.
ZORCONTROL_EXPORT QString repeatCounterText(int counter);
// A deal's volume in the market's lots, as an amount; a volume that rounds to 0 shows "1".
ZORCONTROL_EXPORT QString dealVolumeText(double volume, int marketType);

// The rows a deal list shows in a cell of the given height, its bitmap being
// bitmapHeight high: the newest deals at the bottom. Updates last with every
// row it lays out.
ZORCONTROL_EXPORT std::vector<TDealRow> dealRows(const TUIDealL2ListDynArray& list, int cellHeight, int bitmapHeight,
                                                 const TDealListStyle& style, TDealRowMemo& last);

// The deals of a detail list as a deal list: a moment of 1,000,000 or more is a down deal.
ZORCONTROL_EXPORT TUIDealL2ListDynArray dealListOfDetail(const TDealDataParams& details);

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

#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/paint/Colors.h"

#include <QString>

#include <vector>

// The axis labels of the intraday chart as a list, before they are drawn.
namespace ZorControl {

class TMinuteData;

struct TCoorLabel {
    enum TKind { ckPrice, ckPercent, ckVolume };
    TKind kind = ckPrice;
    double value = 0;  // a price
    QString text;      // a percentage or a volume
    int x = 0;         // prices and volumes end here, percentages begin here
    int y = 0;         // the top of the text
    TColor color = 0;
};

// The labels DrawCoor draws. On the way it widens the price range (call
// auction, overlays, level-2 averages) and raises FMaxVolume to the row count;
// with an incomplete snapshot only the previous close is labelled.
ZORCONTROL_EXPORT std::vector<TCoorLabel> CoorLabels(TMinuteData& chart);
// The labels ReDrawCoor draws: the range as it is.
ZORCONTROL_EXPORT std::vector<TCoorLabel> ReDrawCoorLabels(TMinuteData& chart);

}  // namespace ZorControl

#pragma once

#include "GraphKit_export.h"

#include <QString>

// The texts and spacing of the K-line graph's value lines: the values of one
// bar written over the price, volume and indicator areas.
namespace GraphKit {

// The price averages' slots: narrower and one pixel lower when more than five
// averages are in use.
struct TPriceAverageSlots {
    int Width = 90;
    int Rise = 13;   // above the price area's top

    friend bool operator==(const TPriceAverageSlots&, const TPriceAverageSlots&) = default;
};
GRAPHKIT_EXPORT TPriceAverageSlots PriceAverageSlots(int averagesInUse);

// "5MA: 10.25  ", three decimals for B shares.
GRAPHKIT_EXPORT QString PriceAverageLabel(int period, double value, bool bShare);
// "5MA: 1234": the volume in 10,000s for an index, else in 100s.
GRAPHKIT_EXPORT QString VolumeAverageLabel(int period, double value, bool isIndex);

// The spacing of the indicator's values. ZorControl's K-line control spaces
// its read-outs by TechReadouts::ReadoutColumnWidth; this graph gives level-2
// indicators 130 with fewer than five labels (100 for the others), else 99 and 85.
GRAPHKIT_EXPORT int TechValueSlotWidth(int labelCount, bool isL2TechName);
// "label: value" with two decimals; the large-order share and difference
// above 10^8 in 亿 and above 10^4 in 万.
GRAPHKIT_EXPORT QString TechValueText(const QString& techName, const QString& label, double value);

}  // namespace GraphKit

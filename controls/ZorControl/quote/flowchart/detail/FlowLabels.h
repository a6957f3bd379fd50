#pragma once

#include "ZorControl_export.h"

#include <QString>

// The texts of the flow chart, apart from drawing them.
namespace ZorControl::FlowLabels {

// A value axis label in its three pieces: the whole part (bold, with its sign
// and the decimal point when decimals follow), the two decimals (bold, may be
// empty) and the unit ("万", "亿" or empty, normal style).
struct TValueLabel {
    QString whole;
    QString decimals;
    QString unit;

    friend bool operator==(const TValueLabel&, const TValueLabel&) = default;
};

ZORCONTROL_EXPORT TValueLabel axisLabel(double value);
// The value as the title writes it after a series' name.
ZORCONTROL_EXPORT QString titleValue(double value);

}  // namespace ZorControl::FlowLabels

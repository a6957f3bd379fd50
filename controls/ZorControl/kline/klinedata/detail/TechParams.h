#pragma once

#include <QString>

#include <vector>

namespace ZorControl {

// A named indicator parameter set, e.g. "MA1" with the average lengths as
// values, or "MACD" with its three lengths, the titles of its lines and the
// attribute of its value axis.
struct TTechParamData {
    QString Name;
    QString FullName;
    std::vector<double> Values;
    std::vector<QString> Labels;  // the titles of the lines
    QString Attribute;  // the value axis; for MA sets its first letter names the period: D, W or M
};
using TTechParamSet = std::vector<TTechParamData>;

}  // namespace ZorControl

#pragma once

#include "ZorShare100_export.h"

#include <QString>
#include <QStringView>

#include <span>

// Large numbers shown in 万 (10^4) and 亿 (10^8). Every text that scales a
// number into a unit word goes through one table of steps; the tables differ
// in their bounds, divisors, words and number patterns, and are listed in
// UnitTables.h with the texts that use them.
namespace ZorShare100 {

// Which values a step takes, against its bound.
enum class TUnitTest {
    Above,    // value > bound
    AtLeast,  // value >= bound
    Below,    // value < bound
    Beyond,   // |value| > bound
    Always,   // any value: the last step of a table whose texts always carry a unit
};

struct TUnitStep {
    TUnitTest test;
    double bound;
    double divisor;
    QStringView unit;
    QStringView pattern = {};  // the number's pattern when the step has its own
};

// The first step of table that takes value; nullptr when none does.
ZORSHARE100_EXPORT const TUnitStep* unitStepOf(double value, std::span<const TUnitStep> table);

// A value divided into its unit; without a step the value and no unit.
struct TUnitValue {
    double value = 0;
    QString unit;
};

ZORSHARE100_EXPORT TUnitValue scaleToUnit(double value, std::span<const TUnitStep> table);
// The step chosen by another value (an axis scales every label by its largest value).
ZORSHARE100_EXPORT TUnitValue scaleToUnit(double value, double chooser, std::span<const TUnitStep> table);

// The scaled value in the step's pattern (else in pattern), followed by the unit.
ZORSHARE100_EXPORT QString formatInUnit(QStringView pattern, double value, std::span<const TUnitStep> table);
ZORSHARE100_EXPORT QString formatInUnit(QStringView pattern, double value, double chooser,
                                        std::span<const TUnitStep> table);

// How a whole number in a unit rounds its halves.
enum class THalves {
    ToEven,        // the quote panel's index totals; 0 past any 64-bit integer
    AwayFromZero,  // the minute table's day figures, as a number pattern rounds
};

// The scaled value as a whole number (0 when it is not finite), then its unit.
ZORSHARE100_EXPORT QString wholeInUnit(double value, std::span<const TUnitStep> table, THalves halves);

}  // namespace ZorShare100

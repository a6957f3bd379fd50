#pragma once

#include "GraphKit_export.h"

#include "ZorControl/general/paint/Colors.h"

#include <QString>

namespace GraphKit {

// The rise, fall and unchanged colours of the chart base, taken from the
// current colour set; all 0 until SetPriceColor has run. Main thread only.
class GRAPHKIT_EXPORT THQDrawColor {
public:
    static void SetPriceColor();
    // Up when a > b, same when equal (or not comparable), down when a < b.
    static ZorControl::TColor ColorByPrice(float a, float b);
    static ZorControl::TColor ColorByPriceEx(float a, float b);

    static ZorControl::TColor FPriceUp();
    static ZorControl::TColor FPriceDown();
    static ZorControl::TColor FPriceSame();
};

class GRAPHKIT_EXPORT TStockCode {
public:
    // The Shenzhen code-number form of a six-character code: "1" before the
    // 000 and 002 codes and the four 0310 warrants; any other code unchanged.
    static QString Remend(const QString& code);
};

}  // namespace GraphKit

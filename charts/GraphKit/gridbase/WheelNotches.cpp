/*
 * Adds each delta to the kept remainder: 100 then 50 yields 0, then 1, leaving 30.
 */
#include "GraphKit/gridbase/WheelNotches.h"

#include <QtGlobal>

namespace GraphKit {

int TWheelNotches::Take(int angleDelta)
{
    const qint64 total = qint64(rest_) + angleDelta;
    rest_ = int(total % Notch);
    return int(total / Notch);
}

}  // namespace GraphKit

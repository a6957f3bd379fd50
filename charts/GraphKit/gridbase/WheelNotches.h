#pragma once

#include "GraphKit_export.h"

namespace GraphKit {

// Turns a wheel's angle deltas (Qt's eighths of a degree) into whole notches
// of 120 and keeps the rest for the next delta: a touchpad's small deltas add
// up to a notch instead of each being lost or each counting as one.
class GRAPHKIT_EXPORT TWheelNotches {
public:
    static constexpr int Notch = 120;

    // The whole notches held once angleDelta is added; positive turning away
    // from the user, negative towards.
    int Take(int angleDelta);

private:
    int rest_ = 0;
};

}  // namespace GraphKit

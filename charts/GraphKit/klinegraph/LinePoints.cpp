/*
 * Steps along a segment in integer arithmetic, an error term deciding when the minor axis moves
 * too.
 */
#include "GraphKit/klinegraph/LinePoints.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace GraphKit {

namespace {

int SignOf(std::int64_t value)
{
    return (value > 0) - (value < 0);
}

}  // namespace

void AddLinePoints(int x1, int y1, int x2, int y2, std::vector<QPoint>& points)
{
    // Widened first, since the difference of two ints can overflow an int.
    const std::int64_t dx = std::int64_t(x2) - x1;
    const std::int64_t dy = std::int64_t(y2) - y1;
    const bool alongX = std::abs(dx) >= std::abs(dy);
    const std::int64_t major = std::max(std::abs(dx), std::abs(dy));
    const std::int64_t minor = std::min(std::abs(dx), std::abs(dy));
    // Within the ends' range, so each step stays an int.
    int x = x1;
    int y = y1;
    std::int64_t error = 2 * minor - major;
    for (std::int64_t step = 0; step < major; ++step) {
        const int previousX = x;
        // From (0, 0) to (4, 2) the error runs 0, -4, 0, -4, which appends (1,1), (2,1), (3,2),
        // (4,2).
        if (error < 0) {
            if (alongX)
                x += SignOf(dx);
            else
                y += SignOf(dy);
            error += 2 * minor;
        } else {
            x += SignOf(dx);
            y += SignOf(dy);
            error += 2 * minor - 2 * major;
        }
        // A steep line can stop short of its end: (0, 0) to (1, 3) appends only (1, 2), and a
        // vertical one nothing.
        if (x != previousX)
            points.emplace_back(x, y);
    }
}

}  // namespace GraphKit

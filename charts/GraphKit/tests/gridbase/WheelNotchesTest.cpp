/*
 * Checks that wheel deltas are turned into whole notches of 120 while the remainder waits for the
 * next delta.
 */
#include "GraphKit/gridbase/WheelNotches.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

using GraphKit::TWheelNotches;

TEST(WheelNotches, YieldsWholeNotchesAndKeepsTheRest)
{
    struct Case {
        const char* what;
        std::vector<int> deltas;
        std::vector<int> notches;
    };
    // Four steps of 40 sum to 40, 80, 120 and 40, so the third yields the notch. INT_MAX leaves a
    // rest of 7, and adding that to the second INT_MAX would not fit an int.
    const Case cases[] = {
        {"a mouse notch up", {120}, {1}},
        {"a mouse notch down", {-120}, {-1}},
        {"a fast turn", {360, -240}, {3, -2}},
        {"touchpad steps add up", {40, 40, 40, 40}, {0, 0, 1, 0}},
        {"the rest carries over", {100, 100, 100}, {0, 1, 1}},
        {"touchpad steps down", {-50, -50, -50}, {0, 0, -1}},
        {"turning back cancels the rest", {60, -60, 60}, {0, 0, 0}},
        {"no delta", {0, 0}, {0, 0}},
        {"extreme deltas do not overflow", {INT_MAX, INT_MAX}, {INT_MAX / 120, INT_MAX / 120}},
    };
    for (const Case& c : cases) {
        // A new counter for each case, or the rest of one would leak into the next.
        TWheelNotches wheel;
        std::vector<int> taken;
        for (const int delta : c.deltas)
            taken.push_back(wheel.Take(delta));
        EXPECT_EQ(taken, c.notches) << c.what;
    }
}

}  // namespace

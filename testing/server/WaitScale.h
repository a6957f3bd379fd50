#pragma once

// How much longer the live tests wait in a slow run. A ThreadSanitizer run
// draws the stand-in market's whole-market figures so much slower that the
// server answers later than a data module's requests may wait (10 s), and
// later than the tests wait for what follows. scripts/test.sh sets
// ZOR_TEST_WAIT_SCALE for such runs; without it the scale is 1.
// A live fixture waits scale times its patience and keeps a
// ScaledRequestTimeouts(WaitScale()) while its test runs.

namespace dataserver::test {

// ZOR_TEST_WAIT_SCALE as a whole number of at least 1; 1 when unset or not such a number.
int WaitScale();

// While it exists, request time-outs run on a clock that goes scale times
// slower than the monotonic one (from the moment it was made).
class ScaledRequestTimeouts {
public:
    explicit ScaledRequestTimeouts(int scale);
    ~ScaledRequestTimeouts();
    ScaledRequestTimeouts(const ScaledRequestTimeouts&) = delete;
    ScaledRequestTimeouts& operator=(const ScaledRequestTimeouts&) = delete;

private:
    const bool installed_;
};

}  // namespace dataserver::test

#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// Fast forms of steps of the series routines, for processors with AVX2 and FMA,
// each giving the 80-bit form's result bit for bit.
//
// MA, SUM, SEMA and WSMA: their float recursions run on the grid of float values
// around the previous result. While the results stay in one binade they are
// integer multiples of that binade's spacing, and a step is that integer moved by
// an amount worked out in double. Each step is taken only where double
// arithmetic decides the rounding the 80-bit form would make; a step that lands
// too close to a rounding boundary, leaves the binade or meets an odd value stops
// the run, and the caller takes that one step in the 80-bit form and starts a new
// run after it.
//
// STD: its two running means stay at 80 bits, but their quotients and the final
// roots come from double arithmetic where that is exact or decides the rounding.
namespace GraphKit::detail {

// Whether this processor runs the fast forms; without it the callers take every
// step in the 80-bit form.
bool HasFastSeriesSteps();

// MA's recursion r[i] = float((x[i] - x[i-period]) / period + r[i-1]), sum and
// quotient at 80 bits, from r[from] on; r[from - 1] is set and from >= period.
// Returns the index of the first result it did not write.
std::size_t AdvanceMovingMean(std::span<const float> x, std::size_t period, std::size_t from, std::span<float> r);

// SUM's recursion r[i] = float(r[i-1] + x[i] - x[i-period]) at 80 bits, the same way.
// It takes only steps whose inputs make both additions exact, in either order, so
// its steps are also PMA's, r[i] = float(x[i] - x[i-period] + r[i-1]).
std::size_t AdvanceMovingSum(std::span<const float> x, std::size_t period, std::size_t from, std::span<float> r);

// A smoothing step value[i] = float((kept * value[i-1] + added * x[i]) / divisor)
// in the 80-bit form's order of operations: SEMA ((period - 1) * value / (period + 1)
// + 2 * x / (period + 1)) and WSMA ((m * x + (n - m) * value) / n) both round at 80
// bits a few times and once to float. Taken only for 0 <= kept <= divisor and
// 0 <= added <= divisor.
struct TSmoothingWeights {
    double kept;
    double added;
    double divisor;
    // Whether the 80-bit form adds the two products before its one division, as
    // WSMA does: with whole weights and values its sum is exact, and a step that
    // lands on a half-integer is a true tie that goes to the even neighbour.
    bool dividesOnce;
};

// A smoothing series part way through its steps: the values it takes in, its
// weights, where it stores value[i] * scale (scale 1 or 60, rounded to float), and
// the float value of the last step taken.
struct TSmoothingSeries {
    std::span<const float> x;
    TSmoothingWeights weights;
    float scale;
    std::span<float> r;
    float value;
};

// The smoothing steps from index from on, before index to. Returns the index of the
// first step it did not take and leaves value at the last one it took.
std::size_t AdvanceSmoothing(TSmoothingSeries& series, std::size_t from, std::size_t to);

// The steps of two series with the same indices at once, up to the first step
// either of them cannot take; each gets the values it would get alone.
std::size_t AdvanceSmoothingPair(TSmoothingSeries& a, TSmoothingSeries& b, std::size_t from, std::size_t to);

// STD works in blocks of this many steps.
constexpr std::size_t DeviationBlock = 64;

// A block of 80-bit values, each as two doubles: the value rounded to double and
// the rest, which a double holds exactly. Their sum at 80 bits is the value again.
// Two arrays rather than pairs: each part is stored where it goes, with no
// round trip through a temporary pair.
struct TSplitExtendedBlock {
    double high[DeviationBlock];
    double low[DeviationBlock];

    void Set(std::size_t j, long double value)
    {
        high[j] = static_cast<double>(value);
        low[j] = static_cast<double>(value - high[j]);
    }

    long double Value(std::size_t j) const { return static_cast<long double>(high[j]) + low[j]; }
};

// The 80-bit quotients of a block of STD's steps, (x[i] - x[i-period]) / period and
// (x[i]^2 - x[i-period]^2) / period, each rounded once to 80 bits. Bit j of exact
// says whether step j has them; where it does not, the caller divides at 80 bits.
struct TWindowQuotients {
    TSplitExtendedBlock ofValues;
    TSplitExtendedBlock ofSquares;
    std::uint64_t exact;

    bool IsExact(std::size_t step) const { return (exact >> step & 1) != 0; }
};

// The quotients of the `count` (at most DeviationBlock) steps from x[from] on, from
// >= period. Double arithmetic gives a quotient exactly where the difference is a
// double: its rounded quotient and the rounded quotient of the remainder, summed
// at 80 bits, round as the 80-bit division does.
void WindowQuotients(std::span<const float> x, std::size_t period, std::size_t from, std::size_t count,
                     TWindowQuotients& quotients);

// STD's last step: float(sqrt(period * variance / (period - 1))), intermediates at
// 80 bits; 0 for a variance not above 0 (rounding can leave one a hair below 0 on a
// flat stretch, and its root would be invalid).
float DeviationOf(long double variance, long double period);

// The same for `count` variances into r, decided in double where the double root
// lies far enough from a rounding boundary of floats.
void DeviationsOf(const TSplitExtendedBlock& variances, std::size_t count, std::int32_t period, float* r);

// Window sums that round every partial sum to float (BOLL's sums of squares, TREND's
// sums of closes): for each bar the terms of its window are added in bar order,
// each addition at 80 bits and rounded to float. Bars' windows are independent,
// so the fast form adds the windows of several bars side by side in double; a
// partial sum whose rounding double arithmetic cannot decide leaves its bar to
// the caller.
enum class TWindowTerm {
    Value,             // the value itself
    SquaredDeviation,  // (value - centre of the bar)^2, the difference and square at 80 bits
};

// The sums of the `count` (at most WindowSumBlock) bars from `from` on, from >= window - 1, into
// r; centres holds one value per bar from `from` on (only SquaredDeviation reads
// it). Returns the bits of the bars it left to the caller (all of them without
// the fast form).
constexpr std::size_t WindowSumBlock = 64;

std::uint64_t WindowFloatSums(std::span<const float> x, std::size_t window, TWindowTerm term, const float* centres,
                              std::size_t from, std::size_t count, float* r);

// BOLL's bands from its sums of squares: sd = sqrt(sum / period), upper =
// float(sd * width + middle), lower = float(middle - sd * width), at 80 bits. The
// `count` (at most WindowSumBlock) bands where double arithmetic decides the roundings; returns
// the bits of the bars it left to the caller.
std::uint64_t DeviationBands(const float* sums, const float* middle, std::size_t count, std::int32_t period,
                             float width, float* upper, float* lower);

}  // namespace GraphKit::detail

#include "GraphKit/techengine/detail/FastSeriesSteps.h"

#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

// Why a fast step equals the 80-bit step. Let the previous result be R * u with u
// the spacing of floats in its binade and 2^23 < |R| < 2^24 an integer, and let the
// exact step move it by w units (w real). The 80-bit form rounds three or four
// times at 64 bits; in units of u that moves w by less than 2^-38 while the result
// stays in the binade. The double form below computes w with a relative error under
// 2^-51. So when the double value lies further than its own error plus 2^-38 from
// every half-integer, both forms round to the same integer R' (ties cannot occur).
// R' is the float R' * u as long as 2^23 < |R'| < 2^24: the exact sum is then
// strictly inside the binade and u is its spacing.
//
// MA's exact ties: when both inputs are whole multiples of u (prices in the same
// binade as their average) w = m / period with m an integer below 2^51, and its
// double quotient is exactly a half-integer if and only if w is one. The 80-bit form
// is then exact up to the final rounding, which goes to the even neighbour; the
// chain does that with a mask on the lowest bit.
//
// SUM's ties: inputs of zero or between 2^-4 and 2^25 spacings are multiples of
// 2^-27 spacings, so the previous sum plus the entering value less the leaving one
// is exact at 80 bits and in double alike, and only the final rounding remains:
// to the nearest integer, at a half-integer to the even one.
namespace GraphKit::detail {

// Everything in this namespace is compiled for AVX2 and FMA and runs only after
// HasFastSeriesSteps() said yes.
#pragma GCC push_options
#pragma GCC target("avx2,fma")
namespace {

using GridLanes = double __attribute__((vector_size(32)));
using GridMasks = std::int64_t __attribute__((vector_size(32)));
using GridInts = std::int32_t __attribute__((vector_size(16)));

constexpr std::size_t gridLaneCount = 4;
constexpr std::size_t gridBlock = 64;
// Adding and taking off 1.5 * 2^52 rounds a double below 2^51 to an integer, ties to even.
constexpr double gridRounder = 0x1.8p52;
// Every step of a run keeps its integer below this, so margins and sums stay exact.
constexpr double gridStepLimit = 0x1p25;
// An MA step whose integer lands here stops the run; 2^30 is out of reach of
// the range check below and of int32 overflow over one block.
constexpr double gridStopStep = 0x1p30;

// The float grid of a normal, non-zero value: value = units * spacing, 2^23 <= |units| < 2^24.
struct FloatGrid {
    double spacing;
    double inverse;
    std::int32_t units;

    static bool FitsOn(float value) { return std::isnormal(value); }

    explicit FloatGrid(float value)
    {
        int exponent = 0;
        std::frexp(value, &exponent);
        spacing = std::ldexp(1.0, exponent - 24);
        inverse = std::ldexp(1.0, 24 - exponent);
        units = static_cast<std::int32_t>(static_cast<double>(value) * inverse);
    }
};

// Whether an integer result still lies strictly inside the binade of the grid.
[[gnu::always_inline]] inline bool insideBinade(std::int64_t units)
{
    const std::uint64_t magnitude = static_cast<std::uint64_t>(units < 0 ? -units : units);
    return magnitude - ((1U << 23) + 1) <= (1U << 23) - 2;
}

[[gnu::always_inline]] inline GridLanes broadcast(double value)
{
    return GridLanes{value, value, value, value};
}

[[gnu::always_inline]] inline GridLanes magnitude(GridLanes v)
{
    constexpr std::int64_t noSign = 0x7fff'ffff'ffff'ffff;
    return reinterpret_cast<GridLanes>(reinterpret_cast<GridMasks>(v) & noSign);
}

[[gnu::always_inline]] inline GridLanes roundToInteger(GridLanes v)
{
    return (v + gridRounder) - gridRounder;
}

[[gnu::always_inline]] inline GridLanes choose(GridMasks condition, GridLanes whenTrue, GridLanes whenFalse)
{
    return reinterpret_cast<GridLanes>((condition & reinterpret_cast<GridMasks>(whenTrue)) |
                                       (~condition & reinterpret_cast<GridMasks>(whenFalse)));
}

[[gnu::always_inline]] inline GridLanes loadLanes(const float* values)
{
    return _mm256_cvtps_pd(_mm_loadu_ps(values));
}

// Float bit patterns without the sign, compared as integers: the same order as the magnitudes.
[[gnu::always_inline]] inline __m128i magnitudeBits(const float* values)
{
    return _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(values)), _mm_set1_epi32(0x7fff'ffff));
}

// How a window step moves on the grid: MA divides the difference of the entering
// and the leaving value by the period, SUM adds it as it is. Inputs of zero or of
// a magnitude in [wholeFrom, wholeBeyond) spacings make the difference exact and
// let the double quotient decide every step, ties included (see the notes on MA's
// and SUM's ties). Other steps are taken away from the half-integers when the
// rule allows it.
struct GridStepRule {
    double divisor;
    double wholeFrom;
    double wholeBeyond;
    bool awayFromHalves;
};

// The inputs a rule takes as whole, as bit patterns of their magnitudes.
struct WholeRange {
    __m128i lowest;
    __m128i beyond;

    WholeRange(const FloatGrid& grid, const GridStepRule& rule)
    {
        const auto bitsOf = [](double value) {
            const float narrow = value > 0x1.fffffep127 ? HUGE_VALF : static_cast<float>(value);
            std::int32_t bits = 0;
            std::memcpy(&bits, &narrow, sizeof bits);
            return bits;
        };
        lowest = _mm_set1_epi32(bitsOf(rule.wholeFrom * grid.spacing) - 1);
        beyond = _mm_set1_epi32(bitsOf(rule.wholeBeyond * grid.spacing));
    }

    __m128i of(__m128i bits) const
    {
        return _mm_or_si128(_mm_cmpeq_epi32(bits, _mm_setzero_si128()),
                            _mm_and_si128(_mm_cmpgt_epi32(bits, lowest), _mm_cmpgt_epi32(beyond, bits)));
    }

    // Lanes of steps at .. at + 4 whose entering and leaving values are both whole,
    // as masks of 64 bits.
    GridMasks of(const float* x, std::size_t at, std::size_t back) const
    {
        const __m128i inside = _mm_and_si128(of(magnitudeBits(x + at)), of(magnitudeBits(x + at - back)));
        return reinterpret_cast<GridMasks>(_mm256_cvtepi32_epi64(inside));
    }
};

// The moves of `count` window steps (a multiple of the lane count) from x[from]
// on, in units of the grid: move[j] is added to the previous integer and the sum
// is masked with keep[j] (~1 at a tie, which keeps the even neighbour). A step
// the double form cannot decide gets the stop move.
void windowMoves(const float* x, std::size_t period, const GridStepRule& rule, std::size_t from, std::size_t count,
                 const FloatGrid& grid, std::int32_t* move, std::int32_t* keep)
{
    const WholeRange whole(grid, rule);
    // divisor * spacing is exact: dividing by it is dividing the grid units by the divisor.
    const GridLanes divisor = broadcast(rule.divisor * grid.spacing);
    const std::int64_t allowed = rule.awayFromHalves ? -1 : 0;
    const GridMasks awayFromHalves{allowed, allowed, allowed, allowed};
    const GridLanes half = broadcast(0.5);
    for (std::size_t j = 0; j < count; j += gridLaneCount) {
        const GridLanes w = (loadLanes(x + from + j) - loadLanes(x + from + j - period)) / divisor;
        const GridLanes nearest = roundToInteger(w);
        const GridLanes size = magnitude(w);
        const GridLanes fraction = magnitude(w - nearest);
        const GridMasks clear =
            (size < gridStepLimit) &
            (whole.of(x, from + j, period) | (awayFromHalves & (fraction < half - (size * 0x1p-50 + 0x1p-38))));
        const GridMasks tie = clear & (fraction == half);
        const GridLanes moved = choose(clear, choose(tie, w + half, nearest), broadcast(gridStopStep));
        const GridInts moves = __builtin_convertvector(moved, GridInts);
        const GridInts keeps = ~__builtin_convertvector(choose(tie, broadcast(1.0), broadcast(0.0)), GridInts);
        std::memcpy(move + j, &moves, sizeof moves);
        std::memcpy(keep + j, &keeps, sizeof keeps);
    }
}

// Whether all four integers lie strictly inside the binade (see insideBinade).
[[gnu::always_inline]] inline bool insideBinade(__m128i units)
{
    const __m128i size = _mm_abs_epi32(units);
    const __m128i inside = _mm_and_si128(_mm_cmpgt_epi32(size, _mm_set1_epi32(1 << 23)),
                                         _mm_cmplt_epi32(size, _mm_set1_epi32(1 << 24)));
    return _mm_movemask_ps(_mm_castsi128_ps(inside)) == 0xF;
}

// Runs the chain of integers over one block; returns how many leading results
// are valid and writes them to r.
std::size_t windowBlock(const std::int32_t* move, const std::int32_t* keep, std::size_t count,
                            const FloatGrid& grid, std::int32_t& units, float* r)
{
    alignas(16) std::int32_t chain[gridBlock];
    std::uint32_t current = static_cast<std::uint32_t>(units);
    for (std::size_t j = 0; j < count; ++j) {
        current = (current + static_cast<std::uint32_t>(move[j])) & static_cast<std::uint32_t>(keep[j]);
        chain[j] = static_cast<std::int32_t>(current);
    }
    // Until a step fails, every integer is below 2^24 and each move below 2^30,
    // so the chain above never wraps before the first failure.
    const __m128 spacing = _mm_set1_ps(static_cast<float>(grid.spacing));
    std::size_t valid = 0;
    for (; valid < count; valid += gridLaneCount) {
        const __m128i lanes = _mm_load_si128(reinterpret_cast<const __m128i*>(chain + valid));
        if (!insideBinade(lanes))
            break;
        _mm_storeu_ps(r + valid, _mm_mul_ps(_mm_cvtepi32_ps(lanes), spacing));
    }
    for (; valid < count && insideBinade(std::int64_t{chain[valid]}); ++valid)
        r[valid] = static_cast<float>(chain[valid]) * static_cast<float>(grid.spacing);
    if (valid > 0)
        units = chain[valid - 1];
    return valid;
}

std::size_t advanceWindowFast(std::span<const float> x, std::size_t period, const GridStepRule& rule,
                              std::size_t from, std::span<float> r)
{
    if (!FloatGrid::FitsOn(r[from - 1]))
        return from;
    const FloatGrid grid(r[from - 1]);
    std::int32_t units = grid.units;
    std::int32_t move[gridBlock];
    std::int32_t keep[gridBlock];
    std::size_t i = from;
    while (x.size() - i >= gridLaneCount) {
        const std::size_t count = std::min(gridBlock, (x.size() - i) / gridLaneCount * gridLaneCount);
        windowMoves(x.data(), period, rule, i, count, grid, move, keep);
        const std::size_t valid = windowBlock(move, keep, count, grid, units, r.data() + i);
        i += valid;
        if (valid < count)
            break;
    }
    return i;
}

// A smoothing step that lands near a half-integer, decided exactly where the
// 80-bit form divides once an exact sum: whole weights below 2^28 and a whole
// value below 2^24 spacings keep the sum below 2^53, and its double quotient
// rounds (ties to even) as the 80-bit one does (see the note on MA's ties).
std::optional<double> exactSmoothingStep(const TSmoothingWeights& weights, const FloatGrid& grid, double units,
                                         float entering)
{
    const double value = static_cast<double>(entering) * grid.inverse;
    const auto whole = [](double v, double limit) { return std::fabs(v) < limit && v == __builtin_roundeven(v); };
    if (!weights.dividesOnce || !whole(weights.kept, 0x1p28) || !whole(weights.added, 0x1p28) ||
        !whole(value, 0x1p24))
        return std::nullopt;
    return __builtin_roundeven(std::fma(weights.kept, units, weights.added * value) / weights.divisor);
}

std::size_t advanceSmoothingFast(std::span<const float> x, TSmoothingWeights weights, float scale, std::size_t from,
                                 float& value, std::span<float> r)
{
    const auto within = [&](double weight) { return weight >= 0 && weight <= weights.divisor; };
    if (!FloatGrid::FitsOn(value) || !within(weights.kept) || !within(weights.added))
        return from;
    const FloatGrid grid(value);
    const double kept = weights.kept / weights.divisor;
    const double added = weights.added / weights.divisor * grid.inverse;
    const double wideScale = scale;
    double units = grid.units;
    std::size_t i = from;
    for (; i < x.size(); ++i) {
        const double entering = static_cast<double>(x[i]) * added;
        const double w = std::fma(kept, units, entering);
        double nearest = __builtin_roundeven(w);
        if (!(std::fabs(entering) < gridStepLimit && std::fabs(w - nearest) < 0.5 - 0x1p-24)) {
            // Taken as a tie, which goes to the even neighbour, and checked after:
            // the check stays off the chain of steps.
            const double even = 2 * __builtin_roundeven(w * 0.5);
            const std::optional<double> exact = exactSmoothingStep(weights, grid, units, x[i]);
            if (!exact || *exact != even)
                break;
            nearest = even;
        }
        if (!insideBinade(static_cast<std::int64_t>(nearest)))
            break;
        units = nearest;
        r[i] = static_cast<float>(static_cast<double>(static_cast<float>(units * grid.spacing)) * wideScale);
    }
    if (i > from)
        value = static_cast<float>(units * grid.spacing);
    return i;
}

// x[i] - x[i - period] (or its squares) divided by the period, as the rounded
// quotient and the rounded quotient of its remainder; `exact` where the
// difference is a double (the error term of the sum is zero).
struct QuotientLanes {
    GridLanes high;
    GridLanes low;
    GridMasks exact;

    QuotientLanes(GridLanes entering, GridLanes leaving, GridLanes divisor, GridLanes reciprocal)
    {
        const GridLanes difference = entering - leaving;
        const GridLanes enteringPart = difference + leaving;
        const GridLanes error = (entering - enteringPart) - (leaving - (enteringPart - difference));
        exact = error == 0;
        high = difference / divisor;
        low = _mm256_fnmadd_pd(high, divisor, difference) * reciprocal;
    }

    // Stores the four quotients from step `at` on; returns the four exactness bits.
    unsigned store(std::size_t at, TSplitExtendedBlock& quotients) const
    {
        std::memcpy(quotients.high + at, &high, sizeof high);
        std::memcpy(quotients.low + at, &low, sizeof low);
        return static_cast<unsigned>(_mm256_movemask_pd(reinterpret_cast<GridLanes>(exact)));
    }
};

void windowQuotientsFast(const float* x, std::size_t period, std::size_t from, std::size_t count,
                         TWindowQuotients& quotients)
{
    const GridLanes divisor = broadcast(static_cast<double>(period));
    const GridLanes reciprocal = broadcast(1 / static_cast<double>(period));
    quotients.exact = 0;
    for (std::size_t j = 0; j + gridLaneCount <= count; j += gridLaneCount) {
        const GridLanes entering = loadLanes(x + from + j);
        const GridLanes leaving = loadLanes(x + from + j - period);
        const unsigned ofValues = QuotientLanes(entering, leaving, divisor, reciprocal).store(j, quotients.ofValues);
        // Squares of floats are exact in double.
        const unsigned ofSquares =
            QuotientLanes(entering * entering, leaving * leaving, divisor, reciprocal).store(j, quotients.ofSquares);
        quotients.exact |= std::uint64_t{ofValues & ofSquares} << j;
    }
}

// The root of each variance in double; where the root lies close to a rounding
// boundary of floats (or the float is tiny, infinite or a power of two, whose
// spacing below differs) the 80-bit form decides.
void deviationsOfFast(const TSplitExtendedBlock& variances, std::size_t count, std::int32_t period, float* r)
{
    const GridLanes ratio = broadcast(static_cast<double>(period) / (static_cast<double>(period) - 1));
    std::size_t j = 0;
    for (; j + gridLaneCount <= count; j += gridLaneCount) {
        GridLanes variance;
        std::memcpy(&variance, variances.high + j, sizeof variance);
        const GridLanes root = _mm256_sqrt_pd(variance * ratio);
        const __m128 rounded = _mm256_cvtpd_ps(root);
        const __m128i bits = _mm_castps_si128(rounded);
        const __m128i exponent = _mm_srli_epi32(bits, 23);
        const __m128i normal = _mm_and_si128(_mm_cmpgt_epi32(exponent, _mm_set1_epi32(24)),
                                             _mm_cmplt_epi32(exponent, _mm_set1_epi32(255)));
        const __m128i powerOfTwo = _mm_cmpeq_epi32(_mm_and_si128(bits, _mm_set1_epi32(0x7f'ffff)), _mm_setzero_si128());
        const __m128i ordinary = _mm_andnot_si128(powerOfTwo, normal);
        // Half the spacing of floats at the rounded value: its exponent less 24.
        const GridLanes halfSpacing =
            _mm256_cvtps_pd(_mm_castsi128_ps(_mm_sub_epi32(_mm_and_si128(bits, _mm_set1_epi32(0x7f80'0000)),
                                                           _mm_set1_epi32(24 << 23))));
        const GridLanes off = magnitude(root - _mm256_cvtps_pd(rounded));
        const GridMasks positive = variance > 0;
        const GridMasks decided = ~positive | (reinterpret_cast<GridMasks>(_mm256_cvtepi32_epi64(ordinary)) &
                                              (magnitude(halfSpacing - off) > root * 0x1p-50));
        const GridLanes widened = _mm256_cvtps_pd(rounded);
        for (std::size_t lane = 0; lane < gridLaneCount; ++lane)
            r[j + lane] = !decided[lane] ? DeviationOf(variances.Value(j + lane), period)
                          : positive[lane] ? static_cast<float>(widened[lane])
                                           : 0.0F;
    }
    for (; j < count; ++j)
        r[j] = DeviationOf(variances.Value(j), period);
}

}  // namespace
#pragma GCC pop_options

bool HasFastSeriesSteps()
{
    static const bool supported = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    return supported;
}

std::size_t AdvanceMovingMean(std::span<const float> x, std::size_t period, std::size_t from, std::span<float> r)
{
    const GridStepRule mean{static_cast<double>(period), 0x1p23, 0x1p50, true};
    return HasFastSeriesSteps() ? advanceWindowFast(x, period, mean, from, r) : from;
}

std::size_t AdvanceMovingSum(std::span<const float> x, std::size_t period, std::size_t from, std::span<float> r)
{
    const GridStepRule sum{1, 0x1p-4, 0x1p25, false};
    return HasFastSeriesSteps() ? advanceWindowFast(x, period, sum, from, r) : from;
}

std::size_t AdvanceSmoothing(std::span<const float> x, TSmoothingWeights weights, float scale, std::size_t from,
                             float& value, std::span<float> r)
{
    return HasFastSeriesSteps() ? advanceSmoothingFast(x, weights, scale, from, value, r) : from;
}

void WindowQuotients(std::span<const float> x, std::size_t period, std::size_t from, std::size_t count,
                     TWindowQuotients& quotients)
{
    if (HasFastSeriesSteps())
        windowQuotientsFast(x.data(), period, from, count, quotients);
    else
        quotients.exact = 0;
}

float DeviationOf(long double variance, long double period)
{
    variance = period * variance / (period - 1);
    return variance > 0 ? static_cast<float>(std::sqrt(variance)) : 0.0F;
}

void DeviationsOf(const TSplitExtendedBlock& variances, std::size_t count, std::int32_t period, float* r)
{
    if (HasFastSeriesSteps()) {
        deviationsOfFast(variances, count, period, r);
        return;
    }
    for (std::size_t j = 0; j < count; ++j)
        r[j] = DeviationOf(variances.Value(j), period);
}

}  // namespace GraphKit::detail

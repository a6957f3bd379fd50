#include "GraphKit/techengine/detail/FastSeriesSteps.h"

#include <immintrin.h>

#include <algorithm>
#include <bit>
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

namespace {

// The bars from `from` on that a block leaves to the caller: bits from..count - 1.
std::uint64_t barsFrom(std::size_t from, std::size_t count)
{
    std::uint64_t left = 0;
    for (std::size_t j = from; j < count; ++j)
        left |= std::uint64_t{1} << j;
    return left;
}

}  // namespace

// Everything in this namespace is compiled for AVX2 and FMA and runs only after
// HasFastSeriesSteps() said yes.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2,fma"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2,fma")
#endif
namespace {

// To the nearest whole number, ties to even.
double RoundHalfEven(double v)
{
#if __has_builtin(__builtin_roundeven)
    return __builtin_roundeven(v);
#else
    return std::nearbyint(v);  // the rounding mode is never changed from to-nearest-even
#endif
}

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

    // For a value that FitsOn the grid: its spacing is 2^(biased exponent - 150).
    explicit FloatGrid(float value)
    {
        const int exponent = static_cast<int>(std::bit_cast<std::uint32_t>(value) >> 23 & 0xff) - 150;
        spacing = powerOfTwo(exponent);
        inverse = powerOfTwo(-exponent);
        units = static_cast<std::int32_t>(static_cast<double>(value) * inverse);
    }

    static double powerOfTwo(int exponent)
    {
        return std::bit_cast<double>(static_cast<std::uint64_t>(exponent + 1023) << 52);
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
// 80-bit form divides once an exact sum: with whole weights below 2^28 and a whole
// value the sum is an integer number of spacings, exact at 80 bits and in the fma
// while it stays below 2^52, and its double quotient then lies within 1 / (2 *
// divisor) of a half-integer only when it is one, so it rounds (ties to even) as
// the 80-bit one does (see the note on MA's ties). With weights of 1 and 13 in 14,
// one step in 14 comes here, so the step is inlined into the loops.
[[gnu::always_inline]] inline std::optional<double> exactSmoothingStep(TSmoothingWeights weights, FloatGrid grid,
                                                                       double units, float entering)
{
    const double value = static_cast<double>(entering) * grid.inverse;
    const auto whole = [](double v, double limit) { return std::fabs(v) < limit && v == RoundHalfEven(v); };
    if (!weights.dividesOnce || !whole(weights.kept, 0x1p28) || !whole(weights.added, 0x1p28) ||
        !whole(value, 0x1p52) || weights.kept * std::fabs(units) + weights.added * std::fabs(value) >= 0x1p52)
        return std::nullopt;
    return RoundHalfEven(std::fma(weights.kept, units, weights.added * value) / weights.divisor);
}

// A smoothing step whose result left the binade of `grid`, taken again on the grid
// of the binade it landed in: its move w in units of that grid is w scaled by a
// power of two. The errors of w, of both forms, are bounded in units of the old
// grid (about 2^-26 with the step limit), so they at most double on the grid one
// binade below and shrink on any grid above, and stay well inside the margin from
// the half-integers. The new grid holds the result's units, where they decide it.
std::optional<FloatGrid> stepOntoLandingBinade(double w, FloatGrid grid)
{
    const float landed = static_cast<float>(w * grid.spacing);
    if (!FloatGrid::FitsOn(landed))
        return std::nullopt;
    FloatGrid next(landed);
    if (next.spacing < grid.spacing * 0.5)
        return std::nullopt;
    const double moved = w * grid.spacing * next.inverse;
    const double nearest = RoundHalfEven(moved);
    if (!(std::fabs(moved - nearest) < 0.5 - 0x1p-24) || !insideBinade(static_cast<std::int64_t>(nearest)))
        return std::nullopt;
    next.units = static_cast<std::int32_t>(nearest);
    return next;
}

// One smoothing series on the float grid of its value, for a run of fast steps.
class SmoothingChain {
public:
    // A step the double form decides: the units it lands on, and the grid where it
    // leaves the binade of the one before.
    struct Step {
        double units;
        std::optional<FloatGrid> landed;
    };

    static bool CanStart(const TSmoothingSeries& series)
    {
        const TSmoothingWeights& weights = series.weights;
        const auto within = [&](double weight) { return weight >= 0 && weight <= weights.divisor; };
        return FloatGrid::FitsOn(series.value) && within(weights.kept) && within(weights.added);
    }

    // For a series that CanStart.
    explicit SmoothingChain(const TSmoothingSeries& series)
        : weights_(series.weights), kept_(weights_.kept / weights_.divisor), scale_(series.scale),
          grid_(series.value), added_(addedOn(grid_)), units_(grid_.units)
    {
    }

    // The step that takes in `entering`, into step where the double form decides
    // it; the chain stays as it was. The helpers of the rare steps take copies, so
    // that the chain can live in registers.
    [[gnu::always_inline]] bool Next(float entering, Step& step) const
    {
        const double moved = static_cast<double>(entering) * added_;
        const double w = std::fma(kept_, units_, moved);
        double nearest = RoundHalfEven(w);
        const bool clear = std::fabs(moved) < gridStepLimit && std::fabs(w - nearest) < 0.5 - 0x1p-24;
        if (!clear) {
            const std::optional<double> exact = exactSmoothingStep(weights_, grid_, units_, entering);
            if (!exact)
                return false;
            nearest = *exact;
        }
        step.units = nearest;
        step.landed.reset();
        if (!insideBinade(static_cast<std::int64_t>(nearest))) [[unlikely]] {
            step.landed = clear ? stepOntoLandingBinade(w, grid_) : std::nullopt;
            return step.landed.has_value();
        }
        return true;
    }

    // Takes a step from Next and stores its result times the scale.
    [[gnu::always_inline]] void Take(const Step& step, float& result)
    {
        if (step.landed) [[unlikely]] {
            grid_ = *step.landed;
            added_ = addedOn(grid_);
            units_ = grid_.units;
        } else {
            units_ = step.units;
        }
        result = static_cast<float>(static_cast<double>(Value()) * scale_);
    }

    float Value() const { return static_cast<float>(units_ * grid_.spacing); }

private:
    double addedOn(FloatGrid grid) const { return weights_.added / weights_.divisor * grid.inverse; }

    TSmoothingWeights weights_;
    double kept_;
    double scale_;
    FloatGrid grid_;
    double added_;
    double units_;
};

std::size_t advanceSmoothingFast(TSmoothingSeries& series, std::size_t from, std::size_t to)
{
    if (!SmoothingChain::CanStart(series))
        return from;
    SmoothingChain chain(series);
    // Local pointers: the stores to r cannot then change the series as the compiler sees it.
    const float* x = series.x.data();
    float* r = series.r.data();
    std::size_t i = from;
    for (; i < to; ++i) {
        SmoothingChain::Step step;
        if (!chain.Next(x[i], step))
            break;
        chain.Take(step, r[i]);
    }
    if (i > from)
        series.value = chain.Value();
    return i;
}

// Two chains in one loop: each step waits for the one before it in its own series,
// so the steps of the other series fill that wait.
std::size_t advanceSmoothingPairFast(TSmoothingSeries& a, TSmoothingSeries& b, std::size_t from, std::size_t to)
{
    if (!SmoothingChain::CanStart(a) || !SmoothingChain::CanStart(b))
        return from;
    SmoothingChain chainA(a);
    SmoothingChain chainB(b);
    const float* xa = a.x.data();
    const float* xb = b.x.data();
    float* ra = a.r.data();
    float* rb = b.r.data();
    std::size_t i = from;
    for (; i < to; ++i) {
        SmoothingChain::Step stepA;
        SmoothingChain::Step stepB;
        const bool takesA = chainA.Next(xa[i], stepA);
        if (!(chainB.Next(xb[i], stepB) && takesA))
            break;
        chainA.Take(stepA, ra[i]);
        chainB.Take(stepB, rb[i]);
    }
    if (i > from) {
        a.value = chainA.Value();
        b.value = chainB.Value();
    }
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

// Lanes whose double value, known within `error` of the exact result, rounds to
// the float `rounded` as the exact result does: the value lies further than the
// error from the boundary between `rounded` and its neighbours. Floats that are
// zero, tiny, infinite or a power of two (whose spacing below differs) are left
// undecided.
[[gnu::always_inline]] inline GridMasks floatRoundingDecided(GridLanes value, __m128 rounded, GridLanes error)
{
    const __m128i bits = _mm_and_si128(_mm_castps_si128(rounded), _mm_set1_epi32(0x7fff'ffff));
    const __m128i exponent = _mm_srli_epi32(bits, 23);
    const __m128i normal = _mm_and_si128(_mm_cmpgt_epi32(exponent, _mm_set1_epi32(24)),
                                         _mm_cmplt_epi32(exponent, _mm_set1_epi32(255)));
    const __m128i powerOfTwo = _mm_cmpeq_epi32(_mm_and_si128(bits, _mm_set1_epi32(0x7f'ffff)), _mm_setzero_si128());
    const __m128i ordinary = _mm_andnot_si128(powerOfTwo, normal);
    // Half the spacing of floats at the rounded value: its exponent less 24.
    const GridLanes halfSpacing = _mm256_cvtps_pd(
        _mm_castsi128_ps(_mm_sub_epi32(_mm_and_si128(bits, _mm_set1_epi32(0x7f80'0000)), _mm_set1_epi32(24 << 23))));
    const GridLanes off = magnitude(value - _mm256_cvtps_pd(rounded));
    return reinterpret_cast<GridMasks>(_mm256_cvtepi32_epi64(ordinary)) & (halfSpacing - off > error);
}

// The root of each variance in double; where the root lies close to a rounding
// boundary of floats the 80-bit form decides.
void deviationsOfFast(const TSplitExtendedBlock& variances, std::size_t count, std::int32_t period, float* r)
{
    const GridLanes ratio = broadcast(static_cast<double>(period) / (static_cast<double>(period) - 1));
    std::size_t j = 0;
    for (; j + gridLaneCount <= count; j += gridLaneCount) {
        GridLanes variance;
        std::memcpy(&variance, variances.high + j, sizeof variance);
        const GridLanes root = _mm256_sqrt_pd(variance * ratio);
        const __m128 rounded = _mm256_cvtpd_ps(root);
        const GridMasks positive = variance > 0;
        const GridMasks decided = ~positive | floatRoundingDecided(root, rounded, root * 0x1p-50);
        const GridLanes widened = _mm256_cvtps_pd(rounded);
        for (std::size_t lane = 0; lane < gridLaneCount; ++lane)
            r[j + lane] = !decided[lane] ? DeviationOf(variances.Value(j + lane), period)
                          : positive[lane] ? static_cast<float>(widened[lane])
                                           : 0.0F;
    }
    for (; j < count; ++j)
        r[j] = DeviationOf(variances.Value(j), period);
}

// Whether a float is zero or has a magnitude whose bit pattern lies in [lowest, highest].
[[gnu::always_inline]] inline bool isWithin(std::uint32_t bits, std::uint32_t lowest, std::uint32_t highest)
{
    bits &= 0x7fff'ffff;
    return bits == 0 || bits - lowest <= highest - lowest;
}

// Whether every value is within [lowest, highest] (see isWithin).
bool allWithin(const float* values, std::size_t count, std::uint32_t lowest, std::uint32_t highest)
{
    bool inside = true;
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, values + i, sizeof bits);
        inside &= isWithin(bits, lowest, highest);
    }
    return inside;
}

// The least and the greatest bit pattern of some floats, as unsigned integers.
struct BitPatternRange {
    std::uint32_t least;
    std::uint32_t greatest;

    // Whether the floats share one sign and one binade. Their magnitudes then lie
    // between those of least and greatest.
    bool OneBinade() const { return least >> 23 == greatest >> 23; }
};

BitPatternRange bitPatternRange(const float* values, std::size_t count)
{
    __m256i least = _mm256_set1_epi32(-1);
    __m256i greatest = _mm256_setzero_si256();
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i bits = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(values + i));
        least = _mm256_min_epu32(least, bits);
        greatest = _mm256_max_epu32(greatest, bits);
    }
    alignas(32) std::uint32_t leastLanes[8];
    alignas(32) std::uint32_t greatestLanes[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(leastLanes), least);
    _mm256_store_si256(reinterpret_cast<__m256i*>(greatestLanes), greatest);
    BitPatternRange range{*std::min_element(leastLanes, leastLanes + 8),
                          *std::max_element(greatestLanes, greatestLanes + 8)};
    for (; i < count; ++i) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, values + i, sizeof bits);
        range.least = std::min(range.least, bits);
        range.greatest = std::max(range.greatest, bits);
    }
    return range;
}

// The longest window whose sums of squared deviations stay exact in double when
// the values and centres share one binade (see below).
constexpr std::size_t exactWindowLimit = 64;

// Why the double sums decide. A term of SquaredDeviation comes from floats whose
// magnitudes lie in [2^-30, 2^30] (or are zero): the difference, its square and
// the sum with the float sum before, each rounded in double, stay within four
// units of the double's last place of the exact sum (every term is positive, so
// the sum bounds each part), and the 80-bit form within a small fraction of one.
// Both then round to the same float unless the double sum lies within that of a
// midpoint between floats; the squares' range keeps every sum normal. A term of
// Value is a float added to a float: the double sum is their exact sum rounded
// once, and it rounds to float as the exact sum does unless it is a midpoint
// itself (any midpoint nearer the exact sum would be a nearer double). A sum near
// a midpoint is still decided where every step of its term was exact: then both
// forms round the same exact value (prices on a grid of cents meet such ties).
//
// Where the values of a block's windows and their centres share one sign and one
// binade, magnitudes in [2^e, 2^(e+1)), every step is exact and no sum needs the
// check (prices keep to one binade for long stretches): a deviation is a multiple
// of q = 2^(e-23) below 2^e, so it and its square (a multiple of q^2 below 2^(2e))
// are exact; every partial sum is a multiple of q^2 (rounded to float it stays
// one: a float of at least 2^23 q^2 has a spacing that is a multiple of q^2, and a
// smaller one is exact), and below window * 2^(2e) times a hair, which for windows
// up to exactWindowLimit keeps it within the 53 bits of a double.
struct WindowTermRule {
    std::uint32_t lowestBits;
    std::uint32_t highestBits;
    // In units of the double's last place.
    std::int64_t margin;
};

constexpr WindowTermRule ruleOf(TWindowTerm term)
{
    return term == TWindowTerm::Value ? WindowTermRule{1, 0x7f7f'ffff, 0}
                                      : WindowTermRule{(127 - 30) << 23, (127 + 30) << 23, 16};
}

// Double sums whose lowest 29 bits of significand, the ones below a float's, lie
// within `margin` of a midpoint between floats (2^28).
[[gnu::always_inline]] inline GridMasks nearFloatMidpoint(GridLanes sum, std::int64_t margin)
{
    constexpr std::int64_t belowFloat = (std::int64_t{1} << 29) - 1;
    const GridMasks offset = (reinterpret_cast<GridMasks>(sum) + (margin - (std::int64_t{1} << 28))) & belowFloat;
    return 2 * margin + 1 > offset;
}

// Whether a + b is exactly their double sum (the error of the sum is zero).
[[gnu::always_inline]] inline GridMasks sumIsExact(GridLanes a, GridLanes b, GridLanes sum)
{
    const GridLanes bPart = sum - a;
    const GridLanes aPart = sum - bPart;
    return (a - aPart) + (b - bPart) == 0;
}

// One term of a bar's window sum in double, and whether every step of it was exact:
// then the 80-bit form is exact as well and the sum rounds to float as it does,
// ties included.
template <TWindowTerm term>
struct WindowTermStep {
    GridLanes value;
    GridLanes centre;
    GridLanes addend;

    WindowTermStep(GridLanes value, GridLanes centre) : value(value), centre(centre), addend(value)
    {
        if constexpr (term == TWindowTerm::SquaredDeviation) {
            const GridLanes deviation = value - centre;
            addend = deviation * deviation;
        }
    }

    GridMasks exact(GridLanes before, GridLanes sum) const
    {
        GridMasks exact = sumIsExact(before, addend, sum);
        if constexpr (term == TWindowTerm::SquaredDeviation) {
            const GridLanes deviation = value - centre;
            exact &= sumIsExact(value, -centre, deviation) & (_mm256_fmsub_pd(deviation, deviation, addend) == 0);
        }
        return exact;
    }
};

// The window sums of 4 * Groups bars side by side (the groups keep independent
// chains in flight); x is the first term of the first bar's window, centres and r
// its centre and result. A sum near a midpoint between floats is checked for
// exactness, rarely enough to branch on, unless exactSteps says every step is
// exact. Returns the bits of the bars left undecided.
template <TWindowTerm term, std::size_t Groups, bool exactSteps>
unsigned windowSumLanes(const float* x, std::size_t window, const float* centres, float* r)
{
    constexpr std::int64_t margin = ruleOf(term).margin;
    GridLanes sums[Groups];
    GridLanes centre[Groups];
#pragma GCC unroll 8
    for (std::size_t g = 0; g < Groups; ++g) {
        sums[g] = broadcast(0);
        centre[g] = term == TWindowTerm::SquaredDeviation ? loadLanes(centres + g * gridLaneCount) : broadcast(0);
    }
    unsigned left = 0;
    for (std::size_t k = 0; k < window; ++k)
#pragma GCC unroll 8
        for (std::size_t g = 0; g < Groups; ++g) {
            const WindowTermStep<term> step(loadLanes(x + k + g * gridLaneCount), centre[g]);
            const GridLanes sum = sums[g] + step.addend;
            const GridMasks near = exactSteps ? GridMasks{} : nearFloatMidpoint(sum, margin);
            if (!exactSteps && _mm256_movemask_pd(reinterpret_cast<GridLanes>(near)) != 0) [[unlikely]] {
                const GridMasks undecided = near & ~step.exact(sums[g], sum);
                left |= static_cast<unsigned>(_mm256_movemask_pd(reinterpret_cast<GridLanes>(undecided)))
                        << (g * gridLaneCount);
            }
            sums[g] = _mm256_cvtps_pd(_mm256_cvtpd_ps(sum));
        }
#pragma GCC unroll 8
    for (std::size_t g = 0; g < Groups; ++g)
        _mm_storeu_ps(r + g * gridLaneCount, _mm256_cvtpd_ps(sums[g]));
    return left;
}

// The sums of `count` bars whose windows start at first, in lanes of 32 and of 4.
template <TWindowTerm term, bool exactSteps>
std::uint64_t windowSumBlock(const float* first, std::size_t window, const float* centres, std::size_t count,
                             float* r)
{
    const auto centresAt = [&](std::size_t j) { return term == TWindowTerm::SquaredDeviation ? centres + j : nullptr; };
    constexpr std::size_t wide = 8 * gridLaneCount;
    std::uint64_t left = 0;
    std::size_t j = 0;
    for (; j + wide <= count; j += wide)
        left |= std::uint64_t{windowSumLanes<term, 8, exactSteps>(first + j, window, centresAt(j), r + j)} << j;
    for (; j + gridLaneCount <= count; j += gridLaneCount)
        left |= std::uint64_t{windowSumLanes<term, 1, exactSteps>(first + j, window, centresAt(j), r + j)} << j;
    return left | barsFrom(j, count);
}

template <TWindowTerm term>
std::uint64_t windowFloatSumsFast(std::span<const float> x, std::size_t window, const float* centres,
                                  std::size_t from, std::size_t count, float* r)
{
    constexpr WindowTermRule rule = ruleOf(term);
    const float* first = x.data() + from + 1 - window;
    if constexpr (term == TWindowTerm::SquaredDeviation) {
        if (window <= exactWindowLimit) {
            const BitPatternRange values = bitPatternRange(first, count + window - 1);
            const BitPatternRange centreValues = bitPatternRange(centres, count);
            if (values.OneBinade() && centreValues.OneBinade() && values.least >> 23 == centreValues.least >> 23 &&
                isWithin(values.least, rule.lowestBits, rule.highestBits) &&
                isWithin(values.greatest, rule.lowestBits, rule.highestBits))
                return windowSumBlock<term, true>(first, window, centres, count, r);
        }
    }
    if (!allWithin(first, count + window - 1, rule.lowestBits, rule.highestBits) ||
        (term == TWindowTerm::SquaredDeviation && !allWithin(centres, count, rule.lowestBits, rule.highestBits)))
        return barsFrom(0, count);
    return windowSumBlock<term, false>(first, window, centres, count, r);
}

// BOLL's bands in double, each within (|band| + |result|) * 2^-50 of the exact one:
// the quotient, root, product and sum or difference round once each in double,
// a few units of 2^-53 in all, and the 80-bit form far less.
std::uint64_t deviationBandsFast(const float* sums, const float* middle, std::size_t count, std::int32_t period,
                                 float width, float* upper, float* lower)
{
    const GridLanes divisor = broadcast(static_cast<double>(period));
    const GridLanes wide = broadcast(static_cast<double>(width));
    std::uint64_t left = 0;
    std::size_t j = 0;
    for (; j + gridLaneCount <= count; j += gridLaneCount) {
        const GridLanes mid = loadLanes(middle + j);
        const GridLanes band = _mm256_sqrt_pd(loadLanes(sums + j) / divisor) * wide;
        const GridLanes up = band + mid;
        const GridLanes down = mid - band;
        const __m128 upRounded = _mm256_cvtpd_ps(up);
        const __m128 downRounded = _mm256_cvtpd_ps(down);
        const GridMasks decided =
            floatRoundingDecided(up, upRounded, (magnitude(band) + magnitude(up)) * 0x1p-50) &
            floatRoundingDecided(down, downRounded, (magnitude(band) + magnitude(down)) * 0x1p-50);
        _mm_storeu_ps(upper + j, upRounded);
        _mm_storeu_ps(lower + j, downRounded);
        const unsigned undecided = ~static_cast<unsigned>(_mm256_movemask_pd(reinterpret_cast<GridLanes>(decided))) & 0xF;
        left |= std::uint64_t{undecided} << j;
    }
    return left | barsFrom(j, count);
}

}  // namespace
#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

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

std::size_t AdvanceSmoothing(TSmoothingSeries& series, std::size_t from, std::size_t to)
{
    return HasFastSeriesSteps() ? advanceSmoothingFast(series, from, to) : from;
}

std::size_t AdvanceSmoothingPair(TSmoothingSeries& a, TSmoothingSeries& b, std::size_t from, std::size_t to)
{
    return HasFastSeriesSteps() ? advanceSmoothingPairFast(a, b, from, to) : from;
}

void WindowQuotients(std::span<const float> x, std::size_t period, std::size_t from, std::size_t count,
                     TWindowQuotients& quotients)
{
    if (HasFastSeriesSteps())
        windowQuotientsFast(x.data(), period, from, count, quotients);
    else
        quotients.exact = 0;
}

std::uint64_t WindowFloatSums(std::span<const float> x, std::size_t window, TWindowTerm term, const float* centres,
                              std::size_t from, std::size_t count, float* r)
{
    if (!HasFastSeriesSteps())
        return barsFrom(0, count);
    return term == TWindowTerm::Value ? windowFloatSumsFast<TWindowTerm::Value>(x, window, centres, from, count, r)
                                      : windowFloatSumsFast<TWindowTerm::SquaredDeviation>(x, window, centres, from,
                                                                                          count, r);
}

std::uint64_t DeviationBands(const float* sums, const float* middle, std::size_t count, std::int32_t period,
                             float width, float* upper, float* lower)
{
    return HasFastSeriesSteps() ? deviationBandsFast(sums, middle, count, period, width, upper, lower)
                                : barsFrom(0, count);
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

// Price bands (BOLL, TREND), the stop-and-reverse line (SAR), the three-line
// trend (TWR), the directional movement system (DMI) and the accumulation swing
// index (ASI).
#include "GraphKit/techengine/indicators/IndicatorFamilies.h"

#include "GraphKit/techengine/detail/FastSeriesSteps.h"
#include "GraphKit/techengine/indicators/detail/IndicatorSteps.h"
#include "GraphKit/techengine/TechValueFields.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace GraphKit {

namespace {

// Bar counts and periods in one signed width, so that 2N or N - 1 never overflow
// whatever the parameter items hold.
using Count = std::int64_t;

Count barCount(const TTechCalcInput& input)
{
    return static_cast<Count>(input.Bars.size());
}

// The lines a routine writes, one value per bar, all 0.
TTechValue zeroLines(std::size_t lineCount, Count bars)
{
    TTechValue lines;
    SizeTechValue(lines, lineCount, static_cast<std::size_t>(bars));
    return lines;
}

// Item 0 of the indicator's entry, its period; nothing, with values emptied, when
// there are fewer than period + 1 bars.
std::optional<Count> periodWithinBars(const TTechCalcInput& input, const QString& name, TTechValue& values)
{
    const Count period = input.ParamItem(name, 0);
    if (barCount(input) - 1 < period) {
        values.clear();
        return std::nullopt;
    }
    return period;
}

// Lines 3 to 6 of the bands.
constexpr std::size_t bandOpenLine = 3;
constexpr std::size_t bandCloseLine = 6;
constexpr std::size_t bandLineCount = 7;

// ---- BOLL ----

// The band width in standard deviations, a single-precision constant as the
// traders' figures have it (1.80499994...).
constexpr float bollWidth = 1.805F;

// The squares of the window ending at bar i, summed in single precision in bar
// order: each deviation taken from the middle value of bar i.
float bollSquares(std::span<const float> close, float middle, std::size_t window, std::size_t i)
{
    float squares = 0;
    for (std::size_t k = i + 1 - window; k <= i; ++k) {
        const Extended deviation = close[k] - Extended{middle};
        squares = static_cast<float>(squares + deviation * deviation);
    }
    return squares;
}

void bollBand(float squares, float middle, Count period, float& upper, float& lower)
{
    const Extended mid = middle;
    const Extended sd = std::sqrt(squares / Extended(period));
    upper = static_cast<float>(sd * bollWidth + mid);
    lower = static_cast<float>(mid - sd * bollWidth);
}

// Calls redo(j) for each bar j a fast form left undecided.
template <typename Redo>
void forEachLeft(std::uint64_t left, Redo redo)
{
    for (; left != 0; left &= left - 1)
        redo(static_cast<std::size_t>(std::countr_zero(left)));
}

// Bands from bar 2N - 1 on, N bars after the middle line starts, a block of bars at
// a time: the fast forms take the sums and bands they decide, the 80-bit forms the
// rest.
void bollBands(std::span<const float> close, std::span<const float> middle, Count period, std::span<float> upper,
               std::span<float> lower)
{
    const std::size_t n = close.size();
    const auto window = static_cast<std::size_t>(period);
    std::array<float, detail::WindowSumBlock> squares{};
    for (std::size_t i = 2 * window - 1; i < n; i += squares.size()) {
        const std::size_t count = std::min(squares.size(), n - i);
        forEachLeft(detail::WindowFloatSums(close, window, detail::TWindowTerm::SquaredDeviation, &middle[i], i, count,
                                            squares.data()),
                    [&](std::size_t j) { squares[j] = bollSquares(close, middle[i + j], window, i + j); });
        forEachLeft(detail::DeviationBands(squares.data(), &middle[i], count, static_cast<std::int32_t>(period),
                                           bollWidth, &upper[i], &lower[i]),
                    [&](std::size_t j) { bollBand(squares[j], middle[i + j], period, upper[i + j], lower[i + j]); });
    }
}

void CalcBOLL(const TTechCalcInput& input, TTechValue& values)
{
    const std::optional<Count> item = periodWithinBars(input, QStringLiteral("BOLL"), values);
    if (!item)
        return;
    const Count period = *item;
    // A period below 1 has no window: the result of too few bars.
    if (period < 1) {
        values.clear();
        return;
    }
    const Count n = barCount(input);
    TTechValue result = zeroLines(bandLineCount, n);
    CopyBarPrices(input.Bars, result, bandOpenLine);
    const std::span<const float> close = result[bandCloseLine];
    PMAInto(close, static_cast<std::int32_t>(period), result[0]);
    bollBands(close, result[0], period, result[1], result[2]);
    values = std::move(result);
}

// ---- TREND ----

// The closes of the window ending at bar i, summed in single precision in bar order.
float trendSum(std::span<const float> close, std::size_t window, std::size_t i)
{
    float sum = 0;
    for (std::size_t k = i + 1 - window; k <= i; ++k)
        sum = static_cast<float>(Extended{sum} + close[k]);
    return sum;
}

void CalcTREND(const TTechCalcInput& input, TTechValue& values)
{
    const QString name = QStringLiteral("TREND");
    const Count period = input.ParamItem(name, 0);
    const Count upItem = input.ParamItem(name, 1);
    const Count downItem = input.ParamItem(name, 2);
    const Count n = barCount(input);
    // A period below 1 has no window: the result of a period of 0.
    if (n - 1 < std::min({period, upItem, downItem}) || period < 1) {
        values.clear();
        return;
    }
    const auto up = static_cast<float>(upItem / Extended(100));
    const auto down = static_cast<float>(downItem / Extended(100));
    TTechValue result = zeroLines(bandLineCount, n);
    CopyBarPrices(input.Bars, result, bandOpenLine);
    const std::span<const float> close = result[bandCloseLine];
    const auto window = static_cast<std::size_t>(period);
    std::array<float, detail::WindowSumBlock> sums{};
    for (std::size_t i = window - 1; i < close.size(); i += sums.size()) {
        const std::size_t count = std::min(sums.size(), close.size() - i);
        forEachLeft(detail::WindowFloatSums(close, window, detail::TWindowTerm::Value, nullptr, i, count, sums.data()),
                    [&](std::size_t j) { sums[j] = trendSum(close, window, i + j); });
        for (std::size_t j = 0; j < count; ++j) {
            const Extended average = sums[j] / Extended(period);
            result[0][i + j] = static_cast<float>(average);
            result[1][i + j] = static_cast<float>(average * (1 + Extended{up}));
            result[2][i + j] = static_cast<float>(average * (1 - Extended{down}));
        }
    }
    values = std::move(result);
}

// ---- SAR ----

constexpr std::size_t sarLine = 0;
constexpr std::size_t sarOpenLine = 1;
constexpr std::size_t sarHighLine = 2;
constexpr std::size_t sarLowLine = 3;
constexpr std::size_t sarLineCount = 5;

// The stop-and-reverse walk after its start bar: the acceleration grows on every
// higher high whatever the side, and a break of the stop turns the side with the
// window's far extreme as the new stop.
class TStopAndReverse {
public:
    TStopAndReverse(std::span<const float> high, std::span<const float> low, Count period)
        : high_(high), low_(low), highest_(CalcHHV(high, static_cast<std::int32_t>(period))),
          lowest_(CalcLLV(low, static_cast<std::int32_t>(period)))
    {
    }

    // The stop of the start bar j, from the side its middle price lies on.
    float start(std::size_t j)
    {
        const auto barMiddle = static_cast<float>((Extended{high_[j]} + low_[j]) / 2);
        const auto windowMiddle = static_cast<float>((Extended{highest_[j]} + lowest_[j]) / 2);
        long_ = barMiddle >= windowMiddle;
        return long_ ? lowest_[j] : highest_[j];
    }

    float next(std::size_t i, float previousStop, float step, float max)
    {
        if (high_[i] > high_[i - 1])
            acceleration_ = std::min(acceleration_ + step, max);
        if (long_ && low_[i] < previousStop)
            return turn(false, highest_[i]);
        if (!long_ && high_[i] > previousStop)
            return turn(true, lowest_[i]);
        const Extended target = long_ ? high_[i] : low_[i];
        return static_cast<float>((target - previousStop) * acceleration_ + previousStop);
    }

private:
    float turn(bool toLong, float stop)
    {
        long_ = toLong;
        acceleration_ = 0;
        return stop;
    }

    std::span<const float> high_;
    std::span<const float> low_;
    TSingleDynArray highest_;
    TSingleDynArray lowest_;
    bool long_ = false;
    float acceleration_ = 0;  // AF, a float variable like the step and the cap
};

void CalcSAR(const TTechCalcInput& input, TTechValue& values)
{
    const Count n = barCount(input);
    SizeTechValue(values, sarLineCount, static_cast<std::size_t>(n));
    const QString name = QStringLiteral("SAR");
    const Count period = input.ParamItem(name, 0);
    const auto step = static_cast<float>(input.ParamItem(name, 1) / Extended(100));
    const auto max = static_cast<float>(input.ParamItem(name, 2) / Extended(100));
    // A period below 1 has no start bar: the result of too few bars.
    if (n < period || period < 1)
        return;
    CopyBarPrices(input.Bars, values, sarOpenLine);
    TStopAndReverse walk(values[sarHighLine], values[sarLowLine], period);
    std::vector<float>& stop = values[sarLine];
    const auto first = static_cast<std::size_t>(period - 1);
    stop[first] = walk.start(first);
    if (max < step)
        return;
    for (std::size_t i = first + 1; i < stop.size(); ++i)
        stop[i] = walk.next(i, stop[i - 1], step, max);
}

// ---- TWR ----

// Three-line trend: line 1 follows rising closes, line 3 falling ones, and line 2
// holds the level the trend has to break; the flag is set while the trend rises.
void CalcTWR(const TTechCalcInput& input, TTechValue& values)
{
    const std::optional<Count> period = periodWithinBars(input, QStringLiteral("TWR"), values);
    if (!period)
        return;
    const Count n = barCount(input);
    const TSingleDynArray close = Closes(input.Bars);
    TTechValue result = zeroLines(4, n);
    result[0] = PMA(close, static_cast<std::int32_t>(*period));
    std::vector<float>& l1 = result[1];
    std::vector<float>& l2 = result[2];
    std::vector<float>& l3 = result[3];
    l1[0] = l2[0] = l3[0] = close[0];
    bool rising = true;
    for (std::size_t i = 1; i < close.size(); ++i) {
        const float previous = close[i - 1];
        if (close[i] >= previous) {
            l1[i] = close[i];
            if (rising) {
                l2[i] = l3[i] = previous;
            } else {
                l3[i] = l3[i - 1];
                rising = l2[i - 1] < l1[i];
                l2[i] = rising ? l2[i - 1] : l1[i];
            }
        } else {
            l3[i] = close[i];
            if (rising) {
                l1[i] = l1[i - 1];
                rising = !(l2[i - 1] > l3[i]);
                l2[i] = rising ? l3[i] : l2[i - 1];
            } else {
                l1[i] = l2[i] = previous;
            }
        }
    }
    values = std::move(result);
}

// ---- DMI ----

// What one bar adds to the window sums of DMI.
template <typename Real>
struct TDirectionalMove {
    Real range = 0;
    Real up = 0;
    Real down = 0;
};

// The true range of this system: the larger of |C - L| and |H - C|, kept in single
// precision, against |L - C1|. The bar's high-low range and |H - C1| take no part.
// A move counts where the high rises or the low falls, both independently.
template <typename Real>
TDirectionalMove<Real> directionalMove(const THisDataItem& bar, const THisDataItem& before)
{
    const Real closeToLow = std::abs(Real{bar.Close} - bar.Low);
    const Real highToClose = std::abs(Real{bar.High} - bar.Close);
    const auto larger = static_cast<float>(std::max(closeToLow, highToClose));
    TDirectionalMove<Real> move;
    move.range = std::max(Real{larger}, std::abs(Real{bar.Low} - before.Close));
    if (bar.High > before.High)
        move.up = Real{bar.High} - before.High;
    if (before.Low > bar.Low)
        move.down = Real{before.Low} - bar.Low;
    return move;
}

// The sums of the ranges and moves of one window, in any one unit: only their
// ratios are used.
struct TDirectionalSums {
    Extended ranges = 0;
    Extended upMoves = 0;
    Extended downMoves = 0;
};

// The sums of the window of `period` bars ending at bar `last` (>= period), each
// move added at 80 bits and the sum kept in single precision, in bar order (adding
// nothing leaves a sum as it is).
TDirectionalSums directionalSums(const THisData& bars, std::size_t last, std::size_t period)
{
    float ranges = 0;
    float upMoves = 0;
    float downMoves = 0;
    for (std::size_t i = last + 1 - period; i <= last; ++i) {
        const TDirectionalMove<Extended> move = directionalMove<Extended>(bars[i], bars[i - 1]);
        ranges = static_cast<float>(ranges + move.range);
        upMoves = static_cast<float>(upMoves + move.up);
        downMoves = static_cast<float>(downMoves + move.down);
    }
    return {ranges, upMoves, downMoves};
}

// The same window sums from running totals, where that is exact. Every price is a
// whole multiple of the step of the finest one, and so is every move: with prices
// no more than 2^27 times apart, moves are exact in double and whole numbers of
// steps below 2^53, and running totals of them wrap in 64 bits without losing a
// window's sum. Where a window's sums need at most 24 bits above the lowest bit
// set in any of its moves, every partial sum is a float, adding in single
// precision rounds nowhere, and the sum is the window's total.
class TDirectionalTotals {
public:
    // Nothing when a price is not finite or the prices lie too far apart.
    static std::optional<TDirectionalTotals> Of(const THisData& bars, std::size_t period)
    {
        // One scan a price field, so that the three do not wait for each other.
        TPriceRange highs, lows, closes;
        for (const THisDataItem& bar : bars) {
            highs.Offer(bar.High);
            lows.Offer(bar.Low);
            closes.Offer(bar.Close);
        }
        const TPriceRange prices = highs.With(lows).With(closes);
        if (!prices.finite)
            return std::nullopt;
        if (prices.largest == 0)
            return TDirectionalTotals(bars, period, 0);
        const int finest = std::max(std::ilogb(prices.smallest), std::numeric_limits<float>::min_exponent - 1);
        // A move is below 2^(spread + 25) steps, a window's total below that times
        // 2^bit_width(period), and must stay below 2^63.
        const int spread = std::ilogb(prices.largest) - finest;
        if (spread > maxSpread || spread + 25 + std::bit_width(period) > 62)
            return std::nullopt;
        return TDirectionalTotals(bars, period, finest - (std::numeric_limits<float>::digits - 1));
    }

    // The sums of the window ending at bar `last` in steps, when running totals give
    // them.
    std::optional<TDirectionalSums> WindowSums(std::size_t last) const
    {
        const auto& total = totals_[last];
        const auto& before = totals_[last - period_];
        const std::uint64_t ranges = total[0] - before[0];
        const std::uint64_t upMoves = total[1] - before[1];
        const std::uint64_t downMoves = total[2] - before[2];
        // The moves are not negative, so no partial sum exceeds the whole.
        const auto lowestBit = static_cast<int>(lowestBits_[last]);
        if (lowestBit < 64 && ((ranges | upMoves | downMoves) >> lowestBit) >> std::numeric_limits<float>::digits)
            return std::nullopt;
        return TDirectionalSums{extendedOf(ranges), extendedOf(upMoves), extendedOf(downMoves)};
    }

private:
    // The largest and the smallest non-zero magnitude of prices, and whether all
    // are finite.
    struct TPriceRange {
        float largest = 0;
        float smallest = std::numeric_limits<float>::infinity();
        bool finite = true;

        void Offer(float price)
        {
            finite &= std::isfinite(price);
            const float magnitude = std::abs(price);
            largest = std::max(largest, magnitude);
            smallest = magnitude > 0 ? std::min(smallest, magnitude) : smallest;
        }

        TPriceRange With(const TPriceRange& other) const
        {
            return {std::max(largest, other.largest), std::min(smallest, other.smallest), finite && other.finite};
        }
    };

    static constexpr int maxSpread = 27;
    static constexpr float noBitSet = 64;

    // A step is a power of two, so moves scale to steps exactly.
    TDirectionalTotals(const THisData& bars, std::size_t period, int stepExponent)
        : period_(period), stepsPerUnit_(std::ldexp(1.0, -stepExponent)), totals_(bars.size())
    {
        TSingleDynArray lowestBit(bars.size(), noBitSet);
        for (std::size_t i = 1; i < bars.size(); ++i) {
            const TDirectionalMove<double> move = directionalMove<double>(bars[i], bars[i - 1]);
            const std::uint64_t steps[] = {inSteps(move.range), inSteps(move.up), inSteps(move.down)};
            for (std::size_t k = 0; k < std::size(steps); ++k)
                totals_[i][k] = totals_[i - 1][k] + steps[k];
            lowestBit[i] = static_cast<float>(std::countr_zero(steps[0] | steps[1] | steps[2]));
        }
        lowestBits_ = CalcLLV(lowestBit, static_cast<std::int32_t>(period));
    }

    // Totals stay below 2^63 (Of), so the signed conversion, one instruction, does.
    static Extended extendedOf(std::uint64_t steps) { return static_cast<Extended>(static_cast<std::int64_t>(steps)); }

    std::uint64_t inSteps(double move) const
    {
        // Below 2^53: the signed conversion is one instruction, the unsigned one is not.
        return static_cast<std::uint64_t>(static_cast<std::int64_t>(move * stepsPerUnit_));
    }

    std::size_t period_;
    double stepsPerUnit_;
    std::vector<std::array<std::uint64_t, 3>> totals_;
    // The lowest bit set in any move of the window ending at each bar.
    TSingleDynArray lowestBits_;
};

// PDI and MDI of every window of `period` bars, ending at bars period .. n-1: each
// direction's share of the ranges.
void directionalIndexes(const THisData& bars, std::size_t period, std::vector<float>& pdi, std::vector<float>& mdi)
{
    const std::optional<TDirectionalTotals> totals = TDirectionalTotals::Of(bars, period);
    for (std::size_t p = period; p < bars.size(); ++p) {
        std::optional<TDirectionalSums> fromTotals = totals ? totals->WindowSums(p) : std::nullopt;
        const TDirectionalSums sums = fromTotals ? *fromTotals : directionalSums(bars, p, period);
        pdi[p] = sums.ranges != 0 ? static_cast<float>(sums.upMoves * 100 / sums.ranges) : 0.0F;
        mdi[p] = sums.ranges != 0 ? static_cast<float>(sums.downMoves * 100 / sums.ranges) : 0.0F;
    }
}

// DX of one bar; 0 where PDI + MDI is 0 (such bars add nothing to ADX).
Extended directionalSpread(float pdi, float mdi)
{
    const Extended sum = Extended{pdi} + mdi;
    return sum == 0 ? 0 : std::abs((Extended{pdi} - mdi) * 100) / std::abs(sum);
}

void CalcDMI(const TTechCalcInput& input, TTechValue& values)
{
    const std::optional<Count> item = periodWithinBars(input, QStringLiteral("DMI"), values);
    if (!item)
        return;
    const Count period = *item;
    const Count n = barCount(input);
    // ADX starts at bar 2N, so n <= 2N has no ADX: the routine fails and leaves
    // values as they were. A period below 1 has no window and fails the same way.
    if (n <= 2 * period || period < 1)
        return;
    const auto window = static_cast<std::size_t>(period);
    TTechValue result = zeroLines(4, n);
    std::vector<float>& pdi = result[0];
    std::vector<float>& mdi = result[1];
    std::vector<float>& adx = result[2];
    std::vector<float>& adxr = result[3];
    directionalIndexes(input.Bars, window, pdi, mdi);
    float spreads = 0;
    for (std::size_t i = window + 1; i <= 2 * window; ++i)
        spreads = static_cast<float>(spreads + directionalSpread(pdi[i], mdi[i]));
    adx[2 * window] = static_cast<float>(spreads / Extended(period));
    const Extended keep = Extended(period) - 1;
    for (std::size_t j = 2 * window + 1; j < adx.size(); ++j)
        adx[j] = static_cast<float>((keep * adx[j - 1] + directionalSpread(pdi[j], mdi[j])) / period);
    for (std::size_t k = 3 * window + 1; k < adxr.size(); ++k)
        adxr[k] = static_cast<float>((Extended{adx[k]} + adx[k - window]) / 2);
    values = std::move(result);
}

// ---- ASI ----

// The swing index of bar i times 100, rounded; `lastRange` is the last non-zero R,
// which stands in for a zero one.
std::int64_t swingIndex(const THisDataItem& bar, const THisDataItem& before, Extended& lastRange)
{
    const auto a = static_cast<float>(std::abs(Extended{bar.High} - before.Close));
    const auto b = static_cast<float>(std::abs(Extended{bar.Low} - before.Close));
    const auto r3 = static_cast<float>(std::abs(Extended{bar.High} - bar.Low));
    const auto d = static_cast<float>(std::abs(Extended{before.Close} - before.Open));
    Extended range = 0;
    if (a >= b && a >= r3)
        range = a + Extended{b} / 2 + Extended{d} / 4;
    else if (b > a && b >= r3)
        range = b + Extended{a} / 2 + Extended{d} / 4;
    else
        range = r3 + Extended{d} / 4;
    if (range != 0)
        lastRange = range;
    else
        range = lastRange;
    const Extended k = std::max(a, b);
    const auto x = static_cast<float>(Extended{bar.Close} * 3 / 2 - Extended{bar.Open} / 2 -
                                      Extended{before.Open} / 4 - Extended{before.Close} * 3 / 4);
    // rint: nearbyint's value in the default rounding mode, done in one instruction.
    const Extended swing = std::rint(50 * Extended{x} / range * k / 3 * 100);
    // Beyond 64 bits the rounding is an invalid operation: the routine fails.
    constexpr auto limit = Extended(std::numeric_limits<std::int64_t>::max());
    if (!(std::abs(swing) < limit))
        throw ETechCalcError("ASI: swing index beyond 64 bits");
    return static_cast<std::int64_t>(swing);
}

void CalcASI(const TTechCalcInput& input, TTechValue& values)
{
    const THisData& bars = input.Bars;
    TTechValue result = zeroLines(1, barCount(input));
    std::vector<float>& asi = result[0];
    Extended lastRange = 100;
    for (std::size_t i = 1; i < bars.size(); ++i)
        asi[i] = static_cast<float>(asi[i - 1] + Extended(swingIndex(bars[i], bars[i - 1], lastRange)));
    values = std::move(result);
}

}  // namespace

void RegisterBandIndicators(TTechDispatchTable& routines)
{
    routines.Register(QStringLiteral("BOLL"), CalcBOLL);
    routines.Register(QStringLiteral("TREND"), CalcTREND);
    routines.Register(QStringLiteral("SAR"), CalcSAR);
    routines.Register(QStringLiteral("TWR"), CalcTWR);
    routines.Register(QStringLiteral("DMI"), CalcDMI);
    routines.Register(QStringLiteral("ASI"), CalcASI);
}

}  // namespace GraphKit

#include "GraphKit/techengine/SeriesRoutines.h"

#include "GraphKit/techengine/detail/FastSeriesSteps.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>

namespace GraphKit {

namespace {

using Extended = long double;

TSingleDynArray zerosLike(std::span<const float> x)
{
    return TSingleDynArray(x.size(), 0.0F);
}

// Whether a window of `period` values has `extra` more values after it in x.
template <typename T>
bool hasWindow(std::span<const T> x, std::int32_t period, std::size_t extra = 0)
{
    return period >= 1 && x.size() >= static_cast<std::size_t>(period) + extra;
}

// Decides when to hand steps to the fast form. Where it stops within a few steps
// again and again (a line that crosses zero or moves between binades, as momentum
// lines do), each try costs more than it takes off: after a short run the next
// steps are taken in the 80-bit form, twice as many after each short run in a row.
class TFastRunGate {
public:
    // A run shorter than longRun steps pauses the fast form: the more a plain step
    // costs against a fast one, the shorter the runs that still pay.
    explicit TFastRunGate(std::size_t longRun) : longRun_(longRun) {}

    bool ShouldTry(std::size_t i) const { return i >= resumeAt_; }

    // The fast form was tried at `from` and took the steps up to `stoppedAt`.
    void Ran(std::size_t from, std::size_t stoppedAt)
    {
        if (stoppedAt - from >= longRun_) {
            pause_ = 1;
            return;
        }
        resumeAt_ = stoppedAt + 1 + pause_;
        pause_ = std::min(pause_ * 2, maxPause);
    }

    // Tries the fast form at i when it is its turn; returns the first step left.
    template <typename FastSteps>
    std::size_t Advance(std::size_t i, FastSteps advance)
    {
        if (!ShouldTry(i))
            return i;
        const std::size_t stoppedAt = advance(i);
        Ran(i, stoppedAt);
        return stoppedAt;
    }

private:
    static constexpr std::size_t maxPause = 256;
    std::size_t longRun_;
    std::size_t pause_ = 1;
    std::size_t resumeAt_ = 0;
};

// A plain step of MA or SUM costs about as much as a few fast ones; one of SEMA or
// WSMA, with its 80-bit divisions, costs more, so only runs of a few steps pause
// them (figures of the indicator benchmark).
constexpr std::size_t additiveLongRun = 16;
constexpr std::size_t smoothingLongRun = 4;

// A smoothing series as its routine steps it: the fast form's state and the
// 80-bit step value = plainStep(value, x[i]), stored times the series' scale.
template <typename PlainStep>
struct TSmoothingLine {
    detail::TSmoothingSeries series;
    PlainStep plainStep;

    void TakePlainStep(std::size_t i)
    {
        series.value = plainStep(series.value, series.x[i]);
        series.r[i] = static_cast<float>(Extended{series.value} * series.scale);
    }
};

// The steps of one line from `from` on, before `to`: the fast form takes the steps
// it can decide exactly, the rest are taken in the 80-bit form.
template <typename Line>
void smoothAlone(Line& line, std::size_t from, std::size_t to)
{
    TFastRunGate gate(smoothingLongRun);
    for (std::size_t i = from; i < to; ++i) {
        i = gate.Advance(i, [&](std::size_t at) { return detail::AdvanceSmoothing(line.series, at, to); });
        if (i == to)
            break;
        line.TakePlainStep(i);
    }
}

// The steps of two lines of equal length from `from` on, side by side.
template <typename LineA, typename LineB>
void smoothTogether(LineA& a, LineB& b, std::size_t from)
{
    const std::size_t to = a.series.x.size();
    TFastRunGate gate(smoothingLongRun);
    for (std::size_t i = from; i < to; ++i) {
        i = gate.Advance(i, [&](std::size_t at) { return detail::AdvanceSmoothingPair(a.series, b.series, at, to); });
        if (i == to)
            break;
        a.TakePlainStep(i);
        b.TakePlainStep(i);
    }
}

// SEMA's line of period n over x into r, seeded at r[n - 1] with the mean of the
// first n values (summed in double); the steps from n on are left to the caller.
// x holds at least n values.
auto seededEMALine(std::span<const float> x, std::int32_t n, float scale, std::span<float> r)
{
    const auto window = static_cast<std::size_t>(n);
    double seedSum = 0;
    for (std::size_t i = 0; i < window; ++i)
        seedSum += x[i];
    const Extended before = Extended(n) - 1;
    const Extended after = Extended(n) + 1;
    const auto value = static_cast<float>(Extended{seedSum} / n);
    r[window - 1] = static_cast<float>(Extended{value} * scale);
    const detail::TSmoothingWeights weights{static_cast<double>(before), 2, static_cast<double>(after), false};
    const auto plainStep = [before, after](float previous, float entering) {
        return static_cast<float>(before * previous / after + 2 * Extended{entering} / after);
    };
    return TSmoothingLine<decltype(plainStep)>{{x, weights, scale, r, value}, plainStep};
}

// WSMA's line over x into r, started at r[0] = x[0]; the steps from 1 on are left
// to the caller. x is not empty and n is above 0.
auto weightedSMALine(std::span<const float> x, std::int32_t n, std::int32_t m, std::span<float> r)
{
    const Extended weight = m;
    const Extended rest = Extended(n) - m;
    r[0] = x[0];
    const detail::TSmoothingWeights weights{static_cast<double>(rest), static_cast<double>(m), static_cast<double>(n),
                                            true};
    const auto plainStep = [weight, rest, n](float previous, float entering) {
        return static_cast<float>((weight * entering + rest * previous) / n);
    };
    return TSmoothingLine<decltype(plainStep)>{{x, weights, 1, r, r[0]}, plainStep};
}

// The two steps of MA over a window of `period` values: the first mean as a plain
// sum, every later one from the value entering, the one leaving and the mean before.
class TMeanSteps {
public:
    explicit TMeanSteps(std::int32_t period) : divisor_(period), window_(static_cast<std::size_t>(period)) {}

    template <typename Value>
    Extended first(Value value) const
    {
        Extended sum = 0;
        for (std::size_t i = 0; i < window_; ++i)
            sum += value(i);
        return sum / divisor_;
    }

    Extended quotient(Extended entering, Extended leaving) const { return (entering - leaving) / divisor_; }

    Extended next(Extended entering, Extended leaving, Extended previous) const
    {
        return quotient(entering, leaving) + previous;
    }

    std::size_t window() const { return window_; }

private:
    Extended divisor_;
    std::size_t window_;
};

// The steps of a float MA that the fast form takes from `from` on; 80-bit
// results have none.
std::size_t advanceFast(std::span<const float> x, std::size_t window, std::size_t from, std::span<float> r)
{
    return detail::AdvanceMovingMean(x, window, from, r);
}

std::size_t advanceFast(std::span<const Extended>, std::size_t, std::size_t from, std::span<Extended>)
{
    return from;
}

template <typename Value>
void movingMean(std::span<const Value> x, std::int32_t period, std::span<Value> r)
{
    if (!hasWindow(x, period, 1)) {
        std::ranges::fill(r, Value{});
        return;
    }
    const TMeanSteps steps(period);
    const std::size_t window = steps.window();
    std::fill_n(r.begin(), window - 1, Value{});
    r[window - 1] = static_cast<Value>(steps.first([&](std::size_t i) { return Extended{x[i]}; }));
    TFastRunGate gate(additiveLongRun);
    for (std::size_t i = window; i < x.size(); ++i) {
        i = gate.Advance(i, [&](std::size_t from) { return advanceFast(x, window, from, r); });
        if (i < x.size())
            r[i] = static_cast<Value>(steps.next(x[i], x[i - window], r[i - 1]));
    }
}

template <typename Value>
std::vector<Value> movingMean(std::span<const Value> x, std::int32_t period)
{
    std::vector<Value> r(x.size());
    movingMean(x, period, std::span<Value>(r));
    return r;
}

// The better of two values, the second where the first is not better. Without
// branches (maxss / minss): on moving prices the comparisons are not predictable.
template <typename Better>
float betterOf(float a, float b, Better better)
{
    return better(a, b) ? a : b;
}

// The extreme of every value so far.
template <typename Better>
void runningExtreme(std::span<const float> x, Better better, TSingleDynArray& r)
{
    r[0] = x[0];
    for (std::size_t i = 1; i < x.size(); ++i)
        r[i] = betterOf(x[i], r[i - 1], better);
}

// The extreme of each window of `window` values, the latest of equal ones (a value
// at least as good replaces the extreme), from blocks of that length: a
// window ending at i in block b + 1 is the tail of block b and the head of block
// b + 1 up to i, so its extreme is the better of the tail's extreme (a suffix scan
// of block b, written straight to r[i]) and the head's (a prefix scan of block
// b + 1). Three choices per value, whatever the prices do.
template <typename Better>
void windowExtreme(std::span<const float> x, std::size_t window, Better better, TSingleDynArray& r)
{
    const std::size_t n = x.size();
    for (std::size_t start = 0; start < n; start += window) {
        const std::size_t end = std::min(start + window, n);
        float tail = x[end - 1];
        for (std::size_t s = end; s-- > start;) {
            tail = betterOf(x[s], tail, better);
            if (s + window - 1 < n)
                r[s + window - 1] = tail;
        }
    }
    for (std::size_t start = window; start < n; start += window) {
        const std::size_t end = std::min(start + window - 1, n);
        float head = x[start];
        for (std::size_t i = start; i < end; ++i) {
            head = betterOf(head, x[i], better);
            r[i] = betterOf(r[i], head, better);
        }
    }
}

template <typename Better>
TSingleDynArray extremeOf(std::span<const float> x, std::int32_t period, Better better)
{
    TSingleDynArray r = zerosLike(x);
    if (x.empty() || period < 0)
        return r;
    if (period == 0)
        runningExtreme(x, better, r);
    else if (hasWindow(x, period))
        windowExtreme(x, static_cast<std::size_t>(period), better, r);
    return r;
}

// STD's two running means over a block of quotients, and the variance after each
// step. On its own, away from the calls around it, the loop keeps both means in
// registers: values the x87 stack must keep across a call live in memory, and a
// chain of 80-bit stores and loads would be several times slower.
[[gnu::noinline]] void addQuotients(const detail::TWindowQuotients& quotients, std::size_t count, Extended& mean,
                                    Extended& meanOfSquares, detail::TSplitExtendedBlock& variances)
{
    Extended values = mean;
    Extended squares = meanOfSquares;
    for (std::size_t j = 0; j < count; ++j) {
        values += quotients.ofValues.Value(j);
        squares += quotients.ofSquares.Value(j);
        variances.Set(j, squares - values * values);
    }
    mean = values;
    meanOfSquares = squares;
}

// Places the values of items in ascending date order on the bars: a bar takes the
// value of the first item of its date. Bars in date order are placed in one walk;
// a bar older than the one before is searched for.
void placeSortedByDate(std::span<const THisDataItem> bars, std::span<const TStockMainHoldItem> sorted,
                       TSingleDynArray& result)
{
    std::size_t next = 0;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const auto date = static_cast<std::int32_t>(bars[i].Date);
        if (i > 0 && date < static_cast<std::int32_t>(bars[i - 1].Date))
            next = static_cast<std::size_t>(std::ranges::lower_bound(sorted, date, {}, &TStockMainHoldItem::Date) -
                                            sorted.begin());
        while (next < sorted.size() && sorted[next].Date < date)
            ++next;
        if (next < sorted.size() && sorted[next].Date == date)
            result[i] = sorted[next].HoldValue;
    }
}

}  // namespace

TSingleDynArray CalcMA(std::span<const float> x, std::int32_t n)
{
    return movingMean(x, n);
}

void CalcMAInto(std::span<const float> x, std::int32_t n, std::span<float> r)
{
    movingMean(x, n, r);
}

TExtendedDynArray CalcMAExt(std::span<const long double> x, std::int32_t n)
{
    return movingMean(x, n);
}

void CalcPMAInto(std::span<const float> x, std::int32_t n, std::span<float> r)
{
    const std::size_t count = std::min({x.size(), r.size(), std::size_t{INT_MAX}});
    if (n < 1 || count <= static_cast<std::size_t>(n))
        return;
    const auto window = static_cast<std::size_t>(n);
    x = x.first(count);
    r = r.first(count);
    float sum = 0.0F;
    for (std::size_t i = 0; i < window; ++i)
        sum += x[i];
    r[window - 1] = sum;
    // The fast form takes the steps it can decide exactly: those of SUM, whose
    // inputs make either order of the two additions exact at 80 bits.
    TFastRunGate gate(additiveLongRun);
    for (std::size_t i = window; i < count; ++i) {
        i = gate.Advance(i, [&](std::size_t from) { return detail::AdvanceMovingSum(x, window, from, r); });
        if (i < count)
            r[i] = static_cast<float>(Extended{x[i]} - x[i - window] + r[i - 1]);
    }
    const auto divisor = static_cast<float>(n);
    for (std::size_t i = window - 1; i < count; ++i)
        r[i] /= divisor;
}

TSingleDynArray CalcSeededEMA(std::span<const float> x, std::int32_t n, bool times60)
{
    TSingleDynArray r = zerosLike(x);
    if (!hasWindow(x, n))
        return r;
    auto line = seededEMALine(x, n, times60 ? 60 : 1, r);
    smoothAlone(line, static_cast<std::size_t>(n), x.size());
    return r;
}

void CalcSeededEMAPair(std::span<const float> x, std::int32_t n1, std::int32_t n2, TSingleDynArray& r1,
                       TSingleDynArray& r2)
{
    r1.assign(x.size(), 0.0F);
    r2.assign(x.size(), 0.0F);
    const bool has1 = hasWindow(x, n1);
    const bool has2 = hasWindow(x, n2);
    if (!has1 && !has2)
        return;
    if (!has1 || !has2) {
        const std::int32_t n = has1 ? n1 : n2;
        auto line = seededEMALine(x, n, 1, has1 ? r1 : r2);
        smoothAlone(line, static_cast<std::size_t>(n), x.size());
        return;
    }
    // The shorter period starts first and runs alone until the longer one starts.
    const bool firstShorter = n1 <= n2;
    const std::int32_t shorter = firstShorter ? n1 : n2;
    const std::int32_t longer = firstShorter ? n2 : n1;
    auto early = seededEMALine(x, shorter, 1, firstShorter ? r1 : r2);
    smoothAlone(early, static_cast<std::size_t>(shorter), static_cast<std::size_t>(longer));
    auto late = seededEMALine(x, longer, 1, firstShorter ? r2 : r1);
    smoothTogether(early, late, static_cast<std::size_t>(longer));
}

TSingleDynArray CalcHHV(std::span<const float> x, std::int32_t n)
{
    return extremeOf(x, n, std::greater<float>());
}

TSingleDynArray CalcLLV(std::span<const float> x, std::int32_t n)
{
    return extremeOf(x, n, std::less<float>());
}

TSingleDynArray CalcSum(std::span<const float> x, std::int32_t n)
{
    TSingleDynArray r = zerosLike(x);
    if (n < 0 || x.size() < static_cast<std::size_t>(n) || x.empty())
        return r;
    if (n == 0) {
        // The running total adds each value to the total stored before it.
        r[0] = x[0];
        for (std::size_t i = 1; i < x.size(); ++i)
            r[i] = static_cast<float>(Extended{r[i - 1]} + x[i]);
        return r;
    }
    // The partial sums up to the first window, each of all the values so far.
    const auto window = static_cast<std::size_t>(n);
    Extended sum = 0;
    for (std::size_t i = 0; i < window; ++i) {
        sum += x[i];
        r[i] = static_cast<float>(sum);
    }
    // The fast form takes the steps it can decide exactly; the rest are taken here.
    TFastRunGate gate(additiveLongRun);
    for (std::size_t i = window; i < x.size(); ++i) {
        i = gate.Advance(i, [&](std::size_t from) { return detail::AdvanceMovingSum(x, window, from, r); });
        if (i < x.size())
            r[i] = static_cast<float>(Extended{r[i - 1]} + x[i] - x[i - window]);
    }
    return r;
}

TSingleDynArray CalcWeightedSMA(std::span<const float> x, std::int32_t n, std::int32_t m)
{
    TSingleDynArray r(x.size());
    CalcWeightedSMAInto(x, n, m, r);
    return r;
}

void CalcWeightedSMAInto(std::span<const float> x, std::int32_t n, std::int32_t m, std::span<float> r)
{
    if (n <= 0 || x.empty()) {
        std::ranges::fill(r, 0.0F);
        return;
    }
    auto line = weightedSMALine(x, n, m, r);
    smoothAlone(line, 1, x.size());
}

void CalcWeightedSMAPairInto(std::span<const float> x, std::span<const float> y, std::int32_t n, std::int32_t m,
                             std::span<float> rx, std::span<float> ry)
{
    if (x.size() != y.size()) {
        CalcWeightedSMAInto(x, n, m, rx);
        CalcWeightedSMAInto(y, n, m, ry);
        return;
    }
    if (n <= 0 || x.empty()) {
        std::ranges::fill(rx, 0.0F);
        std::ranges::fill(ry, 0.0F);
        return;
    }
    auto lineX = weightedSMALine(x, n, m, rx);
    auto lineY = weightedSMALine(y, n, m, ry);
    smoothTogether(lineX, lineY, 1);
}

TSingleDynArray CalcStdDev(std::span<const float> x, std::int32_t n)
{
    // Both averages need n + 1 values, so exactly n values give zeros as well.
    TSingleDynArray r = zerosLike(x);
    if (n < 2 || !hasWindow(x, n, 1))
        return r;
    const auto squareOf = [&](std::size_t i) { return Extended{x[i]} * x[i]; };
    const TMeanSteps steps(n);
    const std::size_t window = steps.window();
    Extended mean = steps.first([&](std::size_t i) { return Extended{x[i]}; });
    Extended meanOfSquares = steps.first(squareOf);
    r[window - 1] = detail::DeviationOf(meanOfSquares - mean * mean, n);
    // Block by block: the quotients of the steps, from double arithmetic where it
    // gives them exactly and from the 80-bit division elsewhere; the two running
    // means at 80 bits in a loop of additions only; then the roots.
    detail::TWindowQuotients quotients;
    detail::TSplitExtendedBlock variances;
    for (std::size_t i = window; i < x.size(); i += detail::DeviationBlock) {
        const std::size_t count = std::min(detail::DeviationBlock, x.size() - i);
        detail::WindowQuotients(x, window, i, count, quotients);
        for (std::size_t j = 0; j < count; ++j) {
            const std::size_t at = i + j;
            if (!quotients.IsExact(j)) {
                quotients.ofValues.Set(j, steps.quotient(x[at], x[at - window]));
                quotients.ofSquares.Set(j, steps.quotient(squareOf(at), squareOf(at - window)));
            }
        }
        addQuotients(quotients, count, mean, meanOfSquares, variances);
        detail::DeviationsOf(variances, count, n, r.data() + i);
    }
    return r;
}

void MapByDate(std::span<const THisDataItem> bars, std::span<const TStockMainHoldItem> items, TSingleDynArray& result)
{
    if (bars.empty() || items.empty())
        return;
    result.assign(bars.size(), 0.0F);
    // The data centre keeps the items in date order. Items out of order are placed
    // from a copy sorted by date in a per-thread buffer, so that the routine
    // allocates nothing beyond its result unless that buffer has to grow; each bar
    // still gets the value of its own date.
    if (std::ranges::is_sorted(items, {}, &TStockMainHoldItem::Date)) {
        placeSortedByDate(bars, items, result);
        return;
    }
    thread_local std::vector<TStockMainHoldItem> sortedItems;
    sortedItems.assign(items.begin(), items.end());
    std::ranges::stable_sort(sortedItems, {}, &TStockMainHoldItem::Date);
    placeSortedByDate(bars, sortedItems, result);
}

}  // namespace GraphKit

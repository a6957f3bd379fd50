/*
 * Computes each average as a float series with one slot per input bar. FeedAverage picks the input
 * for the kind, SetData sizes FValues to it with zeros, and the static Calc functions fill it from
 * index N - 1, or from 0 for the exponential kind. Input that is too short leaves zeros in a TPMA
 * but empties a TEMA or TSMA, so GetLength can be 0 although there are bars.
 */
#include "ZorControl/kline/averages/MovingAverages.h"

#include "ZorShare100/DigitUtils.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace ZorControl {

namespace {

// Each statement of the averages is evaluated at 80 bits and rounded once when
// stored, the arithmetic the indicator engine's figures are defined by.
using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64, "the figures are defined in x87 extended precision");

// The last index that a, r (and b) all have, or last when it lies before that.
std::int64_t lastWithin(int last, std::initializer_list<std::size_t> sizes)
{
    // The cast comes before the subtraction, so an empty span gives -1 and not a huge unsigned
    // index.
    return std::min<std::int64_t>(last, static_cast<std::int64_t>(std::min(sizes)) - 1);
}

}  // namespace

TBaseMA::TBaseMA(int n) : N(n) {}

float TBaseMA::GetData(int i) const
{
    // 0 is also what a bar without an average holds, so the result alone does not tell the two
    // cases apart.
    return i >= 0 && i < GetLength() ? FValues[static_cast<std::size_t>(i)] : 0.0F;
}

int TBaseMA::GetLength() const
{
    return static_cast<int>(FValues.size());
}

void TBaseMA::GetMaxMinValue(int start, int end, float initMax, float initMin, float& max, float& min) const
{
    max = ZorShare100::TDigitUtils::GetMaxValue(FValues, start, end, initMax);
    min = ZorShare100::TDigitUtils::GetMinValue(FValues, start, end, initMin);
}

void FeedAverage(TBaseMA* average, std::span<const float> values, std::span<const float> amounts,
                 std::span<const float> volumes)
{
    if (!average)
        return;
    // Empty input drops the values of an earlier period, so an average that is switched off has
    // length 0.
    if (average->N < 1)
        average->SetData({}, {});
    else if (dynamic_cast<TSMA*>(average))
        average->SetData(amounts, volumes);
    else
        average->SetData(values, {});
}

void TBaseMA::ResetValues(std::size_t count)
{
    // Old values are overwritten even when the count stays the same; TPMA needs this, as CalcPMA
    // writes nothing for a short series.
    FValues.assign(count, 0.0F);
}

void TPMA::SetData(std::span<const float> a, std::span<const float>)
{
    ResetValues(a.size());
    if (!a.empty())
        CalcPMA(a, FValues, N, 0, GetLength() - 1);
}

void TPMA::CalcPMA(std::span<const float> a, std::span<float> r, int n, int first, int last)
{
    const std::int64_t end = lastWithin(last, {a.size(), r.size()});
    if (a.empty() || r.empty() || n < 1 || first < 0 || first + std::int64_t{n} > end)
        return;
    const auto window = static_cast<std::size_t>(n);
    const auto from = static_cast<std::size_t>(first) + window - 1;
    const auto to = static_cast<std::size_t>(end);
    float sum = 0.0F;
    for (std::size_t i = static_cast<std::size_t>(first); i <= from; ++i)
        sum += a[i];
    r[from] = sum;
    // r holds running sums until the last loop divides them, because each sum builds on r[i - 1].
    // With n = 2 and a = 1, 3, 5, 7 the sums 4, 8, 12 become 2, 4, 6 from index 1 on.
    for (std::size_t i = from + 1; i <= to; ++i)
        r[i] = static_cast<float>(Extended{a[i]} - a[i - window] + r[i - 1]);
    const auto divisor = static_cast<float>(n);
    for (std::size_t i = from; i <= to; ++i)
        r[i] /= divisor;
}

void TEMA::SetData(std::span<const float> a, std::span<const float>)
{
    ResetValues(a.size());
    if (!a.empty())
        CalcEMA(a, FValues, N, 0, GetLength() - 1);
}

void TEMA::CalcEMA(std::span<const float> a, std::vector<float>& r, int n, int first, int last)
{
    const auto length = static_cast<std::int64_t>(std::min(a.size(), r.size()));
    // first and last only decide whether there is enough input; the loop runs over the whole
    // length. From SetData with N = 3 the series needs at least five values.
    if (n < 3 || last <= first + std::int64_t{n} || last > static_cast<std::int64_t>(a.size()) ||
        last > static_cast<std::int64_t>(r.size()) || length == 0) {
        r.clear();
        return;
    }
    // n = 3 gives 0.5, so inputs 10, 20, 30 become 10, 15, 22.5.
    const float factor = 2.0F / (static_cast<float>(n) + 1.0F);
    r[0] = a[0];
    for (std::size_t i = 1; i < static_cast<std::size_t>(length); ++i)
        r[i] = static_cast<float>((Extended{a[i]} - r[i - 1]) * factor + r[i - 1]);
}

void TSMA::SetData(std::span<const float> a, std::span<const float> b)
{
    ResetValues(a.size());
    CalcSMA(a, b, FValues, N, 0, GetLength() - 1);
}

void TSMA::CalcSMA(std::span<const float> a, std::span<const float> b, std::vector<float>& r, int n, int first,
                   int last)
{
    const std::int64_t end = lastWithin(last, {a.size(), b.size(), r.size()});
    if (n < 3 || first < 0 || first + std::int64_t{n} > end) {
        r.clear();
        return;
    }
    const auto window = static_cast<std::size_t>(n);
    const auto from = static_cast<std::size_t>(first) + window - 1;
    const auto to = static_cast<std::size_t>(end);
    float sumA = 0.0F;
    float sumB = 0.0F;
    for (std::size_t i = static_cast<std::size_t>(first); i <= from; ++i) {
        sumA += a[i];
        sumB += b[i];
    }
    r[from] = sumA > 0 ? static_cast<float>(Extended{sumB} * 10 / sumA) : 0.0F;
    for (std::size_t i = from + 1; i <= to; ++i) {
        // The sums slide on as floats, rounded at each bar, so a value can depend slightly on bars
        // that have already left its window.
        sumA = static_cast<float>(Extended{sumA} + a[i] - a[i - window]);
        sumB = static_cast<float>(Extended{sumB} + b[i] - b[i - window]);
        r[i] = sumA > 0 ? static_cast<float>(Extended{sumB} * 10 / sumA) : r[i - 1];
    }
}

}  // namespace ZorControl

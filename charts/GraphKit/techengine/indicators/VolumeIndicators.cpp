/*
 * Computes nine volume and amount based indicator lines from a bar series and enters their
 * routines in the dispatch table. A routine takes the bars and, except for OBV, its periods from
 * the input, builds intermediate series of one value per bar and leaves the finished lines in
 * values. VR, TAPI and CHAIKIN clear the output when there are too few bars, whereas WVAD, EMV,
 * AMV, MFI and QLCX size their lines before reading the periods, so that a missing parameter
 * leaves sized lines behind. Ratios mostly go through Carrying, which repeats the previous bar's
 * value where the divisor is zero. No state is kept between calls.
 */
#include "GraphKit/techengine/TechValueFields.h"
#include "GraphKit/techengine/indicators/IndicatorFamilies.h"
#include "GraphKit/techengine/indicators/VolumeSeries.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

// The indicators that weigh price moves by the traded amount or volume: OBV, VR,
// TAPI, WVAD, EMV, AMV, MFI, CHAIKIN and QLCX. OBV, VR and TAPI work on the amount
// (OBV and VR in units of 10,000), the others on the volume.
namespace GraphKit::volume {

namespace {

// Being Extended, it makes every division by it run at 80 bits. WVAD scales its sums by it as
// well, so a change here affects more than the amounts.
constexpr Extended amountUnit = 10000;

std::vector<float> Volumes(const THisData& bars)
{
    return GetFieldArray(bars, &THisDataItem::Volume);
}

// Running total that adds the amount of a rising bar and subtracts that of a falling one; an equal
// close leaves it unchanged. Bar 0 has no predecessor and stays 0. An amount of 20,000 on a rise
// and then 50,000 on a fall gives 2 and then -3. The total is rounded to float at each step, so
// the bars must be added in order.
void CalcOBV(const TTechCalcInput& input, TTechValue& values)
{
    const THisData& bars = input.Bars;
    TSingleDynArray obv(bars.size(), 0.0F);
    float total = 0.0F;
    for (std::size_t i = 1; i < bars.size(); ++i) {
        const Extended change = bars[i].Amount / amountUnit;
        const float close = bars[i].Close;
        const float previousClose = bars[i - 1].Close;
        if (close > previousClose)
            total = static_cast<float>(total + change);
        else if (close < previousClose)
            total = static_cast<float>(total - change);
        obv[i] = total;
    }
    values = {std::move(obv)};
}

// The amounts of VR's window by the close's move from the bar before.
enum TCloseMove : std::uint8_t { cmRising, cmEven, cmFalling, cmUnordered };
using TMoveSums = std::array<float, 4>;

// Needs j of at least 1, since it reads the bar before. When either close is not a number all
// three comparisons fail and the result is cmUnordered, a slot of the sums that CalcVR never
// reads.
TCloseMove CloseMove(const THisData& bars, std::size_t j)
{
    const float close = bars[j].Close;
    const float previousClose = bars[j - 1].Close;
    if (close > previousClose)
        return cmRising;
    if (close == previousClose)
        return cmEven;
    return close < previousClose ? cmFalling : cmUnordered;
}

// The float sums of every window of VR, from index window on. Each bar's amount
// is added to all the windows that hold it, bar after bar, so every window adds
// its bars in order.
std::vector<TMoveSums> WindowMoveSums(const THisData& bars, std::size_t window)
{
    const std::size_t count = bars.size();
    std::vector<TMoveSums> sums(count, TMoveSums{});
    for (std::size_t j = 1; j < count; ++j) {
        const Extended amount = bars[j].Amount / amountUnit;
        const TCloseMove move = CloseMove(bars, j);
        const std::size_t last = std::min(j + window, count);
        // Window r covers bars r - window + 1 to r, so bar j belongs to windows j to j + window -
        // 1, cut off at the first full window and at the end of the series. With window 3 and 10
        // bars, bar 2 goes into windows 3 and 4. Rows before index window stay zero.
        for (std::size_t r = std::max(window, j); r < last; ++r) {
            float& sum = sums[r][move];
            sum = static_cast<float>(sum + amount);
        }
    }
    return sums;
}

void CalcVR(const TTechCalcInput& input, TTechValue& values)
{
    const auto [period, averagePeriod] = ParamItems<2>(input, QStringLiteral("VR"));
    // The check uses the smaller of the two periods, so a longer period can exceed the series.
    // With 10 bars and periods 26 and 6 the routine goes on, no window is filled and the VR line
    // is all zeros.
    const std::size_t count = input.Bars.size();
    // A period below 1 has no window (its first would start before bar 0).
    if (FewerBarsThan(count, std::min(period, averagePeriod)) || period < 1) {
        values.clear();
        return;
    }
    const auto window = static_cast<std::size_t>(period);
    const std::vector<TMoveSums> sums = WindowMoveSums(input.Bars, window);
    // Even amounts count half on each side: rising 60, even 20 and falling 30 give (10 + 60) * 100
    // / (10 + 30) = 175. Bars before index window stay 0.
    TSingleDynArray vr = Carrying(
        count, window, [&](std::size_t r) { return (Extended{sums[r][cmFalling]} + sums[r][cmEven]) / 2 != 0; },
        [&](std::size_t r) {
            const Extended halfEven = Extended{sums[r][cmEven]} / 2;
            return (halfEven + sums[r][cmRising]) * 100 / (halfEven + sums[r][cmFalling]);
        });
    // The average has to be taken before vr is moved into values.
    TSingleDynArray average = PMA(vr, averagePeriod);
    values = {std::move(vr), std::move(average)};
}

void CalcTAPI(const TTechCalcInput& input, TTechValue& values)
{
    const std::int32_t period = input.ParamItem(QStringLiteral("TAPI"), 0);
    const THisData& bars = input.Bars;
    if (FewerBarsThan(bars.size(), period)) {
        values.clear();
        return;
    }
    TSingleDynArray tapi(bars.size(), 0.0F);
    // A zero close leaves the value at 0 instead of repeating the bar before. The test against 10
    // looks at the value already rounded to float: amount 5 at close 100 gives 5 and is stored as
    // 500, while a ratio of exactly 10 stays 10.
    for (std::size_t i = 0; i < bars.size(); ++i) {
        float& value = tapi[i];
        if (bars[i].Close != 0)
            value = static_cast<float>(100 * Extended{bars[i].Amount} / bars[i].Close);
        // A ratio below 10 is shown a hundredfold.
        if (value < 10)
            value = static_cast<float>(Extended{value} * 100);
    }
    TSingleDynArray average = PMA(tapi, period);
    values = {std::move(tapi), std::move(average)};
}

void CalcWVAD(const TTechCalcInput& input, TTechValue& values)
{
    const THisData& bars = input.Bars;
    SizeTechValue(values, 2, bars.size());
    const auto [period, averagePeriod] = ParamItems<2>(input, QStringLiteral("WVAD"));
    // Open 10, close 11, high 12, low 8 and volume 400 give 1 * 400 / 4 = 100. A bar with high
    // equal to low takes over the term of the bar before, which then enters the sum once more; on
    // the first bar it is 0.
    const TSingleDynArray weighted = Carrying(
        bars.size(), 0, [&](std::size_t i) { return bars[i].High != bars[i].Low; },
        [&](std::size_t i) {
            const THisDataItem& bar = bars[i];
            const auto range = static_cast<float>(Extended{bar.High} - bar.Low);
            return (Extended{bar.Close} - bar.Open) * bar.Volume / range;
        });
    TSingleDynArray wvad = CalcSum(weighted, period);
    for (float& value : wvad)
        value = static_cast<float>(value / amountUnit);
    // Reads wvad after its scaling and before the move on the next line empties it.
    values[1] = CalcMA(wvad, averagePeriod);
    values[0] = std::move(wvad);
}

void CalcEMV(const TTechCalcInput& input, TTechValue& values)
{
    const THisData& bars = input.Bars;
    const std::size_t count = bars.size();
    SizeTechValue(values, 3, count);
    const auto [period, averagePeriod] = ParamItems<2>(input, QStringLiteral("EMV"));
    const std::vector<float> volumes = Volumes(bars);
    const TSingleDynArray averageVolume = CalcMA(volumes, period);
    const TSingleDynArray volumeRatio = Carrying(
        count, 0, [&](std::size_t i) { return volumes[i] != 0; },
        [&](std::size_t i) { return averageVolume[i] / Extended{volumes[i]}; });
    // High plus low is twice the middle, but the factor cancels in the ratio below. Sums of 19 and
    // then 20 give (20 - 19) * 100 / 20 = 5. The test and the divisor use the same rounded float,
    // so a divisor that rounds to zero is caught.
    const auto midOf = [&bars](std::size_t k) { return static_cast<float>(Extended{bars[k].High} + bars[k].Low); };
    const TSingleDynArray midMove = Carrying(
        count, 1, [&](std::size_t k) { return midOf(k) != 0; },
        [&](std::size_t k) { return (Extended{midOf(k)} - midOf(k - 1)) * 100 / midOf(k); });
    const TSingleDynArray averageRange = CalcMA(BarRanges(bars), period);
    // Multiplies the relative move of the middle by the average volume over the bar's volume and
    // by the bar's range over the average range. A ratio of 2, a move of 5, a range of 1.5 and an
    // average range of 1 give 15. Light volume therefore enlarges a move and heavy volume damps
    // it.
    const TSingleDynArray movement = Carrying(
        count, 0, [&](std::size_t m) { return averageRange[m] != 0; },
        [&](std::size_t m) {
            return Extended{volumeRatio[m]} * midMove[m] * (Extended{bars[m].High} - bars[m].Low) / averageRange[m];
        });
    values[0] = CalcMA(movement, period);
    values[1] = CalcMA(values[0], averagePeriod);
    values[2].assign(count, 0.0F);  // the zero line the average crosses
}

// The volume-weighted mean of (open + close) / 2 over the last `period` bars.
TSingleDynArray VolumeWeightedMean(std::span<const float> weightedPrices, std::span<const float> volumes,
                                   std::int32_t period)
{
    // Both spans must be equally long, as the price sums are indexed up to the number of volumes.
    // Weighted prices 1000 and 2200 with volumes 100 and 200 give 3200 / 300, about 10.67. A
    // window without volume repeats the last mean.
    const TSingleDynArray priceSums = CalcSum(weightedPrices, period);
    const TSingleDynArray volumeSums = CalcSum(volumes, period);
    return Carrying(
        volumes.size(), 0, [&](std::size_t j) { return volumeSums[j] != 0; },
        [&](std::size_t j) { return priceSums[j] / Extended{volumeSums[j]}; });
}

void CalcAMV(const TTechCalcInput& input, TTechValue& values)
{
    const THisData& bars = input.Bars;
    SizeTechValue(values, 2, bars.size());
    const auto [firstPeriod, secondPeriod] = ParamItems<2>(input, QStringLiteral("AMV"));
    std::vector<float> weightedPrices(bars.size());
    std::ranges::transform(bars, weightedPrices.begin(), [](const THisDataItem& bar) {
        return static_cast<float>((Extended{bar.Open} + bar.Close) * bar.Volume / 2);
    });
    const std::vector<float> volumes = Volumes(bars);
    values[0] = VolumeWeightedMean(weightedPrices, volumes, firstPeriod);
    values[1] = VolumeWeightedMean(weightedPrices, volumes, secondPeriod);
}

void CalcMFI(const TTechCalcInput& input, TTechValue& values)
{
    const THisData& bars = input.Bars;
    const std::size_t count = bars.size();
    SizeTechValue(values, 2, count);
    const auto [period, averagePeriod] = ParamItems<2>(input, QStringLiteral("MFI"));
    std::vector<float> typical(count);
    std::ranges::transform(bars, typical.begin(), [](const THisDataItem& bar) {
        return static_cast<float>((Extended{bar.High} + bar.Low + bar.Close) / 3);
    });
    std::vector<float> positiveFlow(count, 0.0F);
    std::vector<float> negativeFlow(count, 0.0F);
    // A bar whose typical price equals the one before adds to neither flow, and bar 0 has nothing
    // to compare with, so both flows are 0 there.
    for (std::size_t j = 1; j < count; ++j) {
        const auto flow = static_cast<float>(Extended{typical[j]} * bars[j].Volume);
        positiveFlow[j] = IIF(typical[j] > typical[j - 1], flow, 0.0F);
        negativeFlow[j] = IIF(typical[j] < typical[j - 1], flow, 0.0F);
    }
    const TSingleDynArray positiveSums = CalcSum(positiveFlow, period);
    const TSingleDynArray negativeSums = CalcSum(negativeFlow, period);
    const auto totalOf = [&](std::size_t k) {
        return static_cast<float>(Extended{positiveSums[k]} + negativeSums[k]);
    };
    // The share of the positive flow in the total flow, in percent: sums of 300 and 100 give 75.
    // When the window holds no flow at all, the last share is repeated.
    values[0] = Carrying(
        count, 0, [&](std::size_t k) { return totalOf(k) != 0; },
        [&](std::size_t k) { return positiveSums[k] * Extended{100} / totalOf(k); });
    values[1] = CalcMA(values[0], averagePeriod);
}

// The accumulation line of CHAIKIN: the close's place in the bar's range, from
// -1 at the low to +1 at the high, times the volume in hundreds, added up.
TSingleDynArray AccumulationLine(const THisData& bars)
{
    TSingleDynArray line(bars.size(), 0.0F);
    float total = 0.0F;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const THisDataItem& bar = bars[i];
        if (bar.High != bar.Low) {
            // Numerator and denominator both carry the opposite sign, which cancels. High 12, low
            // 8, close 11 and volume 400 give (20 - 22) * 4 / -4 = 2, that is place 0.5 times 4
            // hundreds. A bar without range skips this and repeats the total.
            const Extended term = (Extended{bar.High} + bar.Low - 2 * Extended{bar.Close}) *
                                  (bar.Volume / Extended{100}) / (Extended{bar.Low} - bar.High);
            // The first bar's term stands alone (no 0 added: a term of -0 stays -0).
            total = static_cast<float>(i == 0 ? term : term + total);
        }
        line[i] = total;
    }
    return line;
}

void CalcCHAIKIN(const TTechCalcInput& input, TTechValue& values)
{
    const auto [fastPeriod, slowPeriod] = ParamItems<2>(input, QStringLiteral("CHAIKIN"));
    const std::size_t count = input.Bars.size();
    // This check and the empty result of XEMA differ by one bar. With a period of 10, 10 bars
    // clear the output, but 11 bars pass here and still give an empty average, so values is left
    // as the caller passed it.
    if (FewerBarsThan(count, fastPeriod) || FewerBarsThan(count, slowPeriod)) {
        values.clear();
        return;
    }
    const TSingleDynArray accumulation = AccumulationLine(input.Bars);
    const TSingleDynArray fast = XEMA(accumulation, fastPeriod);
    const TSingleDynArray slow = XEMA(accumulation, slowPeriod);
    // Either average needs a period above 2 and more bars; without it the output stays.
    if (fast.empty() || slow.empty())
        return;
    values = {Difference(fast, slow)};
}

void CalcQLCX(const TTechCalcInput& input, TTechValue& values)
{
    const THisData& bars = input.Bars;
    const std::size_t count = bars.size();
    SizeTechValue(values, 2, count);
    const auto [period, firstSmoothing, secondSmoothing, averagePeriod] = ParamItems<4>(input, QStringLiteral("QLCX"));
    const TSingleDynArray volumeSums = CalcSum(Volumes(bars), period);
    const TSingleDynArray highs = CalcHHV(GetFieldArray(bars, &THisDataItem::High), period);
    const TSingleDynArray lows = CalcLLV(GetFieldArray(bars, &THisDataItem::Low), period);
    // Volume per hundredth of the window's range.
    const auto rangeOf = [&](std::size_t j) { return static_cast<float>((Extended{highs[j]} - lows[j]) * 100); };
    // Traded volume needed per hundredth of price range: a volume sum of 5000 over a range of 0.5
    // gives 5000 / 50 = 100. A window with equal high and low repeats the figure before.
    const TSingleDynArray volumePerRange = Carrying(
        count, 0, [&](std::size_t j) { return rangeOf(j) != 0; },
        [&](std::size_t j) { return volumeSums[j] / Extended{rangeOf(j)}; });
    std::vector<float> moves(count);
    for (std::size_t k = 0; k < count; ++k) {
        // Bar 0 is compared with itself, so its move is 0 and no index before the start is read.
        const float previousClose = bars[k == 0 ? 0 : k - 1].Close;
        moves[k] = static_cast<float>((Extended{bars[k].Close} - previousClose) * volumePerRange[k]);
    }
    const TSingleDynArray first = CalcWeightedSMA(CalcSum(moves, 0), firstSmoothing, 1);
    // Smooths the already smoothed line again, so the first output line is the gap between one and
    // two passes, and the second is the average of that gap.
    const TSingleDynArray second = CalcWeightedSMA(first, secondSmoothing, 1);
    values[0] = Difference(first, second);
    values[1] = CalcMA(values[0], averagePeriod);
}

}  // namespace
}  // namespace GraphKit::volume

namespace GraphKit {

// For the routines that take periods, the key is also the name of the parameter entry they read,
// so the two must be changed together.
void RegisterVolumeIndicators(TTechDispatchTable& routines)
{
    using namespace volume;
    routines.Register(QStringLiteral("OBV"), CalcOBV);
    routines.Register(QStringLiteral("VR"), CalcVR);
    routines.Register(QStringLiteral("TAPI"), CalcTAPI);
    routines.Register(QStringLiteral("WVAD"), CalcWVAD);
    routines.Register(QStringLiteral("EMV"), CalcEMV);
    routines.Register(QStringLiteral("AMV"), CalcAMV);
    routines.Register(QStringLiteral("MFI"), CalcMFI);
    routines.Register(QStringLiteral("CHAIKIN"), CalcCHAIKIN);
    routines.Register(QStringLiteral("QLCX"), CalcQLCX);
    // The energy indicators are registered from here, so a caller gets both groups with one call.
    RegisterEnergyIndicators(routines);
}

}  // namespace GraphKit

#pragma once

#include "GraphKit/techengine/SeriesRoutines.h"
#include "GraphKit/techengine/TechDispatch.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// The steps every indicator family starts from. Arithmetic is carried at 80 bits
// (Extended) and each stored value is rounded once to float.
namespace GraphKit {

using Extended = long double;

// Items 0 .. Count-1 of the named parameter entry; throws ETechCalcError when the
// entry has fewer.
template <std::size_t Count>
std::array<std::int32_t, Count> ParamItems(const TTechCalcInput& input, const QString& entry)
{
    std::array<std::int32_t, Count> items{};
    for (std::size_t k = 0; k < Count; ++k)
        items[k] = input.ParamItem(entry, k);
    return items;
}

// The start of an in-place routine: values sized to lineCount lines of one value a
// bar, then the items; a missing item fails the routine with the sized lines.
template <std::size_t Count>
std::array<std::int32_t, Count> SizeThenReadItems(const TTechCalcInput& input, TTechValue& values,
                                                  std::size_t lineCount, const QString& entry)
{
    SizeTechValue(values, lineCount, input.Bars.size());
    return ParamItems<Count>(input, entry);
}

// Whether `count` values hold a window of `period` and one value more (n - 1 >= N),
// the period being at least 1: shorter periods would start before the first value.
inline bool HasWindowAndOneMore(std::int32_t period, std::size_t count)
{
    return period >= 1 && count > static_cast<std::size_t>(period);
}

TSingleDynArray Closes(const THisData& bars);

// Open, high, low and close of every bar into four lines from firstLine on, which
// the panes with bars draw them from.
void CopyBarPrices(const THisData& bars, TTechValue& values, std::size_t firstLine);

// PMA: the K-line model's sliding-sum average (ZorControl's TPMA::CalcPMA), zeros
// where it writes nothing.
TSingleDynArray PMA(std::span<const float> x, std::int32_t period);
// XEMA: the K-line model's exponential average started at x[0] (ZorControl's
// TEMA::CalcEMA); empty when the period is at most 2 or x has no more than
// period + 1 values.
TSingleDynArray XEMA(std::span<const float> x, std::int32_t period);

}  // namespace GraphKit

/*
 * Passes bars to a calculation engine, keeps the lines and markers it fills in, and reduces those
 * lines to one value range. SetData has to run before GetMaxMinValue, which scans the stored lines
 * and reads the global GDDEXYZStep to choose among them.
 */
#include "GraphKit/techinstance/BaseTech.h"

#include "GraphKit/techparam/TechParam.h"

#include <algorithm>
#include <limits>

namespace GraphKit {

void TBaseTech::SetData(const THisData& bars, std::int32_t codeNum)
{
    if (!Engine)
        return;
    Engine->SetData(bars, codeNum);
    if (bars.empty()) {
        Values.clear();
        return;
    }
    Engine->Calc(TechName, Values);
    Engine->CalcMarkers(TechName, Values, Markers);
}

bool TBaseTech::SkipsZerosInMinimum() const
{
    return TechName == QStringLiteral("主力持仓") || TechName == QStringLiteral("散户线");
}

void TBaseTech::GetMaxMinValue(std::int32_t start, std::int32_t end, std::int32_t warmUp) noexcept
{
    // If no entry is taken, the maximum stays below the minimum.
    MaxValue = std::numeric_limits<float>::denorm_min();
    MinValue = 3.4e38f;
    if (Values.empty())
        return;
    const bool skipZeros = SkipsZerosInMinimum();
    const std::int32_t from = std::max({start, warmUp, 0});
    const std::size_t first = GDDEXYZStep > 0 ? 1 : 0;
    const std::size_t last = GDDEXYZStep == 0 ? 1 : Values.size();
    for (std::size_t i = first; i < last; ++i)
        TakeLine(Values[i], from, end, skipZeros);
}

void TBaseTech::TakeLine(const TTechValue::value_type& line, std::int32_t from, std::int32_t end,
                         bool skipZeros) noexcept
{
    const std::int64_t lastEntry = std::min<std::int64_t>(end, std::int64_t(line.size()) - 1);
    for (std::int64_t i = from; i <= lastEntry; ++i) {
        const float value = line[std::size_t(i)];
        MaxValue = std::max(MaxValue, value);
        if (!skipZeros || value != 0.0f)
            MinValue = std::min(MinValue, value);
    }
}

}  // namespace GraphKit

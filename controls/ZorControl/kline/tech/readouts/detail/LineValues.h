#pragma once

#include "ZorControl/kline/tech/model/TechPaneData.h"

#include <cstddef>

// Reading the indicator lines at a bar, with the range checks every read-out makes.
namespace ZorControl::TechReadouts {

// Whether line `line` exists and has a value at `bar`.
inline bool Reaches(const TTechValue& lines, std::size_t line, int bar)
{
    return line < lines.size() && bar >= 0 && std::size_t(bar) < lines[line].size();
}

// The value of a line at a bar it reaches.
inline float ValueAt(const TTechValue& lines, std::size_t line, int bar)
{
    return lines[line][std::size_t(bar)];
}

}  // namespace ZorControl::TechReadouts

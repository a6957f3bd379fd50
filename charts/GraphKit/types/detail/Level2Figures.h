#pragma once

#include <QString>

#include <cstdint>

// What the chart base reads of the level-2 data centre. While its package is
// not entered there is none, and each answer is the neutral one.
namespace GraphKit {

QString Level2PreName(std::int32_t codeNum);
float Level2DisperseHold(std::int32_t codeNum);
float Level2MainHold(std::int32_t codeNum);

}  // namespace GraphKit

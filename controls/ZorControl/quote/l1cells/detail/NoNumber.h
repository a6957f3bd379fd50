#pragma once

#include <QString>

namespace ZorControl {

// What the level-1 cells show for a number that is not finite.
inline QString noNumberText()
{
    return QStringLiteral("—");
}

}  // namespace ZorControl

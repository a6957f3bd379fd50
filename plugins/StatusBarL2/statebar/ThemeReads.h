#pragma once

#include "ZorControl/general/paint/Colors.h"

#include <QFont>

namespace palettehub {
class IColorSet;
}

// Colours and fonts of the current theme, by key.
namespace StatusBarL2 {

// The colour of the set; the theme's missing-colour value without a set.
ZorControl::TColor ThemeColor(palettehub::IColorSet* colors, const char* key);
// The current theme's font of the key; fallback without one.
QFont ThemeFont(const char* key, const QFont& fallback);

}  // namespace StatusBarL2

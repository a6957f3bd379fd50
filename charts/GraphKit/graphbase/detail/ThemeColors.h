#pragma once

#include "ZorShare100/ZorChart.h"

#include "palettehub/ColorThemeInterface.h"

#include <memory>

// What the graphs ask of the colour-theme service's current colour set.
namespace GraphKit {

// The current colour set; nullptr without a theme service.
std::shared_ptr<palettehub::IColorSet> CurrentColorSet();
// The current second colour set, whose entries are looked up by name; nullptr without one.
std::shared_ptr<palettehub::IColorSet2> CurrentColorSet2();
// The current set's colour of key; black without a colour set.
ZorShare100::TColor ThemeColor(const QString& key);
// The current set is the black theme: its background is black.
bool IsBlackTheme();
// The current set's background; fallback without a colour set.
ZorShare100::TColor ThemeBackground(ZorShare100::TColor fallback);

}  // namespace GraphKit

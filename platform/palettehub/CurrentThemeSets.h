#pragma once

#include "palettehub_export.h"

#include <memory>
#include <optional>

namespace palettehub {

class IColorSet;
class IColorSet2;
class IImageSet2;

// The current theme's colour set, second colour set and image set, which a
// page's theme step reads together.
struct TCurrentThemeSets {
    std::shared_ptr<IColorSet> Colors;
    std::shared_ptr<IColorSet2> Named;
    std::shared_ptr<IImageSet2> Images;
};

// None without a theme service, or while the theme lacks any of the three.
PALETTEHUB_EXPORT std::optional<TCurrentThemeSets> CurrentThemeSets();

}  // namespace palettehub

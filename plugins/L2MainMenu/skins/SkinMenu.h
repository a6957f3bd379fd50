#pragma once

namespace L2MainMenu {

// Marks the installable skins' entries under "系统|配色方案" as installed or
// not and, unless silent, installs the current theme's skin when it is missing.
void RefreshSkinMenu(bool silent);

// Asked before the colour theme changes to newIndex: false keeps the current
// theme while the new one's skin is missing (its install is started).
bool SkinChanged(int unused, int newIndex);

}  // namespace L2MainMenu

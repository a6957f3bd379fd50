#pragma once

// The status-bar window's hooks into the package's other parts: the glyph
// bar, the marquee detail window and the information settings.
namespace StatusBarL2 {

// Fills StateBarHooks() with the package's own glyph bar and windows.
void FillStateBarHooks();

}  // namespace StatusBarL2

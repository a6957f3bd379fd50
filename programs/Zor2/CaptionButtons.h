#pragma once

#include "host_export.h"

#include "ZorPlugInterface/contract/ServiceInterfaces.h"

#include <vector>

namespace palettehub {
class IImageSet2;
}

namespace host {

// The main window's caption buttons, in the order of the window's skin:
// close, maximise, minimise and restore (kinds 0, 1, 2 and 1). Each is a
// strip of four frames (at rest, under the mouse, pressed, inactive) of the
// theme's pictures "CaptionBtnClose", "CaptionBtnMaximise",
// "CaptionBtnMinimise" and "CaptionBtnRestore", anchored at the right: side
// by side at the caption's right end, the restore button where the maximise
// button is, a few pixels below the top. A picture the theme lacks, or
// without a theme, leaves its strip empty, which draws nothing.
HOST_EXPORT std::vector<ZorPlugInterface::TCaptionButtonDef> CaptionButtonsOf(palettehub::IImageSet2* images);

}  // namespace host

#pragma once

#include "NewsCommon_export.h"

// What the package did when it was loaded and unloaded, for the packages that
// link it to call on the main thread, after the application object exists.
// Calls are counted: the first start-up makes the file service, the picture
// module and the information service; the last shut-down frees them with the
// shared security and caption objects.
namespace NewsCommon {

NEWSCOMMON_EXPORT void NewsCommonInit();
NEWSCOMMON_EXPORT void NewsCommonExit();

}  // namespace NewsCommon

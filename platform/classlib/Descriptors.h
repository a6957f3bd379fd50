#pragma once

#include "classlib_export.h"

namespace classlib {

// Marks every open descriptor above standard error close-on-exec, so that no
// program started later inherits it. For descriptors that a library opens
// without the flag. Async-signal-safe: it may run between fork and exec.
CLASSLIB_EXPORT void markDescriptorsCloseOnExec();

}  // namespace classlib

#pragma once

#include "dataserver_export.h"

namespace dataserver {

// Keeps the memory a large reply frees in the process for the next one: the
// heap grows, and is trimmed back to, 16 MiB more than it holds. By default
// the C library hands freed memory back to the system as soon as a little
// lies free at the top of the heap, and a ten-year history reply (some
// thousands of small allocations) then pays a page fault for every page it
// touches again: several times the cost of building the reply. Blocks below
// 4 MiB come from the heap as well, so that buffers of a few hundred KiB are
// used again rather than mapped for each use.
// Call it once, at the start of the program.
DATASERVER_EXPORT void keepFreedHeap();

}  // namespace dataserver

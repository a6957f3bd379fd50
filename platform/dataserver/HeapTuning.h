#pragma once

#include "dataserver_export.h"

namespace dataserver {

// Keeps the memory a large reply frees in the process for the next one. By
// default the C library hands freed memory back to the system as soon as a
// few hundred KiB lie free at the top of the heap, and a ten-year history
// reply (some thousands of small allocations) then pays a page fault for
// every page it touches again: ten times the cost of building the reply.
// Call it once, at the start of the program.
DATASERVER_EXPORT void keepFreedHeap();

}  // namespace dataserver

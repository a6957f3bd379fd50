#include "DataServer/HeapTuning.h"

#include <cstdlib>  // defines __GLIBC__ with the GNU C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace dataserver {

void keepFreedHeap()
{
#if defined(__GLIBC__)
    constexpr int keptAtTop = 16 << 20;
    mallopt(M_TOP_PAD, keptAtTop);
    // Setting the pad fixes the size from which blocks are mapped on their
    // own at 128 KiB: the window of frames a push round gathers would be
    // mapped and unmapped afresh every time, and every unmapping stops every
    // core to flush its address cache.
    constexpr int mappedFrom = 4 << 20;
    mallopt(M_MMAP_THRESHOLD, mappedFrom);
#endif
}

}  // namespace dataserver

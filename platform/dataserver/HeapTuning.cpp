#include "dataserver/HeapTuning.h"

#include <cstdlib>  // defines __GLIBC__ with the GNU C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace dataserver {

void keepFreedHeap()
{
#if defined(__GLIBC__)
    constexpr int keptAtTop = 64 << 20;
    constexpr int ownMappingFrom = 32 << 20;
    mallopt(M_TRIM_THRESHOLD, keptAtTop);
    mallopt(M_MMAP_THRESHOLD, ownMappingFrom);
#endif
}

}  // namespace dataserver

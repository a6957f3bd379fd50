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
#endif
}

}  // namespace dataserver

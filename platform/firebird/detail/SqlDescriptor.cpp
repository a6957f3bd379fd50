/*
 * Owns the memory of an XSQLDA and points its variables to storage kept beside it.
 */
#include "firebird/detail/SqlDescriptor.h"

#include <algorithm>
#include <new>

namespace firebird {

SqlDescriptor::SqlDescriptor(short capacity)
    : FArea(static_cast<XSQLDA*>(std::calloc(1, XSQLDA_LENGTH(std::max<short>(capacity, 1))))),
      FData(static_cast<size_t>(std::max<short>(capacity, 1))),
      FIndicators(FData.size())
{
    if (!FArea)
        throw std::bad_alloc();
    FArea->version = SQLDA_VERSION1;
    // Tells the engine how many variables there is room for; tooSmall() compares it with the
    // number it reports.
    FArea->sqln = static_cast<ISC_SHORT>(FData.size());
}

char* SqlDescriptor::allocate(int index, int size)
{
    std::vector<std::int64_t>& data = FData[static_cast<size_t>(index)];
    // Rounds up to whole 8-byte words: 10 bytes take (10 + 7) / 8 = 2. Size 0 still gets one, so
    // the pointer is valid. Earlier pointers may dangle afterwards.
    data.assign(static_cast<size_t>(std::max(size, 1) + 7) / 8, 0);
    XSQLVAR& var = FArea->sqlvar[index];
    var.sqldata = reinterpret_cast<char*>(data.data());
    FIndicators[static_cast<size_t>(index)] = 0;
    var.sqlind = &FIndicators[static_cast<size_t>(index)];
    return var.sqldata;
}

}  // namespace firebird

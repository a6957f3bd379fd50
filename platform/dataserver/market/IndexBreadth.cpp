#include "dataserver/market/IndexBreadth.h"

#include "dataserver/market/DayPath.h"

namespace dataserver {

IndexBreadth indexBreadthAt(const Market&, const Security&, const DayPath& path, int slot)
{
    return IndexBreadth{path.minutes()[size_t(slot)].price, 0, 0};
}

}  // namespace dataserver

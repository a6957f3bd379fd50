#pragma once

#include "dataserver_export.h"

namespace dataserver {

class DayPath;
class Market;
struct Security;

// An index's second line (its members unweighted) and how many of its
// members stand above and below their previous close, at one minute slot.
struct DATASERVER_EXPORT IndexBreadth {
    double secondLine = 0;
    int rising = 0;
    int falling = 0;
};

// The breadth of index at slot of the day path has. Until the index model
// computes it from the members, the second line follows the index and no
// member is counted.
DATASERVER_EXPORT IndexBreadth indexBreadthAt(const Market& market, const Security& index, const DayPath& path,
                                              int slot);

}  // namespace dataserver

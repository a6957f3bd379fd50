#pragma once

#include "dataserver_export.h"

#include <QByteArray>

namespace dataserver {

class Market;
struct MarketMoment;

// The composite rankings of a moment: for Shanghai A, Shanghai B, Shenzhen A
// and Shenzhen B shares (in this order) twelve lists of the ten leaders, each
// list a 144-byte record of its title (20 bytes of GBK text), the market type
// (Int32) and ten entries of the code number (Int32), the price at the moment
// (Single) and the ranked value (Single); 6912 bytes in all. Before the open,
// in the call auction too, the lists are those of the last trading day's
// close, as the market shows it; outside the calendar they are empty.
// Suspended securities rank in no list. Entries a list cannot fill are zero.
DATASERVER_EXPORT QByteArray sortDataFile(const Market& market, const MarketMoment& moment);

}  // namespace dataserver

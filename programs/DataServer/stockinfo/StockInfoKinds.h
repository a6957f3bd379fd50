#pragma once

#include "dataserver_export.h"

namespace dataserver {

class InfoKinds;

// The per-stock information packets of every A and B share, below GGJJ\:
// news, comments and announcements, periodic reports and results forecasts,
// the company profile, the capital structure, new issues and the results
// summary.
DATASERVER_EXPORT void addStockInfoKinds(InfoKinds& kinds);

}  // namespace dataserver

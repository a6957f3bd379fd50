#pragma once

namespace dataserver {

class InfoKinds;

// The per-stock information packets of every A and B share, below GGJJ\:
// news, comments and announcements, periodic reports and results forecasts,
// the company profile, the capital structure, new issues and the results
// summary.
void addStockInfoKinds(InfoKinds& kinds);

}  // namespace dataserver

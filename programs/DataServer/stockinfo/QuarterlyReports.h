#pragma once

namespace dataserver {

class InfoKinds;

// The company's own texts on its quarters, from the accounts the company
// tables show: its periodic reports ("季报中报年报") and its results forecasts
// ("业绩预报"), each list with its details.
void addQuarterlyReportKinds(InfoKinds& kinds);

}  // namespace dataserver

#include "IntradayChartL2/package/ShortLineRoles.h"

namespace IntradayChartL2 {

// The short-line role has no subscription to make or end yet.
void InstallRoles() {}

void UnInstallRoles() {}

}  // namespace IntradayChartL2

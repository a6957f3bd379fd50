#pragma once

#include "IntradayChartL2_export.h"

// The short-line data roles of the level-2 price panel, made at the package's
// entry and freed at its exit.
namespace IntradayChartL2 {

INTRADAYCHARTL2_EXPORT void InstallRoles();
INTRADAYCHARTL2_EXPORT void UnInstallRoles();

}  // namespace IntradayChartL2

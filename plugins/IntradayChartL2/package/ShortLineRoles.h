#pragma once

// The short-line data roles of the level-2 price panel, made at the package's
// entry and freed at its exit.
namespace IntradayChartL2 {

void InstallRoles();
void UnInstallRoles();

}  // namespace IntradayChartL2

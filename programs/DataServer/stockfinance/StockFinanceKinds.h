#pragma once

#include "dataserver_export.h"

namespace dataserver {

class InfoKinds;

// The per-stock finance packets of the information tree GGJJ\ for every A and
// B share: statements and their report lists, the indicator groups, the
// holders, the fund holdings, dividends and placements, related companies
// and the changes in equity.
DATASERVER_EXPORT void addStockFinanceKinds(InfoKinds& kinds);

// The kinds by page family, each from its own file.
void addStatementKinds(InfoKinds& kinds);
void addIndicatorKinds(InfoKinds& kinds);
void addHolderKinds(InfoKinds& kinds);
void addDividendKinds(InfoKinds& kinds);
void addRelatedCompanyKinds(InfoKinds& kinds);

}  // namespace dataserver

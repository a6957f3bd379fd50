/*
 * Hands one InfoKinds registry by reference to six registrars in turn, each adding its own family
 * of packets; a new family needs both an include and a call here.
 */
#include "DataServer/stockinfo/StockInfoKinds.h"

#include "DataServer/stockinfo/CapitalChanges.h"
#include "DataServer/stockinfo/CompanyNews.h"
#include "DataServer/stockinfo/CompanyProfile.h"
#include "DataServer/stockinfo/NewIssues.h"
#include "DataServer/stockinfo/QuarterlyReports.h"
#include "DataServer/stockinfo/ResultsSummary.h"

namespace dataserver {

void addStockInfoKinds(InfoKinds& kinds)
{
    addCompanyProfileKinds(kinds);
    addCompanyNewsKinds(kinds);
    addQuarterlyReportKinds(kinds);
    addCapitalKinds(kinds);
    addNewIssueKinds(kinds);
    addResultsSummaryKind(kinds);
}

}  // namespace dataserver

/*
 * Registers four company tables under their server paths, each tied to the function that builds it
 * from the market and a trading day. The tables do not depend on one another, so the order of
 * registration carries no data between them.
 */
#include "DataServer/companyfiles/CompanyFiles.h"

#include "DataServer/ContentFiles.h"
#include "DataServer/companyfiles/MyStockFiles.h"
#include "DataServer/companyfiles/StatisticsFiles.h"
#include "DataServer/files/MarketFiles.h"

namespace dataserver {

void addCompanyFiles(ContentFiles& files, const Market& market)
{
    files.addFile(QStringLiteral("FLBJ/Account/StatisticsData.Dat"), ofTradingDay(market, statisticsDataset));
    files.addFile(QStringLiteral("KTLV/MyStock/MainTrace/MainTrace.dat"), ofTradingDay(market, mainTraceDataset));
    files.addFile(QStringLiteral("KTLV/MyStock/PerformPredict/PerformPredict.dat"),
                  ofTradingDay(market, performPredictDataset));
    files.addFile(QStringLiteral("KTLV/MyStock/ZorInvestRate.dat"), ofTradingDay(market, investRateDataset));
}

}  // namespace dataserver

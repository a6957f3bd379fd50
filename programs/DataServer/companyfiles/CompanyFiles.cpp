#include "DataServer/companyfiles/CompanyFiles.h"

#include "DataServer/ContentFiles.h"
#include "DataServer/LatestResult.h"
#include "DataServer/companyfiles/MyStockFiles.h"
#include "DataServer/companyfiles/StatisticsFiles.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketClock.h"

#include <memory>

namespace dataserver {
namespace {

// A whole-market file of the clock's trading day, made once that day: the
// clients asking while it is being made wait for it and share it.
ContentFiles::Maker oncePerTradingDay(const Market& market, QByteArray (*make)(const Market&, QDate))
{
    return [&market, make, latest = std::make_shared<LatestResult<QDate, QByteArray>>()](
               QStringView) -> std::optional<QByteArray> {
        const QDate day = market.clock().now().tradingDay;
        if (!day.isValid())
            return std::nullopt;
        return latest->get(day, [&] { return make(market, day); });
    };
}

}  // namespace

void addCompanyFiles(ContentFiles& files, const Market& market)
{
    files.addFile(QStringLiteral("FLBJ/Account/StatisticsData.Dat"), oncePerTradingDay(market, statisticsDataset));
    files.addFile(QStringLiteral("KTLV/MyStock/MainTrace/MainTrace.dat"), oncePerTradingDay(market, mainTraceDataset));
    files.addFile(QStringLiteral("KTLV/MyStock/PerformPredict/PerformPredict.dat"),
                  oncePerTradingDay(market, performPredictDataset));
    files.addFile(QStringLiteral("KTLV/MyStock/ZorInvestRate.dat"), oncePerTradingDay(market, investRateDataset));
}

}  // namespace dataserver

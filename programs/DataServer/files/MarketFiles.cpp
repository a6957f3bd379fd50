/*
 * Registers the files made from the market, each as a path and a maker that runs when a client
 * asks. Makers read the market clock at each request, so the registration itself fixes no day.
 * Costly whole-market files go through a LatestResult keyed by trading day or minute, while single
 * company records are made per request. The makers hold the market by reference.
 */
#include "DataServer/files/MarketFiles.h"

#include "DataServer/ContentFiles.h"
#include "DataServer/LatestResult.h"
#include "DataServer/files/AccountFiles.h"
#include "DataServer/files/ColumnTitles.h"
#include "DataServer/files/SortDataFile.h"
#include "DataServer/files/StockRelations.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketClock.h"

#include <memory>
#include <optional>

namespace dataserver {
namespace {

// The minute the rankings are made for.
struct RankingMinute {
    // Both parts are the cache key: a new day or a new slot, or a change to or from no slot, makes
    // the rankings anew.
    QDate day;
    std::optional<int> slot;
    bool operator==(const RankingMinute&) const = default;
};

// The rankings take a pass over the whole market; the clients that ask within
// one minute share the file made first, also while it is being made.
ContentFiles::Maker latestRankings(const Market& market)
{
    // The shared pointer lets copies of this closure use one result instead of each making its
    // own.
    return [&market, latest = std::make_shared<LatestResult<RankingMinute, QByteArray>>()](
               QStringView) -> std::optional<QByteArray> {
        // Read once, so that the key and the rankings made under it belong to the same moment.
        const MarketMoment moment = market.clock().now();
        return latest->get(RankingMinute{moment.tradingDay, moment.minuteSlot},
                           [&] { return sortDataFile(market, moment); });
    };
}

ContentFiles::Maker accountFolder(const Market& market, AccountFolder folder)
{
    return [&market, folder](QStringView name) -> std::optional<QByteArray> {
        const QDate day = market.clock().now().tradingDay;
        // An invalid day means the clock has no trading day; the request then gets nothing.
        if (!day.isValid())
            return std::nullopt;
        return stockAccountFile(market, day, folder, name);
    };
}

}  // namespace

ContentFiles::Maker ofTradingDay(const Market& market, TradingDayMake make)
{
    return [&market, make = std::move(make),
            latest = std::make_shared<LatestResult<QDate, std::optional<QByteArray>>>()](
               QStringView) -> std::optional<QByteArray> {
        const QDate day = market.clock().now().tradingDay;
        if (!day.isValid())
            return std::nullopt;
        // The day read above is both key and argument, so a file cannot be kept under another day
        // than its own. A result of nothing is kept in the same way.
        return latest->get(day, [&] { return make(market, day); });
    };
}

void addMarketFiles(ContentFiles& files, const Market& market)
{
    // Takes no trading day and is not kept: each request makes it from the market.
    files.addFile(QStringLiteral("Public/StockRela.dat"),
                  [&market](QStringView) -> std::optional<QByteArray> { return stockRelationFile(market); });
    files.addFile(QStringLiteral("BaseData/SecuAccount.dat"), ofTradingDay(market, financialDataset));
    files.addFile(QStringLiteral("FLBJ/Account/AccountData.dat"), ofTradingDay(market, accountDataset));
    files.addFile(QStringLiteral("sys/AccountEPSData.dat"), ofTradingDay(market, epsList));
    files.addFolder(QStringLiteral("Account/Sz"), accountFolder(market, AccountFolder::Shenzhen));
    files.addFolder(QStringLiteral("Account/Sh"), accountFolder(market, AccountFolder::Shanghai));
    files.addFile(QStringLiteral("SORT/SortData.dat"), latestRankings(market));
    // Each closure holds its own QByteArray, which shares the bytes with the title list until one
    // is changed.
    for (const ColumnTitleFile& titles : columnTitleFiles())
        files.addFile(titles.path, [packet = titles.packet](QStringView) -> std::optional<QByteArray> { return packet; });
}

}  // namespace dataserver

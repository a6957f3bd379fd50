#include "dataserver/files/MarketFiles.h"

#include "dataserver/ContentFiles.h"
#include "dataserver/files/AccountFiles.h"
#include "dataserver/files/SortDataFile.h"
#include "dataserver/files/StockRelations.h"
#include "dataserver/market/Market.h"
#include "dataserver/market/MarketClock.h"

#include <memory>
#include <mutex>

namespace dataserver {
namespace {

// The rankings take a pass over the whole market; the clients that ask within
// one minute share the file made first.
class LatestRankings {
public:
    explicit LatestRankings(const Market& market) : market_(market) {}

    QByteArray at(const MarketMoment& moment)
    {
        const Minute minute{moment.tradingDay, moment.minuteSlot};
        {
            const std::lock_guard lock(mutex_);
            if (made_ && minute_ == minute)
                return bytes_;
        }
        QByteArray bytes = sortDataFile(market_, moment);
        const std::lock_guard lock(mutex_);
        minute_ = minute;
        bytes_ = bytes;
        made_ = true;
        return bytes;
    }

private:
    struct Minute {
        QDate day;
        std::optional<int> slot;
        bool operator==(const Minute&) const = default;
    };

    const Market& market_;
    std::mutex mutex_;
    bool made_ = false;
    Minute minute_;
    QByteArray bytes_;
};

// A file made from the market on the clock's trading day.
ContentFiles::Maker ofTradingDay(const Market& market, QByteArray (*make)(const Market&, QDate))
{
    return [&market, make](QStringView) -> std::optional<QByteArray> {
        const QDate day = market.clock().now().tradingDay;
        if (!day.isValid())
            return std::nullopt;
        return make(market, day);
    };
}

ContentFiles::Maker accountFolder(const Market& market, AccountFolder folder)
{
    return [&market, folder](QStringView name) -> std::optional<QByteArray> {
        const QDate day = market.clock().now().tradingDay;
        if (!day.isValid())
            return std::nullopt;
        return stockAccountFile(market, day, folder, name);
    };
}

}  // namespace

void addMarketFiles(ContentFiles& files, const Market& market)
{
    files.addFile(QStringLiteral("Public/StockRela.dat"),
                  [&market](QStringView) -> std::optional<QByteArray> { return stockRelationFile(market); });
    files.addFile(QStringLiteral("BaseData/SecuAccount.dat"), ofTradingDay(market, financialDataset));
    files.addFile(QStringLiteral("FLBJ/Account/AccountData.dat"), ofTradingDay(market, shareCapitalDataset));
    files.addFile(QStringLiteral("sys/AccountEPSData.dat"), ofTradingDay(market, epsList));
    files.addFolder(QStringLiteral("Account/Sz"), accountFolder(market, AccountFolder::Shenzhen));
    files.addFolder(QStringLiteral("Account/Sh"), accountFolder(market, AccountFolder::Shanghai));
    files.addFile(QStringLiteral("SORT/SortData.dat"),
                  [&market, rankings = std::make_shared<LatestRankings>(market)](QStringView) -> std::optional<QByteArray> {
                      return rankings->at(market.clock().now());
                  });
}

}  // namespace dataserver

#pragma once

#include "dataserver_export.h"

#include "DataServer/HandlerRegistry.h"
#include "DataServer/MessageKey.h"
#include "DataServer/market/level2/Level2Quotes.h"
#include "DataServer/services/Level2Service.h"

#include <QDate>
#include <QHash>
#include <QThreadPool>
#include <QTimer>

#include <future>

namespace dataserver {

class DataServer;
class Market;
class MarketQuotes;
class QuoteFeedService;
class Session;
struct Security;

// The level-2 quotes of the Shanghai ("L2_SH_DIST") and Shenzhen
// ("L2_SZ_DIST") services, each for its own exchange's securities:
//   61002 "SUB_HQ_NOWL2": level-2 now data of the stocks in "L2_SECUCODESEQ"
//     (level2_fields::stockNow);
//   61026 "SUB_HQ_INDEXNOWL2": level-2 now data of the indexes in
//     "L2_SECUCODESEQ" (level2_fields::indexNow);
// both snapshot subscriptions of the quote feed (QuoteFeedService), pushed
// with the level-1 snapshots when their figures change, of at most mostCodes
// codes a request, a new subscriber's stocks made ahead on a worker;
//   L2_SZ_DIST 61034: the names of Shenzhen securities on the day on show
//     (dayNamePrefix), two subscriptions told apart by the message type name:
//     "SUB_SZ_HQ_STOCKPRENAME" and "SUB_SZ_HQ_STOCKPRENAMELIST". The reply
//     holds "StockList", an entry for each code of "L2_SECUCODESEQ" with
//     "CodeNum", "MarketType" and "PreName" (ASCII, GBK); a name that changes
//     with the day on show is pushed again, an entry a push. The names are
//     made on a worker.
// Runs on the server's thread.
class DATASERVER_EXPORT Level2QuoteServices {
public:
    static constexpr std::uint32_t stockNowId = 61002;
    static constexpr std::uint32_t indexNowId = 61026;
    // Codes one now-data request may name at most.
    static constexpr int mostCodes = 50;
    // Codes of one day-name request: the quote tables ask for every Shenzhen row on show.
    static constexpr int mostNamedCodes = 500;
    static MessageKey dayNameKey() { return {level2_service::shenzhen(), 61034}; }
    static QString dayNameType() { return QStringLiteral("SUB_SZ_HQ_STOCKPRENAME"); }
    static QString dayNameListType() { return QStringLiteral("SUB_SZ_HQ_STOCKPRENAMELIST"); }

    // Joins the feed and registers the names' handler; the server, the feed
    // and the market must outlive the services.
    Level2QuoteServices(DataServer& server, QuoteFeedService& feed, const Market& market);

    Level2QuoteServices(const Level2QuoteServices&) = delete;
    Level2QuoteServices& operator=(const Level2QuoteServices&) = delete;

    qpl::TDFieldSet answerDayNames(const Session& session, Request& request);
    // Pushes the names that changed since the day on show did; the timer
    // calls it every push interval.
    void pushRound();

    // For tests: the names are made once opened is ready.
    void holdWorkers(std::shared_future<void> opened);

private:
    struct NamedItem {
        const Security* security;
        QString name;  // as last sent
    };

    void joinFeed(QuoteFeedService& feed, const QString& service);
    // Refuses a names request that adds items past the level-2 cap.
    void checkRoom(const Session& session, const Request& request, const QStringList& items) const;
    QByteArray industryCode(const Security& stock) const;
    // Made on the workers.
    std::vector<std::pair<const Security*, QString>> namesOf(const std::vector<const Security*>& securities,
                                                             QDate day) const;
    // Names made for day: kept as sent, and made again for the day on show when it is another.
    void keepNames(const QStringList& items, const std::vector<std::pair<const Security*, QString>>& names, QDate day);
    // Makes the items' names of day on a worker and publishes those that changed.
    void renameFor(const QStringList& items, const std::vector<const Security*>& securities, QDate day);
    // Names made for day, published while that day is on show, else dropped.
    void publishNames(const QStringList& items, const std::vector<std::pair<const Security*, QString>>& names,
                      QDate day);
    qpl::TDFieldSet nameList(const std::vector<std::pair<const Security*, QString>>& names) const;

    DataServer& server_;
    const Market& market_;
    const MarketQuotes& quotes_;
    // Shared with the feed's warming, which may outlive the services.
    const std::shared_ptr<const Level2Quotes> level2_;
    QHash<QString, NamedItem> nameItems_;  // by item key, until no channel holds them
    QDate namesDay_;
    QTimer timer_;  // lives on the server's thread: the workers post to it
    QThreadPool workers_;  // last: waits for the names in work when it goes
};

}  // namespace dataserver

#pragma once

#include "dataserver_export.h"

#include "DataServer/HandlerRegistry.h"
#include "DataServer/MessageKey.h"
#include "DataServer/l2deals/SpanPushes.h"
#include "DataServer/market/level2/Level2Ticks.h"

#include <QDate>
#include <QStringList>
#include <QThreadPool>
#include <QTime>

#include <vector>

namespace dataserver {

class DataServer;
class MarketQuotes;
struct Security;

// The level-2 deals of one security of the exchange of the service
// ("L2_SH_DIST" Shanghai, "L2_SZ_DIST" Shenzhen), named in "L2_SECUCODESEQ",
// from the ticks of the day on show as far as the clock's moment shows them
// (Level2Ticks, minuteReached):
//   61005 "SUB_HQ_DEALL2": subscription ("CommandType", "DataNum"): the reply
//     holds the latest "DataNum" ticks, every push the ticks since the last;
//   61007 "REQ_HQ_BIGDEALL2" ("DataNum"): the latest big and extra-big ticks;
//   61009 "REQ_HQ_DEALL2EX": the latest mostDeals deals of the day so far in
//     "L2DealDataListEx".
// Tick lists are "L2_DealDataSeq", oldest first. The ticks are made on
// workers; the server's thread only checks the requests and publishes.
class DATASERVER_EXPORT Level2DealServices {
public:
    static QStringList services();
    static constexpr std::uint32_t tickMessage = 61005;
    static constexpr std::uint32_t bigDealMessage = 61007;
    static constexpr std::uint32_t dealListMessage = 61009;
    // The ticks one reply holds at most, and one push.
    static constexpr qsizetype mostTicks = 2000;
    static constexpr qsizetype mostPushedTicks = 200;
    static constexpr qsizetype mostDeals = 2000;
    static constexpr int workerCount = 2;

    // Registers the services' handlers; the server and the quotes must outlive them.
    Level2DealServices(DataServer& server, const MarketQuotes& quotes);

    Level2DealServices(const Level2DealServices&) = delete;
    Level2DealServices& operator=(const Level2DealServices&) = delete;

private:
    using Pushes = SpanPushes<const Security*>;

    qpl::TDFieldSet answerTicks(const QString& service, Request& request);
    qpl::TDFieldSet answerBigDeals(const QString& service, Request& request);
    qpl::TDFieldSet answerDealList(const QString& service, Request& request);
    // The one security of the service's exchange the request names.
    const Security& requestedSecurity(const QString& service, const qpl::TDFieldSet& fields) const;
    // Answers on a worker with what make makes of the day on show up to upTo.
    template <class Make>
    void answerLater(Request& request, QDate day, QTime upTo, Make make);

    // The ticks that came in each span.
    void makePushes(std::vector<Pushes::Push>& pushes) const;

    DataServer& server_;
    const MarketQuotes& quotes_;
    const Level2TickDays ticks_;
    Pushes pushes_;
    QThreadPool workers_;  // last: waits for the replies and pushes in work when it goes
};

}  // namespace dataserver

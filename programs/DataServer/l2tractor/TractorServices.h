#pragma once

#include "dataserver_export.h"

#include "DataServer/HandlerRegistry.h"
#include "DataServer/MessageKey.h"
#include "DataServer/market/DayHistory.h"
#include "DataServer/services/ItemPushes.h"

#include <QDate>
#include <QThreadPool>
#include <QTime>

#include <memory>
#include <mutex>
#include <vector>

namespace dataserver {

class DataServer;
class Market;
class MarketQuotes;
class Session;
struct MarketMoment;
struct Security;

// One stock's tractor runs over the days asked.
struct TractorTotal {
    const Security* stock = nullptr;
    quint32 count = 0;
    quint64 volume = 0;  // shares
};

// The ranking of an exchange's stocks (exchange 0 Shanghai, 1 Shenzhen) by
// their tractor runs over the last days (1 to 5) trading days up to the
// moment's, as 27106 answers it: the stocks with runs, most runs first, then
// most shares. Made afresh from the plans of the runs, less the days a stock
// was suspended on (whose orders plant none), which only a stock with runs
// is looked up for.
DATASERVER_EXPORT std::vector<TractorTotal> rankTractorRuns(const Market& market, int exchange, int days,
                                                            const MarketMoment& moment,
                                                            const SuspendedDays& suspendedDays);

// The tractor runs (TractorRun, planted in the order flow) of the last "NDay"
// trading days (1 to 5) up to the day on show, a run counting once the order
// streams show its last order (the whole minute the clock is in), so that
// both lists agree all through a minute. Both subscriptions of "L2_SZ_DIST" answer for Shanghai and
// Shenzhen alike:
//   27106 "SUB_HQ_TRACTOR_TOTAL", "Market" 0 Shanghai or 1 Shenzhen: the
//     exchange's stocks with runs in "TractorTotalList" {"CodeNum",
//     "MarketType", "Count" (runs), "VolumeCnt" (UInt64, their shares)}, most
//     runs first; the reply echoes "Market". Made at most once a minute.
//   27108 "SUB_HQ_TRACTOR_DATA", a stock by "CodeNum" and "MarketType": its
//     runs in time order in "TractorItem_List" {"Date" (yyyymmddhhnnss of the
//     first order), "Ordertype" (1 buy, 2 sell), "Price" (of the first
//     order), "Count" (orders), "L2TraVol" (their shares)}; the reply echoes
//     the stock.
// Both are pushed again, when they changed, once the market's minute moved
// (ItemPushes); an unsubscription is answered at once with the head alone.
// The lists are made on workers.
class DATASERVER_EXPORT TractorServices {
public:
    static std::vector<MessageKey> keys();

    // Registers the handlers; the server and the quotes must outlive the services.
    TractorServices(DataServer& server, const MarketQuotes& quotes);

    TractorServices(const TractorServices&) = delete;
    TractorServices& operator=(const TractorServices&) = delete;

    qpl::TDFieldSet handle(const MessageKey& key, const Session& session, Request& request);

private:
    // What a request subscribes: its item, the reply's head and how the list is made.
    struct Subject {
        QString item;
        qpl::TDFieldSet head;
        ItemPushes::Make make;
    };
    Subject totalsSubject(const qpl::TDFieldSet& asked);
    Subject runsSubject(const qpl::TDFieldSet& asked);
    // On the workers only.
    qpl::TDFieldSet totalsFields(quint32 exchange, int days, const MarketMoment& moment) const;
    qpl::TDFieldSet runsFields(const Security& stock, int days, const MarketMoment& moment) const;
    // rankTractorRuns, made at most once a minute.
    std::shared_ptr<const std::vector<TractorTotal>> totals(int exchange, int days, const MarketMoment& moment) const;

    const MarketQuotes& quotes_;
    SuspendedDays suspendedDays_;

    // The last ranking made of each exchange and number of days, with the minute it was made in.
    struct KeptTotals {
        QDate day;
        int minute = -1;
        std::shared_ptr<const std::vector<TractorTotal>> totals;
    };
    mutable std::mutex keptMutex_;
    mutable KeptTotals kept_[2][5];
    ItemPushes pushes_;
    QThreadPool workers_;  // last: waits for the work in hand when it goes
};

}  // namespace dataserver

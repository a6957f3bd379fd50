#pragma once

#include "dataserver_export.h"

#include "DataServer/HandlerRegistry.h"
#include "DataServer/MessageKey.h"

#include <QDate>
#include <QThreadPool>
#include <QTime>

#include <memory>
#include <mutex>
#include <vector>

namespace dataserver {

class Market;
class MarketQuotes;
struct Security;

// One stock's tractor runs over the days asked.
struct TractorTotal {
    const Security* stock = nullptr;
    quint32 count = 0;
    quint64 volume = 0;  // shares
};

// The ranking of an exchange's stocks (exchange 0 Shanghai, 1 Shenzhen) by
// their tractor runs over the last days (1 to 5) trading days up to the day on
// show, as 27106 answers it: the stocks with runs, most runs first, then most
// shares. Made afresh from the plans of the runs.
DATASERVER_EXPORT std::vector<TractorTotal> rankTractorRuns(const Market& market, int exchange, int days);

// The tractor runs (TractorRun, planted in the order flow) of the last "NDay"
// trading days (1 to 5) up to the day on show, a run counting once its last
// order has come. Both subscriptions of "L2_SZ_DIST" answer for Shanghai and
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
class DATASERVER_EXPORT TractorServices {
public:
    static std::vector<MessageKey> keys();

    // The quotes must outlive the services.
    explicit TractorServices(const MarketQuotes& quotes);

    qpl::TDFieldSet handle(const MessageKey& key, Request& request);

private:
    qpl::TDFieldSet answerTotals(Request& request) const;
    qpl::TDFieldSet answerRuns(Request& request);
    // rankTractorRuns, made at most once a minute.
    std::shared_ptr<const std::vector<TractorTotal>> totals(int exchange, int days) const;

    const MarketQuotes& quotes_;

    // The last ranking made of each exchange and number of days, with the minute it was made in.
    struct KeptTotals {
        QDate day;
        int minute = -1;
        std::shared_ptr<const std::vector<TractorTotal>> totals;
    };
    mutable std::mutex keptMutex_;
    mutable KeptTotals kept_[2][5];
    QThreadPool workers_;  // waits for the replies in work when it goes
};

}  // namespace dataserver

#pragma once

#include "dataserver_export.h"

#include "DataServer/HandlerRegistry.h"
#include "DataServer/MessageKey.h"
#include "DataServer/market/DayPath.h"

#include <QByteArray>
#include <QDate>
#include <QStringView>
#include <QTimer>

#include <map>
#include <optional>

namespace dataserver {

class DataServer;
class Market;
class MarketQuotes;
class Session;
struct Security;

// The red-green trend services of service "TENDENCY_DIST", for A shares
// (market types 0 and 10), from the day paths of the day on show (see
// RedGreenSignals.h):
// - 67043: the day's markers so far of "CodeNum" and "MarketType", in
//   "RedGreenDataList", oldest first;
// - 67047: a subscription ("CommandType" 0 adds, 1 removes) to the new
//   markers of the securities of "L1_CodeNumList"; the reply acknowledges it,
//   and every push interval each marker that triggered since is pushed on its
//   own, its fields at the top level with "ErrCode" 0;
// - the forecast file "KTLV\SSJY\YC\<code number>.dat" (a data packet of one
//   record) made at the close of the last trading day that has closed.
// A marker carries "CodeNum", "MarketType", "TriggerPrice", "TriggerVolume"
// (the minute's own volume), "TriggerDateTime" (yyyymmddhhnnss), "TradeFlag"
// (1 red, 2 green) and "TriggerCondition" (a condition of the terminal's
// condition table).
class DATASERVER_EXPORT RedGreenServices {
public:
    static MessageKey historyKey() { return {QStringLiteral("TENDENCY_DIST"), 67043}; }
    static MessageKey subscriptionKey() { return {QStringLiteral("TENDENCY_DIST"), 67047}; }
    // Codes one subscription may name at most.
    static constexpr int mostCodes = 12000;

    // Registers the services' handlers and the forecast files; the server, the
    // market and the quotes must outlive them. Made on the server's thread.
    RedGreenServices(DataServer& server, const Market& market, const MarketQuotes& quotes);

    RedGreenServices(const RedGreenServices&) = delete;
    RedGreenServices& operator=(const RedGreenServices&) = delete;

    // The forecast file of a name "<code number>.dat" (any letter case);
    // nothing for a name of no A share, or before the market has closed a day.
    std::optional<QByteArray> forecastFile(QStringView fileName) const;

    // The securities whose new markers are still to be pushed.
    std::size_t watchedCount() const { return watched_.size(); }

private:
    struct Watched {
        const Security* security = nullptr;
        QDate day;
        std::optional<DayPath> path;
        std::size_t markersSent = 0;
        int slotsScanned = 0;  // the minute slots the markers sent were found in
    };

    qpl::TDFieldSet history(Request& request) const;
    qpl::TDFieldSet subscription(Request& request);
    // The A share a request or an entry names; refuses any other.
    const Security& aShare(const qpl::TDFieldSet& fields) const;
    int slotsReached(QDate day) const;
    void pushRound();

    DataServer& server_;
    const Market& market_;
    const MarketQuotes& quotes_;
    // Ordered, so that every run pushes in the same order.
    std::map<QString, Watched> watched_;
    QTimer pushTimer_;
};

}  // namespace dataserver

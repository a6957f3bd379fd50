#pragma once

#include "dataserver_export.h"

#include "DataServer/HandlerRegistry.h"
#include "DataServer/MessageKey.h"

#include <QThreadPool>

#include <vector>

namespace dataserver {

class Market;
class MarketQuotes;
class Session;
struct MarketMoment;
struct Security;

// Service "TENDENCY_DIST", message 67049: the trade-trend list of the A shares
// of "L1_CodeNumList" (at most mostCodes; other securities are passed over)
// that have a red-green marker so far in the day on show (see
// TradeTrendSignals.h), latest marker first. Each entry of "CampRecordDatas"
// holds the latest marker ("CodeNum", "MarketType", "TriggerPrice", "Period",
// "Earn", "Success", "TriggerDateTime" yyyymmddhhnnss, "TriggerCondition",
// "TradeFlag"), the security's "CodeNum7Len" (its code number), "CodeName",
// "SelectStock" (1 or 0), "ForeSignal" (the close's forecast, once the day has
// closed) and "EarlierSignals", the markers before it with the marker fields.
// The reply returns the request's "CommandID". The request is checked on the
// server's thread and answered from a worker.
class DATASERVER_EXPORT TradeTrendService {
public:
    static MessageKey key() { return {QStringLiteral("TENDENCY_DIST"), 67049}; }
    // Codes one request may name at most.
    static constexpr int mostCodes = 200;

    // The market and the quotes must outlive the service.
    TradeTrendService(const Market& market, const MarketQuotes& quotes);
    ~TradeTrendService();

    TradeTrendService(const TradeTrendService&) = delete;
    TradeTrendService& operator=(const TradeTrendService&) = delete;

    qpl::TDFieldSet handle(Session& session, Request& request);

private:
    qpl::TDFieldSet reply(const std::vector<const Security*>& securities, const MarketMoment& now,
                          std::uint32_t commandID) const;

    const Market& market_;
    const MarketQuotes& quotes_;
    QThreadPool workers_;  // last: waits for the replies in work when it goes
};

}  // namespace dataserver

#pragma once

#include "dataserver_export.h"

#include "dataserver/HandlerRegistry.h"
#include "dataserver/MessageKey.h"

namespace dataserver {

class Market;
class MarketQuotes;
class Session;

// Service "TENDENCY_DIST", message 67049: the trade-trend list of the A shares
// of "L1_CodeNumList" (at most mostCodes; other securities are passed over)
// that have a red-green marker so far in the day on show (see
// TradeTrendSignals.h), latest marker first. Each entry of "CampRecordDatas"
// holds the latest marker ("CodeNum", "MarketType", "TriggerPrice", "Period",
// "Earn", "Success", "TriggerDateTime" yyyymmddhhnnss, "TriggerCondition",
// "TradeFlag"), the security's "CodeNum7Len" (its code number), "CodeName",
// "SelectStock" (1 or 0), "ForeSignal" (the close's forecast, once the day has
// closed) and "EarlierSignals", the markers before it with the marker fields.
// The reply returns the request's "CommandID".
class DATASERVER_EXPORT TradeTrendService {
public:
    static MessageKey key() { return {QStringLiteral("TENDENCY_DIST"), 67049}; }
    // Codes one request may name at most.
    static constexpr int mostCodes = 200;

    // The market and the quotes must outlive the service.
    TradeTrendService(const Market& market, const MarketQuotes& quotes) : market_(market), quotes_(quotes) {}

    qpl::TDFieldSet handle(Session& session, Request& request) const;

private:
    const Market& market_;
    const MarketQuotes& quotes_;
};

}  // namespace dataserver

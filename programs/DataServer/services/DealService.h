#pragma once

#include "dataserver_export.h"

#include "DataServer/HandlerRegistry.h"
#include "DataServer/MessageKey.h"

namespace dataserver {

class Market;
class Session;

// Service "L1_DIST", message 67011: the latest "DealCount" deals of a security
// on the trading day on show as far as the snapshots show it (minuteReached:
// the whole minute the clock is in), oldest first, in
// "DealData_List" ("FlagMoment": hhmmss, plus 1000000 for a deal the seller
// made; "Price", "Volume", "DealCount": trades in the entry). An index has no
// deals.
class DATASERVER_EXPORT DealService {
public:
    static MessageKey key() { return {QStringLiteral("L1_DIST"), 67011}; }

    // The market must outlive the service.
    explicit DealService(const Market& market) : market_(market) {}

    qpl::TDFieldSet handle(Session& session, Request& request) const;

private:
    const Market& market_;
};

}  // namespace dataserver

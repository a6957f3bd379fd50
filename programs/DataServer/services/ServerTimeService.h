#pragma once

#include "dataserver_export.h"

#include "DataServer/HandlerRegistry.h"
#include "DataServer/MessageKey.h"

namespace dataserver {

class MarketClock;
class Session;

// Service "HQINIT_DIST", message 72006: the server's date and time as the
// market clock gives it, "ServerDateTimeStamp" (UInt64, China time written
// yyyymmddhhnnss). The request carries no fields; any it carries are ignored.
class DATASERVER_EXPORT ServerTimeService {
public:
    static MessageKey key() { return {QStringLiteral("HQINIT_DIST"), 72006}; }

    // The clock must outlive the service.
    explicit ServerTimeService(const MarketClock& clock) : clock_(clock) {}

    qpl::TDFieldSet handle(Session& session, Request& request) const;

private:
    const MarketClock& clock_;
};

}  // namespace dataserver

#pragma once

#include "dataserver_export.h"

#include "dataserver/HandlerRegistry.h"
#include "dataserver/MessageKey.h"

namespace dataserver {

class Market;
class Session;

// Service "L1_DIST", message 67028: a security's minute series of the trading
// day on show, from the slot of "BeginTime" to that of "EndTime" (hhmm, or an
// hhmmss moment) and no further than the clock's minute slot. Stocks get
// "REAL_STOCKDATALIST" ("Price", "AvePrice", "Volume"), indexes
// "REAL_INDEXDATALIST" ("Price", "NPrice", "Volume", "Amount", "UpCount",
// "DownCount"); volumes and amounts count from the start of the day.
class DATASERVER_EXPORT MinuteSeriesService {
public:
    static MessageKey key() { return {QStringLiteral("L1_DIST"), 67028}; }

    // The market must outlive the service.
    explicit MinuteSeriesService(const Market& market) : market_(market) {}

    qpl::TDFieldSet handle(Session& session, Request& request) const;

private:
    const Market& market_;
};

}  // namespace dataserver

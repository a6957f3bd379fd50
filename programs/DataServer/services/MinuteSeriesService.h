#pragma once

#include "dataserver_export.h"

#include "DataServer/HandlerRegistry.h"
#include "DataServer/MessageKey.h"

#include <QDate>

namespace dataserver {

class MarketQuotes;
class Session;
struct Security;

// Service "L1_DIST", message 67028: a security's minute series of the trading
// day on show, from the slot of "BeginTime" to that of "EndTime" (hhmm, or an
// hhmmss moment) and no further than the clock's minute slot. Stocks get
// "REAL_STOCKDATALIST" ("Price", "AvePrice", "Volume"), indexes
// "REAL_INDEXDATALIST" ("Price", "NPrice", "Volume", "Amount", "UpCount",
// "DownCount": the figures the index's snapshots show at each slot, computed
// from its members); volumes and amounts count from the start of the day.
class DATASERVER_EXPORT MinuteSeriesService {
public:
    static MessageKey key() { return {QStringLiteral("L1_DIST"), 67028}; }

    // The quotes must outlive the service.
    explicit MinuteSeriesService(const MarketQuotes& quotes) : quotes_(quotes) {}

    qpl::TDFieldSet handle(Session& session, Request& request) const;

private:
    qpl::TDSequence stockSeries(const Security& stock, QDate day, int first, int last) const;
    qpl::TDSequence indexSeries(const Security& index, QDate day, int first, int last) const;

    const MarketQuotes& quotes_;
};

}  // namespace dataserver

#pragma once

#include "dataserver_export.h"

#include "DataServer/HandlerRegistry.h"
#include "DataServer/LatestResult.h"
#include "DataServer/MessageKey.h"
#include "DataServer/market/DayPathCache.h"
#include "DataServer/services/StartupTables.h"

#include <QDate>
#include <QThreadPool>

#include <memory>
#include <vector>

namespace dataserver {

class MarketQuotes;
class Session;
struct Security;

// What one security starts its trading day with: its previous close (yuan, or
// points) and its average daily volume over the trading days before (shares).
struct DATASERVER_EXPORT PreviousClose {
    const Security* security = nullptr;
    double previousClose = 0;
    double averageVolume = 0;
};
// Every security of the universe, then every board index.
using PreviousCloseTable = std::vector<PreviousClose>;

// Service "SECUCODELIST_DIST", message 85005: the figures each security of
// the universe starts its trading day with. The request carries no fields;
// any it carries are ignored. The reply: "ErrCode" and "UpCodeList", per
// security "CodeNum", "MarketType", "LAST5AV" (decimal: the average daily
// volume, in shares, of the five trading days before the market's day),
// "PREVCLOSE" (decimal: the day's previous close) and "Circulation" (ASCII:
// the circulating shares in decimal digits). An index's volume is of the size
// of its members' (see HistoryService).
//
// Made from the day paths, so on a worker of the service's own, once per
// trading day; the reply follows when it is done.
class DATASERVER_EXPORT PreviousCloseService {
public:
    static MessageKey key() { return {startup::Service, 85005}; }

    // The quotes must outlive the service.
    explicit PreviousCloseService(const MarketQuotes& quotes);
    // Requests still waiting for the worker go unanswered: the server is going.
    ~PreviousCloseService();

    // Defers the reply unless the market has no trading day.
    qpl::TDFieldSet handle(Session& session, Request& request);

    // The table of a trading day of the market's calendar, made once that
    // day on the calling thread when first asked for, and shared by the
    // replies and the code-list files until the day changes.
    std::shared_ptr<const PreviousCloseTable> table(QDate day) const;

    static PreviousCloseTable makeTable(const MarketQuotes& quotes, QDate day);
    static qpl::TDFieldSet reply(const PreviousCloseTable& table);

    static constexpr int AveragedDays = SecurityDay::averagedDays;

private:
    const MarketQuotes& quotes_;
    mutable LatestResult<QDate, std::shared_ptr<const PreviousCloseTable>> tables_;
    QThreadPool workers_;  // goes first, waiting for the reply in work
};

}  // namespace dataserver

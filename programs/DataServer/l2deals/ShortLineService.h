#pragma once

#include "dataserver_export.h"

#include "DataServer/HandlerRegistry.h"
#include "DataServer/MessageKey.h"
#include "DataServer/l2deals/SpanPushes.h"
#include "DataServer/market/level2/ShortLineSignals.h"

#include <QThreadPool>

#include <vector>

namespace dataserver {

class DataServer;
class Market;

// The short-line signals of the Shanghai A shares (ShortLineSignals), message
// 61043 "SUB_HQ_SHORTTRVL2EX" of "SHORTTRVL2_SH_DIST" and of "VL_DIST", which
// answer alike: a subscription ("CommandType") to the kinds named in
// "OrderTypeSeq" ({"OrderType" 11 to 16 for the kinds 1 to 6, "ProductType"
// 1, shares}). The reply holds the latest signals of those kinds so far, each
// push the signals since the last, in "L2ShortTrvListEx" of "CodeNum",
// "MarketType", "Time" (hhmmss), "Odertype" (the kind) and "TraCount" (the
// signal's count), oldest first. The day's signals are found on a worker.
class DATASERVER_EXPORT ShortLineService {
public:
    static std::vector<MessageKey> keys();
    // The signals a reply holds at most, and one push of one kind: a kind
    // signals at most once a second and a minute's signals show at once
    // (minuteReached), so a push holds two minutes of them.
    static constexpr qsizetype mostReplied = 20;
    static constexpr qsizetype mostPushed = 120;

    // Registers the handlers; the server and the market must outlive the service.
    ShortLineService(DataServer& server, const Market& market);

    ShortLineService(const ShortLineService&) = delete;
    ShortLineService& operator=(const ShortLineService&) = delete;

private:
    using Pushes = SpanPushes<ShortLineKind>;

    qpl::TDFieldSet subscribe(const MessageKey& key, Request& request);
    // The signals of each span's kind that came in it.
    void makePushes(std::vector<Pushes::Push>& pushes) const;

    DataServer& server_;
    const Market& market_;
    const ShortLineSignals signals_;
    Pushes pushes_;
    QThreadPool workers_;  // last: waits for the replies and pushes in work when it goes
};

}  // namespace dataserver

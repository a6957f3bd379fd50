#pragma once

#include "dataserver_export.h"

#include "DataServer/HandlerRegistry.h"

#include <QStringList>
#include <QThreadPool>

#include <cstdint>
#include <vector>

namespace dataserver {

class Level2Figures;
class Session;

// The level-2 day histories of a security (Level2Figures) on
// "HISDATA_SH_L2_DIST" (Shanghai securities) and "HISDATA_SZ_L2_DIST"
// (Shenzhen), by range ("BeginDate", "EndDate") or by count ("BaseDate",
// "NoOfDays": negative counts back from the base, positive on from it), the
// security in "HISDATA_SECUCODESEQ", oldest first, with the level-1 history's
// stop bits ("StopBit" only on the entries that have any):
//   order statistics, 65045 by range and 65052 by count: "HISLIST" of the shares
//     by order size and "DealCount", of any security but an index;
//   DDE, 65005 and 65029: "DDEL2_DataList" of the shares, "BuyCount" and "SellCount";
//   main-force holding, 65003 and 65026: "DataLIST" of "MainHold";
//   disperse holding, 65001 and 65023: "DataLIST" of "DispHold";
// the last three of A and B shares only. A range that holds no day after the
// one it begins with, which the client holds, is answered with the newest day
// alone, with stop bit 4; a range that begins after today is refused (400).
class DATASERVER_EXPORT Level2HistoryService {
public:
    static QStringList serviceNames();
    static std::vector<std::uint32_t> messageIds();

    // The figures must outlive the service.
    explicit Level2HistoryService(const Level2Figures& figures);

    // Reads and checks the request, then draws the history and answers on a
    // worker: a ten-year history takes about a millisecond.
    qpl::TDFieldSet handle(const QString& service, std::uint32_t messageId, Request& request);

private:
    static constexpr int workerCount = 4;

    const Level2Figures& figures_;
    QThreadPool workers_;  // waits for the replies in work when it goes
};

}  // namespace dataserver

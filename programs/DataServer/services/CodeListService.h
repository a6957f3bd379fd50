#pragma once

#include "dataserver_export.h"

#include "DataServer/HandlerRegistry.h"
#include "DataServer/MessageKey.h"
#include "DataServer/services/StartupTables.h"

#include <QString>

#include <vector>

namespace dataserver {

class Market;
class Session;

// One security of the code list: its six-digit code, market type and name.
struct DATASERVER_EXPORT ListedCode {
    QString code;
    int marketType = 0;
    QString name;

    // The terminal's integer key of the security (market_type::codeNumber).
    qint32 codeNumber() const;
};

// Every security the whole code list names, in its order: every security of
// the universe, the 888xxx index of every industry and new-industry board (a
// Shanghai index named as its board), the Hong Kong side of every A+H pair
// (market type 30 beside a Shanghai A share, 33 beside a Shenzhen one, named
// as its A share), then the other Hong Kong stocks (31) and indexes (32) (see
// codeListedOtherSecurities).
DATASERVER_EXPORT std::vector<ListedCode> listedCodes(const Market& market);

// Service "SECUCODELIST_DIST", message 85003: the code list. The request
// carries "StartTime" and "LastUpdateTime" (UInt32 yyyymmdd, the date of the
// client's tables, 0 for none; the second one counts). The reply: "ErrCode",
// "recdate" (UInt32, the market's trading day), "recdTime" (UInt32 hhmmss,
// the market's time), "lastdate" (UInt32, the trading day before it, which
// the terminal asks its day history back from), "updateFlag" (UInt32, 1 whole list, 2 changes) and
// "UpCodeList": per security "CodeNum", "MarketType", "CodeName" (text) and
// "UpType" (UInt32, 1 add). The whole list is listedCodes(). The market's
// list never changes, so a change list is empty.
class DATASERVER_EXPORT CodeListService {
public:
    static MessageKey key() { return {startup::Service, 85003}; }

    // The market must outlive the service.
    explicit CodeListService(const Market& market) : market_(market) {}

    qpl::TDFieldSet handle(Session& session, Request& request) const;

private:
    qpl::TDSequence wholeList() const;

    const Market& market_;
};

}  // namespace dataserver

#pragma once

#include "dataserver_export.h"

#include "DataServer/HandlerRegistry.h"
#include "DataServer/MessageKey.h"
#include "DataServer/market/level2/Level2Figures.h"
#include "DataServer/services/ItemPushes.h"

#include <QThreadPool>

#include <vector>

namespace dataserver {

class DataServer;
class MarketQuotes;
class Session;
struct Security;

// The level-2 statistics of the day on show so far (Level2Figures), by
// subscription of the securities of one exchange:
//   L2_SH_DIST / L2_SZ_DIST 61015 "SUB_HQ_OREDERSTATL2", codes in
//     "L2_SECUCODESEQ": the order statistics (the shares by order size and
//     "DealCount") beside the security's "CodeNum" and "MarketType"; the
//     reply is the first code's, every other code's is published right after;
//   DDE_SH_DIST / DDE_SZ_DIST, codes in "DDE_SECUCODESEQ", A and B shares:
//     62004 "SUB_HQ_DDERSTATL2" the shares, "BuyCount" and "SellCount";
//     62012 "SUB_HQ_MAINHOLDSTATL2" "MainHold"; 62010
//     "SUB_HQ_DISPERSEHOLDStatL2" "DisperseHold" (percent of the circulating
//     shares); an entry of "DDEL2_DataList" per code, each with its "CodeNum"
//     and "MarketType".
// Every push interval in which the market's minute moved (ItemPushes), the
// securities whose figures changed are published again, each on its own. The
// figures are made on workers; the server's thread checks the requests and
// publishes.
class DATASERVER_EXPORT Level2StatisticsServices {
public:
    // Codes one request may name at most: each costs a walk of its history
    // the first time on a day.
    static constexpr int mostCodes = 500;
    static std::vector<MessageKey> keys();

    // Registers the handlers; the server, the quotes and the figures must
    // outlive the services.
    Level2StatisticsServices(DataServer& server, const MarketQuotes& quotes, const Level2Figures& figures);

    Level2StatisticsServices(const Level2StatisticsServices&) = delete;
    Level2StatisticsServices& operator=(const Level2StatisticsServices&) = delete;

    qpl::TDFieldSet answer(const MessageKey& key, const Session& session, Request& request);

private:
    enum class Kind { Orders, Dde, MainHold, DisperseHold };
    struct Figures {
        const Security* security;
        Level2Day day;
    };

    static Kind kindOf(const MessageKey& key);
    std::vector<const Security*> securitiesOf(const MessageKey& key, const Request& request) const;
    static qpl::TDFieldSet replyOf(const MessageKey& key, const std::vector<Figures>& figures);
    std::vector<Figures> figuresOf(const std::vector<const Security*>& securities, const MarketMoment& moment) const;
    // What the reply sent of each security: the first code's order
    // statistics, every code's row of a DDE list.
    static ItemPushes::Answer sentOf(const MessageKey& key, const std::vector<Figures>& figures);

    DataServer& server_;
    const MarketQuotes& quotes_;
    const Level2Figures& figures_;
    ItemPushes pushes_;
    QThreadPool workers_;  // last: waits for the replies in work when it goes
};

}  // namespace dataserver

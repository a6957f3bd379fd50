#pragma once

#include "dataserver_export.h"

#include "DataServer/HandlerRegistry.h"
#include "DataServer/MessageKey.h"
#include "DataServer/l2dde/Level2Tables.h"
#include "DataServer/services/SortedPage.h"

#include <QHash>
#include <QThreadPool>
#include <QTimer>

#include <memory>
#include <optional>
#include <tuple>
#include <vector>

namespace dataserver {

class DataServer;
class MarketQuotes;
class Session;

// The level-2 quote tables (Level2Tables.h), A and B shares only, by subscription:
//   DDESORT_DIST 62016 "SUB_HQ_L2DDEADDDATA", BOA_DIST 63002
//     "SUB_HQ_L2SectorQuotesBigOrderAnalysis": a sorted page of the DDE or
//     big-order table ("ColID" of the table, the rest as SortedPage reads it);
//   DDESORT_DIST 62014 "SUB_HQ_L2DDEADDDATATYPE" (codes in "DDE_SECUCODESEQ"),
//     BOA_DIST 63004 "SUB_HQ_L2SectorQuotesBigOrderAnalysisType" (codes in
//     "BigOrder_SECUCODESEQ"): the rows of the codes, in their order.
// The DDE rows go in "DDEL2_DataList", the big-order rows in
// "BigOrderAnalysis_DataList". Every push interval in which the market's
// minute moved, the pages and lists that changed are published again, whole.
// The rows are made and sorted on a worker, one round at a time; the
// server's thread checks the requests, answers unsubscriptions (an empty
// list) and publishes.
class DATASERVER_EXPORT Level2TableServices {
public:
    static MessageKey ddePageKey() { return {QStringLiteral("DDESORT_DIST"), 62016}; }
    static MessageKey ddeRowsKey() { return {QStringLiteral("DDESORT_DIST"), 62014}; }
    static MessageKey bigOrderPageKey() { return {QStringLiteral("BOA_DIST"), 63002}; }
    static MessageKey bigOrderRowsKey() { return {QStringLiteral("BOA_DIST"), 63004}; }
    static std::vector<MessageKey> keys();

    // Codes one request may name at most.
    static constexpr int mostCodes = 500;

    // Registers the handlers; the server, the quotes and the figures must
    // outlive the services.
    Level2TableServices(DataServer& server, const MarketQuotes& quotes, const Level2Figures& figures);

    Level2TableServices(const Level2TableServices&) = delete;
    Level2TableServices& operator=(const Level2TableServices&) = delete;

    qpl::TDFieldSet answer(const MessageKey& key, const Session& session, Request& request);
    // Makes the kept pages and lists again on a worker when the market's
    // minute moved since the last round, then publishes those that changed.
    void pushRound();

private:
    // What one subscription item shows: a sorted page or the rows of codes.
    struct View {
        Level2Table table;
        std::optional<SortedPage> page;
        std::vector<const Security*> securities;

        QString item() const;
    };
    struct Kept {
        View view;
        qpl::TDFieldSet published;
    };
    struct Made {
        MessageKey key;
        QString item;
        qpl::TDFieldSet reply;
    };

    View viewOf(const MessageKey& key, const Request& request) const;
    void checkRoom(const MessageKey& key, const Session& session, const Request& request, const QString& item) const;
    // The reply of a view where the market stands; on the workers only.
    qpl::TDFieldSet replyOf(const View& view, const MarketMoment& moment);
    void publishRound(const std::vector<Made>& made);

    DataServer& server_;
    const MarketQuotes& quotes_;
    const Level2Figures& figures_;
    QTimer timer_;  // lives on the server's thread: the workers post their results to it
    QHash<MessageKey, QHash<QString, Kept>> kept_;  // the subscribed items, until no channel holds them
    std::optional<std::tuple<QDate, std::optional<int>>> lastMinute_;
    bool roundInWork_ = false;
    std::unique_ptr<Level2TableRound> round_;  // of the workers
    QThreadPool workers_;                      // last: waits for the work in hand when it goes
};

}  // namespace dataserver

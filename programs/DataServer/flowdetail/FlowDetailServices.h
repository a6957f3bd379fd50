#pragma once

#include "dataserver_export.h"

#include "DataServer/HandlerRegistry.h"
#include "DataServer/MessageKey.h"
#include "DataServer/flowdetail/IndexFlowDays.h"
#include "DataServer/moneyflow/MoneyFlow.h"

#include <QDate>
#include <QHash>
#include <QStringList>
#include <QThreadPool>
#include <QTimer>

#include <functional>
#include <optional>
#include <tuple>
#include <vector>

namespace dataserver {

class DataServer;
class Market;
struct Security;

// The funds-flow detail and history of one security, from the market's money
// flow (MoneyFlow):
//   FINADATA_DIST 66013 "SUB_HQ_L2GGFINADETAIL": subscription of a security
//     ("CodeNum", "MarketType", "CommandType"); the reply and every push
//     carry "Date" and the day's eight amounts so far;
//   FINADATA_DIST 66017 "SUB_HQ_L2GGFINADATAFIVE": subscription of a
//     security's five-minute points from "BeginMoment" (hhmmss) on, in
//     "GGFINAFIVE_MoneyDataList"; a push holds all the day's points;
//   both take the whole A-share market too, "CodeNum" "899002" of the
//     Shenzhen indexes' market type (IndexMembers::aShareMarket);
//   HISDATA_SH_L2_DIST (Shanghai securities), HISDATA_SZ_L2_DIST (Shenzhen)
//     and HISDATA_L1_DIST (any): the day history of the security in
//     "HISDATA_SECUCODESEQ" in "HISLIST", by range ("BeginDate", "EndDate";
//     messages 65047 and 65048) or by count ("BaseDate", "NoOfDays": negative
//     counts back from the base, positive on from it; 65053 and 65054).
//     An index's days before the day on show are summed from the whole days
//     made once for every index (IndexFlowDays), as far back as those go; a
//     history whose days are still being made is answered once they are (the
//     session's next requests wait meanwhile).
// Pushes go out every push interval once the market's minute has moved.
// The figures are made on workers (an index's day on show sums all its
// members'): the server's thread only checks the requests, hands them over
// and publishes.
class DATASERVER_EXPORT FlowDetailServices {
public:
    static MessageKey detailKey() { return {QStringLiteral("FINADATA_DIST"), 66013}; }
    static MessageKey fivePointKey() { return {QStringLiteral("FINADATA_DIST"), 66017}; }
    static QStringList historyServices();
    static constexpr std::uint32_t dayRange = 65047;
    static constexpr std::uint32_t minuteRange = 65048;
    static constexpr std::uint32_t dayCount = 65053;
    static constexpr std::uint32_t minuteCount = 65054;
    // The most trading days one history request may cover.
    static constexpr int mostDays = 1000;
    static constexpr int workerCount = 4;

    // Registers the services' handlers; the server and the money flow must
    // outlive them.
    FlowDetailServices(DataServer& server, const MoneyFlow& flow);

    FlowDetailServices(const FlowDetailServices&) = delete;
    FlowDetailServices& operator=(const FlowDetailServices&) = delete;

    // Check the request, then answer on a worker.
    qpl::TDFieldSet answerDetail(Request& request);
    qpl::TDFieldSet answerFivePoints(Request& request);
    // Checks the request, then draws the days on a worker: an index's day sums
    // all its members' and may take a while.
    qpl::TDFieldSet answerHistory(const QString& service, std::uint32_t messageId, Request& request);

    // Makes the subscribed securities' figures on a worker when the market's
    // minute moved since the last round, then publishes them; the timer
    // calls it every push interval.
    void pushRound();

private:
    // The subscribed securities by item key.
    using SubscribedItems = QHash<QString, const Security*>;

    // One subscribed item of a push round and what it publishes.
    struct Push {
        MessageKey key;
        QString item;
        const Security* security;
        qpl::TDFieldSet fields;
    };

    // The security a subscription names: one of the universe or the whole A-share market.
    const Security* subscribable(const qpl::TDFieldSet& fields, QString* error) const;
    // The trading days a history request asks for; refuses a request that asks for none or too many.
    std::vector<QDate> requestedDays(std::uint32_t messageId, const qpl::TDFieldSet& fields) const;
    qpl::TDFieldSet historyFields(const Security& security, const std::vector<QDate>& dates) const;
    void answerIndexHistory(const Security& index, std::vector<QDate> dates, DeferredReply reply);
    static qpl::TDFieldSet historyReply(const Security& security, const std::vector<FlowDay>& days);
    static qpl::TDFieldSet detailFields(const Security& security, const FlowDay& day);
    static qpl::TDFieldSet fivePointFields(const Security& security, const FlowDay& day, quint32 firstMoment);
    // Names the security as the request's item, keeps it for the pushes and
    // answers on a worker with what makeReply makes of the security's day.
    qpl::TDFieldSet subscribe(Request& request, const Security& security, SubscribedItems& items,
                              std::function<qpl::TDFieldSet(const FlowDay&)> makeReply);
    void collectPushes(const MessageKey& key, SubscribedItems& items, std::vector<Push>& pushes);
    // Fills in the pushes' fields, each security's day made once.
    void makePushes(std::vector<Push>& pushes) const;
    void publishRound(const std::vector<Push>& pushes);

    DataServer& server_;
    const Market& market_;
    const MoneyFlow& flow_;
    QTimer timer_;  // lives on the server's thread: the workers post their pushes to it
    // Until no channel holds them.
    SubscribedItems detailItems_;
    SubscribedItems fivePointItems_;
    std::optional<std::tuple<QDate, std::optional<int>>> lastMinute_;
    bool roundInWork_ = false;
    IndexFlowDays indexDays_;
    QThreadPool workers_;  // last: waits for the replies in work when it goes
};

}  // namespace dataserver

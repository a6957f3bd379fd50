#pragma once

#include "dataserver_export.h"

#include "DataServer/HandlerRegistry.h"
#include "DataServer/MessageKey.h"
#include "DataServer/SharedCap.h"
#include "DataServer/Subscriptions.h"
#include "DataServer/market/MarketQuotes.h"
#include "DataServer/services/SortedPage.h"

#include <QHash>
#include <QThreadPool>

#include <future>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

namespace dataserver {

class DataServer;
class Market;
class Session;

// The level-1 snapshot feed:
//   L1_DIST 67009 "SUB_HQ_NOWEX", 67019 "SUB_HQ_INDEXNOW": snapshot
//     subscriptions of the codes in "L1_SECUCODESEQ" ({"CodeNum" ASCII,
//     "MarketType" server market type}); the reply is the first code's
//     snapshot, and every code's snapshot is published right after;
//   L1_DIST 67062 "SUB_HQ_TYPE_Ex": grid subscription of such codes; the reply
//     holds every code's row in "StockGridDataList" or "IndexGridDataList",
//     a publication one row;
//   L1_DIST 67015 "SUB_HQ_MOMENT": the market clock, "MOMENT" (hhmmss);
//   L2_DIST 61030 "REQ_HQ_L2MOMENT": the market clock once, "Moment";
//   TYPESORT_DIST 69010 "SUB_HQ_TYPESORT": a sorted page (SortedPage).
// Other snapshot subscriptions join with addSnapshotFeed. Every push interval
// the subscribed items whose figures changed are published again. Runs on the
// server's thread.
class DATASERVER_EXPORT QuoteFeedService {
public:
    static MessageKey nowKey() { return {QStringLiteral("L1_DIST"), 67009}; }
    static MessageKey indexNowKey() { return {QStringLiteral("L1_DIST"), 67019}; }
    static MessageKey gridKey() { return {QStringLiteral("L1_DIST"), 67062}; }
    static MessageKey momentKey() { return {QStringLiteral("L1_DIST"), 67015}; }
    static MessageKey level2MomentKey() { return {QStringLiteral("L2_DIST"), 61030}; }
    static MessageKey sortKey() { return {QStringLiteral("TYPESORT_DIST"), 69010}; }

    // Codes one request may name at most.
    static constexpr int mostCodes = 12000;
    // Sorted pages the server keeps up to date at once: for all clients, for
    // one client, and what each client gets however many the others keep.
    static constexpr SharedCap pages{500, 20, 4};

    // What a snapshot subscription takes and publishes: the sequence that
    // names its securities and how many one request may name, check refuses
    // (refuse()) a security the subscription does not serve, fields makes a
    // security's message from its snapshot of the moment. warm, if any, makes
    // ahead what fields needs of a security's day. A new subscriber's codes,
    // and on a new trading day every subscribed code, are warmed on a worker
    // (their snapshots' day and warm) before they are published. cap, if
    // any, bounds the codes one client keeps over all its channels.
    struct SnapshotFeed {
        QString codeSequence;
        int mostCodes = 0;
        std::function<void(const Security&)> check;
        std::function<qpl::TDFieldSet(const Security&, const QuoteSnapshot&, const MarketMoment&)> fields;
        std::function<void(const Security&, QDate)> warm;
        std::optional<SharedCap> cap = std::nullopt;
    };

    // The server and the market must outlive the service.
    QuoteFeedService(DataServer& server, const Market& market);

    QuoteFeedService(const QuoteFeedService&) = delete;
    QuoteFeedService& operator=(const QuoteFeedService&) = delete;

    void registerHandlers();
    // Answers key as a snapshot subscription like 67009, with feed's
    // securities and messages; its items are pushed with the others.
    void addSnapshotFeed(const MessageKey& key, std::shared_ptr<const SnapshotFeed> feed);
    const MarketQuotes& quotes() const { return quotes_; }

    // Publishes what changed since the last round; the timer calls it every
    // push interval.
    void pushRound();

    // The sort round of where the market stands, shared by every sorted page
    // until the market moves; good until the next call.
    SortRound& sortRoundAt(const MarketMoment& moment);

    // For tests: the warming waits until opened is ready.
    void holdWarmers(std::shared_future<void> opened);

private:
    struct PageState {
        SortedPage page;
        qpl::TDFieldSet published;
    };

    qpl::TDFieldSet answerNow(const Session& session, Request& request, const MessageKey& key);
    qpl::TDFieldSet answerGrid(Request& request);
    qpl::TDFieldSet answerMoment(Request& request);
    qpl::TDFieldSet answerLevel2Moment() const;
    qpl::TDFieldSet answerSort(const Session& session, Request& request);

    // Refuses a request that adds codes past the feed's cap.
    void checkRoom(const Session& session, const Request& request, const MessageKey& key, const SnapshotFeed& feed,
                   const std::vector<const Security*>& securities) const;
    // Names the securities as the request's items and keeps them for the pushes.
    void subscribe(Request& request, const MessageKey& key, const std::vector<const Security*>& securities);
    void publishNow(const ChannelKey& channel, const MessageKey& key, const std::vector<qint32>& codeNumbers);
    void publishChanged(const MarketMoment& moment);
    void warm(const SnapshotFeed& feed, const Security& security, const MarketMoment& moment) const;
    void warmDay(const MarketMoment& moment);
    // The snapshot of a subscribed code when its figures changed since it was
    // last pushed, and then kept as pushed; null otherwise. Good until the
    // next call.
    const QuoteSnapshot* changedQuote(qint32 codeNumber, const MarketMoment& moment, bool marketMoved);
    void publishMoment(const MarketMoment& moment);
    void publishPages(const MarketMoment& moment);
    bool hasSubscribers(const MessageKey& key, const QString& item) const;

    DataServer& server_;
    MarketQuotes quotes_;
    QTimer timer_;
    QHash<MessageKey, std::shared_ptr<const SnapshotFeed>> feeds_;
    // The subscribed codes with their item keys, by snapshot and grid message.
    QHash<MessageKey, QHash<qint32, QString>> codeItems_;
    QHash<qint32, QuoteSnapshot> lastPushed_;
    // Where the market stood at the last round: day, phase and minute slot.
    std::optional<std::tuple<QDate, SessionPhase, std::optional<int>>> lastState_;
    // Of the current round.
    QHash<qint32, bool> roundChanges_;  // whether a code changed
    bool roundMoved_ = true;            // whether the market moved since the last round
    int roundsSincePruning_ = 0;
    QHash<QString, PageState> pages_;
    std::unique_ptr<SortRound> sortRound_;
    std::optional<quint32> lastMoment_;
    QDate warmedDay_;  // the rounds publish the day once its subscribed codes are warm
    bool warmingDay_ = false;
    QThreadPool warmers_;  // last: waits for the warming in work when it goes
};

}  // namespace dataserver

#pragma once

#include "dataserver_export.h"

#include "DataServer/HandlerRegistry.h"
#include "DataServer/MessageKey.h"
#include "DataServer/rankings/IndustryFigures.h"
#include "DataServer/rankings/SharedItemHolders.h"
#include "DataServer/services/ItemPushes.h"

#include <QHash>
#include <QSet>
#include <QThreadPool>
#include <QTimer>

#include <atomic>

#include <vector>

namespace dataserver {

class DataServer;
class MarketQuotes;
class QuoteFeedService;
struct MarketMoment;
struct Security;

// Rise speed, type, industry and board rankings sorted from the live snapshot, and related codes:
//   L1_DIST 67013 "SUB_HQ_UPSPEED": the rise speed of the codes of
//     "L1_SECUCODESEQ", "UpSpeedList" of {"Time" hhmmss, "MarketType",
//     "CodeNum", "UpSpeed" (Int32, hundredths of a percent), "Price" (decimal)};
//   L1_DIST 67034 "SUB_HQ_UPSPEED_INDU": the same with the rise speed and level
//     of each code's industry index (a board index's own); codes without an
//     industry are left out;
//   TYPESORT_DIST 69012 "SUB_HQ_INDUSTRYSORT": the industries of the board
//     kind "CID" ("901" industry, "905" new industry) under "PID" 900, sorted
//     by the sector table column "FieldID" (see IndustryFigures::sortValue),
//     "UpDown" 2 descending, a page from
//     "FromPos" (from 1) of "CurStockCount" rows: "IndustrySortList" of
//     {"CodeNum", "MarketType", "NowValue", "DeltaPercent", "ChangeRate",
//     "UpSpeed", "AvePrice", "MarketRatio", "PE", "UpNum", "DownNum",
//     "SameNum"};
//   TYPE_DIST 69014 "REQ_HQ_TYPESTOCKLIST": the whole quote page "PID"/"CID"
//     sorted by "ColID" as the sorted pages are, "StockList" of {"CodeNum":
//     the code number as text};
//   L1_DIST 67004 "REQ_HQ_RELA": each named security ("RecDate",
//     "L1_SECUCODESEQ") with the securities of its company (A share, B share,
//     convertible and corporate bond), as grid rows;
//   L1_DIST 67032 "SUB_HQ_RELA_INDU": the industry boards of the named
//     securities, each once, with their members ("StockGridDataList") and
//     their indexes ("IndexGridDataList"); "RecDate" as above. The items are
//     the boards' indexes, so that a whole market's request costs a grid of
//     the market, not its members once for each of them; an industry stays
//     on a channel until the last of its members named there is removed.
// The subscriptions are made again on a worker every push interval and
// published when their answer changed (ItemPushes). Runs on the server's
// thread; the industry figures of a minute not made yet are made by a worker,
// and the subscriptions are answered from a worker.
class DATASERVER_EXPORT RankingServices {
public:
    static MessageKey upSpeedKey() { return {QStringLiteral("L1_DIST"), 67013}; }
    static MessageKey industryUpSpeedKey() { return {QStringLiteral("L1_DIST"), 67034}; }
    static MessageKey industrySortKey() { return {QStringLiteral("TYPESORT_DIST"), 69012}; }
    static MessageKey typeStockListKey() { return {QStringLiteral("TYPE_DIST"), 69014}; }
    static MessageKey relatedKey() { return {QStringLiteral("L1_DIST"), 67004}; }
    static MessageKey relatedIndustryKey() { return {QStringLiteral("L1_DIST"), 67032}; }

    // Codes one request may name at most.
    static constexpr int mostCodes = 12000;
    // The industry figures and the replies of the per-code requests are made on these.
    static constexpr int workerCount = 2;

    // Registers the services' handlers; the server and the quote feed, whose
    // quotes and sort rounds they share, must outlive them.
    RankingServices(DataServer& server, QuoteFeedService& quoteFeed);

    RankingServices(const RankingServices&) = delete;
    RankingServices& operator=(const RankingServices&) = delete;

    // Makes the industry figures of the minute for the kept industry sorts;
    // the timer calls it every push interval.
    void pushRound();

private:
    using Answer = qpl::TDFieldSet (RankingServices::*)(const Session& session, Request& request);
    void answer(const MessageKey& key, Answer handle);

    qpl::TDFieldSet answerUpSpeed(const Session& session, Request& request);
    qpl::TDFieldSet answerIndustryUpSpeed(const Session& session, Request& request);
    qpl::TDFieldSet answerIndustrySort(const Session& session, Request& request);
    qpl::TDFieldSet answerTypeStockList(const Session& session, Request& request);
    qpl::TDFieldSet answerRelated(const Session& session, Request& request);
    qpl::TDFieldSet answerRelatedIndustry(const Session& session, Request& request);

    // What the per-code subscriptions share: the named codes are the items,
    // each answered and pushed on its own by answerOf, the reply answering
    // them all by replyOf.
    using CodeAnswer = std::optional<qpl::TDFieldSet> (RankingServices::*)(const std::vector<const Security*>& securities,
                                                                            const MarketMoment& moment) const;
    qpl::TDFieldSet answerCodes(const MessageKey& key, const Session& session, Request& request, CodeAnswer answerOf);
    // The same for the securities given as the items.
    qpl::TDFieldSet answerItems(const MessageKey& key, const Session& session, Request& request,
                                const std::vector<const Security*>& securities, CodeAnswer answerOf);

    std::optional<qpl::TDFieldSet> upSpeeds(const std::vector<const Security*>& securities,
                                            const MarketMoment& moment) const;
    std::optional<qpl::TDFieldSet> industryUpSpeeds(const std::vector<const Security*>& securities,
                                                    const MarketMoment& moment) const;
    std::optional<qpl::TDFieldSet> relatedRows(const std::vector<const Security*>& securities,
                                               const MarketMoment& moment) const;
    // The industries' indexes and members.
    std::optional<qpl::TDFieldSet> industryRows(const std::vector<const Security*>& industries,
                                                const MarketMoment& moment) const;

    DataServer& server_;
    QuoteFeedService& quoteFeed_;
    const MarketQuotes& quotes_;
    // The securities of each company, by the code number of each of them.
    QHash<qint32, std::vector<qint32>> companies_;
    // The industry figures of the minutes not made yet, for the kinds the
    // kept industry sorts show.
    void refreshIndustries(const MarketMoment& moment);

    QTimer timer_;
    IndustryFiguresCache industries_;
    QSet<quint32> sortedKinds_;  // board kinds asked for by an industry sort
    std::atomic_bool refreshing_ = false;
    SharedItemHolders industryHolders_;  // the named members of each channel's industries
    ItemPushes pushes_;
    QThreadPool workers_;  // last: waits for the figures in work when it goes
};

}  // namespace dataserver

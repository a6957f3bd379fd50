#pragma once

// Funds-flow detail and history pages.

#include "QuoteStore_export.h"

#include "QuoteStore/flowdetail/detail/CommandPacer.h"
#include "QuoteStore/flowdetail/detail/FlowDetailPages.h"
#include "QuoteStore/flowdetail/detail/FlowDetailReplies.h"
#include "QuoteStore/wire/DataRoles.h"

#include "qpl/FieldSet.h"

#include <QString>

#include <functional>
#include <optional>

namespace QuoteStore {

class TQuoteStore;

// The per-security funds-flow data: a stock's real-time detail, five-minute
// points and day history (kept in its history container), the same for the
// fixed indexes (kept in their fixed-index items), the 100-day and the
// date-range statistics, and the closing of a page's funds-flow
// subscriptions. Replies that fail ("ErrCode" not 0) or cannot be read whole
// change nothing and post nothing; replies for codes without a quote object
// are dropped.
class QUOTESTORE_EXPORT TFlowDetailFeed {
public:
    // Ends the subscription of a role this feed does not own (the ranking lists).
    using TForeignUnsubscribe = std::function<void(const QString& role)>;

    // The data module must outlive the feed.
    TFlowDetailFeed(TQuoteStore& store, TForeignUnsubscribe foreignUnsubscribe);
    ~TFlowDetailFeed();
    TFlowDetailFeed(const TFlowDetailFeed&) = delete;
    TFlowDetailFeed& operator=(const TFlowDetailFeed&) = delete;

    // No reply event of the feed runs from here on.
    void StopEvents();

    // The name of a page by its address number; -2 names no page.
    static QString PageName(int addressNo);

    // A negative market type is the code's.
    void SendZjFlowsNowRealData(int addressNo, int codeNum, int marketType);
    void SendCloseZjFlowsData(int addressNo, unsigned mask);
    void UnsubZjFlowsNowRealData(int addressNo);
    void SendZjFlowsDayHisData(int codeNum, int marketType);
    void SendZjFlowsMinHisData(int codeNum, int marketType);
    // Kind 1 five-minute points, 2 day history, 3 detail of a fixed index;
    // the market type in the server's numbering.
    void SendZjFlowsDPFXHisData(int kind, int codeNum, int serverMarketType);
    void SendFundFlowStat(int codeNum, int marketType);
    // The earlier of the two dates goes first.
    void SendAreaFundStat(int dateA, int dateB, int codeNum, int marketType);

    // The request fields of the detail roles ("command|key") and of the
    // five-minute roles ("command|code|market type|begin moment"); they throw
    // for a text the service cannot take, and the role then sends nothing.
    qpl::TDFieldSet DetailRequestFields(const QString& text) const;
    qpl::TDFieldSet FivePointRequestFields(const QString& text) const;

    // Whole replies, as the roles hand them over.
    void OnDetailReply(const qpl::TDFieldSet& reply);
    void OnFivePointReply(const qpl::TDFieldSet& reply);
    void OnDayHistoryReply(const qpl::TDFieldSet& reply);
    void OnMinuteHistoryReply(const qpl::TDFieldSet& reply);
    void OnFixIndexDetailReply(const qpl::TDFieldSet& reply);
    void OnFixIndexFivePointReply(const qpl::TDFieldSet& reply);
    void OnFixIndexDayReply(const qpl::TDFieldSet& reply);
    void OnFundStatReply(const qpl::TDFieldSet& reply);
    void OnAreaFundReply(const qpl::TDFieldSet& reply);

    // Runs the commands in order, a pause after each subscription: the feed's
    // own roles here, the others through the foreign unsubscribe.
    void Execute(const TRoleCommands& commands);

private:
    int KnownMarketType(int codeNum, int marketType) const;
    QString RequestKey(int codeNum, int marketType) const;
    // The code number of a successful reply about a stock (Shenzhen codes
    // behind a 1); nothing for a failed reply or an index. Throws for a reply
    // that names no security.
    std::optional<int> StockReplyCodeNum(const qpl::TDFieldSet& reply) const;
    void ReceiveDayHistory(int codeNum, const qpl::TDFieldSet& reply);
    void ReceiveStatistics(const qpl::TDFieldSet& reply, bool area);
    void AttachHandlers();
    void Run(const TRoleCommand& command);

    TQuoteStore& store_;
    TForeignUnsubscribe foreignUnsubscribe_;
    TDataRoles roles_;     // goes before the replies' state
    TCommandPacer pacer_;  // goes first: it sends on the roles
};

}  // namespace QuoteStore

#pragma once

// Funds-flow stores, rankings and analysis.

#include "QuoteStore_export.h"

#include "QuoteStore/fundsflow/detail/FundsFlowRecords.h"
#include "QuoteStore/fundsflow/detail/FundsFlowStore.h"
#include "QuoteStore/wire/DataRoles.h"

#include "qpl/FieldSet.h"

#include <QString>

namespace QuoteStore {

class TQuoteStore;

// The subscriptions of the funds-flow rankings and analyses, their request
// fields and their replies into the data module's funds-flow stores, each
// reply followed by its change notice. A reply the feed cannot read whole is
// logged and changes nothing.
class QUOTESTORE_EXPORT TFundsFlowFeed {
public:
    // The data module must outlive the feed.
    explicit TFundsFlowFeed(TQuoteStore& store);
    ~TFundsFlowFeed();
    TFundsFlowFeed(const TFundsFlowFeed&) = delete;
    TFundsFlowFeed& operator=(const TFundsFlowFeed&) = delete;

    // No reply event of the feed runs from here on.
    void StopEvents();

    // Replaces the kind's subscription by one for the request text (elements
    // separated by '|', as the request fields below read them). The board
    // analysis takes its top-ten sort fields as a second text.
    void Subscribe(TZjFlowsKind kind, const QString& params);
    void SubscribeBoards(const QString& params, const QString& topParams);
    // Ends the kind's subscription (a ranking pair's shared one for either kind).
    void Unsubscribe(TZjFlowsKind kind);
    // Asks the position of one stock in a ranking.
    void AskPosition(const QString& params);
    // A ranking's row count from elsewhere (function ids 103 to 110).
    void ReceiveTotal(int functionId, std::int32_t count);

    // The request fields of each role's text; throw for a missing element, a
    // number that is no decimal integer or a negative unsigned value.
    static qpl::TDFieldSet BoardRequestFields(const QString& text);
    static qpl::TDFieldSet MarketRequestFields(const QString& text);
    static qpl::TDFieldSet StockRequestFields(const QString& text);
    static qpl::TDFieldSet NetFlowRequestFields(const QString& text);
    static qpl::TDFieldSet MainForceRequestFields(const QString& text);
    static qpl::TDFieldSet ContinuousRequestFields(const QString& text);
    static qpl::TDFieldSet PositionRequestFields(const QString& text);

    // The replies, as the roles deliver them.
    void OnBoardReply(const qpl::TDFieldSet& reply);
    void OnMarketReply(const qpl::TDFieldSet& reply);
    void OnStockReply(const qpl::TDFieldSet& reply);
    // A ranking pair's reply (pair: the pair's first kind, ZLZC, LXZC, ZJLR
    // or LRLD): ignored unless "ErrCode" is 0; "Function_ID" picks the list,
    // an id of another pair changes nothing.
    void OnRankingReply(TZjFlowsKind pair, const qpl::TDFieldSet& reply);
    void OnPositionReply(const qpl::TDFieldSet& reply);

private:
    void AttachHandlers();

    TQuoteStore& store_;
    TDataRoles roles_;  // last: goes first
};

}  // namespace QuoteStore

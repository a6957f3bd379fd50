#pragma once

#include "QuoteStore_export.h"

#include "QuoteStore/wire/DataRoles.h"

#include <QString>

namespace QuoteStore {

class TQuoteStore;

// The deal requests of one stock and their replies: a reply's deals replace
// the stock's deal list (which writes the deal file) and the windows are told.
// A reply the handlers cannot read whole is logged and changes nothing.
class QUOTESTORE_EXPORT TDealFeed {
public:
    // The data module must outlive the feed.
    explicit TDealFeed(TQuoteStore& store);

    // No reply or download event of the feed runs from here on (the module
    // calls it before any of its members goes).
    void StopEvents();

    // Asks the latest count deals of a stock; returns at once.
    void SendStockDealExData(int codeNum, int count, int marketType);

    // The request text of the latest count deals: market type, six-digit code,
    // '|' and the count. A negative market type is the code's.
    QString DealRequestText(int codeNum, int count, int marketType) const;
    // The request's fields from its text: "CodeNum", "MarketType" (the server's
    // type) and "DealCount" (0 when not a number). Throws for a text that
    // names no market type.
    qpl::TDFieldSet DealRequestFields(const QString& text) const;

    // A whole deal reply: ignored unless "ErrCode" is 0.
    void OnDealReply(const qpl::TDFieldSet& reply);

    // The deals of a reply for a stock of the stock list; a negative market
    // type is the code's. A+H market types have lists of their own (AHDealReply.h).
    void ReceiveQPLStockDealData(int codeNum, const qpl::TDFieldSet& reply, int marketType);
    // The same from an extended reply ("AH_DealDataSeq"), under the module
    // lock, for a stock of either list.
    void ReceiveQPLStockDealDataEX(int codeNum, const qpl::TDFieldSet& reply, int marketType);

private:
    int KnownMarketType(int codeNum, int marketType) const;

    TQuoteStore& store_;
    TDataRoles roles_;  // last: goes first
};

}  // namespace QuoteStore

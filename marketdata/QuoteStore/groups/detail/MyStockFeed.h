#pragma once

// The server's copy of the user's "OptionalStock": its list is asked by
// other deliverables and rewrites the local group; additions and deletions
// go to the server one code at a time. Replies that cannot be read whole are
// logged and change nothing.

#include "QuoteStore_export.h"

#include "QuoteStore/wire/DataRoles.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace QuoteStore {

class TQuoteStore;

// A list reply as read, before anything is applied.
struct TServerStockList {
    std::uint32_t StockNum = 0;
    // Absent when the reply has no "CodeList".
    std::optional<std::vector<int>> CodeNums;
};

class QUOTESTORE_EXPORT TMyStockFeed {
public:
    // The data module must outlive the feed.
    explicit TMyStockFeed(TQuoteStore& store);

    // No reply event of the feed runs from here on.
    void StopEvents();

    // "UIN,GroupID,MainCmd,SubCmd"; returns at once.
    void SendMystockList(const QString& params);
    // "UIN,StockCode,MarketType,GroupID,MainCmd,SubCmd" with the internal market type.
    void SendAddMyStock(const QString& params);
    void SendDeleteMyStock(const QString& params);

    // The requests' fields; numbers that are none are sent as 0.
    static qpl::TDFieldSet ListRequestFields(const QString& text);
    qpl::TDFieldSet ChangeRequestFields(const QString& text) const;

    // A list reply with "Errno" 0: nullopt for another Errno. Throws for a
    // missing field, more entries than "StockNum" or a code that is none.
    std::optional<TServerStockList> ReadServerList(const qpl::TDFieldSet& reply) const;
    // Rewrites "OptionalStock" with the server's list (nothing sent back) and
    // posts CKMyStock with "StockNum".
    void OnListReply(const qpl::TDFieldSet& reply);

private:
    TQuoteStore& store_;
    TDataRoles roles_;  // last: goes first
};

}  // namespace QuoteStore

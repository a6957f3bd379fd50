#pragma once

// History requests of every period and their replies.

#include "QuoteStore_export.h"

#include "QuoteStore/history/HisData2.h"
#include "QuoteStore/historyfeed/detail/HistoryReplies.h"
#include "QuoteStore/historyfeed/detail/HistoryRequests.h"
#include "QuoteStore/historyfeed/detail/HistoryRoles.h"
#include "QuoteStore/wire/DataRoles.h"

#include "qpl/FieldSet.h"
#include "qpl/FileRole.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace QuoteStore {

class TMultDayStore;
class TQuoteStore;

// What a bar reply holds, for ReceiveQPLHistoryData; other values do nothing.
enum class THisDataType { Day = 0, AHDay = 1, Minute = 2, Week = 3, Month = 4 };

// The history roles, their requests and their replies: bars of every period
// merged into the quote objects' history, past days into the multi-day cache.
// A reply that does not read whole is logged and changes nothing; a reply for
// a security without a quote object is dropped.
class QUOTESTORE_EXPORT THistoryFeed {
public:
    // The data module and its multi-day store must outlive the feed.
    THistoryFeed(TQuoteStore& store, TMultDayStore& multDay);
    ~THistoryFeed();
    THistoryFeed(const THistoryFeed&) = delete;
    THistoryFeed& operator=(const THistoryFeed&) = delete;

    // No reply or download event of the feed runs from here on.
    void StopEvents();

    THistoryRequests& Requests() { return requests_; }

    // The request a role's builder makes of a parameter text; throws for a
    // text the role cannot send, and gives false when there is nothing to send.
    bool BuildRequest(THistoryBuilder builder, qpl::TDMessage& msg, const QString& params) const;

    // A whole reply of a role.
    void OnReply(THistoryReply kind, const qpl::TDFieldSet& reply);
    // Converts the bars of a reply and merges them into the security's history
    // under ModuleLock and its quote object's lock. A negative market type is
    // the code's.
    void ReceiveQPLHistoryData(int codeNum, THisDataType type, const qpl::TDFieldSet& reply, int marketType);
    // A downloaded past day, as content or as the local file it was saved to
    // (stream null); the local path tells the security and the date.
    void OnPastDayFile(bool isAH, const QString& localFile, const QByteArray* stream);

private:
    void AttachHandlers();
    void OnBarReply(THistoryReply kind, const qpl::TDFieldSet& reply);
    void OnPastDaysReply(THistoryReply kind, const qpl::TDFieldSet& reply);
    void OnDateListReply(THistoryReply kind, const qpl::TDFieldSet& reply);

    TQuoteStore& store_;
    TMultDayStore& multDay_;
    THistoryRequests requests_;
    std::unique_ptr<qpl::TQPLAsynDownFileRole> pastDayFiles_;
    std::unique_ptr<qpl::TQPLAsynDownFileRole> ahPastDayFiles_;
    TDataRoles roles_;  // last: goes first
};

}  // namespace QuoteStore

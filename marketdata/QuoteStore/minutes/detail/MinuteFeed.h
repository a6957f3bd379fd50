#pragma once

#include "QuoteStore_export.h"

#include "QuoteStore/markets/detail/MultiMarketFiles.h"
#include "QuoteStore/wire/DataRoles.h"

#include "qpl/FieldSet.h"
#include "qpl/FileRole.h"

#include <QString>

#include <memory>
#include <optional>

namespace QuoteStore {

class TQuoteStore;

// A minute series the quote service serves as a file (the multi-market
// securities): the server's file and, where it differs, the local name.
using TMinuteFileRequest = TDscFile;

// Today's minute series of stocks and indexes and the call auction of the
// current security: the requests, the request fields and the replies. A reply
// the handlers cannot read whole is logged and changes nothing.
class QUOTESTORE_EXPORT TMinuteFeed {
public:
    // The data module must outlive the feed.
    explicit TMinuteFeed(TQuoteStore& store);
    ~TMinuteFeed();
    TMinuteFeed(const TMinuteFeed&) = delete;
    TMinuteFeed& operator=(const TMinuteFeed&) = delete;

    // No reply or download event of the feed runs from here on (the module
    // calls it before any of its members goes).
    void StopEvents();

    // Today's series of a security; a negative market type is the code's.
    void SendMinuteData(int codeNum, int marketType);
    // The series from 09:30 to the market clock; nothing before the clock runs.
    void SendMultStockMinuteData(int codeNum, int marketType);
    // Subscribes the security's call auction of the record date, replacing
    // the subscription held.
    void SendJHJJData(int codeNum, int marketType);

    // The file of a multi-market security's series; nothing for the types the
    // message serves. shortCode is the security's short code.
    static std::optional<TMinuteFileRequest> MultiMarketMinuteFile(int marketType, const QString& shortCode);
    // Market type, six-digit code, '|', session start and end (hhmm).
    QString MinuteRequestText(int codeNum, int marketType) const;
    // Market type, six-digit code, "|930|" and the composite index's moment;
    // empty while that moment is not positive.
    QString MultStockMinuteRequestText(int codeNum, int marketType) const;
    // "0|", the record date, '|', market type and six-digit code.
    QString CallAuctionRequestText(int codeNum, int marketType) const;

    // The request fields of the texts above, in the service's order; throw
    // for a text without a market type or with a time that is no number.
    qpl::TDFieldSet MinuteRequestFields(const QString& text) const;
    qpl::TDFieldSet CallAuctionRequestFields(const QString& text) const;

    // Whole replies: ignored unless "ErrCode" is 0.
    void OnMinuteReply(const qpl::TDFieldSet& reply);
    // Only the current security's call auction is taken.
    void OnCallAuctionReply(const qpl::TDFieldSet& reply);

    // The series of a reply replaces the security's minute items; the windows
    // are told (also when the reply has no series). Codes without an object
    // of the list are dropped.
    void ReceiveQPLStockMinuteData(int codeNum, const qpl::TDFieldSet& reply);
    void ReceiveQPLIndexMinuteData(int codeNum, const qpl::TDFieldSet& reply);
    // The call-auction series of a reply replaces the stock's.
    void ReceiveQPLCompetePriceData(int codeNum, const qpl::TDFieldSet& reply);

private:
    int KnownMarketType(int codeNum, int marketType) const;
    QString RequestKey(int codeNum, int marketType) const;
    void AttachHandlers();

    TQuoteStore& store_;
    // The multi-market series; its files are read by the multi-market feed.
    std::unique_ptr<qpl::TQPLAsynDownFileRole> realFiles_;
    TDataRoles roles_;  // last: goes first
};

}  // namespace QuoteStore

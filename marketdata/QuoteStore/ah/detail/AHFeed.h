#pragma once

#include "QuoteStore_export.h"

#include "QuoteStore/wire/DataRoles.h"

#include "qpl/FieldSet.h"

#include <QByteArrayView>
#include <QString>

namespace QuoteStore {

class TQuoteStore;
class TMultDayStore;

// The A+H securities (code numbers "3" + six digits): snapshots by
// subscription, today's Hong Kong minutes and the newest deals, each on the
// role of the security's side (the Shanghai service for Shanghai pairs, the
// Shenzhen service otherwise), their grid rows and their past days in the
// multi-day cache. A reply the handlers cannot read whole is logged and
// changes nothing.
class QUOTESTORE_EXPORT TAHFeed {
public:
    // The data module and the multi-day store must outlive the feed.
    TAHFeed(TQuoteStore& store, TMultDayStore& multDay);
    ~TAHFeed();
    TAHFeed(const TAHFeed&) = delete;
    TAHFeed& operator=(const TAHFeed&) = delete;

    // No reply or download event of the feed runs from here on (the module
    // calls it before any of its members goes).
    void StopEvents();

    // Subscribes the snapshots of codes (request keys separated by ','),
    // first ending the held subscription unless keepSubscription.
    void SendAHNowData(const QString& codes, bool keepSubscription);
    void SendSZAHNowData(const QString& codes, bool keepSubscription);
    // Today's Hong Kong series; nothing before the market clock runs or for a
    // code without a stock object. A negative market type is the code's.
    void SendAHMinuteData(int codeNum, int marketType);
    void SendAHStockDealData(int codeNum, int marketType);
    void SendAHStockDealExData(int codeNum, int marketType);
    // End the grid-row and snapshot subscriptions of the Shanghai side, or one of them.
    void CloseAHData();
    void UnsubAHNowData();
    void UnsubSZAHNowData();
    void UnsubHQ_AHType();

    // The roles, for the ranking feed's A+H type lists.
    TDataRoles& Roles() { return roles_; }

    // Market type, six-digit code, "|930|1600"; empty when nothing is to be sent.
    QString AHMinuteRequestText(int codeNum, int marketType) const;
    // "0|", market type and six-digit code.
    QString AHDealRequestText(int codeNum, int marketType) const;
    // Market type and six-digit code.
    QString AHDealExRequestText(int codeNum, int marketType) const;
    // "CodeNum", "MarketType" (the server's), "BeginTime", "EndTime".
    qpl::TDFieldSet AHMinuteRequestFields(const QString& text) const;
    // "CodeNum", "MarketType" of part 1 and "FileID" of part 0.
    qpl::TDFieldSet AHDealRequestFields(const QString& text) const;

    // Whole replies of either side: ignored unless "ErrCode" is 0.
    void OnAHNowReply(const qpl::TDFieldSet& reply);
    void OnAHMinuteReply(const qpl::TDFieldSet& reply);
    void OnAHDealReply(const qpl::TDFieldSet& reply);
    void OnAHDealExReply(const qpl::TDFieldSet& reply);

    // Today's Hong Kong series of the reply's own security replaces the stock
    // object's minute items and sets its moment; the windows are told.
    void ReceiveQPLAHStockMinuteData(const qpl::TDFieldSet& reply);
    // Grid rows of the A+H type list into the stock objects; CKGridData 1.
    void ReceiveQPLAHStockGridData(const qpl::TDFieldSet& reply);
    // A past Hong Kong day from a downloaded file into the multi-day cache.
    void ReceiveAHMultMinuteStockData(int codeNum, int date, QByteArrayView stream);

private:
    int KnownMarketType(int codeNum, int marketType) const;
    QString RequestKey(int codeNum, int marketType) const;
    // The role of a pair of the security's side.
    QString SideRole(int codeNum, const char* shanghaiRole, const char* shenzhenRole) const;
    // The reply's code number ("3" + code) and market type; 0 when not to be used.
    int ReplyCodeNum(const qpl::TDFieldSet& reply, const QString& handler, int& marketType);
    void SendNow(const QString& role, const QString& codes, bool keepSubscription);
    void AttachHandlers();

    TQuoteStore& store_;
    TMultDayStore& multDay_;
    TDataRoles roles_;  // last: goes first
};

}  // namespace QuoteStore

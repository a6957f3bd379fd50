#pragma once

#include "QuoteStore_export.h"

#include "QuoteStore/wire/DataRoles.h"

#include "qpl/FileRole.h"

#include <QString>

namespace QuoteStore {

class TQuoteStore;
class TSnapshotFeed;

// The requests of the snapshot, grid and clock feed and the roles they go out
// on; the replies go to the feed.
class QUOTESTORE_EXPORT TSnapshotRequests {
public:
    // The module and the feed must outlive the requests.
    TSnapshotRequests(TQuoteStore& store, TSnapshotFeed& feed);
    ~TSnapshotRequests();
    TSnapshotRequests(const TSnapshotRequests&) = delete;
    TSnapshotRequests& operator=(const TSnapshotRequests&) = delete;

    // No reply or download event of the feed runs from here on (the module
    // calls it before any of its members goes).
    void StopEvents();

    // Codes are request keys (market type and six-digit code) joined by ','.
    // marketType below 0 stands for the first code's own. The other markets'
    // securities get the first code's snapshot file instead.
    void SendNowData(const QString& codes, int marketType, bool keepSubscription);
    void SendNowDataEx(const QString& codes, const QString& command, bool withAccount);
    void SendIndexNowData(const QString& codes);
    void SendGridDataList(const QString& codes);
    void SendDataList(const QString& codes);
    void SendStockChartData();
    // commandType 0 subscribes the clock, 1 ends it.
    void SendMoment(int commandType);
    void SendL2Moment();
    void UnsubNowData();
    void UnsubGridDatalist();

    TDataRoles& Roles() { return roles_; }

private:
    void Resubscribe(const QString& role, const QString& codes);
    void OnRankingFile(const QString& localFile, const QByteArray& stream);

    TQuoteStore& store_;
    TSnapshotFeed& feed_;
    // Last: they go first, so that no reply arrives at a destroyed handler.
    qpl::TQPLAsynDownFileRole sortFile_;
    qpl::TQPLAsynDownFileRole snapshotFiles_;
    TDataRoles roles_;
};

}  // namespace QuoteStore

#pragma once

// Red-green trend markers: the day's markers of an A share, the subscription
// to its new ones and its forecast file, turned into the stock object's
// marker list and forecast marker.

#include "QuoteStore_export.h"

#include "QuoteStore/quotes/detail/QuoteRecords.h"
#include "QuoteStore/wire/DataRoles.h"
#include "QuoteStore/wire/ParamBuilders.h"

#include "qpl/FieldSet.h"

#include <QByteArrayView>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace qpl {
class TQPLAsynDownFileRole;
}

namespace QuoteStore {

class TQuoteStore;

// A marker from the fields of a push or of an entry of "RedGreenDataList":
// "CodeNum", "MarketType", "TriggerPrice", "TriggerDateTime" and "TradeFlag"
// are required, "TriggerVolume" and "TriggerCondition" optional. Throws for a
// missing required field, a field of the wrong type or a code that is not six
// digits.
QUOTESTORE_EXPORT TRedGreenTriangle ReadRedGreenMarker(const qpl::TDFieldSet& fields,
                                                       const TToLocalMarketType& toLocal);

// The forecast marker of a forecast file's first record ("CodeNum",
// "MarketType", "TriggerDateTime" as 14 digits, "TradeFlag", "ForeCont");
// nothing for a file without records; throws for one that does not read. A
// stamp of another day than recDate and lastRecDate becomes 0.
QUOTESTORE_EXPORT std::optional<TRedGreenTriangle> ReadForecastMarker(QByteArrayView packet,
                                                                      const TToLocalMarketType& toLocal,
                                                                      int recDate, int lastRecDate);

class QUOTESTORE_EXPORT TRedGreenFeed {
public:
    // The data module must outlive the feed.
    explicit TRedGreenFeed(TQuoteStore& store);
    ~TRedGreenFeed();
    TRedGreenFeed(const TRedGreenFeed&) = delete;
    TRedGreenFeed& operator=(const TRedGreenFeed&) = delete;

    // No reply or download event of the feed runs from here on.
    void StopEvents();

    // See TQuoteStore::SendRedGreen.
    void SendRedGreen(const QString& code, int marketType);
    void UnsubRedGreen();

    // The request text "marketType|code" into the requests' fields; throws
    // (and nothing is sent) unless the text has exactly two parts.
    qpl::TDFieldSet SubscriptionFields(const QString& text) const;
    qpl::TDFieldSet HistoryFields(const QString& text) const;

    // A pushed marker is merged into its stock; a reply without
    // "TriggerDateTime" only acknowledges the subscription.
    void OnPushedMarker(const qpl::TDFieldSet& reply);
    // The day's markers of the stock of the list's last entry; entries of
    // other securities are dropped.
    void OnMarkerHistory(const qpl::TDFieldSet& reply);
    // The forecast file (also after a failed download: an older copy is read).
    void OnForecastFile(const QString& localFile);

private:
    int ToLocalMarketType(int serverType) const;
    void MergeIntoStock(const TRedGreenTriangles& markers);

    TQuoteStore& store_;
    // Last: they go first.
    std::unique_ptr<qpl::TQPLAsynDownFileRole> forecastFiles_;
    TDataRoles roles_;
};

}  // namespace QuoteStore

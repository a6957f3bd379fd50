#pragma once

// The download of the relation file at every start, and its merge into the
// local table CodeListFromList. The file arrives as bytes on the framework's
// file thread; bytes that read as a relation file become the local copy and
// are merged, anything else leaves the older copy in use, which is merged
// instead, as after a failed download.

#include "QuoteStore_export.h"

#include "QuoteStore/relations/detail/StockRelaMerge.h"

#include <QByteArrayView>
#include <QString>

#include <memory>

namespace qpl {
class TQPLAsynDownFileRole;
}

namespace QuoteStore {

class TQuoteStore;

class QUOTESTORE_EXPORT TStockRelaFeed {
public:
    // The data module must outlive the feed.
    explicit TStockRelaFeed(TQuoteStore& store);
    ~TStockRelaFeed();
    TStockRelaFeed(const TStockRelaFeed&) = delete;
    TStockRelaFeed& operator=(const TStockRelaFeed&) = delete;

    // No reply or download event of the feed runs from here on (the module
    // calls it before any of its members goes).
    void StopEvents();

    // Starts the download; returns at once.
    void GetStockRelaFile();
    // Merges a relation file into the table (see StockRelaMerge.h).
    bool InRegisterStockRelaFile(const QString& fileName);

    // The download's events.
    void OnReceived(const QString& localFile, QByteArrayView bytes);
    void OnFailed(const QString& localFile);

private:
    TCodeNumOfCode CodeNumOf() const;

    TQuoteStore& store_;
    std::unique_ptr<qpl::TQPLAsynDownFileRole> role_;  // last: goes first
};

// Where the relation file is kept, under the work data folder.
QUOTESTORE_EXPORT QString StockRelaLocalFile();

}  // namespace QuoteStore

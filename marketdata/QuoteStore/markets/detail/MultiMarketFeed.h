#pragma once

// The other markets' history by file download: the K-line requests of the
// multi-market securities and the receivers of their K-line, five-minute,
// minute-series and snapshot files.

#include "QuoteStore_export.h"

#include "QuoteStore/history/HisData2.h"
#include "QuoteStore/markets/detail/MultiMarketFiles.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace qpl {
class TQPLAsynDownFileRole;
}

namespace QuoteStore {

class TBaseData;
class TQuoteStore;

// What the day history held by a security asks of the file service.
// newestDate is the held day array's newest "Date" (0 when empty).
struct TDscDayHistory {
    bool empty = true;
    std::uint32_t newestDate = 0;
    bool upToDate = false;
    int loadYear = 0;
};
// Up to date: the year file of LoadYear; held days fewer than 21 weekdays
// before lastRecDate: the 20-day file; else (or nothing held) the 250-day file.
struct TDscKLineChoice {
    TDscKLineKind kind;
    int year = 0;
};
QUOTESTORE_EXPORT TDscKLineChoice ChooseDscDayFile(const TDscDayHistory& held, int lastRecDate);
// The five-minute file, unless the newest held bar (mmddhhmm) is of the
// calendar day before recDate, which the file holds already.
QUOTESTORE_EXPORT bool NeedsDscFiveMinuteFile(const THisData& held, int recDate);

class QUOTESTORE_EXPORT TMultiMarketFeed {
public:
    // The data module must outlive the feed.
    explicit TMultiMarketFeed(TQuoteStore& store);
    ~TMultiMarketFeed();
    TMultiMarketFeed(const TMultiMarketFeed&) = delete;
    TMultiMarketFeed& operator=(const TMultiMarketFeed&) = delete;

    // No download event of the feed runs from here on.
    void StopEvents();

    // Day, week and month (which share the day files) and the minute periods
    // (the five-minute file). True for every day, week and month request of
    // a multi-market type, and for every minute-period request that
    // downloads; false when the held five-minute bars need nothing and for
    // other periods. A market type of no folder asks for nothing.
    bool ReqDscHistoryData(int codeNum, THistoryPeriod period, int marketType);

    // The receivers, each under the module lock. A file that does not read
    // whole is logged and changes nothing; a file of a security without a
    // quote object changes nothing.
    // The day bars merged into the day history (the no-older-data mark dropped).
    void ReciveDscKLineDayData(const QString& fileName, const QByteArray& content);
    // The five-minute bars replace the minute-period history.
    void ReciveDscKLine5MinData(const QString& fileName, const QByteArray& content);
    // Today's minute series; a file no newer than the one applied last only
    // tells the windows again.
    void ReciveDscMinuteData(const QString& fileName, const QByteArray& content);
    // The snapshot into the now record.
    void ZX_DscNowRecv(const QString& fileName, const QByteArray& content);

private:
    // The quote object a received file names; nullptr for none.
    std::shared_ptr<TBaseData> ObjectOfFile(const QString& fileName) const;

    TQuoteStore& store_;
    // The newest minute-file moment applied per code number; ModuleLock.
    QHash<int, QDateTime> appliedMinutes_;
    // Last: they go first.
    std::unique_ptr<qpl::TQPLAsynDownFileRole> kLineFiles_;
    std::unique_ptr<qpl::TQPLAsynDownFileRole> fiveMinuteFiles_;
};

// Asks the role for the file, stored under its local name when it has one.
QUOTESTORE_EXPORT void SendDscFile(qpl::TQPLAsynDownFileRole& role, const TDscFile& file);

// A receiver of downloaded files: (server file, local file, stream, isStream).
using TDscReceiver = std::function<void(const QString&, const QString&, const QByteArray&, bool)>;
// Hands both download events of a file role to the receiver: a file that
// arrived as a stream, and one that arrived on disk (only when the local file
// exists, if onlyExistingFiles).
QUOTESTORE_EXPORT void AttachDscReceiver(qpl::TQPLAsynDownFileRole& role, TDscReceiver receiver,
                                         bool onlyExistingFiles);

// The name of the file an event names: the local name when given, else the
// server path.
QUOTESTORE_EXPORT QString DscReceivedName(const QString& serverFile, const QString& localFile);
// The content of a received file: the stream, or the local file's bytes
// (nothing when it cannot be read).
QUOTESTORE_EXPORT std::optional<QByteArray> DscReceivedContent(const QString& localFile, const QByteArray& stream,
                                                               bool isStream);

}  // namespace QuoteStore

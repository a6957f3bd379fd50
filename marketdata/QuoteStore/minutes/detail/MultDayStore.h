#pragma once

#include "QuoteStore_export.h"

#include "QuoteStore/minutes/detail/MinuteReplies.h"
#include "QuoteStore/minutes/detail/MultDayCache.h"

#include <QByteArrayView>
#include <QString>

#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

namespace qpl {
class TDFieldSet;
}

namespace QuoteStore {

class TQuoteStore;

// Past days of a security as one reply brings them, dated yyyymmdd.
struct TStockPastDay {
    int Date = 0;
    TStockDaySlots Slots{};
};
struct TIndexPastDay {
    int Date = 0;
    TIndexDaySlots Slots{};
};
// An A+H security's Hong Kong day: at most 302 slots.
struct THongKongPastDay {
    int Date = 0;
    std::vector<TStockMinuteDataItem> Slots;
};

// The multi-day chart's caches of past days (one for stocks and A+H
// securities, one for indexes) and their files: one file per security,
// "SecuData/Old/MultDay/Sz/" or ".../Sh/" + six-digit code + ".Dat" for
// stocks and ".Dat2" for indexes, the security's day entries in cache order.
// Every operation holds the data module's ModuleLock, except while it reads
// or writes a file.
class QUOTESTORE_EXPORT TMultDayStore {
public:
    enum class TKind { Stock, Index };

    // The data module must outlive the store.
    explicit TMultDayStore(TQuoteStore& store) : store_(store) {}

    // The file of a security under the work data folder; nothing for a market
    // type without one. Stocks of market type 9 have a file only to be saved.
    enum class TUse { Load, Save };
    static std::optional<QString> FilePath(const QString& dataFolder, int codeNum, int marketType, TKind kind,
                                           TUse use);

    // Reserves nine past days for the security (see TMultDayCache::AddDays;
    // before today in China when the record date is not known) and loads its
    // file.
    void AddDays(TKind kind, int codeNum, std::span<const int> tradingDays, int recDate);
    // The past days AddDays reserves, newest first.
    static std::vector<int> PastDays(std::span<const int> tradingDays, int recDate);
    // The security's file over its entries; false without the file and for a
    // damaged file (logged), which changes nothing.
    bool Load(TKind kind, int codeNum);
    // Writes the security's entries to its file; a failed write keeps the old
    // file, and so does a cache that no longer holds the security.
    void Save(TKind kind, int codeNum);
    void SetLength(TKind kind, int length);

    // A past day from a reply ("HISDATE_MIN_LIST"): stored in the entry of
    // its date, the file saved and CKHisReal posted (also when no entry has
    // the date). A reply that does not read, or a security without a quote
    // object, changes nothing.
    void ReceiveQPLDay(TKind kind, int codeNum, int date, const qpl::TDFieldSet& reply);
    // The same from a downloaded day file; an empty file is ignored.
    void ReceiveDayFile(TKind kind, int codeNum, int date, QByteArrayView stream);
    // A past Hong Kong day of an A+H security (302 or 301 slots) into the
    // Hong Kong area of its entry.
    void ReceiveHongKongDay(int codeNum, int date, std::span<const TStockMinuteDataItem> day);
    // The past days of one reply, each into the entry of its date (days
    // without one are dropped); then the file is saved and CKHisReal posted,
    // once. A security without a quote object changes nothing.
    void ReceivePastDays(int codeNum, std::span<const TStockPastDay> days);
    void ReceivePastDays(int codeNum, std::span<const TIndexPastDay> days);
    void ReceivePastDays(int codeNum, std::span<const THongKongPastDay> days);

    TMultDayStockData StockDays() const;
    TMultDayIndexData IndexDays() const;
    // The caches lent to body under ModuleLock, without a copy; body must not
    // keep the reference.
    void ReadStockDays(const std::function<void(const TMultDayStockData&)>& body) const;
    void ReadIndexDays(const std::function<void(const TMultDayIndexData&)>& body) const;

private:
    template <typename Body>
    decltype(auto) WithCache(TKind kind, Body&& body);
    // Under ModuleLock, when the security has a quote object (isHeld()): the
    // days stored (store()), the file saved and CKHisReal posted.
    template <typename IsHeld, typename Store>
    void StoreDays(TKind kind, int codeNum, IsHeld isHeld, Store store);

    // Copies the security's entries under the held module lock, lets the lock
    // go and writes them (see Save).
    void SaveReleasing(std::unique_lock<std::recursive_mutex>& moduleLock, TKind kind, int codeNum);

    TQuoteStore& store_;
    // One writer of the multi-day files at a time; taken after ModuleLock.
    std::mutex fileWriteLock_;
    // Guarded by the module's ModuleLock.
    TMultDayStockCache stock_;
    TMultDayIndexCache index_;
};

}  // namespace QuoteStore

#pragma once

#include "QuoteStore_export.h"

#include "ZorShare100/AShareDay.h"
#include "sharedtypes/Structure.h"

#include <QByteArray>
#include <QByteArrayView>

#include <span>
#include <type_traits>
#include <vector>

// The multi-day chart's cache of past days: blocks of nine day entries, one
// block per security, at most four blocks. Its owner guards it (the data
// module's ModuleLock).
namespace QuoteStore {

inline constexpr int MultDayBlockSize = 9;
inline constexpr int MultDayMaxEntries = 4 * MultDayBlockSize;
// Where an A+H security's Hong Kong day lies in a day entry: 301 slots, the
// Hong Kong day's last slot (16:00) sharing the area's last one.
inline constexpr int HKAreaFirstSlot = ZorShare100::AShareDay::SlotCount;  // after the mainland day
inline constexpr int HKAreaSlots = MultDaySlotCount - HKAreaFirstSlot;

// At most a block's worth of the newest days before recDate, newest first.
QUOTESTORE_EXPORT std::vector<int> NewestDaysBefore(std::span<const int> tradingDays, int recDate);

template <typename TDay>
class QUOTESTORE_EXPORT TMultDayCache {
public:
    using TItem = std::remove_extent_t<decltype(TDay::Items)>;

    const std::vector<TDay>& Days() const { return days_; }
    int Length() const { return static_cast<int>(days_.size()); }
    // Cuts the cache or grows it with empty entries; 0 (or less) empties it.
    void SetLength(int length);

    // Reserves a block of nine past days for the security: a new block while
    // the cache has room, else the block of its first entry (the cache's first
    // block when none holds it), emptied. The block's entries get the code
    // number and, newest first, the nine newest trading days before the record
    // date, in whatever order the list holds them. Entries for which the list has no
    // day keep date 0.
    void AddDays(int codeNum, std::span<const int> tradingDays, int recDate);

    // A file's records over the entries of the same code number and date.
    // False, and nothing changed, for a file that is not whole records or has
    // a figure no quote can have.
    bool Load(QByteArrayView file);
    // Every entry of the code number, in cache order: its file.
    QByteArray FileOf(int codeNum) const;

    // The first entry of the code number and date gets the items from slot
    // firstSlot on (the rest of its slots kept) and is marked loaded; false
    // when there is no such entry.
    bool StoreDay(int codeNum, int date, std::span<const TItem> items, int firstSlot = 0);
    // A Hong Kong day by its slots (302, or 301 as the files hold it) into the
    // Hong Kong area of the entry; throws std::out_of_range for more than 302.
    bool StoreHongKongDay(int codeNum, int date, std::span<const TItem> items);

private:
    TDay* Find(int codeNum, int date);

    std::vector<TDay> days_;
};

extern template class QUOTESTORE_EXPORT TMultDayCache<TMultDayStockDataItem>;
extern template class QUOTESTORE_EXPORT TMultDayCache<TMultDayIndexDataItem>;

using TMultDayStockCache = TMultDayCache<TMultDayStockDataItem>;
using TMultDayIndexCache = TMultDayCache<TMultDayIndexDataItem>;

}  // namespace QuoteStore

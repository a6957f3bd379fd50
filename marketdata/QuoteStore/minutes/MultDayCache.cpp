/*
 * Holds several past days of minutes for several securities in one flat vector, with a block of
 * day records for each AddDays call. AddDays must come first: it stamps the records with code and
 * date, and both Load and StoreDay find their target by that pair. Data for a day that was not
 * reserved is dropped. There is no locking here, so the owner has to guard the calls.
 */
#include "QuoteStore/minutes/detail/MultDayCache.h"

#include "QuoteStore/minutes/detail/HongKongSlots.h"
#include "QuoteStore/minutes/detail/MinuteReplies.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <stdexcept>

namespace QuoteStore {

// Gives the newest days first, without the limit itself. With a limit of 7, the days 5, 3, 3, 7
// and 0 give 5 and 3. Sorting comes before unique, which removes neighbouring duplicates only.
std::vector<int> NewestDaysBefore(std::span<const int> tradingDays, int recDate)
{
    std::vector<int> days;
    std::copy_if(tradingDays.begin(), tradingDays.end(), std::back_inserter(days),
                 [&](int day) { return day > 0 && day < recDate; });
    std::sort(days.begin(), days.end(), std::greater<>());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    days.resize(std::min<std::size_t>(days.size(), MultDayBlockSize));
    return days;
}

// A negative length counts as 0. Growing adds default records at the end, and shrinking drops the
// last ones.
template <typename TDay>
void TMultDayCache<TDay>::SetLength(int length)
{
    days_.resize(static_cast<std::size_t>(std::max(length, 0)), TDay{});
}

template <typename TDay>
void TMultDayCache<TDay>::AddDays(int codeNum, std::span<const int> tradingDays, int recDate)
{
    // Below the maximum a new block is added at the end. At the maximum a block is reused: the
    // security's own if it is held, otherwise the first one.
    std::size_t first = days_.size();
    if (Length() < MultDayMaxEntries) {
        days_.resize(first + MultDayBlockSize, TDay{});
    } else {
        const auto held = std::find_if(days_.begin(), days_.end(), [&](const TDay& day) { return day.CodeNum == codeNum; });
        // A cache cut to a length that is no whole number of blocks may hold
        // the code's first entry less than a block from its end.
        first = std::min(held == days_.end() ? 0 : static_cast<std::size_t>(held - days_.begin()),
                         days_.size() - MultDayBlockSize);
        std::fill_n(days_.begin() + static_cast<std::ptrdiff_t>(first), MultDayBlockSize, TDay{});
    }
    const std::vector<int> days = NewestDaysBefore(tradingDays, recDate);
    for (std::size_t k = 0; k < MultDayBlockSize; ++k) {
        TDay& day = days_[first + k];
        day.CodeNum = codeNum;
        day.Loaded = 0;
        // With fewer trading days than places the remaining dates are 0, which Find never matches.
        day.Date = k < days.size() ? days[k] : 0;
    }
}

// Works in two steps, so that a bad file changes nothing: all records are copied and checked
// first, then placed. A size that is no multiple of the record is refused; an empty file is
// accepted and places nothing. Records beyond the cache's length are not read.
template <typename TDay>
bool TMultDayCache<TDay>::Load(QByteArrayView file)
{
    constexpr qsizetype recordSize = sizeof(TDay);
    if (file.size() % recordSize != 0)
        return false;
    const qsizetype count = std::min<qsizetype>(file.size() / recordSize, Length());
    std::vector<TDay> records;
    records.reserve(static_cast<std::size_t>(count));
    for (qsizetype i = 0; i < count; ++i) {
        TDay record;
        // The file bytes need not be aligned for a record, so they are copied rather than cast.
        std::memcpy(&record, file.data() + i * recordSize, recordSize);
        records.push_back(record);
    }
    if (!std::ranges::all_of(records, [](const TDay& record) { return AreQuoteFigures(record.Items); }))
        return false;
    for (const TDay& record : records) {
        if (TDay* day = Find(record.CodeNum, record.Date))
            *day = record;
    }
    return true;
}

// The records are written as raw memory, which is the form Load reads back; a change to the
// record's layout makes older files unreadable or misread.
template <typename TDay>
QByteArray TMultDayCache<TDay>::FileOf(int codeNum) const
{
    QByteArray file;
    for (const TDay& day : days_) {
        if (day.CodeNum == codeNum)
            file.append(reinterpret_cast<const char*>(&day), sizeof(TDay));
    }
    return file;
}

// Overwrites the slots from firstSlot on and leaves the others as they are. False means the day is
// not reserved; too many items throw before the record is touched.
template <typename TDay>
bool TMultDayCache<TDay>::StoreDay(int codeNum, int date, std::span<const TItem> items, int firstSlot)
{
    if (firstSlot < 0 || items.size() > static_cast<std::size_t>(MultDaySlotCount - firstSlot))
        throw std::out_of_range("a day of " + std::to_string(items.size()) + " slots from slot " +
                                std::to_string(firstSlot));
    TDay* day = Find(codeNum, date);
    if (!day)
        return false;
    day->Loaded = 1;
    // The target is reckoned in bytes from the start of the record: the offset of Items plus
    // firstSlot whole items.
    std::memcpy(reinterpret_cast<char*>(day) + offsetof(TDay, Items) + firstSlot * sizeof(TItem), items.data(),
                items.size_bytes());
    return true;
}

template <typename TDay>
bool TMultDayCache<TDay>::StoreHongKongDay(int codeNum, int date, std::span<const TItem> items)
{
    if (items.size() > static_cast<std::size_t>(HKDaySlots))
        throw std::out_of_range("a Hong Kong day of " + std::to_string(items.size()) + " slots");
    // The area is always written in full, so slots the day lacks are reset to defaults instead of
    // keeping an earlier day's values.
    std::vector<TItem> area(static_cast<std::size_t>(HKAreaSlots), TItem{});
    for (std::size_t slot = 0; slot < items.size(); ++slot)
        area[std::min(slot, area.size() - 1)] = items[slot];
    return StoreDay(codeNum, date, area, HKAreaFirstSlot);
}

template <typename TDay>
TDay* TMultDayCache<TDay>::Find(int codeNum, int date)
{
    if (date == 0)
        return nullptr;
    const auto found = std::find_if(days_.begin(), days_.end(),
                                    [&](const TDay& day) { return day.CodeNum == codeNum && day.Date == date; });
    return found == days_.end() ? nullptr : &*found;
}

// The member templates are defined in this source file, so the two record types used elsewhere
// have to be instantiated here.
template class TMultDayCache<TMultDayStockDataItem>;
template class TMultDayCache<TMultDayIndexDataItem>;

}  // namespace QuoteStore

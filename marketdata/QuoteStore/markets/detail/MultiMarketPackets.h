#pragma once

// The data packets of the other markets' files, read whole into quote
// records. Every reader throws (classlib::PacketError, classlib::DataSetError)
// for a packet that does not load or lacks a field it reads, so that a
// damaged file changes nothing.

#include "QuoteStore_export.h"

#include "sharedtypes/Structure.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QTime>

#include <functional>
#include <optional>

namespace QuoteStore {

// K-line bars ("Date", "Open", "High", "Low", "Close", "Amount", "Volume"),
// in the file's order. Day files drop the no-older-data mark of "Date".
enum class TDscBarDates { Day, FiveMinute };
QUOTESTORE_EXPORT THisData ReadDscBars(QByteArrayView packet, TDscBarDates dates);

// Today's minute series: count zeroed slots, each record stored into the slot
// of the time of day of its "Date" when that lies in 0..count-1. last is the
// "Date" of the last record (invalid for a file without records).
using TSlotOfTime = std::function<int(QTime time)>;
template <typename TItem>
struct TDscMinutes {
    std::vector<TItem> items;
    QDateTime last;
};
// A stock's "Price", "AvePrice", "Volume".
QUOTESTORE_EXPORT TDscMinutes<TStockMinuteDataItem> ReadDscStockMinutes(QByteArrayView packet, int count,
                                                                         const TSlotOfTime& slotOf);
// An index's "Price", "NPrice", "Volume", "UpCount", "DownCount"; the amount stays 0.
QUOTESTORE_EXPORT TDscMinutes<TIndexMinuteDataItem> ReadDscIndexMinutes(QByteArrayView packet, int count,
                                                                        const TSlotOfTime& slotOf);

// The first record of a snapshot file over the held record: every field the
// file names by the record's names; MarketNetRate and PE (stock) and NPrice
// (index) keep their held values. Nothing for a file without records.
QUOTESTORE_EXPORT std::optional<TLocadStockNowData> ReadDscStockNow(QByteArrayView packet,
                                                                    const TLocadStockNowData& held);
QUOTESTORE_EXPORT std::optional<TLocadIndexNowData> ReadDscIndexNow(QByteArrayView packet,
                                                                    const TLocadIndexNowData& held);

}  // namespace QuoteStore

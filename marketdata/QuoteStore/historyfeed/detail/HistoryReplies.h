#pragma once

#include "QuoteStore_export.h"

#include "QuoteStore/history/HisData2.h"
#include "QuoteStore/minutes/detail/MultDayStore.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace qpl {
class TDFieldSet;
}

// The replies of the history service: bar lists ("HISLIST") and the minutes
// of past days ("HISDATA_LIST"). Each reader takes a reply whole or throws:
// a missing or mistyped required field, a figure no quote can have or more
// minutes than a day has slots, and nothing of the reply is used.
namespace QuoteStore {

// The flags of an entry's "StopBit"; an entry may carry several.
namespace stop_bit {
inline constexpr std::uint32_t NoOlderData = 1;
inline constexpr std::uint32_t LoadPreviousYear = 2;
inline constexpr std::uint32_t UpToDate = 4;
}  // namespace stop_bit

// An entry of a bar list that carries stop bits.
struct TStopMark {
    std::uint32_t Bits = 0;
    std::uint32_t Date = 0;
};

struct THistoryList {
    THisData Items;                 // in reply order
    std::vector<TStopMark> Marks;   // in reply order
};

// "HISLIST": "Date", "Open", "High", "Low", "Close", "Amount", "Volume" and
// "StopBit" (0 when absent). Nothing when the reply has no list.
QUOTESTORE_EXPORT std::optional<THistoryList> ReadHistoryList(const qpl::TDFieldSet& reply);

// The marks on a period's history state, in order: while NoOlderData is
// clear, flag 1 sets it and flag 2 sets LoadYear to the year before the
// entry's; flag 4 sets UpToDate whatever NoOlderData is.
QUOTESTORE_EXPORT void ApplyStopBits(THisDataInfo& state, std::span<const TStopMark> marks);

// The bars of a reply for a container: its stop bits go into the container's
// state of the period (the minute periods share one), and the items come
// back, empty when the reply has no list. Throws, changing nothing, for a bar
// dated other than yyyymmdd (mmddhhmm for the minute periods).
QUOTESTORE_EXPORT THisData ConvertQPLToHisData(const qpl::TDFieldSet& reply, IHisData2& his, THistoryPeriod period);

// The past days of a reply ("HISDATA_LIST", each entry "Date" and its
// minutes), a day dated today left out, each day's slots filled in order from
// zero. Stocks and indexes read "HISDATA_MIN_LIST" ("Price", "AvgPrice",
// "Volume", indexes also "Amount", "UpCount", "DownCount"; 0 when absent);
// A+H securities read "STOCKLIST", at most 302 Hong Kong minutes.
QUOTESTORE_EXPORT std::vector<TStockPastDay> ReadPastStockDays(const qpl::TDFieldSet& reply, int today);
QUOTESTORE_EXPORT std::vector<TIndexPastDay> ReadPastIndexDays(const qpl::TDFieldSet& reply, int today);
QUOTESTORE_EXPORT std::vector<THongKongPastDay> ReadPastHongKongDays(const qpl::TDFieldSet& reply, int today);

// Where a downloaded past day belongs, by its local path.
struct TPastDayFile {
    int Date = 0;
    QString Code;        // six digits
    int MarketType = 0;  // 0, 9, 10 or 19; 0 for an A+H file
};

// A stock or index day: ...\{min|minEx}\{date}\{Sz|Sh}\{code}.{ext}; "min"
// is a stock's (Shenzhen 0, Shanghai 10), "minEx" an index's (9, 19).
// Separators may be '\' or '/'. Nothing for any other path.
QUOTESTORE_EXPORT std::optional<TPastDayFile> GetDateFromFilePath(const QString& path);
// An A+H day: ...\{date}\{code}.{ext}.
QUOTESTORE_EXPORT std::optional<TPastDayFile> AH_GetDateFromFilePath(const QString& path);

}  // namespace QuoteStore

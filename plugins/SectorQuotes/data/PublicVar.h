#pragma once

// The sort and view state of the quote table.

#include "SectorQuotes/data/GbkText.h"

#include <QString>

#include <cstdint>

namespace SectorQuotes {

// The sort column and direction, as the servers' sorted-page request needs them.
struct TSortedInfo {
    TGbkText<8> ColID{};  // column id, decimal
    TGbkText<8> PID{};    // parent board id
    TGbkText<8> CID{};    // board id
    TGbkText<1> UpDown{};  // "1" ascending, "2" descending

    friend bool operator==(const TSortedInfo&, const TSortedInfo&) = default;
};

// Only "2" sorts descending: an empty or unreadable direction is ascending.
inline bool SortsDescending(const TSortedInfo& info) { return info.UpDown.Bytes() == "2"; }

// The view state of one table kind. The form keeps one per kind and swaps it
// into the data package when the kind changes.
struct TPublicVar {
    std::int32_t DataType = 0;  // a TSecQuotesDataType
    TSortedInfo SortInfo;
    std::int32_t RightBarPos = 0;  // index, from 0, of the first list entry shown
    std::int32_t RightBarMax = 0;  // length of the board's code list
    std::int32_t DownBarPos = 0;
    std::int32_t DownBarMax = 0;
    QString TabCaption{};
    bool IsSort = false;  // client sort on
    std::int32_t DefRowCount = 0;  // rows per page requested from the servers

    friend bool operator==(const TPublicVar&, const TPublicVar&) = default;
};

}  // namespace SectorQuotes

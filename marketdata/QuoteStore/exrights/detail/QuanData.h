#pragma once

// Ex-rights ("quan") events: cash dividends, bonus and transferred shares and
// rights issues, as the stock quote objects keep them and the charts take them.

#include <QString>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace QuoteStore {

// One ex-rights event; the record is shared with the charts byte for byte.
struct TQuanDataItem {
    std::uint8_t QuanTextMark;  // 1: the chart marks the event with a text
    std::uint32_t QuanDate;     // yyyymmdd
    float QuanBonus;            // bonus shares per 10 shares
    float QuanTransfer;         // transferred shares per 10 shares
    float QuanCash;             // cash dividend per share
    float QuanRights;           // rights shares per 10 shares
    float QuanRightsPrice;      // rights issue price per share

    bool operator==(const TQuanDataItem&) const = default;
};
static_assert(sizeof(TQuanDataItem) == 28);
static_assert(offsetof(TQuanDataItem, QuanDate) == 4);
static_assert(offsetof(TQuanDataItem, QuanRightsPrice) == 24);

// The events of one security; newest first when they come from the quan file.
using TQuanData = std::vector<TQuanDataItem>;

// The events of one security code as the quan file holds them.
struct TDiskQuanData {
    QString SecuCode;  // six digits
    TQuanData Quans;

    bool operator==(const TDiskQuanData&) const = default;
};

// The content of the quan file, one entry per security code.
using TQuan = std::vector<TDiskQuanData>;

// How a bar array is adjusted for ex-rights events.
enum class TUseQuanMethod : std::uint8_t {
    Forward = 0,        // later prices stay, earlier ones are rescaled
    Backward = 1,       // earlier prices stay, later ones are rescaled
    FixedForward = 2,   // from a chosen date: the data centre leaves the bars as they are
    FixedBackward = 3,  // likewise
};

}  // namespace QuoteStore

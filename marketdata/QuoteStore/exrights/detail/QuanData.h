#pragma once

// Ex-rights ("quan") events: cash dividends, bonus and transferred shares and
// rights issues, as the stock quote objects keep them and the charts take them.

#include "sharedtypes/Structure.h"

#include <QString>

#include <vector>

namespace QuoteStore {

// The events of one security code as the quan file holds them.
struct TDiskQuanData {
    QString SecuCode;  // six digits
    TQuanData Quans;

    bool operator==(const TDiskQuanData&) const = default;
};

// The content of the quan file, one entry per security code.
using TQuan = std::vector<TDiskQuanData>;

}  // namespace QuoteStore

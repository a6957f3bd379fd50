#pragma once

#include <cstdint>

namespace SectorQuotes {

// What the quote table shows; stored as a 32-bit ordinal in the view state.
enum TSecQuotesDataType : std::int32_t {
    cdtHQ = 0,       // quotes
    cdtFina = 1,     // finance
    cdtStat = 2,     // statistics (recent performance)
    cdtBig = 3,      // big-order analysis
    cdtDDE = 4,      // DDE
    cdtMHT = 5,      // main trace (shareholder tracking)
    cdtPredict = 6,  // earnings forecast
};

}  // namespace SectorQuotes

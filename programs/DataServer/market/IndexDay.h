#pragma once

#include "DataServer/market/TradingSession.h"

#include <QtGlobal>

#include <array>

namespace dataserver {

// One index through one trading day, minute slot by minute slot, as computed
// from its members: the level (their circulation-weighted return on the
// index's previous close), the second line (their equal-weighted return),
// their summed volume and amount, and how many of them stand above, below and
// at their previous closes.
struct IndexDay {
    struct Minute {
        double level = 0;
        double equalWeighted = 0;
        qint64 volume = 0;
        double amount = 0;
        int upCount = 0;
        int downCount = 0;
        int sameCount = 0;
        bool operator==(const Minute&) const = default;
    };
    double previousClose = 0;
    int memberCount = 0;
    std::array<Minute, minuteSlotCount> minutes{};
    bool operator==(const IndexDay&) const = default;
};

}  // namespace dataserver

#pragma once

#include "dataserver_export.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <optional>
#include <vector>

namespace dataserver {

class DayPath;

// A red-green trade-trend marker: a moment and a price at which a condition of
// the terminal's condition table triggered.
struct DATASERVER_EXPORT RedGreenMarker {
    int slot = 0;         // the minute slot of the day it triggered in
    double price = 0;     // the slot's price
    qint64 volume = 0;    // the slot's own volume
    quint32 tradeFlag = 0;  // 1 red (a buy signal), 2 green (a sell signal)
    QString condition;    // "MA_GOLDEN_CROSS", "MA_DEAD_CROSS", "LIMIT_UP" or "LIMIT_DOWN"

    bool operator==(const RedGreenMarker&) const = default;
};

inline constexpr quint32 redFlag = 1;
inline constexpr quint32 greenFlag = 2;

// The markers of a day path's first slots, in slot order, at most one a slot:
// the first slot at the limit up (red) or down (green), else a crossing of
// the five-minute average price over the twenty-minute one (red upwards,
// green downwards). Each marker depends only on the slots up to its own, so
// the markers of fewer slots are always the first of those of more. A
// suspended day has none.
DATASERVER_EXPORT std::vector<RedGreenMarker> redGreenMarkers(const DayPath& path, int slotCount);


// The forecast made at the close of a trading day: red when the day closed
// at or above its average price, green below it; nothing for a day without
// trades.
struct DATASERVER_EXPORT RedGreenForecast {
    quint32 tradeFlag = 0;
    QString text;
};
DATASERVER_EXPORT std::optional<RedGreenForecast> redGreenForecast(const DayPath& path);

}  // namespace dataserver

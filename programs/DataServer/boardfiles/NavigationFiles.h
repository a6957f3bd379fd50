#pragma once

#include "dataserver_export.h"

#include <QByteArray>
#include <QDate>

#include <optional>

namespace dataserver {

class Market;
class TradingCalendar;

// The windows, in trading days of returns, of the day, week and month linkage
// coefficients.
struct LinkageWindows {
    static constexpr int day = 20;
    static constexpr int week = 60;
    static constexpr int month = 250;
};

// The investor confidence index: a data packet with one record per calendar
// month from the calendar's first month to today's, "year" and "month"
// (integers) and "tzzxxzs" (the index in points, 0 to 100 in tenths, as the
// chart window shows it; the market guide's page takes the points as they
// stand), drawn as one walk from the seed, so that a month keeps its value as
// the months go on.
DATASERVER_EXPORT QByteArray confidenceIndexFile(quint64 seed, const TradingCalendar& calendar, QDate today);

// The linkage of the Shanghai composite with the Dow Jones industrial average
// ("RelateCode" "000001DJI") and the Hang Seng index ("0000010001"): a data
// packet with one record per relate code and trading day before today,
// "HqDate" (date), "RelateCode" (text) and "DCoefficient", "WCoefficient",
// "MCoefficient": the correlations of the two indexes' day returns over the
// LinkageWindows ending that day (over the days there are, while a window is
// not yet full). Days start once the day window is full; a window without
// spread gives 0. Nothing when today is outside the calendar.
DATASERVER_EXPORT std::optional<QByteArray> linkageFile(const Market& market, QDate today);

}  // namespace dataserver

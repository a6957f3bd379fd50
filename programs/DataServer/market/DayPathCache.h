#pragma once

#include "dataserver_export.h"

#include "DataServer/market/CallAuction.h"
#include "DataServer/market/DayPath.h"

#include <QDate>
#include <QHash>

#include <deque>
#include <memory>
#include <vector>
#include <mutex>

namespace dataserver {

struct Security;

// A security's trading day as the live quotes draw from it: its day path, its
// call auction, the key its order books of the day are drawn from, its usual
// volume (the mean daily volume of its history's averagedDays trading days
// before, fewer near the start of the calendar), and the outside volume of its
// deals (DayDeals): the shares of the deals the buyer made, at the opening
// match and from it to the end of each minute slot.
struct SecurityDay {
    static constexpr int averagedDays = 5;

    DayPath path;
    double averageVolume = 0;
    CallAuction auction;
    quint64 bookKey = 0;
    qint64 openingOutsideVolume = 0;
    std::vector<qint64> outsideVolume;  // by minute slot, cumulative
};

// The security days of the days the market is asked about most: the day on
// show, and perhaps one other. A day is made once per security instead of on
// every snapshot; the day asked about least recently is dropped, so the cache
// never holds more than keptDays days of the market. Safe to use from any thread.
class DATASERVER_EXPORT DayPathCache {
public:
    static constexpr int keptDays = 2;

    explicit DayPathCache(quint64 seed) : seed_(seed) {}

    // Securities are told apart by their code numbers.
    std::shared_ptr<const SecurityDay> day(const Security& security, QDate date);

private:
    using Days = QHash<qint32, std::shared_ptr<const SecurityDay>>;

    Days& daysOf(QDate date);

    quint64 seed_;
    std::mutex mutex_;
    std::deque<std::pair<QDate, Days>> dates_;  // most recently asked last
};

}  // namespace dataserver

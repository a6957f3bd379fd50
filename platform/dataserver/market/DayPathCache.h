#pragma once

#include "dataserver_export.h"

#include "dataserver/market/DayPath.h"

#include <QDate>
#include <QHash>

#include <deque>
#include <memory>
#include <mutex>

namespace dataserver {

struct Security;

// The day paths of the days the market is asked about most: the day on show,
// and perhaps one other. A path is made once per security and day instead of
// on every snapshot; older days are dropped, so the cache never holds more
// than keptDays days of the market. Safe to use from any thread.
class DATASERVER_EXPORT DayPathCache {
public:
    static constexpr int keptDays = 2;

    explicit DayPathCache(quint64 seed) : seed_(seed) {}

    // Securities are told apart by their code numbers.
    std::shared_ptr<const DayPath> path(const Security& security, QDate date);

private:
    using DayPaths = QHash<qint32, std::shared_ptr<const DayPath>>;

    DayPaths& pathsOf(QDate date);

    quint64 seed_;
    std::mutex mutex_;
    std::deque<std::pair<QDate, DayPaths>> days_;  // newest last
};

}  // namespace dataserver

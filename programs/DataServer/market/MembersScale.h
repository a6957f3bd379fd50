#pragma once

#include "dataserver_export.h"

#include <QDate>

#include <optional>
#include <span>
#include <vector>

namespace dataserver {

struct Security;
class TradingCalendar;

// The size of an index's members, which the index's own walk trades on so
// that its days are of the size of those its members make: their circulating
// shares, and what a share of theirs is worth per point of the index. Their
// prices walk around levels that bonus shares and rights issues scale down
// over the years, while the index's level stays, so that worth moves with
// the day.
class DATASERVER_EXPORT MembersScale {
public:
    // Empty for an index without members or whose members have no circulation.
    static std::optional<MembersScale> make(const Security& index, std::span<const Security* const> members,
                                            const TradingCalendar& calendar, quint64 seed);

    qint64 circulatingShares() const { return circulatingShares_; }
    // Yuan per point of the index for a share of the members on a day: their
    // levels weighted by their circulation, over the index's base level.
    double yuanPerPoint(QDate day) const;

private:
    struct Step {
        QDate from;
        double yuanPerPoint = 0;
    };

    MembersScale(qint64 circulatingShares, std::vector<Step> steps);

    qint64 circulatingShares_;
    std::vector<Step> steps_;  // by date, the first from the calendar's start
};

}  // namespace dataserver

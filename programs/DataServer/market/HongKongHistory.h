#pragma once

#include "dataserver_export.h"

#include "DataServer/market/MarketClock.h"
#include "DataServer/market/OtherPrices.h"
#include "DataServer/market/SecurityHistory.h"

#include <QDate>

#include <optional>
#include <vector>

namespace dataserver {

struct OtherSecurity;

// The history of a Hong Kong share (or any other-market security) as the
// Hong Kong market stands at a moment, from the same day paths its quotes and
// files show: the days up to the day on show (OtherPrices::shownAt), whose bar
// covers the slots begun, the weeks and months they make, five-minute bars of
// the last weeks (five slots each, dated by the last one's minute, as the
// Hong Kong files have them) and the minute paths of the last days, 302
// values each for Hong Kong.
class DATASERVER_EXPORT HongKongHistory {
public:
    static constexpr int pastDayCount = SecurityHistory::pastDayCount;
    static constexpr int fiveMinuteDayCount = SecurityHistory::fiveMinuteDayCount;

    // The prices and the security must outlive the history.
    HongKongHistory(const OtherPrices& prices, const OtherSecurity& security, const MarketMoment& now);

    // Oldest first; nothing while the security has no day on show.
    std::vector<Bar> days() const;
    std::vector<Bar> weeks() const;
    std::vector<Bar> months() const;
    std::vector<Bar> fiveMinutes() const;

    // The last pastDayCount trading days before the day on show, oldest first.
    std::vector<QDate> pastDays() const;
    // The whole day of one of pastDays(); nothing for another date.
    std::optional<OtherDayPath> pastDay(QDate date) const;

private:
    int slotsOf(const OtherDayPath& day) const;
    std::vector<OtherDayPath> daysFrom(QDate first) const;

    const OtherPrices& prices_;
    const OtherSecurity& security_;
    std::optional<ShownDay> shown_;
};

}  // namespace dataserver

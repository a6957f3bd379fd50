#pragma once

#include "dataserver_export.h"

#include <QDate>
#include <QTime>
#include <QtGlobal>

#include <array>
#include <optional>

namespace dataserver {

class DayPath;
struct Security;

// The side whose orders are left over at the indicative price.
enum class AuctionSide { None, Buy, Sell };

// What the call auction shows at one moment.
struct DATASERVER_EXPORT AuctionFigures {
    double price = 0;             // the indicative matched price
    qint64 matchedVolume = 0;     // shares that would trade at that price
    qint64 unmatchedVolume = 0;   // shares of the side left over
    AuctionSide unmatchedSide = AuctionSide::None;
    bool operator==(const AuctionFigures&) const = default;
};

// The opening call auction of one security's trading day, 09:15 to 09:25, in
// 100 steps of six seconds. The indicative price wanders from near the
// previous close to the day's open, the matched volume grows to the opening
// volume, and the last step is the match at the open. Drawn from the seed,
// the security and the date; the opening volume is part of the first minute
// slot's volume.
class DATASERVER_EXPORT CallAuction {
public:
    static constexpr int stepCount = 100;

    // path is the security's day path of date.
    static CallAuction make(const Security& security, const DayPath& path, QDate date, quint64 seed);

    // The step that time falls in: none before 09:15, the last one (the
    // match) from 09:25 on; the step before it lasts the auction's last 12 s.
    static std::optional<int> stepAt(QTime time);

    // The figures shown at time of the auction's day: the previous close and no
    // volume before 09:15, the open with the opening volume from 09:25 on.
    AuctionFigures at(QTime time) const;
    const std::array<AuctionFigures, stepCount>& steps() const { return steps_; }
    double open() const { return steps_.back().price; }
    qint64 openingVolume() const { return steps_.back().matchedVolume; }

    bool operator==(const CallAuction&) const = default;

private:
    CallAuction() = default;

    double previousClose_ = 0;
    std::array<AuctionFigures, stepCount> steps_{};

    friend class CallAuctionBuilder;
};

}  // namespace dataserver

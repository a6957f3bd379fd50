#pragma once

#include "dataserver_export.h"

#include <QDate>
#include <QTime>
#include <QtGlobal>

#include <memory>
#include <span>
#include <vector>

namespace dataserver {

class CallAuction;
class DayPath;
struct Security;

// Which side took the other's order.
enum class DealSide { Buy, Sell };

// A time of day as the services write it: the number hhmmss.
inline quint32 momentNumber(QTime time)
{
    return quint32(time.hour() * 10000 + time.minute() * 100 + time.second());
}

// A deal's moment as the deal lists carry it ("FlagMoment"): hhmmss, plus
// sellerFlag when the seller made the deal.
inline constexpr quint32 sellerFlag = 1'000'000;
constexpr quint32 flagMoment(DealSide side, quint32 hhmmss)
{
    return (side == DealSide::Sell ? sellerFlag : 0) + hhmmss;
}

// One deal (tick) of a trading day.
struct DATASERVER_EXPORT Deal {
    QTime time;         // to the second
    int slot = 0;       // the minute slot whose volume and amount it counts in
    double price = 0;   // yuan
    qint64 volume = 0;  // shares
    DealSide side = DealSide::Buy;
    quint32 tradeCount = 1;  // trades the entry stands for
    bool operator==(const Deal&) const = default;
};

// The deals of one security's trading day, in time order. The deals of a
// minute slot add up to the slot's volume and amount on its day path, and the
// last of them is at the slot's price; the first slot begins with the opening
// match of the call auction at 09:25. A minute slot without volume has no
// deals. At most mostPerMinute deals a slot, plus the opening match.
class DATASERVER_EXPORT DayDeals {
public:
    static constexpr int mostPerMinute = 24;

    // path and auction are the security's of date.
    static DayDeals make(const Security& security, const DayPath& path, const CallAuction& auction, QDate date,
                         quint64 seed);
    // The deals of a security's trading day, its path and auction drawn from the seed.
    static DayDeals make(const Security& security, QDate date, quint64 seed);

    const std::vector<Deal>& all() const { return deals_; }
    // The last count deals at or before time.
    std::span<const Deal> latest(QTime time, qsizetype count) const;
    // The outside volume: the shares of the deals the buyer made, of the
    // opening match alone, and from it to the end of each minute slot
    // (minuteSlotCount entries). The rest of the volume is the inside volume.
    qint64 openingOutsideVolume() const;
    std::vector<qint64> outsideVolume() const;

    bool operator==(const DayDeals&) const = default;

private:
    DayDeals() = default;

    std::vector<Deal> deals_;

    friend class DayDealsBuilder;
};

class DayDealsBuilder;

// The deals of one security's trading day slot by slot, the same DayDeals
// draws: for a feed that takes each minute's deals as the day goes on, without
// drawing the day again every minute. It keeps the draws' state alone.
class DATASERVER_EXPORT DealStream {
public:
    // path and auction are the security's of date and must outlive the stream.
    DealStream(const Security& security, const DayPath& path, const CallAuction& auction, QDate date, quint64 seed);
    ~DealStream();
    DealStream(const DealStream&) = delete;
    DealStream& operator=(const DealStream&) = delete;

    // The deals of the slots after those drawn so far, up to slot.
    std::vector<Deal> upTo(int slot);
    // The first slot not drawn yet.
    int nextSlot() const;

private:
    std::unique_ptr<DayDealsBuilder> builder_;
};

}  // namespace dataserver

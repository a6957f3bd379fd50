#include "DataServer/market/CallAuction.h"

#include "DataServer/market/DayPath.h"
#include "DataServer/market/SeededDraws.h"
#include "DataServer/market/Universe.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace dataserver {

namespace {

const QTime auctionStart(9, 15);
const QTime auctionEnd(9, 25);
constexpr int secondsPerStep = 6;
constexpr int lastStep = CallAuction::stepCount - 1;

}  // namespace

// Works in whole price steps and lots; turns them into yuan and shares when
// it stores a step.
class CallAuctionBuilder {
public:
    CallAuctionBuilder(const Security& security, const DayPath& path, QDate date, quint64 seed)
        : path_(path),
          ticksPerYuan_(ticksPerYuan(security)),
          draws_(drawSeed(seed, DrawPurpose::CallAuction, security.codeNumber(), date.toJulianDay())),
          previousClose_(toTicks(path.previousClose())),
          open_(toTicks(path.open())),
          lowest_(std::max<qint64>(1, toTicks(path.limitDown().value_or(0)))),
          highest_(path.limitUp() ? toTicks(*path.limitUp()) : std::numeric_limits<qint64>::max())
    {
    }

    CallAuction build()
    {
        auction_.previousClose_ = path_.previousClose();
        if (path_.suspended()) {
            auction_.steps_.fill(AuctionFigures{path_.previousClose(), 0, 0, AuctionSide::None});
            return auction_;
        }
        const qint64 openingLots = openingShares() / lotSize_;
        // The price starts between the previous close and the open, a little off.
        const qint64 startPercent = qint64(draws_.below(101));
        const qint64 startOffset = draws_.around(std::max<qint64>(1, previousClose_ / 100));
        const qint64 start = previousClose_ + (open_ - previousClose_) * startPercent / 100 + startOffset;
        for (int step = 0; step < lastStep; ++step) {
            const qint64 price = clampPrice(indicativePrice(start, step));
            const qint64 matchedPercent = 90 + qint64(draws_.below(21));
            const qint64 matched =
                std::min(openingLots, openingLots * (step + 1) * (step + 1) / 10000 * matchedPercent / 100);
            const qint64 unmatched = openingLots * qint64(draws_.below(51)) / 100;
            const AuctionSide side = sideAt(price);
            store(step, price, matched, unmatched, side);
        }
        const qint64 leftOver = openingLots * qint64(draws_.below(21)) / 100;
        const AuctionSide lastSide = draws_.coin() ? AuctionSide::Buy : AuctionSide::Sell;
        store(lastStep, open_, openingLots, leftOver, lastSide);
        return auction_;
    }

private:
    qint64 toTicks(double yuan) const { return std::llround(yuan * ticksPerYuan_); }
    qint64 clampPrice(qint64 ticks) const { return std::clamp(ticks, lowest_, highest_); }

    // The opening match takes 20 to 60 % of the first minute slot's volume;
    // shares trade in lots of 100 where the volume allows.
    qint64 openingShares()
    {
        const qint64 firstSlot = path_.minutes().front().volume;
        lotSize_ = firstSlot % 100 == 0 ? 100 : 1;
        return firstSlot / lotSize_ * qint64(20 + draws_.below(41)) / 100 * lotSize_;
    }

    // Closes in on the open as the steps go by, with a jitter that fades too.
    qint64 indicativePrice(qint64 start, int step)
    {
        const qint64 remaining = lastStep - step;
        const qint64 jitter = draws_.around(std::max<qint64>(1, previousClose_ / 200));
        return open_ + (start - open_ + jitter) * remaining / lastStep;
    }

    // Buyers are left over while the price lies below where it will open.
    AuctionSide sideAt(qint64 price)
    {
        if (price != open_)
            return price < open_ ? AuctionSide::Buy : AuctionSide::Sell;
        return draws_.coin() ? AuctionSide::Buy : AuctionSide::Sell;
    }

    void store(int step, qint64 price, qint64 matchedLots, qint64 unmatchedLots, AuctionSide side)
    {
        auction_.steps_[size_t(step)] =
            AuctionFigures{double(price) / ticksPerYuan_, matchedLots * lotSize_, unmatchedLots * lotSize_,
                           unmatchedLots > 0 ? side : AuctionSide::None};
    }

    const DayPath& path_;
    const int ticksPerYuan_;
    SeededDraws draws_;
    const qint64 previousClose_;
    const qint64 open_;
    const qint64 lowest_;
    const qint64 highest_;
    qint64 lotSize_ = 100;
    CallAuction auction_;
};

CallAuction CallAuction::make(const Security& security, const DayPath& path, QDate date, quint64 seed)
{
    return CallAuctionBuilder(security, path, date, seed).build();
}

std::optional<int> CallAuction::stepAt(QTime time)
{
    if (time < auctionStart)
        return std::nullopt;
    if (time >= auctionEnd)
        return lastStep;
    // The match is shown at 09:25 itself: the step before it lasts until then.
    return std::min(auctionStart.secsTo(time) / secondsPerStep, lastStep - 1);
}

AuctionFigures CallAuction::at(QTime time) const
{
    const std::optional<int> step = stepAt(time);
    return step ? steps_[size_t(*step)] : AuctionFigures{previousClose_, 0, 0, AuctionSide::None};
}

}  // namespace dataserver

#include "DataServer/market/DayDeals.h"

#include "DataServer/market/CallAuction.h"
#include "DataServer/market/DayPath.h"
#include "DataServer/market/SeededDraws.h"
#include "DataServer/market/TradingSession.h"
#include "DataServer/market/Universe.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace dataserver {

namespace {

constexpr int noonSlot = 120;
const QTime openingMatch(9, 25);

// The slots at 11:30 and 15:00 are single moments; the others trade for a minute.
int tradingSeconds(int slot)
{
    return slot == noonSlot || slot == minuteSlotCount - 1 ? 1 : 60;
}

// A share of a slot's volume at some price steps off the slot's price.
struct Part {
    qint64 offset = 0;
    qint64 lots = 0;
};

qint64 divideRounded(qint64 value, qint64 divisor)
{
    return (value >= 0 ? value + divisor / 2 : value - divisor / 2) / divisor;
}

}  // namespace

// Works in whole price steps and lots. A slot's deals off its price come in
// pairs the same distance above and below it, which leave the slot's amount
// as its price gives it; only an amount the price does not give draws deals
// to one side.
class DayDealsBuilder {
public:
    DayDealsBuilder(const Security& security, const DayPath& path, const CallAuction& auction, QDate date,
                    quint64 seed)
        : path_(path),
          auction_(auction),
          ticksPerYuan_(ticksPerYuan(security)),
          draws_(drawSeed(seed, DrawPurpose::Deals, security.codeNumber(), date.toJulianDay())),
          lowest_(std::max<qint64>(1, toTicks(path.limitDown().value_or(0)))),
          highest_(path.limitUp() ? toTicks(*path.limitUp()) : std::numeric_limits<qint64>::max()),
          lastPrice_(toTicks(path.previousClose()))
    {
    }

    DayDeals build()
    {
        addSlotsUpTo(minuteSlotCount - 1);
        return std::move(deals_);
    }

    // Draws the deals of the slots from the next one not drawn up to slot.
    void addSlotsUpTo(int slot)
    {
        for (; nextSlot_ <= std::min(slot, minuteSlotCount - 1); ++nextSlot_) {
            const MinuteSlot& minute = path_.minutes()[size_t(nextSlot_)];
            const qint64 price = toTicks(minute.price);
            const qint64 amountNow = std::llround(minute.amount * ticksPerYuan_);
            qint64 volume = minute.volume - volumeBefore_;
            qint64 amount = amountNow - amountBefore_;
            volumeBefore_ = minute.volume;
            amountBefore_ = amountNow;
            if (nextSlot_ == 0 && auction_.openingVolume() > 0) {
                addOpeningMatch();
                volume -= auction_.openingVolume();
                amount -= auction_.openingVolume() * toTicks(auction_.open());
            }
            if (volume > 0)
                addSlot(nextSlot_, volume, amount, price);
        }
    }

    int nextSlot() const { return nextSlot_; }
    // The deals drawn since the last time they were taken.
    std::vector<Deal> takeDeals() { return std::exchange(deals_.deals_, {}); }

private:
    qint64 toTicks(double yuan) const { return std::llround(yuan * ticksPerYuan_); }

    void addOpeningMatch()
    {
        const qint64 price = toTicks(auction_.open());
        const quint32 tradeCount = 1 + quint32(draws_.below(50));
        add(openingMatch, 0, price, auction_.openingVolume(), tradeCount);
    }

    void addSlot(int slot, qint64 volume, qint64 amount, qint64 price)
    {
        const qint64 lot = volume % 100 == 0 ? 100 : 1;
        const qint64 lots = volume / lot;
        std::vector<Part> parts = corrections(lots, divideRounded(amount - volume * price, lot));
        qint64 rest = lots;
        for (const Part& part : parts)
            rest -= part.lots;
        spread(rest, price, parts);
        const std::vector<int> seconds = secondsOf(slot, parts.size());
        for (size_t i = 0; i < parts.size(); ++i) {
            const quint32 tradeCount = 1 + quint32(draws_.below(quint64(std::min<qint64>(parts[i].lots, 8))));
            add(minuteSlotTime(slot).addSecs(seconds[i]), slot, price + parts[i].offset, parts[i].lots * lot, tradeCount);
        }
    }

    // Deals that make up for an amount the slot's price alone does not give,
    // excess (in lots times price steps) away from it: as near to the price as
    // the slot's lots allow, leaving at least one lot for the closing deal.
    static std::vector<Part> corrections(qint64 lots, qint64 excess)
    {
        if (excess == 0 || lots < 2)
            return {};
        const qint64 sign = excess > 0 ? 1 : -1;
        const qint64 wanted = excess * sign;
        const qint64 far = (wanted + lots - 2) / (lots - 1);
        const qint64 count = (wanted + far - 1) / far;
        const qint64 farLots = wanted - count * (far - 1);
        std::vector<Part> parts;
        if (farLots > 0)
            parts.push_back({sign * far, farLots});
        if (count > farLots)
            parts.push_back({sign * (far - 1), count - farLots});
        return parts;
    }

    // Spreads lots over pairs of deals around the price and at most one deal
    // at it, in random order, and ends with a deal at the price.
    void spread(qint64 lots, qint64 price, std::vector<Part>& parts)
    {
        const qint64 count = 1 + qint64(draws_.below(quint64(std::min<qint64>(lots, DayDeals::mostPerMinute - 2))));
        const qint64 pairs = (count - 1) / 2;
        const bool single = (count - 1) % 2 == 1;
        const qint64 reach = std::min<qint64>({3, highest_ - price, price - lowest_});
        // The lots beyond one for the single and one for the closing deal.
        qint64 budget = lots - (single ? 1 : 0) - 1;
        for (qint64 left = pairs; left > 0; --left) {
            const qint64 each = 1 + qint64(draws_.below(quint64(budget / (2 * left))));
            budget -= 2 * each;
            const qint64 offset = reach > 0 ? 1 + qint64(draws_.below(quint64(reach))) : 0;
            parts.push_back({offset, each});
            parts.push_back({-offset, each});
        }
        if (single) {
            const qint64 lotsAtPrice = 1 + qint64(draws_.below(quint64(budget / 2 + 1)));
            budget -= lotsAtPrice - 1;
            parts.push_back({0, lotsAtPrice});
        }
        shuffle(parts);
        parts.push_back({0, 1 + budget});
    }

    void shuffle(std::vector<Part>& parts)
    {
        for (size_t i = parts.size(); i > 1; --i)
            std::swap(parts[i - 1], parts[size_t(draws_.below(i))]);
    }

    std::vector<int> secondsOf(int slot, size_t count)
    {
        std::vector<int> seconds(count);
        for (int& second : seconds)
            second = int(draws_.below(quint64(tradingSeconds(slot))));
        std::sort(seconds.begin(), seconds.end());
        return seconds;
    }

    // A deal above the last one was a buyer's, below it a seller's.
    void add(QTime time, int slot, qint64 price, qint64 volume, quint32 tradeCount)
    {
        DealSide side = price > lastPrice_ ? DealSide::Buy : DealSide::Sell;
        if (price == lastPrice_)
            side = draws_.coin() ? DealSide::Buy : DealSide::Sell;
        lastPrice_ = price;
        deals_.deals_.push_back(Deal{time, slot, double(price) / ticksPerYuan_, volume, side, tradeCount});
    }

    const DayPath& path_;
    const CallAuction& auction_;
    const int ticksPerYuan_;
    SeededDraws draws_;
    const qint64 lowest_;
    const qint64 highest_;
    qint64 lastPrice_;
    int nextSlot_ = 0;
    qint64 volumeBefore_ = 0;
    qint64 amountBefore_ = 0;
    DayDeals deals_;
};

DayDeals DayDeals::make(const Security& security, const DayPath& path, const CallAuction& auction, QDate date,
                        quint64 seed)
{
    return DayDealsBuilder(security, path, auction, date, seed).build();
}

DayDeals DayDeals::make(const Security& security, QDate date, quint64 seed)
{
    const DayPath path = DayPath::make(security, date, seed);
    return make(security, path, CallAuction::make(security, path, date, seed), date, seed);
}

DealStream::DealStream(const Security& security, const DayPath& path, const CallAuction& auction, QDate date,
                       quint64 seed)
    : builder_(std::make_unique<DayDealsBuilder>(security, path, auction, date, seed))
{
}

DealStream::~DealStream() = default;

std::vector<Deal> DealStream::upTo(int slot)
{
    builder_->addSlotsUpTo(slot);
    return builder_->takeDeals();
}

int DealStream::nextSlot() const
{
    return builder_->nextSlot();
}

std::span<const Deal> DayDeals::latest(QTime time, qsizetype count) const
{
    const auto end = std::upper_bound(deals_.begin(), deals_.end(), time,
                                      [](QTime moment, const Deal& deal) { return moment < deal.time; });
    const qsizetype available = end - deals_.begin();
    const qsizetype taken = std::clamp<qsizetype>(count, 0, available);
    return {end - taken, end};
}

qint64 DayDeals::openingOutsideVolume() const
{
    const bool opened = !deals_.empty() && deals_.front().time == openingMatch;
    return opened && deals_.front().side == DealSide::Buy ? deals_.front().volume : 0;
}

std::vector<qint64> DayDeals::outsideVolume() const
{
    std::vector<qint64> bySlot(minuteSlotCount, 0);
    for (const Deal& deal : deals_)
        if (deal.side == DealSide::Buy)
            bySlot[std::size_t(deal.slot)] += deal.volume;
    for (std::size_t slot = 1; slot < bySlot.size(); ++slot)
        bySlot[slot] += bySlot[slot - 1];
    return bySlot;
}

}  // namespace dataserver

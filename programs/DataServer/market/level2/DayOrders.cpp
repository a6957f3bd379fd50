/*
 * Draws a day's orders and cancellations for one security from its minute path. DayOrdersBuilder
 * walks the slots, adds orders on both sides of each slot that traded, and may follow an order
 * with its cancellation. It then appends the tractor runs, sorts by time and numbers the records.
 * Everything comes from seeded draws, so the sequence of draw calls is part of the result: moving,
 * adding or dropping one changes the records drawn after it.
 */
#include "DataServer/market/level2/DayOrders.h"

#include "DataServer/market/DayPath.h"
#include "DataServer/market/TradingSession.h"
#include "DataServer/market/Universe.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

namespace dataserver {
namespace {

// The trading seconds of a day, counted from 09:30:00: the morning's minute
// slots, the single moment 11:30:00, the afternoon's slots from 13:00:00 and
// the single moment 15:00:00.
constexpr int noonSlot = 120;
constexpr int afternoonFirst = noonSlot + 1;
constexpr int closingSlot = minuteSlotCount - 1;
// The noon break takes up no seconds: 7200 is 11:30:00 and 7201 is 13:00:00.
constexpr int afternoonStart = noonSlot * 60 + 1;
constexpr int lastSecond = afternoonStart + (closingSlot - afternoonFirst) * 60;

int slotStart(int slot)
{
    return slot <= noonSlot ? slot * 60 : afternoonStart + (slot - afternoonFirst) * 60;
}

int secondsOf(int slot)
{
    return slot == noonSlot || slot == closingSlot ? 1 : 60;
}

// Inverse of slotStart for any second of a slot: 7199 gives slot 119, 7200 the noon slot 120, and
// 7201 slot 121.
int slotOf(int second)
{
    if (second <= noonSlot * 60)
        return second / 60;
    return afternoonFirst + (second - afternoonStart) / 60;
}

QTime timeOf(int second)
{
    const int slot = slotOf(second);
    return minuteSlotTime(slot).addSecs(second - slotStart(slot));
}

// An amount that brings one more order to each side of a minute.
constexpr double amountPerOrder = 100'000;

// Tractor runs: how many a day may have, their most orders, and the most
// seconds between two of their orders.
constexpr int mostTractorRuns = 2;
constexpr int mostTractorOrders = 9;
constexpr int mostTractorGap = 60;

}  // namespace

// Three days in ten of a security have a run or two, each within one session
// (the noon break is longer than a minute).
std::vector<TractorRun> plannedTractorRuns(const Security& security, QDate date, quint64 seed)
{
    // The runs have a stream of their own, so they can be planned without drawing the day's orders
    // and still match those planted in them.
    SeededDraws draws(drawSeed(seed, DrawPurpose::TractorRuns, security.codeNumber(), date.toJulianDay()));
    std::vector<TractorRun> runs;
    if (draws.below(10) >= 3)
        return runs;
    const int count = int(draws.within(1, mostTractorRuns));
    for (int i = 0; i < count; ++i) {
        TractorRun run;
        run.side = draws.chance(50) ? OrderSide::Buy : OrderSide::Sell;
        run.volume = drawOrderLots(draws) * 100;
        const int orders = int(draws.within(TractorRun::minimumRun, mostTractorOrders));
        const bool morning = draws.chance(50);
        // Keeps 540 seconds free at the session's end. The longest run, nine orders with eight
        // gaps of 60 seconds, needs 480, so no run crosses noon or the close.
        const int span = mostTractorOrders * mostTractorGap;
        const int first = morning ? int(draws.below(quint64(noonSlot * 60 - span)))
                                  : afternoonStart + int(draws.below(quint64(lastSecond - afternoonStart - span)));
        for (int order = 0, second = first; order < orders; ++order, second += int(draws.within(1, mostTractorGap)))
            run.times.push_back(timeOf(second));
        runs.push_back(std::move(run));
    }
    return runs;
}

class DayOrdersBuilder {
public:
    DayOrdersBuilder(const Security& security, const DayPath& path, QDate date, quint64 seed)
        : security_(security),
          date_(date),
          seed_(seed),
          path_(path),
          ticksPerYuan_(ticksPerYuan(security)),
          draws_(drawSeed(seed, DrawPurpose::Level2Orders, security.codeNumber(), date.toJulianDay())),
          lowest_(std::max<qint64>(1, toTicks(path.limitDown().value_or(0)))),
          highest_(path.limitUp() ? toTicks(*path.limitUp()) : std::numeric_limits<qint64>::max())
    {
    }

    DayOrders build()
    {
        DayOrders day;
        if (path_.suspended())
            return day;
        cancelPercent_ = int(draws_.within(8, 25));
        // Room for the largest number of orders plus a quarter for cancellations, the top of the
        // range cancelPercent_ is drawn from.
        records_.reserve(std::size_t(minuteSlotCount) * 2 * DayOrders::mostPerMinute * 5 / 4);
        qint64 volumeBefore = 0;
        double amountBefore = 0;
        for (int slot = 0; slot < minuteSlotCount; ++slot) {
            const MinuteSlot& minute = path_.minutes()[std::size_t(slot)];
            // The path's volumes and amounts are cumulative, so a slot's own trading is the
            // difference from the slot before.
            const qint64 volume = minute.volume - volumeBefore;
            const double amount = minute.amount - amountBefore;
            volumeBefore = minute.volume;
            amountBefore = minute.amount;
            if (volume > 0)
                addSlot(slot, toTicks(minute.price), amount);
        }
        // The runs must be planted before the sort, because plantTractorRuns finds a run's orders
        // at the end of records_.
        if (!records_.empty())
            plantTractorRuns(day.tractorRuns_);
        // Until now a record's number is the order it was drawn in, which
        // orders the records of one second.
        std::sort(records_.begin(), records_.end(), [](const OrderRecord& a, const OrderRecord& b) {
            return std::tie(a.time, a.recNo) < std::tie(b.time, b.recNo);
        });
        for (std::size_t i = 0; i < records_.size(); ++i)
            records_[i].recNo = qint64(i) + 1;
        day.records_ = std::move(records_);
        return day;
    }

private:
    qint64 toTicks(double yuan) const { return std::llround(yuan * ticksPerYuan_); }

    void addSlot(int slot, qint64 price, double amount)
    {
        // An amount of 250,000 gives 3 orders a side; 900,000 or more gives the full 10. Clamping
        // comes before the conversion to int, so a huge amount cannot overflow it.
        const int perSide = int(std::clamp<double>(1 + amount / amountPerOrder, 1, DayOrders::mostPerMinute));
        for (const OrderSide side : {OrderSide::Buy, OrderSide::Sell})
            for (int i = 0; i < perSide; ++i)
                addOrder(slot, price, side);
    }

    void addOrder(int slot, qint64 slotPrice, OrderSide side)
    {
        const int second = slotStart(slot) + int(draws_.below(quint64(secondsOf(slot))));
        const qint64 away = stepsAway();
        // Buys stand at or below the slot's price and sells at or above it, then both are held
        // within the day's limits.
        const qint64 ticks = std::clamp(side == OrderSide::Buy ? slotPrice - away : slotPrice + away, lowest_, highest_);
        const quint64 kind = draws_.below(100);
        const qint64 lots = drawOrderLots(draws_);
        OrderRecord order;
        order.slot = slot;
        order.time = order.orderTime = timeOf(second);
        order.side = side;
        order.price = double(ticks) / ticksPerYuan_;
        order.volume = lots * 100;
        order.type = level2OrderTypeOf(order.price * double(order.volume));
        // Of 100 equally likely draws, 85 give a limit order, 10 a market order and 5 one at its
        // own side's best price.
        order.kind = kind < 85 ? '2' : kind < 95 ? '1' : 'U';
        add(order);
        if (draws_.chance(cancelPercent_))
            addCancel(second, order);
    }

    void plantTractorRuns(std::vector<TractorRun>& runs)
    {
        // These orders come on top of the drawn ones, keep the default kind '2' and are never
        // passed to addCancel.
        runs = plannedTractorRuns(security_, date_, seed_);
        for (TractorRun& run : runs) {
            for (const QTime& time : run.times) {
                OrderRecord order;
                order.slot = minuteSlotAt(time).value_or(0);
                order.time = order.orderTime = time;
                order.side = run.side;
                order.price = double(std::clamp(toTicks(path_.minutes()[std::size_t(order.slot)].price), lowest_,
                                                highest_)) / ticksPerYuan_;
                order.volume = run.volume;
                order.type = level2OrderTypeOf(order.price * double(order.volume));
                add(order);
            }
            // The run's orders are the last count() records, so this index is its first order.
            run.price = records_[records_.size() - std::size_t(run.count())].price;
        }
    }

    // Price steps off the slot's price, away from the other side.
    qint64 stepsAway()
    {
        const quint64 how = draws_.below(100);
        if (how < 40)
            return 0;
        if (how < 65)
            return 1;
        if (how < 80)
            return 2;
        return draws_.within(3, 9);
    }

    // Half the delays are up to a minute, 35 in 100 up to ten minutes and the rest up to an hour.
    // They count trading seconds: an order at second 7190 with a delay of 30 is cancelled at 7220,
    // which is 13:00:19. One that would fall after the close is not recorded, and the order
    // stands.
    void addCancel(int orderSecond, const OrderRecord& order)
    {
        const quint64 how = draws_.below(100);
        const qint64 delay = how < 50 ? draws_.within(3, 60) : how < 85 ? draws_.within(61, 600) : draws_.within(601, 3600);
        const int second = orderSecond + int(delay);
        if (second > lastSecond)
            return;
        // The copy keeps orderTime, which ties the cancellation to its order; only its own slot,
        // time and number change.
        OrderRecord cancel = order;
        cancel.cancel = true;
        cancel.slot = slotOf(second);
        cancel.time = timeOf(second);
        add(cancel);
    }

    void add(OrderRecord& record)
    {
        record.recNo = qint64(records_.size());
        records_.push_back(record);
    }

    const Security& security_;
    QDate date_;
    quint64 seed_;
    const DayPath& path_;
    // Must stay declared before lowest_ and highest_, whose initialisers read it through toTicks.
    int ticksPerYuan_;
    SeededDraws draws_;
    qint64 lowest_;
    qint64 highest_;
    int cancelPercent_ = 0;
    std::vector<OrderRecord> records_;
};

DayOrders DayOrders::make(const Security& security, const DayPath& path, QDate date, quint64 seed)
{
    return DayOrdersBuilder(security, path, date, seed).build();
}

// The binary search relies on slots never falling along records_, which the sort by time ensures.
// The span points into this object and is valid only as long as its records are.
std::span<const OrderRecord> DayOrders::upTo(int slot) const
{
    const auto end = std::upper_bound(records_.begin(), records_.end(), slot,
                                      [](int s, const OrderRecord& record) { return s < record.slot; });
    return {records_.data(), std::size_t(end - records_.begin())};
}

}  // namespace dataserver

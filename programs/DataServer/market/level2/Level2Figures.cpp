/*
 * Derives order statistics by size class and side from day bars, and from them the main force's
 * holding and the DDE figures. level2::DayOrders draws a whole day's statistics, and ordersUpTo
 * cuts them down to the volume traded so far. walk carries the holding through the past days up to
 * the day on show. liveDay keeps that result for each security asked for, for one date at a time
 * and under a mutex; now, minutes and recent read it, while history walks afresh.
 */
#include "DataServer/market/level2/Level2Figures.h"

#include "DataServer/market/DayHistory.h"
#include "DataServer/market/DayPath.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/SeededDraws.h"
#include "DataServer/market/Universe.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

namespace dataserver {

namespace {

constexpr std::size_t small = std::size_t(OrderSize::Small);
constexpr std::size_t medium = std::size_t(OrderSize::Medium);
constexpr std::size_t large = std::size_t(OrderSize::Large);
constexpr std::size_t extraLarge = std::size_t(OrderSize::ExtraLarge);

// What one order of each size class typically trades, in yuan: well inside
// its class's bounds.
constexpr std::array<qint64, orderSizeCount> typicalOrder{12'000, 90'000, 450'000, 2'000'000};
constexpr qint64 perMillion = 1'000'000;

// A day's move from its previous close, in per mille.
qint64 movePerMille(const DayBar& bar)
{
    // Prices are whole steps, so a rise from 1000 to 1035 gives 35. The lower bound of 1 avoids a
    // division by zero when there is no previous close.
    const qint64 move = (bar.close - bar.previousClose) * 1000 / std::max<qint64>(1, bar.previousClose);
    return std::clamp<qint64>(move, -200, 200);
}

// Splits part of a day into figures in proportion to the day's, halving the
// figures at each step: a half's part is its share of the whole, rounded down,
// the other half's the rest, so that both rise with part and add up to it.
void splitInProportion(std::span<const qint64> day, qint64 dayTotal, qint64 part, std::span<qint64> out)
{
    // Ends the recursion. day and out must be equally long and not empty, as an empty span would
    // never reach this size.
    if (day.size() == 1) {
        out[0] = part;
        return;
    }
    const std::size_t half = day.size() / 2;
    const qint64 firstDay = std::accumulate(day.begin(), day.begin() + qsizetype(half), qint64(0));
    // With figures 60 and 40 and a part of 33, the first gets 60 * 33 / 100 = 19 and the second
    // the remaining 14. The 128-bit product keeps large volumes from overflowing.
    const qint64 firstPart = dayTotal > 0 ? qint64(__int128(firstDay) * part / dayTotal) : 0;
    splitInProportion(day.first(half), firstDay, firstPart, out.first(half));
    splitInProportion(day.subspan(half), dayTotal - firstDay, part - firstPart, out.subspan(half));
}

qint64 inProportion(qint64 dayValue, qint64 dayVolume, qint64 traded)
{
    return dayVolume > 0 ? qint64(__int128(dayValue) * traded / dayVolume) : 0;
}

// The level the main force's holding of a security leans back to, in millionths.
qint64 holdLevel(const Security& security, quint64 seed)
{
    // No date goes into this seed, so a security leans back to the same level every day, from 20 %
    // to just under 45 %.
    KeyedDraws draws(drawSeed(seed, DrawPurpose::Level2Figures, security.codeNumber()));
    return 200'000 + qint64(draws.below(250'000));
}

// The holding after a span whose main force's net volume was mainNet.
qint64 nextHold(const Security& security, qint64 before, qint64 level, qint64 mainNet)
{
    const qint64 circulation = security.circulatingShares;
    if (circulation <= 0)
        return 0;
    const qint64 flow = qint64(__int128(mainNet) * perMillion / circulation);
    // The holding moves by the day's flow and by 1/32 of its distance from the level. From 300,000
    // with a level of 332,000, a net purchase of 0.5 % of the circulation adds 5,000 and the lean
    // 1,000, giving 306,000. It stays between 2 % and 90 %.
    return std::clamp<qint64>(before + flow + (level - before) / 32, 20'000, 900'000);
}

}  // namespace

qint64 OrderStatistics::volume() const
{
    return std::accumulate(bought.begin(), bought.end(), qint64(0)) + std::accumulate(sold.begin(), sold.end(), qint64(0));
}

// The main force is taken to be the two largest size classes; the result is negative when they
// sell more than they buy.
qint64 OrderStatistics::mainNetVolume() const
{
    return bought[large] + bought[extraLarge] - sold[large] - sold[extraLarge];
}

OrderStatistics OrderStatistics::operator-(const OrderStatistics& earlier) const
{
    OrderStatistics difference = *this;
    for (std::size_t size = 0; size < orderSizeCount; ++size) {
        difference.bought[size] -= earlier.bought[size];
        difference.sold[size] -= earlier.sold[size];
    }
    difference.deals -= earlier.deals;
    difference.buyOrders -= earlier.buyOrders;
    difference.sellOrders -= earlier.sellOrders;
    return difference;
}

// days must run oldest first, with the day the figures are for at the end. Without days or
// circulating shares the figures keep their defaults.
DdeFigures ddeOf(std::span<const Level2Day> days, qint64 circulatingShares)
{
    DdeFigures dde;
    if (days.empty() || circulatingShares <= 0)
        return dde;
    const double circulation = double(circulatingShares);
    const auto ddxOf = [circulation](const Level2Day& day) {
        return 100.0 * double(day.orders.mainNetVolume()) / circulation;
    };
    const OrderStatistics& last = days.back().orders;
    // Positive when there are more sell orders than buy orders. With 300 against 200, ddz is 200 *
    // 100 / 500 = 40.
    const double orderDifference = double(last.sellOrders - last.buyOrders);
    dde.ddx = ddxOf(days.back());
    dde.ddy = 10000.0 * orderDifference / circulation;
    const double orderSum = double(last.sellOrders + last.buyOrders);
    dde.ddz = orderSum > 0 ? 200.0 * orderDifference / orderSum : 0;
    bool positiveRun = true;
    // Goes back from the last day; a short history simply sums the days there are. If ddx reads
    // 0.3, 0.1, -0.2, 0.4 going back, up10 is 3 but upDays is 2, since the run ends at the first
    // day that is not positive.
    for (std::size_t back = 0; back < days.size(); ++back) {
        const double ddx = ddxOf(days[days.size() - 1 - back]);
        if (back < 5)
            dde.ddx5 += ddx;
        if (back < 10) {
            dde.ddx10 += ddx;
            dde.up10 += ddx > 0;
        }
        if (back < 20)
            dde.ddx20 += ddx;
        positiveRun = positiveRun && ddx > 0;
        dde.upDays += positiveRun;
    }
    if (const double volume = double(last.volume()); volume > 0) {
        dde.lagerBuy = double(last.bought[extraLarge]) / volume;
        dde.lagerSell = double(last.sold[extraLarge]) / volume;
        dde.bigBuy = double(last.bought[large]) / volume;
        dde.bigSell = double(last.sold[large]) / volume;
    }
    return dde;
}

namespace level2 {

// The part of the seed that is the same for all days is worked out once, leaving only the date to
// mix in for each bar.
DayOrders::DayOrders(const Security& security, quint64 seed)
    : security_(security), key_(drawSeed(seed, DrawPurpose::Level2Figures, security.codeNumber()))
{
}

OrderStatistics dayOrders(const Security& security, const DayBar& bar, quint64 seed)
{
    return DayOrders(security, seed)(bar);
}

OrderStatistics DayOrders::operator()(const DayBar& bar) const
{
    OrderStatistics day;
    if (bar.suspended || bar.volume <= 0)
        return day;
    // The stream drawSeed(seed, purpose, code number, Julian day) would seed.
    KeyedDraws draws(mixBits(key_ ^ quint64(bar.date.toJulianDay())));
    // A day that moves far is the main force's: more of its volume, and more
    // of each class on the side of the move, the larger the class.
    const qint64 move = movePerMille(bar);
    // Half the move, 50 at most: a day that moves 60 per mille adds 30 to the extra-large share
    // and 15 to the large.
    const qint64 mainActivity = std::min<qint64>(std::abs(move), 100) / 2;
    std::array<qint64, orderSizeCount> perMille{};
    perMille[extraLarge] = 90 + qint64(draws.below(120)) + mainActivity;
    perMille[large] = 160 + qint64(draws.below(100)) + mainActivity / 2;
    perMille[medium] = 250 + qint64(draws.below(100));
    // The other three take at most 349, 284 and 259 per mille, so at least 108 are left for small
    // orders.
    perMille[small] = 1000 - perMille[medium] - perMille[large] - perMille[extraLarge];

    const qint64 averagePrice = std::max<qint64>(1, bar.amount / bar.volume);  // price steps
    const qint64 perYuan = ticksPerYuan(security_);
    qint64 allotted = 0;
    for (std::size_t size = 0; size < orderSizeCount; ++size) {
        // The last class takes what rounding left over, so the classes add up to exactly the bar's
        // volume.
        const qint64 shares = size + 1 == orderSizeCount ? bar.volume - allotted : bar.volume * perMille[size] / 1000;
        allotted += shares;
        // On a move of 40, the first class leans 20 per mille towards buying and the fourth 80.
        const qint64 lean = qint64(size + 1) * move / 2;
        const qint64 buyPerMille = std::clamp<qint64>(500 + lean + draws.around(60), 100, 900);
        day.bought[size] = shares * buyPerMille / 1000;
        day.sold[size] = shares - day.bought[size];
        // Turns a typical amount in yuan into shares: 90,000 yuan at 100 steps a yuan and an
        // average price of 1500 steps is 6,000 shares.
        const qint64 orderShares =
            std::max<qint64>(1, typicalOrder[size] * (80 + qint64(draws.below(40))) / 100 * perYuan / averagePrice);
        // Rounded up, so that any volume on a side counts as at least one order: 13,000 shares at
        // 6,000 an order make 3.
        day.buyOrders += (day.bought[size] + orderShares - 1) / orderShares;
        day.sellOrders += (day.sold[size] + orderShares - 1) / orderShares;
    }
    const qint64 dealAmount = (15'000 + qint64(draws.below(35'000))) * perYuan;
    // There are never fewer deals than orders on either side.
    day.deals = std::max({qint64(1), bar.amount / dealAmount, day.buyOrders, day.sellOrders});
    return day;
}

OrderStatistics ordersUpTo(const OrderStatistics& day, qint64 traded)
{
    const qint64 volume = day.volume();
    traded = std::clamp<qint64>(traded, 0, volume);
    // Both sides are split as one list, so that bought and sold together come to exactly traded.
    // At the full volume the result is the whole day's statistics.
    std::array<qint64, 2 * orderSizeCount> dayShares;
    std::copy(day.bought.begin(), day.bought.end(), dayShares.begin());
    std::copy(day.sold.begin(), day.sold.end(), dayShares.begin() + orderSizeCount);
    std::array<qint64, 2 * orderSizeCount> shares{};
    splitInProportion(dayShares, volume, traded, shares);
    OrderStatistics part;
    std::copy(shares.begin(), shares.begin() + orderSizeCount, part.bought.begin());
    std::copy(shares.begin() + orderSizeCount, shares.end(), part.sold.begin());
    part.deals = inProportion(day.deals, volume, traded);
    part.buyOrders = inProportion(day.buyOrders, volume, traded);
    part.sellOrders = inProportion(day.sellOrders, volume, traded);
    return part;
}

}  // namespace level2

// A security's day on show, and what it builds on: the whole day's bar and
// statistics, its minutes' cumulative volumes, the holding it starts from and
// the traded days before it.
struct Level2Figures::LiveDay {
    QDate date;
    // Stays true when the history has no bar for the date, which upTo then treats like a suspended
    // day.
    bool suspended = true;
    OrderStatistics whole;
    qint64 close = 0;
    std::array<qint64, minuteSlotCount> volumes{};
    qint64 holdLevel = 0;
    qint64 holdBefore = 0;
    std::vector<Level2Day> past;  // oldest first
};

Level2Figures::LiveDay Level2Figures::walk(const Security& security, QDate date, const Market& market)
{
    LiveDay live;
    live.date = date;
    live.holdLevel = holdLevel(security, market.seed());
    live.holdBefore = security.circulatingShares > 0 ? live.holdLevel : 0;
    const DayHistory history = DayHistory::make(security, date, market.seed(), market.calendar());
    const level2::DayOrders dayOrders(security, market.seed());
    live.past.reserve(history.days().size());
    for (const DayBar& bar : history.days()) {
        if (bar.date == date) {
            live.suspended = bar.suspended;
            // The day's own statistics are not carried into holdBefore, because upTo adds only the
            // part traded by the moment asked for.
            live.whole = dayOrders(bar);
            live.close = bar.close;
            if (!bar.suspended) {
                const DayPath path = DayPath::make(security, bar, market.seed());
                for (int slot = 0; slot < minuteSlotCount; ++slot)
                    live.volumes[std::size_t(slot)] = path.minutes()[std::size_t(slot)].volume;
            }
            break;
        }
        // A suspended day is left out of past, and the holding passes over it unchanged.
        if (bar.suspended)
            continue;
        Level2Day day{bar.date, dayOrders(bar), 0, bar.close};
        // Each holding builds on the one before, so the bars must come oldest first.
        live.holdBefore = nextHold(security, live.holdBefore, live.holdLevel, day.orders.mainNetVolume());
        day.mainHoldPpm = live.holdBefore;
        live.past.push_back(day);
    }
    return live;
}

Level2Figures::Level2Figures(const Market& market) : market_(market) {}

Level2Figures::~Level2Figures() = default;

Level2Day Level2Figures::upTo(const Security& security, const LiveDay& day, const MarketMoment& moment)
{
    Level2Day figures{day.date, {}, day.holdBefore};
    // Before the first minute slot, or when suspended, the figures show no orders and the holding
    // the day started from.
    if (day.suspended || !moment.minuteSlot)
        return figures;
    figures.orders = level2::ordersUpTo(day.whole, day.volumes[std::size_t(*moment.minuteSlot)]);
    // The closing price is given only once the last slot is reached.
    if (*moment.minuteSlot + 1 == minuteSlotCount)
        figures.close = day.close;
    // Starts from holdBefore at every call, so asking repeatedly does not add up the flow.
    figures.mainHoldPpm = nextHold(security, day.holdBefore, day.holdLevel, figures.orders.mainNetVolume());
    return figures;
}

std::vector<Level2Day> Level2Figures::history(const Security& security, const MarketMoment& moment) const
{
    if (!moment.tradingDay.isValid())
        return {};
    // Does not use liveDay, whose kept days are cut to the latest keptPastDays.
    LiveDay day = walk(security, moment.tradingDay, market_);
    std::vector<Level2Day> days = std::move(day.past);
    if (!day.suspended && moment.minuteSlot)
        days.push_back(upTo(security, day, moment));
    return days;
}

std::shared_ptr<const Level2Figures::LiveDay> Level2Figures::liveDay(const Security& security, QDate date) const
{
    {
        const std::lock_guard lock(mutex_);
        // A new date drops the kept days of all securities.
        if (keptDate_ != date) {
            kept_.clear();
            keptDate_ = date;
        }
        if (const auto found = kept_.constFind(security.codeNumber()); found != kept_.constEnd())
            return *found;
    }
    // The walk runs without the lock, so other callers need not wait for it. Two threads may build
    // the same day at once; both get equal figures from the same seed.
    LiveDay day = walk(security, date, market_);
    const std::size_t keptFrom = day.past.size() - std::min<std::size_t>(day.past.size(), keptPastDays);
    day.past.erase(day.past.begin(), day.past.begin() + qsizetype(keptFrom));
    day.past.shrink_to_fit();
    auto shared = std::make_shared<const LiveDay>(std::move(day));
    const std::lock_guard lock(mutex_);
    // Another caller may have changed the date during the walk. The result is then still returned
    // but not kept, so the map never mixes dates.
    if (keptDate_ == date)
        kept_.insert(security.codeNumber(), shared);
    return shared;
}

Level2Day Level2Figures::now(const Security& security, const MarketMoment& moment) const
{
    return upTo(security, *liveDay(security, moment.tradingDay), moment);
}

std::vector<OrderStatistics> Level2Figures::minutes(const Security& security, const MarketMoment& moment) const
{
    const std::shared_ptr<const LiveDay> day = liveDay(security, moment.tradingDay);
    std::vector<OrderStatistics> minutes;
    if (day->suspended || !moment.minuteSlot)
        return minutes;
    OrderStatistics before;
    for (int slot = 0; slot <= *moment.minuteSlot; ++slot) {
        const OrderStatistics upTo = level2::ordersUpTo(day->whole, day->volumes[std::size_t(slot)]);
        // Each entry is the growth of the cumulative statistics over one slot: volumes of 1000 and
        // then 1600 make the second entry hold 600. The entries add up to the figures at the
        // moment's slot.
        minutes.push_back(upTo - before);
        before = upTo;
    }
    return minutes;
}

std::vector<Level2Day> Level2Figures::recent(const Security& security, const MarketMoment& moment) const
{
    const std::shared_ptr<const LiveDay> day = liveDay(security, moment.tradingDay);
    std::vector<Level2Day> days = day->past;
    // Unlike in history, the day on show is always appended, even when suspended, so ddeOf finds
    // it at the end.
    days.push_back(upTo(security, *day, moment));
    return days;
}

DdeFigures Level2Figures::dde(const Security& security, const MarketMoment& moment) const
{
    return ddeOf(recent(security, moment), security.circulatingShares);
}

}  // namespace dataserver

/*
 * Builds the quote of one security, and separately its list of recent deals, out of a stored day
 * path and seeded draws, so equal inputs give equal figures. OtherQuote::at() takes the shown day
 * from the prices, cuts it at the latest begun slot and then derives the book, the volume ratio
 * and the member counts from it. Those later steps read the slot count and today's bar from the
 * quote itself, so these must be filled first. latestDeals() needs no quote: it works from the
 * shown day alone, one minute slot at a time.
 */
#include "DataServer/market/OtherQuote.h"

#include "DataServer/market/MarketClock.h"
#include "DataServer/market/SeededDraws.h"
#include "DataServer/market/OtherMarkets.h"
#include "DataServer/market/TradingCalendar.h"

#include <algorithm>
#include <numeric>

namespace dataserver {
namespace {

// Up to 4 parts, a minute divides evenly into stretches of 60, 30, 20 or 15 seconds, which
// dealsOfSlot() relies on to spread its deals.
constexpr int largestDealsPerMinute = 4;

qint64 sumOf(const std::array<BookLevel, OtherQuote::bookLevels>& levels)
{
    // The type of the start value is the type of the sum, so a plain 0 would add the volumes up in
    // an int.
    return std::accumulate(levels.begin(), levels.end(), qint64(0),
                           [](qint64 sum, const BookLevel& level) { return sum + level.volume; });
}

// Bids from the last price down, asks from one step above it up.
void fillBook(OtherQuote& quote, quint64 seed, const OtherSecurity& security)
{
    // An index has no book; its levels keep their zeros.
    if (security.isIndex())
        return;
    // The begun slot count is one of the keys, so the book holds still within a minute and is
    // drawn anew in the next.
    SeededDraws draws(drawSeed(seed, DrawPurpose::OtherBook, security.codeNumber(), security.marketType,
                               quote.shown.path.date().toJulianDay(), quote.shown.slotsBegun));
    const double tick = quote.shown.path.tick();
    // A minute volume of 25,000 makes a lot of 250 and levels of 250 to 12,500; the floor of 1
    // keeps a thinly traded security's levels above zero.
    const qint64 lot = std::max<qint64>(1, security.minuteVolume / 100);
    for (int level = 0; level < OtherQuote::bookLevels; ++level) {
        // Bid and ask are drawn in statements of their own, since the order of the draws decides
        // the figures.
        const qint64 bidLots = 1 + qint64(draws.below(50));
        // With a last price of 10.00 and a tick of 0.01 the bids run from 10.00 to 9.96 and the
        // asks from 10.01 to 10.05. No bid goes below one tick.
        quote.bids[level] = {std::max(tick, quote.today.close - level * tick), lot * bidLots};
        const qint64 askLots = 1 + qint64(draws.below(50));
        quote.asks[level] = {quote.today.close + (level + 1) * tick, lot * askLots};
    }
}

double volumeRatioOf(const OtherQuote& quote, const std::vector<OtherDayPath>& daysBefore)
{
    if (daysBefore.empty())
        return 0;
    qint64 before = 0;
    // Slot volumes are running totals, so the last slot holds its day's whole volume.
    for (const OtherDayPath& day : daysBefore)
        before += day.minutes().back().volume;
    // Takes the earlier days to have as many slots as today's. With 1,200,000 traded over 5 days
    // of 240 slots that is 1,000 a minute; 60,000 today in 30 slots is 2,000, a ratio of 2.
    const double perMinuteBefore = double(before) / double(daysBefore.size() * quote.shown.path.minutes().size());
    const double perMinuteToday = double(quote.today.volume) / quote.shown.slotsBegun;
    return perMinuteBefore > 0 ? perMinuteToday / perMinuteBefore : 0;
}

// The deals of one minute slot, oldest first: its volume in a few parts at
// seconds spread over the minute, buys when the price did not fall.
std::vector<OtherDeal> dealsOfSlot(quint64 seed, const OtherSecurity& security, const OtherDayPath& path, int slot)
{
    const MinuteSlot& now = path.minutes()[slot];
    // The first slot has none before it and is measured from the previous close and a volume of
    // zero.
    const MinuteSlot before = slot > 0 ? path.minutes()[slot - 1] : MinuteSlot{path.previousClose(), 0, 0};
    const qint64 traded = now.volume - before.volume;
    if (traded <= 0)
        return {};
    // The slot is a key, so a minute's deals can be drawn without drawing those of the minutes
    // before it.
    SeededDraws draws(drawSeed(seed, DrawPurpose::OtherDeals, security.codeNumber(), security.marketType,
                               path.date().toJulianDay(), slot));
    const int parts = int(1 + draws.below(largestDealsPerMinute));
    const DealSide side = now.price >= before.price ? DealSide::Buy : DealSide::Sell;
    const quint32 minuteStart = slotMoment(security, slot);
    std::vector<OtherDeal> deals;
    qint64 left = traded;
    for (int part = 0; part < parts; ++part) {
        // The last part takes what is left, so the parts add up to the slot's volume: 100 in three
        // parts gives 33, 33 and 34.
        const qint64 volume = part + 1 == parts ? left : left / (parts - part);
        left -= volume;
        // Each part draws within its own stretch, which keeps the deals in time order: three parts
        // fall in seconds 0 to 19, 20 to 39 and 40 to 59.
        const quint32 second = quint32(part * 60 / parts + draws.below(60 / parts));
        const quint32 tradeCount = quint32(1 + draws.below(3));
        deals.push_back({minuteStart + second, side, now.price, volume, tradeCount});
    }
    return deals;
}

}  // namespace

quint32 slotMoment(const OtherSecurity& security, int slot)
{
    const QTime time = security.hours->slotTime(slot);
    // The seconds stay 00, so dealsOfSlot() can add up to 59 without a carry: 09:31 gives 93100.
    return quint32(time.hour() * 10000 + time.minute() * 100);
}

MemberCounts memberCounts(int members, double price, double previousClose)
{
    if (members <= 0 || previousClose <= 0)
        return {};
    // Each percent up moves a fifth of the members from falling to rising.
    const double lean = (price - previousClose) / previousClose * 100 / 5;
    const int unchanged = members / 10;
    // At 100 members and a price up 1%, 10 are unchanged, 90 × 0.7 = 63 rise and the other 27
    // fall. From 2.5% up or down the clamp holds the count at its end. Falling is the remainder,
    // so the three add up to the members.
    const int rising = std::clamp(int(std::lround((members - unchanged) * (0.5 + lean))), 0, members - unchanged);
    return {rising, members - unchanged - rising, unchanged};
}

qint64 OtherQuote::bidVolume() const
{
    return sumOf(bids);
}

qint64 OtherQuote::askVolume() const
{
    return sumOf(asks);
}

std::optional<OtherQuote> OtherQuote::at(const OtherPrices& prices, const OtherSecurity& security,
                                         const MarketMoment& moment)
{
    std::optional<ShownDay> shown = prices.shownAt(security, moment);
    if (!shown)
        return std::nullopt;
    OtherQuote quote;
    quote.shown = std::move(*shown);
    // Bound to the quote's own copy, since shown has been moved from.
    const OtherDayPath& path = quote.shown.path;
    const int latest = quote.shown.slotsBegun - 1;
    quote.moment = slotMoment(security, latest);
    quote.previousClose = path.previousClose();
    quote.today = path.bar(quote.shown.slotsBegun);
    // In the first slot nothing was traded before, so the whole volume so far counts as the latest
    // slot's.
    quote.lastVolume = latest > 0 ? path.minutes()[latest - 1].volume : 0;
    quote.deltaVolume = quote.today.volume - quote.lastVolume;
    fillBook(quote, prices.seed(), security);
    const std::optional<QDate> firstBefore = prices.calendar().tradingDayBefore(path.date(), volumeRatioDays);
    const std::optional<QDate> dayBefore = prices.calendar().previousTradingDay(path.date());
    // The ratio stays 0 when the calendar does not reach back far enough or the prices have no
    // such days.
    if (firstBefore && dayBefore)
        quote.volumeRatio = volumeRatioOf(quote, prices.days(security, *firstBefore, *dayBefore).value_or(
                                                   std::vector<OtherDayPath>{}));
    const MemberCounts counts = memberCounts(security.members, quote.today.close, quote.previousClose);
    quote.rising = counts.rising;
    quote.falling = counts.falling;
    quote.unchanged = counts.unchanged;
    return quote;
}

std::vector<OtherDeal> latestDeals(quint64 seed, const OtherSecurity& security, const ShownDay& shown, int count)
{
    std::vector<OtherDeal> newestFirst;
    // Walks back from the newest slot and stops once enough deals are gathered, so older minutes
    // are not drawn at all.
    for (int slot = shown.slotsBegun - 1; slot >= 0 && int(newestFirst.size()) < count; --slot) {
        const std::vector<OtherDeal> deals = dealsOfSlot(seed, security, shown.path, slot);
        newestFirst.insert(newestFirst.end(), deals.rbegin(), deals.rend());
    }
    // Slots are added whole and may overshoot: 4 and 3 deals for a count of 5 leave 2 too many,
    // and the oldest stand at the end, where resize cuts.
    if (int(newestFirst.size()) > count)
        newestFirst.resize(count);
    return {newestFirst.rbegin(), newestFirst.rend()};
}

}  // namespace dataserver

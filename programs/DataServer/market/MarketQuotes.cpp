/*
 * Draws the quotes of stocks and indexes from whole days made beforehand, by reading them at the
 * moment's minute slot. snapshot() picks the stock or the index way by market type: a stock reads
 * its day from days_, an index reads a day that IndexDayBuilder sums from the paths of its
 * members. The volumes and amounts in a slot are the day's totals up to it, not those of one
 * minute. Index days and member scales are kept in maps with a mutex each, held for the lookup and
 * the insert but not while a value is made.
 */
#include "DataServer/market/MarketQuotes.h"

#include "DataServer/market/CallAuction.h"
#include "DataServer/market/DayDeals.h"
#include "DataServer/market/DayHistory.h"
#include "DataServer/market/IndexDay.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketType.h"
#include "DataServer/market/MembersScale.h"
#include "DataServer/market/OrderBook.h"

#include <algorithm>
#include <vector>

namespace dataserver {

namespace {

constexpr int riseSpeedMinutes = 5;
// Moments before the first slot that get a book of their own.
constexpr int auctionBookKey = -2;
// Both keys are negative, so neither can equal a minute slot, which counts from 0 and is the key
// of the books after the open.
constexpr int preOpenBookKey = -1;

double roundedToCents(double value)
{
    return double(qRound64(value * 100)) / 100;
}

// Takes in slots 0 to slot, both included, so slot must not be negative. The walk starts over for
// each snapshot.
template <typename PriceOf>
void setHighAndLow(QuoteSnapshot& quote, int slot, PriceOf priceOf)
{
    quote.high = quote.low = priceOf(0);
    for (int s = 1; s <= slot; ++s) {
        quote.high = std::max(quote.high, priceOf(s));
        quote.low = std::min(quote.low, priceOf(s));
    }
}

// The change in percent over the last riseSpeedMinutes slots, or since slot 0 when fewer have
// passed: from 10.00 to 10.20 it is 2. A price of 0 at the start gives 0 instead of a division by
// zero.
template <typename PriceOf>
double riseSpeed(int slot, PriceOf priceOf)
{
    const double before = priceOf(std::max(0, slot - riseSpeedMinutes));
    return before > 0 ? roundedToCents((priceOf(slot) - before) / before * 100) : 0;
}

// The volume against the security's usual volume for the part of the day traded.
double volumeRatio(const SecurityDay& day, qint64 volume, int slot)
{
    // Slots count from 0, so slot + 1 minutes are on show. Halfway through the slots, a volume of
    // 600 against a daily average of 1,000 gives 600 / 500 = 1.2.
    const double usual = day.averageVolume * (slot + 1) / minuteSlotCount;
    return usual > 0 ? roundedToCents(double(volume) / usual) : 0;
}

// The outside part of the volume, the rest inside.
void setSides(QuoteSnapshot& quote, qint64 outside)
{
    // quote.volume must be set before this call, as the inside part is what the outside part
    // leaves of it.
    quote.outsideVolume = outside;
    quote.insideVolume = quote.volume - outside;
}

void setBook(QuoteSnapshot& quote, const OrderBook& book)
{
    quote.bids = book.bids;
    quote.asks = book.asks;
    quote.totalBidVolume = book.totalBidVolume;
    quote.totalAskVolume = book.totalAskVolume;
}

// Prices in whole price steps and returns in units of 10^-12, so that the sums
// are integers: the same on every platform, whatever the compiler fuses.
constexpr qint64 returnScale = 1'000'000'000'000;

// Sums the members of an index minute by minute into its day, one member
// after another.
class IndexDayBuilder {
public:
    // memberCount must equal the number of add() calls that follow, because finish() divides the
    // sum of the returns by it.
    IndexDayBuilder(double previousClose, int memberCount)
    {
        day_.previousClose = previousClose;
        day_.memberCount = memberCount;
    }

    void add(const Security& member, const DayPath& path)
    {
        const int ticks = ticksPerYuan(member);
        // The floor of 1 lets a member without circulating shares still count. With the same floor
        // on close it keeps baseSum_ above 0 once a member is added, and the division by close
        // defined.
        const qint64 weight = std::max<qint64>(1, member.circulatingShares);
        const qint64 close = std::max<qint64>(1, qRound64(path.previousClose() * ticks));
        // The sums need 128 bits: 10^11 shares at 10^5 price steps make 10^16, and a thousand such
        // members pass the 9.2 * 10^18 a qint64 can hold.
        baseSum_ += __int128(weight) * close;
        for (int slot = 0; slot < minuteSlotCount; ++slot) {
            const MinuteSlot& minute = path.minutes()[slot];
            const qint64 price = qRound64(minute.price * ticks);
            IndexDay::Minute& out = day_.minutes[slot];
            weightedSum_[slot] += __int128(weight) * price;
            // Scaled up before the division, which drops the remainder: a price of 1,010 steps on
            // a close of 1,000 adds 1.01 * 10^12.
            returnSum_[slot] += __int128(price) * returnScale / close;
            out.volume += minute.volume;
            out.amount += minute.amount;
            // Compared in whole price steps, so a price equal to the close counts as unchanged
            // without floating-point noise. Each member lands in one of the three counts, which
            // therefore add up to the members added.
            if (price > close)
                ++out.upCount;
            else if (price < close)
                ++out.downCount;
            else
                ++out.sameCount;
        }
    }

    IndexDay finish()
    {
        const double previousClose = day_.previousClose;
        const int members = day_.memberCount;
        for (int slot = 0; slot < minuteSlotCount; ++slot) {
            IndexDay::Minute& out = day_.minutes[slot];
            // Take closes of 1,000 steps, weights of 100 and 300, and the first member up to
            // 1,100: 410,000 / 400,000 = 1.025, so a previous close of 3,000 gives 3,075. Without
            // members baseSum_ is 0, and the level stays at the previous close.
            out.level = members == 0 ? previousClose
                                     : roundedToCents(previousClose * (double(weightedSum_[slot]) / double(baseSum_)));
            // The plain mean of the members' returns, whatever their weight: in the same example
            // (1.1 + 1.0) / 2 = 1.05 gives 3,150.
            out.equalWeighted = members == 0 ? previousClose
                                             : roundedToCents(previousClose * (double(returnSum_[slot]) /
                                                                               (double(returnScale) * double(members))));
            // Rounded once, after the last member, so that rounding errors do not add up member by
            // member.
            out.amount = roundedToCents(out.amount);
        }
        return day_;
    }

private:
    IndexDay day_;
    std::array<__int128, minuteSlotCount> weightedSum_{};
    std::array<__int128, minuteSlotCount> returnSum_{};
    __int128 baseSum_ = 0;
};

}  // namespace

quint32 quoteMoment(const MarketMoment& moment)
{
    switch (moment.phase) {
        case SessionPhase::LunchBreak:
            return 113000;
        case SessionPhase::Closed:
            return 150000;
        default:
            return momentNumber(moment.time.time());
    }
}

MarketQuotes::MarketQuotes(const Market& market)
    : market_(market), indexMembers_(IndexMembers::make(market.universe(), market.boards())), days_(market.seed())
{
}

MarketQuotes::~MarketQuotes() = default;

const Security* MarketQuotes::find(int marketType, QStringView code, QString* error) const
{
    if (const Security* security = market_.universe().find(marketType, code, error))
        return security;
    // Board indexes are looked up under the Shanghai index type alone; for other types the failed
    // universe lookup is the answer.
    if (marketType != market_type::shanghaiIndex)
        return nullptr;
    return findByCodeNumber(market_type::codeNumber(marketType, code));
}

// The universe is asked first, so its security wins should a board index have the same number.
const Security* MarketQuotes::findByCodeNumber(qint32 codeNumber) const
{
    if (const Security* security = market_.universe().findByCodeNumber(codeNumber))
        return security;
    return indexMembers_.findBoardIndex(codeNumber);
}

std::optional<QuoteSnapshot> MarketQuotes::snapshot(const Security& security, const MarketMoment& moment) const
{
    if (!moment.tradingDay.isValid())
        return std::nullopt;
    if (market_type::isIndex(security.marketType))
        return indexSnapshot(security, moment);
    return stockSnapshot(security, moment);
}

QuoteSnapshot MarketQuotes::stockSnapshot(const Security& security, const MarketMoment& moment) const
{
    // Holds the day for the whole call, as path points into it.
    const std::shared_ptr<const SecurityDay> day = days_.day(security, moment.tradingDay);
    const DayPath* path = &day->path;
    QuoteSnapshot quote;
    quote.moment = quoteMoment(moment);
    quote.previousClose = quote.last = path->previousClose();
    if (path->suspended() || moment.phase == SessionPhase::BeforeOpen)
        return quote;
    if (moment.phase == SessionPhase::CallAuction || !moment.minuteSlot) {
        // The auction's figures; from its match at 09:25 until the open they
        // are the opening price and volume.
        const AuctionFigures auction = day->auction.at(moment.time.time());
        quote.last = auction.price;
        quote.volume = auction.matchedVolume;
        quote.amount = auction.price * double(auction.matchedVolume);
        // While orders are still being matched there is no open, high, low or split into sides, so
        // those fields keep their defaults; the book gets a key of its own.
        if (moment.phase == SessionPhase::CallAuction) {
            setBook(quote, OrderBook::make(security, *path, quote.last, day->bookKey, auctionBookKey));
            return quote;
        }
        quote.open = quote.high = quote.low = path->open();
        setSides(quote, day->openingOutsideVolume);
        setBook(quote, OrderBook::make(security, *path, quote.last, day->bookKey, preOpenBookKey));
        return quote;
    }
    const int slot = *moment.minuteSlot;
    const auto& minutes = path->minutes();
    const auto priceOf = [&](int s) { return minutes[s].price; };
    quote.last = minutes[slot].price;
    quote.open = minutes.front().price;
    setHighAndLow(quote, slot, priceOf);
    quote.volume = minutes[slot].volume;
    quote.amount = minutes[slot].amount;
    // The day's total up to the slot before, so volume less lastVolume is what the current minute
    // traded.
    quote.lastVolume = slot > 0 ? minutes[slot - 1].volume : 0;
    setSides(quote, day->outsideVolume[std::size_t(slot)]);
    quote.riseSpeed = riseSpeed(slot, priceOf);
    quote.volumeRatio = volumeRatio(*day, quote.volume, slot);
    setBook(quote, OrderBook::make(security, *path, quote.last, day->bookKey, slot));
    return quote;
}

OrderBook MarketQuotes::minuteBook(const Security& security, QDate date, int slot) const
{
    const std::shared_ptr<const SecurityDay> day = days_.day(security, date);
    if (day->path.suspended())
        return {};
    // Takes the same price, book key and slot as stockSnapshot() passes for a minute after the
    // open. The two calls must change together, or the books would no longer match the snapshots.
    return OrderBook::make(security, day->path, day->path.minutes()[std::size_t(slot)].price, day->bookKey, slot);
}

QuoteSnapshot MarketQuotes::indexSnapshot(const Security& index, const MarketMoment& moment) const
{
    const std::shared_ptr<const IndexDay> day = indexDay(index, moment.tradingDay);
    QuoteSnapshot quote;
    quote.moment = quoteMoment(moment);
    quote.previousClose = quote.last = quote.equalWeighted = day->previousClose;
    // Before the first slot all members count as unchanged. An index without a slot stops here at
    // its previous close, without the auction figures a stock shows.
    quote.sameCount = day->memberCount;
    if (!moment.minuteSlot)
        return quote;
    const int slot = *moment.minuteSlot;
    const auto levelOf = [&](int s) { return day->minutes[s].level; };
    const IndexDay::Minute& minute = day->minutes[slot];
    quote.last = minute.level;
    quote.open = levelOf(0);
    setHighAndLow(quote, slot, levelOf);
    quote.volume = minute.volume;
    quote.amount = minute.amount;
    quote.lastVolume = slot > 0 ? day->minutes[slot - 1].volume : 0;
    quote.riseSpeed = riseSpeed(slot, levelOf);
    quote.upCount = minute.upCount;
    quote.downCount = minute.downCount;
    quote.sameCount = minute.sameCount;
    quote.equalWeighted = minute.equalWeighted;
    return quote;
}

// Made outside the lock: a thread that makes the same day meanwhile makes the
// same figures.
std::shared_ptr<const IndexDay> MarketQuotes::indexDay(const Security& index, QDate date) const
{
    const qint32 key = index.codeNumber();
    {
        std::lock_guard lock(indexDaysMutex_);
        const auto known = indexDays_.constFind(key);
        // One day is kept per index. A different date is made anew and takes its place, so callers
        // that alternate between two dates sum all the members each time.
        if (known != indexDays_.constEnd() && known->first == date)
            return known->second;
    }
    const std::vector<const Security*>& members = membersOf(index);
    // The starting level comes from the index's own path; the members decide how it moves from
    // there.
    IndexDayBuilder builder(days_.day(index, date)->path.previousClose(), int(members.size()));
    for (const Security* member : members)
        builder.add(*member, days_.day(*member, date)->path);
    auto made = std::make_shared<const IndexDay>(builder.finish());
    std::lock_guard lock(indexDaysMutex_);
    indexDays_.insert(key, {date, made});
    return made;
}

const std::vector<const Security*>& MarketQuotes::membersOf(const Security& index) const
{
    // Static, because the function returns a reference that must outlive the call. An empty list
    // makes an index day that stays flat at the previous close.
    static const std::vector<const Security*> noMembers;
    const std::vector<const Security*>* found = indexMembers_.membersOf(index.codeNumber());
    return found ? *found : noMembers;
}

// Made outside the lock, as an index's day is.
std::shared_ptr<const MembersScale> MarketQuotes::membersScale(const Security& index) const
{
    const qint32 key = index.codeNumber();
    {
        std::lock_guard lock(scalesMutex_);
        const auto known = scales_.constFind(key);
        // Tests for the key and not for the pointer: a null scale is stored too, so an index
        // without one is not tried again on every call.
        if (known != scales_.constEnd())
            return *known;
    }
    std::optional<MembersScale> scale = MembersScale::make(index, membersOf(index), market_.calendar(), market_.seed());
    auto made = scale ? std::make_shared<const MembersScale>(std::move(*scale)) : nullptr;
    std::lock_guard lock(scalesMutex_);
    scales_.insert(key, made);
    return made;
}

// Each member is walked once, for all the dates.
std::vector<IndexDay> MarketQuotes::pastIndexDays(const Security& index, const std::vector<QDate>& dates) const
{
    const std::vector<const Security*>& members = membersOf(index);
    std::vector<IndexDayBuilder> builders;
    builders.reserve(dates.size());
    // Paths are made directly here instead of through days_, which is kept for the day on show.
    // builders[i] belongs to dates[i] throughout.
    for (const QDate date : dates)
        builders.emplace_back(DayPath::make(index, date, market_.seed()).previousClose(), int(members.size()));
    for (const Security* member : members) {
        DayWalk walk(*member, market_.calendar(), market_.seed());
        // One walk serves all the dates by going on from each to the next, which is why they must
        // come oldest first.
        for (std::size_t i = 0; i < dates.size(); ++i) {
            // The stepping is done in the condition: it goes on until advance() returns false. The
            // date check below then tells whether the walk stands on the date asked for.
            while (walk.advance(dates[i])) {
            }
            // A date that is no trading day makes its own flat path.
            const bool walked = walk.day().date == dates[i];
            builders[i].add(*member, walked ? DayPath::make(*member, walk.day(), market_.seed())
                                            : DayPath::make(*member, dates[i], market_.seed()));
        }
    }
    std::vector<IndexDay> days;
    days.reserve(builders.size());
    // Finished in the order of dates, so the result lines up with them index by index.
    for (IndexDayBuilder& builder : builders)
        days.push_back(builder.finish());
    return days;
}

}  // namespace dataserver

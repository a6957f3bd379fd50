/*
 * Answers requests for the minute statistics of one stock or one Shanghai index on the current
 * trading day. The caller's thread checks the security, the service and the times and settles the
 * last minute slot; a worker then builds the list. Stock minutes join the order statistics with
 * the book of each minute. Index minutes add up the members' books, and those sums are kept for
 * the day, shared by the workers under a lock.
 */
#include "DataServer/l2stats/Level2MinuteService.h"

#include "DataServer/ResultCode.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/MarketQuotes.h"
#include "DataServer/market/MarketType.h"
#include "DataServer/market/level2/Level2Figures.h"
#include "DataServer/services/Level2Service.h"
#include "DataServer/services/SecurityRequest.h"

#include <algorithm>

namespace dataserver {

namespace {

using namespace security_request;

constexpr std::uint32_t minuteStatistics = 61052;
constexpr std::uint32_t indexMinuteStatistics = 61054;

// The volume-weighted price of a side's levels; 0 without orders.
double averagePrice(const std::array<BookLevel, bookDepth>& levels)
{
    double amount = 0;
    qint64 volume = 0;
    for (const BookLevel& level : levels) {
        // Each price counts by its volume: 100 shares at 10 and 300 at 12 make 4600 / 400 = 11.5.
        amount += level.price * double(level.volume);
        volume += level.volume;
    }
    return volume > 0 ? amount / double(volume) : 0;
}

qpl::TDFieldSet minuteEntry(int slot, const OrderStatistics& own, const OrderBook& book)
{
    static const qpl::FieldName time(u"Time"), buyLarge(u"BuyLargeOrder"), sellLarge(u"SelLargeOrder"),
        buyBig(u"BuyBigOrder"), sellBig(u"SelBigOrder"), buyMid(u"BuyMidOrder"), sellMid(u"SelMidOrder"),
        buyDiff(u"BuyDiff"), sellAverage(u"SelPriceAve"), buyAverage(u"BuyPriceAve"), sellAll(u"SelPriceAll"),
        buyAll(u"BuyPriceAll");
    const auto shares = [](const std::array<qint64, orderSizeCount>& sides, OrderSize size) {
        return double(sides[std::size_t(size)]);
    };
    const QTime end = minuteSlotTime(slot);
    qpl::TDFieldSet entry;
    // The time is written as hhmm, so 9:31 becomes 931.
    entry.AddUInt32(time, std::uint32_t(end.hour() * 100 + end.minute()));
    // Extra-large orders go out as "Large" and large ones as "Big", as in the day statistics;
    // small orders are not sent.
    entry.AddDecimal(buyLarge, shares(own.bought, OrderSize::ExtraLarge));
    entry.AddDecimal(sellLarge, shares(own.sold, OrderSize::ExtraLarge));
    entry.AddDecimal(buyBig, shares(own.bought, OrderSize::Large));
    entry.AddDecimal(sellBig, shares(own.sold, OrderSize::Large));
    entry.AddDecimal(buyMid, shares(own.bought, OrderSize::Medium));
    entry.AddDecimal(sellMid, shares(own.sold, OrderSize::Medium));
    entry.AddDecimal(buyDiff, double(own.mainNetVolume()));
    entry.AddDecimal(sellAverage, averagePrice(book.asks));
    entry.AddDecimal(buyAverage, averagePrice(book.bids));
    // Despite their names, these two fields hold volumes. They come from the book's own totals and
    // are not added up from the levels averaged above.
    entry.AddDecimal(sellAll, double(book.totalAskVolume));
    entry.AddDecimal(buyAll, double(book.totalBidVolume));
    return entry;
}

}  // namespace

// The index message is registered for Shanghai only.
std::vector<MessageKey> Level2MinuteService::keys()
{
    return {{level2_service::shanghai(), minuteStatistics}, {level2_service::shenzhen(), minuteStatistics},
            {level2_service::shanghai(), indexMinuteStatistics}};
}

Level2MinuteService::Level2MinuteService(const MarketQuotes& quotes, const Level2Figures& figures)
    : quotes_(quotes), figures_(figures)
{
    workers_.setMaxThreadCount(2);
}

qpl::TDFieldSet Level2MinuteService::handle(const MessageKey& key, Request& request)
{
    const qpl::TDFieldSet& asked = request.fields();
    const Security& security = *named(quotes_, asked, level2_service::codeSequence(), 1).front();
    const int type = security.marketType;
    const bool index = key.messageId == indexMinuteStatistics;
    // Null for a stock request, and also when the index has no member list; the check below
    // refuses the latter. From there on, members being set means an index request.
    const std::vector<const Security*>* members =
        index ? quotes_.indexMembers().membersOf(security.codeNumber()) : nullptr;
    const bool served = index ? type == market_type::shanghaiIndex && members
                              : !market_type::isIndex(type) && level2_service::servesExchangeOf(key.service, security);
    if (!served)
        refuse(ResultCode::NotFound,
               QStringLiteral("%1 has no level-2 minute statistics on %2").arg(security.code, key.text()));
    const std::optional<QTime> begin = timeOfDay(asked.GetUInt32(QStringLiteral("BeginTime")));
    const std::optional<QTime> end = timeOfDay(asked.GetUInt32(QStringLiteral("EndTime")));
    // Equal times are allowed.
    if (!begin || !end || *end < *begin)
        refuse(ResultCode::BadRequest, QStringLiteral("BeginTime and EndTime must be times hhmm in order"));
    const MarketMoment now = figures_.market().clock().now();
    if (!now.tradingDay.isValid())
        refuseNoTradingDay();
    // The earlier of the end asked for and the present minute: an end in slot 30 with the market
    // in slot 12 gives 12. If either has no slot the result is -1, which leads to an empty list.
    // Both lists start at slot 0.
    const int last = std::min(minuteSlotAt(*end).value_or(-1), now.minuteSlot.value_or(-1));
    // The day is copied, so the work stays on the trading day that was checked even if the clock
    // moves on. The security and the member list are only referred to and must outlast the work.
    workers_.start([this, &security, members, last, day = now.tradingDay, reply = request.defer()] {
        reply(answerOf([&] {
            qpl::TDFieldSet fields = successHead(security);
            if (members)
                fields.AddSequence(QStringLiteral("L2IndexRealMinItem"), indexMinutes(security, *members, day, last));
            else
                fields.AddSequence(QStringLiteral("L2RealMinInfos"), stockMinutes(security, day, last));
            return fields;
        }));
    });
    return {};
}

qpl::TDSequence Level2MinuteService::stockMinutes(const Security& security, QDate day, int last) const
{
    qpl::TDSequence minutes;
    // Returns early because slot -1 has no moment to ask the figures for.
    if (last < 0)
        return minutes;
    const std::vector<OrderStatistics> own = figures_.minutes(security, slotMoment(day, last));
    // The figures may hold fewer slots than asked for, so the list ends where they do.
    for (int slot = 0; slot <= last && std::size_t(slot) < own.size(); ++slot)
        minutes.AddEntry(minuteEntry(slot, own[std::size_t(slot)], quotes_.minuteBook(security, day, slot)));
    return minutes;
}

qpl::TDSequence Level2MinuteService::indexMinutes(const Security& index, const std::vector<const Security*>& members,
                                                  QDate day, int last) const
{
    static const qpl::FieldName sellAll(u"SelPriceAll"), buyAll(u"BuyPriceAll");
    qpl::TDSequence minutes;
    // Entries carry no time: their position in the list is the minute slot, counted from 0.
    for (const BookSides& sides : indexSides(index, members, day, last)) {
        qpl::TDFieldSet entry;
        entry.AddDecimal(sellAll, double(sides.asks));
        entry.AddDecimal(buyAll, double(sides.bids));
        minutes.AddEntry(entry);
    }
    return minutes;
}

// Summed under the lock: a worker that asks for the same index meanwhile
// wants the same minutes.
std::vector<Level2MinuteService::BookSides> Level2MinuteService::indexSides(
    const Security& index, const std::vector<const Security*>& members, QDate day, int last) const
{
    const std::lock_guard lock(indexMutex_);
    // Sums are kept for one day only; a request for another day drops those of all indexes.
    if (indexDay_ != day) {
        indexSides_.clear();
        indexDay_ = day;
    }
    // An index asked for the first time starts with an empty list here. The code number is enough
    // as a key because handle lets only Shanghai indexes through.
    std::vector<BookSides>& sides = indexSides_[index.codeNumber()];
    // Goes on where the last request stopped: with slots 0 to 2 held and last at 5, only 3, 4 and
    // 5 are summed. Position and slot must stay equal for this, so sums are added only at the end.
    for (int slot = int(sides.size()); slot <= last; ++slot) {
        BookSides sum;
        for (const Security* member : members) {
            const OrderBook book = quotes_.minuteBook(*member, day, slot);
            sum.asks += book.totalAskVolume;
            sum.bids += book.totalBidVolume;
        }
        sides.push_back(sum);
    }
    // More slots may be held than asked for, so only the first last + 1 are returned: 6 held and
    // last at 2 give 3, and last at -1 gives none. The result is a copy, which the caller can read
    // after the lock is released.
    return {sides.begin(), sides.begin() + std::max(0, last + 1)};
}

}  // namespace dataserver

/*
 * Ranks the shares of four market types by twelve measures and writes the leaders as fixed-size
 * binary records. sortDataFile settles which minute of which day counts, gathers a Standing for
 * each share of a type at that minute, and lets every ranking pick its ten leaders from the same
 * standings. A ranking is a title, a direction and a function that yields a value or leaves the
 * share out. The records are appended as they lie in memory, so the packed layout and the byte
 * order are part of the file format.
 */
#include "DataServer/files/SortDataFile.h"

#include "DataServer/files/CompanyAccounts.h"
#include "DataServer/market/DayPath.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/TradingCalendar.h"
#include "DataServer/market/Universe.h"

#include "classlib/Gbk.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <optional>
#include <vector>

namespace dataserver {
namespace {

static_assert(std::endian::native == std::endian::little, "the records are written in the machine's byte order");

constexpr int entriesPerList = 10;

#pragma pack(push, 1)
// Packed to 12 bytes. A list's unused entries stay all zero, because emptyList clears the record
// and fill writes only the places it has leaders for.
struct SortEntry {
    qint32 codeNumber;
    float price;
    float value;
};

struct SortList {
    char title[20];
    qint32 marketType;
    SortEntry entries[entriesPerList];
};
#pragma pack(pop)

// 20 title bytes + 4 for the market type + 10 entries of 12 bytes make 144. A new field or another
// entry count shifts every later record for the reader.
static_assert(sizeof(SortList) == 144);

// Where a security stands at one minute of its day.
struct Standing {
    const Security* security = nullptr;
    double previousClose = 0;
    double open = 0;
    double price = 0;
    double priceFiveMinutesAgo = 0;
    double high = 0;
    double low = 0;
    qint64 volume = 0;
    double amount = 0;
    std::optional<double> yearEps;  // yuan; none for a company without earnings
};

enum class Order { Highest, Lowest };

// The value function is a plain pointer, so the lambdas in the table cannot capture anything; all
// they need must be in the Standing. Returning nothing keeps a share out of that one list without
// touching the others.
struct SortRanking {
    const char16_t* title;
    Order order;
    std::optional<double> (*value)(const Standing&);
};

// A rise from 10 to 10.5 is percentOf(0.5, 10) = 5. The whole must not be zero.
double percentOf(double part, double whole)
{
    return part / whole * 100;
}

// The lists of every table, in the order the rankings board shows them.
const SortRanking rankings[] = {
    {u"今日涨幅排名", Order::Highest, [](const Standing& s) { return std::optional(percentOf(s.price - s.previousClose, s.previousClose)); }},
    {u"今日跌幅排名", Order::Lowest, [](const Standing& s) { return std::optional(percentOf(s.price - s.previousClose, s.previousClose)); }},
    {u"五分钟涨幅排名", Order::Highest, [](const Standing& s) { return std::optional(percentOf(s.price - s.priceFiveMinutesAgo, s.priceFiveMinutesAgo)); }},
    {u"五分钟跌幅排名", Order::Lowest, [](const Standing& s) { return std::optional(percentOf(s.price - s.priceFiveMinutesAgo, s.priceFiveMinutesAgo)); }},
    {u"今日总金额排名", Order::Highest, [](const Standing& s) { return std::optional(s.amount); }},
    {u"今日振幅排名", Order::Highest, [](const Standing& s) { return std::optional(percentOf(s.high - s.low, s.previousClose)); }},
    {u"今日成交量排名", Order::Highest, [](const Standing& s) { return std::optional(double(s.volume / 100)); }},
    {u"成交均价排名", Order::Highest, [](const Standing& s) {
             // The average price paid so far today; a share that has not traded yet has none and
             // is left out.
             return s.volume > 0 ? std::optional(s.amount / double(s.volume)) : std::nullopt; }},
    {u"市盈率最低排名", Order::Lowest, [](const Standing& s) {
             // Only positive earnings reach yearEps, so a loss-making company cannot take the lead
             // of this lowest-first list with a negative ratio.
             return s.yearEps ? std::optional(s.price / *s.yearEps) : std::nullopt; }},
    {u"今日换手率排名", Order::Highest, [](const Standing& s) {
             return s.security->circulatingShares > 0
                 ? std::optional(percentOf(double(s.volume), double(s.security->circulatingShares)))
                 : std::nullopt; }},
    {u"高点回落排名", Order::Highest, [](const Standing& s) { return std::optional(percentOf(s.high - s.price, s.previousClose)); }},
    {u"开盘涨幅排名", Order::Highest, [](const Standing& s) { return std::optional(percentOf(s.open - s.previousClose, s.previousClose)); }},
};
constexpr int listsPerTable = int(std::size(rankings));
// The number of rankings sets the file's size: 4 tables * 12 lists * 144 bytes = 6912.
static_assert(listsPerTable == 12);

// The four tables: Shanghai A, Shanghai B, Shenzhen A, Shenzhen B.
constexpr int tableMarketTypes[] = {10, 11, 0, 1};

// Takes the share's day path and reads it at one slot; nothing for a suspended share, which keeps
// it out of all lists. The slot must lie within the day's minutes.
std::optional<Standing> standingAt(const Market& market, const Security& security, QDate day, int slot)
{
    const DayPath path = DayPath::make(security, day, market.seed());
    if (path.suspended())
        return std::nullopt;
    const auto& minutes = path.minutes();
    // One past the slot, so the range includes the slot itself and no later minute; high and low
    // are the extremes seen up to then, not those of the whole day.
    const auto upToSlot = minutes.begin() + slot + 1;
    const auto [lowest, highest] = std::minmax_element(
        minutes.begin(), upToSlot, [](const MinuteSlot& a, const MinuteSlot& b) { return a.price < b.price; });
    Standing standing;
    standing.security = &security;
    standing.previousClose = path.previousClose();
    standing.open = path.open();
    standing.price = minutes[slot].price;
    // Early in the day there are no five earlier minutes: slot 3 is compared with slot 0, slot 30
    // with slot 25.
    standing.priceFiveMinutesAgo = minutes[std::max(0, slot - 5)].price;
    standing.high = highest->price;
    standing.low = lowest->price;
    standing.volume = minutes[slot].volume;
    standing.amount = minutes[slot].amount;
    if (const std::optional<CompanyAccounts> accounts = companyAccounts(market, security, day)) {
        // Earnings per share come in ten-thousandths of a yuan: 12500 becomes 1.25. Zero or less
        // leaves yearEps empty.
        const qint64 yearEps = annualisedEps(*accounts);
        if (yearEps > 0)
            standing.yearEps = double(yearEps) / 10000;
    }
    return standing;
}

// Each Standing points to a security owned by the market's universe, so the result must not
// outlive it.
std::vector<Standing> standingsOf(const Market& market, int marketType, QDate day, int slot)
{
    std::vector<Standing> standings;
    for (const Security& security : market.universe().securities()) {
        if (security.marketType != marketType)
            continue;
        if (std::optional<Standing> standing = standingAt(market, security, day, slot))
            standings.push_back(*standing);
    }
    return standings;
}

SortList emptyList(const SortRanking& ranking, int marketType)
{
    SortList list{};
    // Cut to 19 bytes so that at least one zero byte, left by the cleared record, ends the title.
    const QByteArray title = classlib::truncateGbk(classlib::toGbk(QStringView(ranking.title)), sizeof list.title - 1);
    std::memcpy(list.title, title.constData(), std::size_t(title.size()));
    list.marketType = marketType;
    return list;
}

// The leaders of one ranking; ties go to the lower code number, so the order
// never depends on the order of the universe.
void fill(SortList& list, const SortRanking& ranking, const std::vector<Standing>& standings)
{
    // Points into the standings passed to fill, which stay unchanged while the list is made.
    struct Ranked {
        double value;
        const Standing* standing;
    };
    std::vector<Ranked> ranked;
    for (const Standing& standing : standings) {
        if (const std::optional<double> value = ranking.value(standing))
            ranked.push_back({*value, &standing});
    }
    // Equal values always compare by ascending code number, also in the lowest-first lists; only
    // the value comparison turns with the order.
    const auto before = [order = ranking.order](const Ranked& a, const Ranked& b) {
        if (a.value != b.value)
            return order == Order::Highest ? a.value > b.value : a.value < b.value;
        return a.standing->security->codeNumber() < b.standing->security->codeNumber();
    };
    // With fewer than ten ranked shares all of them are leaders. Only the leaders are put in
    // order; the rest stay unsorted, since nothing reads them.
    const auto leadersEnd = ranked.begin() + std::min<std::ptrdiff_t>(entriesPerList, std::ssize(ranked));
    std::partial_sort(ranked.begin(), leadersEnd, ranked.end(), before);
    for (auto leader = ranked.begin(); leader != leadersEnd; ++leader) {
        SortEntry& entry = list.entries[leader - ranked.begin()];
        entry.codeNumber = leader->standing->security->codeNumber();
        entry.price = float(leader->standing->price);
        entry.value = float(leader->value);
    }
}

struct RankedMinute {
    QDate day;
    int slot = 0;
};

// The minute whose standings the rankings show: the moment's, and before the
// open, in the call auction too, the last trading day's close. None outside
// the calendar.
std::optional<RankedMinute> rankedMinute(const Market& market, const MarketMoment& moment)
{
    if (!moment.tradingDay.isValid())
        return std::nullopt;
    // A slot outside the day is pulled to its first or last minute, so it can index the minutes
    // safely in standingAt.
    if (moment.minuteSlot)
        return RankedMinute{moment.tradingDay, std::clamp(*moment.minuteSlot, 0, minuteSlotCount - 1)};
    // The calendar's first trading day has no day before it, so before its open there is nothing
    // to rank.
    const std::optional<QDate> before = market.calendar().previousTradingDay(moment.tradingDay);
    if (!before)
        return std::nullopt;
    return RankedMinute{*before, minuteSlotCount - 1};
}

}  // namespace

QByteArray sortDataFile(const Market& market, const MarketMoment& moment)
{
    const std::optional<RankedMinute> minute = rankedMinute(market, moment);
    QByteArray bytes;
    for (const int marketType : tableMarketTypes) {
        std::vector<Standing> standings;
        // Without a minute the standings stay empty, yet every list is still written with its
        // title and market type, so the file keeps its size.
        if (minute)
            standings = standingsOf(market, marketType, minute->day, minute->slot);
        for (const SortRanking& ranking : rankings) {
            SortList list = emptyList(ranking, marketType);
            fill(list, ranking, standings);
            bytes.append(reinterpret_cast<const char*>(&list), sizeof list);
        }
    }
    return bytes;
}

}  // namespace dataserver

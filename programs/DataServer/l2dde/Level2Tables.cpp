/*
 * Makes the rows of the DDE and big-order tables for one market moment, sorts them and writes them
 * as replies. A page goes from replyOf through sorted, which gathers the members' rows, orders
 * them and remembers the list, and is then cut to the slice asked for; a list of codes takes its
 * rows directly. row makes each security's row once per round and the sorted lists point to it, so
 * rows must keep their addresses while others are added. The two column tables tie a column id to
 * one figure, used both for sorting and for the field that entry writes, so the two cannot drift
 * apart.
 */
#include "DataServer/l2dde/Level2Tables.h"

#include "DataServer/ResultCode.h"
#include "DataServer/market/MarketQuotes.h"
#include "DataServer/market/QuotePages.h"
#include "DataServer/market/TradingSession.h"
#include "DataServer/market/Universe.h"
#include "DataServer/services/QuoteFields.h"
#include "DataServer/services/SecurityRequest.h"
#include "DataServer/services/SortedPage.h"

#include <algorithm>
#include <span>

namespace dataserver {
namespace {

using Figure = double (*)(const Level2TableRow&);

// A column of a table: its id, and the figure it shows and sorts by; the
// code and name columns have none.
struct Column {
    quint32 id;
    Figure figure;
};

// The ids are what a request names as its sort column; those left out, such as 8, 9, 17 and 19,
// are not columns and isColumn rejects them. The buy and sell figures are fractions turned into
// percent, so 0.125 shows as 12.5, and the counts become double only to fit Figure.
constexpr Column ddeColumns[] = {
    {1, nullptr},
    {2, nullptr},
    {3, [](const Level2TableRow& row) { return row.price; }},
    {4, [](const Level2TableRow& row) { return row.changePercent; }},
    {5, [](const Level2TableRow& row) { return row.dde.ddx; }},
    {6, [](const Level2TableRow& row) { return row.dde.ddy; }},
    {7, [](const Level2TableRow& row) { return row.dde.ddz; }},
    {10, [](const Level2TableRow& row) { return double(row.dde.up10); }},
    {11, [](const Level2TableRow& row) { return double(row.dde.upDays); }},
    {12, [](const Level2TableRow& row) { return row.dde.lagerBuy * 100; }},
    {13, [](const Level2TableRow& row) { return row.dde.bigBuy * 100; }},
    {14, [](const Level2TableRow& row) { return row.dde.lagerSell * 100; }},
    {15, [](const Level2TableRow& row) { return row.dde.bigSell * 100; }},
    {16, [](const Level2TableRow& row) { return row.dde.ddx5; }},
    {18, [](const Level2TableRow& row) { return row.dde.ddx10; }},
    {20, [](const Level2TableRow& row) { return row.dde.ddx20; }},
};
// Must be the id of an entry without a figure, because sortRows looks at the figure first; the
// other such entry is then sorted by name.
constexpr quint32 ddeCodeColumn = 1;

// Ids mean different things in the two tables: 4 is the day's change in the DDE table but the
// turnover here, so an id is of use only together with its table.
constexpr Column bigOrderColumns[] = {
    {1, [](const Level2TableRow& row) { return row.changePercent; }},
    {2, [](const Level2TableRow& row) { return row.changePercent5; }},
    {3, [](const Level2TableRow& row) { return row.price; }},
    {4, [](const Level2TableRow& row) { return row.turnover; }},
    {5, [](const Level2TableRow& row) { return row.turnover5; }},
    {6, [](const Level2TableRow& row) { return row.kineticEnergy[0]; }},
    {7, [](const Level2TableRow& row) { return row.kineticEnergy[1]; }},
    {8, [](const Level2TableRow& row) { return row.kineticEnergy[2]; }},
    {9, [](const Level2TableRow& row) { return row.kineticEnergy[3]; }},
    {10, [](const Level2TableRow& row) { return row.kineticEnergy[4]; }},
    {11, [](const Level2TableRow& row) { return double(row.buyingDays); }},
    {12, [](const Level2TableRow& row) { return row.lateMove; }},
    {13, [](const Level2TableRow& row) { return row.bigBuyPercent; }},
    {14, [](const Level2TableRow& row) { return row.bigSellPercent; }},
    {15, nullptr},
    {16, nullptr},
};
constexpr quint32 bigOrderCodeColumn = 15;

std::span<const Column> columnsOf(Level2Table table)
{
    return table == Level2Table::Dde ? std::span<const Column>(ddeColumns) : std::span<const Column>(bigOrderColumns);
}

// Null for an unknown id. sortRows and entry dereference the result unchecked, so they need ids
// that are in the table.
const Column* columnOf(Level2Table table, quint32 id)
{
    const std::span<const Column> columns = columnsOf(table);
    const auto found = std::find_if(columns.begin(), columns.end(), [id](const Column& c) { return c.id == id; });
    return found == columns.end() ? nullptr : &*found;
}

// Rows of equal value follow their code numbers.
void sortRows(std::vector<const Level2TableRow*>& rows, Level2Table table, const SortedPage& page)
{
    // The column must have passed isColumn for this table, as viewOf has it checked when it reads
    // the page.
    const Figure figure = columnOf(table, page.column)->figure;
    const quint32 codeColumn = table == Level2Table::Dde ? ddeCodeColumn : bigOrderCodeColumn;
    const auto order = [&](const Level2TableRow& a, const Level2TableRow& b) {
        if (figure)
            return figure(a) < figure(b) ? -1 : figure(b) < figure(a) ? 1 : 0;
        // Calls all rows equal, which leaves the order to the code numbers compared below.
        if (page.column == codeColumn)
            return 0;
        return a.security->name.compare(b.security->name);
    };
    std::stable_sort(rows.begin(), rows.end(), [&](const Level2TableRow* a, const Level2TableRow* b) {
        const int byColumn = order(*a, *b);
        if (byColumn != 0)
            return page.descending ? byColumn > 0 : byColumn < 0;
        // Only the code column itself turns the codes round. With any other column ties stay
        // ascending: 600000 comes before 600036 at an equal change, whether the page ascends or
        // descends.
        return page.descending && page.column == codeColumn
                   ? a->security->codeNumber() > b->security->codeNumber()
                   : a->security->codeNumber() < b->security->codeNumber();
    });
}

// The main force's net volume of the last days of days against their volume, in percent.
double netPercent(std::span<const Level2Day> days, std::size_t last)
{
    // A ratio of sums, not a mean of daily ratios: net 10 of 100 and 90 of 300 give 100 of 400,
    // that is 25, where the mean would be 20.
    qint64 net = 0;
    qint64 volume = 0;
    // A security with fewer days than asked for uses those it has; last() must not be given more
    // than the span holds.
    for (const Level2Day& day : days.last(std::min(last, days.size()))) {
        net += day.orders.mainNetVolume();
        volume += day.orders.volume();
    }
    return volume > 0 ? double(net) / double(volume) * 100 : 0;
}

double percentOf(qint64 part, qint64 whole)
{
    // Without volume or shares the result is 0 instead of a division by zero, as on a day before
    // its first trade.
    return whole > 0 ? double(part) / double(whole) * 100 : 0;
}

qint64 bigShares(const std::array<qint64, orderSizeCount>& shares)
{
    return shares[std::size_t(OrderSize::Large)] + shares[std::size_t(OrderSize::ExtraLarge)];
}

}  // namespace

namespace level2_tables {

// Used in two ways: viewOf refuses a named code that fails it, while sorted passes over such a
// member of a page.
bool hasRows(int marketType)
{
    return marketType == 0 || marketType == 1 || marketType == 10 || marketType == 11;
}

bool isColumn(Level2Table table, quint32 column)
{
    return columnOf(table, column) != nullptr;
}

}  // namespace level2_tables

qpl::TDFieldSet Level2TableRow::entry(Level2Table table) const
{
    qpl::TDFieldSet fields = security_request::codeFields(*security);
    const auto add = [&](const char* name, quint32 column) {
        // The column given must have a figure, so the code and name columns cannot be added this
        // way; codeFields has written the security's own fields already.
        fields.AddDecimal(QString::fromLatin1(name), columnOf(table, column)->figure(*this));
    };
    if (table == Level2Table::Dde) {
        add("Price", 3);
        add("DeltaPercent", 4);
        add("DDX", 5);
        add("DDY", 6);
        add("DDZ", 7);
        add("DDX5", 16);
        add("DDX10", 18);
        add("DDX20", 20);
        add("Up10", 10);
        // Written as an integer, past the column's figure, which is a double for sorting only.
        fields.AddUInt32(QStringLiteral("UpDays"), quint32(dde.upDays));
        add("LagerBuy", 12);
        add("BigBuy", 13);
        add("LagerSell", 14);
        add("BigSell", 15);
        return fields;
    }
    add("DeltaPercent", 1);
    add("DeltaPercent5", 2);
    add("Price", 3);
    add("ChangeRate", 4);
    add("ChangeRate5", 5);
    add("BigOrderKineticEnergy", 6);
    add("BigOrderKineticEnergy2", 7);
    add("BigOrderKineticEnergy3", 8);
    add("BigOrderKineticEnergy5", 9);
    add("BigOrderKineticEnergy10", 10);
    add("ForBuying", 11);
    // Holds lateMove, a percentage of the day's volume, and not a number of days.
    add("DayOfIncremental", 12);
    add("BuyBigOrderPercent", 13);
    add("SelBigOrderPercent", 14);
    return fields;
}

const Level2TableRow& Level2TableRound::row(const Security& security)
{
    // make runs before the insertion, so a security it refuses leaves no entry behind.
    auto found = rows_.find(security.codeNumber());
    if (found == rows_.end())
        found = rows_.emplace(security.codeNumber(), make(security)).first;
    return found->second;
}

Level2TableRow Level2TableRound::make(const Security& security) const
{
    // One security without a snapshot refuses the whole reply it was wanted for.
    const std::optional<QuoteSnapshot> quote = quotes_.snapshot(security, moment_);
    if (!quote)
        refuseNoTradingDay();
    Level2TableRow row;
    row.security = &security;
    row.price = quote->last;
    row.changePercent = quote_fields::changePercent(*quote);
    row.turnover = quote_fields::turnoverPercent(security, *quote);

    const std::vector<Level2Day> days = figures_.recent(security, moment_);
    // The days run from oldest to newest with today last. There must be at least one, or the size
    // less 1 would wrap round.
    const std::span<const Level2Day> past(days.data(), days.size() - 1);
    const Level2Day& today = days.back();
    row.dde = ddeOf(days, security.circulatingShares);
    // On the closes of the days before, whatever the prices of the day are
    // based on: the previous close may be adjusted for rights.
    row.changePercent5 = row.changePercent;
    // Chains today's change onto yesterday's close over the close five days back: from 1000 to
    // 1100 with 2 percent today gives 1.02 * 1.1 - 1, or 12.2 percent. With fewer than five past
    // days the day's own change stands.
    if (past.size() >= 5 && past[past.size() - 5].close > 0)
        row.changePercent5 = ((1 + row.changePercent / 100) * double(past.back().close)
                                  / double(past[past.size() - 5].close) - 1) * 100;
    qint64 volume5 = 0;
    // Today counts as one of the five days, unlike in the five-day change above, which needs five
    // closes before it.
    for (const Level2Day& day : std::span(days).last(std::min<std::size_t>(5, days.size())))
        volume5 += day.orders.volume();
    row.turnover5 = percentOf(volume5, security.circulatingShares);
    // Numbers of days ending with today, in the order of the big-order columns 6 to 10; changing
    // one changes what its column and field show.
    const std::size_t spans[] = {1, 2, 3, 5, 10};
    for (std::size_t i = 0; i < std::size(spans); ++i)
        row.kineticEnergy[i] = netPercent(days, spans[i]);
    // A day that has not traded yet neither ends nor extends the run.
    const std::size_t traded = today.orders.volume() > 0 ? days.size() : days.size() - 1;
    // Counts back from the newest traded day and stops at the first whose net volume is not above
    // 0: nets of 5, -2, 3 and 1 give 2.
    for (std::size_t i = traded; i > 0 && days[i - 1].orders.mainNetVolume() > 0; --i)
        ++row.buyingDays;
    const std::optional<int> lateFrom = minuteSlotAt(QTime(14, 30));
    // Before 14:30, or without a minute slot, there is no late trading to measure and lateMove
    // keeps its initial value.
    if (moment_.minuteSlot && *moment_.minuteSlot >= *lateFrom) {
        MarketMoment beforeLate = moment_;
        beforeLate.minuteSlot = *lateFrom - 1;
        // The net volume up to the slot before 14:30; what came after is today's less this. With
        // 300 then, 500 now and a volume of 4000 the move is 200 of 4000, or 5 percent. The
        // divisor is the whole day's volume, not the late part.
        const qint64 before = figures_.now(security, beforeLate).orders.mainNetVolume();
        row.lateMove = percentOf(today.orders.mainNetVolume() - before, today.orders.volume());
    }
    row.bigBuyPercent = percentOf(bigShares(today.orders.bought), today.orders.volume());
    row.bigSellPercent = percentOf(bigShares(today.orders.sold), today.orders.volume());
    return row;
}

const std::vector<const Level2TableRow*>& Level2TableRound::sorted(Level2Table table, const SortedPage& page)
{
    // The table belongs in the key because the same column id sorts by another figure in the other
    // table.
    const QString key = QString::number(int(table)) + u'|' + page.sortKey();
    if (const auto known = sorted_.constFind(key); known != sorted_.cend())
        return *known;
    QString error;
    const std::optional<std::vector<const Security*>> members =
        quotePageMembers(quotes_, page.parentId, page.boardId, &error);
    if (!members)
        refuse(ResultCode::NotFound, error);
    std::vector<const Level2TableRow*> rows;
    // Left out before sorting, so the positions of a page count only securities that have a row.
    for (const Security* security : *members)
        if (level2_tables::hasRows(security->marketType))
            rows.push_back(&row(*security));
    sortRows(rows, table, page);
    return *sorted_.insert(key, std::move(rows));
}

namespace {

qpl::TDFieldSet replyOfRows(Level2Table table, std::span<const Level2TableRow* const> rows)
{
    qpl::TDSequence list;
    for (const Level2TableRow* row : rows)
        list.AddEntry(row->entry(table));
    qpl::TDFieldSet reply;
    // Rows that could be made carry 0 here, and pushRound publishes only replies with that value.
    // The list is added even when empty, which is what emptyReply relies on.
    reply.AddUInt32(QStringLiteral("ErrCode"), 0);
    reply.AddSequence(table == Level2Table::Dde ? QStringLiteral("DDEL2_DataList")
                                                : QStringLiteral("BigOrderAnalysis_DataList"),
                      list);
    return reply;
}

}  // namespace

qpl::TDFieldSet level2_tables::emptyReply(Level2Table table)
{
    return replyOfRows(table, {});
}

qpl::TDFieldSet Level2TableRound::replyOf(Level2Table table, const SortedPage& page)
{
    const std::vector<const Level2TableRow*>& rows = sorted(table, page);
    // The half-open range first to last must lie within the rows. The whole board is sorted first,
    // but only these rows are turned into fields.
    const auto [first, last] = page.slice(rows.size());
    return replyOfRows(table, std::span(rows).subspan(first, last - first));
}

qpl::TDFieldSet Level2TableRound::replyOf(Level2Table table, const std::vector<const Security*>& securities)
{
    std::vector<const Level2TableRow*> rows;
    rows.reserve(securities.size());
    // Keeps the order of the request, without sorting, and shares the rows with any page of the
    // same round.
    for (const Security* security : securities)
        rows.push_back(&row(*security));
    return replyOfRows(table, rows);
}

}  // namespace dataserver

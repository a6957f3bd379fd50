/*
 * Turns a client's sort request into one slice of a quote table. A SortedPage is read from the
 * request's fields; a SortRound then gathers the securities of its board with their snapshots and
 * keeps them under the page's sortKey. Only as many leading rows are put in order as the pages
 * asked for so far need, so a later page extends the ordered part instead of sorting afresh. Rows
 * are pointers into what the round and the market hold, so the reply must be built while the round
 * lives.
 */
#include "DataServer/services/SortedPage.h"

#include "DataServer/market/MarketQuotes.h"
#include "DataServer/market/MarketType.h"
#include "DataServer/market/QuotePages.h"
#include "DataServer/services/QuoteFields.h"

#include <algorithm>
#include <limits>
#include <span>
#include <vector>

namespace dataserver {
namespace {

using Row = SortRound::Row;

// The value a column sorts by; columns the market has no figure for sort by 0,
// so by code.
double columnValue(quint32 column, const Security& security, const QuoteSnapshot& quote)
{
    // Every figure becomes a double, so that one comparison serves all numeric columns.
    switch (column) {
        case 101: return security.codeNumber();
        case 103: return quote_fields::changePercent(quote);
        case 104: return quote.previousClose;
        case 105: return quote.open;
        case 106: return quote.last;
        case 107: return double(quote.volume);
        case 108: return quote_fields::change(quote);
        case 109: return quote_fields::turnoverPercent(security, quote);
        case 110: return quote.high;
        case 111: return quote.low;
        case 112: return double(quote.volume - quote.lastVolume);
        case 113: return quote.amount;
        case 114: return quote.bids[0].price;
        case 115: return double(quote.bids[0].volume);
        case 116: return quote.asks[0].price;
        case 117: return double(quote.asks[0].volume);
        case 119: return double(security.circulatingShares);
        case 121: return double(quote.outsideVolume);
        case 122: return double(quote.insideVolume);
        case 123: return quote.upCount;
        case 124: return quote.sameCount;
        case 125: return quote.downCount;
        case 126:
        case 129: return quote_fields::circulatingValue(security, quote);
        case 127: return quote.riseSpeed;
        case 128: return quote.volumeRatio;
        // Also reached by a column that a caller's own isColumn accepts but this switch does not
        // list. Equal values leave the order to the code numbers.
        default: return 0;  // 118 earnings, 120 price-earnings, 130 price-to-book, 131 rating
    }
}

// The one column compared as text: sortKeys gives it the value 0 and the comparison reads the name
// through the row.
constexpr quint32 nameColumn = 102;

// What a row sorts by, worked out once per sort: its column's value (or name)
// and, between equal values, its code number.
struct SortKey {
    // Points into the vector being sorted, which must not change until sortRows has copied the
    // rows out.
    const Row* row;
    double value;
    qint32 codeNumber;
};

std::vector<SortKey> sortKeys(std::span<const Row> rows, quint32 column)
{
    std::vector<SortKey> keys;
    keys.reserve(rows.size());
    // Taken by reference because the key keeps the row's address; a copy would be gone after its
    // turn of the loop.
    for (const Row& row : rows)
        keys.push_back({&row, column == nameColumn ? 0 : columnValue(column, *row.security, *row.quote),
                        row.security->codeNumber()});
    return keys;
}

// Puts rows [from, to) in order, rows [0, from) being in order already and
// before all others; the rows after to follow in any order.
void sortRows(std::vector<Row>& rows, std::size_t from, std::size_t to, quint32 column, bool descending)
{
    // Sorting small keys rather than rows means columnValue runs once a row, not once a
    // comparison.
    const auto compare = [&](const SortKey& a, const SortKey& b) {
        if (column == nameColumn) {
            const int order = a.row->security->name.compare(b.row->security->name);
            if (order != 0)
                return descending ? order > 0 : order < 0;
        } else if (a.value != b.value) {
            return descending ? a.value > b.value : a.value < b.value;
        }
        // Ties go by ascending code number in both directions, so a descending table is not the
        // ascending one reversed. With distinct code numbers no two rows tie, so sorting in stages
        // gives the same order as sorting at once and neighbouring pages neither repeat nor skip a
        // row.
        return a.codeNumber < b.codeNumber;
    };
    // The rows before from need no keys, as none of the others belongs ahead of them. With 100
    // rows, from 20 and to 40, 80 keys are made, the first 20 of them are put in order and the
    // other 60 follow as they fall.
    std::vector<SortKey> keys = sortKeys(std::span(rows).subspan(from), column);
    if (to == rows.size())
        std::sort(keys.begin(), keys.end(), compare);
    else
        std::partial_sort(keys.begin(), keys.begin() + std::ptrdiff_t(to - from), keys.end(), compare);
    // Built beside the old vector, since the keys still point into that one; it is replaced only
    // after the last key is read. The keys past to are copied as well, so no row is lost.
    std::vector<Row> ordered(rows.begin(), rows.begin() + std::ptrdiff_t(from));
    ordered.reserve(rows.size());
    for (const SortKey& key : keys)
        ordered.push_back(*key.row);
    rows = std::move(ordered);
}

}  // namespace

std::optional<SortedPage> SortedPage::fromRequest(const qpl::TDFieldSet& request, QString* error)
{
    return fromRequest(request, [](quint32 column) { return column >= firstColumn && column <= lastColumn; }, error);
}

std::optional<SortedPage> SortedPage::fromRequest(const qpl::TDFieldSet& request,
                                                  const std::function<bool(quint32)>& isColumn, QString* error)
{
    SortedPage page;
    page.column = request.GetUInt32(QStringLiteral("ColID"));
    page.parentId = request.GetUInt32(QStringLiteral("PID"));
    page.boardId = request.GetAscii(QStringLiteral("CID"));
    // A position of 0 counts as 1, which keeps the unsigned fromPosition - 1 from wrapping round
    // in rows and slice.
    page.fromPosition = std::max<quint32>(1, request.GetUInt32(QStringLiteral("FromPos")));
    page.rowCount = request.GetUInt32(QStringLiteral("CurStockCount"));
    page.descending = request.GetUInt32(QStringLiteral("UpDown")) == 2;
    // Checked after all fields are read, so a missing field throws even when the column is unknown
    // too.
    if (!isColumn(page.column)) {
        if (error)
            *error = QStringLiteral("no sort column %1").arg(page.column);
        return std::nullopt;
    }
    return page;
}

// Adds the slice to the sort key: column 103, parent 5, board X, descending, 20 rows from position
// 21 gives "103|5|X|2|21|20".
QString SortedPage::itemKey() const
{
    // Joined, not filled in: the board id is the client's text.
    return sortKey() + u'|' + QString::number(fromPosition) + u'|' + QString::number(rowCount);
}

// Leaves out position and row count, so that SortRound finds one ordering for all slices of a
// table. Whatever value other than 2 the request sent, ascending is written as 1.
QString SortedPage::sortKey() const
{
    return QString::number(column) + u'|' + QString::number(parentId) + u'|' + boardId + u'|'
           + QString::number(descending ? 2 : 1);
}

std::optional<qpl::TDFieldSet> SortedPage::rows(const MarketQuotes& quotes, const MarketMoment& moment,
                                                QString* error) const
{
    // A round for this one reply; callers with several pages of one moment pass their own to share
    // its work.
    SortRound round(quotes, moment);
    return rows(round, error);
}

std::optional<qpl::TDFieldSet> SortedPage::rows(SortRound& round, QString* error) const
{
    // Asks for order up to the end of the slice only: position 21 with 20 rows needs the first 40.
    const std::vector<Row>* sorted = round.sortedFirst(*this, std::size_t(fromPosition - 1) + rowCount, error);
    if (!sorted)
        return std::nullopt;
    const std::vector<Row>& rows = *sorted;
    // Judged by the whole table, including rows not yet in order, so each slice of it gets the
    // same kind of list. An empty table counts as stocks.
    const bool indexPage = !rows.empty() && std::all_of(rows.begin(), rows.end(), [](const Row& row) {
        return market_type::isIndex(row.security->marketType);
    });
    const auto [first, last] = slice(rows.size());
    qpl::TDSequence list;
    for (std::size_t i = first; i < last; ++i)
        list.AddEntry(indexPage ? quote_fields::indexSortRow(*rows[i].security, *rows[i].quote)
                                : quote_fields::stockSortRow(*rows[i].security, *rows[i].quote));
    qpl::TDFieldSet reply;
    reply.AddUInt32(QStringLiteral("ErrCode"), 0);
    reply.AddSequence(indexPage ? QStringLiteral("IndexGridDataList") : QStringLiteral("StockGridDataList"), list);
    return reply;
}

// Both ends are held to count. With 30 rows and 20 to a page, position 21 gives [20, 30) and
// position 41 gives the empty [30, 30).
std::pair<std::size_t, std::size_t> SortedPage::slice(std::size_t count) const
{
    const std::size_t first = std::min<std::size_t>(fromPosition - 1, count);
    return {first, std::min<std::size_t>(first + rowCount, count)};
}

const std::vector<Row>* SortRound::sorted(const SortedPage& page, QString* error)
{
    // sortedFirst cuts this down to the number of rows there are.
    return sortedFirst(page, std::numeric_limits<std::size_t>::max(), error);
}

const std::vector<Row>* SortRound::sortedFirst(const SortedPage& page, std::size_t count, QString* error)
{
    const QString key = page.sortKey();
    auto known = sorted_.find(key);
    if (known == sorted_.end()) {
        // A failure is not stored, so the next call for the page tries again.
        std::optional<std::vector<Row>> rows = rowsOf(page, error);
        if (!rows)
            return nullptr;
        known = sorted_.emplace(key, Ordering{std::move(*rows), 0});
    }
    // Lives in the hash, which may move its values as it grows, and sortRows replaces its rows;
    // hence the result is good only until the next call.
    Ordering& ordering = *known;
    const std::size_t wanted = std::min(count, ordering.rows.size());
    // The ordered part only grows. After a call for 40 rows, one for 20 returns without sorting.
    if (wanted > ordering.ordered) {
        sortRows(ordering.rows, ordering.ordered, wanted, page.column, page.descending);
        ordering.ordered = wanted;
    }
    return &ordering.rows;
}

std::optional<std::vector<Row>> SortRound::rowsOf(const SortedPage& page, QString* error)
{
    const std::optional<std::vector<const Security*>> members =
        quotePageMembers(quotes_, page.parentId, page.boardId, error);
    if (!members)
        return std::nullopt;
    std::vector<Row> rows;
    rows.reserve(members->size());
    for (const Security* security : *members) {
        const QuoteSnapshot* quote = snapshot(*security);
        // One security without a snapshot fails the whole page, rather than leaving a gap in it.
        if (!quote) {
            if (error)
                *error = QStringLiteral("the market has no trading day at %1").arg(moment_.time.toString(Qt::ISODate));
            return std::nullopt;
        }
        rows.push_back({security, quote});
    }
    return rows;
}

// A missing snapshot is remembered as an empty optional, so it is not drawn again either.
const QuoteSnapshot* SortRound::snapshot(const Security& security)
{
    const qint32 codeNumber = security.codeNumber();
    auto known = snapshots_.find(codeNumber);
    if (known == snapshots_.end())
        known = snapshots_.emplace(codeNumber, quotes_.snapshot(security, moment_)).first;
    return known->second.has_value() ? &*known->second : nullptr;
}

}  // namespace dataserver

#include "DataServer/services/SortedPage.h"

#include "DataServer/market/MarketQuotes.h"
#include "DataServer/market/MarketType.h"
#include "DataServer/market/QuotePages.h"
#include "DataServer/services/QuoteFields.h"

#include <algorithm>
#include <vector>

namespace dataserver {
namespace {

using Row = SortRound::Row;

// The value a column sorts by; columns the market has no figure for sort by 0,
// so by code.
double columnValue(quint32 column, const Security& security, const QuoteSnapshot& quote)
{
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
        case 121: return double(quote.totalBidVolume);
        case 122: return double(quote.totalAskVolume);
        case 123: return quote.upCount;
        case 124: return quote.sameCount;
        case 125: return quote.downCount;
        case 126:
        case 129: return quote_fields::circulatingValue(security, quote);
        case 127: return quote.riseSpeed;
        case 128: return quote.volumeRatio;
        default: return 0;  // 118 earnings, 120 price-earnings, 130 price-to-book, 131 rating
    }
}

constexpr quint32 nameColumn = 102;

void sortRows(std::vector<Row>& rows, quint32 column, bool descending)
{
    const auto byCode = [](const Row& a, const Row& b) { return a.security->codeNumber() < b.security->codeNumber(); };
    const auto compare = [&](const Row& a, const Row& b) {
        if (column == nameColumn) {
            const int order = a.security->name.compare(b.security->name);
            return order != 0 ? (descending ? order > 0 : order < 0) : byCode(a, b);
        }
        const double valueA = columnValue(column, *a.security, a.quote);
        const double valueB = columnValue(column, *b.security, b.quote);
        if (valueA != valueB)
            return descending ? valueA > valueB : valueA < valueB;
        return byCode(a, b);
    };
    std::sort(rows.begin(), rows.end(), compare);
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
    page.fromPosition = std::max<quint32>(1, request.GetUInt32(QStringLiteral("FromPos")));
    page.rowCount = request.GetUInt32(QStringLiteral("CurStockCount"));
    page.descending = request.GetUInt32(QStringLiteral("UpDown")) == 2;
    if (!isColumn(page.column)) {
        if (error)
            *error = QStringLiteral("no sort column %1").arg(page.column);
        return std::nullopt;
    }
    return page;
}

QString SortedPage::itemKey() const
{
    // Joined, not filled in: the board id is the client's text.
    return sortKey() + u'|' + QString::number(fromPosition) + u'|' + QString::number(rowCount);
}

QString SortedPage::sortKey() const
{
    return QString::number(column) + u'|' + QString::number(parentId) + u'|' + boardId + u'|'
           + QString::number(descending ? 2 : 1);
}

std::optional<qpl::TDFieldSet> SortedPage::rows(const MarketQuotes& quotes, const MarketMoment& moment,
                                                QString* error) const
{
    SortRound round(quotes, moment);
    return rows(round, error);
}

std::optional<qpl::TDFieldSet> SortedPage::rows(SortRound& round, QString* error) const
{
    const std::vector<Row>* sorted = round.sorted(*this, error);
    if (!sorted)
        return std::nullopt;
    const std::vector<Row>& rows = *sorted;
    const bool indexPage = !rows.empty() && std::all_of(rows.begin(), rows.end(), [](const Row& row) {
        return market_type::isIndex(row.security->marketType);
    });
    const auto [first, last] = slice(rows.size());
    qpl::TDSequence list;
    for (std::size_t i = first; i < last; ++i)
        list.AddEntry(indexPage ? quote_fields::indexSortRow(*rows[i].security, rows[i].quote)
                                : quote_fields::stockSortRow(*rows[i].security, rows[i].quote));
    qpl::TDFieldSet reply;
    reply.AddUInt32(QStringLiteral("ErrCode"), 0);
    reply.AddSequence(indexPage ? QStringLiteral("IndexGridDataList") : QStringLiteral("StockGridDataList"), list);
    return reply;
}

std::pair<std::size_t, std::size_t> SortedPage::slice(std::size_t count) const
{
    const std::size_t first = std::min<std::size_t>(fromPosition - 1, count);
    return {first, std::min<std::size_t>(first + rowCount, count)};
}

const std::vector<Row>* SortRound::sorted(const SortedPage& page, QString* error)
{
    const QString key = page.sortKey();
    if (const auto known = sorted_.constFind(key); known != sorted_.cend())
        return &*known;
    const std::optional<std::vector<const Security*>> members =
        quotePageMembers(quotes_, page.parentId, page.boardId, error);
    if (!members)
        return nullptr;
    std::vector<Row> rows;
    rows.reserve(members->size());
    for (const Security* security : *members) {
        const QuoteSnapshot* quote = snapshot(*security);
        if (!quote) {
            if (error)
                *error = QStringLiteral("the market has no trading day at %1").arg(moment_.time.toString(Qt::ISODate));
            return nullptr;
        }
        rows.push_back({security, *quote});
    }
    sortRows(rows, page.column, page.descending);
    return &*sorted_.insert(key, std::move(rows));
}

const QuoteSnapshot* SortRound::snapshot(const Security& security)
{
    auto known = snapshots_.find(security.codeNumber());
    if (known == snapshots_.end())
        known = snapshots_.insert(security.codeNumber(), quotes_.snapshot(security, moment_));
    return known->has_value() ? &**known : nullptr;
}

}  // namespace dataserver

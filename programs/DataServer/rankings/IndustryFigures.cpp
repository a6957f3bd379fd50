/*
 * Turns the quote of each board's index, plus the circulating shares of its members, into one row
 * of figures per board, and keeps the rows of one minute for each board kind. industryFigures
 * finds a board's index through boardIndex, builds its row in figuresOf and fills in the market
 * ratio last, when the total is known. sortValue and sortsBy read the same column table, so a
 * column that sortsBy accepts has a value. The cache guards its map with a mutex and hands out
 * shared, constant lists, which stay valid when another minute replaces them.
 */
#include "DataServer/rankings/IndustryFigures.h"

#include "DataServer/market/Market.h"
#include "DataServer/market/MarketQuotes.h"
#include "DataServer/services/QuoteFields.h"

#include <algorithm>
#include <iterator>

namespace dataserver {
namespace {

const Security* boardIndex(const MarketQuotes& quotes, const Board& board)
{
    // An index code that does not parse as a number means that the board has no index, and callers
    // get null.
    bool isNumber = false;
    const qint32 codeNumber = board.indexCode.toInt(&isNumber);
    return isNumber ? quotes.indexMembers().findBoardIndex(codeNumber) : nullptr;
}

qint64 circulatingSharesOf(const MarketQuotes& quotes, const Security& index)
{
    qint64 shares = 0;
    // An index without a member list counts 0 shares, which figuresOf turns into a change rate of
    // 0 instead of dividing by zero.
    if (const std::vector<const Security*>* members = quotes.indexMembers().membersOf(index.codeNumber()))
        for (const Security* member : *members)
            shares += member->circulatingShares;
    return shares;
}

// marketRatio stays 0 at this point because it needs the amounts of the other boards;
// industryFigures sets it afterwards.
IndustryFigures figuresOf(const MarketQuotes& quotes, const Security& index, const QuoteSnapshot& quote)
{
    IndustryFigures figures;
    figures.index = &index;
    figures.nowValue = quote.last;
    // changePercent is in percent and the row wants a ratio, so 2.5 becomes 0.025. The rise speed
    // below goes the other way: 0.35 percent becomes 35.
    figures.deltaPercent = quote_fields::changePercent(quote) / 100;
    const qint64 shares = circulatingSharesOf(quotes, index);
    figures.changeRate = shares > 0 ? double(quote.volume) / double(shares) : 0;
    figures.upSpeed = quote.riseSpeed * 100;
    figures.avePrice = quote.volume > 0 ? quote.amount / double(quote.volume) : 0;
    figures.upNum = quote.upCount;
    figures.downNum = quote.downCount;
    figures.sameNum = quote.sameCount;
    return figures;
}

// The lambdas in the table capture nothing, so they convert to plain function pointers and the
// table can be constexpr.
struct SortColumn {
    quint32 id;
    double (*value)(const IndustryFigures&);
};

constexpr SortColumn sortColumns[] = {
    {101, [](const IndustryFigures& f) { return double(f.index->codeNumber()); }},
    {103, [](const IndustryFigures& f) { return f.deltaPercent; }},
    {106, [](const IndustryFigures& f) { return f.nowValue; }},
    {109, [](const IndustryFigures& f) { return f.changeRate; }},
    {120, [](const IndustryFigures& f) { return f.pe; }},
    {123, [](const IndustryFigures& f) { return double(f.upNum); }},
    {124, [](const IndustryFigures& f) { return double(f.sameNum); }},
    {125, [](const IndustryFigures& f) { return double(f.downNum); }},
    {127, [](const IndustryFigures& f) { return f.upSpeed; }},
    {131, [](const IndustryFigures& f) { return f.avePrice; }},
    {132, [](const IndustryFigures& f) { return f.marketRatio; }},
};

const SortColumn* sortColumn(quint32 id)
{
    const auto found = std::ranges::find(sortColumns, id, &SortColumn::id);
    return found == std::end(sortColumns) ? nullptr : &*found;
}

}  // namespace

std::optional<double> IndustryFigures::sortValue(quint32 column) const
{
    const SortColumn* sorted = sortColumn(column);
    return sorted ? std::optional(sorted->value(*this)) : std::nullopt;
}

bool IndustryFigures::sortsBy(quint32 column) { return sortColumn(column) != nullptr; }

bool hasIndustryIndexes(BoardKind kind)
{
    return kind == BoardKind::Industry || kind == BoardKind::NewIndustry;
}

std::optional<std::vector<IndustryFigures>> industryFigures(const MarketQuotes& quotes, BoardKind kind,
                                                            const MarketMoment& moment, QString* error)
{
    if (!hasIndustryIndexes(kind)) {
        if (error)
            *error = QStringLiteral("boards of kind %1 have no indexes").arg(quint32(kind));
        return std::nullopt;
    }
    std::vector<IndustryFigures> industries;
    std::vector<double> amounts;
    double totalAmount = 0;
    for (const Board* board : quotes.market().boards().boardsOfKind(kind)) {
        const Security* index = boardIndex(quotes, *board);
        // A board without an index gets no row and adds nothing to the total.
        if (!index)
            continue;
        const std::optional<QuoteSnapshot> quote = quotes.snapshot(*index, moment);
        // One index without a quote ends the whole call with nothing, not with a shorter list.
        if (!quote) {
            if (error)
                *error = QStringLiteral("the market has no trading day at %1").arg(moment.time.toString(Qt::ISODate));
            return std::nullopt;
        }
        industries.push_back(figuresOf(quotes, *index, *quote));
        amounts.push_back(quote->amount);
        totalAmount += quote->amount;
    }
    // The ratios need the full total, hence a second pass: amounts of 30 and 70 give 0.3 and 0.7.
    // amounts runs parallel to industries, with one entry pushed for each row.
    for (std::size_t i = 0; i < industries.size(); ++i)
        industries[i].marketRatio = totalAmount > 0 ? amounts[i] / totalAmount : 0;
    return industries;
}

IndustryFiguresCache::Minute IndustryFiguresCache::minuteOf(const MarketMoment& moment)
{
    return {moment.tradingDay, moment.minuteSlot.value_or(-1), nullptr};
}

IndustryFiguresCache::Figures IndustryFiguresCache::find(BoardKind kind, const MarketMoment& moment) const
{
    const Minute wanted = minuteOf(moment);
    std::lock_guard lock(mutex_);
    const auto known = minutes_.constFind(quint32(kind));
    // One minute is kept per kind, so another day or slot is a miss even if it was made before.
    if (known == minutes_.cend() || known->day != wanted.day || known->slot != wanted.slot)
        return nullptr;
    return known->figures;
}

// Made outside the lock: a thread that makes the same minute meanwhile makes
// the same figures.
IndustryFiguresCache::Figures IndustryFiguresCache::make(BoardKind kind, const MarketMoment& moment, QString* error)
{
    if (Figures known = find(kind, moment))
        return known;
    std::optional<std::vector<IndustryFigures>> figures = industryFigures(quotes_, kind, moment, error);
    if (!figures)
        return nullptr;
    Minute made = minuteOf(moment);
    made.figures = std::make_shared<const std::vector<IndustryFigures>>(std::move(*figures));
    std::lock_guard lock(mutex_);
    // Replaces the minute kept for the kind; readers of the old list hold it through their own
    // shared pointer.
    minutes_.insert(quint32(kind), made);
    return made.figures;
}

const Security* industryIndexOf(const MarketQuotes& quotes, const Security& security)
{
    if (const Security* index = quotes.indexMembers().findBoardIndex(security.codeNumber()))
        return index;
    const std::optional<std::vector<const Board*>> boards = quotes.market().boards().boardsOf(security.codeNumber());
    if (!boards)
        return nullptr;
    // The first board of kind Industry decides, and the result is null when that board has no
    // index. A NewIndustry board is not considered.
    for (const Board* board : *boards)
        if (board->kind == BoardKind::Industry)
            return boardIndex(quotes, *board);
    return nullptr;
}

}  // namespace dataserver

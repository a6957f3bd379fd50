/*
 * Makes the market navigation page's money-flow figures for one minute and answers its list
 * requests from them. PageFlows::now keeps one PageMinute per trading day and minute under a
 * mutex; make fills it in order: the flows, the stocks, the index by code number, then the boards,
 * which look their members up in that index. The page_flows functions work on a finished minute
 * without changing it: they check the request, gather pointers to its rows, sort just as far as
 * the page reaches and turn the page into fields. A request that fails a check ends in refuse, and
 * the code after each check relies on refuse not returning.
 */
#include "DataServer/moneyflow/PageFlows.h"

#include "DataServer/ResultCode.h"
#include "DataServer/market/Boards.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/MarketQuotes.h"
#include "DataServer/market/MarketType.h"
#include "DataServer/market/OnThreads.h"
#include "DataServer/market/QuotePages.h"
#include "DataServer/moneyflow/MoneyFlowServices.h"
#include "DataServer/rankings/IndustryFigures.h"
#include "DataServer/services/QuoteFields.h"
#include "DataServer/services/SecurityRequest.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <optional>

namespace dataserver {

namespace {

// The kind of board the page's sector list asks for: the new industries.
constexpr std::uint32_t newIndustries = 1003;
// The level-2 editions the page sends as the per-stock list's market type.
constexpr std::uint32_t editions[] = {0, 10, 20, 30};

// Puts a stock's quote and its flow into one row, turning percentages into ratios: a change of 5
// percent is kept as 0.05. The row keeps the address of the flow, so the flow must stay in place
// as long as the row is used.
PageStock pageStock(const StockFlow& flow, const std::optional<QuoteSnapshot>& quote)
{
    const FlowFigures& figures = flow.figures;
    PageStock stock{&flow};
    // Without a quote the price, change, turnover and volume ratio stay 0, while the flow figures
    // below are still filled in.
    if (quote) {
        stock.price = quote->last;
        stock.change = quote_fields::changePercent(*quote) / 100;
        stock.turnover = quote_fields::turnoverPercent(*flow.security, *quote) / 100;
        stock.volumeRatio = quote->volumeRatio;
    }
    stock.inflow = figures.inflow();
    stock.outflow = figures.outflow();
    stock.netStrength = figures.netInflowPercent() / 100;
    stock.mainStrength = figures.mainNetInflowPercent() / 100;
    return stock;
}

// Needs the minute's stocks and their index by code number to be complete, since each member is
// looked up through them. A board whose index has no figures is still listed, with its change and
// counts at 0.
std::vector<PageBoard> pageBoards(const PageMinute& minute, const MarketQuotes& quotes, const MarketMoment& moment)
{
    // Gathered by index code first, so that each board below finds its index by one lookup instead
    // of a search through all the figures.
    QHash<QString, IndustryFigures> indexes;  // by index code
    if (const auto industries = industryFigures(quotes, BoardKind::NewIndustry, moment, nullptr))
        for (const IndustryFigures& figures : *industries)
            indexes.insert(figures.index->code, figures);
    const Boards& boards = quotes.market().boards();
    std::vector<PageBoard> rows;
    for (const Board* board : boards.boardsOfKind(BoardKind::NewIndustry)) {
        PageBoard row{board};
        if (const auto index = indexes.constFind(board->indexCode); index != indexes.constEnd()) {
            // Taken over undivided, unlike the stocks' change, which is divided by 100.
            row.change = index->deltaPercent;
            row.up = index->upNum;
            row.same = index->sameNum;
            row.down = index->downNum;
        }
        FlowFigures sum;
        const PageStock* leader = nullptr;
        // A board without a member list counts as one with no members, and a member that is no A
        // share of the minute is passed over.
        for (const qint32 member : boards.members(board->subTypeId).value_or(std::vector<qint32>{}))
            if (const PageStock* stock = minute.stock(member)) {
                // The flows are added up before the strength is taken, so large stocks weigh more.
                // With net inflows of 10 on 100 traded and 0 on 900 the board shows 0.01, not the
                // 0.05 that averaging the two strengths would give.
                sum += stock->flow->figures;
                // The comparison is strict, so of members with the same change the first in the
                // board's member list stays the leader.
                if (!leader || stock->change > leader->change)
                    leader = stock;
            }
        row.netStrength = sum.netInflowPercent() / 100;
        row.leader = leader ? &leader->security() : nullptr;
        rows.push_back(row);
    }
    return rows;
}

// The part of a list a request asks for.
struct PageAsk {
    // A sort field number, looked up in stockKeys or boardKeys; a number the list's table lacks is
    // refused.
    std::uint32_t field = 0;
    bool ascending = false;
    std::size_t first = 0;  // counted from 0
    // May be 0, which gives an empty page that still carries the total.
    std::size_t rows = 0;
};

// A figure a list may be sorted by, named by its sort field.
template <typename Row>
struct PageSortKey {
    std::uint32_t field;
    double (*value)(const Row&);
};

// The sort fields the per-stock list accepts; adding a line here is enough to serve another one.
// The lambdas capture nothing, so they convert to plain function pointers and the table can be
// constexpr.
constexpr PageSortKey<PageStock> stockKeys[] = {
    {103, [](const PageStock& s) { return s.price; }},
    {104, [](const PageStock& s) { return s.change; }},
    {110, [](const PageStock& s) { return s.netStrength; }},
    {113, [](const PageStock& s) { return s.mainStrength; }},
    {134, [](const PageStock& s) { return s.volumeRatio; }},
};

// The boards accept fewer fields than the stocks: 103, for example, sorts stocks but is refused
// for boards.
constexpr PageSortKey<PageBoard> boardKeys[] = {
    {104, [](const PageBoard& b) { return b.change; }},
    {110, [](const PageBoard& b) { return b.netStrength; }},
};

std::uint32_t askedNumber(const qpl::TDFieldSet& request, const char* name)
{
    return request.GetUInt32(QString::fromLatin1(name));
}

// Both 0 and 1 pass as today; a larger number is refused rather than answered with today's
// figures.
void checkToday(const qpl::TDFieldSet& request)
{
    if (askedNumber(request, "DateType") > 1)
        refuse(ResultCode::BadRequest, QStringLiteral("DateType: only today (0 or 1) is served"));
}

// Finds the key by its field number. The reference returned points into the table itself, which is
// static, so callers may hold on to it.
template <typename Row, std::size_t n>
const PageSortKey<Row>& sortKey(const PageSortKey<Row> (&keys)[n], std::uint32_t field)
{
    const auto found = std::ranges::find(keys, field, &PageSortKey<Row>::field);
    if (found == std::end(keys))
        refuse(ResultCode::BadRequest, QStringLiteral("SortedField %1 is not served").arg(field));
    return *found;
}

// Reads and checks the fields that the board list and the stock list have in common. What only one
// of them takes, such as InduType or MarketType, is checked by its caller.
PageAsk pageAsk(const qpl::TDFieldSet& request)
{
    checkToday(request);
    PageAsk ask;
    ask.field = askedNumber(request, "SortedField");
    const std::uint32_t sortedType = askedNumber(request, "SortedType");
    if (sortedType != 1 && sortedType != 2)
        refuse(ResultCode::BadRequest, QStringLiteral("SortedType must be 1 (ascending) or 2 (descending)"));
    ask.ascending = sortedType == 1;
    const std::uint32_t beginPos = askedNumber(request, "BeginPos");
    // Refused before 1 is subtracted: the number is unsigned, so 0 would wrap round to 4294967295.
    if (beginPos == 0)
        refuse(ResultCode::BadRequest, QStringLiteral("BeginPos counts from 1"));
    ask.first = beginPos - 1;
    ask.rows = askedNumber(request, "ShowRows");
    // Bounds the work and the size of one reply; a larger number is refused, not cut down to the
    // limit.
    if (ask.rows > MoneyFlowServices::mostRows)
        refuse(ResultCode::BadRequest, QStringLiteral("ShowRows beyond %1").arg(MoneyFlowServices::mostRows));
    return ask;
}

// The rows of the page asked, sorted by key; equal figures keep the rows'
// order in their minute (the universe's, the boards').
template <typename Row>
std::vector<const Row*> sortedPageRows(std::vector<const Row*> rows, const PageAsk& ask, const PageSortKey<Row>& key)
{
    // One past the page's last row, cut at the end of the list. With 12 rows, BeginPos 11 and
    // ShowRows 5, first is 10 and end is 12, so two rows are returned.
    const std::size_t end = std::min(rows.size(), ask.first + ask.rows);
    // A page that begins beyond the list, or asks for no rows, is empty and not an error. The
    // check also keeps the range returned below from running backwards.
    if (ask.first >= end)
        return {};
    const auto before = [&](const Row* a, const Row* b) {
        const double x = key.value(*a);
        const double y = key.value(*b);
        if (x != y)
            return ask.ascending ? x < y : x > y;
        // partial_sort is not stable, so equal figures need a rule of their own. The rows point
        // into one vector of the minute, so the order of their addresses is the order of that
        // vector, and pages asked one after another in the same minute neither repeat nor skip a
        // row.
        return std::less<const Row*>()(a, b);
    };
    // Only the rows up to the page's end are put in order; what follows them is never sent.
    std::partial_sort(rows.begin(), rows.begin() + std::ptrdiff_t(end), rows.end(), before);
    return {rows.begin() + std::ptrdiff_t(ask.first), rows.begin() + std::ptrdiff_t(end)};
}

// Builds the fields shared by the ranking and the named stocks. The fields with Percent in their
// names carry ratios, as the row holds them.
qpl::TDFieldSet pageStockEntry(const PageStock& stock)
{
    // Static, so that the names are built once and not again for each row of a page.
    static const qpl::FieldName marketType(u"MarketType"), code(u"CodeNum"), price(u"Price"),
        change(u"DeltaPercent"), inflow(u"TTLInput"), outflow(u"TTLOutput"), net(u"NetInputPercent"),
        main(u"BigOrderEnergy"), volumeRatio(u"VolumeRate");
    qpl::TDFieldSet entry;
    entry.AddUInt32(marketType, market_type::toServer(stock.security().marketType));
    entry.AddAscii(code, stock.security().code);
    entry.AddDecimal(price, stock.price);
    entry.AddDecimal(change, stock.change);
    entry.AddDecimal(inflow, stock.inflow);
    entry.AddDecimal(outflow, stock.outflow);
    entry.AddDecimal(net, stock.netStrength);
    entry.AddDecimal(main, stock.mainStrength);
    entry.AddDecimal(volumeRatio, stock.volumeRatio);
    return entry;
}

// A board without a leader still gets its TopCodeNum field, as empty text, so each entry has the
// same fields.
qpl::TDFieldSet pageBoardEntry(const PageBoard& board)
{
    qpl::TDFieldSet entry;
    entry.AddAscii(QStringLiteral("CID"), board.board->blockCode());
    entry.AddDecimal(QStringLiteral("DeltaPercent"), board.change);
    entry.AddInt32(QStringLiteral("UpCount"), board.up);
    entry.AddInt32(QStringLiteral("SameCount"), board.same);
    entry.AddInt32(QStringLiteral("DownCount"), board.down);
    entry.AddAscii(QStringLiteral("TopCodeNum"), board.leader ? board.leader->code : QString());
    entry.AddDecimal(QStringLiteral("NetInputPercent"), board.netStrength);
    return entry;
}

// The total is that of the whole list, not of the page, so that a client can tell how many pages
// there are. Entries are built for the page's rows alone.
template <typename Row, typename Entry>
qpl::TDFieldSet pageReply(const char* listName, std::size_t total, const std::vector<const Row*>& page, Entry entryOf)
{
    qpl::TDSequence list;
    for (const Row* row : page)
        list.AddEntry(entryOf(*row));
    qpl::TDFieldSet reply;
    reply.AddUInt32(QStringLiteral("ErrCode"), 0);
    reply.AddUInt32(QStringLiteral("Total"), std::uint32_t(total));
    reply.AddSequence(QString::fromLatin1(listName), list);
    return reply;
}

}  // namespace

// The pointer leads into this minute's stocks, so a caller must hold the minute while using it.
const PageStock* PageMinute::stock(qint32 codeNumber) const
{
    const auto row = stockRows.constFind(codeNumber);
    return row == stockRows.constEnd() ? nullptr : &stocks[*row];
}

// A caller's shared pointer keeps its minute alive after a newer one has replaced it here.
std::shared_ptr<const PageMinute> PageFlows::now() const
{
    const MarketMoment moment = flow_.market().clock().now();
    const QTime reached = security_request::timeReached(moment, moment.tradingDay);
    // Cut to the whole minute: 10:31:05 and 10:31:50 both become 10:31 and share one set of
    // figures.
    const QTime minute(reached.hour(), reached.minute());
    std::lock_guard lock(mutex_);
    // The day is compared as well, since the same minute comes round again on the next trading
    // day.
    if (!kept_ || day_ != moment.tradingDay || minute_ != minute) {
        // Assigned before the day and the minute, so if make throws, all three still describe the
        // earlier figures.
        kept_ = make(moment);
        day_ = moment.tradingDay;
        minute_ = minute;
    }
    return kept_;
}

std::shared_ptr<const PageMinute> PageFlows::make(const MarketMoment& moment) const
{
    auto minute = std::make_shared<PageMinute>();
    // Kept in the minute because the stocks hold pointers into these flows; letting go of them
    // would leave those pointers dangling.
    minute->flows = flow_.marketNow();
    const MarketFlow& flows = *minute->flows;
    // Sized beforehand so that each index on the threads writes to a row of its own and the vector
    // does not grow meanwhile.
    minute->stocks.resize(flows.size());
    onThreads(flows.size(), [&](std::size_t i) {
        minute->stocks[i] = pageStock(flows[i], flow_.quotes().snapshot(*flows[i].security, moment));
    });
    // Filled in one plain loop after the threads' work, since a QHash may not be inserted into
    // from several threads at once.
    minute->stockRows.reserve(qsizetype(flows.size()));
    for (std::size_t i = 0; i < flows.size(); ++i)
        minute->stockRows.insert(flows[i].security->codeNumber(), i);
    // Comes last because the boards read the stocks through stockRows. Without a valid trading day
    // the list of boards stays empty.
    if (moment.tradingDay.isValid())
        minute->boards = pageBoards(*minute, flow_.quotes(), moment);
    return minute;
}

namespace page_flows {

qpl::TDFieldSet boardPage(const PageMinute& minute, const qpl::TDFieldSet& request)
{
    const PageAsk ask = pageAsk(request);
    const PageSortKey<PageBoard>& key = sortKey(boardKeys, ask.field);
    if (askedNumber(request, "InduType") != newIndustries)
        refuse(ResultCode::BadRequest, QStringLiteral("InduType: only the new industries (%1) are served").arg(newIndustries));
    std::vector<const PageBoard*> rows;
    for (const PageBoard& board : minute.boards)
        rows.push_back(&board);
    // Counted before the call, because the rows are moved away in one of its arguments and the
    // order in which arguments are evaluated is not fixed.
    const std::size_t total = rows.size();
    return pageReply("TtradeFina_DataList", total, sortedPageRows(std::move(rows), ask, key), pageBoardEntry);
}

qpl::TDFieldSet stockPage(const PageMinute& minute, const MarketQuotes& quotes, const qpl::TDFieldSet& request)
{
    const PageAsk ask = pageAsk(request);
    const PageSortKey<PageStock>& key = sortKey(stockKeys, ask.field);
    const std::uint32_t edition = askedNumber(request, "MarketType");
    // The edition is only checked; it does not change which stocks are listed or what they show.
    if (std::ranges::find(editions, edition) == std::end(editions))
        refuse(ResultCode::BadRequest, QStringLiteral("MarketType: no level-2 edition %1").arg(edition));
    QString error;
    const auto members = quotePageMembers(quotes, askedNumber(request, "HYParID"),
                                          request.GetAscii(QStringLiteral("HYSubBH")), &error);
    if (!members)
        refuse(ResultCode::BadRequest, QStringLiteral("HYSubBH: ") + error.left(60));
    std::vector<const PageStock*> rows;
    rows.reserve(members->size());
    // Members that are not among the minute's A shares drop out here, so the total counts only
    // stocks that can be listed. The members' own order is lost in the sort.
    for (const Security* member : *members)
        if (const PageStock* stock = minute.stock(member->codeNumber()))
            rows.push_back(stock);
    const std::size_t total = rows.size();
    return pageReply("GGFINA_DataList", total, sortedPageRows(std::move(rows), ask, key), pageStockEntry);
}

std::vector<const Security*> namedShares(const MarketQuotes& quotes, const qpl::TDFieldSet& request, int mostCodes)
{
    checkToday(request);
    std::vector<const Security*> shares =
        security_request::named(quotes, request, QStringLiteral("CodeNum_List"), mostCodes);
    // Done after the lookup, so mostCodes is applied to the codes as named, before other
    // securities are dropped. The remaining shares keep their order.
    std::erase_if(shares, [](const Security* security) { return !market_type::isAShare(security->marketType); });
    return shares;
}

// Not sorted or paged, so there is no Total. A share the minute has no row for is left out, and
// the reply may hold fewer entries than were named.
qpl::TDFieldSet namedStocks(const PageMinute& minute, const std::vector<const Security*>& shares)
{
    qpl::TDSequence list;
    for (const Security* share : shares)
        if (const PageStock* stock = minute.stock(share->codeNumber())) {
            qpl::TDFieldSet entry = pageStockEntry(*stock);
            entry.AddDecimal(QStringLiteral("ChangeRate"), stock->turnover);
            list.AddEntry(entry);
        }
    qpl::TDFieldSet reply;
    reply.AddUInt32(QStringLiteral("ErrCode"), 0);
    reply.AddSequence(QStringLiteral("GGFINA_DataList"), list);
    return reply;
}

}  // namespace page_flows
}  // namespace dataserver

/*
 * Answers the money-flow requests and pushes fresh answers to their subscribers. A request is
 * checked on the calling thread, answered on worker_ and replied to through a deferred reply; what
 * a subscription was sent is then queued to the timer's thread, where subscribed_, lastMinute_ and
 * roundInWork_ are used without a lock. When the clock reaches a new minute, a round answers the
 * kept items again on the worker and publishes those that differ. The list answers take one
 * snapshot of the A shares, build rows of sort keys beside their entries, and have them sorted and
 * cut to the page asked for.
 */
#include "DataServer/moneyflow/MoneyFlowServices.h"

#include "DataServer/DataServer.h"
#include "DataServer/ServerConfig.h"
#include "DataServer/ResultCode.h"
#include "DataServer/market/Boards.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/MarketType.h"
#include "DataServer/market/QuotePages.h"
#include "DataServer/services/SecurityRequest.h"
#include "DataServer/services/StartupTables.h"

#include "ZorCommandKey/QuoteClassification.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <type_traits>
#include <variant>

namespace dataserver {

namespace {

// The ids the handlers are registered under and the first part of a subscription's item. An id is
// served only when the constructor gives it an entry in answers_.
enum MessageId : std::uint32_t {
    BoardAnalysis = 66001,
    StockRanking = 66003,
    NetFlowRanking = 66005,
    StrengthRanking = 66007,
    MainForceRanking = 66009,
    ContinuousRanking = 66011,
    StockPosition = 66015,
    MarketAnalysis = 66019,
    NamedStocks = 66021,
    BoardPage = 66023,
    StockPage = 66025,
};

// Each value is the first of a pair: the value itself asks for the increase side and the value
// plus 1 for the decrease side, so 107 lists net inflows and 108 net outflows.
enum FunctionId : std::uint32_t {
    MainForceIncrease = 103,
    ContinuousIncrease = 105,
    NetInflow = 107,
    InflowStrength = 109,
};

// One row of a ranking: the values it can be sorted by and its list entry.
struct RankRow {
    // SortedField is an index into these, so their order is part of what clients rely on. All rows
    // of one list must hold the same number of keys, since sortedPage checks the index against the
    // first row only.
    std::vector<double> keys;
    qpl::TDFieldSet entry;
};

// The part of a list a request asks for.
struct PageRequest {
    std::uint32_t sortedField = 0;
    bool ascending = false;  // SortedType 1; 0 is largest first
    // Counted from 0 in the sorted list, not in the order the rows were built.
    std::uint32_t beginPos = 0;
    std::uint32_t showRows = 0;
};

std::uint32_t field(const qpl::TDFieldSet& fields, const char* name)
{
    return fields.GetUInt32(QString::fromLatin1(name));
}

// Called before any figures are fetched, so a request for another day costs no market snapshot.
void requireToday(const qpl::TDFieldSet& fields)
{
    if (field(fields, "DateType") > 1)
        refuse(ResultCode::BadRequest, QStringLiteral("DateType: only today (0 or 1) is served"));
}

// The net-flow and strength rankings carry their direction as "DirType"
// (Int32), the others as "SortedType": 0 largest first, 1 smallest first.
enum class DirectionField { SortedType, DirType };

// Checks everything about a page that can be told without the rows. Whether SortedField is in
// range depends on the list and is left to sortedPage.
PageRequest pageRequest(const qpl::TDFieldSet& fields, DirectionField direction = DirectionField::SortedType)
{
    PageRequest page{field(fields, "SortedField"), false, field(fields, "BeginPos"), field(fields, "ShowRows")};
    // Both fields are widened to a signed 64-bit value, so a DirType of -1 stays -1 and is refused
    // below, and a large unsigned SortedType cannot wrap into 0 or 1.
    const qint64 sortedType = direction == DirectionField::SortedType ? qint64(field(fields, "SortedType"))
                                                                 : qint64(fields.GetInt32(QStringLiteral("DirType")));
    if (sortedType != 0 && sortedType != 1)
        refuse(ResultCode::BadRequest, QStringLiteral("the sort direction must be 0 or 1"));
    page.ascending = sortedType == 1;
    if (page.showRows > MoneyFlowServices::mostRows)
        refuse(ResultCode::BadRequest, QStringLiteral("ShowRows beyond %1").arg(MoneyFlowServices::mostRows));
    return page;
}

// The rows sorted as asked (ties by their order), and the page of them.
qpl::TDSequence sortedPage(std::vector<RankRow> rows, const PageRequest& page)
{
    // Without rows there is no key count to check against, so any SortedField is accepted and the
    // list comes out empty.
    if (!rows.empty() && page.sortedField >= rows.front().keys.size())
        refuse(ResultCode::BadRequest, QStringLiteral("SortedField out of range"));
    // Stability keeps equal rows in the order they were built, in both directions. Pages fetched
    // one by one therefore neither repeat nor skip a tied row while the figures stay the same.
    std::ranges::stable_sort(rows, [&page](const RankRow& a, const RankRow& b) {
        const double left = a.keys[page.sortedField];
        const double right = b.keys[page.sortedField];
        return page.ascending ? left < right : left > right;
    });
    qpl::TDSequence list;
    // The end is added up as size_t, so that on a 64-bit platform a large BeginPos plus ShowRows
    // does not wrap. With 25 rows, BeginPos 20 and ShowRows 10 the page is rows 20 to 24; a
    // BeginPos of 25 or more gives an empty list.
    for (std::size_t i = page.beginPos; i < rows.size() && i < std::size_t(page.beginPos) + page.showRows; ++i)
        list.AddEntry(rows[i].entry);
    return list;
}

// Which A shares a request's server market type takes: 0 both exchanges.
std::function<bool(const Security&)> marketFilter(std::uint32_t serverType)
{
    if (serverType == 0)
        return [](const Security&) { return true; };
    // The request carries the server's number for a market while securities carry the internal
    // one, so each internal A-share type is translated and compared. The predicate captures the
    // type by value and stays valid after the loop.
    for (const int marketType : {0, 10})
        if (serverType == market_type::toServer(marketType))
            return [marketType](const Security& security) { return security.marketType == marketType; };
    refuse(ResultCode::BadRequest, QStringLiteral("MarketType: no A-share market %1").arg(serverType));
}

// The fields each per-stock entry starts with; the callers append their own after them.
// answerPosition finds a share again by the CodeNum written here.
qpl::TDFieldSet stockEntry(const StockFlow& stock)
{
    qpl::TDFieldSet entry;
    entry.AddAscii(QStringLiteral("CodeNum"), stock.security->code);
    entry.AddUInt32(QStringLiteral("MarketType"), market_type::toServer(stock.security->marketType));
    entry.AddDecimal(QStringLiteral("Price"), stock.price);
    return entry;
}

// Net shares, not yuan, of the large and extra-large orders. Each difference is taken in whole
// shares before it becomes a double.
double mainNetVolume(const FlowFigures& figures)
{
    double volume = 0;
    for (const OrderSize size : {OrderSize::Large, OrderSize::ExtraLarge})
        volume += double(figures[size].buyVolume - figures[size].sellVolume);
    return volume;
}

// The zero for an empty whole keeps NaN and infinity out of the sort keys, where NaN would break
// the ordering the sort needs. A part of 3 in a whole of 12 gives 25.
double percentOf(double part, double whole)
{
    return whole > 0 ? part / whole * 100 : 0;
}

// handle reads this ErrCode back: only an answer that carries 0 is kept for pushes.
qpl::TDFieldSet successReply()
{
    qpl::TDFieldSet reply;
    reply.AddUInt32(QStringLiteral("ErrCode"), 0);
    return reply;
}

// The funds-flow figures of a set of A shares added up.
struct Aggregate {
    FlowFigures figures;
    qint64 volume = 0;
    // Summed beside the volume so that the turnover of the set is total volume over total shares,
    // which weighs each share by its size.
    qint64 circulating = 0;
    int up = 0;
    int down = 0;
    double changeSum = 0;
    int count = 0;
    // Points into the MarketFlow the added stocks come from, so that snapshot must outlive the
    // aggregate. It can be a falling share when no member rose.
    const StockFlow* leader = nullptr;  // the largest rise

    void add(const StockFlow& stock)
    {
        figures += stock.figures;
        volume += stock.volume;
        circulating += stock.security->circulatingShares;
        // An unchanged share counts neither as up nor as down. That includes one without a deal
        // yet, whose price is still its previous close, so up plus down can be less than count.
        up += stock.price > stock.previousClose ? 1 : 0;
        down += stock.price < stock.previousClose ? 1 : 0;
        changeSum += stock.changePercent();
        ++count;
        // The strict comparison leaves the first added share as leader when several have the same
        // change.
        if (!leader || stock.changePercent() > leader->changePercent())
            leader = &stock;
    }
};

// The text of one field for a subscription's item. Sequence and byte fields give an empty text, so
// requests that differ only in such a field get the same item; NamedStocks, which lists its shares
// in a sequence, has its items built from the share codes in itemRequests instead.
QString valueText(const qpl::TDFieldSet& fields, const QString& name, qpl::FieldType type)
{
    switch (type) {
    case qpl::FieldType::Ascii:
        return fields.GetAscii(name);
    case qpl::FieldType::Utf8:
        return fields.GetUtf8(name);
    case qpl::FieldType::UInt32:
        return QString::number(fields.GetUInt32(name));
    case qpl::FieldType::Int32:
        return QString::number(fields.GetInt32(name));
    case qpl::FieldType::UInt64:
        return QString::number(fields.GetUInt64(name));
    case qpl::FieldType::Decimal:
        return QString::number(fields.GetDecimal(name));
    case qpl::FieldType::Sequence:
    case qpl::FieldType::Bytes:
        break;
    }
    return QString();
}

// The item a subscription is kept under: the message and every field of the
// request but the command, so that requests alike share their pushes.
QString itemOf(std::uint32_t messageId, const qpl::TDFieldSet& fields)
{
    QStringList parts{QString::number(messageId)};
    // The parts follow the order of the fields in the request, giving for example
    // 66003|DateType=0|SortedField=3. The same fields in another order make another item.
    for (int i = 0; i < fields.FieldCount(); ++i) {
        const QString name = fields.nameAt(i);
        if (name == QLatin1String("CommandType"))
            continue;
        parts.append(name + u'=' + valueText(fields, name, fields.typeAt(i)));
    }
    return parts.join(u'|');
}

}  // namespace

MoneyFlowServices::MoneyFlowServices(DataServer& server, const MoneyFlow& flow)
    : server_(server), market_(flow.market()), flow_(flow), pageFlows_(flow)
{
    // Binds the first function of a pair to answerRanking, so that the four ranking messages share
    // one implementation and differ in this number.
    const auto ranking = [this](std::uint32_t firstFunction) {
        return [this, firstFunction](const qpl::TDFieldSet& fields) { return answerRanking(fields, firstFunction); };
    };
    // Filled before the handlers are registered, because the loop below takes its ids from here.
    // The worker looks answers up in this table without a lock, so it must not change afterwards.
    answers_ = {
        {BoardAnalysis, [this](const qpl::TDFieldSet& fields) { return answerBoards(fields); }},
        {StockRanking, [this](const qpl::TDFieldSet& fields) { return answerStocks(fields); }},
        {StockPosition, [this](const qpl::TDFieldSet& fields) { return answerPosition(fields); }},
        {MarketAnalysis, [this](const qpl::TDFieldSet& fields) { return answerMarkets(fields); }},
        {NetFlowRanking, ranking(NetInflow)},
        {StrengthRanking, ranking(InflowStrength)},
        {MainForceRanking, ranking(MainForceIncrease)},
        {ContinuousRanking, ranking(ContinuousIncrease)},
        {BoardPage, [this](const qpl::TDFieldSet& fields) { return page_flows::boardPage(*pageFlows_.now(), fields); }},
        {StockPage,
         [this](const qpl::TDFieldSet& fields) {
             return page_flows::stockPage(*pageFlows_.now(), flow_.quotes(), fields);
         }},
        {NamedStocks,
         [this](const qpl::TDFieldSet& fields) {
             return page_flows::namedStocks(*pageFlows_.now(),
                                            page_flows::namedShares(flow_.quotes(), fields, int(mostRows)));
         }},
    };
    // The handlers capture this, so the object has to stay alive for as long as the server can
    // call them.
    for (const std::uint32_t messageId : answers_.keys())
        server.registerHandler(QString::fromLatin1(serviceName), messageId,
                               [this, messageId](Session&, Request& request) { return handle(messageId, request); });
    // The interval only sets how soon a new minute is noticed; pushRound does nothing on further
    // ticks within a minute it has already handled.
    timer_.callOnTimeout([this] { pushRound(); });
    timer_.start(server.config().pushInterval);
}

// Runs the checks and names the items at once, then leaves the answer to the worker so that a
// costly ranking does not hold up the calling thread.
qpl::TDFieldSet MoneyFlowServices::handle(std::uint32_t messageId, Request& request)
{
    security_request::checkCommand(request);
    const qpl::TDFieldSet& fields = request.fields();
    std::vector<ItemRequest> items;
    if (request.isSubscriptionCommand()) {
        items = itemRequests(messageId, fields);
        QStringList names;
        for (const ItemRequest& item : items)
            names << item.item;
        // pushRound later asks the server for the targets of these same names, so they must match
        // the keys used in subscribed_.
        request.nameItems(names);
        // Command 1 needs no figures: it ends here with a bare success, and nothing is computed or
        // added to subscribed_.
        if (fields.GetUInt32(QStringLiteral("CommandType")) == 1)
            return successReply();
    }
    // The fields are copied because the worker may run after this call has returned and the
    // request is gone. The deferred reply is taken here, on the calling thread, before the work is
    // queued.
    worker_.start([this, messageId, fields, items = std::move(items), reply = request.defer()] {
        const qpl::TDFieldSet answered = answer(messageId, fields);
        reply(answered);
        // The reply is already sent at this point, so the item is kept for pushes only after its
        // first answer. A failed answer is not kept, and rounds do not repeat it.
        if (items.empty() || answered.GetUInt32(QStringLiteral("ErrCode")) != 0)
            return;
        // Kept with what their reply sent, so that a round publishes only what
        // differs from it.
        std::vector<std::pair<QString, Subscribed>> kept;
        // For messages other than NamedStocks the single item carries the request's own fields,
        // and the answer just sent is reused. A NamedStocks subscription to three shares makes an
        // answer for each, because the reply sent holds all three together.
        for (const ItemRequest& item : items)
            kept.emplace_back(item.item, Subscribed{messageId, item.fields,
                                                    item.fields == fields ? answered : answer(messageId, item.fields)});
        // Queued to the timer's thread because the worker must not touch subscribed_. With the
        // timer as context, a call still pending when the timer is destroyed is dropped.
        QMetaObject::invokeMethod(
            &timer_,
            [this, kept = std::move(kept)] {
                for (const auto& [item, subscribed] : kept)
                    keepSubscribed(item, subscribed);
            },
            Qt::QueuedConnection);
    });
    // The empty set is not the answer; that goes out through the deferred reply.
    return {};
}

// The item of a request is the request itself, but for the named stocks,
// whose items are the stocks, each answered alone.
std::vector<MoneyFlowServices::ItemRequest> MoneyFlowServices::itemRequests(std::uint32_t messageId,
                                                                            const qpl::TDFieldSet& fields) const
{
    if (messageId != NamedStocks)
        return {{itemOf(messageId, fields), fields}};
    std::vector<ItemRequest> items;
    // One item a share lets overlapping lists share their pushes: subscribers to A and B and to B
    // and C both get the one item of B.
    for (const Security* share : page_flows::namedShares(flow_.quotes(), fields, int(mostRows))) {
        qpl::TDSequence code;
        code.AddEntry(security_request::codeFields(*share));
        // Built anew rather than copied from the request, so that the kept fields depend on the
        // share and DateType alone, whoever subscribed.
        qpl::TDFieldSet alone;
        alone.AddUInt32(QStringLiteral("DateType"), field(fields, "DateType"));
        alone.AddSequence(QStringLiteral("CodeNum_List"), code);
        items.push_back({QStringLiteral("%1|%2").arg(messageId).arg(share->codeNumber()), alone});
    }
    return items;
}

// Called on the worker, for first replies and rounds alike. The id must be a key of answers_,
// since an unknown one would yield an empty function; the callers pass ids that were registered
// from the table.
qpl::TDFieldSet MoneyFlowServices::answer(std::uint32_t messageId, const qpl::TDFieldSet& fields) const
{
    return answerOf([&] { return answers_.value(messageId)(fields); });
}

// Runs on the timer's thread. An item already there keeps its published answer, which the next
// round compares with.
void MoneyFlowServices::keepSubscribed(const QString& item, Subscribed subscribed)
{
    // A round made before this answer may still be in work; it only sends what differs.
    if (!subscribed_.contains(item))
        subscribed_.insert(item, std::move(subscribed));
}

void MoneyFlowServices::pushRound()
{
    // Both exits come before lastMinute_ is set. A minute that arrives while a round is in work is
    // therefore not lost: the first tick after that round still sees it as new.
    if (subscribed_.isEmpty() || roundInWork_)
        return;
    const MarketMoment moment = market_.clock().now();
    const QTime time = moment.time.time();
    // Seconds are cut off, so ticks at 10:15:07 and 10:15:52 give the same pair and the second one
    // returns. The trading day is part of it so that the same time on another day counts as new.
    const std::pair minute{moment.tradingDay, QTime(time.hour(), time.minute())};
    if (minute == lastMinute_)
        return;
    lastMinute_ = minute;
    const QString service = QString::fromLatin1(serviceName);
    std::vector<std::pair<QString, Subscribed>> items;
    // Items nobody is subscribed to any more are dropped here, before work is spent on them. erase
    // returns the next iterator, so the loop advances by itself only for items that stay.
    for (auto item = subscribed_.begin(); item != subscribed_.end();) {
        if (server_.subscriptions().targets({service, item->messageId}, item.key()).empty()) {
            item = subscribed_.erase(item);
            continue;
        }
        // Copies, because subscribed_ may gain items on this thread while the worker goes through
        // the list.
        items.emplace_back(item.key(), *item);
        ++item;
    }
    // Set even when all items were just dropped. The worker then hands back an empty round, and
    // publishRound clears the flag as usual.
    roundInWork_ = true;
    worker_.start([this, items = std::move(items)] {
        RoundAnswers answers;
        for (const auto& [item, subscribed] : items) {
            qpl::TDFieldSet fields = answer(subscribed.messageId, subscribed.fields);
            // Compared on the worker, so that the timer's thread receives only the answers that
            // changed.
            if (fields != subscribed.published)
                answers.emplace_back(item, std::move(fields));
        }
        QMetaObject::invokeMethod(&timer_, [this, answers = std::move(answers)] { publishRound(answers); },
                                  Qt::QueuedConnection);
    });
}

void MoneyFlowServices::publishRound(const RoundAnswers& answers)
{
    // The only place the flag is cleared, so each round must end here, also one without changes;
    // otherwise pushRound would return early from then on.
    roundInWork_ = false;
    const QString service = QString::fromLatin1(serviceName);
    for (const auto& [item, fields] : answers) {
        const auto subscribed = subscribed_.find(item);
        // The worker compared with a copy taken when the round began; the entry itself decides
        // here whether there is something to send.
        if (subscribed == subscribed_.end() || subscribed->published == fields)
            continue;
        server_.publish(service, subscribed->messageId, item, fields);
        // Becomes the base the next round compares with. Without it the same answer would be sent
        // again each minute.
        subscribed->published = fields;
    }
}

// Adds up the member shares of each board of the kind asked for and returns two lists of the same
// boards: the page asked for and a top ten with its own sort field and direction.
qpl::TDFieldSet MoneyFlowServices::answerBoards(const qpl::TDFieldSet& fields) const
{
    requireToday(fields);
    const std::uint32_t kind = field(fields, "InduType");
    // Checked before the number is cast to BoardKind below.
    if (!ZorCommandKey::classification::holdsMarketBoards(kind))
        refuse(ResultCode::BadRequest, QStringLiteral("InduType: no board kind %1").arg(kind));
    const PageRequest page = pageRequest(fields);
    PageRequest topPage{field(fields, "Top10SortedField"), false, 0, 10};
    if (field(fields, "Top10SortType") > 1)
        refuse(ResultCode::BadRequest, QStringLiteral("Top10SortType must be 0 or 1"));
    topPage.ascending = field(fields, "Top10SortType") == 1;

    // Held to the end of the method, since byCode and each aggregate's leader point into this
    // snapshot.
    const std::shared_ptr<const MarketFlow> stocks = flow_.marketNow();
    QHash<qint32, const StockFlow*> byCode;
    for (const StockFlow& stock : *stocks)
        byCode.insert(stock.security->codeNumber(), &stock);

    std::vector<RankRow> rows;
    std::vector<RankRow> top;
    for (const Board* board : market_.boards().boardsOfKind(BoardKind(kind))) {
        Aggregate sum;
        // A board without a member list counts as empty and still gets a row of zeros. Members
        // that are not in the snapshot of A shares are not found in byCode and are skipped. A
        // share on several boards counts in full on each.
        for (const qint32 member : market_.boards().members(board->subTypeId).value_or(std::vector<qint32>{}))
            if (const StockFlow* stock = byCode.value(member))
                sum.add(*stock);
        const FlowFigures& f = sum.figures;
        // A plain mean over the members, where a small share weighs as much as a large one.
        const double change = sum.count > 0 ? sum.changeSum / sum.count : 0;
        // Weighted by size, unlike the mean change: volumes of 10 and 30 on 100 and 900
        // circulating shares give 40 / 1000, or 4 percent, not the 6.67 percent that the mean of
        // 10 and 3.33 would be.
        const double turnover = percentOf(double(sum.volume), double(sum.circulating));
        const double leaderChange = sum.leader ? sum.leader->changePercent() : 0;
        // SortedField and Top10SortedField both index this order: 0 is inflow, 4 turnover, 8 net
        // inflow. Net inflow can be sorted by in the page although only the top ten's entries
        // carry it.
        RankRow row{{f.inflow(), f.outflow(), double(sum.up), double(sum.down), turnover, change, leaderChange,
                     f.netInflowPercent(), f.netInflow()},
                    {}};
        row.entry.AddUInt32(QStringLiteral("PID"), std::uint32_t(board->subTypeId));
        row.entry.AddAscii(QStringLiteral("CID"), board->oldSubId);
        // Copied while the entry holds just the two board ids. Further down, the top ten's entries
        // would carry the page's fields as well.
        RankRow topRow{row.keys, row.entry};
        topRow.entry.AddDecimal(QStringLiteral("NetInput"), f.netInflow());
        row.entry.AddDecimal(QStringLiteral("TTLInput"), f.inflow());
        row.entry.AddDecimal(QStringLiteral("TTLOutput"), f.outflow());
        row.entry.AddInt32(QStringLiteral("UpCount"), sum.up);
        row.entry.AddInt32(QStringLiteral("DownCount"), sum.down);
        row.entry.AddDecimal(QStringLiteral("ChangeRate"), turnover);
        row.entry.AddDecimal(QStringLiteral("DeltaPercent"), change);
        // The text 0 stands for a board with no member among the A shares, which has no leader to
        // name.
        row.entry.AddAscii(QStringLiteral("TopCodeNum"), sum.leader ? sum.leader->security->code : QStringLiteral("0"));
        row.entry.AddDecimal(QStringLiteral("TopDeltaPercent"), leaderChange);
        row.entry.AddDecimal(QStringLiteral("NetInputPercent"), f.netInflowPercent());
        rows.push_back(std::move(row));
        top.push_back(std::move(topRow));
    }
    qpl::TDFieldSet reply = successReply();
    // The number of all boards, not of the page, and read before the rows are moved into
    // sortedPage.
    reply.AddUInt32(QStringLiteral("Total"), std::uint32_t(rows.size()));
    reply.AddSequence(QStringLiteral("Toptrade_DataList"), sortedPage(std::move(top), topPage));
    reply.AddSequence(QStringLiteral("TtradeFina_DataList"), sortedPage(std::move(rows), page));
    return reply;
}

namespace {

// The code numbers of the quote page a per-stock request names by
// "HYParID" and "HYSubBH" (a market board, by either of its ids, or a market
// group such as 200 / 201), sorted; none without a page.
std::optional<std::vector<qint32>> chosenPage(const MarketQuotes& quotes, const qpl::TDFieldSet& fields)
{
    const std::uint32_t parentId = field(fields, "HYParID");
    // No page and an empty page differ: nullopt lets chosenStocks take the whole market, while an
    // empty vector lets it take nothing.
    if (parentId == 0)
        return std::nullopt;
    QString error;
    const auto page = quotePageMembers(quotes, parentId, fields.GetAscii(QStringLiteral("HYSubBH")), &error);
    if (!page)
        refuse(ResultCode::BadRequest, QStringLiteral("HYSubBH: ") + error.left(60));
    std::vector<qint32> codes;
    codes.reserve(page->size());
    for (const Security* member : *page)
        codes.push_back(member->codeNumber());
    // chosenStocks looks members up by binary search, which needs this order.
    std::ranges::sort(codes);
    return codes;
}

// The A shares a per-stock request takes: its market and, with a page in
// "HYParID", the members of that page.
std::vector<const StockFlow*> chosenStocks(const MarketFlow& stocks, const qpl::TDFieldSet& fields,
                                           const MarketQuotes& quotes)
{
    const auto inMarket = marketFilter(field(fields, "MarketType"));
    const std::optional<std::vector<qint32>> members = chosenPage(quotes, fields);
    // The pointers lead into the snapshot passed in, so the caller must hold it while using them.
    // They keep the universe's order, which later settles ties.
    std::vector<const StockFlow*> chosen;
    for (const StockFlow& stock : stocks)
        if (inMarket(*stock.security) &&
            (!members || std::ranges::binary_search(*members, stock.security->codeNumber())))
            chosen.push_back(&stock);
    return chosen;
}

// Shared by answerStocks and answerPosition, so that a position is counted by the same keys as the
// list. SortedField runs from 0, the price, over 3, the inflow, to 7, the net inflow percent; new
// keys belong at the end.
RankRow stockRow(const StockFlow& stock)
{
    const FlowFigures& f = stock.figures;
    RankRow row{{stock.price, stock.changePercent(), stock.turnoverPercent(), f.inflow(), f.outflow(),
                 mainNetVolume(f), f.mainNetInflowPercent(), f.netInflowPercent()},
                stockEntry(stock)};
    row.entry.AddDecimal(QStringLiteral("DeltaPercent"), stock.changePercent());
    row.entry.AddDecimal(QStringLiteral("ChangeRate"), stock.turnoverPercent());
    row.entry.AddDecimal(QStringLiteral("TTLInput"), f.inflow());
    row.entry.AddDecimal(QStringLiteral("TTLOutput"), f.outflow());
    // In shares, while the two totals above are in yuan.
    row.entry.AddDecimal(QStringLiteral("BigOrderNetVol"), mainNetVolume(f));
    row.entry.AddDecimal(QStringLiteral("BigOrderEnergy"), f.mainNetInflowPercent());
    row.entry.AddDecimal(QStringLiteral("NetInputPercent"), f.netInflowPercent());
    return row;
}

}  // namespace

qpl::TDFieldSet MoneyFlowServices::answerStocks(const qpl::TDFieldSet& fields) const
{
    requireToday(fields);
    const PageRequest page = pageRequest(fields);
    const std::shared_ptr<const MarketFlow> stocks = flow_.marketNow();
    std::vector<RankRow> rows;
    for (const StockFlow* stock : chosenStocks(*stocks, fields, flow_.quotes()))
        rows.push_back(stockRow(*stock));
    qpl::TDFieldSet reply = successReply();
    // Counts the chosen shares before the page is cut, so a client can tell how many pages there
    // are.
    reply.AddUInt32(QStringLiteral("Total"), std::uint32_t(rows.size()));
    reply.AddSequence(QStringLiteral("GGFINA_DataList"), sortedPage(std::move(rows), page));
    return reply;
}

// Tells where a share stands in the list answerStocks would give for the same market, page and
// sorting, by building and sorting that whole list.
qpl::TDFieldSet MoneyFlowServices::answerPosition(const qpl::TDFieldSet& fields) const
{
    requireToday(fields);
    const QString code = fields.GetAscii(QStringLiteral("CodeNum"));
    const std::uint32_t sortedField = field(fields, "SortedField");
    const qint32 sortedType = fields.GetInt32(QStringLiteral("SortedType"));
    if (sortedType != 0 && sortedType != 1)
        refuse(ResultCode::BadRequest, QStringLiteral("SortedType must be 0 or 1"));
    const std::shared_ptr<const MarketFlow> stocks = flow_.marketNow();
    std::vector<RankRow> rows;
    std::vector<const StockFlow*> chosen = chosenStocks(*stocks, fields, flow_.quotes());
    for (const StockFlow* stock : chosen)
        rows.push_back(stockRow(*stock));
    // The page is made here directly and spans all chosen rows, so the mostRows limit of
    // pageRequest does not apply. A share far down the list is still found.
    const qpl::TDSequence sorted =
        sortedPage(std::move(rows), PageRequest{sortedField, sortedType == 1, 0, std::uint32_t(chosen.size())});
    // Counted from 1, so the entry at index 2 gives position 3. It stays 0 when the code is not
    // among the chosen shares.
    std::uint32_t position = 0;
    for (int i = 0; i < sorted.Size() && position == 0; ++i)
        if (sorted.entries()[std::size_t(i)].GetAscii(QStringLiteral("CodeNum")) == code)
            position = std::uint32_t(i + 1);
    qpl::TDFieldSet reply = successReply();
    reply.AddUInt32(QStringLiteral("Position"), position);
    return reply;
}

namespace {

// A ranking pair's rows: the stocks on the pair's side, and the largest size
// of the value the side is chosen by.
struct PairRows {
    std::vector<RankRow> rows;
    double maxValue = 0;
};

// Strength and main-force rankings both fall to the default and share one list name.
QString listNameOf(std::uint32_t firstFunction)
{
    switch (firstFunction) {
    case NetInflow:
        return QStringLiteral("TTLNETFINA_DataList");
    case ContinuousIncrease:
        return QStringLiteral("L2LXZCFINA_DataList");
    default:
        return QStringLiteral("PERCENTFINA_DataList");
    }
}

// A value of exactly 0 is on neither side, so a share without trading appears in neither half of a
// pair.
void addPairRow(PairRows& pair, double sideValue, bool increase, RankRow row)
{
    if (increase ? sideValue <= 0 : sideValue >= 0)
        return;
    // The magnitude is kept, so MaxValue is positive on the decrease side too: values of -30 and
    // -12 give 30.
    pair.maxValue = std::max(pair.maxValue, std::abs(sideValue));
    pair.rows.push_back(std::move(row));
}

}  // namespace

// Serves the four ranking pairs: Function_ID chooses the side, firstFunction what is measured.
// Rows are built for the shares on that side only, then sorted and paged like the other lists.
qpl::TDFieldSet MoneyFlowServices::answerRanking(const qpl::TDFieldSet& fields, std::uint32_t firstFunction) const
{
    const std::uint32_t functionId = field(fields, "Function_ID");
    if (functionId != firstFunction && functionId != firstFunction + 1)
        refuse(ResultCode::BadRequest, QStringLiteral("Function_ID must be %1 or %2").arg(firstFunction).arg(firstFunction + 1));
    const bool increase = functionId == firstFunction;
    // A continuous run goes back over earlier days by itself, so its DateType is not looked at.
    if (firstFunction != ContinuousIncrease)
        requireToday(fields);
    const bool byDirType = firstFunction == NetInflow || firstFunction == InflowStrength;
    const PageRequest page = pageRequest(fields, byDirType ? DirectionField::DirType : DirectionField::SortedType);
    const auto inMarket = marketFilter(field(fields, "MarketType"));
    const std::shared_ptr<const MarketFlow> stocks = flow_.marketNow();

    // The whole days before the day on show that a continuous run may go
    // back over, latest first.
    const QDate today = market_.clock().now().tradingDay;
    std::vector<std::pair<QDate, std::shared_ptr<const MarketFlow>>> pastDays;
    if (firstFunction == ContinuousIncrease) {
        // The count includes today, the last date returned, so one more day is asked for and then
        // dropped. Today's figures come from the snapshot above, which runs only up to the clock's
        // moment.
        std::vector<QDate> dates = flow_.tradingDays(today, -(continuousPastDays + 1));
        if (!dates.empty())
            dates.pop_back();
        // From oldest first to latest first, so that a run can be followed back from today and
        // left at the first break.
        for (auto date = dates.rbegin(); date != dates.rend(); ++date)
            pastDays.emplace_back(*date, flow_.marketDay(*date));
    }

    PairRows pair;
    // Goes by index because entry i is the same share in this snapshot and in each past day, all
    // being in the universe's order. Filtering the snapshot beforehand would shift the indexes and
    // mix up shares.
    for (std::size_t i = 0; i < stocks->size(); ++i) {
        const StockFlow& stock = (*stocks)[i];
        if (!inMarket(*stock.security))
            continue;
        const FlowFigures& f = stock.figures;
        RankRow row{{}, stockEntry(stock)};
        switch (firstFunction) {
        case MainForceIncrease:
            row.keys = {stock.price, f.mainNetInflow(), f.netInflowPercent()};
            row.entry.AddDecimal(QStringLiteral("NetMInput"), f.mainNetInflow());
            row.entry.AddDecimal(QStringLiteral("NetInputPercent"), f.netInflowPercent());
            addPairRow(pair, f.mainNetInflow(), increase, std::move(row));
            break;
        case NetInflow:
        case InflowStrength: {
            row.keys = {stock.price, f.inflow(), f.outflow(), f.netInflowPercent()};
            row.entry.AddDecimal(QStringLiteral("TTLInput"), f.inflow());
            row.entry.AddDecimal(QStringLiteral("TTLOutput"), f.outflow());
            row.entry.AddDecimal(QStringLiteral("NetInputPercent"), f.netInflowPercent());
            // The two rankings have the same rows and keys and differ in the value tested, so
            // MaxValue is in yuan for net inflow and in percent for strength.
            addPairRow(pair, firstFunction == NetInflow ? f.netInflow() : f.netInflowPercent(), increase,
                       std::move(row));
            break;
        }
        default: {
            // Today and the days before it on the same side, back to the first that is not.
            const auto onSide = [increase](const FlowFigures& day) {
                return increase ? day.netInflow() > 0 : day.netInflow() < 0;
            };
            // Leaves the switch without adding a row: a run has to include today, however long it
            // was up to yesterday.
            if (!onSide(f))
                break;
            int days = 1;
            double net = f.netInflow();
            double traded = f.inflow() + f.outflow();
            QDate begin = today;
            // For the increase side, net inflows of 5 today and 3, 2 and -1 on the days before
            // give 3 days, a net of 10 and the date of the 2 as the beginning. The break leaves
            // this loop only, and the row is still added.
            for (const auto& [date, past] : pastDays) {
                const FlowFigures& day = (*past)[i].figures;
                if (!onSide(day))
                    break;
                ++days;
                net += day.netInflow();
                traded += day.inflow() + day.outflow();
                begin = date;
            }
            // Over the amount traded in the whole run, so busy days weigh more than they would in
            // a mean of daily percents.
            const double netPercent = percentOf(net, traded);
            const std::uint32_t beginDate = startup::dateNumber(begin);
            // The run's percent is at index 3 and today's own at index 7, so the two are sorted by
            // separately.
            row.keys = {double(days), stock.price, net, netPercent, stock.turnoverPercent(), stock.changePercent(),
                        double(beginDate), f.netInflowPercent()};
            row.entry.AddUInt32(QStringLiteral("DayCount"), std::uint32_t(days));
            row.entry.AddDecimal(QStringLiteral("NetNInput"), net);
            row.entry.AddDecimal(QStringLiteral("NetNInputPercent"), netPercent);
            row.entry.AddDecimal(QStringLiteral("ChangeRate"), stock.turnoverPercent());
            row.entry.AddDecimal(QStringLiteral("DeltaPercent"), stock.changePercent());
            row.entry.AddUInt32(QStringLiteral("BeginDate"), beginDate);
            row.entry.AddDecimal(QStringLiteral("NetInputPercent"), f.netInflowPercent());
            // Added without addPairRow, since onSide has already tested the side. maxValue
            // therefore stays 0 here, and the reply leaves MaxValue out for this pair.
            pair.rows.push_back(std::move(row));
            break;
        }
        }
    }
    qpl::TDFieldSet reply = successReply();
    reply.AddUInt32(QStringLiteral("Function_ID"), functionId);
    reply.AddUInt32(QStringLiteral("Total"), std::uint32_t(pair.rows.size()));
    if (firstFunction != ContinuousIncrease)
        reply.AddDecimal(QStringLiteral("MaxValue"), pair.maxValue);
    reply.AddSequence(listNameOf(firstFunction), sortedPage(std::move(pair.rows), page));
    return reply;
}

qpl::TDFieldSet MoneyFlowServices::answerMarkets(const qpl::TDFieldSet& fields) const
{
    requireToday(fields);
    struct MarketRow {
        const char* code;
        int marketType;  // -1: both exchanges
        const char* prefixes;
    };
    // The rows overlap: a share of type 0 whose code starts with 300 counts in SZA, GEM and ALLA.
    // Adding the rows together would count it three times.
    static constexpr MarketRow markets[] = {
        {"SHA", 10, ""}, {"SZA", 0, ""}, {"SME", 0, "002"}, {"GEM", 0, "300 301"}, {"ALLA", -1, ""},
    };
    const std::shared_ptr<const MarketFlow> stocks = flow_.marketNow();
    qpl::TDSequence list;
    for (const MarketRow& row : markets) {
        // The text 300 301 becomes two prefixes, either of which is enough; an empty text becomes
        // an empty list, which sets no limit on the code.
        const QStringList prefixes = QString::fromLatin1(row.prefixes).split(u' ', Qt::SkipEmptyParts);
        Aggregate sum;
        for (const StockFlow& stock : *stocks) {
            const bool inMarket = row.marketType < 0 || stock.security->marketType == row.marketType;
            const bool inRange = prefixes.isEmpty() || std::ranges::any_of(prefixes, [&](const QString& prefix) {
                                     return stock.security->code.startsWith(prefix);
                                 });
            if (inMarket && inRange)
                sum.add(stock);
        }
        const FlowFigures& f = sum.figures;
        qpl::TDFieldSet entry;
        entry.AddAscii(QStringLiteral("MarketCode"), QString::fromLatin1(row.code));
        // The row for both exchanges reports 0, the same number marketFilter takes as both
        // exchanges in a request.
        entry.AddInt32(QStringLiteral("MarketType"),
                       row.marketType < 0 ? 0 : qint32(market_type::toServer(row.marketType)));
        entry.AddDecimal(QStringLiteral("TTLInput"), f.inflow());
        entry.AddDecimal(QStringLiteral("TTLOutput"), f.outflow());
        // The three fields ending in NetVol hold net amounts in yuan, not share volumes. The main
        // and little figures split the total, so their nets add up to this one, apart from
        // rounding.
        entry.AddDecimal(QStringLiteral("TTLNetVol"), f.netInflow());
        entry.AddDecimal(QStringLiteral("MainInput"), f.mainInflow());
        entry.AddDecimal(QStringLiteral("MainOutput"), f.mainOutflow());
        entry.AddDecimal(QStringLiteral("MainNetVol"), f.mainNetInflow());
        entry.AddDecimal(QStringLiteral("LittleInput"), f.retailInflow());
        entry.AddDecimal(QStringLiteral("LittleOutput"), f.retailOutflow());
        entry.AddDecimal(QStringLiteral("LittleNetVol"), f.retailNetInflow());
        list.AddEntry(entry);
    }
    qpl::TDFieldSet reply = successReply();
    reply.AddSequence(QStringLiteral("DPtrade_DataList"), list);
    return reply;
}

}  // namespace dataserver

/*
 * Answers requests for rise speeds, related securities and sorted industry or stock lists, and
 * keeps the subscribed ones up to date. The constructor registers one handler per message and
 * starts a timer. Handlers that take subscriptions check for room, name their items, keep a maker
 * for each added item and hand the slow work to a worker, which supplies the reply; the others
 * reply directly. Industry sort pages share industries_: a request makes the minute it needs,
 * refreshIndustries makes later ones on a worker, and the makers for pushes only look them up.
 */
#include "DataServer/rankings/RankingServices.h"

#include "DataServer/DataServer.h"
#include "DataServer/ResultCode.h"
#include "DataServer/Session.h"
#include "DataServer/files/StockRelations.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketQuotes.h"
#include "DataServer/market/MarketType.h"
#include "DataServer/rankings/IndustryFigures.h"
#include "DataServer/services/QuoteFeedService.h"
#include "DataServer/services/QuoteFields.h"
#include "DataServer/services/SecurityRequest.h"
#include "DataServer/services/SortedPage.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

namespace dataserver {
namespace {

using security_request::addsItems;
using security_request::checkCommand;

const QString CodeSequence = QStringLiteral("L1_SECUCODESEQ");
const QString ErrCode = QStringLiteral("ErrCode");

qpl::TDFieldSet success()
{
    qpl::TDFieldSet fields;
    fields.AddUInt32(ErrCode, 0);
    return fields;
}

// In hundredths of a percent, as the terminal keeps a rise speed.
std::int32_t upSpeedOf(const QuoteSnapshot& quote)
{
    // The clamp comes before the cast, as converting a double outside the range of int32 is
    // undefined. A rise speed of 0.35 percent gives 35.
    constexpr double most = std::numeric_limits<std::int32_t>::max();
    return std::int32_t(std::clamp(std::round(quote.riseSpeed * 100), -most, most));
}

// The code and market come from named, the figures from quote, and the two need not belong
// together: industryUpSpeeds passes a member with the quote of its industry's index.
qpl::TDFieldSet upSpeedEntry(const Security& named, const QuoteSnapshot& quote, const MarketMoment& moment)
{
    qpl::TDFieldSet entry;
    entry.AddUInt32(QStringLiteral("Time"), quoteMoment(moment));
    entry.AddUInt32(QStringLiteral("MarketType"), market_type::toServer(named.marketType));
    entry.AddAscii(QStringLiteral("CodeNum"), named.code);
    entry.AddInt32(QStringLiteral("UpSpeed"), upSpeedOf(quote));
    entry.AddDecimal(QStringLiteral("Price"), quote.last);
    return entry;
}

qpl::TDFieldSet upSpeedReply(const qpl::TDSequence& list)
{
    qpl::TDFieldSet reply = success();
    reply.AddSequence(QStringLiteral("UpSpeedList"), list);
    return reply;
}

// A record date is 0 (not known yet) or a day yyyymmdd.
bool isRecordDate(quint32 date)
{
    // The calendar decides, not just the digits: 20240229 passes, while 20230229 and 20241301 do
    // not.
    return date == 0 || QDate::fromString(QString::number(date), QStringLiteral("yyyyMMdd")).isValid();
}

// The date only passes or fails here; the rows are made for the present moment whatever day it
// names.
void checkRecordDate(const Request& request)
{
    const quint32 date = request.fields().GetUInt32(QStringLiteral("RecDate"));
    if (!isRecordDate(date))
        refuse(ResultCode::BadRequest, QStringLiteral("record date %1 is no day").arg(date));
}

// The grid rows of securities, each once, in their order.
std::optional<qpl::TDFieldSet> gridRows(const MarketQuotes& quotes, const std::vector<const Security*>& securities,
                                        const MarketMoment& moment)
{
    std::vector<std::pair<const Security*, QuoteSnapshot>> rows;
    QSet<const Security*> seen;
    // A security keeps the place of its first appearance. Callers rely on this, as relatedRows and
    // industryRows may list the same security more than once.
    for (const Security* security : securities) {
        if (seen.contains(security))
            continue;
        seen.insert(security);
        const std::optional<QuoteSnapshot> quote = quotes.snapshot(*security, moment);
        // One security without a quote leaves no reply at all, which callers turn into the answer
        // for a missing trading day.
        if (!quote)
            return std::nullopt;
        rows.emplace_back(security, *quote);
    }
    return quote_fields::gridReply(rows);
}

// The securities of each listed company, keyed by each of them.
QHash<qint32, std::vector<qint32>> companiesOf(const Market& market)
{
    QHash<qint32, std::vector<qint32>> companies;
    for (const StockRelation& relation : stockRelations(market)) {
        // Code numbers of one exchange are the bare code, those of the other have 1,000,000 added:
        // 600001 stays 600001, while 000002 becomes 1000002. The A share's first digit decides for
        // the company's other securities too.
        const qint32 exchange = relation.aCode.startsWith(u'6') ? 0 : 1'000'000;
        std::vector<qint32> codeNumbers;
        for (const QString& code : {relation.aCode, relation.bCode, relation.convertibleBond, relation.corporateBond})
            if (!code.isEmpty() && market.universe().findByCodeNumber(exchange + code.toInt()))
                codeNumbers.push_back(exchange + code.toInt());
        // Each security maps to the company's full list, itself included, so a lookup by any of
        // them gives the same rows.
        for (qint32 codeNumber : codeNumbers)
            companies.insert(codeNumber, codeNumbers);
    }
    return companies;
}

// An industry sort page as a request asks for it: the boards' root 900 as
// "PID" and the board kind's id as "CID".
struct IndustryPage {
    // kind stays empty when the request names no board kind with indexes. itemKey reads it
    // unchecked, so answerIndustrySort refuses such a page first.
    quint32 fieldId = 0;
    std::optional<BoardKind> kind;
    quint32 fromPosition = 1;
    quint32 rowCount = 0;
    bool descending = false;

    static constexpr quint32 boardsRoot = 900;

    static IndustryPage fromRequest(const qpl::TDFieldSet& request)
    {
        IndustryPage page;
        page.fieldId = request.GetUInt32(QStringLiteral("FieldID"));
        const quint32 parent = request.GetUInt32(QStringLiteral("PID"));
        bool isNumber = false;
        const quint32 kind = request.GetAscii(QStringLiteral("CID")).toUInt(&isNumber);
        // The number is checked with hasIndustryIndexes before it is kept, so a kind that is set
        // is one industryFigures accepts.
        if (parent == boardsRoot && isNumber && hasIndustryIndexes(BoardKind(kind)))
            page.kind = BoardKind(kind);
        // Positions count from 1; a 0 is raised to 1 so that rows can subtract 1 without wrapping
        // around.
        page.fromPosition = std::max<quint32>(1, request.GetUInt32(QStringLiteral("FromPos")));
        page.rowCount = request.GetUInt32(QStringLiteral("CurStockCount"));
        // 2 sorts downwards; any other value sorts upwards.
        page.descending = request.GetUInt32(QStringLiteral("UpDown")) == 2;
        return page;
    }

    // Built from the parsed page, not from the raw request, so requests that mean the same page
    // share an item: FromPos 0 and 1 give one key. The first 20 rows of kind 901 by column 103,
    // descending, give 103|901|1|20|2.
    QString itemKey() const
    {
        return QStringLiteral("%1|%2|%3|%4|%5")
            .arg(fieldId)
            .arg(quint32(*kind))
            .arg(fromPosition)
            .arg(rowCount)
            .arg(descending ? 2 : 1);
    }

    // fieldId must be a column that sortsBy accepts, since sortValue is dereferenced without a
    // check.
    void sort(std::vector<IndustryFigures>& industries) const
    {
        std::sort(industries.begin(), industries.end(), [this](const IndustryFigures& a, const IndustryFigures& b) {
            const double valueA = *a.sortValue(fieldId);
            const double valueB = *b.sortValue(fieldId);
            if (valueA != valueB)
                return descending ? valueA > valueB : valueA < valueB;
            // Equal values fall back to the code number, ascending in both directions. Without a
            // fixed order among ties, rows could change places between two pages or two rounds and
            // cause needless pushes.
            return a.index->codeNumber() < b.index->codeNumber();
        });
    }

    static qpl::TDFieldSet entryOf(const IndustryFigures& industry)
    {
        qpl::TDFieldSet entry;
        entry.AddAscii(QStringLiteral("CodeNum"), industry.index->code);
        entry.AddUInt32(QStringLiteral("MarketType"), market_type::toServer(industry.index->marketType));
        entry.AddDecimal(QStringLiteral("NowValue"), industry.nowValue);
        entry.AddDecimal(QStringLiteral("DeltaPercent"), industry.deltaPercent);
        entry.AddDecimal(QStringLiteral("ChangeRate"), industry.changeRate);
        entry.AddDecimal(QStringLiteral("UpSpeed"), industry.upSpeed);
        entry.AddDecimal(QStringLiteral("AvePrice"), industry.avePrice);
        entry.AddDecimal(QStringLiteral("MarketRatio"), industry.marketRatio);
        entry.AddDecimal(QStringLiteral("PE"), industry.pe);
        entry.AddInt32(QStringLiteral("UpNum"), industry.upNum);
        entry.AddInt32(QStringLiteral("DownNum"), industry.downNum);
        entry.AddInt32(QStringLiteral("SameNum"), industry.sameNum);
        return entry;
    }

    // Takes a copy because it sorts, while the cached list is constant and shared between pages
    // with other columns.
    qpl::TDFieldSet rows(std::vector<IndustryFigures> industries) const
    {
        sort(industries);
        // Both ends are cut to the list. With 30 industries, position 21 and 20 rows, first is 20
        // and last is 30, so 10 rows go out; a position past the end gives an empty list, not an
        // error.
        const std::size_t first = std::min<std::size_t>(fromPosition - 1, industries.size());
        const std::size_t last = std::min<std::size_t>(first + rowCount, industries.size());
        qpl::TDSequence list;
        for (std::size_t i = first; i < last; ++i)
            list.AddEntry(entryOf(industries[i]));
        qpl::TDFieldSet reply = success();
        reply.AddSequence(QStringLiteral("IndustrySortList"), list);
        return reply;
    }
};

}  // namespace

// quotes_ has to be initialised before companies_, industries_ and pushes_, whose initialisers
// read it. Members are initialised in the order of their declaration in the class, so reordering
// them there can break this.
RankingServices::RankingServices(DataServer& server, QuoteFeedService& quoteFeed)
    : server_(server),
      quoteFeed_(quoteFeed),
      quotes_(quoteFeed.quotes()),
      companies_(companiesOf(quotes_.market())),
      industries_(quotes_),
      pushes_(server, quotes_.market().clock(), workers_, ItemPushes::Due::EveryInterval)
{
    workers_.setMaxThreadCount(workerCount);
    answer(upSpeedKey(), &RankingServices::answerUpSpeed);
    answer(industryUpSpeedKey(), &RankingServices::answerIndustryUpSpeed);
    answer(industrySortKey(), &RankingServices::answerIndustrySort);
    answer(typeStockListKey(), &RankingServices::answerTypeStockList);
    answer(relatedKey(), &RankingServices::answerRelated);
    answer(relatedIndustryKey(), &RankingServices::answerRelatedIndustry);
    timer_.callOnTimeout([this] { pushRound(); });
    timer_.start(server_.config().pushInterval);
}

// The registered handler captures this, so the object must stay alive as long as the server can
// call it.
void RankingServices::answer(const MessageKey& key, Answer handle)
{
    server_.registerHandler(key.service, key.messageId,
                            [this, handle](Session& session, Request& request) { return (this->*handle)(session, request); });
}

void RankingServices::pushRound()
{
    // Comes before the check for a trading day, so member holdings are tidied even when there is
    // nothing to push. The test passed in tells whether the channel still holds the industry's
    // item.
    industryHolders_.prune([this](const ChannelKey& channel, const QString& item) {
        return server_.subscriptions().holds(channel, relatedIndustryKey(), item);
    });
    const MarketMoment moment = quotes_.market().clock().now();
    if (!moment.tradingDay.isValid())
        return;
    refreshIndustries(moment);
}

// The makers of sort pages never make figures themselves, so without this step their pages would
// stop changing after the first answer.
void RankingServices::refreshIndustries(const MarketMoment& moment)
{
    // Nothing is made while no sort page is kept, and a round that finds the previous refresh
    // still running leaves the work to a later one.
    if (pushes_.size(industrySortKey()) == 0 || refreshing_)
        return;
    std::vector<BoardKind> missing;
    // sortedKinds_ holds the kinds that were subscribed to. A kind already made for this minute,
    // perhaps by a request, is not made again.
    for (quint32 kind : std::as_const(sortedKinds_))
        if (!industries_.find(BoardKind(kind), moment))
            missing.push_back(BoardKind(kind));
    if (missing.empty())
        return;
    // Set before the job starts: set afterwards, it could overwrite the job's own reset and block
    // all later refreshes.
    refreshing_ = true;
    workers_.start([this, moment, missing] {
        // The moment is the one the round saw, copied into the job. No reason is collected on
        // failure; the kind is simply still missing in the next round.
        for (BoardKind kind : missing)
            industries_.make(kind, moment, nullptr);
        refreshing_ = false;
    });
}

// The common path of the two rise speed messages: the named securities become the items, and
// answerOf makes the rows.
qpl::TDFieldSet RankingServices::answerCodes(const MessageKey& key, const Session& session, Request& request,
                                             CodeAnswer answerOf)
{
    checkCommand(request);
    return answerItems(key, session, request, security_request::named(quotes_, request.fields(), CodeSequence, mostCodes),
                       answerOf);
}

// answerOf is used in two ways: once for the full list, which is the reply, and once per security,
// which is the answer of that security's item. The lists items and securities run parallel, so one
// index serves both.
qpl::TDFieldSet RankingServices::answerItems(const MessageKey& key, const Session& session, Request& request,
                                             const std::vector<const Security*>& securities, CodeAnswer answerOf)
{
    QStringList items;
    for (const Security* security : securities)
        items << QString::number(security->codeNumber());
    const ChannelKey channel{session.id(), request.frame().channel};
    const bool adds = addsItems(request);
    pushes_.checkRoom(request, channel, key, items);
    request.nameItems(items);
    // A push has to carry something even without a trading day, so a missing answer becomes an
    // empty field set.
    const auto itemAnswer = [this, answerOf](const Security* security, const MarketMoment& moment) {
        return (this->*answerOf)({security}, moment).value_or(qpl::TDFieldSet{});
    };
    if (adds) {
        std::vector<ItemPushes::Kept> kept;
        // Each maker copies its own security pointer and holds no reference to the request or the
        // lists, which are gone when a later round calls it.
        for (std::size_t i = 0; i < securities.size(); ++i)
            kept.push_back({items[qsizetype(i)], [itemAnswer, security = securities[i]](const ItemPushes::Span& span) {
                                return itemAnswer(security, span.moment);
                            }});
        pushes_.keep(key, kept, quotes_.market().clock().now());
    }
    // A whole market's rows take a while: drawn on a worker, so that other clients are served meanwhile.
    pushes_.answer(request, channel, key, [this, answerOf, itemAnswer, adds, items, securities] {
        // The clock is read again on the worker, so the rows show the moment the job runs, not the
        // one when the request came in.
        const MarketMoment moment = quotes_.market().clock().now();
        const std::optional<qpl::TDFieldSet> reply = (this->*answerOf)(securities, moment);
        ItemPushes::Answer answer{reply ? *reply : noTradingDayReply(), {}};
        // The answers of the single items are made for the same moment as the reply, so what is
        // noted as sent matches what the client got. Without a reply or an added item nothing is
        // noted.
        for (std::size_t i = 0; reply && adds && i < securities.size(); ++i)
            answer.sent.push_back({items[qsizetype(i)], itemAnswer(securities[i], moment)});
        return answer;
    });
    // The reply comes from the job above, so there is nothing to return here.
    return {};
}

qpl::TDFieldSet RankingServices::answerUpSpeed(const Session& session, Request& request)
{
    return answerCodes(upSpeedKey(), session, request, &RankingServices::upSpeeds);
}

// The items are named after the requested securities, not their industries, so two members of one
// industry are two items.
qpl::TDFieldSet RankingServices::answerIndustryUpSpeed(const Session& session, Request& request)
{
    return answerCodes(industryUpSpeedKey(), session, request, &RankingServices::industryUpSpeeds);
}

// Items here are industries, while clients name members, so the holders record which member keeps
// which industry. If a channel names two members of one industry, there are two holdings and one
// item; dropping the first member keeps the item, dropping the second releases it.
qpl::TDFieldSet RankingServices::answerRelatedIndustry(const Session& session, Request& request)
{
    checkRecordDate(request);
    checkCommand(request);
    // An industry's rows are the same for each of its members: every industry is
    // an item of its own, made once however many of its members are named.
    std::vector<const Security*> industries;
    std::vector<SharedItemHolders::Holding> holdings;
    QSet<qint32> named;
    for (const Security* security : security_request::named(quotes_, request.fields(), CodeSequence, mostCodes)) {
        const Security* industry = industryIndexOf(quotes_, *security);
        if (!industry)
            continue;
        // Recorded for each named security, even when its industry is in the list already;
        // otherwise dropping one member would release the industry for the others.
        holdings.push_back({QString::number(industry->codeNumber()), security->codeNumber()});
        if (!named.contains(industry->codeNumber())) {
            named.insert(industry->codeNumber());
            industries.push_back(industry);
        }
    }
    const ChannelKey channel{session.id(), request.frame().channel};
    const MessageKey key = relatedIndustryKey();
    if (request.isSubscriptionCommand() && request.appliedCommand() == 1) {
        // An industry leaves the channel with the last of its named members.
        const QStringList released = industryHolders_.release(channel, holdings);
        // Industries that other named members still hold are taken out of the request, so that
        // answerItems does not treat them as dropped.
        std::erase_if(industries, [&released](const Security* industry) {
            return !released.contains(QString::number(industry->codeNumber()));
        });
    }
    qpl::TDFieldSet answer = answerItems(key, session, request, industries, &RankingServices::industryRows);
    // Held only once the channel took the items: a refused add holds nothing.
    if (addsItems(request))
        industryHolders_.hold(channel, holdings, [this, &key](const ChannelKey& held, const QString& item) {
            return server_.subscriptions().holds(held, key, item);
        });
    return answer;
}

// A single answer without a subscription, made at once on the calling thread.
qpl::TDFieldSet RankingServices::answerRelated(const Session&, Request& request)
{
    checkRecordDate(request);
    const std::vector<const Security*> securities =
        security_request::named(quotes_, request.fields(), CodeSequence, mostCodes);
    const std::optional<qpl::TDFieldSet> rows = relatedRows(securities, quotes_.market().clock().now());
    if (!rows)
        refuseNoTradingDay();
    return *rows;
}

qpl::TDFieldSet RankingServices::answerIndustrySort(const Session& session, Request& request)
{
    checkCommand(request);
    const IndustryPage page = IndustryPage::fromRequest(request.fields());
    // This check and the next one have to come before the page is used: sort dereferences the
    // column's value and itemKey the kind. Both rely on refuse not returning.
    if (!IndustryFigures::sortsBy(page.fieldId))
        refuse(ResultCode::BadRequest, QStringLiteral("no industry field %1").arg(page.fieldId));
    if (!page.kind)
        refuse(ResultCode::NotFound, QStringLiteral("no industry boards under %1/%2")
                                         .arg(request.fields().GetUInt32(QStringLiteral("PID")))
                                         .arg(request.fields().GetAscii(QStringLiteral("CID")).left(20)));
    const MarketMoment moment = quotes_.market().clock().now();
    if (!moment.tradingDay.isValid())
        refuseNoTradingDay();
    const QString item = page.itemKey();
    const ChannelKey channel{session.id(), request.frame().channel};
    const bool adds = addsItems(request);
    pushes_.checkRoom(request, channel, industrySortKey(), {item});
    request.nameItems({item});
    if (adds) {
        // Tells refreshIndustries to make this kind each minute from now on.
        sortedKinds_.insert(quint32(*page.kind));
        // The rounds publish what the figures made meanwhile show.
        const auto make = [this, page](const ItemPushes::Span& span) {
            // Only looks the figures up, since making them is a worker's job. Until they are made
            // for the minute, the answer is an empty field set.
            const IndustryFiguresCache::Figures figures = industries_.find(*page.kind, span.moment);
            return figures ? page.rows(*figures) : qpl::TDFieldSet{};
        };
        pushes_.keep(industrySortKey(), {{item, make}}, moment);
    }
    pushes_.answer(request, channel, industrySortKey(), [this, page, moment, item] {
        QString error;
        // Makes the minute if needed and stores it in the cache, so other pages of the same kind,
        // whatever their column or direction, reuse it.
        const IndustryFiguresCache::Figures figures = industries_.make(*page.kind, moment, &error);
        const qpl::TDFieldSet rows = figures ? page.rows(*figures) : errorReply(ResultCode::NoTradingDay, error);
        // The page is the request's only item, so the reply and the item's own answer are the same
        // field set.
        return ItemPushes::Answer{rows, {{item, rows}}};
    });
    return {};
}

// Not a subscription: the order comes from the quote feed's sort round for the moment, and the
// reply lists code numbers without figures.
qpl::TDFieldSet RankingServices::answerTypeStockList(const Session&, Request& request)
{
    SortedPage page;
    page.column = request.fields().GetUInt32(QStringLiteral("ColID"));
    page.parentId = request.fields().GetUInt32(QStringLiteral("PID"));
    page.boardId = request.fields().GetAscii(QStringLiteral("CID"));
    page.descending = request.fields().GetUInt32(QStringLiteral("UpDown")) == 2;
    if (page.column < SortedPage::firstColumn || page.column > SortedPage::lastColumn)
        refuse(ResultCode::BadRequest, QStringLiteral("no sort column %1").arg(page.column));
    const MarketMoment moment = quotes_.market().clock().now();
    if (!moment.tradingDay.isValid())
        refuseNoTradingDay();
    QString error;
    // sorted gives null for a page it cannot serve, with the reason in error, which goes back to
    // the client.
    const std::vector<SortRound::Row>* rows = quoteFeed_.sortRoundAt(moment).sorted(page, &error);
    if (!rows)
        refuse(ResultCode::NotFound, error);
    qpl::TDSequence list;
    for (const SortRound::Row& row : *rows) {
        qpl::TDFieldSet entry;
        entry.AddAscii(QStringLiteral("CodeNum"), QString::number(row.security->codeNumber()));
        list.AddEntry(entry);
    }
    qpl::TDFieldSet reply = success();
    reply.AddSequence(QStringLiteral("StockList"), list);
    return reply;
}

// Rows follow the order of the request, and one security without a quote leaves no reply at all.
std::optional<qpl::TDFieldSet> RankingServices::upSpeeds(const std::vector<const Security*>& securities,
                                                         const MarketMoment& moment) const
{
    qpl::TDSequence list;
    for (const Security* security : securities) {
        const std::optional<QuoteSnapshot> quote = quotes_.snapshot(*security, moment);
        if (!quote)
            return std::nullopt;
        list.AddEntry(upSpeedEntry(*security, *quote, moment));
    }
    return upSpeedReply(list);
}

std::optional<qpl::TDFieldSet> RankingServices::industryUpSpeeds(const std::vector<const Security*>& securities,
                                                                 const MarketMoment& moment) const
{
    qpl::TDSequence list;
    for (const Security* security : securities) {
        const Security* industry = industryIndexOf(quotes_, *security);
        // A security without an industry gets no row. Asked for alone, as an item's maker does, it
        // gives a successful reply with an empty list.
        if (!industry)
            continue;
        const std::optional<QuoteSnapshot> quote = quotes_.snapshot(*industry, moment);
        if (!quote)
            return std::nullopt;
        // The row bears the member's code, so the client can match it to what it asked for, but
        // shows the speed and price of the industry's index.
        list.AddEntry(upSpeedEntry(*security, *quote, moment));
    }
    return upSpeedReply(list);
}

// Naming one of a company's two securities gives both rows. Naming both also gives two, because
// gridRows drops the repeats.
std::optional<qpl::TDFieldSet> RankingServices::relatedRows(const std::vector<const Security*>& securities,
                                                            const MarketMoment& moment) const
{
    std::vector<const Security*> related;
    for (const Security* security : securities) {
        const auto company = companies_.constFind(security->codeNumber());
        // A security that belongs to no known company stands for itself.
        if (company == companies_.cend()) {
            related.push_back(security);
            continue;
        }
        for (qint32 codeNumber : *company)
            related.push_back(quotes_.findByCodeNumber(codeNumber));
    }
    return gridRows(quotes_, related, moment);
}

std::optional<qpl::TDFieldSet> RankingServices::industryRows(const std::vector<const Security*>& industries,
                                                             const MarketMoment& moment) const
{
    std::vector<const Security*> rows;
    for (const Security* industry : industries) {
        // The index leads its members, and an index without a member list still gets its own row.
        rows.push_back(industry);
        if (const std::vector<const Security*>* members = quotes_.indexMembers().membersOf(industry->codeNumber()))
            rows.insert(rows.end(), members->begin(), members->end());
    }
    return gridRows(quotes_, rows, moment);
}

}  // namespace dataserver

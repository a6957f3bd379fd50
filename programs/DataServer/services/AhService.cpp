/*
 * Serves the Hong Kong shares of A+H pairs for one side, Shanghai or Shenzhen, as snapshots, grid
 * rows, minute series, deal lists and price tables. handle() picks the builder by message id, and
 * codeOf() or codesOf() first turn the request's codes into Listed records that the builders rely
 * on. Replies are computed from prices_ and the market clock when asked for. A timer drives
 * pushRound(), which builds the same field sets for subscribed items and publishes those that
 * differ from the last ones kept.
 */
#include "DataServer/services/AhService.h"

#include "DataServer/DataServer.h"
#include "DataServer/ResultCode.h"
#include "DataServer/market/AhPairs.h"
#include "DataServer/market/DayPath.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/MarketType.h"
#include "DataServer/market/OtherMarkets.h"
#include "DataServer/market/OtherQuote.h"
#include "DataServer/services/DealPages.h"
#include "DataServer/services/SecurityRequest.h"

#include <QRegularExpression>

#include <limits>
#include <span>

namespace dataserver {
namespace {

const QString ErrCodeField = QStringLiteral("ErrCode");
const QString CodeNumField = QStringLiteral("CodeNum");
const QString MarketTypeField = QStringLiteral("MarketType");
const QString AhCodeSequence = QStringLiteral("AH_SECUCODESEQ");

// The pair table numbers Hong Kong shares from this base on: code "000700" is number 3000700.
// codeOf() adds the base and listed() takes it off again.
constexpr qint32 hongKongCodeNumberBase = 3'000'000;

// hhmm, or hhmmss cut to hhmm.
qint64 hourMinute(qint64 time)
{
    // Anything above 9999 has more than four digits and so must include seconds: 93015 becomes
    // 930, while 930 stays as it is.
    return time > 9999 ? time / 100 : time;
}

qpl::TDFieldSet ahDealEntry(const OtherDeal& deal)
{
    qpl::TDFieldSet entry;
    entry.AddUInt32(QStringLiteral("FlagMoment"), flagMoment(deal.side, deal.moment));
    entry.AddDecimal(QStringLiteral("Price"), deal.price);
    entry.AddDecimal(QStringLiteral("Volume"), double(deal.volume));
    entry.AddUInt32(QStringLiteral("DealCount"), deal.dealCount);
    return entry;
}

// The side is the prefix of the field names, so "Buy" gives "BuyPrice" and "BuyVol". Every level
// gets an entry, in the order of the array.
qpl::TDSequence bookSide(const std::array<BookLevel, OtherQuote::bookLevels>& levels, const QString& side)
{
    qpl::TDSequence sequence;
    for (const BookLevel& level : levels) {
        qpl::TDFieldSet entry;
        entry.AddDecimal(side + QStringLiteral("Price"), level.price);
        entry.AddDecimal(side + QStringLiteral("Vol"), double(level.volume));
        sequence.AddEntry(entry);
    }
    return sequence;
}

}  // namespace

// A pair resolved to the records the builders need; the pointers own nothing. The builders use
// hongKong without a check, so a record whose hongKong is null must not reach them: codeOf()
// refuses it and codesOf() leaves it out. codeNum is also the item name used for subscriptions.
struct AhService::Listed {
    const AhPair* pair = nullptr;
    const OtherSecurity* hongKong = nullptr;
    const Security* aShare = nullptr;  // null when the universe lacks it
    QString codeNum;
};

QString AhService::serviceName(Side side)
{
    return side == Side::Shanghai ? QStringLiteral("AH_SH_DIST") : QStringLiteral("AH_SZ_DIST");
}

// These ids must match the cases of handle(); a new message needs an entry in both.
std::vector<MessageKey> AhService::keys(Side side)
{
    std::vector<MessageKey> keys;
    for (const std::uint32_t id : {snapshots, gridRows, minutes, deals, dealsEx, priceDeals})
        keys.push_back({serviceName(side), id});
    return keys;
}

// The timer runs from construction on, with or without subscribers; push() skips items nobody
// wants. The callback captures this, which holds because the timer is a member and its connection
// ends with it.
AhService::AhService(DataServer& server, const Market& market, Side side)
    : server_(server), market_(market), side_(side), prices_(market.seed(), market.calendar())
{
    QObject::connect(&pushTimer_, &QTimer::timeout, [this] { pushRound(); });
    pushTimer_.start(server.config().pushInterval);
}

qpl::TDFieldSet AhService::handle(Session&, Request& request)
{
    const qpl::TDFieldSet& fields = request.fields();
    switch (request.frame().messageId) {
    case snapshots:
    case gridRows: return subscribe(request, request.frame().messageId);
    case minutes: return minuteSeries(fields);
    case deals: return dealPage(codeOf(fields), fields.GetUInt32(QStringLiteral("FileID")));
    case priceDeals: return subscribePriceTable(request);
    case dealsEx: {
        // The request carries a list, but only its first code is answered. The others are still
        // checked, so a bad one among them refuses the request.
        const std::vector<Listed> codes = codesOf(fields, false);
        if (codes.empty())
            refuse(ResultCode::BadRequest, QStringLiteral("\"%1\" names no code").arg(AhCodeSequence));
        return dealList(codes.front(), QStringLiteral("AH_DealDataSeq"));
    }
    }
    refuse(ResultCode::NotFound, QStringLiteral("no such A+H message"));
}

// Handles both snapshots and grid rows, which differ in what they answer: grid rows return one
// list for all codes, snapshots a single code's fields.
qpl::TDFieldSet AhService::subscribe(Request& request, std::uint32_t messageId)
{
    const std::uint32_t command = request.fields().GetUInt32(QStringLiteral("CommandType"));
    if (command > 1)
        refuse(ResultCode::BadRequest, QStringLiteral("command type %1 is neither 0 nor 1").arg(command));
    // Only grid rows may leave the codes out, which then stands for all listed pairs of this side.
    const std::vector<Listed> codes = codesOf(request.fields(), messageId == gridRows);
    QStringList items;
    for (const Listed& listed : codes)
        items << listed.codeNum;
    // Named before the command is told apart, since a removal needs its items as much as an
    // addition does.
    request.nameItems(items);
    qpl::TDFieldSet reply;
    if (command == 1) {
        reply.AddUInt32(ErrCodeField, 0);
        return reply;
    }
    if (messageId == gridRows) {
        qpl::TDSequence rows;
        // Read once, so that all rows of the reply show the same moment.
        const MarketMoment moment = market_.clock().now();
        for (const Listed& listed : codes)
            rows.AddEntry(gridRow(listed, moment));
        reply.AddUInt32(ErrCodeField, 0);
        reply.AddSequence(QStringLiteral("HQ_AHTYPE_LIST"), rows);
        return reply;
    }
    if (codes.empty())
        refuse(ResultCode::BadRequest, QStringLiteral("\"%1\" names no code").arg(AhCodeSequence));
    // The others follow as publications once the subscription holds them.
    QMetaObject::invokeMethod(
        &pushTimer_, [this, others = items.mid(1)] { push(others, false); }, Qt::QueuedConnection);
    // A snapshot's fields lie at the top level of the reply, so it has room for one code. Of three
    // codes the first is answered here and the other two go through the queued push(), which is
    // told to send them even if unchanged.
    return snapshot(codes.front(), market_.clock().now());
}

// The price table is pushed again when it changed (pushRound).
qpl::TDFieldSet AhService::subscribePriceTable(Request& request)
{
    security_request::checkCommand(request);
    const Listed listed = codeOf(request.fields());
    request.nameItems({listed.codeNum});
    // Only a removal gets the bare head; both an addition and a plain request without a
    // subscription get the table.
    if (request.isSubscriptionCommand() && !security_request::addsItems(request))
        return replyHead(listed);
    return priceTable(listed);
}

qpl::TDFieldSet AhService::minuteSeries(const qpl::TDFieldSet& fields) const
{
    const Listed code = codeOf(fields);
    const qint64 begin = hourMinute(fields.GetUInt32(QStringLiteral("BeginTime")));
    const qint64 end = hourMinute(fields.GetUInt32(QStringLiteral("EndTime")));
    // Compared after both were cut to hhmm, so two times within the same minute are never out of
    // order.
    if (begin > end)
        refuse(ResultCode::BadRequest, QStringLiteral("\"BeginTime\" %1 is after \"EndTime\" %2").arg(begin).arg(end));
    qpl::TDSequence entries;
    // Without a day to show the reply still succeeds, with an empty list.
    if (const std::optional<ShownDay> shown = prices_.shownAt(*code.hongKong, market_.clock().now())) {
        for (int slot = 0; slot < shown->slotsBegun; ++slot) {
            const quint32 time = slotMoment(*code.hongKong, slot);
            // Cutting the seconds makes both ends inclusive: a slot at 93000 counts as 930 and is
            // kept for a "BeginTime" of 930.
            if (time / 100 < begin || time / 100 > end)
                continue;
            const MinuteSlot& minute = shown->path.minutes()[slot];
            qpl::TDFieldSet entry;
            entry.AddUInt32(QStringLiteral("Time"), time);
            entry.AddDecimal(QStringLiteral("Price"), minute.price);
            // Before the first trade the volume is 0 and there is no average, so the slot's price
            // takes its place.
            entry.AddDecimal(QStringLiteral("AvePrice"),
                             minute.volume > 0 ? minute.amount / double(minute.volume) : minute.price);
            entry.AddDecimal(QStringLiteral("Volume"), double(minute.volume));
            entries.AddEntry(entry);
        }
    }
    qpl::TDFieldSet reply;
    reply.AddUInt32(ErrCodeField, 0);
    reply.AddAscii(CodeNumField, code.codeNum);
    reply.AddUInt32(MarketTypeField, serverMarketType());
    reply.AddSequence(QStringLiteral("AHREAL_STOCKDATALIST"), entries);
    return reply;
}

// The shown day's deals so far, oldest first: at most count of the newest.
std::vector<OtherDeal> AhService::dealsSoFar(const Listed& listed, int count) const
{
    // The clock is read on each call, so two calls within one request may see different moments.
    if (const std::optional<ShownDay> shown = prices_.shownAt(*listed.hongKong, market_.clock().now()))
        return latestDeals(market_.seed(), *listed.hongKong, *shown, count);
    return {};
}

qpl::TDFieldSet AhService::replyHead(const Listed& listed) const
{
    qpl::TDFieldSet reply;
    reply.AddUInt32(ErrCodeField, 0);
    reply.AddAscii(CodeNumField, listed.codeNum);
    reply.AddUInt32(MarketTypeField, serverMarketType());
    return reply;
}

// The list name is a parameter because it belongs to the message, while the entries have the same
// form as in deal pages and snapshots. The list is cut to the newest largestDealCount deals.
qpl::TDFieldSet AhService::dealList(const Listed& listed, const QString& listName) const
{
    qpl::TDSequence list;
    for (const OtherDeal& deal : dealsSoFar(listed, largestDealCount))
        list.AddEntry(ahDealEntry(deal));
    qpl::TDFieldSet reply = replyHead(listed);
    reply.AddSequence(listName, list);
    return reply;
}

// Pages are cut from the whole day's deals, hence the count without a real limit. "Total" is the
// number of deals of the day so far, not of the page.
qpl::TDFieldSet AhService::dealPage(const Listed& listed, quint32 pageNumber) const
{
    const std::vector<OtherDeal> day = dealsSoFar(listed, std::numeric_limits<int>::max());
    qpl::TDSequence list;
    for (const OtherDeal& deal : deal_pages::page(std::span<const OtherDeal>(day), pageNumber))
        list.AddEntry(ahDealEntry(deal));
    qpl::TDFieldSet reply = replyHead(listed);
    reply.AddUInt32(QStringLiteral("FileID"), pageNumber);
    reply.AddUInt32(QStringLiteral("Total"), quint32(day.size()));
    reply.AddSequence(QStringLiteral("DealData_List"), list);
    return reply;
}

// Built from all deals of the day so far, because a limited list would leave out volume traded
// earlier. The three lambdas tell the shared helper where an OtherDeal keeps its price, volume and
// side. push() compares whole results of this method to find changes.
qpl::TDFieldSet AhService::priceTable(const Listed& listed) const
{
    const std::vector<OtherDeal> day = dealsSoFar(listed, std::numeric_limits<int>::max());
    qpl::TDFieldSet reply = replyHead(listed);
    reply.AddSequence(QStringLiteral("PriceDealList"),
                      deal_pages::priceDealList(deal_pages::priceTable(
                          std::span<const OtherDeal>(day), [](const OtherDeal& deal) { return deal.price; },
                          [](const OtherDeal& deal) { return deal.volume; },
                          [](const OtherDeal& deal) { return deal.side; })));
    return reply;
}

// Resolves the codes in the order of the request and keeps duplicates. The first code that
// codeOf() refuses ends the whole request.
std::vector<AhService::Listed> AhService::codesOf(const qpl::TDFieldSet& fields, bool emptyMeansAll) const
{
    // Where the codes may be left out, a missing field is not read at all but taken as an empty
    // list.
    const qpl::TDSequence sequence =
        emptyMeansAll && !fields.IsHasField(AhCodeSequence) ? qpl::TDSequence() : fields.GetSequence(AhCodeSequence);
    // Checked before any code is looked up, so an oversized list costs no lookups.
    if (sequence.Size() > largestCodeCount)
        refuse(ResultCode::BadRequest, QStringLiteral("more than %1 codes").arg(largestCodeCount));
    std::vector<Listed> codes;
    for (const qpl::TDFieldSet& entry : sequence.entries())
        codes.push_back(codeOf(entry));
    // A list that is present but empty also means all pairs here.
    if (codes.empty() && emptyMeansAll) {
        for (const AhPair& pair : market_.ahPairs().pairs())
            if (onSide(pair) && listed(pair).hongKong)
                codes.push_back(listed(pair));
    }
    return codes;
}

// Checks run from form to content: six digits, this side's market type, a known pair, a pair of
// this side, a listed Hong Kong share. A returned record therefore has a non-null pair and
// hongKong, while aShare may still be null.
AhService::Listed AhService::codeOf(const qpl::TDFieldSet& entry) const
{
    static const QRegularExpression sixDigits(QStringLiteral("^[0-9]{6}$"));
    const QString code = entry.GetAscii(CodeNumField);
    // Six digits make sure that toInt() below succeeds and the sum with the base fits an int. The
    // message repeats at most 20 characters of what the client sent.
    if (!sixDigits.match(code).hasMatch())
        refuse(ResultCode::BadRequest, QStringLiteral("\"CodeNum\" %1 is not six digits").arg(code.left(20)));
    const std::uint32_t marketType = entry.GetUInt32(MarketTypeField);
    if (marketType != serverMarketType())
        refuse(ResultCode::NotFound,
               QStringLiteral("market type %1 is not served by %2").arg(marketType).arg(serviceName(side_)));
    QString error;
    const AhPair* pair = market_.ahPairs().byHCodeNumber(hongKongCodeNumberBase + code.toInt(), &error);
    if (!pair)
        refuse(ResultCode::NotFound, error);
    // The market type in the request only says which side the client asked for; the code itself
    // may still belong to a pair of the other side.
    if (!onSide(*pair))
        refuse(ResultCode::NotFound, QStringLiteral("%1 is no A+H pair of %2").arg(code, serviceName(side_)));
    const Listed found = listed(*pair);
    if (!found.hongKong)
        refuse(ResultCode::NotFound,
               QStringLiteral("the market does not list the Hong Kong share %1").arg(pair->hCode));
    return found;
}

// Both sides of the comparison go through toServer(), so pairs are matched by the same number that
// clients send and receive.
bool AhService::onSide(const AhPair& pair) const
{
    return market_type::toServer(pair.marketType()) == serverMarketType();
}

std::uint32_t AhService::serverMarketType() const
{
    return market_type::toServer(side_ == Side::Shanghai ? market_type::shanghaiAh : market_type::shenzhenAh);
}

// Does no checking: hongKong is null if the shipped data lacks the share, and callers must test
// it. The code is padded back to six digits, so 3000700 less the base is 700 and becomes "000700",
// the form codeOf() accepts.
AhService::Listed AhService::listed(const AhPair& pair) const
{
    return {&pair, OtherMarkets::shipped().hongKongStock(pair.hCode),
            market_.universe().findByCodeNumber(pair.aCodeNumber),
            QStringLiteral("%1").arg(pair.hCodeNumber() - hongKongCodeNumberBase, 6, 10, QLatin1Char('0'))};
}

qpl::TDFieldSet AhService::snapshot(const Listed& listed, const MarketMoment& moment) const
{
    qpl::TDFieldSet reply;
    reply.AddUInt32(ErrCodeField, 0);
    reply.AddAscii(CodeNumField, listed.codeNum);
    reply.AddUInt32(MarketTypeField, serverMarketType());
    const std::optional<OtherQuote> quote = OtherQuote::at(prices_, *listed.hongKong, moment);
    // With no quote the reply ends at code and market type, still with "ErrCode" 0; clients must
    // expect the price fields to be absent.
    if (!quote)
        return reply;
    reply.AddUInt32(QStringLiteral("Moment"), quote->moment);
    reply.AddDecimal(QStringLiteral("NowPrice"), quote->today.close);
    reply.AddDecimal(QStringLiteral("PrevClose"), quote->previousClose);
    reply.AddDecimal(QStringLiteral("TodayOpen"), quote->today.open);
    reply.AddDecimal(QStringLiteral("TodayHigh"), quote->today.high);
    reply.AddDecimal(QStringLiteral("TodayLow"), quote->today.low);
    reply.AddDecimal(QStringLiteral("Amount"), quote->today.amount);
    reply.AddDecimal(QStringLiteral("Volume"), double(quote->today.volume));
    reply.AddDecimal(QStringLiteral("LastVolume"), double(quote->lastVolume));
    reply.AddSequence(QStringLiteral("BuyLevel"), bookSide(quote->bids, QStringLiteral("Buy")));
    reply.AddSequence(QStringLiteral("SellLevel"), bookSide(quote->asks, QStringLiteral("Sell")));
    reply.AddDecimal(QStringLiteral("TotalBuyVol"), double(quote->bidVolume()));
    reply.AddDecimal(QStringLiteral("TotalSellVol"), double(quote->askVolume()));
    qpl::TDSequence dealsOfSnapshot;
    // Taken from the day the quote itself shows, so the deals and the prices above belong to the
    // same day.
    for (const OtherDeal& deal : latestDeals(market_.seed(), *listed.hongKong, quote->shown, snapshotDealCount))
        dealsOfSnapshot.AddEntry(ahDealEntry(deal));
    reply.AddSequence(QStringLiteral("DealData_List"), dealsOfSnapshot);
    // Left out when it cannot be worked out, rather than sent as 0, which would read as a real
    // figure.
    if (const std::optional<double> figure = premium(listed, quote->today.close, moment))
        reply.AddDecimal(QStringLiteral("Premium"), *figure);
    return reply;
}

// Carries no "ErrCode", because the row is an entry of a list whose reply holds it. A share
// without a quote still gets a row with its code and market type.
qpl::TDFieldSet AhService::gridRow(const Listed& listed, const MarketMoment& moment) const
{
    qpl::TDFieldSet row;
    row.AddAscii(CodeNumField, listed.codeNum);
    row.AddUInt32(MarketTypeField, serverMarketType());
    const std::optional<OtherQuote> quote = OtherQuote::at(prices_, *listed.hongKong, moment);
    if (!quote)
        return row;
    row.AddDecimal(QStringLiteral("PrevClose"), quote->previousClose);
    row.AddDecimal(QStringLiteral("NowPrice"), quote->today.close);
    row.AddDecimal(QStringLiteral("TodayOpen"), quote->today.open);
    row.AddDecimal(QStringLiteral("TodayHigh"), quote->today.high);
    row.AddDecimal(QStringLiteral("TodayLow"), quote->today.low);
    row.AddDecimal(QStringLiteral("BuyPrice1"), quote->bids[0].price);
    row.AddDecimal(QStringLiteral("SellPrice1"), quote->asks[0].price);
    row.AddDecimal(QStringLiteral("Volume"), double(quote->today.volume));
    row.AddDecimal(QStringLiteral("Amount"), quote->today.amount);
    row.AddDecimal(QStringLiteral("DeltaVol"), double(quote->deltaVolume));
    row.AddDecimal(QStringLiteral("BuyVol1"), double(quote->bids[0].volume));
    row.AddDecimal(QStringLiteral("SellVol1"), double(quote->asks[0].volume));
    if (const std::optional<double> figure = premium(listed, quote->today.close, moment))
        row.AddDecimal(QStringLiteral("Premium"), *figure);
    return row;
}

// Needs three prices: the A share's, the Hong Kong share's and the exchange rate. If one of them
// cannot be had there is no premium.
std::optional<double> AhService::premium(const Listed& listed, double hongKongPrice,
                                         const MarketMoment& moment) const
{
    const OtherSecurity* rate = OtherMarkets::shipped().byShortCode(u"HKDCNY");
    if (!listed.aShare || !rate || !moment.tradingDay.isValid() || hongKongPrice <= 0)
        return std::nullopt;
    const std::optional<ShownDay> rateDay = prices_.shownAt(*rate, moment);
    if (!rateDay)
        return std::nullopt;
    // The newest slot begun: with 31 slots begun it is index 30. This relies on a shown day having
    // at least one slot begun.
    const double hkdInYuan = rateDay->path.minutes()[rateDay->slotsBegun - 1].price;
    const DayPath aPath = DayPath::make(*listed.aShare, moment.tradingDay, market_.seed());
    // While the moment has no minute slot, the A share has no price of the day to use, so its
    // previous close stands in.
    const double aPrice = moment.minuteSlot ? aPath.minutes()[*moment.minuteSlot].price : aPath.previousClose();
    return ahPremium(aPrice, hongKongPrice, hkdInYuan);
}

// Shared by pushRound(), which sends only changes, and by subscribe(), which has new subscribers
// waiting and sends regardless.
void AhService::push(const QStringList& items, bool onlyChanged)
{
    const QString service = serviceName(side_);
    const MarketMoment moment = market_.clock().now();
    for (const QString& item : items) {
        // Asking for targets first saves building field sets that nobody would receive; each
        // message has its own subscribers.
        const bool wantsSnapshot = !server_.subscriptions().targets({service, snapshots}, item).empty();
        const bool wantsRow = !server_.subscriptions().targets({service, gridRows}, item).empty();
        const bool wantsPrices = !server_.subscriptions().targets({service, priceDeals}, item).empty();
        if (!wantsSnapshot && !wantsRow && !wantsPrices)
            continue;
        // An item is only a code, so it is wrapped as a request entry and resolved by codeOf()
        // like a client's. Items come from listed() records of this side, which pass its checks.
        qpl::TDFieldSet code;
        code.AddAscii(CodeNumField, item);
        code.AddUInt32(MarketTypeField, serverMarketType());
        const Listed listed = codeOf(code);
        if (wantsSnapshot) {
            const qpl::TDFieldSet fields = snapshot(listed, moment);
            // For an item not sent before, value() gives an empty field set, which differs from
            // any snapshot, so the first one always goes out.
            if (!onlyChanged || lastSnapshots_.value(item) != fields)
                server_.publish(service, snapshots, item, fields);
            // Also stored after a forced push, so that the next timer round does not send the same
            // data again.
            lastSnapshots_.insert(item, fields);
        }
        if (wantsRow) {
            // Wrapped as a list of one row, so a client reads a pushed row the same way as the
            // reply to its subscription.
            qpl::TDSequence rows;
            rows.AddEntry(gridRow(listed, moment));
            qpl::TDFieldSet fields;
            fields.AddUInt32(ErrCodeField, 0);
            fields.AddSequence(QStringLiteral("HQ_AHTYPE_LIST"), rows);
            if (!onlyChanged || lastRows_.value(item) != fields)
                server_.publish(service, gridRows, item, fields);
            lastRows_.insert(item, fields);
        }
        if (wantsPrices) {
            // Reads the clock itself through dealsSoFar() instead of using the moment taken above.
            const qpl::TDFieldSet fields = priceTable(listed);
            if (!onlyChanged || lastPriceTables_.value(item) != fields)
                server_.publish(service, priceDeals, item, fields);
            lastPriceTables_.insert(item, fields);
        }
    }
}

// Offers every listed pair of this side on each round and leaves it to push() to pass over those
// without subscribers, so no separate record of watched items is needed.
void AhService::pushRound()
{
    QStringList items;
    for (const AhPair& pair : market_.ahPairs().pairs())
        if (onSide(pair) && listed(pair).hongKong)
            items << listed(pair).codeNum;
    push(items, true);
}

}  // namespace dataserver

#include "dataserver/moneyflow/MoneyFlowServices.h"

#include "dataserver/DataServer.h"
#include "dataserver/ResultCode.h"
#include "dataserver/market/Boards.h"
#include "dataserver/market/Market.h"
#include "dataserver/market/MarketClock.h"
#include "dataserver/market/MarketType.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

namespace dataserver {

namespace {

enum MessageId : std::uint32_t {
    BoardAnalysis = 66001,
    StockRanking = 66003,
    NetFlowRanking = 66005,
    StrengthRanking = 66007,
    MainForceRanking = 66009,
    ContinuousRanking = 66011,
    StockPosition = 66015,
    MarketAnalysis = 66019,
};

enum FunctionId : std::uint32_t {
    MainForceIncrease = 103,
    ContinuousIncrease = 105,
    NetInflow = 107,
    InflowStrength = 109,
};

// A request the services cannot answer as asked.
class BadRequest : public std::runtime_error {
public:
    explicit BadRequest(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// One row of a ranking: the values it can be sorted by and its list entry.
struct RankRow {
    std::vector<double> keys;
    qpl::TDFieldSet entry;
};

// The part of a list a request asks for.
struct PageRequest {
    std::uint32_t sortedField = 0;
    bool ascending = false;  // SortedType 1; 0 is largest first
    std::uint32_t beginPos = 0;
    std::uint32_t showRows = 0;
};

std::uint32_t field(const qpl::TDFieldSet& fields, const char* name)
{
    return fields.GetUInt32(QString::fromLatin1(name));
}

void requireToday(const qpl::TDFieldSet& fields)
{
    if (field(fields, "DateType") > 1)
        throw BadRequest(QStringLiteral("DateType: only today (0 or 1) is served"));
}

// The net-flow and strength rankings carry their direction as "DirType"
// (Int32), the others as "SortedType": 0 largest first, 1 smallest first.
enum class Direction { SortedType, DirType };

PageRequest pageRequest(const qpl::TDFieldSet& fields, Direction direction = Direction::SortedType)
{
    PageRequest page{field(fields, "SortedField"), false, field(fields, "BeginPos"), field(fields, "ShowRows")};
    const qint64 sortedType = direction == Direction::SortedType ? qint64(field(fields, "SortedType"))
                                                                 : qint64(fields.GetInt32(QStringLiteral("DirType")));
    if (sortedType != 0 && sortedType != 1)
        throw BadRequest(QStringLiteral("the sort direction must be 0 or 1"));
    page.ascending = sortedType == 1;
    if (page.showRows > MoneyFlowServices::mostRows)
        throw BadRequest(QStringLiteral("ShowRows beyond %1").arg(MoneyFlowServices::mostRows));
    return page;
}

// The rows sorted as asked (ties by their order), and the page of them.
qpl::TDSequence sortedPage(std::vector<RankRow> rows, const PageRequest& page)
{
    if (!rows.empty() && page.sortedField >= rows.front().keys.size())
        throw BadRequest(QStringLiteral("SortedField out of range"));
    std::ranges::stable_sort(rows, [&page](const RankRow& a, const RankRow& b) {
        const double left = a.keys[page.sortedField];
        const double right = b.keys[page.sortedField];
        return page.ascending ? left < right : left > right;
    });
    qpl::TDSequence list;
    for (std::size_t i = page.beginPos; i < rows.size() && i < std::size_t(page.beginPos) + page.showRows; ++i)
        list.AddEntry(rows[i].entry);
    return list;
}

// Which A shares a request's server market type takes: 0 both exchanges.
std::function<bool(const Security&)> marketFilter(std::uint32_t serverType)
{
    if (serverType == 0)
        return [](const Security&) { return true; };
    for (const int marketType : {0, 10})
        if (serverType == market_type::toServer(marketType))
            return [marketType](const Security& security) { return security.marketType == marketType; };
    throw BadRequest(QStringLiteral("MarketType: no A-share market %1").arg(serverType));
}

qpl::TDFieldSet stockEntry(const StockFlow& stock)
{
    qpl::TDFieldSet entry;
    entry.AddAscii(QStringLiteral("CodeNum"), stock.security->code);
    entry.AddUInt32(QStringLiteral("MarketType"), market_type::toServer(stock.security->marketType));
    entry.AddDecimal(QStringLiteral("Price"), stock.price);
    return entry;
}

double mainNetVolume(const FlowFigures& figures)
{
    double volume = 0;
    for (const OrderSize size : {OrderSize::Large, OrderSize::ExtraLarge})
        volume += double(figures[size].buyVolume - figures[size].sellVolume);
    return volume;
}

double mainEnergy(const FlowFigures& figures)
{
    const double traded = figures.inflow() + figures.outflow();
    return traded > 0 ? figures.mainNetInflow() / traded * 100 : 0;
}

double percentOf(double part, double whole)
{
    return whole > 0 ? part / whole * 100 : 0;
}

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
    qint64 circulating = 0;
    int up = 0;
    int down = 0;
    double changeSum = 0;
    int count = 0;
    const StockFlow* leader = nullptr;  // the largest rise

    void add(const StockFlow& stock)
    {
        figures += stock.figures;
        volume += stock.volume;
        circulating += stock.security->circulatingShares;
        up += stock.price > stock.previousClose ? 1 : 0;
        down += stock.price < stock.previousClose ? 1 : 0;
        changeSum += stock.changePercent();
        ++count;
        if (!leader || stock.changePercent() > leader->changePercent())
            leader = &stock;
    }
};

// Answers a request, turning a request the services refuse into its error reply.
template <class Answer>
qpl::TDFieldSet guarded(Request& request, const QString& item, Answer answer)
{
    try {
        if (request.isSubscriptionCommand()) {
            request.nameItems({item});
            if (request.fields().GetUInt32(QStringLiteral("CommandType")) == 1)
                return successReply();
        }
        return answer();
    } catch (const BadRequest& error) {
        return errorReply(ResultCode::BadRequest, QString::fromStdString(error.what()));
    }
}

}  // namespace

MoneyFlowServices::MoneyFlowServices(DataServer& server, const Market& market, const MarketQuotes& quotes)
    : market_(market), flow_(market, quotes)
{
    const QString service = QString::fromLatin1(serviceName);
    const auto on = [&](std::uint32_t messageId, auto answer) {
        server.registerHandler(service, messageId, [this, answer, messageId](Session&, Request& request) {
            return guarded(request, QString::number(messageId), [&] { return (this->*answer)(request); });
        });
    };
    on(BoardAnalysis, &MoneyFlowServices::answerBoards);
    on(StockRanking, &MoneyFlowServices::answerStocks);
    on(StockPosition, &MoneyFlowServices::answerPosition);
    on(MarketAnalysis, &MoneyFlowServices::answerMarkets);
    const auto ranking = [&](std::uint32_t messageId, std::uint32_t firstFunction) {
        server.registerHandler(service, messageId, [this, messageId, firstFunction](Session&, Request& request) {
            return guarded(request, QString::number(messageId),
                           [&] { return answerRanking(request, firstFunction); });
        });
    };
    ranking(NetFlowRanking, NetInflow);
    ranking(StrengthRanking, InflowStrength);
    ranking(MainForceRanking, MainForceIncrease);
    ranking(ContinuousRanking, ContinuousIncrease);
}

qpl::TDFieldSet MoneyFlowServices::answerBoards(Request& request) const
{
    const qpl::TDFieldSet& fields = request.fields();
    requireToday(fields);
    const std::uint32_t kind = field(fields, "InduType");
    if (kind != 901 && kind != 902 && kind != 903 && kind != 905)
        throw BadRequest(QStringLiteral("InduType: no board kind %1").arg(kind));
    const PageRequest page = pageRequest(fields);
    PageRequest topPage{field(fields, "Top10SortedField"), false, 0, 10};
    if (field(fields, "Top10SortType") > 1)
        throw BadRequest(QStringLiteral("Top10SortType must be 0 or 1"));
    topPage.ascending = field(fields, "Top10SortType") == 1;

    const std::shared_ptr<const MarketFlow> stocks = flow_.marketNow();
    QHash<qint32, const StockFlow*> byCode;
    for (const StockFlow& stock : *stocks)
        byCode.insert(stock.security->codeNumber(), &stock);

    std::vector<RankRow> rows;
    std::vector<RankRow> top;
    for (const Board* board : market_.boards().boardsOfKind(BoardKind(kind))) {
        Aggregate sum;
        for (const qint32 member : market_.boards().members(board->subTypeId).value_or(std::vector<qint32>{}))
            if (const StockFlow* stock = byCode.value(member))
                sum.add(*stock);
        const FlowFigures& f = sum.figures;
        const double change = sum.count > 0 ? sum.changeSum / sum.count : 0;
        const double turnover = percentOf(double(sum.volume), double(sum.circulating));
        const double leaderChange = sum.leader ? sum.leader->changePercent() : 0;
        RankRow row{{f.inflow(), f.outflow(), double(sum.up), double(sum.down), turnover, change, leaderChange,
                     f.netInflowPercent(), f.netInflow()},
                    {}};
        row.entry.AddUInt32(QStringLiteral("PID"), std::uint32_t(board->subTypeId));
        row.entry.AddAscii(QStringLiteral("CID"), board->oldSubId);
        RankRow topRow{row.keys, row.entry};
        topRow.entry.AddDecimal(QStringLiteral("NetInput"), f.netInflow());
        row.entry.AddDecimal(QStringLiteral("TTLInput"), f.inflow());
        row.entry.AddDecimal(QStringLiteral("TTLOutput"), f.outflow());
        row.entry.AddInt32(QStringLiteral("UpCount"), sum.up);
        row.entry.AddInt32(QStringLiteral("DownCount"), sum.down);
        row.entry.AddDecimal(QStringLiteral("ChangeRate"), turnover);
        row.entry.AddDecimal(QStringLiteral("DeltaPercent"), change);
        row.entry.AddAscii(QStringLiteral("TopCodeNum"), sum.leader ? sum.leader->security->code : QStringLiteral("0"));
        row.entry.AddDecimal(QStringLiteral("TopDeltaPercent"), leaderChange);
        row.entry.AddDecimal(QStringLiteral("NetInputPercent"), f.netInflowPercent());
        rows.push_back(std::move(row));
        top.push_back(std::move(topRow));
    }
    qpl::TDFieldSet reply = successReply();
    reply.AddUInt32(QStringLiteral("Total"), std::uint32_t(rows.size()));
    reply.AddSequence(QStringLiteral("Toptrade_DataList"), sortedPage(std::move(top), topPage));
    reply.AddSequence(QStringLiteral("TtradeFina_DataList"), sortedPage(std::move(rows), page));
    return reply;
}

namespace {

// The A shares a per-stock request takes: its market and, with a board
// kind in "HYParID", the members of the board whose sub type id is "HYSubBH".
std::vector<const StockFlow*> chosenStocks(const MarketFlow& stocks, const qpl::TDFieldSet& fields,
                                           const Boards& boards)
{
    const auto inMarket = marketFilter(field(fields, "MarketType"));
    std::optional<std::vector<qint32>> members;
    if (field(fields, "HYParID") != 0) {
        bool isNumber = false;
        const quint64 subTypeId = fields.GetAscii(QStringLiteral("HYSubBH")).toULongLong(&isNumber);
        QString error;
        members = isNumber ? boards.members(subTypeId, &error) : std::nullopt;
        if (!members)
            throw BadRequest(QStringLiteral("HYSubBH: no board ") + fields.GetAscii(QStringLiteral("HYSubBH")).left(20));
    }
    std::vector<const StockFlow*> chosen;
    for (const StockFlow& stock : stocks)
        if (inMarket(*stock.security) &&
            (!members || std::ranges::binary_search(*members, stock.security->codeNumber())))
            chosen.push_back(&stock);
    return chosen;
}

RankRow stockRow(const StockFlow& stock)
{
    const FlowFigures& f = stock.figures;
    RankRow row{{stock.price, stock.changePercent(), stock.turnoverPercent(), f.inflow(), f.outflow(),
                 mainNetVolume(f), mainEnergy(f), f.netInflowPercent()},
                stockEntry(stock)};
    row.entry.AddDecimal(QStringLiteral("DeltaPercent"), stock.changePercent());
    row.entry.AddDecimal(QStringLiteral("ChangeRate"), stock.turnoverPercent());
    row.entry.AddDecimal(QStringLiteral("TTLInput"), f.inflow());
    row.entry.AddDecimal(QStringLiteral("TTLOutput"), f.outflow());
    row.entry.AddDecimal(QStringLiteral("BigOrderNetVol"), mainNetVolume(f));
    row.entry.AddDecimal(QStringLiteral("BigOrderEnergy"), mainEnergy(f));
    row.entry.AddDecimal(QStringLiteral("NetInputPercent"), f.netInflowPercent());
    return row;
}

}  // namespace

qpl::TDFieldSet MoneyFlowServices::answerStocks(Request& request) const
{
    const qpl::TDFieldSet& fields = request.fields();
    requireToday(fields);
    const PageRequest page = pageRequest(fields);
    const std::shared_ptr<const MarketFlow> stocks = flow_.marketNow();
    std::vector<RankRow> rows;
    for (const StockFlow* stock : chosenStocks(*stocks, fields, market_.boards()))
        rows.push_back(stockRow(*stock));
    qpl::TDFieldSet reply = successReply();
    reply.AddUInt32(QStringLiteral("Total"), std::uint32_t(rows.size()));
    reply.AddSequence(QStringLiteral("GGFINA_DataList"), sortedPage(std::move(rows), page));
    return reply;
}

qpl::TDFieldSet MoneyFlowServices::answerPosition(Request& request) const
{
    const qpl::TDFieldSet& fields = request.fields();
    requireToday(fields);
    const QString code = fields.GetAscii(QStringLiteral("CodeNum"));
    const std::uint32_t sortedField = field(fields, "SortedField");
    const qint32 sortedType = fields.GetInt32(QStringLiteral("SortedType"));
    if (sortedType != 0 && sortedType != 1)
        throw BadRequest(QStringLiteral("SortedType must be 0 or 1"));
    const std::shared_ptr<const MarketFlow> stocks = flow_.marketNow();
    std::vector<RankRow> rows;
    std::vector<const StockFlow*> chosen = chosenStocks(*stocks, fields, market_.boards());
    for (const StockFlow* stock : chosen)
        rows.push_back(stockRow(*stock));
    const qpl::TDSequence sorted =
        sortedPage(std::move(rows), PageRequest{sortedField, sortedType == 1, 0, std::uint32_t(chosen.size())});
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

void addPairRow(PairRows& pair, double sideValue, bool increase, RankRow row)
{
    if (increase ? sideValue <= 0 : sideValue >= 0)
        return;
    pair.maxValue = std::max(pair.maxValue, std::abs(sideValue));
    pair.rows.push_back(std::move(row));
}

}  // namespace

qpl::TDFieldSet MoneyFlowServices::answerRanking(Request& request, std::uint32_t firstFunction) const
{
    const qpl::TDFieldSet& fields = request.fields();
    const std::uint32_t functionId = field(fields, "Function_ID");
    if (functionId != firstFunction && functionId != firstFunction + 1)
        throw BadRequest(QStringLiteral("Function_ID must be %1 or %2").arg(firstFunction).arg(firstFunction + 1));
    const bool increase = functionId == firstFunction;
    if (firstFunction != ContinuousIncrease)
        requireToday(fields);
    const bool byDirType = firstFunction == NetInflow || firstFunction == InflowStrength;
    const PageRequest page = pageRequest(fields, byDirType ? Direction::DirType : Direction::SortedType);
    const auto inMarket = marketFilter(field(fields, "MarketType"));
    const std::shared_ptr<const MarketFlow> stocks = flow_.marketNow();

    // The whole days before the day on show that a continuous run may go
    // back over, latest first.
    const QDate today = market_.clock().now().tradingDay;
    std::vector<std::pair<QDate, std::shared_ptr<const MarketFlow>>> pastDays;
    if (firstFunction == ContinuousIncrease) {
        std::vector<QDate> dates = flow_.tradingDays(today, -(continuousPastDays + 1));
        if (!dates.empty())
            dates.pop_back();
        for (auto date = dates.rbegin(); date != dates.rend(); ++date)
            pastDays.emplace_back(*date, flow_.marketDay(*date));
    }

    PairRows pair;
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
            addPairRow(pair, firstFunction == NetInflow ? f.netInflow() : f.netInflowPercent(), increase,
                       std::move(row));
            break;
        }
        default: {
            // Today and the days before it on the same side, back to the first that is not.
            const auto onSide = [increase](const FlowFigures& day) {
                return increase ? day.netInflow() > 0 : day.netInflow() < 0;
            };
            if (!onSide(f))
                break;
            int days = 1;
            double net = f.netInflow();
            double traded = f.inflow() + f.outflow();
            QDate begin = today;
            for (const auto& [date, past] : pastDays) {
                const FlowFigures& day = (*past)[i].figures;
                if (!onSide(day))
                    break;
                ++days;
                net += day.netInflow();
                traded += day.inflow() + day.outflow();
                begin = date;
            }
            const double netPercent = percentOf(net, traded);
            const std::uint32_t beginDate = std::uint32_t(begin.year() * 10000 + begin.month() * 100 + begin.day());
            row.keys = {double(days), stock.price, net, netPercent, stock.turnoverPercent(), stock.changePercent(),
                        double(beginDate), f.netInflowPercent()};
            row.entry.AddUInt32(QStringLiteral("DayCount"), std::uint32_t(days));
            row.entry.AddDecimal(QStringLiteral("NetNInput"), net);
            row.entry.AddDecimal(QStringLiteral("NetNInputPercent"), netPercent);
            row.entry.AddDecimal(QStringLiteral("ChangeRate"), stock.turnoverPercent());
            row.entry.AddDecimal(QStringLiteral("DeltaPercent"), stock.changePercent());
            row.entry.AddUInt32(QStringLiteral("BeginDate"), beginDate);
            row.entry.AddDecimal(QStringLiteral("NetInputPercent"), f.netInflowPercent());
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

qpl::TDFieldSet MoneyFlowServices::answerMarkets(Request& request) const
{
    requireToday(request.fields());
    struct MarketRow {
        const char* code;
        int marketType;  // -1: both exchanges
        const char* prefixes;
    };
    static constexpr MarketRow markets[] = {
        {"SHA", 10, ""}, {"SZA", 0, ""}, {"SME", 0, "002"}, {"GEM", 0, "300 301"}, {"ALLA", -1, ""},
    };
    const std::shared_ptr<const MarketFlow> stocks = flow_.marketNow();
    qpl::TDSequence list;
    for (const MarketRow& row : markets) {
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
        entry.AddInt32(QStringLiteral("MarketType"),
                       row.marketType < 0 ? 0 : qint32(market_type::toServer(row.marketType)));
        entry.AddDecimal(QStringLiteral("TTLInput"), f.inflow());
        entry.AddDecimal(QStringLiteral("TTLOutput"), f.outflow());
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

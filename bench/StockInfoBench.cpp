// The per-stock information packets below GGJJ\, each made as on its first
// request of the day (target: 20 ms, median), on the calendar's last months,
// when a company has the most quarters, notices and capital changes behind it.
// Each round asks for another company of the market, in turn.
#include "DataServer/infofiles/InfoFiles.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/TradingCalendar.h"
#include "DataServer/market/Universe.h"
#include "DataServer/stockinfo/StockInfoKinds.h"

#include "classlib/DataPacket.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace dataserver;

// Fixed, so each run draws its companies from a market made with the same seed.
constexpr quint64 stockInfoSeed = 20240614;

// Holds what both benchmarks read: a market, the registered packet makers, one day, and the
// companies to ask about.
class StockInfoBenchMarket {
public:
    static const StockInfoBenchMarket& shared()
    {
        // Made at the first call and kept until the program ends. Both benchmarks call this before
        // their loops, so building the market is never timed.
        static const StockInfoBenchMarket market;
        return market;
    }

    const Market& market() const { return market_; }
    const InfoKinds& kinds() const { return kinds_; }
    QDate day() const { return day_; }
    // Wraps round at the end of the list, so a benchmark may count on without a limit: with 3
    // companies, round 4 gives the one at index 1.
    const Security& company(std::size_t round) const { return *companies_[round % companies_.size()]; }

private:
    // The day is the one found by stepping 10 trading days back from the calendar's last covered
    // day.
    StockInfoBenchMarket()
        : clock_(TradingCalendar::shipped()),
          market_(stockInfoSeed, clock_),
          day_(*TradingCalendar::shipped().tradingDayBefore(TradingCalendar::shipped().lastCovered(), 10))
    {
        addStockInfoKinds(kinds_);
        // Keeps a security only if looking up its code leads back to this same object. The
        // comparison is by address, so a code that yields nothing or another security is left out.
        for (const Security& security : market_.universe().securities())
            if (infoCompany(market_, security.code) == &security)
                companies_.push_back(&security);
    }

    // Declared before market_, which is constructed from it. Members are made in this order,
    // whatever the initializer list says.
    MarketClock clock_;
    Market market_;
    QDate day_;
    InfoKinds kinds_;
    // Points into the securities of market_, so the entries are valid only as long as this
    // object's market.
    std::vector<const Security*> companies_;
};

// A packet's kind and its items after the code ("" for none).
struct StockInfoPacket {
    const char16_t* kind;
    const char16_t* items;
};
// The benchmark's argument is an index into this table, and its range follows the table's size, so
// a new row is measured without further changes.
const StockInfoPacket stockInfoPackets[] = {
    {u"股票基本信息", u""},   {u"公司资讯", u""},         {u"公司评论", u""},          {u"公司公告", u""},
    {u"业绩预报", u""},       {u"季报中报年报", u""},     {u"GSGK", u"JBXX"},          {u"GSGK", u"ZQGK"},
    {u"GSGK", u"SFGK"},       {u"股本结构变化列表", u""}, {u"发行新股与配股", u""},    {u"业绩简报", u"4"},
};

// GSGK takes its item before the code, the other kinds after it. For a company with code X, GSGK
// with JBXX becomes {jbxx, X}, 业绩简报 with 4 becomes {X, 4}, and a kind without items just {X}.
// Items are case-folded here.
InfoRequest requestOf(const StockInfoPacket& packet, const Security& company, QDate day)
{
    InfoRequest request{day, {}};
    const QString items = QString::fromUtf16(packet.items).toCaseFolded();
    if (QStringView(packet.kind) == u"GSGK")
        request.items = {items, company.code};
    else if (items.isEmpty())
        request.items = {company.code};
    else
        request.items = {company.code, items};
    return request;
}

void firstRequestOfAStockInfoPacket(benchmark::State& state)
{
    const StockInfoBenchMarket& bench = StockInfoBenchMarket::shared();
    const StockInfoPacket& packet = stockInfoPackets[state.range(0)];
    const InfoMaker& maker = *bench.kinds().find(QStringView(packet.kind));
    // Starts at 0 in each run, so every repetition begins with the same company.
    std::size_t round = 0;
    qsizetype bytes = 0;
    for (auto _ : state) {
        const std::optional<QByteArray> made =
            maker(bench.market(), requestOf(packet, bench.company(round++), bench.day()));
        // Overwritten each round: the counter reports the last packet made, not an average, and 0
        // if the maker returned nothing.
        bytes = made ? made->size() : 0;
        benchmark::DoNotOptimize(made);
    }
    state.SetLabel((QString::fromUtf16(packet.kind) + u' ' + QString::fromUtf16(packet.items)).toStdString());
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(firstRequestOfAStockInfoPacket)
    ->DenseRange(0, std::size(stockInfoPackets) - 1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The structure after a capital change, and a periodic report's text, by
// their IDs: each finds its change or report among the company's.
void firstRequestOfAStockInfoDetail(benchmark::State& state)
{
    const StockInfoBenchMarket& bench = StockInfoBenchMarket::shared();
    // Argument 0 measures the capital structure, 1 the periodic report.
    const bool structure = state.range(0) == 0;
    const QString listKind = structure ? QStringLiteral("股本结构变化列表") : QStringLiteral("季报中报年报");
    const InfoMaker& list = *bench.kinds().find(listKind);
    // A detail maker is registered under its list's name with 明细 appended.
    const InfoMaker& detail = *bench.kinds().find(listKind + QStringLiteral("明细"));
    std::size_t round = 0;
    for (auto _ : state) {
        // The list is made only to learn an ID that exists for this company, so its cost is kept
        // out of the timing.
        state.PauseTiming();
        const Security& company = bench.company(round++);
        const classlib::DataPacket listed =
            classlib::readDataPacket(*list(bench.market(), InfoRequest{bench.day(), {company.code}}));
        // The ID is the first column of the list's last row.
        const QString id = listed.rows.back().value(0).toString();
        state.ResumeTiming();
        benchmark::DoNotOptimize(detail(bench.market(), InfoRequest{bench.day(), {id}}));
    }
    state.SetLabel(listKind.toStdString() + "明细");
}
BENCHMARK(firstRequestOfAStockInfoDetail)
    ->DenseRange(0, 1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

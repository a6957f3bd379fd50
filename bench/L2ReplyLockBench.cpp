// The level-2 reply handlers that take the module lock, each timed whole, the
// reading of its reply included, on the full module of 5,000 level-2 stocks
// (target: 50 µs under the lock). A handler that reads its reply without the
// lock and then stores it under the lock is run in those two steps: the
// counter moduleLockHeld is the storing step's time, which bounds the hold.
// The DDE statistics list folds the running day into 250 held days of each
// listed stock. After each run the handler's work is checked in the module.
// The notices wait in the bus's queue, as they do between two runs of the
// publisher.
#include "L2FullModule.h"

#include "L2QuoteStore/history/L2HisData2.h"
#include "L2QuoteStore/module/L2Feeds.h"
#include "L2QuoteStore/quotes/L2QuoteFeed.h"
#include "L2QuoteStore/streams/L2StreamFeed.h"

#include "QuoteStore/codes/CodeNumbers.h"
#include "ZorPlugInterface/packages/NoticeBus.h"

#include "qpl/FieldSet.h"

#include <QDate>

#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

using l2bench::CodeText;
using l2bench::StockCodeNum;

namespace {

constexpr int rankingRows = 10;        // the server's ranking entries
constexpr int cancelledPerSide = 10;   // the server's largest cancellations of a side
constexpr int indexMinuteSlots = 242;  // 09:30 to 11:30 and 13:01 to 15:00
constexpr int ddeStatisticsCodes = 50;
constexpr int heldDays = 250;

std::uint32_t ServerType(int marketType)
{
    return static_cast<std::uint32_t>(QuoteStore::ConvertZORtoQPLMarketType(marketType));
}

qpl::TDFieldSet Named(int marketType, int codeNum)
{
    qpl::TDFieldSet fields;
    fields.AddAscii(QStringLiteral("CodeNum"), CodeText(codeNum));
    fields.AddUInt32(QStringLiteral("MarketType"), ServerType(marketType));
    return fields;
}

qpl::TDFieldSet NamedStock(int codeNum)
{
    return Named(l2bench::StockMarketType(codeNum), codeNum);
}

void AddDecimals(qpl::TDFieldSet& fields, std::initializer_list<const char*> names, double value)
{
    for (const char* name : names)
        fields.AddDecimal(QString::fromLatin1(name), value);
}

qpl::TDFieldSet Succeeded(qpl::TDFieldSet fields = {})
{
    fields.AddUInt32(QStringLiteral("ErrCode"), 0);
    return fields;
}

qpl::TDFieldSet WithList(qpl::TDFieldSet reply, const char* list, std::vector<qpl::TDFieldSet> entries)
{
    reply.AddSequence(QString::fromLatin1(list), qpl::TDSequence(std::move(entries)));
    return reply;
}

// The i-th of count stocks spread over the module's.
int SpreadStock(int i, int count)
{
    return StockCodeNum(i * (l2bench::level2Stocks / count));
}

// The weekdays before the trading date.
TL2DDEItems HeldDDEDays()
{
    TL2DDEItems days;
    for (QDate day = l2bench::tradingDate.addDays(-1); days.size() < heldDays; day = day.addDays(-1))
        if (day.dayOfWeek() < Qt::Saturday)
            days.insert(days.begin(), TL2DDEItem{0, day.toString(u"yyyyMMdd").toInt()});
    return days;
}

qpl::TDFieldSet DDEStatisticsList()
{
    std::vector<qpl::TDFieldSet> entries;
    for (int i = 0; i < ddeStatisticsCodes; ++i) {
        qpl::TDFieldSet entry = NamedStock(SpreadStock(i, ddeStatisticsCodes));
        AddDecimals(entry, {"BuyMinOrder", "SelMinOrder", "BuyMidOrder", "SelMidOrder", "BuyBigOrder", "SelBigOrder",
                            "BuyLargeOrder", "SelLargeOrder", "DealCount", "BuyCount", "SellCount"},
                    1000 + i);
        entries.push_back(entry);
    }
    return WithList(Succeeded(), "DDEL2_DataList", std::move(entries));
}

qpl::TDFieldSet SortedDDEPage(int rows)
{
    std::vector<qpl::TDFieldSet> entries;
    for (int i = 0; i < rows; ++i) {
        qpl::TDFieldSet entry = NamedStock(StockCodeNum(i));
        AddDecimals(entry, {"Price", "DeltaPercent", "DDX", "DDY", "DDZ", "DDX5", "DDX10", "DDX20", "Up10"}, 0.5 + i);
        entry.AddUInt32(QStringLiteral("UpDays"), 3);
        AddDecimals(entry, {"LagerBuy", "BigBuy", "LagerSell", "BigSell"}, 1e4 + i);
        entries.push_back(entry);
    }
    return WithList(Succeeded(), "DDEL2_DataList", std::move(entries));
}

qpl::TDFieldSet PreNameList()
{
    std::vector<qpl::TDFieldSet> entries;
    for (int i = 0; i < l2bench::level2Stocks; ++i) {
        qpl::TDFieldSet entry = NamedStock(StockCodeNum(i));
        entry.AddUtf8(QStringLiteral("PreName"), QStringLiteral("旧名%1").arg(i));
        entries.push_back(entry);
    }
    return WithList(Succeeded(), "StockList", std::move(entries));
}

qpl::TDFieldSet Ranking()
{
    std::vector<qpl::TDFieldSet> entries;
    for (int i = 0; i < rankingRows; ++i) {
        qpl::TDFieldSet entry = NamedStock(StockCodeNum(2 * i));
        AddDecimals(entry, {"NowPrice"}, 10 + i);
        AddDecimals(entry, {"Value"}, 1e6 - i);
        entries.push_back(entry);
    }
    qpl::TDFieldSet reply = Succeeded();
    reply.AddUInt32(QStringLiteral("MarketType"), ServerType(10));
    reply.AddUInt32(QStringLiteral("SortType"), 1);
    return WithList(reply, "L2SortStockData", std::move(entries));
}

qpl::TDFieldSet CancelledOrders()
{
    std::vector<qpl::TDFieldSet> entries;
    for (int i = 0; i < 2 * cancelledPerSide; ++i) {
        qpl::TDFieldSet entry = NamedStock(SpreadStock(i, 2 * cancelledPerSide));
        entry.AddUInt32(QStringLiteral("Time"), 100005 + i);
        entry.AddUInt32(QStringLiteral("OrderTime"), 93000 + i);
        AddDecimals(entry, {"Price"}, 10.2);
        AddDecimals(entry, {"Volume"}, 2e6 - i);
        entry.AddUInt32(QStringLiteral("Direction"), i < cancelledPerSide ? 1 : 2);
        entries.push_back(entry);
    }
    return WithList(Succeeded(), "L2LeaveOrder", std::move(entries));
}

qpl::TDFieldSet IndexMinuteStatistics()
{
    std::vector<qpl::TDFieldSet> entries;
    for (int slot = 0; slot < indexMinuteSlots; ++slot) {
        qpl::TDFieldSet entry;
        entry.AddUInt32(QStringLiteral("Time"), static_cast<std::uint32_t>(930 + slot));
        AddDecimals(entry, {"SelPriceAll"}, 1e8 + slot);
        AddDecimals(entry, {"BuyPriceAll"}, 2e8 + slot);
        entries.push_back(entry);
    }
    return WithList(Succeeded(Named(19, l2bench::composite)), "L2IndexRealMinItem", std::move(entries));
}

// The module with the reply areas its handlers write.
struct LockedReplies {
    LockedReplies() { ZorPlugInterface::InitNoticeBus(); }
    ~LockedReplies() { ZorPlugInterface::FinalNoticeBus(); }
    LockedReplies(const LockedReplies&) = delete;
    LockedReplies& operator=(const LockedReplies&) = delete;

    std::shared_ptr<L2QuoteStore::TL2HisData2> History(int codeNum) const
    {
        return L2QuoteStore::FindL2Stock(*module.store, codeNum)->L2HisData();
    }

    l2bench::FullLevel2Module module;
    L2QuoteStore::TL2Feeds& feeds = module.store->Feeds();
    L2QuoteStore::TL2QuoteFeed quotes{*module.store};
    L2QuoteStore::TL2StreamFeed streams{*module.store, feeds.LeaveOrders()};
};

using Handler = std::function<void(LockedReplies&, const qpl::TDFieldSet&)>;
using Check = std::function<bool(LockedReplies&)>;

// Times the handler on the reply; the check tells whether it did its work.
void Run(benchmark::State& state, const qpl::TDFieldSet& reply, const Handler& handle, const Check& done,
         const std::function<void(LockedReplies&)>& prepare = {})
{
    LockedReplies replies;
    if (!replies.module.AllLevel2()) {
        state.SkipWithError("the module lacks level-2 objects");
        return;
    }
    if (prepare)
        prepare(replies);
    for (auto _ : state)
        handle(replies, reply);
    if (!done(replies))
        state.SkipWithError("the handler left the module as it was");
}

// Times a handler in its two steps: read takes the reply without the module
// lock and gives what store then puts into the module under it.
template <typename Read, typename Store>
void RunInSteps(benchmark::State& state, const qpl::TDFieldSet& reply, Read read, Store store, const Check& done,
                const std::function<void(LockedReplies&)>& prepare = {})
{
    using Clock = std::chrono::steady_clock;
    double heldMicroseconds = 0;
    Run(
        state, reply,
        [&](LockedReplies& r, const qpl::TDFieldSet& received) {
            auto prepared = read(r, received);
            const Clock::time_point start = Clock::now();
            store(r, prepared);
            heldMicroseconds += std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        },
        done, prepare);
    state.counters["moduleLockHeld"] = benchmark::Counter(heldMicroseconds, benchmark::Counter::kAvgIterations);
}

// Holds the module lock on a thread of its own until released, or gives up
// after a minute: a handler that waits for the lock then goes on.
class LockHeldElsewhere {
public:
    explicit LockHeldElsewhere(std::recursive_mutex& lock) : holder_([this, &lock] { Hold(lock); })
    {
        std::unique_lock guard(mutex_);
        changed_.wait(guard, [this] { return holding_; });
    }
    ~LockHeldElsewhere() { Release(); }
    LockHeldElsewhere(const LockHeldElsewhere&) = delete;
    LockHeldElsewhere& operator=(const LockHeldElsewhere&) = delete;

    // False when the holder gave up before the release.
    bool Release()
    {
        {
            std::lock_guard guard(mutex_);
            released_ = true;
        }
        changed_.notify_all();
        if (holder_.joinable())
            holder_.join();
        return !gaveUp_;
    }

private:
    void Hold(std::recursive_mutex& lock)
    {
        std::lock_guard held(lock);
        std::unique_lock guard(mutex_);
        holding_ = true;
        changed_.notify_all();
        gaveUp_ = !changed_.wait_for(guard, std::chrono::minutes(1), [this] { return released_; });
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    bool holding_ = false;
    bool released_ = false;
    bool gaveUp_ = false;
    std::thread holder_;
};

void DDEStatisticsListOf50Codes(benchmark::State& state)
{
    const int first = SpreadStock(0, ddeStatisticsCodes);
    RunInSteps(
        state, DDEStatisticsList(),
        [](LockedReplies& r, const qpl::TDFieldSet& reply) { return r.feeds.History().ReadDDEStatistics(reply); },
        [](LockedReplies& r, auto& statistics) { r.feeds.History().StoreDDEStatistics(statistics); },
        [first](LockedReplies& r) {
            const L2QuoteStore::TL2DDEItemsRef days = r.History(first)->GetL2DDEData(THistoryPeriod::Day);
            return days->size() == heldDays + 1 && days->back().BuyCount == 1000;
        },
        [](LockedReplies& r) {
            const TL2DDEItems held = HeldDDEDays();
            for (int i = 0; i < ddeStatisticsCodes; ++i)
                r.History(SpreadStock(i, ddeStatisticsCodes))->SetL2DDEData(THistoryPeriod::Day, held);
        });
}

void SortedDDEPage(benchmark::State& state)
{
    const auto rows = std::size_t(state.range(0));
    RunInSteps(
        state, SortedDDEPage(int(rows)),
        [](LockedReplies& r, const qpl::TDFieldSet& reply) { return r.feeds.Lists().ReadDDESortPage(reply); },
        [](LockedReplies& r, auto& page) { r.feeds.Lists().StoreDDESortPage(page); },
        [rows](LockedReplies& r) { return r.feeds.Lists().GetL2DDEGridTypeSortCodeNumList().size() == rows; });
}

void Level2Ranking(benchmark::State& state)
{
    Run(
        state, Ranking(), [](LockedReplies& r, const qpl::TDFieldSet& reply) { r.feeds.Lists().OnSortReply(reply); },
        [](LockedReplies& r) { return r.feeds.Lists().GetL2SortData().GetSortData()[1].Rows[0].CodeNum == StockCodeNum(0); });
}

void CancelledOrdersReply(benchmark::State& state)
{
    Run(
        state, CancelledOrders(),
        [](LockedReplies& r, const qpl::TDFieldSet& reply) { r.streams.OnLeaveOrderReply(reply); },
        [](LockedReplies& r) { return !r.feeds.LeaveOrders().GetList().empty(); });
}

void IndexMinuteStatisticsOf242Slots(benchmark::State& state)
{
    Run(
        state, IndexMinuteStatistics(),
        [](LockedReplies& r, const qpl::TDFieldSet& reply) { r.quotes.OnL2IndexRealMinReply(reply); },
        [](LockedReplies& r) {
            const auto index = L2QuoteStore::FindL2Index(*r.module.store, l2bench::composite);
            return index->L2MinuteData()->GetL2IndexRealMinInfo(0).SelPriceAll != 0;
        });
}

// The previous names take no module lock: they are written while another
// thread holds it.
void PreNameListOf5000Stocks(benchmark::State& state)
{
    const int last = StockCodeNum(l2bench::level2Stocks - 1);
    std::optional<LockHeldElsewhere> held;
    Run(
        state, PreNameList(),
        [&held](LockedReplies& r, const qpl::TDFieldSet& reply) {
            if (!held)
                held.emplace(r.module.store->ModuleLock);
            r.feeds.Lists().OnPreNameListReply(reply);
        },
        [&held, last](LockedReplies& r) {
            return held && held->Release() &&
                   r.module.store->GetStockData(last)->GetPreName() ==
                       QStringLiteral("旧名%1").arg(l2bench::level2Stocks - 1);
        });
    state.counters["moduleLockHeld"] = 0;
}

BENCHMARK(DDEStatisticsListOf50Codes)->Unit(benchmark::kMicrosecond);
// The server sends as many rows as the page asks for: a screen's worth, the
// most codes it takes in a code list, and the whole table.
BENCHMARK(SortedDDEPage)->Unit(benchmark::kMicrosecond)->Arg(100)->Arg(500)->Arg(l2bench::level2Stocks);
BENCHMARK(Level2Ranking)->Unit(benchmark::kMicrosecond);
BENCHMARK(CancelledOrdersReply)->Unit(benchmark::kMicrosecond);
BENCHMARK(IndexMinuteStatisticsOf242Slots)->Unit(benchmark::kMicrosecond);
BENCHMARK(PreNameListOf5000Stocks)->Unit(benchmark::kMicrosecond);

}  // namespace

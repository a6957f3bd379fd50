// A level-2 now-data reply of a stock as it comes off the wire, converted,
// applied to the stock's quote object (its level-2 record, its level-1 now
// record and minute slot) and posted to the package's notice bus (target:
// 20 µs, so that one core takes 50,000 a second). The notice waits in the
// bus's queue, as it does between two runs of the publisher.
#include "L2FullModule.h"
#include "Level2Morning.h"

#include "L2QuoteStore/quotes/L2QuoteData.h"
#include "L2QuoteStore/quotes/L2QuoteFeed.h"

#include "QuoteStore/module/QuoteStore.h"

#include "ZorPlugInterface/packages/NoticeBus.h"

#include "DataServer/l2quotes/Level2QuoteFields.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/MarketQuotes.h"
#include "DataServer/market/MarketType.h"
#include "DataServer/market/TradingCalendar.h"
#include "DataServer/market/level2/Level2Quotes.h"

#include "qpl/Wire.h"

#include <benchmark/benchmark.h>

using namespace dataserver;
using bench::level2morning::minuteOf;

namespace {

// Level-2 objects for every stock, as the level-2 module makes them.
class Level2Module : public QuoteStore::TQuoteStore {
public:
    std::shared_ptr<QuoteStore::TStockData> CreateStockDataObj(int, int) override
    {
        return std::make_shared<L2QuoteStore::TL2StockData>();
    }
};

// A stock's reply of the given minute, decoded from its frame.
qpl::TDFieldSet receivedNowReply(const Security& stock, const MarketQuotes& quotes, const Level2Quotes& level2,
                                 int slot)
{
    const MarketMoment moment = minuteOf(slot);
    qpl::Frame push;
    push.kind = qpl::FrameKind::Publish;
    push.fields = level2_fields::stockNow(stock, level2.at(stock, *quotes.snapshot(stock, moment), moment),
                                          QByteArrayLiteral("0001"));
    return qpl::decodeFrameBody(QByteArrayView(qpl::encodeFrame(push)).sliced(4)).fields;
}

// The first A-share stock of the simulated market and its reply of minute 30.
struct StockNowReply {
    StockNowReply()
    {
        for (const Security& security : market.universe().securities())
            if (!stock && market_type::isAShare(security.marketType))
                stock = &security;
        reply = receivedNowReply(*stock, quotes, level2, 30);
    }

    void AddStockTo(QuoteStore::TQuoteStore& module) const
    {
        module.AddSecurity(stock->marketType, stock->codeNumber(), stock->code, stock->name, float(stock->basePrice));
        L2QuoteStore::FindL2Stock(module, stock->codeNumber())->SetMoment(93000);
    }

    const MarketClock clock{TradingCalendar::shipped()};
    const Market market{bench::level2morning::seed, clock};
    const MarketQuotes quotes{market};
    const Level2Quotes level2{quotes};
    const Security* stock = nullptr;
    qpl::TDFieldSet reply;
};

void MeasureNowReply(benchmark::State& state, QuoteStore::TQuoteStore& module, const StockNowReply& now)
{
    now.AddStockTo(module);
    L2QuoteStore::TL2QuoteFeed feed(module);

    for (auto _ : state)
        feed.OnL2NowReply(now.reply);

    if (L2QuoteStore::FindL2Stock(module, now.stock->codeNumber())->GetL2NowData().Moment == 0)
        state.SkipWithError("the reply was not applied");
}

void level2NowReplyApplied(benchmark::State& state)
{
    const StockNowReply now;
    ZorPlugInterface::InitNoticeBus();
    const auto module = std::make_shared<Level2Module>();
    QuoteStore::QuoteStore5.set(module);
    MeasureNowReply(state, *module, now);
    QuoteStore::QuoteStore5.reset();
    ZorPlugInterface::FinalNoticeBus();
}
BENCHMARK(level2NowReplyApplied)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same reply on the level-2 data centre of 5,000 level-2 stocks: the
// handler's whole time bounds how long it holds the module lock (target: 50 µs).
void level2NowReplyOnFullModule(benchmark::State& state)
{
    const StockNowReply now;
    ZorPlugInterface::InitNoticeBus();
    {
        l2bench::FullLevel2Module full;
        MeasureNowReply(state, *full.store, now);
    }
    ZorPlugInterface::FinalNoticeBus();
}
BENCHMARK(level2NowReplyOnFullModule)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

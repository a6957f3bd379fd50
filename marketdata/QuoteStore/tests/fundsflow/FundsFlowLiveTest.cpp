// The funds-flow rankings and analyses of the stand-in market, subscribed and
// stored.

#include "QuoteStore/fundsflow/detail/FundsFlowStore.h"
#include "QuoteStore/module/QuoteStore.h"

#include "ReplayedMarket.h"
#include "LiveMarket.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace QuoteStore;

// The market replays a past day, so that deals have flowed whatever the hour
// the test runs at.
class FundsFlowLiveTest : public QuoteStore::storetest::LiveMarket {
protected:
    void AdjustServer(dataserver::ServerConfig& config) override { QuoteStore::storetest::ReplayWholeDay(config); }
    TFundsFlowStore& Stores() const { return Store().ZjFlows(); }
};

// Sends each subscription through the public store call, waits for its notice and then inspects
// the list that was filled. All cases run against the same store, one after the other.
TEST_F(FundsFlowLiveTest, EachSubscriptionFillsItsStoreAndPostsItsNotice)
{
    // The expected row count is the next-to-last element of each request text, such as 20 in
    // "1\|0\|0\|0\|7\|0\|20\|0". The two main-force cases share a notice key, as do the last two,
    // so the value, which is the function id, has to tell them apart.
    const struct {
        const char* what;
        std::function<void(TQuoteStore&)> send;
        ZorCommandKey::TChangeKey notice;
        int value;
        TZjFlowsKind kind;
        std::size_t rows;
    } cases[] = {
        {"per stock", [](TQuoteStore& s) { s.SendZjFlowsGGFXData(0, QStringLiteral("1|0|0|0|7|0|20|0")); },
         ZorCommandKey::CKStockFinaData, 102, TZjFlowsKind::GGFX, 20},
        {"main-force increase", [](TQuoteStore& s) { s.SendZjFlowsZLZCData(0, QStringLiteral("103|1|0|1|0|0|15|0")); },
         ZorCommandKey::CKStockZLZCFinaData, 103, TZjFlowsKind::ZLZC, 15},
        {"main-force decrease", [](TQuoteStore& s) { s.SendZjFlowsZLZCData(0, QStringLiteral("104|1|0|1|0|0|15|1")); },
         ZorCommandKey::CKStockZLZCFinaData, 104, TZjFlowsKind::ZLJC, 15},
        {"net inflow", [](TQuoteStore& s) { s.SendZjFlowsZJLRData(0, QStringLiteral("107|1|0|1|0|10|0")); },
         ZorCommandKey::CKStockFinaExData, 107, TZjFlowsKind::ZJLR, 10},
        {"outflow strength", [](TQuoteStore& s) { s.SendZjFlowsLRLDData(0, QStringLiteral("110|1|0|3|0|10|0")); },
         ZorCommandKey::CKStockFinaExData, 110, TZjFlowsKind::LCLD, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.send(Store());
        // The list may only be read after the notice, since the reply arrives some time after the
        // send. On a timeout the debug lines are printed and the test ends, as the remaining
        // checks would have no data.
        ASSERT_TRUE(WaitForNotice(c.notice, c.value)) << DebugLines().join(u'\n').toStdString();
        const std::vector<std::int32_t> codeNums = Stores().CodeNums(c.kind);
        EXPECT_EQ(codeNums.size(), c.rows);
        // The total counts the whole ranking and not just the rows asked for, so it may be larger
        // than the list.
        EXPECT_GE(Stores().Total(c.kind), std::int32_t(c.rows));
        // Dividing by 100000 leaves the market and the leading digit of the code: 600000 gives 6,
        // 1000001 gives 10 and 1300750 gives 13. Any other result is a code outside these groups.
        for (const std::int32_t codeNum : codeNums)
            EXPECT_TRUE(codeNum / 100000 == 6 || codeNum / 100000 == 10 || codeNum / 100000 == 13) << codeNum;
    }
    EXPECT_GT(Stores().MaxValue(TZjFlowsKind::ZLZC), 0);
}

TEST_F(FundsFlowLiveTest, BoardAndMarketAnalyses)
{
    Store().SendZjFlowsBKFXData(0, QStringLiteral("1|901|0|0|30|0"), QStringLiteral("8|0"));
    ASSERT_TRUE(WaitForNotice(ZorCommandKey::CKtradeFindData, 0));
    // The request asks for 30 boards from position 0, so the list equals the total only as long as
    // the market has no more than 30 boards.
    EXPECT_EQ(Store().GetL2ZjFlowsBKFXHYBH().size(), Stores().Total(TZjFlowsKind::BKFX));
    EXPECT_GT(Stores().Total(TZjFlowsKind::BKFX), 10);
    const QStringList top = Store().GetL2ZjFlowsBKFXTop10HYBH();
    ASSERT_EQ(top.size(), 10);
    TToptradeFinaItem slot{};
    ASSERT_TRUE(Store().GetL2BKFXTop10DataItem(top[0], slot));
    TToptradeFinaItem next{};
    ASSERT_TRUE(Store().GetL2BKFXTop10DataItem(top[1], next));
    // Only the first two slots are compared, to show that the top list runs from the largest net
    // input downwards.
    EXPECT_GE(+slot.NetInput, +next.NetInput);

    Store().SendZjFlowsDPFXData(0, QStringLiteral("1"));
    ASSERT_TRUE(WaitForNotice(ZorCommandKey::CKStockDPFXFinaData, 0));
    const TStockDPFXFinaItems markets = Store().GetL2ZjFlowsDPFXData();
    ASSERT_EQ(markets.size(), 5u);
    EXPECT_EQ(markets[0].MarketCode, QStringLiteral("SHA"));
    EXPECT_GT(markets[4].TTLInput, markets[0].TTLInput);
}

// Takes the first stock of a ranking and asks for its position under the same sort field, 3.
// Positions count from 1, so the answer must be 1 and not 0.
TEST_F(FundsFlowLiveTest, PositionOfTheLeaderIsOne)
{
    Store().SendZjFlowsGGFXData(0, QStringLiteral("1|0|0|0|3|0|5|0"));
    ASSERT_TRUE(WaitForNotice(ZorCommandKey::CKStockFinaData, 102));
    const std::vector<std::int32_t> leaders = Store().GetL2ZjFlowsGGFXCodeNumList();
    ASSERT_FALSE(leaders.empty());
    // The position request wants the plain six-digit code. The remainder drops the million that
    // marks the market, and the padding restores leading zeros: 1000001 becomes 1 and then
    // "000001".
    const QString code = QStringLiteral("%1").arg(leaders[0] % 1000000, 6, 10, QLatin1Char('0'));

    Store().SendZjFlowsGGPos(QStringLiteral("0|0|0||3|") + code + QStringLiteral("|0"));
    ASSERT_TRUE(WaitForNotice(ZorCommandKey::CKStockFinaDataFind, 0));
    EXPECT_EQ(Stores().Position(), 1);
}

}  // namespace

/*
 * Drives the stream feed with replies and compressed streams, then checks what the stock objects
 * hold, which change notices were posted and which debug lines were written. A reply that is taken
 * shows up as stored data and one notice. An unreadable reply shows up as a debug line and leaves
 * the held data alone, whereas an unreadable deal history stream empties its list and still posts.
 * Cancelled orders go to a list of their own instead of a stock, so their notices carry -1 in
 * place of a code number.
 */
#include "../support/L2TestModule.h"

#include "L2QuoteStore/streams/L2LeaveOrderItems.h"
#include "L2QuoteStore/streams/L2StreamConversions.h"
#include "L2QuoteStore/streams/L2StreamFeed.h"

#include "ZorCompresse100/CompressedStreams.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using namespace L2QuoteStore;
using namespace l2testsupport;
using namespace ZorCommandKey;

// Two ticks at the given moments, the second of the given order type.
qpl::TDFieldSet TickReply(const char* code, std::array<std::uint32_t, 2> moments, std::uint32_t odertype = 0)
{
    std::vector<qpl::TDFieldSet> entries;
    for (std::uint32_t i = 0; i < 2; ++i) {
        qpl::TDFieldSet entry;
        entry.AddUInt64(QStringLiteral("DealIndex"), i + 1);
        entry.AddUInt32(QStringLiteral("FlagMoment"), moments[i]);
        entry.AddDecimal(QStringLiteral("Price"), 10.0);
        entry.AddDecimal(QStringLiteral("Volume"), 100.0);
        entry.AddUInt32(QStringLiteral("Odertype"), i == 1 ? odertype : 0);
        entries.push_back(entry);
    }
    // A code starting with 6 is sent as market type 10 and any other as 0, so 000001 reaches the
    // stock numbered 1000001.
    qpl::TDFieldSet reply = ReplyFor(code[0] == '6' ? 10 : 0, code);
    reply.AddSequence(QStringLiteral("L2_DealDataSeq"), qpl::TDSequence(entries));
    return reply;
}

qpl::TDFieldSet OrderDataReply(const char* orderKind)
{
    qpl::TDFieldSet order;
    order.AddUInt32(QStringLiteral("FlagMoment"), 93001);
    order.AddDecimal(QStringLiteral("Price"), 12.3);
    order.AddDecimal(QStringLiteral("Volume"), 800);
    order.AddUInt32(QStringLiteral("OderType"), 1);
    order.AddAscii(QStringLiteral("OrderKind"), QString::fromLatin1(orderKind));
    order.AddAscii(QStringLiteral("FunctionCode"), QStringLiteral("B"));
    // This number does not fit in 32 bits. Its low half is 7, which is the value the stored order
    // is expected to hold.
    order.AddUInt64(QStringLiteral("RecNo"), 0x2'0000'0007);
    qpl::TDFieldSet reply = ReplyFor(0, "000001");
    reply.AddSequence(QStringLiteral("L2OrderDataSeq"), qpl::TDSequence({order}));
    return reply;
}

qpl::TDFieldSet DealListReply(double tradeCount = 2.5)
{
    qpl::TDFieldSet deal;
    // The 7 in the millions place sits above the time 100003. It must be dropped before the side
    // is put there, or the two would add up.
    deal.AddUInt32(QStringLiteral("FlagMoment"), 7100003);
    deal.AddDecimal(QStringLiteral("NowPrice"), 10.1);
    deal.AddDecimal(QStringLiteral("DeltaVol"), 300);
    deal.AddUInt32(QStringLiteral("BuySellFlag"), 1);
    deal.AddDecimal(QStringLiteral("TradeCount"), tradeCount);
    qpl::TDFieldSet reply = ReplyFor(10, "600000");
    reply.AddSequence(QStringLiteral("L2DealDataListEx"), qpl::TDSequence({deal}));
    return reply;
}

// The test framework makes a new fixture for each TEST_F, so held data, notices and debug lines
// start empty. Since feed_ is built from module_ and leaveOrders_, it must stay declared after
// both: members are made in this order and destroyed in reverse.
class L2StreamFeedTest : public ::testing::Test {
protected:
    L2TestModule module_;
    TL2LeaveOrderItems leaveOrders_;
    TL2StreamFeed feed_{*module_.store, leaveOrders_};
};

TEST_F(L2StreamFeedTest, TicksMergeAndPostUnlessTheyStartInTheMiddayBreak)
{
    feed_.OnDealL2Reply(TickReply("600000", {92501, 92502}));
    // The reply starts at 120000 and is dropped whole, although its second tick at 130000 lies
    // outside the break.
    feed_.OnDealL2Reply(TickReply("000001", {120000, 130000}));
    feed_.OnDealL2Reply(TickReply("600036", {100000, 100001}));  // a level-1 object

    EXPECT_EQ(module_.stock(Pufa)->DealItems().GetData()->size(), 2u);
    EXPECT_TRUE(module_.stock(PingAn)->DealItems().GetData()->empty());
    EXPECT_EQ(module_.notices(), (TNotices{{CKL2DealData, Pufa}}));
}

// Pins both edges of the break: 113000 is still taken and 113001 is not, 125959 is refused and
// 130000 is taken again. The second tick is at 130001 each time, so only the first can make the
// difference.
TEST(L2StreamFeedMiddayTest, TheFirstTickDecidesWhetherTheReplyFallsInTheBreak)
{
    const struct {
        std::uint32_t firstMoment;
        bool taken;
    } cases[] = {{113000, true}, {113001, false}, {125959, false}, {130000, true}};
    for (const auto& c : cases) {
        // Each round needs its own module, because ticks and notices left from an earlier round
        // would spoil the counts.
        L2TestModule module;
        TL2LeaveOrderItems leaveOrders;
        TL2StreamFeed feed(*module.store, leaveOrders);

        feed.OnDealL2Reply(TickReply("600000", {c.firstMoment, 130001}));

        EXPECT_EQ(module.stock(Pufa)->DealItems().GetData()->size(), c.taken ? 2u : 0u) << c.firstMoment;
        EXPECT_EQ(module.notices().size(), c.taken ? 1u : 0u) << c.firstMoment;
    }
}

TEST_F(L2StreamFeedTest, DamagedTickReplyIsLoggedAndKeepsTheHeldTicks)
{
    feed_.OnDealL2Reply(TickReply("600000", {100000, 100001}));
    // The order type 300 on the second tick makes the reply unreadable. The first tick is sound,
    // yet it must not be stored either, so the count stays at 2 and not 3.
    qpl::TDFieldSet damaged = TickReply("600000", {100010, 100011}, 300);

    feed_.OnDealL2Reply(damaged);

    EXPECT_EQ(module_.stock(Pufa)->DealItems().GetData()->size(), 2u);
    EXPECT_EQ(module_.notices().size(), 1u);
    ASSERT_EQ(module_.debugLines().size(), 1);
    EXPECT_TRUE(module_.debugLines()[0].startsWith(
        QStringLiteral("L2QuoteStore.bpl->L2QuoteStoreUnit->ReceiveQPL_HQ_DealL2 发生错误!错误信息:")));
    // A handler that fails midway must still release the module lock, or later work on other
    // threads would wait for it.
    EXPECT_TRUE(ModuleLockIsFree(*module_.store));
}

TEST_F(L2StreamFeedTest, EachQueueReplyPostsItsSide)
{
    qpl::TDFieldSet snapshot = ReplyFor(10, "600000");
    snapshot.AddUInt32(QStringLiteral("Time"), 100000);
    snapshot.AddUInt32(QStringLiteral("Direction"), 1);
    // Neither this reply nor the snapshot carries a sequence. Missing sequences are accepted, and
    // each reply still posts its notice.
    const qpl::TDFieldSet bigQueue = ReplyFor(10, "600000");

    feed_.OnOrderQueueBuyReply(snapshot);
    feed_.OnOrderQueueSellReply(snapshot);
    feed_.OnBigOrderQueueBuyReply(bigQueue);
    feed_.OnBigOrderQueueSellReply(bigQueue);
    feed_.OnBigDealL2Reply(TickReply("600000", {100000, 100001}, 1));

    EXPECT_EQ(module_.stock(Pufa)->BuyOrderQueue().GetOrderList().size(), 1u);
    EXPECT_EQ(module_.stock(Pufa)->SellOrderQueue().GetOrderList().size(), 1u);
    EXPECT_EQ(module_.stock(Pufa)->DealItems().GetBigData()->size(), 2u);
    // Big queues post the same key as the snapshots of their side, and big deals the same key as
    // ticks, so a listener can't tell from the key which list has changed.
    EXPECT_EQ(module_.notices(), (TNotices{{CKL2OrderQueueB, Pufa},
                                           {CKL2OrderQueueS, Pufa},
                                           {CKL2OrderQueueB, Pufa},
                                           {CKL2OrderQueueS, Pufa},
                                           {CKL2DealData, Pufa}}));
}

TEST_F(L2StreamFeedTest, CancelledOrdersAreReplacedAndEmptiedByAFailedReply)
{
    feed_.OnLeaveOrderReply(LeaveOrderReply(0));
    ASSERT_EQ(leaveOrders_.GetList().size(), 1u);
    const TL2LeaveOrderItem order = leaveOrders_.GetList().front();
    EXPECT_EQ(+order.CodeNum, 600000);
    EXPECT_EQ(+order.MarketType, 10);
    // The reply holds both Time 100005 and OrderTime 93000, and the stored order must take the
    // latter.
    EXPECT_EQ(+order.OrderTime, 93000u);
    EXPECT_EQ(+order.Volume, 2e6F);  // not capped

    // The failed reply still carries its order, so it is the error code 3 that empties the list. A
    // notice goes out all the same, so that listeners see the list has gone.
    feed_.OnLeaveOrderReply(LeaveOrderReply(3));

    EXPECT_TRUE(leaveOrders_.GetList().empty());
    EXPECT_EQ(module_.notices(), (TNotices{{CKL2LEAVEORDER, -1}, {CKL2LEAVEORDER, -1}}));
}

TEST_F(L2StreamFeedTest, OrderByOrderListsAreReplacedByKind)
{
    feed_.OnOrderDataBuyReply(OrderDataReply("Buy"));
    // This reply has no order sequence, which counts as an empty list and not as a failure: the
    // notice is still posted.
    feed_.OnOrderDataCancelReply(ReplyFor(0, "000001"));

    const TL2OrderDataItemListPtr buys = module_.stock(PingAn)->GetOrderDataList(TL2OrderDataKind::Buy);
    ASSERT_EQ(buys->size(), 1u);
    // Only the first letter of the kind text is kept, so "Buy" is stored as 'B'.
    EXPECT_EQ(+buys->front().OrderKind, 'B');
    EXPECT_EQ(+buys->front().RecNo, 7);
    EXPECT_TRUE(module_.stock(PingAn)->GetOrderDataList(TL2OrderDataKind::Cancel)->empty());
    EXPECT_EQ(module_.notices(), (TNotices{{CKORDERDATABUY, PingAn}, {CKORDERDATACANCEL, PingAn}}));
}

TEST_F(L2StreamFeedTest, OrderWithoutKindTextKeepsTheHeldList)
{
    feed_.OnOrderDataSellReply(OrderDataReply("S"));
    feed_.OnOrderDataSellReply(OrderDataReply(""));

    EXPECT_EQ(module_.stock(PingAn)->GetOrderDataList(TL2OrderDataKind::Sell)->size(), 1u);
    // One notice for two replies: the second wrote a debug line instead, and the list from the
    // first stayed in place.
    EXPECT_EQ(module_.notices(), (TNotices{{CKORDERDATASELL, PingAn}}));
    EXPECT_EQ(module_.debugLines().size(), 1);
}

TEST_F(L2StreamFeedTest, DealListCarriesTheSideInTheMillionsDigit)
{
    feed_.OnL2DealExReply(DealListReply());

    const auto stock = module_.stock(Pufa);
    ASSERT_EQ(stock->GetNewDealList()->size(), 1u);
    const TDealDataItem deal = stock->GetNewDealList()->front();
    // The sent moment 7100003 keeps its last six digits, 100003, and the side 1 is added as
    // 1000000, giving 1100003.
    EXPECT_EQ(+deal.FlagMoment, 1100003u);
    EXPECT_EQ(+deal.Price, 10.1F);
    // The sent count is 2.5. Rounding half up would give 3, while half to even gives 2.
    EXPECT_EQ(+deal.DealCount, 2u);  // half to even
    EXPECT_EQ(stock->GetDealData()->size(), 1u);
    EXPECT_EQ(module_.notices(), (TNotices{{CKStockData, Pufa}}));
}

TEST_F(L2StreamFeedTest, ADealListWithANegativeTradeCountChangesNothing)
{
    feed_.OnL2DealExReply(DealListReply(-3));
    const TDealDataListPtr deals = module_.stock(Pufa)->GetNewDealList();
    // No deal list was stored before, so the stock may hold either no list or an empty one, and
    // both count as unchanged.
    EXPECT_TRUE(!deals || deals->empty());
    EXPECT_EQ(module_.debugLines().size(), 1);
}

TEST_F(L2StreamFeedTest, DealHistoryStreamBecomesTheHistoryDealList)
{
    const TL2DealDataListEx deals[] = {{93001, 10, 500, 2, 3.5F}, {93002, 10.1F, 600, 1, 1}};
    const QByteArray raw(reinterpret_cast<const char*>(deals), sizeof(deals));

    // The three extra bytes do not make up a whole record and must be ignored, leaving the two
    // deals.
    feed_.ReceiveHQ_L2TranDealHis(Pufa, ZorCompresse100::ZipStrm(raw + "xyz"));

    const TDealDataListPtr history = module_.stock(Pufa)->GetHisDealList();
    ASSERT_EQ(history->size(), 2u);
    // The time 93001 with side 2 becomes 2 * 1000000 + 93001 = 2093001. The count 3.5 on the next
    // line goes to the even 4.
    EXPECT_EQ(+history->front().FlagMoment, 2093001u);
    EXPECT_EQ(+history->front().DealCount, 4u);
    EXPECT_EQ(module_.notices(), (TNotices{{CKStockData, Pufa}}));
}

TEST_F(L2StreamFeedTest, ADamagedDealHistoryStreamEmptiesTheHistoryDealList)
{
    const TL2DealDataListEx good[] = {{93001, 10, 500, 2, 3.5F}};
    // The first deal is sound and the second has a trade count of -2. One bad record discards the
    // whole stream, so not even the first deal is kept.
    const TL2DealDataListEx damaged[] = {{93002, 10.1F, 600, 1, 1}, {93003, 10.1F, 600, 1, -2}};
    // Taking the array by reference keeps its size. Passed by value it would decay to a pointer,
    // and sizeof would give the pointer's size.
    const auto zipped = [](const auto& deals) {
        return ZorCompresse100::ZipStrm(QByteArray(reinterpret_cast<const char*>(deals), sizeof(deals)));
    };
    feed_.ReceiveHQ_L2TranDealHis(Pufa, zipped(good));

    feed_.ReceiveHQ_L2TranDealHis(Pufa, zipped(damaged));

    EXPECT_TRUE(module_.stock(Pufa)->GetHisDealList()->empty());
    EXPECT_EQ(module_.notices(), (TNotices{{CKStockData, Pufa}, {CKStockData, Pufa}}));
    ASSERT_EQ(module_.debugLines().size(), 1);
    EXPECT_TRUE(module_.debugLines()[0].startsWith(
        QStringLiteral("L2QuoteStore.bpl->L2QuoteStoreUnit->ConvertStreamToL2StockDealData 发生错误!错误信息:")));
}

}  // namespace

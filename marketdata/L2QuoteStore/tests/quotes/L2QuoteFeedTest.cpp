/*
 * Feeds replies to the handlers of the level-2 feed and checks what they leave in the quote
 * objects, the notices and the debug log. A reply is converted first and then stored in the object
 * of its code, which also updates the figures shared with level 1, and a notice with a command key
 * and the code follows. A reply that cannot be read is logged, leaves the held data as it was and
 * sends no notice. Replies for objects that are not level-2 ones, or for index markets the handler
 * does not take, end without a trace in data or notices.
 */
#include "../support/L2TestModule.h"

#include "L2QuoteStore/quotes/L2QuoteFeed.h"

#include "ZorShare100/TimeUtil.h"

#include <gtest/gtest.h>

namespace {

using namespace L2QuoteStore;
using namespace l2testsupport;
using namespace ZorCommandKey;
using QuoteStore::storetest::AddDecimals;
using QuoteStore::storetest::Level;

// The market follows the code's first digit: 10 for a 6, otherwise 0. PrevClose is 99 on purpose,
// far from the object's 10, to reveal which of the two is used. BuyVol and SellVol are not sent,
// so those figures have to come from the levels.
qpl::TDFieldSet NowReply(const char* code, std::uint32_t moment, double nowPrice)
{
    qpl::TDFieldSet reply = ReplyFor(code[0] == '6' ? 10 : 0, code);
    reply.AddUInt32(QStringLiteral("Moment"), moment);
    AddDecimals(reply, {{"NowPrice", nowPrice}, {"PrevClose", 99}, {"TodayOpen", 10.2}, {"TodayHigh", 11.2},
                        {"TodayLow", 10.1}, {"Volume", 2e5}, {"Amount", 2.1e6}, {"DeltaVol", 300},
                        {"AvePrice", 10.6}, {"TotalBuyVol", 7000}, {"TotalSellVol", 8000}});
    reply.AddSequence(QStringLiteral("BuyLevel"),
                      qpl::TDSequence({Level("Buy", 10.99, 300), Level("Buy", 10.98, 400)}));
    reply.AddSequence(QStringLiteral("SellLevel"), qpl::TDSequence({Level("Sell", 11.0, 500)}));
    return reply;
}

class L2QuoteFeedTest : public ::testing::Test {
protected:
    // Declared before the feed, which takes a reference to its store on construction and must be
    // destroyed first.
    L2TestModule module_;
    TL2QuoteFeed feed_{*module_.store};
};

TEST_F(L2QuoteFeedTest, NowReplyStoresTheRecordAndUpdatesTheLevel1Quote)
{
    // The minute data is written only once the level-1 data has set a moment; without this line
    // the minute checks at the end would find nothing.
    module_.stock(Pufa)->SetMoment(93000);  // level-1 data came
    feed_.OnL2NowReply(NowReply("600000", 100000, 11.0));

    const auto stock = module_.stock(Pufa);
    const TL2LocadStockNowData l2 = stock->GetL2NowData();
    EXPECT_EQ(+l2.CodeNum, Pufa);
    EXPECT_FLOAT_EQ(+l2.NowData.PrevClose, 10.0F);  // the object's, not the reply's
    // Computed against the object's previous close: 11.0 - 10.0 = 1.0, which is 10 percent of
    // 10.0. With the reply's 99 both would be negative.
    EXPECT_FLOAT_EQ(+l2.NowData.DeltaPrice, 1.0F);
    EXPECT_FLOAT_EQ(+l2.NowData.DeltaPercent, 10.0F);
    const TLocadStockNowData now = stock->GetNowData();
    EXPECT_FLOAT_EQ(+now.NowPrice, 11.0F);
    EXPECT_FLOAT_EQ(+now.TodayHigh, 11.2F);
    EXPECT_FLOAT_EQ(+now.DeltaPercent, 10.0F);
    // The sum of the two bid levels, 300 + 400; the ask side has one level of 500.
    EXPECT_FLOAT_EQ(+now.BuyVol, 700.0F);
    EXPECT_FLOAT_EQ(+now.SellVol, 500.0F);
    EXPECT_FLOAT_EQ(+now.DeltaPrice, 0.0F);  // kept as the level-1 data left it
    // The minute item is found by the reply's own moment, 10:00:00, turned into a slot offset.
    const int slot = ZorShare100::TTimeUtil::MomentToOffset(100000);
    const TStockMinuteDataItem minute = stock->GetMinuteData()->GetItem(slot);
    EXPECT_FLOAT_EQ(+minute.Price, 11.0F);
    EXPECT_FLOAT_EQ(+minute.AvePrice, 10.6F);
    EXPECT_EQ(module_.notices(), (TNotices{{CKL2StockNowData, Pufa}}));
}

// A price of 0 marks the suspension. The difference stays 0 and does not become 0 - 10 = -10, and
// the high, volume and amount stay 0 although the reply carries 11.2, 2e5 and 2.1e6. The levels
// are still taken over.
TEST_F(L2QuoteFeedTest, SuspendedStockKeepsItsLevelsButNoDayFigures)
{
    feed_.OnL2NowReply(NowReply("000001", 100000, 0));

    const TLocadStockNowData now = module_.stock(PingAn)->GetNowData();
    EXPECT_EQ(+module_.stock(PingAn)->GetL2NowData().NowData.DeltaPrice, 0);
    EXPECT_EQ(+now.TodayHigh, 0);
    EXPECT_EQ(+now.Volume, 0);
    EXPECT_EQ(+now.Amount, 0);
    EXPECT_FLOAT_EQ(+now.BuyPrice1, 10.99F);
    EXPECT_EQ(module_.stock(PingAn)->GetMinuteData()->GetCount(), 0);  // no level-1 moment yet
}

// A moment of 0 keeps the record from being stored even though the price is a good 11.0, but the
// notice goes out all the same, so a listener cannot take the notice as proof of new data.
TEST_F(L2QuoteFeedTest, NowReplyOfMomentZeroStoresNothingButIsNoticed)
{
    feed_.OnL2NowReply(NowReply("600000", 0, 11.0));

    EXPECT_EQ(+module_.stock(Pufa)->GetL2NowData().NowData.NowPrice, 0);
    EXPECT_EQ(module_.notices(), (TNotices{{CKL2StockNowData, Pufa}}));
}

// The store has an object for this code, but not a level-2 one, so the reply is dropped before
// anything is written or noticed.
TEST_F(L2QuoteFeedTest, NowReplyForALevel1ObjectIsIgnored)
{
    feed_.OnL2NowReply(NowReply("600036", 100000, 31.0));

    EXPECT_EQ(+module_.store->GetStockData(ZhaoShang)->GetNowData().NowPrice, 0);
    EXPECT_TRUE(module_.notices().empty());
}

TEST_F(L2QuoteFeedTest, DamagedNowReplyIsLoggedAndKeepsThePreviousData)
{
    feed_.OnL2NowReply(NowReply("600000", 100000, 11.0));
    qpl::TDFieldSet damaged = ReplyFor(10, "600000");
    // Text where a number belongs makes the reading fail. The good reply before it supplies the
    // data that must survive, and the one notice counted below is that reply's.
    damaged.AddAscii(QStringLiteral("Moment"), QStringLiteral("10:01"));

    feed_.OnL2NowReply(damaged);

    EXPECT_FLOAT_EQ(+module_.stock(Pufa)->GetL2NowData().NowData.NowPrice, 11.0F);
    EXPECT_EQ(module_.notices().size(), 1u);
    ASSERT_EQ(module_.debugLines().size(), 1);
    EXPECT_TRUE(module_.debugLines()[0].startsWith(
        QStringLiteral("L2QuoteStore.bpl->L2QuoteStoreUnit->ReceiveL2StockNowData 发生错误!错误信息:")));
    // The failure must not leave the module locked, or the next caller that needs the lock would
    // wait for ever.
    EXPECT_TRUE(ModuleLockIsFree(*module_.store));
}

TEST_F(L2QuoteFeedTest, IndexNowReplyUpdatesTheIndex)
{
    feed_.OnL2IndexNowReply(IndexNowReply(300));

    const auto index = module_.store->GetIndexData(Composite);
    EXPECT_EQ(index->GetMoment(), 100000);
    EXPECT_FLOAT_EQ(+index->GetNowData().NowPrice, 3100.0F);
    EXPECT_EQ(+index->GetNowData().DownNum, 300);
    EXPECT_EQ(module_.notices(), (TNotices{{CKIndexData, Composite}}));
}

// A reply that cannot be read does not zero the index's figures.
TEST_F(L2QuoteFeedTest, DamagedIndexNowReplyIsLoggedAndKeepsTheIndex)
{
    feed_.OnL2IndexNowReply(IndexNowReply(300));
    // Only the count of 65536 is out of range, yet the whole reply is refused: moment and price
    // stay, and the single notice is the first reply's.
    feed_.OnL2IndexNowReply(IndexNowReply(65536));

    const auto index = module_.store->GetIndexData(Composite);
    EXPECT_EQ(index->GetMoment(), 100000);
    EXPECT_FLOAT_EQ(+index->GetNowData().NowPrice, 3100.0F);
    EXPECT_EQ(module_.notices(), (TNotices{{CKIndexData, Composite}}));
    EXPECT_EQ(module_.debugLines().size(), 1);
}

TEST_F(L2QuoteFeedTest, MinuteStatisticsReplaceTheHeldOnesAndTooManyChangeNothing)
{
    feed_.OnL2RealMinReply(MinuteStatisticsReply(0, "000001", "L2RealMinInfos", 10));
    // 243 entries are more than the slots take, so the conversion throws before the held minutes
    // are replaced: slot 9 keeps its 11 and slot 10 its 0. The notice and the log line show that
    // one reply succeeded and one failed.
    feed_.OnL2RealMinReply(MinuteStatisticsReply(0, "000001", "L2RealMinInfos", 243));

    const auto minutes = module_.stock(PingAn)->L2MinuteData();
    EXPECT_EQ(+minutes->GetL2StockRealMinInfo(9).BuyPriceAll, 11);
    EXPECT_EQ(+minutes->GetL2StockRealMinInfo(10).BuyPriceAll, 0);
    EXPECT_EQ(module_.notices(), (TNotices{{CKL2RealMin, PingAn}}));
    ASSERT_EQ(module_.debugLines().size(), 1);
    EXPECT_TRUE(module_.debugLines()[0].contains(QStringLiteral("->ReceiveHQ_L2RealMin 发生错误!")));
}

// The same code goes in under two markets: 9 is passed over without a notice, 19 is stored. Slot 2
// is the last of the three entries sent.
TEST_F(L2QuoteFeedTest, IndexMinuteStatisticsAreTakenOfShanghaiIndexesOnly)
{
    feed_.OnL2IndexRealMinReply(MinuteStatisticsReply(9, "000001", "L2IndexRealMinItem", 3));
    EXPECT_TRUE(module_.notices().empty());

    feed_.OnL2IndexRealMinReply(MinuteStatisticsReply(19, "000001", "L2IndexRealMinItem", 3));

    const auto index = FindL2Index(*module_.store, Composite);
    EXPECT_EQ(+index->L2MinuteData()->GetL2IndexRealMinInfo(2).BuyPriceAll, 11);
    EXPECT_EQ(module_.notices(), (TNotices{{CKL2RealMin, Composite}}));
}

// A single holds at most about 3.4e38, so 1e39 cannot be stored. The other figures of the minute
// are good, among them SelPriceAll with 10, and the checks read that one: a 0 there proves that no
// part of the entry was written before the failure.
TEST_F(L2QuoteFeedTest, MinuteStatisticsWithAFigureNoSingleHoldsAreLoggedAndStoreNothing)
{
    const auto reply = [](int marketType, const char* sequence) {
        qpl::TDFieldSet minute;
        minute.AddUInt32(QStringLiteral("Time"), 930);
        AddDecimals(minute, {{"BuyLargeOrder", 1}, {"SelLargeOrder", 2}, {"BuyBigOrder", 3}, {"SelBigOrder", 4},
                             {"BuyMidOrder", 5}, {"SelMidOrder", 6}, {"BuyDiff", 7}, {"SelPriceAve", 8},
                             {"BuyPriceAve", 9}, {"SelPriceAll", 10}, {"BuyPriceAll", 1e39}});
        qpl::TDFieldSet fields = ReplyFor(marketType, "000001");
        fields.AddSequence(QLatin1String(sequence), qpl::TDSequence({minute}));
        return fields;
    };
    // Both handlers get the same bad minute, the stock one first, which fixes the order of the two
    // log lines below.
    feed_.OnL2RealMinReply(reply(0, "L2RealMinInfos"));
    feed_.OnL2IndexRealMinReply(reply(19, "L2IndexRealMinItem"));

    EXPECT_EQ(+module_.stock(PingAn)->L2MinuteData()->GetL2StockRealMinInfo(0).SelPriceAll, 0);
    EXPECT_EQ(+FindL2Index(*module_.store, Composite)->L2MinuteData()->GetL2IndexRealMinInfo(0).SelPriceAll, 0);
    EXPECT_TRUE(module_.notices().empty());
    ASSERT_EQ(module_.debugLines().size(), 2);
    EXPECT_TRUE(module_.debugLines()[0].contains(QStringLiteral("->ReceiveHQ_L2RealMin 发生错误!")));
    EXPECT_TRUE(module_.debugLines()[1].contains(
        QStringLiteral("->HQ_L2IndexRealMinDownDataRoleEndDataUpdate 发生错误!")));
}

}  // namespace

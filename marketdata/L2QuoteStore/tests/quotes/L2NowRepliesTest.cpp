/*
 * Checks the conversion of server replies into level-2 records, apart from any quote object or
 * notice. Replies are built field by field, passed to the convert functions, and the returned
 * records are read back and compared. A full reply shows where each figure lands, a nearly empty
 * one shows the defaults, and counts, moments or minute lists that exceed their place must throw
 * std::range_error and not be cut. The module is there because the now-data conversions take the
 * store as an argument; the stock minute conversion needs none.
 */
#include "../support/L2TestModule.h"

#include "L2QuoteStore/quotes/L2NowReplies.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

using namespace L2QuoteStore;
using namespace l2testsupport;
using QuoteStore::storetest::AddDecimals;
using QuoteStore::storetest::Level;

// Makes ten levels whose price rises by 1 and whose volume rises by 100, so a value tells its
// level. With a first price of 21, level 6 has price 26 and volume 600, and level 10 has volume
// 1000.
qpl::TDSequence Levels(const char* side, double firstPrice)
{
    std::vector<qpl::TDFieldSet> levels;
    for (int i = 0; i < 10; ++i)
        levels.push_back(Level(side, firstPrice + i, 100.0 * (i + 1)));
    return qpl::TDSequence(levels);
}

// The decimal figures all differ from one another, and so do the four directions, so a figure that
// lands in a neighbour's field shows up. Bid levels start at 1 and ask levels at 21 for the same
// reason, since their volumes are equal.
qpl::TDFieldSet FullNowReply()
{
    qpl::TDFieldSet reply = ReplyFor(10, "600000");
    reply.AddUInt32(QStringLiteral("Moment"), 103000);
    AddDecimals(reply, {{"NowPrice", 10.5}, {"PrevClose", 9.0}, {"TodayOpen", 10.1}, {"TodayHigh", 10.8},
                        {"TodayLow", 9.9}, {"Volume", 2e5}, {"Amount", 2.1e6}, {"DeltaVol", 300},
                        {"AvePrice", 10.4}, {"Swing", 8.5}, {"BuyVol", 1500}, {"SellVol", 1600},
                        {"TotalBuyVol", 7000}, {"TotalSellVol", 8000}, {"Weibi", 12.5}, {"Weicha", -300},
                        {"Liangbi", 1.25}, {"ChangeRate", 0.75}, {"SellPriceAll", 11.2}, {"BuyPriceAll", 9.8},
                        {"SellPriceAve", 10.9}, {"BuyPriceAve", 10.2}, {"VolAll", 5e6}, {"VolAve", 480}});
    reply.AddUInt32(QStringLiteral("SellPriceAllDir"), 1);
    reply.AddUInt32(QStringLiteral("BuyPriceAllDir"), 2);
    reply.AddUInt32(QStringLiteral("SellPriceAveDir"), 3);
    reply.AddUInt32(QStringLiteral("BuyPriceAveDir"), 4);
    reply.AddSequence(QStringLiteral("BuyLevel"), Levels("Buy", 1));
    reply.AddSequence(QStringLiteral("SellLevel"), Levels("Sell", 21));
    // Longer than the four characters the test compares, to show that the text is cut at the
    // record's field.
    reply.AddAscii(QStringLiteral("IndustryCode"), QStringLiteral("BK0475X"));
    return reply;
}

// One row of the comparison table. The reader returns double, so integer and single-precision
// fields fit the same table, and the text names the row when it fails.
struct TFieldCase {
    const char* field;
    std::function<double(const TL2LocadStockNowData&)> read;
    double expected;
};

TEST(L2NowReplies, StockReplyFillsTheLevel2RecordFieldByField)
{
    L2TestModule module;
    const TL2LocadStockNowData r = ConvertDMessageToL2StockNowData(FullNowReply(), *module.store);

    // Expected values carry the F suffix where a decimal has no exact binary form: the record
    // holds singles, and 10.4F widened to double is not 10.4, so the comparison would fail without
    // it. The labels that speak of the handler mark figures the conversion leaves at 0 because the
    // feed computes them. Liangbi is scaled, so 1.25 in the reply becomes 125.
    const std::vector<TFieldCase> cases{
        {"CodeNum", [](auto& x) { return x.CodeNum; }, 600000},
        {"MarketType", [](auto& x) { return x.MarketType; }, 10},
        {"Moment", [](auto& x) { return x.Moment; }, 103000},
        {"NowPrice", [](auto& x) { return x.NowData.NowPrice; }, 10.5F},
        {"PrevClose", [](auto& x) { return x.NowData.PrevClose; }, 9.0F},
        {"TodayLow", [](auto& x) { return x.NowData.TodayLow; }, 9.9F},
        {"Volume", [](auto& x) { return x.NowData.Volume; }, 2e5F},
        {"Amount", [](auto& x) { return x.NowData.Amount; }, 2.1e6F},
        {"DeltaVol", [](auto& x) { return x.NowData.DeltaVol; }, 300},
        {"AvePrice", [](auto& x) { return x.NowData.AvePrice; }, 10.4F},
        {"DeltaPrice left to the handler", [](auto& x) { return x.NowData.DeltaPrice; }, 0},
        {"DeltaPercent left to the handler", [](auto& x) { return x.NowData.DeltaPercent; }, 0},
        {"Swing", [](auto& x) { return x.NowData.Swing; }, 8.5F},
        {"BuyPrice1", [](auto& x) { return x.NowData.BuyPrice1; }, 1},
        {"BuyVol5", [](auto& x) { return x.NowData.BuyVol5; }, 500},
        {"SellPrice1", [](auto& x) { return x.NowData.SellPrice1; }, 21},
        {"SellVol5", [](auto& x) { return x.NowData.SellVol5; }, 500},
        {"BuyVol", [](auto& x) { return x.NowData.BuyVol; }, 1500},
        {"TotalSellVol", [](auto& x) { return x.NowData.TotalSellVol; }, 8000},
        {"Weicha", [](auto& x) { return x.NowData.Weicha; }, -300},
        {"Liangbi times 100", [](auto& x) { return x.NowData.Liangbi; }, 125},
        {"ChangeRate", [](auto& x) { return x.NowData.ChangeRate; }, 0.75F},
        {"MarketNetRate", [](auto& x) { return x.NowData.MarketNetRate; }, 0},
        {"PE", [](auto& x) { return x.NowData.PE; }, 0},
        {"BuyPrice6", [](auto& x) { return x.BuyPrice6; }, 6},
        {"BuyVol10", [](auto& x) { return x.BuyVol10; }, 1000},
        {"SellPrice6", [](auto& x) { return x.SellPrice6; }, 26},
        {"SellVol10", [](auto& x) { return x.SellVol10; }, 1000},
        {"SellPriceAll", [](auto& x) { return x.SellPriceAll; }, 11.2F},
        {"SellPriceAllDir", [](auto& x) { return x.SellPriceAllDir; }, 1},
        {"BuyPriceAll", [](auto& x) { return x.BuyPriceAll; }, 9.8F},
        {"BuyPriceAllDir", [](auto& x) { return x.BuyPriceAllDir; }, 2},
        {"SellPriceAve", [](auto& x) { return x.SellPriceAve; }, 10.9F},
        {"SellPriceAveDir", [](auto& x) { return x.SellPriceAveDir; }, 3},
        {"BuyPriceAve", [](auto& x) { return x.BuyPriceAve; }, 10.2F},
        {"BuyPriceAveDir", [](auto& x) { return x.BuyPriceAveDir; }, 4},
        {"VolAll", [](auto& x) { return x.VolAll; }, 5e6F},
        {"VolAve", [](auto& x) { return x.VolAve; }, 480},
    };
    for (const TFieldCase& c : cases)
        EXPECT_DOUBLE_EQ(c.read(r), c.expected) << c.field;
    // Compares exactly four bytes, because the text fills them and no terminator may be expected
    // after it. The rest of "BK0475X" is dropped.
    EXPECT_EQ(std::memcmp(r.IndustryCode, "BK04", 4), 0);
    // The unary plus hands the macro a plain copy of the value; gtest takes its arguments by
    // reference and would otherwise bind to the record's field. It also makes a character print as
    // a number.
    EXPECT_EQ(+r.CodeText[0], 0);
}

TEST(L2NowReplies, AbsentFieldsReadAsZeroAndTheIndustryAsZeroText)
{
    L2TestModule module;
    // The reply has only what ReplyFor puts in. The code text becomes a number, so "000001" loses
    // its leading zeros and reads as 1.
    const TL2LocadStockNowData r = ConvertDMessageToL2StockNowData(ReplyFor(0, "000001"), *module.store);

    EXPECT_EQ(+r.CodeNum, 1);
    EXPECT_EQ(+r.Moment, 0u);
    EXPECT_EQ(+r.NowData.NowPrice, 0);
    EXPECT_EQ(+r.SellVol10, 0);
    // An absent industry is the character 0 followed by zero bytes, not four zero bytes. The
    // length is given because a string comparison would stop at the first zero byte.
    EXPECT_EQ(std::memcmp(r.IndustryCode, "0\0\0\0", 4), 0);
}

TEST(L2NowReplies, IndexCountsBeyondTheirFieldFail)
{
    L2TestModule module;
    // 65535 is the largest unsigned 16-bit number and still passes. One more must throw, as a
    // silent cut would turn 65536 into 0.
    EXPECT_EQ(+ConvertQPLMessageToL2IndexNowData(IndexNowReply(65535), *module.store).DownNum, 65535);
    EXPECT_THROW(ConvertQPLMessageToL2IndexNowData(IndexNowReply(65536), *module.store), std::range_error);

    const qpl::TDFieldSet reply = IndexNowReply(0);
    qpl::TDFieldSet lateMoment;
    // Copies all fields but the moment, so that the reply ends up with a single Moment field, the
    // one added below. 0x80000000 is 2147483648, one more than a signed 32-bit number holds.
    for (int i = 0; i < reply.FieldCount(); ++i)
        if (reply.nameAt(i) != QStringLiteral("Moment"))
            lateMoment.addFieldOf(reply, i);
    lateMoment.AddUInt32(QStringLiteral("Moment"), 0x80000000u);
    EXPECT_THROW(ConvertQPLMessageToL2IndexNowData(lateMoment, *module.store), std::range_error);
}

qpl::TDFieldSet RealMinReply(int entries)
{
    return MinuteStatisticsReply(10, "600000", "L2RealMinInfos", entries);
}

// An entry's place in the reply picks its slot, not its time: ten entries fill slots 0 to 9 with
// the times 930 to 939. Slots from 10 on stay zero up to the checked 241, and 243 entries are
// refused as a whole, not cut to fit.
TEST(L2NowReplies, MinuteStatisticsFillSlotsInEntryOrder)
{
    const TL2StockRealMinSlots minutes = ConvertL2StockRealMin(RealMinReply(10));

    EXPECT_EQ(+minutes[0].Time, 930u);
    EXPECT_EQ(+minutes[9].Time, 939u);
    EXPECT_EQ(+minutes[9].BuyLargeOrder, 10);
    EXPECT_EQ(+minutes[9].BuyPriceAll, 11);
    EXPECT_EQ(+minutes[9].SelPriceAve, 8);
    EXPECT_EQ(+minutes[10].Time, 0u);
    EXPECT_EQ(+minutes[241].BuyPriceAll, 0);
    EXPECT_THROW(ConvertL2StockRealMin(RealMinReply(243)), std::range_error);
}

}  // namespace

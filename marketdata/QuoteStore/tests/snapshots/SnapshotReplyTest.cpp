/*
 * Checks the conversion of server replies into the plain records that the feed stores. Good
 * replies from the shared builders must give known values, and single fields are then replaced to
 * see how each defect is treated. Three outcomes are kept apart: a reply with an error code gives
 * a zero record, a malformed one throws, and a figure too large for its target may be clamped and
 * logged. The fixture installs a recording debug service so that those log lines can be counted.
 */
#include "QuoteStore/snapshots/detail/SnapshotReply.h"

#include "SnapshotReplies.h"

#include "ServiceFakes.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include "FieldSetTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

namespace {

using namespace QuoteStore;
using namespace QuoteStore::storetest;

class SnapshotReplyTest : public ::testing::Test {
protected:
    std::shared_ptr<servicefakes::RecordingDebug> debug_ = std::make_shared<servicefakes::RecordingDebug>();
    servicefakes::Assigned<ZorPlugInterface::IDebugServers> assignedDebug_{ZorPlugInterface::DebugServers, debug_};
};

TEST_F(SnapshotReplyTest, StockSnapshotCarriesQuoteBookAndDeals)
{
    const TStockNowData now = ConvertQPLToStockAHNowData(StockNow(10, "600000", 2));
    EXPECT_EQ(+now.Moment, 100000u);
    EXPECT_FLOAT_EQ(+now.NowPrice, 10.5F);
    EXPECT_FLOAT_EQ(+now.PrevClose, 10.0F);
    EXPECT_FLOAT_EQ(+now.LastVolume, 199000.0F);
    EXPECT_FLOAT_EQ(+now.BuyPrice1, 10.49F);
    EXPECT_FLOAT_EQ(+now.BuyVol2, 400.0F);
    EXPECT_FLOAT_EQ(+now.SellPrice1, 10.5F);
    EXPECT_FLOAT_EQ(+now.SellVol2, 600.0F);
    // The builder's book has two levels on this side, so the third stays zero.
    EXPECT_EQ(+now.BuyPrice3, 0.0F);
    EXPECT_FLOAT_EQ(+now.TotalSellVol, 8000.0F);
    EXPECT_EQ(+now.DealData[0].FlagMoment, 1095900u);
    EXPECT_EQ(+now.DealData[1].FlagMoment, 1095901u);
    // Two deals were sent, and the unused places after them stay zero.
    EXPECT_EQ(+now.DealData[2].FlagMoment, 0u);
}

TEST_F(SnapshotReplyTest, SnapshotFieldsAreFoundInAnyOrder)
{
    const qpl::TDFieldSet reply = StockNow(10, "600000", 2);
    const qpl::TDFieldSet backwards = qpl_testing::reversed(reply);

    const TStockNowData now = ConvertQPLToStockAHNowData(reply);
    const TStockNowData same = ConvertQPLToStockAHNowData(backwards);
    // Compares every byte, so parts of the record that no field fills must come out the same in
    // both conversions too.
    EXPECT_EQ(std::memcmp(&now, &same, sizeof now), 0);
    // Two zero records would also compare equal, so one known value is checked as well.
    EXPECT_FLOAT_EQ(+same.TotalSellVol, 8000.0F);
}

TEST_F(SnapshotReplyTest, LevelsBeyondTheFifthAreIgnored)
{
    qpl::TDFieldSet reply = StockNow(10, "600000");
    std::vector<qpl::TDFieldSet> levels;
    // Level k has volume 100 * k, so the fifth holds 500, while 600 and 700 have no place in the
    // record.
    for (int k = 1; k <= 7; ++k)
        levels.push_back(Level("Buy", 10 - 0.01 * k, 100 * k));
    reply.AddSequence(QStringLiteral("BuyLevel"), qpl::TDSequence(levels));
    const TStockNowData now = ConvertQPLToStockAHNowData(reply);
    EXPECT_FLOAT_EQ(+now.BuyVol5, 500.0F);
    EXPECT_FLOAT_EQ(+now.SellPrice1, 10.5F);
    // The total is the server's own field and not a sum of levels: all seven add up to 2800, the
    // first five to 1500.
    EXPECT_FLOAT_EQ(+now.TotalBuyVol, 7000.0F);
}

// A snapshot holds six deals: of a longer list the first six are kept, and
// the rest of the reply (its prices) still counts.
TEST_F(SnapshotReplyTest, OfSevenDealsTheFirstSixAreKeptWithTheSnapshot)
{
    const TStockNowData six = ConvertQPLToStockAHNowData(StockNow(10, "600000", 6));
    EXPECT_EQ(+six.DealData[5].FlagMoment, 1095905u);
    const TStockNowData seven = ConvertQPLToStockAHNowData(StockNow(10, "600000", 7));
    EXPECT_FLOAT_EQ(+seven.NowPrice, +six.NowPrice);
    // Rules out that the two prices above agree merely because both are zero.
    EXPECT_GT(+seven.NowPrice, 0.0F);
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(+seven.DealData[k].FlagMoment, 1095900u + static_cast<std::uint32_t>(k)) << k;
}

TEST_F(SnapshotReplyTest, FailedReplyGivesAZeroRecord)
{
    qpl::TDFieldSet reply = StockNow(10, "600000");
    // The other fields are still good, but an error code makes the converter ignore them. It does
    // not throw, unlike for a malformed reply.
    reply.AddUInt32(QStringLiteral("ErrCode"), 3);
    const TStockNowData now = ConvertQPLToStockAHNowData(reply);
    EXPECT_EQ(+now.Moment, 0u);
    EXPECT_EQ(+now.NowPrice, 0.0F);
}

// Each case spoils one field of a good stock snapshot; the reply must be refused whole.
struct TBadSnapshot {
    // Names the case in the failure message when the reply is accepted after all.
    const char* what;
    // Changes the reply in place. A field added under an existing name takes the place of the old
    // value.
    std::function<void(qpl::TDFieldSet&)> spoil;
};

// Joins the fixture with the parameter interface, so each case also runs with the recording debug
// service installed.
class BadStockSnapshot : public SnapshotReplyTest, public ::testing::WithParamInterface<TBadSnapshot> {};

TEST_P(BadStockSnapshot, IsRefusedWhole)
{
    // Built anew for each case, so one defect never carries over to the next.
    qpl::TDFieldSet reply = StockNow(10, "600000");
    GetParam().spoil(reply);
    EXPECT_ANY_THROW(ConvertQPLToStockAHNowData(reply)) << GetParam().what;
}

// The cases cover wrong numbers, wrong types and defects inside nested lists. 1e300 is a finite
// double but far above the float limit of about 3.4e38, and 246000 fails as hour 24, minute 60.
// Cases are named by index because the descriptions contain spaces, which test names may not.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadStockSnapshot,
    ::testing::Values(
        TBadSnapshot{"price not a number",
                     [](auto& r) { r.AddDecimal(QStringLiteral("NowPrice"), std::nan("")); }},
        TBadSnapshot{"negative price", [](auto& r) { r.AddDecimal(QStringLiteral("TodayHigh"), -1); }},
        TBadSnapshot{"volume beyond a float", [](auto& r) { r.AddDecimal(QStringLiteral("Volume"), 1e300); }},
        TBadSnapshot{"infinite amount",
                     [](auto& r) { r.AddDecimal(QStringLiteral("Amount"), std::numeric_limits<double>::infinity()); }},
        TBadSnapshot{"moment past the day", [](auto& r) { r.AddUInt32(QStringLiteral("Moment"), 246000); }},
        TBadSnapshot{"price as text", [](auto& r) { r.AddAscii(QStringLiteral("PrevClose"), QStringLiteral("10")); }},
        TBadSnapshot{"book not a sequence",
                     [](auto& r) { r.AddDecimal(QStringLiteral("BuyLevel"), 1); }},
        TBadSnapshot{"negative level volume",
                     [](auto& r) {
                         // The top-level fields are all good here; the fault sits one level down,
                         // inside the book.
                         r.AddSequence(QStringLiteral("SellLevel"), qpl::TDSequence({Level("Sell", 10.5, -5)}));
                     }},
        TBadSnapshot{"deal without its count",
                     [](auto& r) {
                         // The deal has its moment but no other field, so a missing field within a
                         // deal refuses the whole snapshot.
                         qpl::TDFieldSet deal;
                         deal.AddUInt32(QStringLiteral("FlagMoment"), 1095900);
                         r.AddSequence(QStringLiteral("DealData_List"), qpl::TDSequence({deal}));
                     }}),
    [](const auto& info) { return std::to_string(info.index); });

TEST_F(SnapshotReplyTest, IndexSnapshotReadsEveryFieldOptionally)
{
    const TIndexNowData now = ConvertQPLToIndexNowData(IndexNow(19, "000001"));
    EXPECT_EQ(+now.Reserved, 0);
    EXPECT_EQ(+now.Moment, 100000u);
    EXPECT_FLOAT_EQ(+now.NowPrice, 3050.0F);
    EXPECT_EQ(+now.UpNum, 800);
    EXPECT_EQ(+now.DownNum, 600);
    EXPECT_EQ(+now.SameNum, 100);
    EXPECT_FLOAT_EQ(+now.NPrice, 1.5F);

    // Nothing but a success code: every missing index field reads as zero and nothing is thrown.
    qpl::TDFieldSet bare;
    bare.AddUInt32(QStringLiteral("ErrCode"), 0);
    const TIndexNowData empty = ConvertQPLToIndexNowData(bare);
    EXPECT_EQ(+empty.NowPrice, 0.0F);
    EXPECT_EQ(+empty.UpNum, 0);
}

TEST_F(SnapshotReplyTest, MemberCountBeyondSixteenBitsIsClampedAndLogged)
{
    qpl::TDFieldSet reply = IndexNow(19, "000001");
    reply.AddUInt32(QStringLiteral("UpNum"), 70000);
    // The count is held in 16 bits. Cut off without a check, 70000 would turn into 70000 - 65536 =
    // 4464, a believable but false number.
    EXPECT_EQ(+ConvertQPLToIndexNowData(reply).UpNum, 65535);
    ASSERT_EQ(debug_->lines().size(), 1);
    EXPECT_TRUE(debug_->lines().front().contains(QStringLiteral("UpNum")));

    // Grid rows follow the same rule. 1 << 20 is a multiple of 65536, so wrapping would show as 0.
    const TIndexGridData rows =
        ConvertQPLToIndexGridData(RowsReply("IndexGridDataList", {IndexGridRow(19, "000001", 1u << 20)}));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(+rows[0].UpNum, 65535);
}

TEST_F(SnapshotReplyTest, StockGridRowsNameTheirSecurityByCodeNumber)
{
    const TStockGridData rows = ConvertQPLToStockGridData(
        RowsReply("StockGridDataList", {StockGridRow(10, "600000"), StockGridRow(0, "000001", 0)}), true);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(+rows[0].CodeNum, 600000);
    // Type 0 adds 1000000 to the digits, while the type 10 code above stays as it is.
    EXPECT_EQ(+rows[1].CodeNum, 1000001);
    EXPECT_FLOAT_EQ(+rows[0].NowPrice, 10.5F);
    EXPECT_FLOAT_EQ(+rows[0].DeltaVol, 1000.0F);
    EXPECT_FLOAT_EQ(+rows[0].SellVol1, 500.0F);
    EXPECT_FLOAT_EQ(+rows[0].ChangeRate, 1.25F);
    EXPECT_EQ(+rows[0].Reserved, 0.0F);

    // The flag decides whether the row's turnover rate is taken over. With false the same row
    // gives 0.
    const TStockGridData withoutRate =
        ConvertQPLToStockGridData(RowsReply("StockGridDataList", {StockGridRow(10, "600000")}), false);
    EXPECT_EQ(+withoutRate[0].ChangeRate, 0.0F);
}

// A missing list means no rows and is no error. The feed depends on this when a sorted page comes
// back empty.
TEST_F(SnapshotReplyTest, ReplyWithoutItsListHasNoRows)
{
    const qpl::TDFieldSet reply = RowsReply("SomethingElse", {});
    EXPECT_TRUE(ConvertQPLToStockGridData(reply, true).empty());
    EXPECT_TRUE(ConvertQPLToIndexGridData(reply).empty());
    EXPECT_TRUE(ConvertQPLToStockSortGridData(reply).empty());
    EXPECT_TRUE(ConvertQPLToIndexSortGridData(reply).empty());
}

TEST_F(SnapshotReplyTest, OneBadRowRefusesTheWholeList)
{
    qpl::TDFieldSet bad = StockGridRow(10, "600001");
    // The first row is good, but the caller gets no partial list: the negative amount in the
    // second makes the whole conversion throw.
    bad.AddDecimal(QStringLiteral("Amount"), -1);
    EXPECT_ANY_THROW(ConvertQPLToStockGridData(RowsReply("StockGridDataList", {StockGridRow(10, "600000"), bad}), true));
}

TEST_F(SnapshotReplyTest, SortedRowsRequireEveryField)
{
    const TStockGridDataEx rows = ConvertQPLToStockSortGridData(RowsReply("StockGridDataList", {StockSortRow(10, "600000")}));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_FLOAT_EQ(+rows[0].EPS, 0.3F);
    EXPECT_FLOAT_EQ(+rows[0].UpSpeed, 0.5F);
    EXPECT_FLOAT_EQ(+rows[0].MarketNetRate, 2.0F);

    // A grid row lacks the sorted columns.
    EXPECT_ANY_THROW(ConvertQPLToStockSortGridData(RowsReply("StockGridDataList", {StockGridRow(10, "600000")})));

    const TIndexGridDataEx indexes =
        ConvertQPLToIndexSortGridData(RowsReply("IndexGridDataList", {IndexGridRow(19, "000001")}));
    ASSERT_EQ(indexes.size(), 1u);
    // Type 19 adds nothing to the digits, so 000001 is simply 1.
    EXPECT_EQ(+indexes[0].CodeNum, 1);
    EXPECT_FLOAT_EQ(+indexes[0].UpDown, 50.0F);
    EXPECT_EQ(+indexes[0].SameNum, 100);
}

TEST_F(SnapshotReplyTest, RiseSpeedBeyondTheObjectsFigureIsClampedAndLogged)
{
    const TStockGridDataEx rows =
        ConvertQPLToStockSortGridData(RowsReply("StockGridDataList", {StockSortRow(10, "600000", -1e9)}));
    ASSERT_EQ(rows.size(), 1u);
    // Shows that the value was moved to the limit and not replaced by zero.
    EXPECT_LT(+rows[0].UpSpeed, -200000.0F);
    // The stock object stores this figure times 10000 in 32 bits, so the lowest speed is about
    // -214748.3648. Floats of that size are 1/64 apart, and the step just below, -214748.375,
    // would give -2147483750, already past the minimum of -2147483648. The clamped value must
    // therefore stay on the inner side after rounding.
    EXPECT_GE(double(rows[0].UpSpeed) * 10000, double(std::numeric_limits<std::int32_t>::min()));
    ASSERT_EQ(debug_->lines().size(), 1);
    EXPECT_TRUE(debug_->lines().front().contains(QStringLiteral("UpSpeed")));
}

}  // namespace

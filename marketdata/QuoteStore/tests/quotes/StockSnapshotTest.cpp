/*
 * Checks how a stock object turns raw quote records into its now record, its minute series and its
 * deal slots. Raw records built by Snapshot go in through NowToBaseNow or NowToBaseMinute, grid
 * rows through the Input methods, and the results are read back from the object. Much of what is
 * expected also depends on state put on the object first, such as previous close, circulation,
 * five-day average and moment, so the setters come before the call under test. Tests whose result
 * depends on the time of day hold an ActiveDistrict, because the trading-time settings are shared
 * by the whole process.
 */
#include "QuoteTestSupport.h"

#include "QuoteStore/quotes/detail/SnapshotDeals.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

namespace QuoteStore {
namespace {

using storetest::ActiveDistrict;
using storetest::Deal;
using storetest::MakeStock;

// LastVolume is a quarter of the volume, so a volume of 10000 gives a DeltaVol of 10000 - 2500 =
// 7500. PrevClose stays zero from the value initialization, and the book has 1500 on the buy side
// and 100 on the sell side.
TStockNowData Snapshot(float nowPrice, float open, float volume, float amount)
{
    TStockNowData r{};
    r.Moment = 100000;
    r.NowPrice = nowPrice;
    r.TodayOpen = open;
    r.TodayHigh = 12;
    r.TodayLow = 9;
    r.Volume = volume;
    r.Amount = amount;
    r.LastVolume = volume / 4;
    r.TotalBuyVol = 7000;
    r.TotalSellVol = 8000;
    r.BuyPrice1 = 9.99F;
    r.BuyVol1 = 100;
    r.BuyVol2 = 200;
    r.BuyVol3 = 300;
    r.BuyVol4 = 400;
    r.BuyVol5 = 500;
    r.SellPrice5 = 10.05F;
    r.SellVol1 = 50;
    r.SellVol5 = 50;
    return r;
}

struct SnapshotCase {
    const char* name;
    int marketType;
    TStockNowData snapshot;
    // Receives the finished now record, so each case asserts only the fields its rule touches.
    std::function<void(const TLocadStockNowData&)> check;
};

class StockSnapshot : public ::testing::TestWithParam<SnapshotCase> {};

TEST_P(StockSnapshot, FillsTheNowRecord)
{
    const ActiveDistrict mainland(ZorShare100::tdCHN);
    auto stock = MakeStock(GetParam().marketType);
    // Against a volume of 10000 this gives a turnover of 10000 / 40000 = 0.25 for the plain stock
    // and 25 for market type 18, where the ratio is multiplied by 100.
    stock->Circulation = 40000;
    // Divisor of the volume ratio: 10000 / 100 * 241 / 30 / 50 is about 16.07 in the trading case.
    stock->Last5AV = 50;
    // The volume ratio needs the elapsed minutes, so the object's moment has to be set before the
    // snapshot is applied.
    stock->SetMoment(100000);
    stock->NowToBaseNow(GetParam().snapshot);
    GetParam().check(stock->GetNowData());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StockSnapshot,
    ::testing::Values(
        SnapshotCase{"SuspendedSecurityKeepsOnlyItsBook", 0, Snapshot(0, 10, 10000, 105000),
                     [](const TLocadStockNowData& now) {
                         // A last price of 0 marks the suspension. The snapshot still carries a
                         // high of 12 and a volume of 10000, so these zeros show that the trading
                         // figures are dropped on purpose. The unary plus hands the macro a copy
                         // of the value instead of a reference to the field.
                         EXPECT_EQ(+now.TodayHigh, 0);
                         EXPECT_EQ(+now.TodayLow, 0);
                         EXPECT_EQ(+now.Volume, 0);
                         EXPECT_EQ(+now.Amount, 0);
                         EXPECT_EQ(+now.DeltaVol, 0);
                         EXPECT_EQ(+now.TotalBuyVol, 0);
                         EXPECT_EQ(+now.TotalSellVol, 0);
                         EXPECT_EQ(+now.AvePrice, 0);
                         EXPECT_EQ(+now.DeltaPrice, 0);
                         EXPECT_FLOAT_EQ(+now.BuyPrice1, 9.99F);
                         EXPECT_FLOAT_EQ(+now.SellPrice5, 10.05F);
                         // The book survives the suspension: 100 + 200 + 300 + 400 + 500 = 1500
                         // against 50 + 50 = 100. The difference is 1400, and 1400 / 1600 * 100
                         // gives 87.5.
                         EXPECT_EQ(+now.BuyVol, 1500);
                         EXPECT_EQ(+now.SellVol, 100);
                         EXPECT_EQ(+now.Weicha, 1400);
                         EXPECT_FLOAT_EQ(+now.Weibi, 1400.0F / 1600 * 100);
                     }},
        SnapshotCase{"UnopenedSecurityIsTreatedAsSuspended", 0, Snapshot(10.5F, 0, 10000, 105000),
                     [](const TLocadStockNowData& now) {
                         // Here the open is 0 but there is a last price, so the price and its
                         // change from the previous close, 10.5 - 10 = 0.5, are kept while the
                         // volume is still cleared.
                         EXPECT_FLOAT_EQ(+now.NowPrice, 10.5F);
                         EXPECT_EQ(+now.Volume, 0);
                         EXPECT_FLOAT_EQ(+now.DeltaPrice, 0.5F);
                     }},
        SnapshotCase{"TradingStock", 0, Snapshot(11, 10, 10000, 105000),
                     [](const TLocadStockNowData& now) {
                         EXPECT_EQ(+now.PrevClose, 10);
                         EXPECT_EQ(+now.TodayHigh, 12);
                         EXPECT_EQ(+now.Volume, 10000);
                         EXPECT_EQ(+now.DeltaVol, 7500);
                         EXPECT_EQ(+now.TotalSellVol, 8000);
                         // Amount over volume, 105000 / 10000. Market type 13 divides by a further
                         // 10, so 1010000 / 1000 = 1010 becomes 101, while type 3 takes 101000 /
                         // 1000 as it is.
                         EXPECT_FLOAT_EQ(+now.AvePrice, 10.5F);
                         EXPECT_FLOAT_EQ(+now.DeltaPrice, 1);
                         EXPECT_FLOAT_EQ(+now.DeltaPercent, 10);
                         EXPECT_FLOAT_EQ(+now.ChangeRate, 0.25F);
                         // 10:00 is minute 30 of the day.
                         EXPECT_FLOAT_EQ(+now.Liangbi, 10000.0F / 100 * 241 / 30 / 50);
                     }},
        SnapshotCase{"ShanghaiBondAverageIsATenth", 13, Snapshot(101, 100, 1000, 1010000),
                     [](const TLocadStockNowData& now) { EXPECT_FLOAT_EQ(+now.AvePrice, 101); }},
        SnapshotCase{"ShenzhenBondAverageIsPlain", 3, Snapshot(101, 100, 1000, 101000),
                     [](const TLocadStockNowData& now) { EXPECT_FLOAT_EQ(+now.AvePrice, 101); }},
        SnapshotCase{"WarrantTurnoverIsInPercent", 18, Snapshot(1, 1, 10000, 10000),
                     [](const TLocadStockNowData& now) { EXPECT_FLOAT_EQ(+now.ChangeRate, 25); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StockSnapshot, NoVolumeRatioBeforeTheFirstMinute)
{
    const ActiveDistrict mainland(ZorShare100::tdCHN);
    auto stock = MakeStock(0);
    stock->Last5AV = 50;
    // 9:30 is minute 0 of the day, so the elapsed minutes cannot serve as a divisor and the ratio
    // is expected to be 0.
    stock->SetMoment(93000);
    stock->NowToBaseNow(Snapshot(11, 10, 10000, 105000));
    EXPECT_EQ(stock->GetNowData().Liangbi, 0);
}

TEST(StockSnapshot, PrevCloseAlwaysComesFromTheObject)
{
    auto stock = MakeStock(0, 8);
    TStockNowData r = Snapshot(10, 10, 100, 1000);
    // This value differs from the object's 8 on purpose. With 8 the change is (10 - 8) / 8 = 25
    // percent; taking 9 from the record would give about 11.
    r.PrevClose = 9;
    stock->NowToBaseNow(r);
    EXPECT_EQ(stock->GetNowData().PrevClose, 8);
    EXPECT_FLOAT_EQ(stock->GetNowData().DeltaPercent, 25);
}

struct MinuteCase {
    const char* name;
    ZorShare100::TTradeDistType district;
    int marketType;
    std::uint32_t moment;
    int expectedCount;  // items in the series afterwards
};

class StockMinuteSlot : public ::testing::TestWithParam<MinuteCase> {};

TEST_P(StockMinuteSlot, ExtendsTheSeriesUpToTheSlot)
{
    const ActiveDistrict district(GetParam().district);
    auto stock = MakeStock(GetParam().marketType);
    // The series needs the object to have some moment, but the slot comes from the record's own
    // Moment, so 1 is enough here.
    stock->SetMoment(1);
    TStockNowData r = Snapshot(11, 10, 1000, 10500);
    r.Moment = GetParam().moment;
    stock->NowToBaseMinute(r);
    const auto items = stock->GetMinuteDataItems();
    // The count is the slot index plus one: 93000 lands in slot 0 and 150000 in slot 241. A moment
    // outside the day leaves the series empty, which is why the checks below are guarded.
    ASSERT_EQ(static_cast<int>(items->size()), GetParam().expectedCount);
    if (!items->empty()) {
        EXPECT_EQ(+items->back().Price, 11);
        EXPECT_FLOAT_EQ(+items->back().AvePrice, 10.5F);
        EXPECT_EQ(+items->back().Volume, 1000);
        // Slots skipped on the way to the target are filled in with a price of 0; with a single
        // item, front and back are the same.
        EXPECT_EQ(+items->front().Price, items->size() == 1 ? 11 : 0);
    }
}

// After the Hong Kong close the active day puts a moment past the mainland's
// last slot.
INSTANTIATE_TEST_SUITE_P(Cases, StockMinuteSlot,
                         ::testing::Values(MinuteCase{"Opening", ZorShare100::tdCHN, 0, 93000, 1},
                                           MinuteCase{"Close", ZorShare100::tdCHN, 0, 150000, 242},
                                           MinuteCase{"BeforeTheDay", ZorShare100::tdCHN, 0, 80000, 0},
                                           MinuteCase{"PastTheDayForAStock", ZorShare100::tdHKG, 0, 163000, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The same moment that is dropped for market type 0 extends the series beyond the mainland day for
// type 30.
TEST(StockMinuteSlot, APlusHPastTheDayIsKept)
{
    const ActiveDistrict hongKong(ZorShare100::tdHKG);
    auto stock = MakeStock(30);
    stock->SetMoment(1);
    TStockNowData r = Snapshot(11, 10, 1000, 10500);
    r.Moment = 163000;
    stock->NowToBaseMinute(r);
    EXPECT_GT(stock->GetMinuteData()->GetCount(), DayMinuteSlots);
}

// Each rejected call must leave the series empty, so one stock object serves all three conditions
// in turn.
TEST(StockMinuteSlot, NeedsAMomentAndAWholeQuote)
{
    const ActiveDistrict mainland(ZorShare100::tdCHN);
    auto stock = MakeStock(0);
    stock->NowToBaseMinute(Snapshot(11, 10, 1000, 10500));
    EXPECT_EQ(stock->GetMinuteData()->GetCount(), 0) << "no snapshot moment yet";

    // From here on the moment is present, so a rejection can only come from the quote itself.
    stock->SetMoment(100000);
    TStockNowData inverted = Snapshot(11, 10, 1000, 10500);
    // The low is 9, so a high of 8 makes the range impossible.
    inverted.TodayHigh = 8;
    stock->NowToBaseMinute(inverted);
    EXPECT_EQ(stock->GetMinuteData()->GetCount(), 0) << "high below low";

    stock->NowToBaseMinute(Snapshot(0, 10, 1000, 10500));
    EXPECT_EQ(stock->GetMinuteData()->GetCount(), 0) << "no last price";
}

TEST(StockMinuteSlot, ShanghaiBondAverageIsATenth)
{
    const ActiveDistrict mainland(ZorShare100::tdCHN);
    auto stock = MakeStock(14);
    stock->SetMoment(1);
    // 1010000 / 1000 = 1010, and a tenth of that is 101: market type 14 follows the same rule in
    // the minute series as type 13 does in the now record.
    stock->NowToBaseMinute(Snapshot(101, 100, 1000, 1010000));
    EXPECT_FLOAT_EQ(stock->GetMinuteDataItems()->back().AvePrice, 101);
}

TEST(StockGrid, QuoteRowSetsTurnoverAndKeepsVolumeRatioWithoutTheIndexMoment)
{
    auto stock = MakeStock(18);
    stock->Circulation = 1000;
    stock->Last5AV = 50;
    TLocadStockNowData held{};
    // Seeded so that a recalculated or cleared ratio would show up as something other than 1.5.
    held.Liangbi = 1.5F;
    stock->SetNowData(held);
    TStockGridDataItem row{};
    row.NowPrice = 2;
    row.Volume = 500;
    row.PE = 12;
    row.ChangeRate = 3;
    stock->InputGridData(row);
    EXPECT_EQ(stock->GetNowData().NowPrice, 2);
    EXPECT_EQ(stock->GetNowData().PE, 12);
    // Worked out from the object's circulation, 500 / 1000 * 100 = 50, and not taken from the
    // row's 3. InputGridDataForHQType below takes the row's figure instead.
    EXPECT_FLOAT_EQ(stock->GetNowData().ChangeRate, 50);
    EXPECT_FLOAT_EQ(stock->GetNowData().Liangbi, 1.5F);

    stock->InputGridDataForHQType(row);
    EXPECT_FLOAT_EQ(stock->GetNowData().ChangeRate, 3);
}

TEST(StockGrid, SortRowTakesItsRatiosAndScalesRiseSpeed)
{
    auto stock = MakeStock(0);
    TStockGridDataItemEx row{};
    row.VolRate = 2;
    row.ChangeRate = 4;
    row.UpSpeed = 0.00126F;
    stock->InputGridData(row);
    EXPECT_EQ(stock->GetNowData().Liangbi, 2);
    EXPECT_EQ(stock->GetNowData().ChangeRate, 4);
    // The fraction is scaled by 10000 and rounded: 0.00126 becomes 12.6 and then 13; truncation
    // would give 12.
    EXPECT_EQ(stock->UpSpeed, 13);

    // Scaled, this is 1e10, more than a 32-bit integer holds, so the conversion throws instead of
    // wrapping.
    row.UpSpeed = 1e6F;
    EXPECT_THROW(stock->InputGridData(row), std::range_error);
}

TEST(StockGrid, StoredRecordKeepsTheObjectsPrevClose)
{
    auto stock = MakeStock(0, 7);
    TLocadStockNowData stored{};
    stored.NowPrice = 8;
    stored.PrevClose = 3;
    stock->InputNowData(stored);
    EXPECT_EQ(stock->GetNowData().NowPrice, 8);
    EXPECT_EQ(stock->GetNowData().PrevClose, 7);
}

TEST(SnapshotDeals, KeepsTheFirstSixOfALongerReply)
{
    std::vector<TDealDataItem> deals;
    for (std::uint32_t i = 0; i < 8; ++i)
        deals.push_back(Deal(93000 + i, 10, 100));
    TStockNowData snapshot{};
    SetSnapshotDeals(snapshot, deals);
    EXPECT_EQ(snapshot.DealData[0].FlagMoment, 93000u);
    EXPECT_EQ(snapshot.DealData[5].FlagMoment, 93005u);

    // A shorter reply must also clear the slots left from the longer one: slot 2 held 93002 and
    // has to read 0 again.
    SetSnapshotDeals(snapshot, std::span(deals).first(2));
    EXPECT_EQ(snapshot.DealData[1].FlagMoment, 93001u);
    EXPECT_EQ(snapshot.DealData[2].FlagMoment, 0u);
}

}  // namespace
}  // namespace QuoteStore

/*
 * Checks how an index object takes snapshots, grid rows and stored records into its current
 * record, and how it fills its minute series. MakeIndex and IndexSnapshot give a known start, from
 * which a test changes the value it is about. The minute slot follows the moment set on the object
 * with SetMoment and not the Moment inside the snapshot, so the minute tests must call it first.
 */
#include "QuoteTestSupport.h"

#include <gtest/gtest.h>

namespace QuoteStore {
namespace {

using storetest::ActiveDistrict;

std::shared_ptr<TIndexData> MakeIndex(float prevClose = 3000)
{
    auto index = std::make_shared<TIndexData>();
    index->SetCodeNum(1);
    index->SetMarketType(19);
    index->SetPrevClose(prevClose);
    return index;
}

// With a price of 3300 over a previous close of 3000 the change is 300, or 10 percent.
// TotalSellVol is set above the largest accepted volume on purpose.
TIndexNowData IndexSnapshot()
{
    TIndexNowData r{};
    r.Moment = 100000;
    r.NowPrice = 3300;
    r.PrevClose = 3000;
    r.TodayOpen = 3010;
    r.Volume = 5e8F;
    r.Amount = 6e11F;
    r.TotalBuyVol = 1e9F;
    r.TotalSellVol = 2e11F;
    r.UpNum = 700;
    r.DownNum = 300;
    r.SameNum = 50;
    r.NPrice = 3290;
    return r;
}

TEST(IndexSnapshot, FillsTheNowRecordFromItsOwnPrevClose)
{
    // The object starts with 2000, which would give a change of 1300 or 65 percent; the expected
    // 300 and 10 prove that the snapshot's 3000 is used.
    auto index = MakeIndex(2000);
    TLocadIndexNowData held{};
    // Marker values for two fields that a snapshot must leave alone.
    held.NPrice = 1;
    held.ToDayClose = 2;
    index->SetNowData(held);
    index->NowToBaseNow(IndexSnapshot());
    const TLocadIndexNowData now = index->GetNowData();
    // The unary plus yields a temporary value, so the macro does not bind a reference to the field
    // itself.
    EXPECT_EQ(+now.PrevClose, 3000);
    EXPECT_FLOAT_EQ(+now.DeltaPrice, 300);
    EXPECT_FLOAT_EQ(+now.DeltaPercent, 10);
    EXPECT_EQ(+now.UpNum, 700);
    EXPECT_EQ(+now.DownNum, 300);
    EXPECT_EQ(+now.SameNum, 50);
    EXPECT_EQ(+now.TotalBuyVol, 1e9F);
    EXPECT_EQ(+now.TotalSellVol, 0) << "above 99,999,999,999";
    EXPECT_EQ(+now.NPrice, 1) << "not taken from the snapshot";
    EXPECT_EQ(+now.ToDayClose, 2);
}

TEST(IndexSnapshot, NoChangeWithoutAPrevClose)
{
    auto index = MakeIndex();
    TIndexNowData r = IndexSnapshot();
    // There is nothing to divide by, so both change fields must come out as 0.
    r.PrevClose = 0;
    index->NowToBaseNow(r);
    EXPECT_EQ(index->GetNowData().DeltaPrice, 0);
    EXPECT_EQ(index->GetNowData().DeltaPercent, 0);
}

TEST(IndexSnapshot, MinuteSlotCarriesTheMemberCounts)
{
    const ActiveDistrict mainland(ZorShare100::tdCHN);
    auto index = MakeIndex();
    index->NowToBaseMinute(IndexSnapshot());
    EXPECT_EQ(index->GetMinuteData()->GetCount(), 0) << "no snapshot moment yet";

    index->SetMoment(100000);
    index->NowToBaseMinute(IndexSnapshot());
    const auto items = index->GetMinuteDataItems();
    // 10:00 is 30 minutes after the 09:30 opening, so the data goes to slot 30 and the series
    // grows to 31 items.
    ASSERT_EQ(items->size(), 31u);
    EXPECT_EQ(+items->at(30).NPrice, 3290);
    EXPECT_EQ(+items->at(30).UpCount, 700);
    EXPECT_EQ(+items->at(30).DownCount, 300);
}

TEST(IndexSnapshot, HeldRecordGoesToTheSlotOfTheObjectsMoment)
{
    auto index = MakeIndex();
    index->NowToBaseNow(IndexSnapshot());
    index->SetMoment(130100);
    // Takes the price from the record that NowToBaseNow filled, so that call has to come first.
    index->LNowToBaseMinute();
    const auto items = index->GetMinuteDataItems();
    // 13:01 lands in slot 122, the last of 123, because the midday break is not counted minute by
    // minute.
    ASSERT_EQ(items->size(), 123u);
    EXPECT_EQ(+items->back().Price, 3300);
}

TEST(IndexGrid, MapsMemberCountsByName)
{
    auto index = MakeIndex();
    TIndexGridDataItemEx row{};
    row.NowPrice = 3100;
    // Three different counts, so that a mix-up between up, same and down would show.
    row.UpNum = 1;
    row.SameNum = 2;
    row.DownNum = 3;
    row.TotalBuyVol = 9;
    row.NPrice = 3099;
    index->InputGridData(row);
    TLocadIndexNowData now = index->GetNowData();
    EXPECT_EQ(+now.SameNum, 2);
    EXPECT_EQ(+now.DownNum, 3);
    EXPECT_EQ(+now.TotalBuyVol, 9);
    EXPECT_EQ(+now.NPrice, 3099);

    TIndexGridDataItem plain{};
    plain.TotalBuyVol = 5;
    plain.DownNum = 8;
    index->InputGridData(plain);
    now = index->GetNowData();
    EXPECT_EQ(+now.DownNum, 8);
    EXPECT_EQ(+now.TotalBuyVol, 9) << "the plain row carries no order volumes";
}

TEST(IndexGrid, StoredRecordKeepsThePrevClose)
{
    auto index = MakeIndex(3000);
    TLocadIndexNowData stored{};
    // The stored 1 must not replace the object's own 3000, while NowPrice is taken over from the
    // same record.
    stored.PrevClose = 1;
    stored.NowPrice = 2;
    index->InputNowData(stored);
    EXPECT_EQ(index->GetNowData().PrevClose, 3000);
    EXPECT_EQ(index->GetNowData().NowPrice, 2);
}

}  // namespace
}  // namespace QuoteStore

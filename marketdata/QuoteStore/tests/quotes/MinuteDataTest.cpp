/*
 * Checks the minute containers for stocks and indexes: writing by slot, clearing, copying out one
 * day, and what a reader sees after later writes. The two differ in Clear, as the stock form drops
 * its items while the index form zeroes them and keeps its length.
 */
#include "QuoteStore/quotes/MinuteData.h"

#include <gtest/gtest.h>

#include <array>

namespace QuoteStore {
namespace {

TEST(StockMinuteData, SlotStoreGrowsWithZeroItems)
{
    TStockMinuteData2 minutes;
    // Writing slot 3 of an empty series creates slots 0 to 3, with the first three zero. The later
    // write to slot 1 must not shorten it.
    minutes.SetMinData(3, 10, 9.5F, 100);
    ASSERT_EQ(minutes.GetCount(), 4);
    EXPECT_EQ(minutes.GetDataItem()->at(0).Price, 0);
    EXPECT_EQ(minutes.GetDataItem()->at(3).AvePrice, 9.5F);

    minutes.SetMinData(1, 11, 10, 200);
    EXPECT_EQ(minutes.GetCount(), 4);
    EXPECT_EQ(minutes.GetDataItem()->at(1).Volume, 200);
}

TEST(StockMinuteData, AReaderKeepsTheSeriesItTook)
{
    TStockMinuteData2 minutes;
    minutes.SetMinData(0, 10, 10, 1);
    const auto taken = minutes.GetDataItem();
    // One write changes an existing slot and the next makes the series grow; neither may reach the
    // pointer already taken.
    minutes.SetMinData(0, 12, 12, 2);
    minutes.SetMinData(5, 12, 12, 2);
    EXPECT_EQ(taken->size(), 1u);
    EXPECT_EQ(+taken->at(0).Price, 10);
}

TEST(StockMinuteData, ClearKeepsTheCallAuction)
{
    TStockMinuteData2 minutes(5);
    // The call auction is stored apart from the minutes, so Clear empties one and leaves the
    // other.
    minutes.SetJHJJDataItems(std::make_shared<const TStockJHJJData>(2));
    minutes.Clear();
    EXPECT_EQ(minutes.GetCount(), 0);
    EXPECT_EQ(minutes.GetJHJJDataItems()->size(), 2u);
}

TEST(StockMinuteData, CopyOutIsOneDayZeroFilled)
{
    TStockMinuteData2 minutes;
    std::array<TStockMinuteDataItem, DayMinuteSlots> buffer;
    // Fills the buffer with ones, so that any element GetData fails to overwrite would show up.
    buffer.fill({1, 1, 1});
    minutes.SetMinData(1, 10, 10, 10);
    minutes.GetData(buffer);
    EXPECT_EQ(+buffer[1].Price, 10);
    EXPECT_EQ(+buffer[0].Price, 0);
    EXPECT_EQ(+buffer[241].Volume, 0);

    // Makes the series longer than the buffer, so the copy has to stop at the buffer's end and
    // still deliver slot 241.
    minutes.SetMinData(300, 20, 20, 20);
    minutes.SetMinData(241, 30, 30, 30);
    minutes.GetData(buffer);
    EXPECT_EQ(+buffer[241].Price, 30);
}

TEST(IndexMinuteData, ClearZeroesButKeepsTheLength)
{
    TIndexMinuteData2 minutes;
    minutes.SetMinData(2, 3000, 2990, 1e6F, 2e9F, 700, 300);
    EXPECT_EQ(minutes.GetDataItem()->at(2).DownCount, 300);
    minutes.Clear();
    ASSERT_EQ(minutes.GetCount(), 3);
    EXPECT_EQ(minutes.GetDataItem()->at(2).Price, 0);
}

TEST(IndexMinuteData, CopyOutIsOneDay)
{
    // The length given here exceeds what one day's buffer takes, and only the leading slots are
    // copied.
    TIndexMinuteData2 minutes(400);
    minutes.SetMinData(241, 1, 2, 3, 4, 5, 6);
    std::array<TIndexMinuteDataItem, DayMinuteSlots> buffer{};
    minutes.GetData(buffer);
    EXPECT_EQ(+buffer[241].UpCount, 5);
}

TEST(MinuteData, ANegativeSlotIsIgnored)
{
    TStockMinuteData2 stock;
    // A negative slot must neither throw nor make the series grow.
    stock.SetMinData(-1, 1, 1, 1);
    TIndexMinuteData2 index;
    index.SetMinData(-1, 1, 1, 1, 1, 1, 1);
    EXPECT_EQ(stock.GetCount(), 0);
    EXPECT_EQ(index.GetCount(), 0);
}

}  // namespace
}  // namespace QuoteStore

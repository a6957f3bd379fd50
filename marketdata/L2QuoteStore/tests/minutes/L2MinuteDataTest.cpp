/*
 * Tests the holders of a day's level-2 minute slots, one for stocks and one for indexes. A whole
 * day is set or read at once and single slots by index, where an index outside the day answers
 * zeros. Setting installs a new array, so a reader that fetched the old one keeps it unchanged.
 * Clearing zeroes the slots but keeps their number.
 */
#include "L2QuoteStore/minutes/L2MinuteData.h"

#include <gtest/gtest.h>

#include <array>

using namespace L2QuoteStore;

namespace l2minutetest {

// Slot n holds n + 1, so no slot is zero and a copy shifted by one place shows: slot 241 must read
// 242.
template <typename Info>
std::array<Info, DayMinuteSlots> numberedSlots()
{
    std::array<Info, DayMinuteSlots> infos{};
    for (std::size_t slot = 0; slot < infos.size(); ++slot)
        infos[slot].BuyPriceAll = static_cast<float>(slot + 1);
    return infos;
}

TEST(TL2StockMinuteData2, ANewHolderAnswersZeroSlots)
{
    const TL2StockMinuteData2 minutes;
    EXPECT_EQ(minutes.GetL2StockRealMinInfo(0).BuyPriceAll, 0);
    std::array<TL2RealMinInfo, DayMinuteSlots> buffer;
    // Filled with sevens so that zeros afterwards can only come from the getter.
    buffer.fill({7, 7});
    minutes.GetL2StockRealMinInfos(buffer);
    for (const TL2RealMinInfo& info : buffer)
        EXPECT_EQ(info.Time, 0u);
    EXPECT_TRUE(minutes.GetL2RealMinInfoItems()->empty());
}

TEST(TL2StockMinuteData2, ASetReplacesTheArrayWithTheDaysSlotsAndReadersKeepTheirs)
{
    // Starts with three slots, so the change to a full day is visible in the size.
    TL2StockMinuteData2 minutes(3);
    const TL2RealMinInfoItemsPtr before = minutes.GetL2RealMinInfoItems();
    minutes.SetL2StockRealMinInfos(numberedSlots<TL2RealMinInfo>());
    EXPECT_EQ(before->size(), 3u);
    EXPECT_EQ(minutes.GetL2RealMinInfoItems()->size(), static_cast<std::size_t>(DayMinuteSlots));
    EXPECT_EQ(minutes.GetL2StockRealMinInfo(DayMinuteSlots - 1).BuyPriceAll, DayMinuteSlots);
    for (const int outside : {-1, DayMinuteSlots})
        EXPECT_EQ(minutes.GetL2StockRealMinInfo(outside).BuyPriceAll, 0);
}

TEST(TL2StockMinuteData2, ClearZeroesTheSlotsAndKeepsTheirCount)
{
    TL2StockMinuteData2 minutes;
    minutes.SetMinData(5, 10, 10, 100);
    minutes.SetL2StockRealMinInfos(numberedSlots<TL2RealMinInfo>());
    minutes.Clear();
    EXPECT_EQ(minutes.GetCount(), 0);
    EXPECT_EQ(minutes.GetL2RealMinInfoItems()->size(), static_cast<std::size_t>(DayMinuteSlots));
    EXPECT_EQ(minutes.GetL2StockRealMinInfo(5).BuyPriceAll, 0);
}

TEST(TL2IndexMinuteData2, SetGetAndClearMoveTheDaysSlots)
{
    TL2IndexMinuteData2 minutes(DayMinuteSlots);
    minutes.SetMinData(1, 3000, 3000, 1, 1, 1, 1);
    minutes.SetL2IndexRealMinInfos(numberedSlots<TL2IndexRealMinInfo>());
    std::array<TL2IndexRealMinInfo, DayMinuteSlots> buffer{};
    minutes.GetL2IndexRealMinInfos(buffer);
    EXPECT_EQ(buffer[241].BuyPriceAll, 242);
    EXPECT_EQ(minutes.GetL2IndexRealMinInfo(DayMinuteSlots).BuyPriceAll, 0);
    minutes.Clear();
    // The index holder keeps its count after clearing, while the stock holder's drops to 0.
    EXPECT_EQ(minutes.GetCount(), DayMinuteSlots);
    EXPECT_EQ(minutes.GetItem(1).Price, 0);
    EXPECT_EQ(minutes.GetL2IndexRealMinInfo(241).BuyPriceAll, 0);
}

}  // namespace l2minutetest

/*
 * Tests a container that holds securities under several keys at once and keeps two orders: the
 * order of addition, and one grouped by ascending market type. The fixture adds five securities
 * out of market order, so the two orders differ and a test can tell which one a method follows.
 * Lookups, filtering and steps to a neighbour all have to agree on the same objects.
 */
#include "QuoteStore/codes/detail/StockDataList.h"

#include "QuoteStore/quotes/BaseData.h"

#include <gtest/gtest.h>

using namespace QuoteStore;

namespace {

// The caller passes both forms of the code, the number with its market prefix and the bare six
// digits, as in 1000001 and 000001. Nothing here derives one from the other, so they have to
// match.
TBaseDataPtr Security(int marketType, int codeNum, const QString& codeCNum)
{
    auto object = std::make_shared<TStockData>();
    object->SetCodeNum(codeNum);
    object->SetMarketType(marketType);
    object->CodeCNum = codeCNum;
    return object;
}

// Added out of market order: 10, 0, 10, 2, 0.
class StockDataListTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A refused Add is fatal, so no test body runs on a half-filled list.
        for (const auto& [type, codeNum, code] : std::vector<std::tuple<int, int, const char*>>{
                 {10, 600000, "600000"},
                 {0, 1000001, "000001"},
                 {10, 600036, "600036"},
                 {2, 1150001, "150001"},
                 {0, 1000002, "000002"}})
            ASSERT_TRUE(list.Add(Security(type, codeNum, QString::fromLatin1(code))));
    }

    TStockDataList list;
};

TEST_F(StockDataListTest, FindsAnObjectUnderEachOfItsKeys)
{
    const auto object = list.LookUp(600036);
    ASSERT_TRUE(object);
    EXPECT_EQ(object->CodeNum, 600036);
    EXPECT_EQ(list.LookUp(QStringLiteral("600036")), object);
    EXPECT_EQ(list.LookUp(QStringLiteral("10"), QStringLiteral("600036")), object);
    EXPECT_EQ(list.LookUp(10, 600036), object);
    // The pair form takes the bare code as a number: type 0 with 1 means 000001, whose code number
    // is 1000001.
    EXPECT_EQ(list.LookUp(0, 1), list.LookUp(1000001));
}

TEST_F(StockDataListTest, UnknownCodesAndNonNumbersFindNothing)
{
    EXPECT_FALSE(list.LookUp(600001));
    EXPECT_FALSE(list.LookUp(QStringLiteral("abc")));
    EXPECT_FALSE(list.LookUp(QString()));
    EXPECT_FALSE(list.LookUp(QStringLiteral("0"), QStringLiteral("600000")));
    // A number that is no six-digit code finds nothing, not the code of its last six digits.
    EXPECT_FALSE(list.LookUp(10, 1600000));
    EXPECT_FALSE(list.LookUp(10, -600000));
}

TEST_F(StockDataListTest, KeepsTheOrderOfAdditionOverallAndWithinAMarketType)
{
    EXPECT_EQ(list.GetCount(), 5);
    EXPECT_EQ(list.GetCodeNumList(), (std::vector<int>{600000, 1000001, 600036, 1150001, 1000002}));
    std::vector<int> shanghai;
    for (const auto& object : list.FilterMarket(10))
        shanghai.push_back(object->CodeNum);
    EXPECT_EQ(shanghai, (std::vector<int>{600000, 600036}));
    EXPECT_TRUE(list.FilterMarket(19).empty());
}

// The newcomer has another market type, 12, yet the shared code number is enough to refuse it. The
// empty FilterMarket(12) shows that a refused Add leaves no partial entry behind.
TEST_F(StockDataListTest, RefusesASecondObjectUnderTheSameCodeNumber)
{
    const auto first = list.LookUp(600000);
    EXPECT_FALSE(list.Add(Security(12, 600000, QStringLiteral("600000"))));
    EXPECT_FALSE(list.Add(nullptr));
    EXPECT_EQ(list.LookUp(600000), first);
    EXPECT_EQ(list.GetCount(), 5);
    EXPECT_TRUE(list.FilterMarket(12).empty());
}

TEST_F(StockDataListTest, NextRunsThroughTheMarketTypesInAscendingOrder)
{
    // Market order: 0: 1000001, 1000002; 2: 1150001; 10: 600000, 600036.
    EXPECT_EQ(list.NextCodeNum(1000001), 1000002);
    EXPECT_EQ(list.NextCodeNum(1000002), 1150001);
    // The code number drops here because the step goes from market type 2 to type 10; the numbers
    // themselves are not sorted.
    EXPECT_EQ(list.NextCodeNum(1150001), 600000);
    EXPECT_EQ(list.NextCodeNum(600000), 600036);
}

TEST_F(StockDataListTest, NextAfterTheLastEntryAndOfAnUnknownCodeIsMinusOne)
{
    EXPECT_EQ(list.NextCodeNum(600036), -1);
    EXPECT_EQ(list.NextCodeNum(123), -1);
}

// Unlike NextCodeNum, a step back stops at the edge of the group: 1000002 precedes 1150001 in
// market order, yet the answer is -1.
TEST_F(StockDataListTest, PriorStaysWithinTheMarketType)
{
    EXPECT_EQ(list.PriorCodeNum(600036), 600000);
    EXPECT_EQ(list.PriorCodeNum(1000002), 1000001);
    EXPECT_EQ(list.PriorCodeNum(600000), -1);
    EXPECT_EQ(list.PriorCodeNum(1150001), -1);
    EXPECT_EQ(list.PriorCodeNum(1000001), -1);
    EXPECT_EQ(list.PriorCodeNum(123), -1);
}

TEST_F(StockDataListTest, ClearDropsEveryKey)
{
    // Shared ownership keeps this object alive after the list lets go of it.
    const auto held = list.LookUp(600000);
    list.Clear();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_TRUE(list.GetCodeNumList().empty());
    EXPECT_FALSE(list.LookUp(600000));
    EXPECT_FALSE(list.LookUp(QStringLiteral("10"), QStringLiteral("600000")));
    EXPECT_EQ(list.NextCodeNum(1000001), -1);
    // A reader that took an object keeps it.
    EXPECT_EQ(held->CodeNum, 600000);
}

// The result is the position given to the code. GetCount stays 0 because a code entered this way
// has no object, though GetCodeNumList shows it.
TEST(StockDataList, InAddCodeAppendsToTheOrderOfAddition)
{
    TStockDataList list;
    EXPECT_EQ(list.InAddCode(5), 0);
    EXPECT_EQ(list.InAddCode(7), 1);
    EXPECT_EQ(list.GetCodeNumList(), (std::vector<int>{5, 7}));
    EXPECT_EQ(list.GetCount(), 0);
}

}  // namespace

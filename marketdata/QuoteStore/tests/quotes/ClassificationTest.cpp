/*
 * Checks what a security's data object derives from its market type, and which values its setters
 * pass on to the records inside it. The twenty flags are turned into one line of text, so a table
 * can give the complete expected set for each market type and a flag set by mistake shows up as
 * well. No data module is published here, which is why the level-2 rights are expected to be off.
 */
#include "QuoteTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace QuoteStore {
namespace {

// The flags a market type sets, as one letter each in a fixed order.
std::string Flags(const TBaseData& d)
{
    // The order here fixes what each place in the expected texts means, and the letters above the
    // case table follow it. A new flag needs a new place in every row. For example, "1..1" and
    // then dots means IsIndex and IsSh.
    const bool flags[] = {d.IsIndex,  d.IsAStock,   d.IsBStock,     d.IsSh,          d.IsShNoIdx,
                          d.IsSz,     d.IsSzNoIdx,  d.IsFund,       d.IsBond,        d.IsShBond,
                          d.IsWarrant, d.IsAHCode,  d.IsSHAHCode,   d.IsSZAHCode,    d.IsMulMarket,
                          d.IsHCode,  d.IsHIndexCode, d.IsForiegnExchange, d.IsFuture, d.IsInternationalIndex};
    std::string text;
    for (bool flag : flags)
        text += flag ? '1' : '.';
    return text;
}

// One row of the table: the flags text must have twenty places, a 1 for a flag that is set and a
// dot for one that is not.
struct ClassCase {
    int marketType;
    const char* flags;
};

class Classification : public ::testing::TestWithParam<ClassCase> {};

TEST_P(Classification, SetsTheFlagsOfItsMarketType)
{
    TStockData data;
    // The setter does the classification. Assigning the MarketType field directly would not be
    // what this test checks.
    data.SetMarketType(GetParam().marketType);
    EXPECT_EQ(data.MarketType, GetParam().marketType);
    EXPECT_EQ(Flags(data), GetParam().flags);
    EXPECT_FALSE(data.IsLevel2) << "no level-2 right without a data module";
}

//                                               I A B S S Z Z F B S W A S Z M H H F F I
INSTANTIATE_TEST_SUITE_P(Cases, Classification,
                         ::testing::Values(ClassCase{0, ".1...11............."},
                                           ClassCase{1, "..1..11............."},
                                           ClassCase{3, ".....11.1..........."},
                                           ClassCase{7, ".....11............."},
                                           ClassCase{8, ".....11...1........."},
                                           ClassCase{9, "1....1.............."},
                                           ClassCase{12, "...11..1............"},
                                           ClassCase{13, "...11...11.........."},
                                           ClassCase{17, "...11..............."},
                                           ClassCase{19, "1..1................"},
                                           ClassCase{30, "...........11......."},
                                           ClassCase{31, "..............11...."},
                                           ClassCase{32, "..............1.1..."},
                                           ClassCase{33, "...........1.1......"},
                                           ClassCase{40, "..............1..1.."},
                                           ClassCase{54, "..............1...1."},
                                           ClassCase{62, "..............1....1"},
                                           ClassCase{63, "...................."}));

// The history container keeps a code and market type of its own, so both setters have to hand the
// value on. The test reads each value back from the container as well.
TEST(Classification, CodeNumberReachesTheHistoryContainer)
{
    TIndexData data;
    data.SetCodeNum(11);
    data.SetMarketType(19);
    EXPECT_EQ(data.CodeNum, 11);
    EXPECT_EQ(data.GetHisData2()->GetCurCodeNum(), 11);
    EXPECT_EQ(data.GetHisData2()->GetCurMarketType(), 19);
    EXPECT_FALSE(data.IsLevel2Index) << "no level-2 right without a data module";
}

TEST(Classification, PrevCloseReachesTheNowRecord)
{
    TStockData stock;
    stock.SetPrevClose(12.5F);
    // 12.5 has an exact binary form, so plain equality is enough for the object and for its now
    // record.
    EXPECT_EQ(stock.PrevClose, 12.5F);
    EXPECT_EQ(stock.GetNowData().PrevClose, 12.5F);
}

}  // namespace
}  // namespace QuoteStore

/*
 * Checks the classification of market types by comparing each predicate with the full list of
 * types it should accept, over a range wide enough to catch a stray hit. Rows supplies the table,
 * Range and Join build its lists, and a bitset turns a list into one answer per type. Level 2
 * entitlement, a flag record that has to agree with the predicates, and the numeric class of a
 * security are tested in the same way or by single examples.
 */
#include "QuoteStore/codes/MarketClass.h"

#include <gtest/gtest.h>

#include <bitset>
#include <vector>

using namespace QuoteStore;

namespace {

// One predicate per column; a row gives the market types that answer true.
struct PredicateRow {
    const char* name;
    bool (*predicate)(int);
    // A braced {30} is a list holding the one type 30, not thirty entries. Values have to lie in 0
    // to 127, because bitset<128>::set throws beyond that.
    std::vector<int> trueFor;
};

// Both ends are included, so Range(60, 62) gives 60, 61 and 62. A last below first gives an empty
// list.
std::vector<int> Range(int first, int last)
{
    std::vector<int> types;
    for (int type = first; type <= last; ++type)
        types.push_back(type);
    return types;
}

std::vector<int> Join(std::initializer_list<std::vector<int>> parts)
{
    std::vector<int> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The lists overlap: type 9 is an index code, an index and a Shenzhen type, while IsSzNoIdxByType
// stops at 8 to leave it out. The table is built on the first call and shared by the tests that
// walk it.
const std::vector<PredicateRow>& Rows()
{
    static const std::vector<PredicateRow> rows{
        {"IsIndexCodeByType", IsIndexCodeByType, Join({{9, 19, 32}, Range(60, 62)})},
        {"IsIndexByType", IsIndexByType, {9, 19}},
        {"IsAStockByType", IsAStockByType, {0, 10}},
        {"IsBStockByType", IsBStockByType, {1, 11}},
        {"IsShByType", IsShByType, Range(10, 19)},
        {"IsShNoIdxByType", IsShNoIdxByType, Range(10, 18)},
        {"IsSzByType", IsSzByType, Range(0, 9)},
        {"IsSzNoIdxByType", IsSzNoIdxByType, Range(0, 8)},
        {"IsFundByType", IsFundByType, {2, 12}},
        {"IsBondByType", IsBondByType, Join({Range(3, 6), Range(13, 16)})},
        {"IsShBondByType", IsShBondByType, Range(13, 16)},
        {"IsWarrantByType", IsWarrantByType, {8, 18}},
        {"IsAHCodeByType", IsAHCodeByType, {30, 33}},
        {"IsSHAHCodeByType", IsSHAHCodeByType, {30}},
        {"IsSZAHCodeByType", IsSZAHCodeByType, {33}},
        {"IsMulMarketByType", IsMulMarketByType, Join({{31, 32, 40}, Range(50, 54), Range(60, 62)})},
        {"IsHCodeByType", IsHCodeByType, {31}},
        {"IsHIndexCodeByType", IsHIndexCodeByType, {32}},
        {"IsForiegnExchangeByType", IsForiegnExchangeByType, {40}},
        {"IsFutureByType", IsFutureByType, Range(50, 54)},
        {"IsInternationalIndexByType", IsInternationalIndexByType, Range(60, 62)},
    };
    return rows;
}

TEST(ClassificationByType, EachPredicateIsTrueExactlyForItsMarketTypes)
{
    for (const auto& row : Rows()) {
        std::bitset<128> expected;
        for (const int type : row.trueFor)
            expected.set(type);
        // The sign test has to come first: a negative type converted to size_t would make
        // bitset::test throw.
        for (int type = -20; type < 128; ++type)
            EXPECT_EQ(row.predicate(type), type >= 0 && expected.test(type)) << row.name << '(' << type << ')';
    }
}

TEST(ClassificationByType, BondsAreNotTheOtherTypesBetweenThem)
{
    EXPECT_FALSE(IsBondByType(7));
    EXPECT_FALSE(IsBondByType(17));
    EXPECT_TRUE(IsBondByType(3));
    EXPECT_TRUE(IsBondByType(6));
    EXPECT_TRUE(IsBondByType(13));
    EXPECT_TRUE(IsBondByType(16));
    EXPECT_FALSE(IsShBondByType(6));
}

TEST(ClassificationByType, AHongKongIndexIsAnIndexCodeButNoIndex)
{
    EXPECT_TRUE(IsIndexCodeByType(32));
    EXPECT_TRUE(IsMulMarketByType(32));
    EXPECT_FALSE(IsIndexByType(32));
}

// The lowest int lies outside the loop above, and it is where a range test written as type - first
// would overflow.
TEST(ClassificationByType, ALargeNegativeTypeIsInNoRange)
{
    for (const auto& row : Rows())
        EXPECT_FALSE(row.predicate(std::numeric_limits<int>::min())) << row.name;
}

// power switches Level 2 on as a whole, and sysMaker is the edition that picks the exchanges: 0
// gives types 0 to 8, 10 gives 10 to 18, 20 gives both and 30 neither. The index types 9 and 19
// stay out in each of them.
struct Level2Case {
    bool power;
    int sysMaker;
    std::vector<int> trueFor;
};

TEST(Level2, TheEditionChoosesTheExchangesWhoseSharesHaveLevel2Data)
{
    const std::vector<Level2Case> cases{
        {true, 0, Range(0, 8)},
        {true, 10, Range(10, 18)},
        {true, 20, Join({Range(0, 8), Range(10, 18)})},
        {true, 30, {}},
        {false, 20, {}},
        {false, 0, {}},
    };
    for (const auto& c : cases) {
        std::bitset<64> expected;
        for (const int type : c.trueFor)
            expected.set(type);
        for (int type = -1; type < 64; ++type)
            EXPECT_EQ(IsLevel2ByType(type, {c.power, c.sysMaker}), type >= 0 && expected.test(type))
                << "power " << c.power << " edition " << c.sysMaker << " type " << type;
    }
}

// Works on code numbers, not market types: 1 is Shanghai's 000001, whose prefix is zero. 1399001
// is refused even in edition 20, although that edition covers Shenzhen shares.
TEST(Level2, IndexDataOnlyForTheFourMainIndexesOfTheShanghaiEditions)
{
    for (const int codeNum : {1, 2, 3, 11}) {
        EXPECT_TRUE(IsLevel2IndexByCodeNum(codeNum, {true, 10}));
        EXPECT_TRUE(IsLevel2IndexByCodeNum(codeNum, {true, 20}));
        EXPECT_FALSE(IsLevel2IndexByCodeNum(codeNum, {true, 0}));
        EXPECT_FALSE(IsLevel2IndexByCodeNum(codeNum, {true, 30}));
        EXPECT_FALSE(IsLevel2IndexByCodeNum(codeNum, {false, 20}));
    }
    EXPECT_FALSE(IsLevel2IndexByCodeNum(4, {true, 10}));
    EXPECT_FALSE(IsLevel2IndexByCodeNum(1399001, {true, 20}));
}

TEST(MarketTypeInfoByType, FillsTheFirst22BytesAndLeavesTheRest)
{
    ZorPlugInterface::TMarketTypeInfo info;
    // These flags lie beyond the part that gets filled. They are set beforehand so that a call
    // which cleared the whole record would be noticed.
    info.IsAH = true;
    info.IsSubContract = true;
    info.Reserved25 = true;
    MarketTypeInfoByType(33, {true, 20}, info);

    // Reading the record as an array of bool ties the test to its layout: the flags have to be one
    // byte each, in a fixed order and without gaps.
    const auto* bytes = reinterpret_cast<const bool*>(&info);
    for (int byte = 0; byte < 26; ++byte) {
        // Bytes 12 and 20 are the flags that type 33 turns on, while 22, 23 and 25 are the ones
        // preset above. Byte 24 is set by neither and stays false.
        const bool expected = byte == 12 || byte == 20 || byte == 22 || byte == 23 || byte == 25;
        EXPECT_EQ(bytes[byte], expected) << "byte " << byte;
    }
}

TEST(MarketTypeInfoByType, MarksTopViewForShanghaiAPlusH)
{
    ZorPlugInterface::TMarketTypeInfo info;
    MarketTypeInfoByType(30, {}, info);
    EXPECT_TRUE(info.IsTopView);
    EXPECT_TRUE(info.IsAHCode);
    EXPECT_FALSE(info.IsLevel2Index);
}

TEST(MarketTypeInfoByType, FollowsThePredicates)
{
    for (int type = 0; type < 70; ++type) {
        ZorPlugInterface::TMarketTypeInfo info;
        MarketTypeInfoByType(type, {true, 20}, info);
        EXPECT_EQ(info.InIndexList, IsIndexCodeByType(type));
        EXPECT_EQ(info.IsBond, IsBondByType(type));
        EXPECT_EQ(info.IsMulMarket, IsMulMarketByType(type));
        EXPECT_EQ(info.IsLevel2, IsLevel2ByType(type, {true, 20}));
    }
}

// Class 0 is a real answer, given for indexes, so it must not be confused with having no class.
// The Hong Kong index type 32 falls in class 4 with its neighbours, although IsIndexCodeByType
// accepts it.
TEST(CodeNumType, ClassesTheMarketTypesOfTheCurrentSecurity)
{
    const std::vector<std::pair<std::vector<int>, int>> classes{
        {Join({{9, 19}, Range(60, 62)}), 0},
        {{0, 1, 7, 8, 10, 11, 17, 18}, 1},
        {{2, 12}, 2},
        {Join({Range(3, 6), Range(13, 16)}), 3},
        {Range(30, 33), 4},
        {{40}, 5},
        {Range(50, 54), 6},
    };
    std::bitset<128> classed;
    for (const auto& [types, codeNumType] : classes)
        for (const int type : types) {
            EXPECT_EQ(CodeNumTypeOf(type), codeNumType) << type;
            classed.set(type);
        }
    // Types in no row, such as 20 to 29 or 55, must give no class.
    for (int type = -5; type < 128; ++type) {
        if (type < 0 || !classed.test(type)) {
            EXPECT_FALSE(CodeNumTypeOf(type)) << type;
        }
    }
}

}  // namespace

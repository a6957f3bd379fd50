/*
 * Pins how a board number decides where its quotes are kept and how its list is sorted. One
 * parameterised test sends each number through all the classifying functions, so their answers are
 * checked against each other as well as against the table. The data type constants are checked by
 * value, since they must not move when the enumeration changes.
 */
#include "SectorQuotes/data/Boards.h"
#include "SectorQuotes/data/TableKinds.h"

#include <gtest/gtest.h>

namespace {

using namespace SectorQuotes;

// The type must also stay four bytes wide, which is checked while compiling.
TEST(TableKindsTest, OrdinalsAreTheStoredValues)
{
    static_assert(sizeof(TSecQuotesDataType) == 4);
    EXPECT_EQ(0, cdtHQ);
    EXPECT_EQ(3, cdtBig);
    EXPECT_EQ(6, cdtPredict);
}

struct BoardCase {
    int board;
    TQuoteBuffer buffer;
    bool locallySorted;
    bool myStockList;
};

class BoardsTest : public ::testing::TestWithParam<BoardCase> {};

TEST_P(BoardsTest, ClassifiesTheBoard)
{
    const BoardCase c = GetParam();
    EXPECT_EQ(c.buffer, QuoteBufferOf(c.board)) << c.board;
    EXPECT_EQ(c.locallySorted, IsLocallySortedBoard(c.board)) << c.board;
    EXPECT_EQ(c.myStockList, IsMyStockListBoard(c.board)) << c.board;
    // IsIndexBoard has no column of its own because it must agree with the Index buffer.
    EXPECT_EQ(c.buffer == TQuoteBuffer::Index, IsIndexBoard(c.board)) << c.board;
}

using B = TQuoteBuffer;
// The numbers sit on both sides of the range limits, such as 513 and 514 or 19000 and 19001.
// Exceptions inside a range are listed too: 1305 uses the stock buffer between Hong Kong boards
// but is still sorted locally.
INSTANTIATE_TEST_SUITE_P(Boards, BoardsTest, ::testing::Values(
    BoardCase{100, B::Stock, false, false},
    BoardCase{101, B::Index, false, false},
    BoardCase{105, B::Index, false, false},
    BoardCase{106, B::Stock, false, false},
    BoardCase{110, B::GlobalIndex, true, false},
    BoardCase{513, B::Stock, false, false},
    BoardCase{514, B::MyStockList, false, false},
    BoardCase{519, B::MyStockList, false, false},
    BoardCase{600, B::Stock, false, false},
    BoardCase{999, B::Stock, false, false},
    BoardCase{1000, B::MyStockList, true, true},
    BoardCase{1100, B::MyStockList, true, false},
    BoardCase{1200, B::MyStockList, false, false},
    BoardCase{1201, B::MyStockList, false, false},
    BoardCase{1301, B::HongKong, true, false},
    BoardCase{1304, B::HongKong, true, false},
    BoardCase{1305, B::Stock, true, false},
    BoardCase{1306, B::HongKong, true, false},
    BoardCase{1401, B::Futures, true, false},
    BoardCase{1405, B::Futures, true, false},
    BoardCase{1406, B::Stock, false, false},
    BoardCase{1500, B::Fore, true, false},
    BoardCase{10000, B::Stock, false, false},
    BoardCase{10001, B::MyStockList, true, true},
    BoardCase{19000, B::MyStockList, true, true},
    BoardCase{19001, B::Stock, false, false}));

}  // namespace

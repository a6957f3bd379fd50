/*
 * Covers how the module steps through securities: the current code with its market class, the
 * sorted page held as texts, and the board read from a data packet. Both lists find the given
 * code, step by the offset and wrap at the ends, and they give no value for a code they do not
 * hold.
 */
#include "QuoteStore/codes/detail/CodeCursor.h"

#include "BoardPacket.h"

#include "classlib/ClientDataSet.h"

#include <gtest/gtest.h>

using namespace QuoteStore;
using QuoteStore::storetest::BoardPacket;

namespace {

TEST(CurrentSecurity, TheCodeNumberTextHasAtLeastSixDigits)
{
    TCurrentSecurity current;
    current.MoveTo(1, 19);
    EXPECT_EQ(current.CodeNumText(), QStringLiteral("000001"));
    current.MoveTo(1000001, 0);
    // Padding only fills up to six digits, so a seven-digit number is not cut. The code left by
    // this move, 1, becomes the last one.
    EXPECT_EQ(current.CodeNumText(), QStringLiteral("1000001"));
    EXPECT_EQ(current.LastCodeNum(), 1);
}

TEST(CurrentSecurity, AMarketTypeWithoutAClassKeepsThePreviousClass)
{
    TCurrentSecurity current;
    current.SetMarketType(13);
    EXPECT_EQ(current.CodeNumType(), 3);
    // 20 has no class: the market type changes while the class stays at the 3 set by 13. The next
    // type, 9, has class 0, so 0 is a real class and not a sign of none.
    current.SetMarketType(20);
    EXPECT_EQ(current.MarketType(), 20);
    EXPECT_EQ(current.CodeNumType(), 3);
    current.SetMarketType(9);
    EXPECT_EQ(current.CodeNumType(), 0);
}

TEST(SortList, WrapsRoundAtBothEnds)
{
    TSortList list;
    // The order is that of the page, not of the numbers: after 1000001 comes 600036, and a step
    // past the end leads back to 600000.
    list.Set({QStringLiteral("600000"), QStringLiteral("1000001"), QStringLiteral("600036")});
    EXPECT_EQ(list.Neighbour(600036, 1), QStringLiteral("600000"));
    EXPECT_EQ(list.Neighbour(600000, -1), QStringLiteral("600036"));
    EXPECT_EQ(list.Neighbour(1000001, 1), QStringLiteral("600036"));
    EXPECT_EQ(list.Neighbour(1000001, -1), QStringLiteral("600000"));
}

TEST(SortList, ACodeNotOnThePageHasNoNeighbour)
{
    TSortList list;
    list.Set({QStringLiteral("x"), QStringLiteral("600000")});
    EXPECT_FALSE(list.Neighbour(1, 1));
    // An entry that is no number counts as -1.
    EXPECT_EQ(list.Neighbour(-1, 1), QStringLiteral("600000"));
}

TEST(BoardList, WrapsRoundAndKnowsNothingOfCodesOffTheBoard)
{
    TBoardList board;
    board.Open(QStringLiteral("100"), QStringLiteral("110"), QString(), BoardPacket({600000, 1000001, 600036}));
    EXPECT_TRUE(board.IsOpen());
    EXPECT_EQ(board.Neighbour(600036, 1), 600000);
    EXPECT_EQ(board.Neighbour(600000, -1), 600036);
    EXPECT_EQ(board.Neighbour(1000001, 1), 600036);
    EXPECT_FALSE(board.Neighbour(2, 1));
}

TEST(BoardList, ClosingForgetsTheBoardIdButKeepsTheOtherTexts)
{
    TBoardList board;
    board.Open(QStringLiteral("100"), QStringLiteral("110"), QStringLiteral("mine"), BoardPacket({1}));
    // An empty board id with the other two texts still filled is therefore the normal state after
    // closing.
    board.Close();
    EXPECT_FALSE(board.IsOpen());
    EXPECT_TRUE(board.IsEmpty());
    EXPECT_EQ(board.BoardId(), QString());
    EXPECT_EQ(board.SubId(), QStringLiteral("110"));
    EXPECT_EQ(board.CustomName(), QStringLiteral("mine"));
}

TEST(BoardList, ADamagedPacketOrOneWithoutCodeNumbersGivesAnEmptyBoard)
{
    TBoardList board;
    // Setting codes opens the board even when the packet cannot be read; nothing is thrown, and
    // the board is open but empty.
    board.SetCodes(QByteArray("not a packet"));
    EXPECT_TRUE(board.IsOpen());
    EXPECT_TRUE(board.IsEmpty());

    classlib::ClientDataSet other;
    other.setFieldDefs({{QStringLiteral("Name"), classlib::FieldType::String, 10}});
    other.appendRecord({QStringLiteral("a")});
    board.SetCodes(other.saveToPacket());
    EXPECT_TRUE(board.IsEmpty());
}

TEST(BoardList, TextCodeNumbersCountAsNumbers)
{
    classlib::ClientDataSet rows;
    rows.setFieldDefs({{QStringLiteral("CodeNum"), classlib::FieldType::String, 20}});
    rows.appendRecord({QStringLiteral("1000001")});
    rows.appendRecord({QStringLiteral("bad")});
    rows.appendRecord({QStringLiteral("600000")});
    TBoardList board;
    board.SetCodes(rows.saveToPacket());
    EXPECT_TRUE(board.Contains(1000001));
    // The row "bad" between the two is left out, so one step leads straight to 600000. The sorted
    // page differs here: it keeps such an entry as -1.
    EXPECT_EQ(board.Neighbour(1000001, 1), 600000);
}

}  // namespace

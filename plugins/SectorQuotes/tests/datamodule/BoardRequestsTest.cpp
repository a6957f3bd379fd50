/*
 * Tests the functions that turn board numbers, code numbers and a sort setting into request texts
 * for the data centre. Board texts, sorted pages and item joining are checked on plain values. The
 * code-list tests run with a test data centre, which their fixture keeps alive for the length of
 * each test.
 */
#include "SectorQuotes/datamodule/BoardRequests.h"

#include "SectorQuotes/data/PublicVar.h"

#include "DataCentreFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace SectorQuotes;
using graphkittest::PingAn;
using graphkittest::Pufa;
using graphkittest::ShenzhenFund;

TEST(BoardIdTextTest, BoardsOfEveryKindButFinance)
{
    // Numbers between 100000 and 200000 lose 100000, so 150000 gives "50000". Above 200000 the
    // rest follows an N with at least two digits: 200007 gives "N07". The bounds themselves stay
    // as they are.
    const struct {
        int CID;
        const char* text;
    } cases[] = {{600, "600"},   {1000, "1000"},     {150000, "50000"}, {100001, "1"}, {200000, "200000"},
                 {200007, "N07"}, {200123, "N123"}, {100000, "100000"}};
    for (const auto& c : cases)
        EXPECT_EQ(BoardIdText(c.CID, cdtHQ), QString::fromLatin1(c.text)) << c.CID;
}

TEST(BoardIdTextTest, FinanceSelectsOnlySectorBoards)
{
    EXPECT_EQ(BoardIdText(100001, cdtFina), QStringLiteral("1"));
    EXPECT_EQ(BoardIdText(199999, cdtFina), QStringLiteral("99999"));
    for (const int CID : {600, 100000, 200000, 200007})
        EXPECT_FALSE(BoardIdText(CID, cdtFina)) << CID;
}

TEST(SortedPageStringTest, JoinsTheSortInfoWithThePage)
{
    TSortedInfo info;
    info.ColID.Assign(u"12");
    info.PID.Assign(u"2");
    info.CID.Assign(u"600");
    info.UpDown.Assign(u"2");
    // 21 is the start position and 25 the row count; the direction comes after them, at the end.
    EXPECT_EQ(SortedPageString(info, 21, 25), QStringLiteral("12|2|600|21|25|2"));
}

TEST(JoinRequestItemsTest, SkipsBlankEntriesAndHasNoTrailingComma)
{
    EXPECT_EQ(JoinRequestItems({QStringLiteral("10600000"), QString(), QStringLiteral(" "), QStringLiteral("0000001")}),
              QStringLiteral("10600000,0000001"));
    EXPECT_EQ(JoinRequestItems({QString(), QString()}), QString());
}

class CodeListsTest : public ::testing::Test {
protected:
    graphkittest::DataCentre centre{false};
};

TEST_F(CodeListsTest, PreNameListHoldsShenzhenCodesOnly)
{
    // The zero and the Shanghai code add nothing, and the entry that is left keeps its closing
    // comma, unlike the output of JoinRequestItems.
    EXPECT_EQ(PreNameListText({Pufa, PingAn, 0}), QStringLiteral("0000001,"));
    EXPECT_EQ(PreNameListText({Pufa, 0}), QString());
}

TEST_F(CodeListsTest, DDEItemsOfLevel2MarketsOnly)
{
    // The result has one item for each code given, blank where nothing can be asked for, so
    // positions still match the input; JoinRequestItems later drops the blanks.
    const std::vector<QString> items = DDEItems({Pufa, PingAn, ShenzhenFund, 0});
    const std::vector<QString> expected{QStringLiteral("10600000"), QStringLiteral("0000001"), QString(), QString()};
    EXPECT_EQ(items, expected);
}

}  // namespace

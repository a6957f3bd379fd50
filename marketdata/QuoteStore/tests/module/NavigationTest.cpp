/*
 * Checks how the data module steps from the current code to its neighbours, and the lookups around
 * that. A test selects a code and asks for the next or previous one, which comes from an open
 * board, from a ranking page, or else from the market order of the stocks or the indexes. The
 * fixture publishes a fresh module with seven codes for each test, and its recorder keeps the
 * notices from the start, so they can be compared exactly. The later tests cover code lists, price
 * hints, history file states and the splitting of texts.
 */
#include "ModuleTestSupport.h"

#include "../codes/BoardPacket.h"

#include "QuoteStore/quotes/BaseData.h"

#include "classlib/ClientDataSet.h"

#include <QBuffer>

#include <gtest/gtest.h>

using namespace QuoteStore;
using QuoteStore::storetest::BoardPacket;
using QuoteStore::storetest::PublishedModule;
using ZorCommandKey::CKCurCodeNumChange;
using ZorCommandKey::CKPriceMine;

namespace {

// Market order: stocks 0: 1000001, 1000002; 10: 600000, 600036; indexes 9: 1399001; 19: 1, 2.
class NavigationTest : public ::testing::Test {
protected:
    // The rows hold market type, code number and displayed code, and are mixed on purpose so that
    // the grouping by market type shows. The displayed code is not unique: "000001" belongs to
    // both stock 1000001 and index 1.
    PublishedModule module{{{10, 600000, "600000"},
                            {0, 1000001, "000001"},
                            {19, 1, "000001"},
                            {10, 600036, "600036"},
                            {9, 1399001, "399001"},
                            {0, 1000002, "000002"},
                            {19, 2, "000002"}}};
    // Bound from module, so it must stay declared after it.
    TQuoteStore& store = *module.store;

    // Takes the code number as text, not the displayed code: stock 1000001 is selected as
    // "1000001".
    void Select(const char* codeNum) { store.SetCurCodeNum(QString::fromLatin1(codeNum)); }
};

TEST_F(NavigationTest, SettingTheCurrentCodeRemembersTheLastAndTellsTheWindows)
{
    Select("600000");
    Select("1000001");
    EXPECT_EQ(store.GetCurCodeNum(), QStringLiteral("1000001"));
    // The second selection moves 600000 into the last code. Each notice carries the newly selected
    // code, so two selections give 600000 and then 1000001.
    EXPECT_EQ(store.GetLastCodeNum(), 600000);
    EXPECT_EQ(store.GetCurMarketType(), 0);
    EXPECT_EQ(store.GetCurCodeNumType(), 1);
    EXPECT_EQ(store.GetDisplayCodeNum(), QStringLiteral("000001"));
    EXPECT_EQ(module.notices->notices(),
              (std::vector<std::pair<ZorCommandKey::TChangeKey, qint32>>{{CKCurCodeNumChange, 600000},
                                                                          {CKCurCodeNumChange, 1000001}}));
}

TEST_F(NavigationTest, TheCurrentCodeTextHasAtLeastSixDigits)
{
    // The number 1 is padded to "000001". As a current code this text means the index, although
    // stock 1000001 is displayed the same way; the code type tells them apart, 0 here and 1 for
    // that stock.
    Select("1");
    EXPECT_EQ(store.GetCurCodeNum(), QStringLiteral("000001"));
    EXPECT_EQ(store.GetCurCodeNumType(), 0);
}

TEST_F(NavigationTest, NoNumberOrAnUnknownCodeChangesNothing)
{
    Select("600000");
    // "60000x" shows that a text with a number at its start is refused whole, and 999999 is a
    // number the module does not hold. None of the five sends a notice, so the single one comes
    // from the first selection.
    for (const char* text : {"", " ", "abc", "999999", "60000x"})
        Select(text);
    EXPECT_EQ(store.GetCurCodeNum(), QStringLiteral("600000"));
    EXPECT_EQ(module.notices->notices().size(), 1u);
}

// The step forward crosses from market type 0 to 10, from 1000002 to 600000. The step back does
// not cross, so 600000 has no previous code although 1000002 leads to it.
TEST_F(NavigationTest, MarketOrderRunsOnIntoTheNextMarketType)
{
    Select("1000002");
    EXPECT_EQ(store.GetNextCodeNum(), QStringLiteral("600000"));
    EXPECT_EQ(store.GetPriorCodeNum(), QStringLiteral("1000001"));
    store.NextCodeNum();
    EXPECT_EQ(store.GetCurCodeNum(), QStringLiteral("600000"));
    EXPECT_EQ(store.GetCurMarketType(), 10);
    // The first of a market type has no previous code.
    EXPECT_EQ(store.GetPriorCodeNum(), QString());
}

TEST_F(NavigationTest, AtTheEndOfTheStockListThereIsNoNextCode)
{
    Select("600036");
    EXPECT_EQ(store.GetNextCodeNum(), QString());
    // With no next code the call leaves the current one as it is.
    store.NextCodeNum();
    EXPECT_EQ(store.GetCurCodeNum(), QStringLiteral("600036"));
    store.PriorCodeNum();
    EXPECT_EQ(store.GetCurCodeNum(), QStringLiteral("600000"));
}

// The indexes form a list of their own, with type 9 before 19: 1399001, 1, 2. The neighbours come
// back as plain numbers, "1" and not the padded "000001" that the current code shows.
TEST_F(NavigationTest, AnIndexPagesThroughTheIndexList)
{
    Select("1399001");
    EXPECT_EQ(store.GetNextCodeNum(), QStringLiteral("1"));
    Select("1");
    EXPECT_EQ(store.GetNextCodeNum(), QStringLiteral("2"));
    Select("2");
    EXPECT_EQ(store.GetNextCodeNum(), QString());
    EXPECT_EQ(store.GetPriorCodeNum(), QStringLiteral("1"));
}

TEST_F(NavigationTest, TheRankingPageWrapsRound)
{
    store.SetCurSortList({QStringLiteral("600036"), QStringLiteral("1000001"), QStringLiteral("600000")});
    Select("600000");
    EXPECT_EQ(store.GetNextCodeNum(), QStringLiteral("600036"));
    Select("600036");
    EXPECT_EQ(store.GetPriorCodeNum(), QStringLiteral("600000"));
    // This step tells the page from the market order. 600036 is the last stock and would have no
    // next code there, but on the page 1000001 follows it.
    store.NextCodeNum();
    EXPECT_EQ(store.GetCurCodeNum(), QStringLiteral("1000001"));
}

TEST_F(NavigationTest, ARankingPageWithoutTheCurrentCodeIsForgotten)
{
    store.SetCurSortList({QStringLiteral("600036"), QStringLiteral("1000001")});
    Select("1000002");
    // 1000002 is not on the page, so the answer comes from the market order, and this lookup also
    // drops the page.
    EXPECT_EQ(store.GetNextCodeNum(), QStringLiteral("600000"));
    // The page is gone: a code of it no longer leads back into it.
    Select("1000001");
    // Had the page been kept, 1000001 as its last code would have wrapped round to 600036.
    EXPECT_EQ(store.GetNextCodeNum(), QStringLiteral("1000002"));
}

TEST_F(NavigationTest, CheckingTheRankingPageDropsItWhenTheCodeLeftIt)
{
    store.SetCurSortList({QStringLiteral("600036"), QStringLiteral("600000")});
    Select("600036");
    store.ChkCurSortList();
    // The page was kept because 600036 is on it; in market order the last stock has no next code.
    EXPECT_EQ(store.GetNextCodeNum(), QStringLiteral("600000"));
    Select("600000");
    store.SetCurSortList({QStringLiteral("600036")});
    store.ChkCurSortList();
    EXPECT_EQ(store.GetNextCodeNum(), QStringLiteral("600036"));  // market order
    store.SetCurSortList({QStringLiteral("600036"), QStringLiteral("600000")});
    // Clears the page outright, even though the code selected next is on it. With the page still
    // there, the next code would be 600000.
    store.InitCodeNumSortList();
    Select("600036");
    EXPECT_EQ(store.GetNextCodeNum(), QString());
}

TEST_F(NavigationTest, TheBoardWrapsRoundAndKnowsNoCodeOffIt)
{
    Select("600036");
    store.SetCurBoardID(BoardPacket({1000001, 600000, 600036}));
    // 600036 is last on the board, so next wraps to the first code. The market order would give
    // none.
    EXPECT_EQ(store.GetNextCodeNum(), QStringLiteral("1000001"));
    EXPECT_EQ(store.GetPriorCodeNum(), QStringLiteral("600000"));
    store.SetCurBoardID(BoardPacket({1000001, 600000}));
    EXPECT_EQ(store.GetNextCodeNum(), QString());
}

TEST_F(NavigationTest, AnEmptyBoardLeavesTheMarketOrder)
{
    Select("1000001");
    // A board without codes counts as no board, so the lookup is not held to an empty list.
    store.SetCurBoardID(BoardPacket({}));
    EXPECT_EQ(store.GetNextCodeNum(), QStringLiteral("1000002"));
}

TEST_F(NavigationTest, ClearingTheBoardIdClosesTheBoard)
{
    Select("600036");
    // On this board 600036 is followed by 1000001, so the empty answer at the end shows that the
    // board no longer decides.
    store.SetCurBoardID(BoardPacket({600036, 1000001}));
    store.SetCurBoardID(QStringLiteral("x"), QStringLiteral("1"), QStringLiteral("n"));
    // The empty id closes the board, yet the sub id and the name given with it are still stored.
    store.SetCurBoardID(QString(), QStringLiteral("1"), QStringLiteral("n"));
    EXPECT_EQ(store.GetCurBoardID(), QString());
    EXPECT_EQ(store.GetCurSubID(), QStringLiteral("1"));
    EXPECT_EQ(store.GetCurBoardCustomName(), QStringLiteral("n"));
    EXPECT_EQ(store.GetNextCodeNum(), QString());  // market order: the last stock
}

TEST_F(NavigationTest, TheCodeListsOfAMarketType)
{
    EXPECT_EQ(store.GetCodeListByMarketType(10), (std::vector<int>{600000, 600036}));
    EXPECT_EQ(store.GetCodeListByMarketType(19), (std::vector<int>{1, 2}));
    EXPECT_TRUE(store.GetCodeListByMarketType(33).empty());
    // The result follows the order in which the types are asked for, 19 before 0, and the unknown
    // type 33 adds nothing.
    EXPECT_EQ(store.GetCodeListByMarketTypes({19, 0, 33}), (std::vector<int>{1, 2, 1000001, 1000002}));
    EXPECT_EQ(store.GetCodeListCount(), 7);
}

TEST_F(NavigationTest, TheCurrentListOfAStockIsItsMarketWithItsPosition)
{
    store.SetCurrentListByCodeNum(600036);
    auto list = store.CurrentList();
    EXPECT_EQ(list.codeNums, (std::vector<int>{600000, 600036}));
    EXPECT_EQ(list.position, 1);
    EXPECT_EQ(list.codeNum, 600036);

    // An index of 19 takes every index and keeps the position.
    store.SetCurrentListByCodeNum(2);
    list = store.CurrentList();
    // The indexes stand in the order in which the fixture added them, not by market type. Position
    // 1 is the place of 2 within type 19, while in this list it stands at 2, so codeNum is what
    // names the code.
    EXPECT_EQ(list.codeNums, (std::vector<int>{1, 1399001, 2}));
    EXPECT_EQ(list.position, 1);
    EXPECT_EQ(list.codeNum, 2);

    // An unknown code clears the former list and sets the position back to 0.
    store.SetCurrentListByCodeNum(999);
    EXPECT_TRUE(store.CurrentList().codeNums.empty());
    EXPECT_EQ(store.CurrentList().position, 0);
}

TEST_F(NavigationTest, PriceHintsGoToTheirSecuritiesAndTellTheWindows)
{
    TPriceMineItem hint;
    hint.CodeNum = 600000;
    hint.MineInfo.MineId = QStringLiteral("m1");
    TPriceMineItem unknown = hint;
    unknown.CodeNum = 999999;
    TPriceMineItem empty;
    store.AddPriceMine({hint, unknown, empty});
    EXPECT_EQ(store.GetStockData(600000)->GetPriceMineHint().MineId, QStringLiteral("m1"));
    // The hint for 999999 must not end up on the shared nil stock, where it would show for other
    // unknown codes.
    EXPECT_EQ(store.NilStockData()->GetPriceMineHint().MineId, QString());
    EXPECT_EQ(module.notices->notices(),
              (std::vector<std::pair<ZorCommandKey::TChangeKey, qint32>>{{CKPriceMine, 0}}));
}

TEST_F(NavigationTest, HintAddressesAreKeptByKindModulo128)
{
    store.RegMineHintAddNo(3, 501);
    store.RegMineHintAddNo(130, 502);
    EXPECT_EQ(store.MineHintAddNo(3), 501);
    // Kind 130 leaves 2 when divided by 128, so it shares its place with kind 2. A kind that was
    // not registered answers 0.
    EXPECT_EQ(store.MineHintAddNo(2), 502);
    EXPECT_EQ(store.MineHintAddNo(4), 0);
}

TEST_F(NavigationTest, HistoryFileStatesMoveWholeIntoTheRightObject)
{
    THisDataInfoEX info{};
    info[0].FileIndex = 7;
    store.SetHisDataInfo(1, info);
    store.SetHisDataInfo(600000, info);
    THisDataInfoEX read{};
    // The flag goes with the kind of code, true for index 1 and false for the stocks.
    store.GetHisDataInfo(1, true, read);
    EXPECT_EQ(read[0].FileIndex, 7);
    store.GetHisDataInfo(600000, false, read);
    EXPECT_EQ(read[0].FileIndex, 7);
    store.GetHisDataInfo(600036, false, read);
    // read still holds 7 from the call before, so -1 proves that a stock without stored states
    // overwrites the caller's value.
    EXPECT_EQ(read[0].FileIndex, -1);
}

TEST(CodeTexts, StrToStringListDropsAnEmptyLastItem)
{
    QStringList list;
    // The same list is passed to all three calls, and each result replaces the one before it.
    EXPECT_TRUE(TQuoteStore::StrToStringList(QStringLiteral("a|b|"), u'|', list));
    EXPECT_EQ(list, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_TRUE(TQuoteStore::StrToStringList(QStringLiteral("0|10600000,0000001"), u'|', list));
    EXPECT_EQ(list, (QStringList{QStringLiteral("0"), QStringLiteral("10600000,0000001")}));
    // A space outside quotes splits the text as the separator does. Quotes keep "c d" in one piece
    // and are themselves removed.
    EXPECT_TRUE(TQuoteStore::StrToStringList(QStringLiteral("a b|\"c d\""), u'|', list));
    EXPECT_EQ(list, (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c d")}));
}

TEST(CodeTexts, GetFreeStockNumReadsOneNumberALine)
{
    QByteArray text("600000\nabc\n1000001\n");
    QBuffer lines(&text);
    ASSERT_TRUE(lines.open(QIODevice::ReadOnly));
    // A line that is no number keeps its place as 0, so the results still match the lines. The
    // line end after the last number adds no further item.
    EXPECT_EQ(TQuoteStore::GetFreeStockNum(lines), (std::vector<int>{600000, 0, 1000001}));
}

}  // namespace

/*
 * Follows a stock pick list from the chosen range to the lines in the list box. A range number is
 * looked up in the range tree, turned into a board or market-type request, and the codes that come
 * back are filtered by the typed digits and formatted as text with a name. The first tests check
 * the text, key and request helpers alone. The fixture then runs the whole path against fakes, and
 * the tests compare both the resulting code numbers and the requests that were sent.
 */
#include "SectorQuotes/boardlist/CodeTexts.h"
#include "SectorQuotes/boardlist/PickList.h"
#include "SectorQuotes/boardlist/RangeTree.h"

#include "BoardListFakes.h"
#include "mystocks/MyStockFakes.h"

#include <QGuiApplication>
#include <QListWidget>

#include <gtest/gtest.h>

namespace {

using namespace SectorQuotes;
using boardlisttest::Range;

// Numbers up to 3000000 show their last six digits, so 1000001 becomes "000001". Above that,
// 3000000 is taken off and the rest is padded to at least five digits after "HK": 3000700 gives
// "HK00700", while 3123456 keeps six digits as "HK123456".
TEST(CodeTextsTest, SixDigitsOrHongKongFiveDigits)
{
    const std::vector<std::pair<int, const char*>> cases{
        {600000, "600000"},   {1000001, "000001"},  {1, "000001"},        {2999999, "999999"},
        {3000000, "000000"},  {3000001, "HK00001"}, {3000700, "HK00700"}, {3123456, "HK123456"}};
    for (const auto& [codeNum, text] : cases)
        EXPECT_EQ(PickCodeText(codeNum), QString::fromUtf8(text)) << codeNum;
}

// The name starts after eleven characters in both forms: six digits and five spaces, or seven
// characters and four spaces.
TEST(CodeTextsTest, LinesAlignTheNamesAfterBothCodeTexts)
{
    EXPECT_EQ(OneStockItemList(PickCodeText(600000), QStringLiteral("浦发银行")), QStringLiteral("600000     浦发银行"));
    EXPECT_EQ(OneStockItemList(PickCodeText(3000700), QStringLiteral("腾讯")), QStringLiteral("HK00700    腾讯"));
}

// The refused keys include / and :, the direct neighbours of 0 and 9 in ASCII, and a full-width
// zero, which a general Unicode digit test would accept.
TEST(KeyCodeTest, OnlyDigitsAndBackspace)
{
    for (QChar key : {u'0', u'5', u'9', u'\b'})
        EXPECT_TRUE(IsKeyCodeKey(key)) << int(key.unicode());
    for (QChar key : {u'a', u' ', u'-', u'/', u':', u'\r', u'０'})
        EXPECT_FALSE(IsKeyCodeKey(key)) << int(key.unicode());
}

// A node's ID and Pid choose the request. 1200 and 1201 ask for a market type whatever their
// parent is. IDs from 100000 carry the board number as the rest, so 100005 under 202 asks for
// board "5" with its file. IDs from 200000 give "N" and at least two digits, as 200001 gives "N01"
// and 200123 "N123", and they drop the file. An ordinary range asks its parent for its own ID.
TEST(RangeRequestTest, RangesAskTheirBoardOrMarketType)
{
    const std::vector<std::pair<TNodeDataKind, TRangeRequest>> cases{
        {{1200, 0, 0, {}}, TMarketTypeRequest{30}},
        {{1201, 1300, 0, {}}, TMarketTypeRequest{33}},
        {{100005, 202, 0, QStringLiteral("f.dat")}, TBoardDataRequest{"202", "5", "f.dat"}},
        {{199999, 202, 0, {}}, TBoardDataRequest{"202", "99999", ""}},
        {{200001, 905, 0, QStringLiteral("f.dat")}, TBoardDataRequest{"905", "N01", ""}},
        {{200123, 905, 0, {}}, TBoardDataRequest{"905", "N123", ""}},
        {{201, 200, 1, QStringLiteral("f.dat")}, TBoardDataRequest{"200", "201", ""}}};
    for (const auto& [node, request] : cases)
        EXPECT_EQ(RangeRequestOf(node), request) << node.ID;
}

// The tree is loaded only after the tables are filled. The list is built earlier over the still
// empty tree, so it must keep referring to that object. Codes 999999 and 3000999 are left without
// a name on purpose: one stands in a board, the other in a market type.
class PickListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* code : {"600000", "600519", "601600", "1000600", "1000001", "900901", "3000700"})
            codes.names[QString::fromUtf8(code)] = QStringLiteral("名") + QString::fromUtf8(code);
        codes.allStocks = {600000, 600519, 601600, 1000600, 1000001, 900901};
        tables.tops = {Range("200", "沪深板块"), Range("1000", "我的股票"), Range("1200", "AH沪")};
        tables.subs["200"] = {Range("201", "上证A股"), Range("202", "概念")};
        tables.boards["202"] = {Range("5", "概念5"), Range("6", "概念6")};
        codes.boards["200/201"] = {"600000", "600519"};
        codes.boards["200/202"] = {"600000", "1000001"};
        codes.boards["202/5"] = {"600000", "1000001"};
        codes.boards["202/6"] = {"600000", "999999", "601600"};
        codes.marketTypes[30] = {"600000", "3000700", "3000999"};
        groups.lines["OptionalStock"] = {"1000600;;", "600519;;"};
        ranges.LoadSectorSelect(tables, true);
    }

    std::vector<int> Codes() const
    {
        std::vector<int> out;
        for (const TPickLine& line : list.Lines())
            out.push_back(line.CodeNum);
        return out;
    }

    boardlisttest::FakeCodes codes;
    boardlisttest::FakeRangeTables tables;
    mystockfakes::FakeMyStockServices groups;
    TRangeTree ranges;
    TPickList list{ranges, codes, groups};
};

// The market types must be asked in this order, since the recorded list is compared as a whole.
// Typed digits may match anywhere in a code, so 601600 stays for "600" as well as 600519.
TEST_F(PickListTest, AllStocksAreTheAAndBSharesNarrowedWhileFilling)
{
    list.FillStock(TRangeTree::AllStocks, {});
    EXPECT_EQ(codes.askedTypes, (std::vector<int>{10, 11, 0, 1}));
    EXPECT_EQ(Codes(), codes.allStocks);
    EXPECT_EQ(list.Lines().front().Text, QStringLiteral("600000     名600000"));
    list.FillStock(TRangeTree::AllStocks, QStringLiteral("600"));
    EXPECT_EQ(Codes(), (std::vector<int>{600000, 600519, 601600, 1000600}));
}

// Each case passes its own range without filling it first, so a key press must work even when the
// range has changed. An empty text after "0001" brings the full list back, which shows that
// narrowing loses no codes.
TEST_F(PickListTest, TypedDigitsKeepTheLinesWhoseCodeContainsThem)
{
    const std::vector<std::tuple<int, const char*, std::vector<int>>> cases{
        {TRangeTree::AllStocks, "600", {600000, 600519, 601600, 1000600}},
        {TRangeTree::AllStocks, "0001", {1000001}},
        {TRangeTree::AllStocks, "", {600000, 600519, 601600, 1000600, 1000001, 900901}},
        {TRangeTree::AllStocks, "777", {}},
        {200, "00", {600000, 600519, 600000, 1000001}},
        {200, "60", {600000, 600519, 600000}},
        {1200, "07", {3000700}}};
    for (const auto& [range, typed, expected] : cases) {
        list.KeyCodeChanged(range, QString::fromUtf8(typed));
        EXPECT_EQ(Codes(), expected) << range << " " << typed;
    }
}

// Range 200 joins the boards 200/201 and 200/202, so 600000 comes twice. It goes one level down
// only: 601600, found in 202/6, is not listed. Code 999999 has no name and is dropped from range
// 202.
TEST_F(PickListTest, ARangeListsEachChildsBoardWithDuplicatesAndWithoutUnknownCodes)
{
    list.FillStock(200, {});
    EXPECT_EQ(Codes(), (std::vector<int>{600000, 600519, 600000, 1000001}));
    list.FillStock(202, {});
    EXPECT_EQ(Codes(), (std::vector<int>{600000, 1000001, 600000, 601600}));
}

// Range 201 is a leaf and asks its parent's board, 200/201. The last request ends in a slash
// because the node has no file.
TEST_F(PickListTest, ARangeWithoutChildrenListsItsOwnBoard)
{
    list.FillStock(201, {});
    EXPECT_EQ(Codes(), (std::vector<int>{600000, 600519}));
    list.FillStock(100005, {});
    EXPECT_EQ(Codes(), (std::vector<int>{600000, 1000001}));
    EXPECT_EQ(codes.asked.back(), QStringLiteral("board 202/5/"));
}

// The code is the part of a group line before the first semicolon, as 1000600 from "1000600;;".
// Unlike a board, a market type keeps 3000999 although it has no name.
TEST_F(PickListTest, MyStocksListTheUsersGroupAndAPlusHItsMarketType)
{
    list.FillStock(1000, {});
    EXPECT_EQ(Codes(), (std::vector<int>{1000600, 600519}));
    list.FillStock(1200, {});
    EXPECT_EQ(codes.asked.back(), QStringLiteral("market 30"));
    EXPECT_EQ(Codes(), (std::vector<int>{600000, 3000700, 3000999}));
    EXPECT_EQ(list.Lines()[1].Text, QStringLiteral("HK00700    名3000700"));
}

// The earlier fill leaves lines behind, so the test proves that an unknown range clears them.
TEST_F(PickListTest, AnUnknownRangeListsNothing)
{
    list.FillStock(TRangeTree::AllStocks, {});
    list.FillStock(4242, {});
    EXPECT_TRUE(list.Lines().empty());
}

// The code number travels in the item's user data because the text cannot give it back: "000001"
// stands for 1000001. The old item must be gone, and repainting and the cursor must be back to
// normal after the fill.
TEST_F(PickListTest, TheListBoxShowsTheLinesWithTheirCodeNumbers)
{
    list.FillStock(202, {});
    QListWidget box;
    box.addItem(QStringLiteral("old"));
    ShowPickLines(box, list.Lines());
    ASSERT_EQ(box.count(), 4);
    EXPECT_EQ(box.item(1)->text(), QStringLiteral("000001     名1000001"));
    EXPECT_EQ(box.item(1)->data(Qt::UserRole).toInt(), 1000001);
    EXPECT_TRUE(box.updatesEnabled());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace

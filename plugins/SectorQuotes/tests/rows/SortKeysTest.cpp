/*
 * Checks the keys that grid rows are sorted by. A number key is the value times 10000, zero-padded
 * to the column's width and followed by the security code; a text key is made from a string.
 * Column ids map to row members, SortKeyOf builds the key for a member, and SortedBufferByStr
 * orders codes by their keys. The key text is cut at 32 bytes, so the order goes by value and
 * whole code, which agrees with text order while the value fits its width.
 */
#include "SectorQuotes/rows/SortColumns.h"
#include "SectorQuotes/rows/SortKeys.h"

#include <QCollator>

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>

namespace {

using namespace SectorQuotes;

TEST(SortKeysTest, NumberKeyTextsHaveTheirWidthAndEndWithTheCode)
{
    struct Case {
        double value;
        int width;
        const char* key;
    };
    // The first key shows ChangeOffset to be 99999: (99999 - 2.5) * 10000 = 999965000, padded to
    // 0999965000. In the last case the sum is still negative, (99999 - 150000) * 10000 =
    // -500010000, and the minus sign comes on top of the ten digits.
    const Case cases[] = {
        {-2.5 + ChangeOffset, 10, "0999965000600000"},
        {1.2 + ChangeOffset, 10, "1000002000600000"},
        {10.5, 10, "0000105000600000"},
        {0, 8, "00000000600000"},
        {1.5e11, 15, "1500000000000000600000"},  // wider than its width
        {-150000 + ChangeOffset, 10, "-0500010000600000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetSortStr(u"600000"_qs, c.width, c.value), QString::fromLatin1(c.key)) << c.value;
}

TEST(SortKeysTest, TheBufferKeepsThirtyTwoBytesOfTheKey)
{
    // The value 1 becomes 10000, padded to 30 digits, which leaves two bytes for the code: 60 out
    // of 600000.
    const TSortKey key = TSortKey::Number("600000", 30, 1);
    EXPECT_EQ(key.StrValue().Text(), QString(25, u'0') + u"10000"_qs + u"60"_qs);
}

TEST(SortKeysTest, ColumnIdsMapToTheirMembers)
{
    // Ids past the end of a table, such as 1214, and gaps inside it, such as 123 between 119 and
    // 131, map to None, whose integer value is NoSortColumn.
    EXPECT_EQ(GetHQQQIndexColIndex(1203), THQQQIndexGridDataIndex::Q涨跌幅);
    EXPECT_EQ(GetHQQQIndexColIndex(1213), THQQQIndexGridDataIndex::Q现手);
    EXPECT_EQ(GetHQQQIndexColIndex(1214), THQQQIndexGridDataIndex::None);
    EXPECT_EQ(GetHQHKStockColIndex(1303), THQHkStockGridDataIndex::H涨跌);
    EXPECT_EQ(GetHQFutuColIndex(1413), THQFutuGridDataIndex::F买一价);
    EXPECT_EQ(GetHQForeColIndex(1514), THQForeGridDataIndex::W昨收);
    EXPECT_EQ(GetHQForeColIndex(1508), THQForeGridDataIndex::W最新交易日);
    EXPECT_EQ(GetHQStockIndex(119), THQStockGridData2Indexs::S流通股本);
    EXPECT_EQ(GetHQStockIndex(131), THQStockGridData2Indexs::S岳通评级);
    EXPECT_EQ(GetHQStockIndex(123), THQStockGridData2Indexs::None);
    EXPECT_EQ(GetBigStockIndex(16), TBigStockGridDataIndexs::B名称);
    EXPECT_EQ(GetDDEStockIndex(18), TDDEStockGridDataItemIndex::DDX10);
    EXPECT_EQ(GetDDEStockIndex(17), TDDEStockGridDataItemIndex::None);
    EXPECT_EQ(static_cast<int>(GetDDEStockIndex(9999)), NoSortColumn);
}

TEST(SortKeysTest, ColumnsWithoutAKeyGiveTheEmptyKey)
{
    const THQStockGridData2Item row{.代码 = u"600000"_qs, .现价 = 10};
    EXPECT_TRUE(SortKeyOf(row, THQStockGridData2Indexs::S变更).StrValue().IsEmpty());
    EXPECT_TRUE(SortKeyOf(row, THQStockGridData2Indexs::None).StrValue().IsEmpty());
    // The code column sorts by the code as a number: 600000 * 10000 = 6000000000, then the code
    // text.
    EXPECT_EQ(SortKeyOf(row, THQStockGridData2Indexs::S代码).StrValue().Text(), u"6000000000600000"_qs);
}

// Uses each key's position as its code, so the result lists original positions: {1, 0, 2} means
// the second key came first.
std::vector<int> SortedCodes(const std::vector<TSortKey>& keys)
{
    std::vector<int> codes(keys.size());
    for (std::size_t at = 0; at < keys.size(); ++at)
        codes[at] = static_cast<int>(at);
    std::vector<int> order;
    for (const TCodeDataItem& entry : SortedBufferByStr(codes, keys))
        order.push_back(entry.CodeNum);
    return order;
}

// Values whose key text is wider than its column, negative past the offset,
// or cut at 32 bytes sort by value, then by the whole code text.
TEST(SortKeysTest, KeysBeyondTheirWidthSortByValue)
{
    // Scaled, 1.5e11 has 16 digits and 9e10 has 15, so as text the larger value would come first,
    // because 1 sorts before 9.
    const std::vector<TSortKey> circulating = {
        TSortKey::Number("600000", 15, 1.5e11),
        TSortKey::Number("600001", 15, 9e10),
        TSortKey::Number("600002", 15, 2e11),
    };
    EXPECT_EQ(SortedCodes(circulating), (std::vector<int>{1, 0, 2}));

    // The last two stay negative after the offset, as -0500010000 and -0200010000. Text order
    // would put -02 before -05, the larger value first.
    const std::vector<TSortKey> changes = {
        TSortKey::Number("600000", 10, -100 + ChangeOffset),
        TSortKey::Number("600001", 10, -150000 + ChangeOffset),
        TSortKey::Number("600002", 10, -120000 + ChangeOffset),
    };
    EXPECT_EQ(SortedCodes(changes), (std::vector<int>{1, 2, 0}));

    // Thirty digits leave room for 60 from both codes, so the tie has to be settled by the whole
    // codes.
    const std::vector<TSortKey> totalValues = {
        TSortKey::Number("600009", 30, 1e12),
        TSortKey::Number("600001", 30, 1e12),
    };
    EXPECT_EQ(totalValues[0].StrValue(), totalValues[1].StrValue());  // cut in the code
    EXPECT_EQ(SortedCodes(totalValues), (std::vector<int>{1, 0}));
}

// A value that is not a number (a damaged file or feed) sorts before the
// numbers, as a row without a key does, and the numbers keep their order.
TEST(SortKeysTest, AValueThatIsNoNumberSortsBeforeTheNumbers)
{
    const double noNumber = std::numeric_limits<double>::quiet_NaN();
    // NaN compares false with every number, which breaks the consistent order a sort relies on, so
    // these keys need a place of their own. They keep their list order: 600009 stays ahead of
    // 600008.
    const std::vector<TSortKey> keys = {
        TSortKey::Number("600003", 10, 3),        TSortKey::Number("600009", 10, noNumber),
        TSortKey::Number("600001", 10, 1),        TSortKey::Number("600002", 10, 2),
        TSortKey::Number("600008", 10, noNumber), TSortKey::Number("600000", 10, 0.5),
    };
    EXPECT_EQ(SortedCodes(keys), (std::vector<int>{1, 4, 5, 2, 3, 0}));
    EXPECT_TRUE(keys[1].StrValue().IsEmpty());
}

// Within their width keys sort as their texts do.
TEST(SortKeysTest, InRangeKeysSortAsTheirTexts)
{
    // The fixed seed repeats the same values on each run.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> change(-10, 10);
    std::vector<TSortKey> keys;
    std::vector<QString> texts;
    for (int at = 0; at < 300; ++at) {
        const QString code = QString::number(600000 + at % 37);
        // Values from -10 to 10 plus 99999 scale to nine or ten digits, padded to ten, so the
        // texts have equal length and none is cut.
        const double value = std::round(change(random) * 100) / 100 + ChangeOffset;
        keys.push_back(TSortKey::Number(code.toLatin1(), 10, value));
        texts.push_back(GetSortStr(code, 10, value));
    }
    std::vector<int> byText(texts.size());
    for (std::size_t at = 0; at < texts.size(); ++at)
        byText[at] = static_cast<int>(at);
    // Stable, so that identical texts keep their list order and there is one expected result.
    std::stable_sort(byText.begin(), byText.end(), [&](int a, int b) { return texts[a] < texts[b]; });
    EXPECT_EQ(SortedCodes(keys), byText);
}

TEST(SortKeysTest, TextKeysIgnoreLetterCaseAndEqualKeysKeepTheirOrder)
{
    // A and a count as equal, so they stay in the order 1, 2 ahead of b.
    const std::vector<TSortKey> names = {TSortKey::Text(u"b"_qs), TSortKey::Text(u"A"_qs), TSortKey::Text(u"a"_qs)};
    EXPECT_EQ(SortedCodes(names), (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(SortedCodes({TSortKey(), TSortKey(), TSortKey()}), (std::vector<int>{0, 1, 2}));
}

}  // namespace

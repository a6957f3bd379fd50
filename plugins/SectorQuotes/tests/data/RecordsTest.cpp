/*
 * Tests the value types behind the grid rows and the sort setting: GBK text of limited size, row
 * and forecast records, and the sort direction. Text cutting and sort direction run as tables of
 * cases through parameterized fixtures; the others build a value, change it and compare. The tests
 * share no state.
 */
#include "SectorQuotes/data/PublicVar.h"
#include "SectorQuotes/data/SectorQuotesConst.h"

#include <gtest/gtest.h>

namespace {

using namespace SectorQuotes;

struct TextCase {
    QString text;
    QString kept4;   // in a text of 4
    QString kept20;  // in a text of 20
};

class GbkTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(GbkTextTest, KeepsWholeCharactersWithinItsBytes)
{
    const TextCase c = GetParam();
    const TGbkText<4> four(c.text);
    const TGbkText<20> twenty(c.text);
    EXPECT_EQ(c.kept4, four.Text());
    EXPECT_EQ(c.kept20, twenty.Text());
    EXPECT_LE(four.Size(), 4u);
    EXPECT_LE(twenty.Size(), 20u);
}

// GBK takes two bytes for a Chinese character and one for an ASCII letter, and a character that
// does not fit whole is dropped. "abc浦" needs five bytes, so four keep "abc" with one byte unused.
// The last text needs 27 bytes; 20 keep N and nine characters, 19 bytes in all.
INSTANTIATE_TEST_SUITE_P(Texts, GbkTextTest, ::testing::Values(
    TextCase{u""_qs, u""_qs, u""_qs},
    TextCase{u"600000"_qs, u"6000"_qs, u"600000"_qs},
    TextCase{u"浦发银行"_qs, u"浦发"_qs, u"浦发银行"_qs},
    TextCase{u"a浦发"_qs, u"a浦"_qs, u"a浦发"_qs},
    TextCase{u"abc浦"_qs, u"abc"_qs, u"abc浦"_qs},
    TextCase{u"N中国石油天然气股份有限公司"_qs, u"N中"_qs, u"N中国石油天然气股份"_qs}));

TEST(GbkTextTest, AShorterTextReplacesALongerOneWhole)
{
    TGbkText<20> name(u"浦发银行"_qs);
    name = u"ab"_qs;
    // Compared with a freshly built text, so nothing left of the longer name may show in equality
    // or size.
    EXPECT_EQ(TGbkText<20>(u"ab"_qs), name);
    EXPECT_EQ(2u, name.Size());
    EXPECT_TRUE(TGbkText<8>().IsEmpty());
}

TEST(RecordsTest, ZeroedRecordsAreEmptyRows)
{
    const THQStockGridData2Item row{};
    EXPECT_EQ(0, row.CodeNum);
    EXPECT_TRUE(row.名称.IsEmpty());
    EXPECT_FALSE(row.变更);
    EXPECT_EQ(0.0, TBigStockGridDataItem{}.B涨跌幅);
}

TEST(RecordsTest, ACopyIsAnIndependentValue)
{
    THQStockGridData2Item row;
    row.行号 = 3;
    row.代码 = u"600000"_qs;
    row.名称 = u"浦发银行"_qs;
    row.现价 = 10.5f;
    row.变更 = true;
    row.股票前缀 = u"N浦发"_qs;
    THQStockGridData2Item copy = row;
    EXPECT_EQ(row, copy);
    copy.名称 = u"工商银行"_qs;
    EXPECT_EQ(u"浦发银行"_qs, row.名称.Text());
    // "N浦发" needs five bytes in GBK, more than this field holds, so the last character is dropped
    // whole.
    EXPECT_EQ(u"N浦"_qs, row.股票前缀.Text());

    TForecastOfEarning forecast;
    forecast.CodeNum = u"600000"_qs;
    forecast.CodeName = u"浦发银行"_qs;
    TForecastOfEarning forecastCopy = forecast;
    forecastCopy.CodeName += u"B"_qs;
    EXPECT_EQ(u"浦发银行"_qs, forecast.CodeName);
}

struct DirectionCase {
    QString upDown;
    bool descending;
};

class SortDirectionTest : public ::testing::TestWithParam<DirectionCase> {};

TEST_P(SortDirectionTest, OnlyTwoSortsDescending)
{
    TSortedInfo info;
    info.UpDown = GetParam().upDown;
    EXPECT_EQ(GetParam().descending, SortsDescending(info)) << GetParam().upDown.toStdString();
}

// Only the exact text "2" means descending; empty, unknown and even "降" count as not descending.
INSTANTIATE_TEST_SUITE_P(Directions, SortDirectionTest, ::testing::Values(
    DirectionCase{u""_qs, false},
    DirectionCase{u"1"_qs, false},
    DirectionCase{u"x"_qs, false},
    DirectionCase{u"降"_qs, false},
    DirectionCase{u"2"_qs, true}));

}  // namespace

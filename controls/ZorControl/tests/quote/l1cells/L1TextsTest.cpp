/*
 * Checks the text functions behind the level-1 cells without a panel or painter: figures or
 * strings go in, and texts, lines or rows come out. Many cases sit in pairs on both sides of a
 * limit where the unit, the range or the split changes, so a limit that moves by one fails one of
 * the pair. The expected texts also pin what stands in for a figure that is missing or not a
 * number, which differs from function to function.
 */
#include "ZorControl/quote/l1cells/L1Texts.h"

#include "NotANumber.h"

#include <gtest/gtest.h>

#include <limits>

using namespace ZorControl;

namespace {

using testsupport::NaN;

// At most four decimals are kept; then trailing zeros go, and the point with them if nothing
// follows, so 15.0000 becomes 15. A negative value that rounds to zero loses its sign.
TEST(ShortestDecimalTextTest, DropsTrailingZeros)
{
    EXPECT_EQ(shortestDecimalText(12.5), "12.5");
    EXPECT_EQ(shortestDecimalText(15), "15");
    EXPECT_EQ(shortestDecimalText(0.1234), "0.1234");
    EXPECT_EQ(shortestDecimalText(-0.00001), "0");
    EXPECT_EQ(shortestDecimalText(2.00005), "2.0001");  // a tie on 15 digits goes up
    EXPECT_EQ(shortestDecimalText(NaN), "—");
}

struct FigureCase {
    double value;
    const char* text;
};

class IndexAmountTextTest : public testing::TestWithParam<FigureCase> {};
TEST_P(IndexAmountTextTest, WholeWanOrYi)
{
    EXPECT_EQ(indexAmountText(GetParam().value), QString::fromUtf8(GetParam().text));
}
// 万 is 10'000 and 亿 is 100'000'000. Amounts up to and including 1'000'000'000 are written in whole
// 万; one more switches to 亿 and gives 10. 25'000 is 2.5万, and the tie goes to the even 2.
INSTANTIATE_TEST_SUITE_P(Amounts, IndexAmountTextTest,
                         testing::Values(FigureCase{0, "0万"}, FigureCase{1'000'000'000, "100000万"},
                                         FigureCase{1'000'000'001, "10亿"}, FigureCase{123'456'789'012, "1235亿"},
                                         FigureCase{25'000, "2万"}, FigureCase{NaN, "—"}));

class IndexVolumeTextTest : public testing::TestWithParam<FigureCase> {};
TEST_P(IndexVolumeTextTest, LotsInWanOrYi)
{
    EXPECT_EQ(indexVolumeText(GetParam().value), QString::fromUtf8(GetParam().text));
}
// The input is in shares, 100 to a lot (手): 10'000'000 shares are 100'000 lots, still written out,
// and one share more switches to 万手. The next switch, to 亿手, comes past 1'000'000'000 lots.
INSTANTIATE_TEST_SUITE_P(Volumes, IndexVolumeTextTest,
                         testing::Values(FigureCase{0, "0手"}, FigureCase{10'000'000, "100000手"},
                                         FigureCase{10'000'001, "10万手"}, FigureCase{100'000'000'000, "100000万手"},
                                         FigureCase{100'000'000'001, "10亿手"}, FigureCase{-NaN, "—"}));

// An index of 0 gives 0 and not a fall of 100%; a previous close of 0 or below makes the
// percentage 0 in place of a division.
TEST(IndexChangeTest, NothingWithoutAPreviousCloseOrAnIndex)
{
    EXPECT_DOUBLE_EQ(indexChange(3030, 3000), 30);
    EXPECT_DOUBLE_EQ(indexChangePercent(3030, 3000), 1);
    EXPECT_DOUBLE_EQ(indexChange(0, 3000), 0);
    EXPECT_DOUBLE_EQ(indexChangePercent(0, 3000), 0);
    EXPECT_DOUBLE_EQ(indexChange(3030, 0), 0);
    EXPECT_DOUBLE_EQ(indexChangePercent(3030, 0), 0);
    EXPECT_DOUBLE_EQ(indexChangePercent(3030, -5), 0);
}

// The range applies before the division into lots: 20'000'000'000 is refused although it would
// make 200'000'000 lots, fewer than the accepted 9'999'999'999. One amount that is too large,
// negative or NaN zeroes both.
TEST(OuterInnerLotsTest, BothInRangeOrNeither)
{
    EXPECT_EQ(outerInnerLots(123'400, 56'700, 100), std::make_pair(std::int64_t{1234}, std::int64_t{567}));
    EXPECT_EQ(outerInnerLots(9'999'999'999.0, 0, 1), std::make_pair(std::int64_t{9'999'999'999}, std::int64_t{0}));
    EXPECT_EQ(outerInnerLots(20'000'000'000.0, 500, 100), std::make_pair(std::int64_t{0}, std::int64_t{0}));
    EXPECT_EQ(outerInnerLots(500, -1, 100), std::make_pair(std::int64_t{0}, std::int64_t{0}));
    EXPECT_EQ(outerInnerLots(NaN, 500, 100), std::make_pair(std::int64_t{0}, std::int64_t{0}));
}

struct CodeCase {
    const char* code;
    bool financeLess;
};

class FinanceLessCodeTest : public testing::TestWithParam<CodeCase> {};
TEST_P(FinanceLessCodeTest, FundRangesHaveNoFinanceFigures)
{
    EXPECT_EQ(isFinanceLessCode(GetParam().code), GetParam().financeLess);
}
// The upper ends come with their outer neighbours: 529999 and 530000, 500999 and 501000, 1199999
// and 1200000. Text that is empty or no number lies in no range and gives false.
INSTANTIATE_TEST_SUITE_P(
    Codes, FinanceLessCodeTest,
    testing::Values(CodeCase{"510000", true}, CodeCase{"529999", true}, CodeCase{"530000", false},
                    CodeCase{"509999", false}, CodeCase{"500000", true}, CodeCase{"500999", true},
                    CodeCase{"501000", false}, CodeCase{"1150000", true}, CodeCase{"1199999", true},
                    CodeCase{"1200000", false}, CodeCase{"600000", false}, CodeCase{"000001", false},
                    CodeCase{"", false}, CodeCase{"abc", false}));

// Joins each row as label=value, so one list comparison covers the order, the labels and the
// figures.
QStringList texts(const std::vector<TFinanceRow>& rows)
{
    QStringList result;
    for (const TFinanceRow& row : rows)
        result << row.label + "=" + row.value.text();
    return result;
}

// Growth rates and ROE are fractions shown as percent: 0.12346 gives 12.35%. FloatShares is taken
// times 100, so 123'456 becomes 12'345'600, or 1234.56万, while TotalShares is used as it stands.
// EPS keeps three decimals and the other per-share figures two. A reserve of 0 shows dashes, but
// an ROE of 0 shows 0.00%.
TEST(FinanceRowsTest, TwelveLabelledFigures)
{
    TUIFinacyList finance;
    finance.PE = 12.5;
    finance.ReportPeriod = "2026年三季报(2026-09-30)";
    finance.EPS = 0.12345;
    finance.NetAssetPerShare = 5.678;
    finance.CapitalReservePerShare = 0;
    finance.UndistributedProfitPerShare = -1.234;
    finance.OperatingCashFlowPerShare = 0.5;
    finance.MainRevenueGrowth = 0.12346;
    finance.NetProfitGrowth = -0.5;
    finance.ROE = 0;
    finance.TotalShares = 29'352'080'000;
    finance.FloatShares = 123'456;

    EXPECT_EQ(texts(financeRows(finance, 2)),
              QStringList({"报告期=2026年三季报(2026-09-30)", "总股本=293.52亿", "流通股本=1234.56万",
                           "市盈率=12.5", "每股收益=0.123", "每股净资产=5.68", "每股公积金=---",
                           "每股未分配利润=-1.23", "每股经营现金流量=0.5", "主营收入增长率=12.35%",
                           "净利润增长率=-50.00%", "净资产收益率=0.00%"}));
}

TEST(FinanceRowsTest, TheReportDateKeepsTheLabelFontAndTheRestIsANumberText)
{
    TUIFinacyList finance;
    finance.ReportPeriod = "年报(2025-12-31)";
    const std::vector<TFinanceRow> rows = financeRows(finance, 2);
    ASSERT_EQ(rows.size(), std::size_t(kFinanceRowCount));
    EXPECT_TRUE(rows[0].rightPieceInLabelFont);
    // Pieces run from right to left, so the date in brackets comes first. Without brackets that
    // piece is empty but still present, so there are two pieces either way.
    EXPECT_EQ(rows[0].value.pieces, QStringList({"(2025-12-31)", "年报"}));
    EXPECT_FALSE(rows[1].rightPieceInLabelFont);

    finance.ReportPeriod = "年报";
    EXPECT_EQ(financeRows(finance, 2)[0].value.pieces, QStringList({"", "年报"}));
}

TEST(FinanceRowsTest, MissingFiguresShowDashes)
{
    TUIFinacyList finance;
    finance.PE = -3;
    finance.EPS = NaN;
    finance.MainRevenueGrowth = NaN;
    const std::vector<TFinanceRow> rows = financeRows(finance, 2);
    EXPECT_EQ(rows[3].value.text(), "---");
    EXPECT_EQ(rows[4].value.text(), "---");
    EXPECT_EQ(rows[5].value.text(), "---");
    EXPECT_EQ(rows[9].value.text(), "—");
    EXPECT_EQ(rows[1].value.text(), "0.00");
}

TEST(NotesLinesTest, LinesOfAsManyCharactersAsFitOnAverage)
{
    // Ten characters 100 pixels wide: ten pixels each, four to a 45-pixel line.
    EXPECT_EQ(notesLines("abcdefghij", 100, 45), QStringList({"abcd", "efgh", "ij"}));
    EXPECT_EQ(notesLines("产品声明：本栏目", 8 * 12, 36), QStringList({"产品声", "明：本", "栏目"}));
    EXPECT_EQ(notesLines("abc", 30, 300), QStringList({"abc"}));
}

// At ten pixels a character not even one fits into 5, so no line is made. With a measured width of
// 0 there is no average to divide by, and the text stays whole.
TEST(NotesLinesTest, NothingToCutOrNoRoom)
{
    EXPECT_TRUE(notesLines("", 0, 100).isEmpty());
    EXPECT_TRUE(notesLines("abc", 30, 5).isEmpty());
    EXPECT_TRUE(notesLines("abc", 30, -40).isEmpty());
    EXPECT_EQ(notesLines("abc", 0, 100), QStringList({"abc"}));
}

// An emoji takes two UTF-16 units, so this text has six and must be cut after the third; a cut
// after the second would split the first pair.
TEST(NotesLinesTest, KeepsSurrogatePairsWhole)
{
    const QString text = QString::fromUtf8("a😀b😀");
    EXPECT_EQ(notesLines(text, 40, 20), QStringList({QString::fromUtf8("a😀"), QString::fromUtf8("b😀")}));
}

// ASCII counts one byte and a Chinese character two. A name splits once it reaches the threshold:
// 11 bytes stay whole, 12 become six and six. A character that straddles the half goes to the
// second line.
TEST(MiniTitleLinesTest, LongNamesSplitAfterTheirFirstHalf)
{
    EXPECT_EQ(miniTitleLines("浦发银行", 12), QStringList({"浦发银行"}));          // 8 bytes
    EXPECT_EQ(miniTitleLines("ABCDEFGHIJK", 12), QStringList({"ABCDEFGHIJK"}));  // 11 bytes
    EXPECT_EQ(miniTitleLines("上证综合指数", 12), QStringList({"上证综", "合指数"}));
    // 13 bytes: half is 6, which would cut the fourth character.
    EXPECT_EQ(miniTitleLines("A上证综合指数", 12), QStringList({"A上证", "综合指数"}));
    EXPECT_EQ(miniTitleLines("", 12), QStringList({""}));
}

TEST(MiniTitleLinesTest, TheThresholdIsTheCallersByteCount)
{
    EXPECT_EQ(miniTitleLines("上证综合指数", 16), QStringList({"上证综合指数"}));  // 12 bytes
    EXPECT_EQ(miniTitleLines("ABCDEFGHIJKLMNOP", 16), QStringList({"ABCDEFGH", "IJKLMNOP"}));
}

// The third flag drops 财务, which moves 说明 from position 4 to 3. With the first flag set there are
// nine captions even though the other two are set.
TEST(BottomTabCaptionsTest, CaptionsOfEachLayout)
{
    EXPECT_EQ(bottomTabCaptions(false, false, false), QStringList({"明细", "走势", "大盘", "财务", "说明"}));
    EXPECT_EQ(bottomTabCaptions(false, false, true), QStringList({"明细", "走势", "大盘", "说明"}));
    EXPECT_EQ(bottomTabCaptions(false, true, false), QStringList({"明细", "走势", "说明"}));
    EXPECT_EQ(bottomTabCaptions(true, true, true).size(), 9);
}

}  // namespace

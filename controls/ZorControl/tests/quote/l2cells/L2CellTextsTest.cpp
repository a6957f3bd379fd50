/*
 * Checks the functions that turn level-2 quote figures into captions, number texts, colours and
 * positions, without building a panel. The largest part feeds one sample input through
 * priceBlockRow and compares the text and colour of both sides of a row; a helper renders a value
 * the way a cell would, through the number formatter or as plain text. The other tests cover the
 * ten price levels, the order statistics, the scrolling of the short-line list and the order-flow
 * chart, with NaN, zero, negative and out-of-range input beside the plain cases.
 */
#include "ZorControl/quote/l2cells/L2CellTexts.h"

#include "NotANumber.h"
#include "TestFont.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace ZorControl;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

using testsupport::NaN;

TEST(L2TabCaption, ByIndex)
{
    const char* expected[] = {"逐笔成交明细", "成交明细", "分时走势", "逐笔成交大单明细", "成交分布",
                              "大盘走势", "财务指标", "短线出击", "说　　明"};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(l2TabCaption(i), u(expected[i])) << i;
    EXPECT_EQ(l2TabCaption(-1), QString());
    EXPECT_EQ(l2TabCaption(9), QString());
}

TEST(ShortLineKind, CaptionAndColour)
{
    const char* expected[] = {"委买大单", "委卖大单", "买入大单", "卖出大单", "拖拉机买", "拖拉机卖"};
    for (int kind = 1; kind <= 6; ++kind) {
        EXPECT_EQ(shortLineKindCaption(kind), u(expected[kind - 1]));
        // Odd kinds are the buying ones and take the Up colour, even kinds the Down colour.
        EXPECT_EQ(shortLineKindColor(kind), kind % 2 ? TL2Color::Up : TL2Color::Down);
    }
    EXPECT_EQ(shortLineKindCaption(0), QString());
    EXPECT_EQ(shortLineKindCaption(7), QString());
}

TEST(TenLevels, CircleNumbersAndRowKinds)
{
    EXPECT_EQ(circleNumber(0), u("①"));
    EXPECT_EQ(circleNumber(9), u("⑩"));
    EXPECT_EQ(circleNumber(10), QString());
    // The volume decides before the price: a volume of 0 or NaN leaves the row empty even with a
    // good price, while a negative volume still counts as one. With a volume present, a price of 0
    // or NaN becomes a dash.
    EXPECT_EQ(levelRowKind(10.5, 300), TLevelRow::PriceAndVolume);
    EXPECT_EQ(levelRowKind(0, 300), TLevelRow::DashAndVolume);
    EXPECT_EQ(levelRowKind(NaN, 300), TLevelRow::DashAndVolume);
    EXPECT_EQ(levelRowKind(10.5, 0), TLevelRow::Empty);
    EXPECT_EQ(levelRowKind(10.5, NaN), TLevelRow::Empty);
    EXPECT_EQ(levelRowKind(10.5, -5), TLevelRow::PriceAndVolume);
}

TEST(TenLevels, RowGeometry)
{
    // The divisions are whole-numbered, so 224 / 10 counts as 22. On the buy side the pitch then
    // follows from the moved edges: (315 - 108) / 10 = 20, the same as on the sell side.
    EXPECT_EQ(levelRows(100, 312, true, 14), (TLevelRows{112, 20}));
    // buy: top += (212 + 12) / 10 - 14 = 8 -> 108; bottom += (204 + 12) / 10 - 14 - 4 = 3 -> 315
    EXPECT_EQ(levelRows(100, 312, false, 14), (TLevelRows{108, 20}));
}

// ---- price block

struct AccuracyCase {
    // The row matters because row 3 holds the percentage on its left, which follows other rules
    // than the prices do.
    int row;
    bool four, three, b;
    int accuracy;
};

class PriceBlockAccuracy : public ::testing::TestWithParam<AccuracyCase> {};

TEST_P(PriceBlockAccuracy, ByRowAndFlags)
{
    const AccuracyCase& c = GetParam();
    EXPECT_EQ(priceBlockAccuracy(c.row, c.four, c.three, c.b), c.accuracy);
}

// Four decimals win on both the price row and the percentage row. The three-decimal flag and the
// B-share flag raise a price row to 3, but leave row 3 at 2 even when both are set. Without a flag
// the accuracy is 2.
INSTANTIATE_TEST_SUITE_P(Cases, PriceBlockAccuracy,
                         ::testing::Values(AccuracyCase{0, true, false, false, 4}, AccuracyCase{3, true, false, false, 4},
                                           AccuracyCase{3, false, true, true, 2}, AccuracyCase{0, false, true, false, 3},
                                           AccuracyCase{2, false, false, true, 3}, AccuracyCase{7, false, false, false, 2}));

TPriceBlockInput sampleInput()
{
    // The figures are chosen so that each cell shows a different text, apart from the two dashes
    // for the zeros at index 8. The open price sits in left[1], not in right[1], which stays 0
    // here. Volumes are in shares and are divided by the input's rate, 100 unless a test sets it.
    TPriceBlockInput in;
    in.preClose = 10;
    in.left = {10.5, 10.2, 0.5, 5.0, 1234567, 88888, 500000, 300000, 0, 987654};
    in.right = {10.3, 0, 10.8, 9.9, 1.25, 3.5, 700000, 10.4, 0, 123456};
    in.deltaVol = 12345;
    return in;
}

TEST(PriceBlock, Labels)
{
    const TPriceBlockInput in = sampleInput();
    const char* lefts[] = {"现价", "现量", "涨跌", "幅度", "总手", "金额", "外盘", "总卖", "总买", "总笔"};
    const char* rights[] = {"均价", "开盘", "最高", "最低", "量比", "换手", "内盘", "均卖", "均买", "均笔"};
    for (int i = 0; i < 10; ++i) {
        const TPriceBlockRow row = priceBlockRow(in, i);
        EXPECT_EQ(row.leftLabel, u(lefts[i]));
        EXPECT_EQ(row.rightLabel, u(rights[i]));
    }
    EXPECT_TRUE(priceBlockRow(in, 10).leftLabel.isEmpty());
    EXPECT_TRUE(priceBlockRow(in, -1).rightLabel.isEmpty());
}

// The text a value shows: the formatter's text or the plain text.
QString shown(const TPriceBlockValue& v)
{
    // A value of kind Number carries no finished text, so it has to pass through the formatter
    // with its own format; comparing v.text alone would miss it.
    return v.kind == TPriceBlockValue::Kind::Number ? numberText(v.value, v.format).text() : v.text;
}

struct BlockCase {
    int row;
    bool leftSide;
    const char* text;
    TL2Color color;
};

class PriceBlockValues : public ::testing::TestWithParam<BlockCase> {};

TEST_P(PriceBlockValues, TextAndColour)
{
    const BlockCase& c = GetParam();
    const TPriceBlockRow row = priceBlockRow(sampleInput(), c.row);
    const TPriceBlockValue& v = c.leftSide ? row.left : row.right;
    EXPECT_EQ(shown(v), u(c.text));
    EXPECT_EQ(v.color, c.color);
}

// Prices are coloured against the previous close of 10, so 10.30 is Up and 9.90 is Down. Shares
// become lots: 1234567 / 100 = 12345.67 shows as 12346, and the current volume comes from
// deltaVol, 12345 / 100, shown as 123. The count 987654 is shortened to 98.77万. A total or average
// of 0 without a trend shows a dash in the Volume2 colour.
INSTANTIATE_TEST_SUITE_P(
    Rows, PriceBlockValues,
    ::testing::Values(BlockCase{0, true, "10.50", TL2Color::Up}, BlockCase{0, false, "10.30", TL2Color::Up},
                      BlockCase{1, true, "123", TL2Color::Volume2},
                      BlockCase{1, false, "10.20", TL2Color::Up},  // the open price from the left array
                      BlockCase{2, true, "0.50", TL2Color::Up}, BlockCase{2, false, "10.80", TL2Color::Up},
                      BlockCase{3, true, "5.00%", TL2Color::Up}, BlockCase{3, false, "9.90", TL2Color::Down},
                      BlockCase{4, true, "12346", TL2Color::Volume2}, BlockCase{4, false, "1.25", TL2Color::Volume2},
                      BlockCase{5, true, "88888", TL2Color::Volume2}, BlockCase{5, false, "3.50%", TL2Color::Volume2},
                      BlockCase{6, true, "5000", TL2Color::Up}, BlockCase{6, false, "7000", TL2Color::Down},
                      BlockCase{7, true, "3000", TL2Color::Volume2}, BlockCase{7, false, "10.40", TL2Color::Up},
                      BlockCase{8, true, "-", TL2Color::Volume2}, BlockCase{8, false, "-", TL2Color::Volume2},
                      BlockCase{9, true, "98.77万", TL2Color::Volume2}, BlockCase{9, false, "1234.56", TL2Color::Volume2}));

TEST(PriceBlock, FourDecimalsReachTheBlockAndThePercentage)
{
    // The flag reaches the current price and the percentage but not the lowest price on the right
    // of row 3, which keeps 2 decimals. A B share gets 3 decimals for the price and keeps 2 for
    // the percentage.
    TPriceBlockInput in = sampleInput();
    in.fourDecimals = true;
    EXPECT_EQ(priceBlockRow(in, 0).left.format.accuracy, 4);
    EXPECT_EQ(priceBlockRow(in, 3).left.format.accuracy, 4);
    EXPECT_TRUE(priceBlockRow(in, 3).left.format.isPercent);
    EXPECT_EQ(priceBlockRow(in, 3).right.format.accuracy, 2);
    in.fourDecimals = false;
    in.isBStock = true;
    EXPECT_EQ(priceBlockRow(in, 0).left.format.accuracy, 3);
    EXPECT_EQ(priceBlockRow(in, 3).left.format.accuracy, 2);
}

TEST(PriceBlock, ZeroPricesTakeTheSameColourOnTheRight)
{
    // The average price comes from right[0] and the open price from left[1]; a 0 in either means
    // no price yet and is not coloured as a fall. The current price has no such exception: 0 is
    // below 10, so it is Down.
    TPriceBlockInput in = sampleInput();
    in.right[0] = 0;
    in.left[1] = 0;
    EXPECT_EQ(priceBlockRow(in, 0).right.color, TL2Color::Same);
    EXPECT_EQ(priceBlockRow(in, 1).right.color, TL2Color::Same);
    in.left[0] = 0;
    EXPECT_EQ(priceBlockRow(in, 0).left.color, TL2Color::Down);  // the left price follows the plain rule
}

TEST(PriceBlock, TheDaysPricesAreBlankBeforeTheFirstTrade)
{
    // A day's price of 0 gives an empty text instead of 0.00. The three values come from both
    // arrays: the open from left[1], the highest and lowest from right[2] and right[3].
    TPriceBlockInput in = sampleInput();
    in.left[1] = 0;
    in.right[2] = 0;
    in.right[3] = 0;
    EXPECT_EQ(shown(priceBlockRow(in, 1).right), QString()) << "开盘";
    EXPECT_EQ(shown(priceBlockRow(in, 2).right), QString()) << "最高";
    EXPECT_EQ(shown(priceBlockRow(in, 3).right), QString()) << "最低";
}

TEST(PriceBlock, AverageTrendsShowArrows)
{
    // A trend is cut to a whole number to pick the arrow, so 2.7 gives arrow 2. The colour still
    // comes from the price against the close of 10: 10.40 is Up and 9.50 is Down, whichever way
    // the arrow points.
    TPriceBlockInput in = sampleInput();
    in.sellAvgTrend = 1;
    in.buyAvgTrend = 2.7;
    in.right[8] = 9.5;
    const TPriceBlockValue sell = priceBlockRow(in, 7).right;
    EXPECT_EQ(sell.arrow, 1);
    EXPECT_EQ(shown(sell), u("10.40"));
    EXPECT_EQ(sell.color, TL2Color::Up);
    const TPriceBlockValue buy = priceBlockRow(in, 8).right;
    EXPECT_EQ(buy.arrow, 2);
    EXPECT_EQ(buy.color, TL2Color::Down);
    in.right[7] = 0;
    in.sellAvgTrend = 1;
    EXPECT_EQ(shown(priceBlockRow(in, 7).right), u("0.00"));  // with a trend the formatter draws even 0
}

TEST(PriceBlock, VolumeTrendsColourTheTotals)
{
    // Trend 1 colours a total Up and trend 2 Down, in place of the neutral Volume2 colour that the
    // same cells have without a trend.
    TPriceBlockInput in = sampleInput();
    in.sellVolTrend = 2;
    in.buyVolTrend = 1;
    in.left[8] = 4000;
    EXPECT_EQ(priceBlockRow(in, 7).left.color, TL2Color::Down);
    EXPECT_EQ(priceBlockRow(in, 8).left.color, TL2Color::Up);
}

TEST(PriceBlock, OrderTotalsOutOfRangeShowZero)
{
    // left[6] governs both sides of row 6: once it is above 1e10 or negative, the right side shows
    // 0 too, although right[6] still holds a usable 700000.
    TPriceBlockInput in = sampleInput();
    in.left[6] = 1e10 + 1;
    EXPECT_EQ(shown(priceBlockRow(in, 6).left), u("0"));
    EXPECT_EQ(shown(priceBlockRow(in, 6).right), u("0"));
    in.left[6] = -1;
    EXPECT_EQ(shown(priceBlockRow(in, 6).right), u("0"));
}

TEST(PriceBlock, BadInputGivesTextsWithoutFault)
{
    // A rate of 0 would make the lot conversion divide by zero, and NaN passes through ordinary
    // comparisons as false. Each cell must still come out with some text. In the second half a
    // negative total gives a dash on row 7 but a 0 on row 6.
    TPriceBlockInput in;
    in.rate = 0;
    in.left.fill(NaN);
    in.right.fill(NaN);
    in.deltaVol = NaN;
    in.buyAvgTrend = NaN;
    for (int i = 0; i < 10; ++i) {
        const TPriceBlockRow row = priceBlockRow(in, i);
        EXPECT_FALSE(shown(row.left).isEmpty()) << i;
        EXPECT_FALSE(shown(row.right).isEmpty()) << i;
    }
    in.left.fill(-500);
    in.right.fill(0);
    in.rate = 100;
    EXPECT_EQ(shown(priceBlockRow(in, 7).left), u("-"));
    EXPECT_EQ(shown(priceBlockRow(in, 6).left), u("0"));
}

// ---- statistics

TEST(Statistics, Captions)
{
    // The legend index runs over eight slices, four buy sizes and then four sell sizes, so the
    // same four labels come round twice.
    EXPECT_EQ(statisticsModeCaption(0), u("主动逐单"));
    EXPECT_EQ(statisticsModeCaption(1), u("含委托逐单"));
    EXPECT_EQ(statisticsTitle(1), u("含委托逐单成交量统计"));
    EXPECT_EQ(statisticsTitle(0), u("主动逐单成交量统计"));
    EXPECT_EQ(statisticsSideCaption(1, true), u("　委　买　单　"));
    EXPECT_EQ(statisticsSideCaption(1, false), u("　委　卖　单　"));
    EXPECT_EQ(statisticsSideCaption(0, true), u("主　动　买　入"));
    EXPECT_EQ(statisticsSideCaption(0, false), u("主　动　卖　出"));
    const char* legend[] = {"特大", "大单", "中单", "小单"};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(statisticsLegendLabel(i), u(legend[i % 4]));
}

TEST(Statistics, OrderCountText)
{
    // The average is the volume divided by the count: 10 / 4 = 2.50 and 10 / 3 = 3.33. A count of
    // 0 shows 0.00 instead of dividing.
    EXPECT_EQ(orderCountText(4, 10), u("共4单　2.50手/单"));
    EXPECT_EQ(orderCountText(0, 10), u("共0单　0.00手/单"));
    EXPECT_EQ(orderCountText(3, 10), u("共3单　3.33手/单"));
}

TEST(Statistics, SharesPerMode)
{
    // Slices 0 to 3 are buys and 4 to 7 sells. Mode 1 takes a slice's share of its own side, so 20
    // of 100 is 20 percent; mode 0 takes it of both sides together, so 10 of 200 is 5. Missing and
    // NaN entries count as 0, which makes the last case 2 of 4, or 50.
    const std::vector<double> buyOnly{10, 20, 30, 40, 0, 0, 0, 0};
    EXPECT_EQ(pieTotals(buyOnly).buy, 100);
    EXPECT_EQ(pieTotals(buyOnly).sell, 0);
    EXPECT_DOUBLE_EQ(pieShare(buyOnly, 1, 1), 20);
    EXPECT_DOUBLE_EQ(pieShare(buyOnly, 5, 1), 0);  // no sell orders
    const std::vector<double> both{10, 20, 30, 40, 25, 25, 25, 25};
    EXPECT_DOUBLE_EQ(pieShare(both, 0, 0), 5);
    EXPECT_DOUBLE_EQ(pieShare(both, 4, 1), 25);
    EXPECT_DOUBLE_EQ(pieShare({}, 3, 0), 0);   // an empty array loads zeros
    EXPECT_DOUBLE_EQ(pieShare({1, 1}, 6, 0), 0);
    EXPECT_DOUBLE_EQ(pieShare({NaN, 2, 2}, 1, 0), 50);
}

// ---- short-line list

TEST(ShortLine, TimeText)
{
    // Times are packed as hours, minutes and seconds, 93015 being 09:30:15. The seconds are
    // dropped and a minus sign is ignored.
    EXPECT_EQ(shortLineTimeText(93015), u("09:30"));
    EXPECT_EQ(shortLineTimeText(145959), u("14:59"));
    EXPECT_EQ(shortLineTimeText(0), u("00:00"));
    EXPECT_EQ(shortLineTimeText(-93015), u("09:30"));
}

struct ViewCase {
    int bottom, count;
    bool current;
    int topIn;
    int visible, first, topOut;
    bool scrolls;
};

class ShortLineViewTest : public ::testing::TestWithParam<ViewCase> {};

TEST_P(ShortLineViewTest, ClampsTheTopRow)
{
    const ViewCase& c = GetParam();
    // The top row goes in and comes back corrected through the same variable, so a caller keeps
    // the clamped value for its next draw.
    int top = c.topIn;
    const TShortLineView view = shortLineView(0, c.bottom, 18, c.count, c.current, top);
    EXPECT_EQ(view.visible, c.visible);
    EXPECT_EQ(view.first, c.first);
    EXPECT_EQ(view.scrolls, c.scrolls);
    EXPECT_EQ(top, c.topOut);
}

// A height of 98 holds 5 rows of 18. The top may go as far as the last row, 10 - 1 = 9, not just
// to the last full page at 5. It returns to 0 when the list fits or another tab is shown.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShortLineViewTest,
    ::testing::Values(ViewCase{98, 10, true, 3, 5, 3, 3, true},     // scrolled
                      ViewCase{98, 10, true, 25, 5, 9, 9, true},    // past the last row: clamped
                      ViewCase{98, 10, true, -4, 5, 0, 0, true},
                      ViewCase{98, 10, false, 3, 5, 0, 0, true},    // another tab: back to the top
                      ViewCase{98, 4, true, 3, 5, 0, 0, false},     // all fit
                      ViewCase{98, 0, true, 0, 5, 0, 0, false},
                      ViewCase{4, 3, true, 1, 0, 1, 1, true}));     // no room at all

// ---- order flow

TEST(OrderFlow, AxisCaptionsAndTexts)
{
    // The second number is a third of the first, 60 / 3 = 20. BarLength below uses such a step:
    // the longest bar is two steps.
    EXPECT_EQ(nowRealAxis(0, 146), (TNowRealAxis{60, 20}));
    EXPECT_EQ(nowRealColumnCaption(0), u("小单"));
    EXPECT_EQ(nowRealColumnCaption(3), u("特大单"));
    EXPECT_EQ(nowRealColumnCaption(4), QString());
    // A buy of 1e8 or more is given in 亿 with two decimals, while a sell of exactly 1e8 stays in 万
    // with one. Sells carry a minus sign.
    EXPECT_EQ(nowRealValueText(250000000, false), u("2.50亿"));
    EXPECT_EQ(nowRealValueText(100000000, true), u("-10000.0万"));
    EXPECT_EQ(nowRealValueText(56789, true), u("-5.7万"));
    EXPECT_EQ(nowRealValueText(100500000, false), u("1.01亿"));  // a tie on 15 digits goes up
    EXPECT_EQ(nowRealValueText(NaN, false), u("—"));
}

// The caption font of the chart (9 points, 12 pixels): each value stays inside
// its column, so the four columns' values never run into one another.
TEST(OrderFlow, ValuesStayInsideTheirColumns)
{
    const QFontMetrics metrics(testsupport::testFont(12));
    // The label function measures through this callback, so the test decides the font and needs no
    // widget.
    const auto width = [&](const QString& text) { return metrics.horizontalAdvance(text); };
    for (const double value : {56789.0, 12345678.0, 99999999.0, 100000000.0, 250000000.0, 98765432100.0})
        for (const bool sell : {false, true}) {
            const TNowRealLabel label = nowRealValueLabel(value, sell, width);
            EXPECT_GE(label.left, 0) << value;
            EXPECT_LE(label.left + width(label.text), NowRealColumnWidth) << label.text.toStdString();
        }
    // The full text would be -10000.0万; its decimal is dropped because it does not fit the column.
    EXPECT_EQ(nowRealValueLabel(100000000, true, width).text, u("-10000万"));
    EXPECT_EQ(nowRealValueLabel(56789, true, width).text, u("-5.7万")) << "what fits keeps its decimal";
}

TEST(OrderFlow, BarLength)
{
    // The length is value / largest * 2 * step, rounded up: 51 / 100 * 40 = 20.4 gives 21. A
    // negative value gives a negative length, -30 / 100 * 40 = -12. NaN or a tiny largest gives 0.
    EXPECT_EQ(nowRealBarLength(50, 100, 20), 20);
    EXPECT_EQ(nowRealBarLength(51, 100, 20), 21);  // ceiling
    EXPECT_EQ(nowRealBarLength(100, 100, 20), 40);
    EXPECT_EQ(nowRealBarLength(-30, 100, 20), -12);
    EXPECT_EQ(nowRealBarLength(5, 0.0005, 20), 0);  // all but nothing: no bars
    EXPECT_EQ(nowRealBarLength(NaN, 100, 20), 0);
    EXPECT_EQ(nowRealBarLength(5, NaN, 20), 0);
}

}  // namespace

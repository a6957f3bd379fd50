/*
 * Checks the texts and positions computed for the K-line title, the moving-average read-outs and
 * the date span, without drawing them. Charts are filled with generated bars, laid out by the
 * constructor of TTestChart, and handed to the layout functions with tenEach as the text measure,
 * so expected pixels can be worked out by hand and depend on no font. The date-span tests need no
 * chart and fill a TKLineData directly. The parameterized suites keep inputs and expected strings
 * side by side in value tables.
 */
#include "ZorControl/kline/frame/KLineFrameTexts.h"

#include "FrameTestChart.h"

#include <gtest/gtest.h>

#include <vector>

namespace ZorControl::KLineFrame {

// GoogleTest finds this by argument-dependent lookup, so it stands in KLineFrame; in the unnamed
// namespace below it would not be found.
void PrintTo(const TFrameText& t, std::ostream* out)
{
    *out << "{\"" << t.Text.toStdString() << "\" at " << t.X << ", " << t.Y << " colour " << t.Color << " slot "
         << t.Slot << "}";
}

namespace {

using KLineFrameTest::TTestChart;

// Ten pixels a character.
int tenEach(const QString& text)
{
    // Counts UTF-16 units, so 日K线 measures 30 and 浦发银行 measures 40.
    return 10 * int(text.size());
}

// Bar i is flat at 10, 11, 12 or 13 by i % 4 and has a volume of 123456 * i, so averages can be
// worked out by hand. The dates merely count up and do not follow the calendar: bar 39 gets
// 20130140.
THisData flatBars(int count, std::uint32_t firstDate = 20130101)
{
    THisData bars;
    for (int i = 0; i < count; ++i) {
        const float price = 10 + float(i % 4);
        bars.push_back(THisDataItem{firstDate + std::uint32_t(i), price, price, price, price, 1, 123456.0F * float(i)});
    }
    return bars;
}

// The first entry holds the lengths of the price averages, the second those of the volume
// averages.
TTechParamSet averages(std::vector<double> price, std::vector<double> volume)
{
    return {TTechParamData{"MA1", "", std::move(price), {}, "D"},
            TTechParamData{"VOLMA", "", std::move(volume), {}, ""}};
}

// 800 x 600, kdmKVT: title band 60..740, K pane from 40, volume pane from 495.
struct TReadOutChart : TTestChart {
    explicit TReadOutChart(const TTechParamSet& sets, int bars = 40, TKLineDisplayMode mode = kdmKVT)
        : TTestChart(800, 600, mode)
    {
        Data.SetTechParamName(sets);
        // Average i gets colour 0x10 + i, so the colour of a read-out tells which slot it came
        // from.
        for (int i = 0; i < KLinePriceMASlots; ++i)
            Data.SetTechColor(i, TColor(0x10 + i));
        Data.SetHisData(flatBars(bars));
    }
};

TEST(KLineTitleTexts, NamePeriodAndExRightsCaption)
{
    TTestChart chart(800, 600);
    chart.CodeName = QStringLiteral("浦发银行");
    chart.Data.IsIndex = false;
    chart.Data.SetUseQuanDate(20130101);
    chart.Data.SetUseQuanMethod(quanForward);

    TKLineTitle title = KLineTitleLayout(chart, tenEach, 12);
    // A QRect built from two points includes both corners, so this box is 74 pixels wide and 13
    // high.
    EXPECT_EQ(title.Box, QRect(QPoint(62, 5), QPoint(135, 17)));
    const TColor caption = chart.Colors.Color_NormalTitleColor;
    // The name starts at 64 and takes 40 pixels, the period follows after a gap of 8 at 112 and
    // takes 30, and the caption joins on at 142. The order of the list counts in the comparison:
    // the period comes first although it stands right of the name.
    const std::vector<TFrameText> expected{{"日K线", 112, 4, caption},
                                           {"浦发银行", 64, 4, chart.Colors.Color_PriceSameColor},
                                           {"(前复权)", 142, 4, caption}};
    EXPECT_EQ(title.Texts, expected);
    EXPECT_EQ(title.End, 60 + 40 + 30 + 4 + 50 - 4);

    // The date and method set above stay in place, so the caption disappears because of IsIndex
    // alone, and the end falls from 180 to 134.
    chart.Data.IsIndex = true;
    title = KLineTitleLayout(chart, tenEach, 12);
    EXPECT_EQ(title.Texts.size(), 2U) << "no caption for an index";
    EXPECT_EQ(title.End, 134);
}

TEST(KLineTitleTexts, ExRightsCaptionsByMethod)
{
    // The method number is the index into this table; 4 and numbers below 0 such as -1 have no
    // caption.
    const std::vector<const char*> captions{"(前复权)", "(后复权)", "(定点前复权)", "(定点后复权)", ""};
    for (int method = 0; method < int(captions.size()); ++method)
        EXPECT_EQ(QuanCaption(method), QString::fromUtf8(captions[method])) << method;
    EXPECT_EQ(QuanCaption(-1), QString());
}

// One flag serves both functions. For an index the volume is divided by 10000 instead of 100, so
// 1234567 reads 123 instead of 12346.
struct MATextCase {
    int length;
    double value;
    bool flag;  // three decimals, or an index
    const char* price;
    const char* volume;
};

class KLineReadOutTexts : public ::testing::TestWithParam<MATextCase> {};

TEST_P(KLineReadOutTexts, PriceAndVolumeAverages)
{
    const MATextCase& c = GetParam();
    EXPECT_EQ(PriceMAText(c.length, c.value, c.flag), QString::fromUtf8(c.price));
    EXPECT_EQ(VolumeMAText(c.length, c.value, c.flag), QString::fromUtf8(c.volume));
}

INSTANTIATE_TEST_SUITE_P(Cases, KLineReadOutTexts,
                         ::testing::Values(MATextCase{5, 10.256, false, "MA5: 10.26", "MA5: 0"},
                                           MATextCase{10, 10.2564, true, "MA10: 10.256", "MA10: 0"},
                                           MATextCase{5, 1234567, false, "MA5: 1234567.00", "MA5: 12346"},
                                           MATextCase{5, 1234567, true, "MA5: 1234567.000", "MA5: 123"},
                                           MATextCase{20, 0, false, "MA20: 0.00", "MA20: 0"}));

TEST(KLineReadOuts, StopBeforeTheTitleBandsRightEdge)
{
    TReadOutChart chart(averages({3, 4, 5, 6, 7, 8, 9}, {}));
    // "MA3: 12.00" and the others are 10 characters: 100 pixels and a gap of 8; the fifth would end at 744.
    const TKLineReadOuts readOuts = ValueReadOuts(chart, 39, 150, tenEach);
    ASSERT_EQ(readOuts.Price.size(), 4U);
    // The first read-out starts 62 pixels after the end of the title, 150 + 62, and the next ones
    // follow 108 apart. EndX is the right edge of the last one kept, 536 + 100.
    const std::vector<int> xs{212, 320, 428, 536};
    for (std::size_t i = 0; i < xs.size(); ++i) {
        EXPECT_EQ(readOuts.Price[i].X, xs[i]);
        EXPECT_EQ(readOuts.Price[i].Y, 3 + 1) << "more than five averages sit one lower";
        EXPECT_EQ(readOuts.Price[i].Color, TColor(0x10 + i));
    }
    // Bars 37 to 39 stand at 11, 12 and 13, which makes an average of 12.
    EXPECT_EQ(readOuts.Price[0].Text, QStringLiteral("MA3: 12.00"));
    EXPECT_EQ(readOuts.EndX, 636);
}

// In the expected endX, 162 is the title's end at 100 plus 62; the rest is the width of the texts
// with 8 pixels between them. It is 0 when nothing is shown.
struct PosCase {
    int pos;
    std::vector<const char*> price;
    int endX;
};

class KLineReadOutBars : public ::testing::TestWithParam<PosCase> {};

// Averages 5, 10 and 20 over 30 bars of 10, 11, 12, 13, 10, ...; the title ends at 100.
TEST_P(KLineReadOutBars, AveragesShorterThanTheBarIndex)
{
    const PosCase& c = GetParam();
    TReadOutChart chart(averages({5, 10, 20}, {}), 30);
    // Only the case for bar 29 sets this flag, which switches the averages to three decimals.
    chart.ISBStock = c.pos == 29;
    const TKLineReadOuts readOuts = ValueReadOuts(chart, c.pos, 100, tenEach);
    std::vector<QString> texts;
    for (const TFrameText& text : readOuts.Price) {
        texts.push_back(text.Text);
        EXPECT_EQ(text.Y, 3);
    }
    std::vector<QString> expected;
    for (const char* text : c.price)
        expected.push_back(QString::fromUtf8(text));
    EXPECT_EQ(texts, expected);
    EXPECT_EQ(readOuts.EndX, c.endX);
}

// A length must be below the bar index: at bar 10, MA5 is the mean of 12, 13, 10, 11 and 12, while
// MA10 is left out. At bar 21 the texts are 100, 110 and 110 wide, which with two gaps makes 336.
// Position 300 lies past the 30 bars and gives the averages of the last one.
INSTANTIATE_TEST_SUITE_P(Cases, KLineReadOutBars,
                         ::testing::Values(PosCase{10, {"MA5: 11.60"}, 162 + 100},
                                           PosCase{21, {"MA5: 11.40", "MA10: 11.30", "MA20: 11.50"}, 162 + 336},
                                           PosCase{29, {"MA5: 11.400", "MA10: 11.300", "MA20: 11.500"}, 162 + 366},
                                           PosCase{0, {}, 0},
                                           PosCase{300, {"MA5: 11.40", "MA10: 11.30", "MA20: 11.50"}, 162 + 336}));

TEST(KLineReadOuts, VolumeAveragesAboveTheVolumePane)
{
    for (const bool index : {true, false}) {
        TReadOutChart chart(averages({5}, {5, 10, 20}));
        chart.Data.IsIndex = index;
        const TKLineReadOuts readOuts = ValueReadOuts(chart, 39, 100, tenEach);
        ASSERT_EQ(readOuts.Volume.size(), 3U);
        // The average of the last five volumes is 123456 * 37.
        const double average = 123456.0 * 37;
        // The row 482 is 13 pixels above the top of the volume pane at 495.
        EXPECT_EQ(readOuts.Volume[0], (TFrameText{VolumeMAText(5, average, index), 62, 482, TColor(0x10), 0}));
        // The average is 4567872: over 10000 it rounds to 457 for an index, over 100 to 45679
        // otherwise.
        EXPECT_EQ(readOuts.Volume[0].Text, index ? QStringLiteral("MA5: 457") : QStringLiteral("MA5: 45679"));
        // The third text stands at 62 + 2 * 100 for short and long texts alike, so these columns
        // are fixed, unlike those of the price averages.
        EXPECT_EQ(readOuts.Volume[2].X, 262);
    }
}

struct ReadOutModeCase {
    TKLineDisplayMode mode;
    bool price;
    bool volume;
};

class KLineReadOutModes : public ::testing::TestWithParam<ReadOutModeCase> {};

TEST_P(KLineReadOutModes, ShowTheAveragesOfThePanesShown)
{
    const ReadOutModeCase& c = GetParam();
    TReadOutChart chart(averages({5}, {5}), 40, c.mode);
    const TKLineReadOuts readOuts = ValueReadOuts(chart, 39, 100, tenEach);
    EXPECT_EQ(!readOuts.Price.empty(), c.price);
    EXPECT_EQ(!readOuts.Volume.empty(), c.volume);
}

// kdmK has a K pane and still shows no price averages, while kdmKT does.
INSTANTIATE_TEST_SUITE_P(Modes, KLineReadOutModes,
                         ::testing::Values(ReadOutModeCase{kdmKVT, true, true}, ReadOutModeCase{kdmKV, true, true},
                                           ReadOutModeCase{kdmK, false, false}, ReadOutModeCase{kdmKT, true, false},
                                           ReadOutModeCase{kdmT, false, false}, ReadOutModeCase{kdmV, false, true}));

TEST(KLineReadOuts, NothingWithoutBars)
{
    TReadOutChart chart(averages({5}, {5}), 0);
    const TKLineReadOuts readOuts = ValueReadOuts(chart, 3, 100, tenEach);
    EXPECT_TRUE(readOuts.Price.empty());
    EXPECT_TRUE(readOuts.Volume.empty());
    EXPECT_EQ(readOuts.EndX, 0);
}

struct SpanCase {
    THistoryPeriod period;
    std::vector<std::uint32_t> dates;  // first and last of the window
    int count;
    const char* text;
};

class KLineDateSpanTexts : public ::testing::TestWithParam<SpanCase> {};

TEST_P(KLineDateSpanTexts, DatesOrTimesAndTheWindowsLength)
{
    const SpanCase& c = GetParam();
    TKLineData data;
    data.SetPeriod(c.period);
    // The window below covers the whole list, so only its first and last bars need meaningful
    // dates.
    data.HisData = flatBars(c.count);
    data.HisData.front().Date = c.dates.front();
    data.HisData.back().Date = c.dates.back();
    data.View.KLineLen = c.count;
    data.View.ViewStartPos = 0;
    data.View.ViewEndPos = c.count - 1;
    EXPECT_EQ(DateSpanText(data), QString::fromUtf8(c.text));
}

// Minute bars pack month, day, hour and minute into the date: 9030935 is 3 September, 9:35. Their
// text shows only the times, padded with a space instead of a zero, and the length in minutes: 100
// bars of 5 make 500. A date of 0 leaves its side blank, and hpCustom gives no text.
INSTANTIATE_TEST_SUITE_P(
    Periods, KLineDateSpanTexts,
    ::testing::Values(SpanCase{hpDay, {20130801, 20130905}, 25, "2013/08/01-2013/09/05(25日)"},
                      SpanCase{hpWeek, {20130802, 20131227}, 22, "2013/08/02-2013/12/27(22周)"},
                      SpanCase{hpMonth, {20120131, 20131231}, 24, "2012/01/31-2013/12/31(24月)"},
                      SpanCase{hpDay, {0, 20130905}, 25, "-2013/09/05(25日)"},
                      SpanCase{hpMin5, {9030935, 9051500}, 100, " 9:35-15: 0(500分钟)"},
                      SpanCase{hpMin15, {9031000, 9051500}, 16, "10: 0-15: 0(240分钟)"},
                      SpanCase{hpMin60, {9031030, 9051500}, 12, "10:30-15: 0(720分钟)"},
                      SpanCase{hpCustom, {20130801, 20130905}, 25, ""}));

TEST(KLineDateSpanText, NothingOutsideTheBars)
{
    TKLineData data;
    data.HisData = flatBars(10);
    // With ten bars the last valid end is 9, so 10 already gives an empty text, as do a negative
    // start, a reversed window and a negative end.
    for (const auto& [start, end] : {std::pair{0, 10}, std::pair{-1, 5}, std::pair{6, 5}, std::pair{0, -1}}) {
        data.View.ViewStartPos = start;
        data.View.ViewEndPos = end;
        EXPECT_EQ(DateSpanText(data), QString()) << start << ".." << end;
    }
}

}  // namespace
}  // namespace ZorControl::KLineFrame

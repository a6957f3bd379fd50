/*
 * Checks the title row that TitleTexts lays out from the chart's state, and what DrawTitle then
 * does with it. Each of the first three tests fills a TTestChart, passes it through titleOf with
 * one fixed font and compares the returned pieces, overlay hit boxes or daily limits without
 * painting. The last test paints instead, and looks at the chart's stored boxes and the pixels of
 * the back buffer.
 */
#include "ZorControl/quote/intraday/frame/detail/MinuteFrame.h"
#include "ZorControl/quote/intraday/frame/MinuteTitleTexts.h"

#include "MinuteTestChart.h"

#include <QFont>
#include <QFontMetrics>

#include <gtest/gtest.h>

namespace ZorControl {
namespace {

using MinuteTest::TTestChart;

QStringList textsOf(const TTitleTexts& title)
{
    QStringList texts;
    for (const TTitlePiece& piece : title.pieces)
        texts << piece.text;
    return texts;
}

// Qt needs a QGuiApplication before a QFont is used. Where the face is not installed Qt
// substitutes another, so text widths can differ between machines and no test expects a fixed one.
TTitleTexts titleOf(const TMinuteData& chart)
{
    return TitleTexts(chart, QFontMetrics(QFont(QStringLiteral("宋体"), 9)));
}

// The name becomes the suffix of the gtest name, so it must be unique and hold only letters,
// digits or underscores. An empty texts means that no title is expected.
struct TitleCase {
    const char* name;
    int days;
    bool hist;
    // The hist and histOther cases differ in this flag alone, and without it the historical day
    // has no text; today and days have their title without it.
    bool overlaySlot0IsMain;
    bool aAndH;
    QStringList texts;
};

class MinuteFrameTitle : public ::testing::TestWithParam<TitleCase> {};

TEST_P(MinuteFrameTitle, NamesTheChart)
{
    const TitleCase& c = GetParam();
    TTestChart chart;
    chart.CodeName = QStringLiteral("浦发银行");
    chart.IsSHCode = true;
    chart.SetMinuteGraphDays(c.days);
    chart.IsHistMinute = c.hist;
    chart.IsAHCode = c.aAndH;
    chart.FMultStock[0] = c.overlaySlot0IsMain ? QStringLiteral("600000") : QString();
    const TTitleTexts title = titleOf(chart);
    EXPECT_EQ(textsOf(title), c.texts);
    // The optional follows hist even when no text is produced: histOther has no pieces but still
    // carries a value.
    EXPECT_EQ(title.infoPos.has_value(), c.hist) << "a historical title empties the overlay boxes";
    if (!title.pieces.empty()) {
        EXPECT_EQ(title.pieces.front().x, 60);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MinuteFrameTitle,
    ::testing::Values(TitleCase{"today", 1, false, false, false, {"浦发银行  分时", " 均线", " 成交量"}},
                      TitleCase{"days", 3, false, false, false, {"最近3日分时", "浦发银行  分时", " 均线", " 成交量"}},
                      TitleCase{"pair", 1, false, false, true, {}},
                      TitleCase{"hist", 1, true, true, false, {"浦发银行  分时"}},
                      TitleCase{"histOther", 1, true, false, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Slots 0 and 2 both hold 600000, which is listed once; 1000002 in slot 3 has no name or range
// filled in and is not listed.
TEST(MinuteFrameTitle, OverlaysListEachSecurityOnceWithItsHitBox)
{
    TTestChart chart;
    chart.IsSHCode = true;
    chart.MultStockMultDays = true;
    chart.InitMultMaxMin();
    // The trailing space of this name is gone from the expected piece, so the title trims it.
    chart.FMultMaxMin[0] = {600000, QStringLiteral("浦发银行 "), 11, 9, 10, false};
    chart.FMultMaxMin[1] = {1000001, QStringLiteral("平安银行"), 12, 10, 11, false};
    chart.FMultStock = {QStringLiteral("600000"), QStringLiteral("1000001"), QStringLiteral("600000"),
                        QStringLiteral("1000002"), {}, {}};
    chart.SetPriceLineColor(1, 0x00FF00);
    chart.MaxMultStock = 9;  // more than the six slots: the slots there are
    const TTitleTexts title = titleOf(chart);

    EXPECT_EQ(textsOf(title), (QStringList{"叠加：", "浦发银行", "平安银行"}));
    EXPECT_EQ(title.pieces[1].color, chart.Color_PriceLine);
    EXPECT_EQ(title.pieces[2].color, TColor(0x00FF00));
    ASSERT_TRUE(title.infoPos);
    ASSERT_EQ(title.infoPos->size(), 2U);
    for (std::size_t i = 0; i < 2; ++i) {
        const TMultStockInfoPosItem& box = (*title.infoPos)[i];
        EXPECT_EQ(box.Left, title.pieces[i + 1].x);
        EXPECT_GT(box.Right, box.Left);
        EXPECT_EQ(box.Top, 25);
    }
    EXPECT_EQ((*title.infoPos)[0].CodeNum, 600000);
    EXPECT_EQ((*title.infoPos)[1].CodeNum, 1000001);
    EXPECT_LE((*title.infoPos)[0].Right, (*title.infoPos)[1].Left);
}

struct LimitCase {
    const char* name;
    QString codeName;
    bool isIndex;
    bool showRiseAndDrop;
    int width;
    std::optional<std::pair<float, float>> prices;
};

class MinuteFrameRiseDrop : public ::testing::TestWithParam<LimitCase> {};

TEST_P(MinuteFrameRiseDrop, ShowsTheDailyLimits)
{
    const LimitCase& c = GetParam();
    TTestChart chart(c.width);
    chart.CodeName = c.codeName;
    chart.IsIndex = c.isIndex;
    chart.ShowRiseAndDrop = c.showRiseAndDrop;
    // With a close of 10, a limit of 10 % gives 11 and 9; the ST name takes 5 %, which gives 10.5
    // and 9.5.
    chart.PreClose = 10;
    const TTitleTexts title = titleOf(chart);
    ASSERT_EQ(title.riseDrop.has_value(), c.prices.has_value());
    if (c.prices) {
        EXPECT_FLOAT_EQ(title.riseDrop->rise, c.prices->first);
        EXPECT_FLOAT_EQ(title.riseDrop->drop, c.prices->second);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MinuteFrameRiseDrop,
    ::testing::Values(LimitCase{"stock", QStringLiteral("浦发银行"), false, true, 800, std::pair{11.0F, 9.0F}},
                      LimitCase{"st", QStringLiteral("*ST东电"), false, true, 800, std::pair{10.5F, 9.5F}},
                      LimitCase{"newListing", QStringLiteral("N浦发"), false, true, 800, std::nullopt},
                      LimitCase{"wideN", QStringLiteral("Ｎ浦发"), false, true, 800, std::nullopt},
                      LimitCase{"pt", QStringLiteral("PT水仙"), false, true, 800, std::nullopt},
                      LimitCase{"index", QStringLiteral("上证指数"), true, true, 800, std::nullopt},
                      LimitCase{"switchedOff", QStringLiteral("浦发银行"), false, false, 800, std::nullopt},
                      LimitCase{"narrow", QStringLiteral("浦发银行"), false, true, 300, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MinuteFrameTitle, DrawTitleReplacesTheOverlayBoxesOnHistoricalDays)
{
    TTestChart chart;
    chart.IsHistMinute = true;
    // A box is planted first, so that an empty list afterwards is the work of DrawTitle.
    chart.MultStockInfoPos = {{600000, 1, 2, 3, 3}};
    chart.draw(DrawTitle);
    EXPECT_TRUE(chart.MultStockInfoPos.empty());
    bool inked = false;
    // Covers x from 60, where a title starts, and the 25 rows above the top of the overlay boxes.
    // Black counts as no ink, so the chart's background colour has to be black.
    for (int x = 60; x < 400 && !inked; ++x)
        for (int y = 0; y < 25 && !inked; ++y)
            inked = chart.at(x, y) != QColor(0, 0, 0);
    EXPECT_FALSE(inked) << "slot 0 does not hold the main code";
}

}  // namespace
}  // namespace ZorControl

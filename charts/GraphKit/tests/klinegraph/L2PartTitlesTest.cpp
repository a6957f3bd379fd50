/*
 * Checks which text runs, positions and colours make up the title rows of the level-2 indicator
 * parts. One fixture fills a TL2RowPane by hand and passes it to BuildL2TitleRow with a
 * fixed-width text measure, so an expected x is a sum of multiples of 7 and small gaps. The other
 * loads day bars into a THistoryGraph, lets Draw lay out the areas and asks the graph for its rows
 * through L2PartTitleRow. The last test gives that graph a canvas and looks for caption-coloured
 * pixels. Fixture state has to be set before row() is called, since the row is built from the
 * values at that moment.
 */
#include "MinuteSeries.h"
#include "klinegraph/HistoryGraph.h"
#include "DataCentreFixture.h"

#include "GraphKit/klinegraph/L2PartTitles.h"

#include "QuoteStore/history/HisData2.h"
#include "ThemeFakes.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace l2parttitlestest {
namespace {

using namespace GraphKit;
using namespace graphkittest;
using namespace ZorControl::TechReadouts;

// The four values differ from each other and from the MA colours in pane(), so comparing a run's
// colour tells which role it was given.
constexpr TColor Normal = 0x101010;
constexpr TColor PriceSame = 0x202020;
constexpr TColor PriceUp = 0x303030;
constexpr TColor PriceDown = 0x404040;

// Texts 7 pixels a character: layouts can be checked without fonts.
int FixedWidth(const QString& text)
{
    // size() counts UTF-16 units and the Chinese characters used here take one each: "大单动向 " with
    // its space is 5 x 7 = 35, "DDY(60,5,10)" is 12 x 7 = 84.
    return 7 * int(text.size());
}
const TMeasure FixedMeasure = FixedWidth;

// Keeps the order of the runs, so a comparison also fixes the order they are emitted in. That
// order is not left to right: a DD caption follows the values although it stands at the left edge.
QStringList Texts(const TTextRuns& runs)
{
    QStringList texts;
    for (const TTextRun& run : runs)
        texts << run.Text;
    return texts;
}

// The K-line graph's rows on an indicator area from x 60 to 600, the parts at
// 287, 349 and 411, the retail line's row at 350; bar 30 of four lines where
// line k holds 1 + k + bar / 100; a level-2 security on day bars with arrows.
struct L2PartRows : ::testing::Test {
    L2PartRows() { setLines(4); }

    // The flags are copied, but Lines points at the fixture's own table: a later edit of lines
    // shows through a pane already built, a later change of level2 or period does not.
    TL2RowPane pane(int layout = ZorControl::TechLayoutDDXYZ) const
    {
        TL2RowPane p;
        p.TechModuleType = layout;
        p.Left = 60;
        p.Right = 600;
        p.PartTops = {287, 349, 411};
        p.LowerHalfRow = 350;
        p.Bar = 30;
        p.Lines = &lines;
        p.Level2 = level2;
        p.Day = period == THistoryPeriod::Day;
        p.Arrows = arrows;
        p.Normal = Normal;
        p.PriceSame = PriceSame;
        p.PriceUp = PriceUp;
        p.PriceDown = PriceDown;
        p.MA = {0x010203, 0x040506, 0x070809};
        // The notice is worked out here from the same level2 and period as the flags above, so the
        // two cannot disagree. It is measured with FixedMeasure too, which makes its centred x
        // predictable.
        p.NotAvailable = L2PartNotAvailable(level2, period, QRect(0, 0, 600, 450), 60, Normal, FixedMeasure);
        return p;
    }
    std::optional<TL2TitleRow> row(const QString& name, int layout = ZorControl::TechLayoutDDXYZ) const
    {
        return BuildL2TitleRow(pane(layout), KLineL2RowStyle, name, FixedMeasure);
    }
    // Refills the lines, so a test that needs special values has to write them after this call.
    void given(bool withLevel2, THistoryPeriod onPeriod, int lineCount)
    {
        level2 = withLevel2;
        period = onPeriod;
        setLines(lineCount);
    }
    void setLines(int count)
    {
        lines.assign(std::size_t(count), ZorControl::TTechLine(60));
        for (int k = 0; k < count; ++k)
            for (int i = 0; i < 60; ++i)
                lines[std::size_t(k)][std::size_t(i)] = 1.0F + float(k) + float(i) / 100;
    }

    ZorControl::TTechValue lines;
    bool level2 = true;
    THistoryPeriod period = THistoryPeriod::Day;
    bool arrows = true;
};

TEST(L2LowerHalfRow, HalfTheIndicatorAreaRoundedPlusTwo)
{
    // Half of 370 - 300 is 35, and 300 + 35 + 2 = 337.
    EXPECT_EQ(L2LowerHalfRow({60, 300, 600, 370}), 337);
    EXPECT_EQ(L2LowerHalfRow({60, 300, 600, 371}), 338) << "35.5 rounds to 36";
}

TEST_F(L2PartRows, EachPartsRowAndBandByLayout)
{
    // DDX sits right on its part top, DDY and DDZ one pixel below theirs (349 + 1, 411 + 1). The
    // retail line takes LowerHalfRow unchanged, which happens to be 350 as well.
    const struct {
        int layout;
        const char* name;
        int y;
    } cases[] = {
        {ZorControl::TechLayoutDDXYZ, "DDX", 287},      {ZorControl::TechLayoutDDXYZ, "DDY", 350},
        {ZorControl::TechLayoutDDXYZ, "DDZ", 412},      {ZorControl::TechLayoutMajorRetail, "主力持仓", 287},
        {ZorControl::TechLayoutMajorRetail, "散户线", 350},
    };
    for (const auto& c : cases) {
        const auto titled = row(QString::fromUtf8(c.name), c.layout);
        ASSERT_TRUE(titled) << c.name;
        // The band starts 2 pixels inside Left and ends at Right: 600 - 62 = 538 wide.
        EXPECT_EQ(titled->Band, QRect(62, c.y, 538, 13)) << c.name;
        EXPECT_FALSE(Texts(titled->Runs).contains(QStringLiteral("指标说明"))) << c.name;
    }
}

TEST_F(L2PartRows, DdTitleAgainstZeroWithArrowsBelowAndLeftOfTheValueEnds)
{
    lines[1][29] = 5;      // falls against the bar before, still above zero
    lines[2][30] = -0.5F;  // below zero
    const auto titled = row(QStringLiteral("DDY"));
    ASSERT_TRUE(titled);
    // After the parameters come four values, each with its arrow, with commas between them, and
    // then the caption: 13 runs, which the indexes below rely on.
    EXPECT_EQ(Texts(titled->Runs),
              (QStringList{QStringLiteral("DDY(60,5,10)"), QStringLiteral("DDY 1.300"), QStringLiteral("↑"),
                           QStringLiteral(","), QStringLiteral("DDY1 2.300"), QStringLiteral("↑"), QStringLiteral(","),
                           QStringLiteral("DDY2 -0.500"), QStringLiteral("↓"), QStringLiteral(","),
                           QStringLiteral("DDY3 4.300"), QStringLiteral("↑"), QStringLiteral("涨跌动因")}));
    const TTextRuns& runs = titled->Runs;
    EXPECT_EQ(runs[0].At, QPoint(62 + 35, 350)) << "after the width of \"大单动向 \"";
    EXPECT_EQ(runs[0].Color, Normal);
    EXPECT_FALSE(runs[0].Underline);
    // The parameters start at 62 + 35 = 97 and are 84 wide, so the first value starts at 189.
    EXPECT_EQ(runs[1].At, QPoint(97 + 84 + 8, 350)) << "8 pixels after the parameters";
    EXPECT_EQ(runs[1].Color, PriceSame);
    // "DDY 1.300" is 9 x 7 = 63 wide and ends at 252, which puts the arrow at 250.
    EXPECT_EQ(runs[2].At, QPoint(189 + 63 - 2, 352)) << "the arrow 2 left and 2 down of the value's end";
    EXPECT_EQ(runs[2].Color, PriceUp);
    EXPECT_EQ(runs[4].At.x(), 250 + 7 + 7 + 4) << "4 pixels after the arrow and its comma";
    // The first value uses PriceSame, so the MA colours begin with the second value.
    EXPECT_EQ(runs[4].Color, 0x010203);
    EXPECT_EQ(runs[8].Color, PriceDown);
    EXPECT_EQ(runs[12].At, QPoint(62, 350));
    EXPECT_EQ(runs[12].Color, PriceSame);
}

TEST_F(L2PartRows, DdTitleWithoutValues)
{
    // Three lines are one short of the four values printed, so they vanish without a notice. A
    // notice appears only when the security or the period rules the indicator out, even if four
    // lines are there.
    const struct {
        bool level2;
        THistoryPeriod period;
        int lines;
        QStringList texts;
    } cases[] = {
        {true, THistoryPeriod::Day, 3, {QStringLiteral("DDX(60,5,10)"), QStringLiteral("大单动向")}},
        {false, THistoryPeriod::Day, 4,
         {QStringLiteral("DDX(60,5,10)"), QStringLiteral("大单动向"), QStringLiteral("大单动向技术指标仅用于上证A股Level2行情")}},
        {true, THistoryPeriod::Week, 4,
         {QStringLiteral("DDX(60,5,10)"), QStringLiteral("大单动向"), QStringLiteral("大单动向技术指标仅适用于日线周期")}},
    };
    for (const auto& c : cases) {
        given(c.level2, c.period, c.lines);
        const auto titled = row(QStringLiteral("DDX"));
        ASSERT_TRUE(titled);
        EXPECT_EQ(Texts(titled->Runs), c.texts) << c.level2 << " " << c.lines;
        EXPECT_EQ(titled->Runs[1].Color, PriceSame);
        if (c.texts.size() == 3) {
            const TTextRun& na = titled->Runs[2];
            // The level-2 notice has 23 characters: 161 wide, so x is 60 + 439 / 2 = 279 with the
            // half dropped.
            EXPECT_EQ(na.At, QPoint(60 + (600 - FixedWidth(na.Text)) / 2, 287 + 24)) << "centred, 24 below";
            EXPECT_EQ(na.Color, Normal);
        }
    }
}

TEST_F(L2PartRows, DdzTitle)
{
    // One value is shown, but two lines are needed before it appears. The caption's colour follows
    // the period and the line count, not the level-2 flag: day bars with two lines give PriceSame
    // even where the notice replaces the value.
    const struct {
        bool level2;
        THistoryPeriod period;
        int lines;
        QStringList texts;
        TColor caption;
    } cases[] = {
        {true, THistoryPeriod::Day, 2, {QStringLiteral(" 1.300"), QStringLiteral("↑"), QStringLiteral("大单差分")}, PriceSame},
        {true, THistoryPeriod::Day, 1, {QStringLiteral("大单差分")}, Normal},
        {true, THistoryPeriod::Week, 2, {QStringLiteral("大单差分"), QStringLiteral("大单差分技术指标仅适用于日线周期")}, Normal},
        {false, THistoryPeriod::Day, 2,
         {QStringLiteral("大单差分"), QStringLiteral("大单差分技术指标仅用于上证A股Level2行情")}, PriceSame},
    };
    for (const auto& c : cases) {
        given(c.level2, c.period, c.lines);
        const auto titled = row(QStringLiteral("DDZ"));
        ASSERT_TRUE(titled);
        const QStringList texts = Texts(titled->Runs);
        EXPECT_EQ(texts, c.texts) << c.level2 << " " << c.lines;
        // The caption is looked up because its index varies: 2 behind a value and its arrow, 0
        // when there is no value.
        const auto caption = texts.indexOf(QStringLiteral("大单差分"));
        ASSERT_GE(caption, 0);
        EXPECT_EQ(titled->Runs[std::size_t(caption)].At, QPoint(62, 412));
        EXPECT_EQ(titled->Runs[std::size_t(caption)].Color, c.caption) << c.level2 << " " << c.lines;
        if (caption == 2) {
            EXPECT_EQ(titled->Runs[0].At, QPoint(62 + 35 + 4, 412)) << "after the width of \"大单差分 \" and 4";
        }
    }
}

TEST_F(L2PartRows, HoldingTitlesAgainstTheBarBefore)
{
    // 1234.6 is above zero but below the 2000 of the bar before, so the down arrow shows that
    // holding titles compare with the previous bar, unlike the DD titles.
    lines[0][30] = 1234.6F;
    lines[0][29] = 2000;
    const struct {
        const char* name;
        QStringList texts;
    } cases[] = {
        {"主力持仓", {QStringLiteral("主力持仓"), QStringLiteral(" 1234.600"), QStringLiteral("↓")}},
        {"散户线", {QStringLiteral("散户线"), QStringLiteral(" 1235"), QStringLiteral("↓")}},
    };
    for (const auto& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        const auto titled = row(name, ZorControl::TechLayoutMajorRetail);
        ASSERT_TRUE(titled);
        EXPECT_EQ(Texts(titled->Runs), c.texts) << c.name;
        EXPECT_EQ(titled->Runs[0].Color, Normal);
        EXPECT_EQ(titled->Runs[1].At.x(), 62 + FixedWidth(name) + 8) << "8 pixels after the name";
    }
    level2 = false;
    const auto titled = row(QStringLiteral("主力持仓"), ZorControl::TechLayoutMajorRetail);
    ASSERT_TRUE(titled);
    // Only the name and the notice remain, so index 1 is the notice below.
    ASSERT_EQ(titled->Runs.size(), 2U);
    EXPECT_EQ(titled->Runs[1].At.y(), 287 + 35) << "the not-available text 35 below";
}

TEST_F(L2PartRows, ArrowsOnlyWithTheGraphsLevel2Flag)
{
    arrows = false;
    const auto titled = row(QStringLiteral("DDX"));
    ASSERT_TRUE(titled);
    const QStringList texts = Texts(titled->Runs);
    EXPECT_FALSE(texts.contains(QStringLiteral("↑")));
    EXPECT_TRUE(texts.contains(QStringLiteral("DDX3 4.300")));
}

TEST_F(L2PartRows, NoTitle)
{
    EXPECT_FALSE(row(QStringLiteral("DDX"), ZorControl::TechLayoutSingle)) << "layout 0";
    // A DD row that is short of lines keeps its parameters and caption, but a holding row without
    // any line gives no title at all.
    lines.clear();
    EXPECT_FALSE(row(QStringLiteral("主力持仓"), ZorControl::TechLayoutMajorRetail)) << "values could show, no line";
    auto atZero = pane();
    atZero.Bar = 0;
    EXPECT_FALSE(BuildL2TitleRow(atZero, KLineL2RowStyle, QStringLiteral("DDX"), FixedMeasure)) << "position 0";
}

// The graph places the rows by its own indicator area, for the bar its value lines read.
struct GraphL2Parts : ::testing::Test {
    // The members, graph included, are already constructed when this body runs. The series is put
    // into the store before SetData is called on the graph.
    GraphL2Parts()
    {
        palettehub::ColorThemeServices.set(theme);
        THisData bars;
        // The dates run on to 20240160; they only ascend and are not calendar days.
        for (int i = 0; i < 60; ++i)
            bars.push_back({std::uint32_t(20240101 + i), 10, 11, 9, 10.5F, 1000, 1000});
        auto series = std::make_shared<QuoteStore::THisData2>();
        series->SetPeriod(THistoryPeriod::Day);
        series->SetDayHisData(bars);
        series->SetDayLoaded(true);
        centre.store->GetStockData(Pufa)->SetHisData2(series);
        graph.IsIndex = false;
        graph.SetBoundsRect(QRect(0, 0, 600, 400));
        graph.SetData();
    }
    ~GraphL2Parts() override { palettehub::ColorThemeServices.reset(); }

    // The default position 1000 lies far beyond the 60 bars, and a title is still expected for it.
    std::optional<TL2TitleRow> row(int layout, const QString& name, int pos = 1000)
    {
        graph.TechModuleType = layout;
        graph.Draw();   // no canvas: the layout only
        return graph.L2PartTitleRow(name, pos, FixedMeasure);
    }

    // Declared before graph, so the centre and params are built first and destroyed after it.
    const DataCentre centre{false};
    std::shared_ptr<themefakes::FakeTheme> theme = std::make_shared<themefakes::FakeTheme>();
    TParamEntries params;
    THistoryGraph graph{params, Pufa};
};

TEST_F(GraphL2Parts, RowsAtThePartTopsOfTheIndicatorArea)
{
    const struct {
        int layout;
        const char* name;
        int part;   // -1 for the lower half
        int below;
    } cases[] = {
        {ZorControl::TechLayoutDDXYZ, "DDX", 0, 0},       {ZorControl::TechLayoutDDXYZ, "DDY", 1, 1},
        {ZorControl::TechLayoutDDXYZ, "DDZ", 2, 1},       {ZorControl::TechLayoutMajorRetail, "主力持仓", 0, 0},
        {ZorControl::TechLayoutMajorRetail, "散户线", -1, 0},
    };
    for (const auto& c : cases) {
        const auto titled = row(c.layout, QString::fromUtf8(c.name));
        ASSERT_TRUE(titled) << c.name;
        // The expected y comes from the graph's own geometry after Draw, not from fixed pixels, so
        // it holds for whatever areas the layout yields.
        const int y = c.part < 0 ? L2LowerHalfRow(graph.Areas.TechRect) : graph.TechTopOfPart3(c.part) + c.below;
        EXPECT_EQ(titled->Band.top(), y) << c.name;
        EXPECT_EQ(titled->Band.left(), graph.Areas.TechRect.Left + 2) << c.name;
        // Without level-2 data: the caption and why no values are shown.
        EXPECT_TRUE(Texts(titled->Runs).last().endsWith(QStringLiteral("技术指标仅用于上证A股Level2行情"))) << c.name;
    }
}

TEST_F(GraphL2Parts, NothingInLayoutZeroNorForPositionZero)
{
    EXPECT_FALSE(row(ZorControl::TechLayoutSingle, QStringLiteral("DDX")));
    EXPECT_FALSE(row(ZorControl::TechLayoutDDXYZ, QStringLiteral("DDX"), 0));
    EXPECT_TRUE(row(ZorControl::TechLayoutDDXYZ, QStringLiteral("DDX"), -5)) << "before the view: the last bar in view";
}

TEST_F(GraphL2Parts, TheDrawingPassWritesThePartTitlesOfASplitArea)
{
    // A colour of its own for PriceSame lets the caption be recognised by counting pixels.
    constexpr TColor Caption = 0x00C0FF;
    theme->colors->colors[QStringLiteral("PriceSame")] = Caption;
    QImage image(600, 400, QImage::Format_RGB32);
    QPainter painter(&image);
    graph.Canvas = &painter;
    // The undivided layout goes first, so no caption pixels from the split pass can be left in the
    // shared image.
    for (const int layout : {ZorControl::TechLayoutSingle, ZorControl::TechLayoutDDXYZ}) {
        graph.TechModuleType = layout;
        graph.Draw();
        const TPixelRect& tech = graph.Areas.TechRect;
        const QRect ddzRow(tech.Left, graph.TechTopOfPart3(2) + 1, tech.Right - tech.Left, 13);
        EXPECT_EQ(CountColor(image, ddzRow, Caption) > 0, layout == ZorControl::TechLayoutDDXYZ) << layout;
    }
    // The painter is local and dies before the fixture's graph, which would otherwise keep a
    // dangling pointer.
    graph.Canvas = nullptr;
}

}  // namespace
}  // namespace l2parttitlestest

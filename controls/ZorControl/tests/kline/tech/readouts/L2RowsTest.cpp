/*
 * Checks the layout of the level-2 large-order panes: the title row with its values and arrows,
 * the text that takes the place of the values, and the links at the right edge. A test builds a
 * TL2Pane, changes its layout, code, period, cursor or lines, calls L2TitleRow, L2IndexNAText or
 * InfoLinks, and compares what comes back. FixedMeasure counts 7 pixels a character, so expected x
 * positions can be worked out by hand. Several checks address runs by index, so the order of the
 * runs in a row is part of what is tested.
 */
#include "ZorControl/kline/tech/readouts/detail/L2Rows.h"

#include "TechPaneFixture.h"

#include <gtest/gtest.h>

namespace ZorControl::TechReadouts {
namespace {

using namespace TechTest;

// Keeps the run order, so one list comparison covers the wording, the number of runs and their
// sequence.
QStringList Texts(const TTextRuns& runs)
{
    QStringList texts;
    for (const TTextRun& run : runs)
        texts << run.Text;
    return texts;
}

// Returns the first run whose whole text matches, or nullptr. The pointer leads into runs, so the
// row has to outlive it.
const TTextRun* Find(const TTextRuns& runs, const QString& text)
{
    for (const TTextRun& run : runs)
        if (run.Text == text)
            return &run;
    return nullptr;
}

// Layout 2 on the 600 x 200 pane with a 16-pixel date strip: thirds of 61,
// rows at 0 (DDX), 62 (DDY) and 123 (DDZ); the cursor on bar 30.
struct TL2Pane : TTestPane {
    TL2Pane(int layout = TechLayoutDDXYZ)
    {
        TechModuleType = layout;
        RectDateHight = 16;
        SetCursorPos(30);
        TechValue = Lines(4, 60);
    }
};

// An empty text stands for a pane where the indicator applies.
struct TNACase {
    bool level2;
    int code;
    int period;
    const char* text;
};

TEST(TechL2Rows, NotAvailableTexts)
{
    // The case without level-2 data on week bars fails both conditions and still expects the
    // single-stock text, so that condition is tested before the period.
    const TNACase cases[] = {
        {true, AShareCode, hpDay, ""},
        {true, BShareCode, hpDay, ""},
        {true, OtherCode, hpDay, "大单动向技术指标只适用于个股分析"},
        {false, AShareCode, hpDay, "大单动向技术指标只适用于个股分析"},
        {false, AShareCode, hpWeek, "大单动向技术指标只适用于个股分析"},
        {true, AShareCode, hpWeek, "大单动向技术指标仅适用于日线周期"},
        {true, BShareCode, hpMin5, "大单动向技术指标仅适用于日线周期"},
    };
    for (const TNACase& c : cases) {
        TL2Pane pane;
        pane.IsNOWL2 = c.level2;
        pane.SetCodeNum(c.code);
        pane.Period = c.period;
        EXPECT_EQ(L2IndexNAText(pane, QStringLiteral("大单动向")), QString::fromUtf8(c.text)) << c.level2 << " " << c.code << " " << c.period;
    }
}

TEST(TechL2Rows, NotAvailableTextIsCentred24PixelsBelowTheDdRow)
{
    struct Case {
        int code;
        int period;
        const char* text;
    } const cases[] = {
        {OtherCode, hpDay, "大单动向技术指标只适用于个股分析"},
        {AShareCode, hpWeek, "大单动向技术指标仅适用于日线周期"},
    };
    for (const Case& c : cases) {
        TL2Pane pane;
        pane.SetCodeNum(c.code);
        pane.Period = c.period;
        // The pane keeps its four filled lines here, so missing values can only come from the code
        // or the period.
        const auto row = L2TitleRow(pane, QStringLiteral("DDX"), FixedMeasure);
        ASSERT_TRUE(row);
        const TTextRun* na = Find(row->Runs, QString::fromUtf8(c.text));
        ASSERT_TRUE(na) << c.text;
        // Both texts have 16 characters, 112 pixels, which puts them at x = 244. The DDX row
        // starts at 0, so y = 24 is the offset itself.
        EXPECT_EQ(na->At, QPoint((600 - 7 * 16) / 2, 24));
        EXPECT_EQ(na->Color, pane.Color_Normal);
        EXPECT_FALSE(Find(row->Runs, QStringLiteral("DDX 1.300"))) << "no values where the indicator does not apply";
        EXPECT_TRUE(Find(row->Runs, QStringLiteral("大单动向")));
        EXPECT_TRUE(Find(row->Runs, QStringLiteral("指标说明")));
    }
}

TEST(TechL2Rows, DdRowWithValuesAndArrows)
{
    TL2Pane pane;
    // The arrow compares the cursor bar with the bar before it: 3.300 at bar 30 against 5 at bar
    // 29 points down.
    pane.TechValue[2][29] = 5;  // line 2 falls at the cursor bar
    pane.TechValue[3][29] = 4.30F;  // line 3 stays
    const auto row = L2TitleRow(pane, QStringLiteral("DDY"), FixedMeasure);
    ASSERT_TRUE(row);
    // The band runs from 2 pixels right of the axis to the pane's right edge: 62 + 538 = 600.
    EXPECT_EQ(row->Band, QRect(62, 62, 538, 13));
    EXPECT_EQ(Texts(row->Runs), (QStringList{QStringLiteral("DDY("), QStringLiteral("60"), QStringLiteral(",5,10)"), QStringLiteral("DDY 1.300"), QStringLiteral("↑"), QStringLiteral(","),
                                             QStringLiteral("DDY1 2.300"), QStringLiteral("↑"), QStringLiteral(","), QStringLiteral("DDY2 3.300"), QStringLiteral("↓"), QStringLiteral(","),
                                             QStringLiteral("DDY3 4.300"), QStringLiteral("涨跌动因"), QStringLiteral("指标说明")}));
    // The parameters after a gap as wide as "大单动向 " (5 characters), the 60 underlined.
    EXPECT_EQ(row->Runs[0].At, QPoint(62 + 35, 62));
    EXPECT_TRUE(row->Runs[1].Underline);
    EXPECT_EQ(row->Runs[4].Color, pane.Color_PriceUp);
    EXPECT_EQ(row->Runs[10].Color, pane.Color_PriceDown);
    EXPECT_EQ(row->Runs[13].At, QPoint(62, 62)) << "the label at the row's start";
    EXPECT_EQ(row->Runs[14].At, QPoint(600 - 4 - 28, 62)) << "the link ends 4 pixels inside";
}

TEST(TechL2Rows, DdRowWithFewerThanFourLinesHasNoValues)
{
    TL2Pane pane;
    // One line short of four drops all the values, not just the last one; the parameters, label
    // and link stay.
    pane.TechValue = TTestPane::Lines(3, 60);
    const auto row = L2TitleRow(pane, QStringLiteral("DDX"), FixedMeasure);
    ASSERT_TRUE(row);
    EXPECT_EQ(Texts(row->Runs), (QStringList{QStringLiteral("DDX("), QStringLiteral("60"), QStringLiteral(",5,10)"), QStringLiteral("大单动向"), QStringLiteral("指标说明")}));
}

TEST(TechL2Rows, DdzRow)
{
    struct Case {
        int period;
        int lines;
        QStringList texts;
    } const cases[] = {
        {hpDay, 2, {QStringLiteral("DDZ"), QStringLiteral(" 1.300"), QStringLiteral("↑"), QStringLiteral("大单差分"), QStringLiteral("指标说明")}},
        {hpDay, 1, {QStringLiteral("DDZ"), QStringLiteral("大单差分"), QStringLiteral("指标说明")}},
        {hpWeek, 2, {QStringLiteral("DDZ"), QStringLiteral("大单差分"), QStringLiteral("大单差分技术指标仅适用于日线周期"), QStringLiteral("指标说明")}},
    };
    for (const Case& c : cases) {
        TL2Pane pane;
        pane.Period = c.period;
        pane.TechValue = TTestPane::Lines(c.lines, 60);
        const auto row = L2TitleRow(pane, QStringLiteral("DDZ"), FixedMeasure);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->Band.top(), 123);
        EXPECT_EQ(Texts(row->Runs), c.texts) << c.period << " " << c.lines;
        EXPECT_EQ(row->Runs[0].At, QPoint(62 + 35, 123)) << "after a gap as wide as \"大单差分 \"";
    }
}

TEST(TechL2Rows, HoldingRows)
{
    // The name and the link come first in these rows, so run 2 is either the value or the
    // not-available text.
    struct Case {
        const char* name;
        int code;
        int period;
        int y;
        QStringList texts;
    } const cases[] = {
        {"主力持仓", AShareCode, hpDay, 0, {QStringLiteral("主力持仓"), QStringLiteral("指标说明"), QStringLiteral(" 1.300"), QStringLiteral("↑")}},
        // The lower half's row: Round((200 - 12) / 2) - 1.
        {"散户线", AShareCode, hpDay, 93, {QStringLiteral("散户线"), QStringLiteral("指标说明"), QStringLiteral(" 1.300"), QStringLiteral("↑")}},
        {"散户线", OtherCode, hpDay, 93, {QStringLiteral("散户线"), QStringLiteral("指标说明"), QStringLiteral("散户线技术指标只适用于个股分析")}},
        {"主力持仓", AShareCode, hpMonth, 0, {QStringLiteral("主力持仓"), QStringLiteral("指标说明"), QStringLiteral("主力持仓技术指标仅适用于日线周期")}},
    };
    for (const Case& c : cases) {
        TL2Pane pane(TechLayoutMajorRetail);
        pane.SetCodeNum(c.code);
        pane.Period = c.period;
        const auto row = L2TitleRow(pane, QString::fromUtf8(c.name), FixedMeasure);
        ASSERT_TRUE(row) << c.name;
        // Both rows have the same width and height; only the top differs, 0 for the upper one and
        // 94 - 1 = 93 for the lower one.
        EXPECT_EQ(row->Band, QRect(62, c.y, 538, 11));
        EXPECT_EQ(Texts(row->Runs), c.texts) << c.name << " " << c.code << " " << c.period;
        // Run 2 is placed by a different rule in each case. A value follows the name on the same
        // row, at 62 + 28 + 8 = 98 for four characters and at 91 for three; the text drops to y =
        // 35 or 128.
        if (c.texts.size() == 4 && c.texts[2] == QStringLiteral(" 1.300"))
            EXPECT_EQ(row->Runs[2].At.x(), 62 + 7 * int(QString::fromUtf8(c.name).size()) + 8) << "8 pixels after the name";
        else
            EXPECT_EQ(row->Runs[2].At.y(), c.y + 35) << "the not-available text 35 pixels below";
    }
}

TEST(TechL2Rows, NoRow)
{
    TL2Pane single(TechLayoutSingle);
    EXPECT_FALSE(L2TitleRow(single, QStringLiteral("DDX"), FixedMeasure)) << "layout 0";
    TL2Pane noCursor;
    // Position 0 counts as no cursor, although the lines do hold a value at bar 0.
    noCursor.SetCursorPos(0);
    EXPECT_FALSE(L2TitleRow(noCursor, QStringLiteral("DDX"), FixedMeasure)) << "cursor bar 0";
    TL2Pane empty(TechLayoutMajorRetail);
    empty.TechValue.clear();
    EXPECT_FALSE(L2TitleRow(empty, QStringLiteral("主力持仓"), FixedMeasure)) << "level-2 day chart without values";
    // Only the period changes. The not-available text needs no values, so the row comes back even
    // with TechValue empty.
    empty.Period = hpWeek;
    EXPECT_TRUE(L2TitleRow(empty, QStringLiteral("主力持仓"), FixedMeasure)) << "its not-available text";
}

TEST(TechL2Rows, InfoLinksByLayout)
{
    // Reduces the links to comparable pairs, in the order InfoLinks returns them, which the checks
    // below expect to be from top to bottom.
    const auto rects = [](int layout) {
        TL2Pane pane(layout);
        std::vector<std::pair<QRect, QString>> links;
        for (const TInfoLink& link : InfoLinks(pane, FixedMeasure))
            links.emplace_back(link.Rect, link.Name);
        return links;
    };
    // From 600 - 28 - 4 to 598, 14 high.
    const auto at = [](int top, const char* name) { return std::pair{QRect(568, top, 30, 14), QString::fromLatin1(name)}; };
    EXPECT_TRUE(rects(TechLayoutSingle).empty());
    EXPECT_EQ(rects(TechLayoutMajorRetail), (std::vector{at(0, "mainhold"), at(96, "retailLine")}));
    EXPECT_EQ(rects(TechLayoutDDXYZ), (std::vector{at(0, "DDX"), at(62, "DDY"), at(123, "DDZ")}));
}

}  // namespace
}  // namespace ZorControl::TechReadouts

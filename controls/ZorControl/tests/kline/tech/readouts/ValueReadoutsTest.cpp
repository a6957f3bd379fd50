/*
 * Checks the texts written along the top of an indicator pane: the values at a bar, the parameter
 * title at the right edge and the linkage names. A test gives a TTestPane an entry and lines with
 * predictable values, then compares the runs by position, text and sometimes colour. Read-outs
 * grow from the left and the title ends at the right, so one test measures with a real font to see
 * that they stay apart. ValueReadoutRuns gets its bar as an argument, whereas LinkageRuns takes it
 * from the pane's cursor.
 */
#include "ZorControl/kline/tech/readouts/detail/ValueReadouts.h"

#include "TechPaneFixture.h"
#include "TestFont.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

namespace ZorControl::TechReadouts {
namespace {

using TechTest::FixedMeasure;
using TechTest::TTestPane;

// Only x is given, because ExpectRuns requires y = 0 for every run.
struct TPlaced {
    int x;
    const char* text;
};

void ExpectRuns(const TTextRuns& runs, const std::vector<TPlaced>& expected, const char* what)
{
    // A size mismatch leaves this helper before the loop can index past the shorter list. It does
    // not stop the calling test, so what has to name the case.
    ASSERT_EQ(runs.size(), expected.size()) << what;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].At, QPoint(expected[i].x, 0)) << what << " run " << i;
        EXPECT_EQ(runs[i].Text, QString::fromUtf8(expected[i].text)) << what << " run " << i;
    }
}

struct TReadoutCase {
    const char* what;
    const char* name;
    std::vector<double> values;
    std::vector<const char*> labels;
    int lines;
    float base;
    int pos;
    std::vector<TPlaced> runs;
};

// The pane's axis is at 60: columns start at 62 and stop right of 600 - 120.
const TReadoutCase kReadoutCases[] = {
    {"three lines, 100 apart", "MACD", {12, 26, 9}, {"DIF", "DEA", "MACD"}, 3, 1, 40,
     {{62, "DIF: 1.40"}, {162, "DEA: 2.40"}, {262, "MACD: 3.40"}}},
    {"in the warm-up", "MACD", {12, 26, 9}, {"DIF", "DEA", "MACD"}, 3, 1, 34, {}},
    {"MACD with two values has no warm-up", "MACD", {12, 26}, {"DIF"}, 1, 1, 1, {{62, "DIF: 1.01"}}},
    {"bar 0 writes nothing", "KDJ", {}, {"K"}, 1, 1, 0, {}},
    {"past the view window: its last bar", "KDJ", {}, {"K"}, 1, 1, 99, {{62, "K: 1.59"}}},
    {"more labels than lines", "KDJ", {9}, {"K", "D", "J"}, 2, 1, 20, {{62, "K: 1.20"}, {162, "D: 2.20"}}},
    {"after a text wider than 100: 20 more", "RSI", {6}, {"ABCDEFGHIJKLM", "B", "C"}, 3, 1, 10,
     {{62, "ABCDEFGHIJKLM: 1.10"}, {182, "B: 2.10"}, {262, "C: 3.10"}}},
    {"TAPI columns 120 apart", "TAPI", {6}, {"A", "B"}, 2, 1, 10, {{62, "A: 1.10"}, {182, "B: 2.10"}}},
    {"eight labels: 85 apart, none right of 480", "CR", {1}, {"A", "B", "C", "D", "E", "F", "G", "H"}, 8, 1, 10,
     {{62, "A: 1.10"}, {147, "B: 2.10"}, {232, "C: 3.10"}, {317, "D: 4.10"}, {402, "E: 5.10"}}},
    {"large-order share in 亿", "大单占比", {5}, {"占比"}, 1, 2.5e9F, 10, {{62, "占比: 2.50亿"}}},
    {"large-order share in 万", "大单占比", {5}, {"占比"}, 1, 50000, 10, {{62, "占比: 0.50万"}}},
    {"large-order share in tenths", "大单占比", {5}, {"占比"}, 1, 123, 10, {{62, "占比: 12.31"}}},
    {"large-order difference in 万", "大单量差", {5}, {"量差"}, 1, -60000, 10, {{62, "量差: -0.60万"}}},
    {"momentum: its name, then label i with line i + 1", "大单动能", {5, 10, 20, 30}, {"M1", "M2", "M3"}, 4, 1, 30,
     {{62, "大单动能: 1.30"}, {162, "M1: 2.30"}, {262, "M2: 3.30"}, {362, "M3: 4.30"}}},
    {"momentum with fewer lines than labels", "大单动能", {5}, {"M1", "M2", "M3"}, 2, 1, 30, {{62, "大单动能: 1.30"}}},
};

class ValueReadoutCases : public testing::TestWithParam<TReadoutCase> {};

TEST_P(ValueReadoutCases, TextsAndColumns)
{
    const TReadoutCase& c = GetParam();
    TTestPane pane;
    std::vector<QString> labels;
    for (const char* label : c.labels)
        labels.push_back(QString::fromUtf8(label));
    // The entry also selects the indicator by name, so it has to be set before the read-outs are
    // asked for.
    pane.Entry(QString::fromUtf8(c.name), c.values, labels);
    pane.TechValue = TTestPane::Lines(c.lines, 60, c.base);
    ExpectRuns(ValueReadoutRuns(pane, c.pos, FixedMeasure), c.runs, c.what);
}

INSTANTIATE_TEST_SUITE_P(TechReadouts, ValueReadoutCases, testing::ValuesIn(kReadoutCases));

TEST(TechValueReadouts, ColoursFollowTheLines)
{
    TTestPane pane;
    pane.Entry(QStringLiteral("大单动能"), {5}, {QStringLiteral("M1")});
    pane.TechValue = TTestPane::Lines(2, 60);
    pane.SetTechColor(0, 0x111111);
    pane.SetTechColor(1, 0x222222);
    const TTextRuns runs = ValueReadoutRuns(pane, 30, FixedMeasure);
    ASSERT_EQ(runs.size(), 2U);
    EXPECT_EQ(runs[0].Color, 0x111111U);
    EXPECT_EQ(runs[1].Color, 0x222222U);
}

TEST(TechValueReadouts, NothingWhileNotAvailableOrWithoutValuesOrEntry)
{
    TTestPane pane;
    pane.Entry(QStringLiteral("KDJ"), {9}, {QStringLiteral("K")});
    pane.TechValue = TTestPane::Lines(1, 60);
    // Each step breaks one condition and restores the one before, so every empty result has a
    // single cause.
    pane.SetTechNA(true);
    EXPECT_TRUE(ValueReadoutRuns(pane, 20, FixedMeasure).empty()) << "not available";
    pane.SetTechNA(false);
    pane.TechValue = {TTechLine{}};
    EXPECT_TRUE(ValueReadoutRuns(pane, 20, FixedMeasure).empty()) << "empty line 0";
    // Ten values end before bar 20, so the length has to be compared with the bar before the line
    // is read.
    pane.TechValue = TTestPane::Lines(1, 10);
    EXPECT_TRUE(ValueReadoutRuns(pane, 20, FixedMeasure).empty()) << "line shorter than the bar";
    pane.SetTechName(QStringLiteral("WHATEVER"));
    pane.TechValue = TTestPane::Lines(1, 60);
    EXPECT_TRUE(ValueReadoutRuns(pane, 20, FixedMeasure).empty()) << "name outside the set";
}

TEST(TechValueReadouts, IciWritesItsLabelAndTheRoundedValue)
{
    TTestPane pane;
    // No entry is set up: ICI is handled by its name alone and needs no parameters or labels.
    pane.SetTechName(QStringLiteral("ICI"));
    pane.TechValue = TTestPane::Lines(1, 60, 62.5F);
    pane.Color_DatesColor = 0x010101;
    pane.Color_MA0 = 0x020202;
    const QString label = QStringLiteral("ICI(投资者信心指数)：");
    const TTextRuns runs = ValueReadoutRuns(pane, 0 + 1, FixedMeasure);  // 62.51
    ASSERT_EQ(runs.size(), 2U);
    EXPECT_EQ(runs[0], (TTextRun{QPoint(62, 0), label, 0x010101}));
    // The value starts where the label ends, 62 + 13 x 7 = 153, not at a fixed column, and 62.51
    // is rounded to a whole number.
    EXPECT_EQ(runs[1], (TTextRun{QPoint(62 + 7 * int(label.size()), 0), QStringLiteral("63"), 0x020202}));
    // With one value in the line, bar 5 has none, but the label is still written.
    pane.TechValue = TTestPane::Lines(1, 1);
    EXPECT_EQ(ValueReadoutRuns(pane, 5, FixedMeasure).size(), 1U) << "the label without a value";
}

TEST(TechValueReadouts, TitleWithParametersEndsAtTheRightEdge)
{
    TTestPane pane;
    pane.Entry(QStringLiteral("MACD"), {12, 26, 9}, {});
    pane.TechParamSet[0].FullName = QStringLiteral("MACD指标");
    pane.Color_TechLabel = 0x030303;
    const QString title = QStringLiteral("MACD指标: (12,26,9)");
    // The title has 17 characters, 119 pixels, so it starts at 480.
    EXPECT_EQ(ParamTitleRuns(pane, FixedMeasure),
              (TTextRuns{{QPoint(599 - 7 * int(title.size()), 0), title, 0x030303}}));
    // This name takes no parameter title, even though its entry has a value.
    pane.Entry(QStringLiteral("操盘线"), {1}, {});
    EXPECT_TRUE(ParamTitleRuns(pane, FixedMeasure).empty());
}

// Measured in the read-out font (9 points, 12 pixels): in panes down to the
// narrowest the window gives them, every read-out and the parameter title
// stay inside the pane and apart.
TEST(TechValueReadouts, ReadoutsStopBeforeTheTitle)
{
    const QFontMetrics metrics(testsupport::testFont(12));
    // The lambda refers to metrics, which therefore has to live as long as measure is used.
    const TMeasure measure = [&](const QString& text) { return metrics.horizontalAdvance(text); };
    for (const int width : {600, 450, 400, 330}) {
        TTestPane pane;
        pane.PaneRect = {0, 0, width, 200};
        pane.Entry(QStringLiteral("BOLL"), {20, 2}, {QStringLiteral("MID"), QStringLiteral("UPPER"), QStringLiteral("LOWER")});
        pane.TechParamSet[0].FullName = QStringLiteral("BOLL布林线");
        pane.TechValue = TTestPane::Lines(3, 60, 1234.5F);
        // Bar 40 equals the warm-up that a BOLL value of 20 gives, and read-outs are expected
        // there, so the warm-up bar itself already counts.
        TTextRuns runs = ValueReadoutRuns(pane, 40, measure);
        EXPECT_FALSE(runs.empty()) << width;
        const TTextRuns title = ParamTitleRuns(pane, measure);
        // The title joins the read-outs before the boxes are built, so boxes and runs share their
        // indices and the title is compared with every read-out.
        runs.insert(runs.end(), title.begin(), title.end());
        std::vector<QRect> boxes;
        for (const TTextRun& run : runs)
            boxes.emplace_back(run.At, QSize(measure(run.Text), metrics.height()));
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_GE(boxes[i].left(), 0) << width << ' ' << runs[i].Text.toStdString();
            EXPECT_LE(boxes[i].right(), width) << width << ' ' << runs[i].Text.toStdString();
            for (std::size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_FALSE(boxes[i].intersects(boxes[j]))
                    << width << ' ' << runs[i].Text.toStdString() << " / " << runs[j].Text.toStdString();
        }
    }
}

TEST(TechValueReadouts, LinkageNamesAtTheCursorBar)
{
    // The first text is 49 pixels wide and starts at 599 - 49 = 550. The second has 10 characters,
    // 70 pixels, so it starts at 550 - 13 - 70 = 467.
    struct Case {
        int cursor;
        int lines;
        int length;
        std::vector<TPlaced> runs;
    } const cases[] = {
        // Both end at 599; the second 13 pixels left of the first (7 characters).
        {30, 2, 60, {{550, "恒生指数+1%"}, {467, "道琼斯工业指数-2%"}}},
        {70, 2, 60, {{550, "恒生指数+1%"}, {467, "道琼斯工业指数-2%"}}},  // kept in the view
        {30, 2, 20, {}},                                                   // lines end before the bar
        {0, 2, 60, {}},                                                    // no cursor bar
        {30, 1, 60, {}},                                                   // one line
    };
    for (const Case& c : cases) {
        TTestPane pane;
        // The linkage texts come from the two strings set below, not from the lines. The lines
        // only decide whether anything is written: two are needed, both reaching the cursor bar.
        pane.SetTechName(QStringLiteral("联动系数"));
        pane.GWWLDHengVal = QStringLiteral("+1%");
        pane.GWWLDDaoVal = QStringLiteral("-2%");
        pane.SetCursorPos(c.cursor);
        pane.TechValue = TTestPane::Lines(c.lines, c.length);
        ExpectRuns(LinkageRuns(pane, FixedMeasure), c.runs, "linkage");
    }
}

TEST(TechValueReadouts, CursorBarStaysInTheViewWindow)
{
    // A cursor outside the window goes to its last bar on either side: 5 lies left of 10 and still
    // gives 50, not 10.
    struct Case {
        int start, end, cursor, bar;
    } const cases[] = {{10, 50, 30, 30}, {10, 50, 5, 50}, {10, 50, 70, 50}, {0, 50, 0, 0}};
    for (const Case& c : cases) {
        TTestPane pane;
        pane.ViewStartPos = c.start;
        pane.ViewEndPos = c.end;
        pane.SetCursorPos(c.cursor);
        EXPECT_EQ(CursorBar(pane), c.bar) << c.cursor;
    }
}

}  // namespace
}  // namespace ZorControl::TechReadouts

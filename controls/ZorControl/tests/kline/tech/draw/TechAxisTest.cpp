/*
 * Checks the value axis beside an indicator pane: the label texts, their positions and the painted
 * grid. AxisLabels turns the pane's MaxTech and MinTech and an attribute string into labels, which
 * most tests read without painting. The attribute selects both the number format and the set of
 * labels, and for the holding attributes the layout also moves them. The last test calls
 * DrawTechCoor on a bitmap of its own and reads pixels.
 */
#include "ZorControl/kline/tech/draw/TechAxis.h"

#include "TechPaneFixture.h"

#include <QPainter>

namespace ZorControl::TechDraw {
namespace {

// The axis of the fixture's pane: h = 200 - 16 - 12 = 172, L0 = 60.
class TechAxis : public TechPaneFixture {
protected:
    // The labels are asked for without a redraw, so the pane rectangle has to be set by hand.
    TechAxis() { pane.PaneRect = {0, 0, Width, Height}; }

    QStringList texts(const QString& attr) const
    {
        QStringList result;
        for (const TAxisLabel& label : AxisLabels(pane, attr))
            result << label.Text;
        return result;
    }
};

struct TLabelCase {
    // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    const char* attr;
    float maxValue;
    float minValue;
    QStringList texts;
};

class TechAxisLabels : public TechAxis, public testing::WithParamInterface<TLabelCase> {};

TEST_P(TechAxisLabels, ReadAsTheScaleWrites)
{
    const TLabelCase& c = GetParam();
    pane.MaxTech = c.maxValue;
    pane.MinTech = c.minValue;
    EXPECT_EQ(texts(QString::fromLatin1(c.attr)), c.texts);
}

// The plain formats divide the range in thirds: 90 to 0.004 gives 90, 60, 30 and the minimum,
// written 0.00. One unit serves all labels of an axis: 100000 reads 100000.00 as the maximum but
// 1.00万 under a maximum of 250000. In integers halves round up, so 2.5 and 1.5 become 3万 and 2万.
// The "p" labels are fixed and appear even for an empty range, whereas "p100" needs a real one.
INSTANTIATE_TEST_SUITE_P(
    TechAxis, TechAxisLabels,
    testing::Values(
        TLabelCase{"PlainEndsWithMin", "f", 90, 0.004F, {"90.00", "60.00", "30.00", "0.00"}},
        TLabelCase{"EmptyAttributeIsF", "", 3, 0, {"3.00", "2.00", "1.00", "0.00"}},
        TLabelCase{"IntegersForD", "d", 90, -30, {"90", "50", "10", "-30"}},
        TLabelCase{"HundredThousandIsStillPlain", "f", 100000, 40000, {"100000.00", "80000.00", "60000.00", "40000.00"}},
        TLabelCase{"WanDividesByHundredThousand", "f", 250000, 100000, {"2.50万", "2.00万", "1.50万", "1.00万"}},
        TLabelCase{"WanInIntegers", "d", 250000, 100000, {"3万", "2万", "2万", "1万"}},
        TLabelCase{"YiFromHundredMillion", "f", 100000000, 0, {"1.00亿", "0.67亿", "0.33亿", "0.00亿"}},
        TLabelCase{"YiAbove", "f", 300000000, 0, {"3.00亿", "2.00亿", "1.00亿", "0.00亿"}},
        TLabelCase{"NoLabelsForAnEmptyRange", "f", 5, 5, {}},
        TLabelCase{"NoLabelsForAnInvertedRange", "f", 1, 5, {}},
        TLabelCase{"Percent", "p", 0, 0, {"100", "80", "50", "20"}},
        TLabelCase{"PercentWithoutHundred", "-p", 0, 0, {"80", "50", "20"}},
        TLabelCase{"PlusMinusHundred", "p100", 200, -200, {"100", "0", "-100"}},
        TLabelCase{"PlusMinusHundredNeedsARange", "p100", 1, 1, {}},
        TLabelCase{"Linkage", "out_market", 1, -1, {"1", "0.0", "-1"}},
        TLabelCase{"MajorHold", "major_hold", 10, 2, {"10.00", "6.00", "2.00"}},
        TLabelCase{"RetailHold", "person_hold", 10, 2, {"10", "6", "2"}},
        TLabelCase{"InvestIndexHasNone", "invest_index", 10, 2, {}},
        TLabelCase{"OthersHaveNone", "x", 10, 2, {}}),
    [](const testing::TestParamInfo<TLabelCase>& info) { return info.param.name; });

TEST_F(TechAxis, ThirdsLabelsSitAboveTheirLines)
{
    // The lines lie at 12, 69, 127 and 184. The first label stays just above its line, the middle
    // ones move up 7, and the last moves up 15, giving 11, 62, 120 and 169.
    pane.MaxTech = 90;
    pane.MinTech = 0;
    std::vector<std::pair<int, int>> places;
    for (const TAxisLabel& label : AxisLabels(pane, QStringLiteral("f")))
        places.emplace_back(label.Right, label.Top);
    // R.Top + T + Round(k x h / 3) less 1, 7, 7 and 15, right-aligned at L0 - 8.
    EXPECT_EQ(places, (std::vector<std::pair<int, int>>{{52, 11}, {52, 62}, {52, 120}, {52, 169}}));
}

TEST_F(TechAxis, HoldingLabelsFollowTheLayout)
{
    pane.MaxTech = 10;
    pane.MinTech = 2;
    // For major_hold the tops are 12, B / 2 + 10 and B - 12: B = 200 gives 110 and 188, B = 86
    // gives 53 and 74. For person_hold they are a, the middle of a and 184, and 184 - 12: a = 98
    // gives 141 and 172.
    const struct {
        int layout;
        const char* attr;
        std::vector<int> tops;
    } cases[] = {
        {TechLayoutSingle, "major_hold", {12, 110, 188}},      // B = R.Bottom
        {TechLayoutMajorRetail, "major_hold", {12, 53, 74}},  // B = R.Top + Round(h / 2)
        // a = R.Top + T; Min ends on the date strip's line (R.Bottom - D = 184), not across it
        {TechLayoutSingle, "person_hold", {12, 98, 172}},
        {TechLayoutMajorRetail, "person_hold", {98, 141, 172}},  // a = R.Top + Round(h / 2) + T
        {TechLayoutDDXYZ, "person_hold", {98, 141, 172}},
    };
    for (const auto& c : cases) {
        pane.TechModuleType = c.layout;
        std::vector<int> tops;
        for (const TAxisLabel& label : AxisLabels(pane, QString::fromLatin1(c.attr)))
            tops.push_back(label.Top);
        EXPECT_EQ(tops, c.tops) << c.layout << " " << c.attr;
    }
}

TEST_F(TechAxis, DrawsTheThirdsGridAndTicks)
{
    pane.MaxTech = 90;
    pane.MinTech = 0;
    // Set apart from Color_GridColor, so that the grid lines and the ticks can be told from each
    // other.
    pane.Color_GridLineColor = 0x303030;
    pane.Bitmap = QImage(Width, Height, QImage::Format_RGB32);
    pane.Bitmap.fill(Qt::black);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter canvas(&pane.Bitmap);
        DrawTechCoor(canvas, pane, QStringLiteral("f"));
    }
    // Each third has a grid line inside the plot, checked at x 200, and a tick just left of the
    // axis at 60, checked at x 57.
    for (const int y : {12, 12 + 57, 12 + 115}) {
        EXPECT_EQ(at(200, y), rgb(pane.Color_GridLineColor)) << y;
        EXPECT_EQ(at(57, y), rgb(pane.Color_GridColor)) << y;
    }
    EXPECT_EQ(at(0, 100), rgb(pane.Color_GridColor));
    EXPECT_EQ(at(30, 184), rgb(pane.Color_GridColor));
}

}  // namespace
}  // namespace ZorControl::TechDraw

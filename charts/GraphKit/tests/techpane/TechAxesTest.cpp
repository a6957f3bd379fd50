/*
 * Checks the labels and guide lines that TechAxisOf works out from a kind, a value range and the
 * pane's rectangle. Nothing is painted: the result is plain data, compared as text for labels and
 * as y positions for guides.
 */
#include "GraphKit/techpane/TechAxes.h"

#include "techpane/TechPaneFixture.h"

#include <QStringList>

#include <limits>

namespace graphkittest {
namespace {

// The area 60..300 x 20..110 (H = 90); every label ends at x = 56.
class TechAxesTest : public TechPaneTest {
protected:
    TechAxesTest() { pane.Geometry.TechRect = {60, 20, 300, 110}; }

    // Joins the labels as text@top in the order returned, so a changed order fails too. An empty
    // string means no labels.
    QString labels(const QString& kind, float maxValue, float minValue)
    {
        pane.MaxTechValue = maxValue;
        pane.MinTechValue = minValue;
        QStringList texts;
        for (const auto& label : GraphKit::TechAxisOf(pane, kind).Labels) {
            EXPECT_EQ(label.Right, 56) << kind.toStdString();
            texts << QStringLiteral("%1@%2").arg(label.Text).arg(label.Top);
        }
        return texts.join(u' ');
    }
};

TEST_F(TechAxesTest, LabelsByKind)
{
    struct Case {
        const char* kind;
        float max;
        float min;
        const char* labels;
    };
    // For "f" the levels are thirds of the height, 30 pixels apart, and the text starts 4 above
    // its level: 20 - 4 = 16. A maximum of 100000 is still written out, while 250000 is divided by
    // 10000. Kinds are case-sensitive: "F" gives no labels.
    const Case cases[] = {
        {"", 3, 0, "3.00@16 2.00@46 1.00@76 0.00@106"},
        {"f", 3, 0, "3.00@16 2.00@46 1.00@76 0.00@106"},
        {"d", 3, 0, "3@16 2@46 1@76 0@106"},
        {"f", 250000, 0, "25.00万@16 16.67万@46 8.33万@76 0.00万@106"},
        {"f", 100000, 10, "100000.00@16 66670.00@46 33340.00@76 10.00@106"},
        {"f", 2.5e8F, 0, "2.50亿@16 1.67亿@46 0.83亿@76 0.00亿@106"},
        {"f", 5, 5, ""},
        {"p", 100, 0, "100@10 80@31 50@58 20@85"},
        {"-p", 100, 0, "0@10 20@31 50@58 80@82"},
        {"p100", 200, -200, "100@36 0@59 -100@82"},
        {"p100", 50, 0, "100@-76 0@104 -100@284"},
        {"out_market", 1, -1, "1@20 0.0@65 -1@108"},
        {"major_hold", 10, 0, "10.00@16 5.00@59 0.00@98"},
        {"person_hold", 10, 0, "10@20 5@63 0@106"},
        {"invest_index", 10, 0, ""},
        {"F", 10, 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(labels(QString::fromUtf8(c.kind), c.max, c.min), QString::fromUtf8(c.labels)) << c.kind << " " << c.max;
}

TEST_F(TechAxesTest, GuideLinesByKind)
{
    struct Case {
        const char* kind;
        float max;
        float min;
        std::vector<int> ys;
    };
    // For p100 on 200 to -200, the level 100 lies at 20 + 22.5 and -100 at 20 + 67.5, giving 42
    // and 88. On 50 to 0 the levels fall at -70, 110 and 290, and even the one on the bottom edge
    // gets no guide.
    const Case cases[] = {
        {"f", 5, 5, {50, 80}},  // also for a range of zero width
        {"p", 100, 0, {38, 65, 92}},
        {"p100", 200, -200, {42, 65, 88}},
        {"p100", 50, 0, {}},
        {"out_market", 1, -1, {23, 69}},
        {"major_hold", 10, 0, {}},
    };
    for (const Case& c : cases) {
        pane.MaxTechValue = c.max;
        pane.MinTechValue = c.min;
        std::vector<int> ys;
        for (const auto& guide : GraphKit::TechAxisOf(pane, QString::fromUtf8(c.kind)).Guides)
            ys.push_back(guide.Y);
        EXPECT_EQ(ys, c.ys) << c.kind;
    }
}

// An area at the ends of int: the positions saturate instead of wrapping.
TEST_F(TechAxesTest, AnAreaAtTheEndsOfIntKeepsItsPositionsAtTheEnds)
{
    constexpr int lowest = std::numeric_limits<int>::min();
    constexpr int highest = std::numeric_limits<int>::max();
    pane.Geometry.TechRect = {lowest, lowest, highest, highest};
    pane.MaxTechValue = 3;
    pane.MinTechValue = 0;
    const GraphKit::TTechAxis axis = GraphKit::TechAxisOf(pane, QStringLiteral("d"));
    // Stops the test here when there are no labels, since front() on an empty container is
    // undefined.
    ASSERT_FALSE(axis.Labels.empty());
    EXPECT_EQ(axis.Labels.front().Top, lowest);  // 4 above the top
    for (const auto& label : axis.Labels)
        EXPECT_EQ(label.Right, lowest);
    for (const auto& guide : axis.Guides)
        EXPECT_EQ(guide.X2, highest - 2);
}

}  // namespace
}  // namespace graphkittest

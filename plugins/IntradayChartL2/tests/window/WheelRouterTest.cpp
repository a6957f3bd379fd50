/*
 * Drives wheel turns through TWheelRouter at chosen points of an offscreen window and checks which
 * control takes them. Each turn goes through turnAt, which makes a fresh router from a delta and a
 * global position and offers it to the main widget. The news list's scroll bar position then shows
 * whether the turn arrived and how far it moved.
 */
#include "IntradayChartL2/window/WheelRouter.h"

#include "GraphKit/gridbase/ZorScrollBarX.h"
#include "GraphKit/l2lower/StringgridL2Bot.h"
#include "GraphKit/newsgrids/PanelRelaInfo.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace IntradayChartL2 {
namespace {

// A main panel with a chart at the left and, at the right inside a plain
// panel, the news panel with ten items of which five fit.
class WheelRouterTest : public ::testing::Test {
protected:
    WheelRouterTest()
    {
        main.resize(600, 400);
        chart->setGeometry(0, 0, 300, 400);
        side->setGeometry(300, 0, 300, 400);
        // The position is relative to side, so in main's coordinates the news panel covers x 350
        // to 549 and y 0 to 99.
        news->setGeometry(50, 0, 200, 100);
        main.show();
        QStringList lines;
        for (int i = 0; i < 10; ++i)
            lines << QStringLiteral("标题%1\t2012-05-06 9:30:00").arg(i);
        news->SetData(std::make_shared<const QStringList>(lines));
    }

    bool turnAt(QPoint inMain, int delta = -120)
    {
        // The points are given in main's coordinates, while the router is handed a screen
        // position.
        return TWheelRouter(delta, main.mapToGlobal(inMain), Qt::NoModifier).OfferTo(main);
    }
    int newsLine() { return news->findChild<GraphKit::TZorScrollBarX*>()->GetPosition(); }

    QWidget main;
    QWidget* chart = new QWidget(&main);
    QWidget* side = new QWidget(&main);
    GraphKit::TPanelRelaInfo* news = new GraphKit::TPanelRelaInfo(side);
};

TEST_F(WheelRouterTest, TheNewsPanelUnderTheMouseTakesTheTurnAndScrolls)
{
    EXPECT_TRUE(turnAt({400, 50}));
    EXPECT_EQ(newsLine(), 1);
    EXPECT_TRUE(turnAt({400, 50}, 120));
    EXPECT_EQ(newsLine(), 0);
}

TEST_F(WheelRouterTest, NoControlTakesTheTurnOverTheChartOrBesideTheNews)
{
    EXPECT_FALSE(turnAt({100, 50}));
    // This point lies inside side but below the news panel, whose last row is y 99.
    EXPECT_FALSE(turnAt({400, 300}));
    EXPECT_EQ(newsLine(), 0);
}

TEST_F(WheelRouterTest, ADisabledNewsPanelRefusesTheTurn)
{
    news->setEnabled(false);
    EXPECT_FALSE(turnAt({400, 50}));
    EXPECT_EQ(newsLine(), 0);
}

TEST_F(WheelRouterTest, TheLowerGridTakesTheTurnOverItsBodyOnly)
{
    auto* lowerGrid = new GraphKit::TStringgridL2Bot(chart);
    lowerGrid->setGeometry(0, 200, 300, GraphKit::TStringgridL2Bot::DefaultHeight);
    // A child added after its parent was shown stays hidden until it is shown itself.
    lowerGrid->show();
    lowerGrid->CheckLayout();
    EXPECT_TRUE(turnAt({100, 300}));
    EXPECT_FALSE(turnAt({100, 205}));  // the title row
}

TEST_F(WheelRouterTest, TheDeltaTravelsAsASigned16BitValue)
{
    // 0x10000 - 240 is 65296, which reads as -240 in 16 signed bits: two steps of -120, so the
    // list moves from 0 to 2.
    EXPECT_TRUE(turnAt({400, 50}, 0x10000 - 240));
    EXPECT_EQ(newsLine(), 2);
}

}  // namespace
}  // namespace IntradayChartL2

// The indicator group of the composite strip: a tab chosen shows its
// indicator, a level-2 indicator only where the code has level-2 data.
#include "IntradayChartL2/window/ChartParts.h"
#include "IntradayChartL2/window/CompositeTabGroups.h"
#include "IntradayChartL2/window/IndicatorTabs.h"
#include "IntradayChartL2/window/IndicatorTabsWindow.h"

#include "GraphKit/tabs/CompositeTabs.h"
#include "GraphKit/tabs/TabParam.h"
#include "ZorControl/kline/tech/vcl/TechVcl.h"
#include "ZorControl/kline/vcl/KLineVcl.h"

#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using IntradayChartL2::TIndicatorTabs;

class TabsWindow : public IntradayChartL2::IIndicatorTabsWindow {
public:
    bool IsKLineDisplay() const override { return kLineDisplay; }
    bool Level2IndicatorsAvailable() override { return level2; }
    void EnterTechLayout() override { calls << QStringLiteral("EnterTechLayout"); }
    void SetIndicatorWorkPos(const QString& name) override { calls << QStringLiteral("WorkPos ") + name; }
    void tmrCKOREDERSTATL2Timer() override { calls << QStringLiteral("tmrCKOREDERSTATL2Timer"); }
    void ReqParaL2Data(const QString& name) override { calls << QStringLiteral("ReqParaL2Data ") + name; }
    void TechUpdateData() override { calls << QStringLiteral("TechUpdateData"); }
    void Panel1Resize() override { calls << QStringLiteral("Panel1Resize"); }

    bool kLineDisplay = true;
    bool level2 = false;
    QStringList calls;
};

class IndicatorTabsTest : public ::testing::Test {
protected:
    IndicatorTabsTest()
    {
        parts.TechVcl1 = &pane;
        parts.KLineOne = &chart;
        parts.FCompositeTabs = &strip;
        IntradayChartL2::BuildCompositeTabGroups(strip, [](const QString&) { return true; },
                                                 {QStringLiteral("MACD"), QStringLiteral("KDJ")});
        pane.SetTechName(QStringLiteral("MACD"));
    }

    int tabOf(const QString& name) const
    {
        return int(strip.GetTabParam(0)->Tabs().Strings().indexOf(name));
    }
    void choose(const QString& name)
    {
        bool allowChange = true;
        tabs.FTechIndexTabOnChange(tabOf(name), allowChange);
    }

    QWidget form;
    ZorControl::TTechVcl pane{&form};
    ZorControl::TKLineVcl chart{&form};
    GraphKit::TCompositeTabs strip{&form};
    IntradayChartL2::TChartParts parts;
    TabsWindow window;
    TIndicatorTabs tabs{parts, window};
};

TEST_F(IndicatorTabsTest, ATabChosenShowsItsIndicator)
{
    choose(QStringLiteral("KDJ"));
    EXPECT_EQ(pane.GetTechName(), QStringLiteral("KDJ"));
    EXPECT_EQ(window.calls, QStringList({"WorkPos KDJ", "TechUpdateData"}));
}

TEST_F(IndicatorTabsTest, ABigOrderIndicatorNeedsLevel2Data)
{
    const struct {
        bool level2;
        QString shown;
        QStringList calls;
    } cases[] = {
        {false, QStringLiteral("MACD"), {"EnterTechLayout"}},
        {true, QStringLiteral("大单买入"),
         {"WorkPos 大单买入", "tmrCKOREDERSTATL2Timer", "ReqParaL2Data 大单买入", "TechUpdateData"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level2);
        window.level2 = c.level2;
        window.calls.clear();
        pane.SetTechName(QStringLiteral("MACD"));
        pane.hide();
        choose(QStringLiteral("大单买入"));
        EXPECT_EQ(pane.GetTechName(), c.shown);
        EXPECT_EQ(pane.GetTechNA(), !c.level2);
        EXPECT_EQ(window.calls, c.calls);
    }
}

TEST_F(IndicatorTabsTest, OutsideTheKLineDisplayOrWithoutATabNothingHappens)
{
    bool allowChange = true;
    tabs.FTechIndexTabOnChange(-1, allowChange);
    window.kLineDisplay = false;
    choose(QStringLiteral("KDJ"));
    EXPECT_EQ(pane.GetTechName(), QStringLiteral("MACD"));
    EXPECT_TRUE(window.calls.isEmpty());
}

TEST_F(IndicatorTabsTest, TheStripFollowsThePanesIndicator)
{
    strip.hide();
    pane.SetTechName(QStringLiteral("KDJ"));
    pane.SetTechNA(true);
    tabs.FOnTechChange();
    EXPECT_FALSE(strip.isHidden());
    EXPECT_EQ(strip.GetTabParam(0)->GetTabIndex(), tabOf(QStringLiteral("KDJ")));
    EXPECT_FALSE(pane.GetTechNA());
    EXPECT_EQ(window.calls, QStringList({"Panel1Resize", "WorkPos KDJ"}));
}

}  // namespace

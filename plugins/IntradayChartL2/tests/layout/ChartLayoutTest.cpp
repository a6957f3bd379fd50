// The layout pass over real parts, offscreen.
#include "IntradayChartL2/layout/ChartLayout.h"
#include "IntradayChartL2/parts/ChartParts.h"

#include "GraphKit/l2lower/StringgridL2Bot.h"
#include "GraphKit/listgrids/SGridIndustIdx.h"
#include "GraphKit/listgrids/SGridRelationBid.h"
#include "GraphKit/newsgrids/PanelRelaInfo.h"
#include "GraphKit/tabs/CompositeTabs.h"
#include "GraphKit/techtabs/TechIndexTabs.h"

#include "ZorControl/kline/tech/vcl/ExPanel.h"
#include "ZorControl/kline/tech/vcl/TechVcl.h"
#include "ZorControl/kline/vcl/KLineVcl.h"
#include "ZorControl/quote/intraday/vcl/MinuteVcl.h"
#include "ZorControl/quote/panel/L1Vcl.h"

#include <QScreen>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using namespace IntradayChartL2;
using GraphKit::TGraphDisplayType;

class TFakeWindow : public ILayoutWindow {
public:
    TCodeMarket CurrentCodeMarket() const override { return Market; }
    bool CurrentCodeIsIndex() const override { return IsIndex; }
    bool IsMultKLine() const override { return Mult; }
    TGraphDisplayType GetDisplayType() const override { return DisplayType; }
    void ChangKLineType() override { ++ChangKLineTypeCalls; }
    void DoVisibleChanged() override { ++DoVisibleChangedCalls; }

    TCodeMarket Market = TCodeMarket::Shenzhen;
    bool IsIndex = false;
    bool Mult = false;
    TGraphDisplayType DisplayType = TGraphDisplayType::gdtMinute;
    int ChangKLineTypeCalls = 0;
    int DoVisibleChangedCalls = 0;
};

// The window's parts as it builds them: a 1000 x 700 panel, the level-2 panel
// shown with the lower grid and the composite strip, the information strip 20 high.
class ChartLayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        panel.resize(1000, 700);
        auto* box = new QVBoxLayout(&panel);
        box->setContentsMargins(0, 0, 0, 0);
        box->addWidget(expnl1);
        parts.Panel1 = &panel;
        parts.expnl1 = expnl1;
        parts.panInfoForm = make<QWidget>();
        parts.panInfoForm->resize(100, 20);
        parts.MinuteVcl1 = make<ZorControl::TMinuteVcl>();
        parts.KLineOne = make<ZorControl::TKLineVcl>();
        parts.KLineTwo = make<ZorControl::TKLineVcl>();
        parts.KLineTwo->hide();
        parts.TechVcl1 = make<ZorControl::TTechVcl>();
        parts.L1VclLOne = make<ZorControl::TL1Vcl>();
        parts.L1VclLOne->hide();
        parts.L1VclLTwo = make<ZorControl::TL1Vcl>();
        parts.L1VclLTwo->hide();
        parts.L2Vcl1 = make<ZorControl::TL1Vcl>();
        parts.L2Vcl1->SetIsCurL2Form(true);
        parts.FStringgridL2Bot = make<GraphKit::TStringgridL2Bot>();
        parts.FSGridIndustIdx = make<GraphKit::TSGridIndustIdx>();
        parts.FSGridIndustBid = make<GraphKit::TSGridRelationBid>();
        parts.FTechIndexTabs = make<GraphKit::TTechIndexTabs>();
        parts.FTechIndexTabs->hide();
        parts.FCompositeTabs = make<GraphKit::TCompositeTabs>();
        parts.FCompositeTabs->resize(100, 20);
        auto& tabs = *parts.FCompositeTabs;
        tabs.TabParams.push_back(std::make_unique<GraphKit::TTabParam>(tabs));
        tabs.SetActiveTabParam(tabs.TabParams.front().get());
        panel.show();
    }

    template <typename T>
    T* make()
    {
        return new T(expnl1);
    }

    QWidget panel;
    ZorControl::TExPanel* expnl1 = new ZorControl::TExPanel(&panel);
    TChartParts parts;
    TFakeWindow window;
    TChartLayout layout{parts, window};
};

TEST_F(ChartLayoutTest, Level2PassPlacesPartsAndMarks)
{
    parts.FCompositeTabs->ShowIndexDock = false;
    parts.FTechIndexTabs->ShowFirstDock = false;
    parts.KLineOne->DockPanelShown = false;
    parts.MinuteVcl1->FDocked = false;
    const int l2Width = parts.L2Vcl1->width();

    layout.Panel1Resize();

    EXPECT_EQ(parts.L2Vcl1->geometry(), QRect(1000 - l2Width, 0, l2Width, 700));
    const int w = 1000 - l2Width;
    EXPECT_EQ(parts.FStringgridL2Bot->geometry(), QRect(0, 680 - 184, w, 184));
    EXPECT_EQ(parts.FCompositeTabs->geometry(), QRect(0, 476, w, 20));
    EXPECT_EQ(parts.FTechIndexTabs->geometry(), QRect(-12, 476, w + 12, 20));
    EXPECT_EQ(parts.MinuteVcl1->geometry(), QRect(0, 0, w, 476));
    EXPECT_EQ(parts.KLineOne->geometry(), QRect(0, 0, w, 366));
    EXPECT_EQ(parts.TechVcl1->geometry(), QRect(0, 366, w, 110));
    EXPECT_EQ(parts.panInfoForm->geometry(), QRect(0, 680, w, 20));
    EXPECT_TRUE(parts.FSGridIndustIdx->isHidden());
    EXPECT_TRUE(parts.FSGridIndustBid->isHidden());
    EXPECT_FALSE(parts.FStringgridL2Bot->isHidden());
    EXPECT_TRUE(parts.FCompositeTabs->ShowIndexDock);
    EXPECT_TRUE(parts.FTechIndexTabs->ShowFirstDock);
    EXPECT_TRUE(parts.KLineOne->DockPanelShown);
    EXPECT_TRUE(parts.MinuteVcl1->FDocked);
    EXPECT_EQ(window.ChangKLineTypeCalls, 0);

    const QRect cell = parts.L2Vcl1->GetCellRect(3);
    const int left = std::min(parts.L2Vcl1->x() + cell.left(), panel.screen()->size().width() - cell.width());
    EXPECT_EQ(layout.FScopeAggrRect,
              QRect(left, parts.L2Vcl1->GetCellHeights(0) - 1, cell.width(), 702 - parts.L2Vcl1->GetCellHeights(0)));
}

TEST_F(ChartLayoutTest, KLinePageOfOtherMarketHidesGridsAndReappliesChartType)
{
    window.Market = TCodeMarket::Other;
    window.DisplayType = TGraphDisplayType::gdtHistory;
    parts.FSGridIndustIdx->show();

    layout.Panel1Resize();

    EXPECT_TRUE(parts.FStringgridL2Bot->isHidden());
    EXPECT_TRUE(parts.FSGridIndustIdx->isHidden());
    EXPECT_TRUE(parts.FSGridIndustBid->isHidden());
    EXPECT_EQ(window.ChangKLineTypeCalls, 1);
}

TEST_F(ChartLayoutTest, MultKLineShowsSecondPanelAndHidesIndicatorPane)
{
    window.Mult = true;
    window.DisplayType = TGraphDisplayType::gdtHistory;
    parts.L2Vcl1->hide();
    parts.L1VclLOne->show();
    parts.L1VclLOne->resize(236, 700);

    layout.Panel1Resize();

    EXPECT_EQ(parts.L1VclLTwo->geometry(), QRect(764, 350, 236, 350));
    EXPECT_EQ(parts.KLineTwo->geometry(), QRect(0, 350, 764, 350));
    EXPECT_FALSE(parts.L1VclLTwo->isHidden());
    EXPECT_TRUE(parts.TechVcl1->isHidden());
    EXPECT_EQ(window.ChangKLineTypeCalls, 0);
}

TEST_F(ChartLayoutTest, NothingMovesUntilCompositeTabsHaveAnActiveGroup)
{
    parts.FCompositeTabs->SetActiveTabParam(nullptr);
    const QRect before = parts.MinuteVcl1->geometry();
    layout.Panel1Resize();
    EXPECT_EQ(parts.MinuteVcl1->geometry(), before);
    EXPECT_EQ(window.ChangKLineTypeCalls, 0);
}

TEST_F(ChartLayoutTest, NothingMovesUntilIndustryGridExists)
{
    parts.FSGridIndustIdx = nullptr;
    const QRect before = parts.MinuteVcl1->geometry();
    layout.Panel1Resize();
    EXPECT_EQ(parts.MinuteVcl1->geometry(), before);
}

TEST_F(ChartLayoutTest, SetTechPanleSizeDividesIntradayChartRectangle)
{
    parts.MinuteVcl1->setGeometry(0, 0, 600, 350);
    layout.SetTechPanleSize(true);
    EXPECT_EQ(parts.KLineOne->geometry(), QRect(0, 0, 600, 202));
    EXPECT_EQ(parts.TechVcl1->geometry(), QRect(0, 202, 600, 148));
}

TEST_F(ChartLayoutTest, InformationStripResizeRestatesDockButtonsOnceItsPanelsExist)
{
    layout.panInfoFormResize();
    EXPECT_EQ(window.DoVisibleChangedCalls, 0);

    GraphKit::TPanelRelaInfo relaInfo;
    GraphKit::TSGridRelationBid relationBid;
    parts.FPanelRelaInfo = &relaInfo;
    parts.FSGridRelationBid = &relationBid;
    layout.panInfoFormResize();
    EXPECT_EQ(window.DoVisibleChangedCalls, 1);
}

}  // namespace

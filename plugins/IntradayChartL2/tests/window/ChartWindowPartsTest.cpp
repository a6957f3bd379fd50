// The chart window's parts as they are made: every part exists, in its place
// in the tree, with the settings it starts with.
#include "IntradayChartL2/window/ChartWindowParts.h"

#include "GraphKit/l2lower/StringgridL2Bot.h"
#include "GraphKit/listgrids/SGridRelationBid.h"
#include "GraphKit/tabs/CompositeTabs.h"
#include "GraphKit/techtabs/TechIndexTabs.h"

#include "ZorControl/general/address/ZorKeyPress.h"
#include "ZorControl/kline/tech/vcl/ExPanel.h"
#include "ZorControl/kline/tech/vcl/TechVcl.h"
#include "ZorControl/kline/vcl/KLineVcl.h"
#include "ZorControl/quote/intraday/vcl/MinuteVcl.h"
#include "ZorControl/quote/panel/L1Vcl.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

using namespace IntradayChartL2;

// The widgets belong to window through Qt's parent chain and go with it; parts just points at
// them. Everything is read straight after MakeChartParts, before a code or a layout has touched
// it.
TEST(ChartWindowPartsTest, MakesEveryPartUnderTheMainPanelWithItsStartingSettings)
{
    QWidget window;
    const TChartParts parts = MakeChartParts(window);

    ASSERT_NE(parts.Panel1, nullptr);
    EXPECT_EQ(parts.Panel1->parentWidget(), &window);
    EXPECT_EQ(parts.expnl1->parentWidget(), parts.Panel1);
    // The casts give the list a single element type, which the loop needs. isAncestorOf accepts
    // any depth, so a part may sit in a panel of its own below expnl1.
    for (QWidget* part : {static_cast<QWidget*>(parts.MinuteVcl1), static_cast<QWidget*>(parts.KLineOne),
                          static_cast<QWidget*>(parts.KLineTwo), static_cast<QWidget*>(parts.TechVcl1),
                          static_cast<QWidget*>(parts.L1VclLOne), static_cast<QWidget*>(parts.L1VclLTwo),
                          static_cast<QWidget*>(parts.L2Vcl1), static_cast<QWidget*>(parts.FStringgridL2Bot),
                          static_cast<QWidget*>(parts.FCompositeTabs), static_cast<QWidget*>(parts.FTechIndexTabs),
                          parts.panInfoForm})
        EXPECT_TRUE(parts.expnl1->isAncestorOf(part)) << part->objectName().toStdString();
    // This grid has to be inside the information form itself, a tighter demand than being
    // somewhere below expnl1.
    EXPECT_TRUE(parts.panInfoForm->isAncestorOf(parts.FSGridRelationBid));

    EXPECT_EQ(parts.L1VclLOne->GetCellCount(), 7);
    EXPECT_EQ(parts.L2Vcl1->GetCellCount(), 11);
    EXPECT_TRUE(parts.L2Vcl1->GetIsCurL2Form());
    EXPECT_FALSE(parts.L1VclLOne->GetIsCurL2Form());
    EXPECT_EQ(parts.TechVcl1->GetTechName(), "MACD");
    // The two K-line charts start differently: automatic adjustment is on for the first and off
    // for the second.
    EXPECT_TRUE(parts.KLineOne->Data.GetAutoQuan());
    EXPECT_FALSE(parts.KLineTwo->Data.GetAutoQuan());
    EXPECT_TRUE(parts.FSGridIndustBid->GetDataOnly());
    EXPECT_FALSE(parts.FSGridRelationBid->GetDataOnly());
    // The form starts with no height, which is a different state from the hidden parts below.
    EXPECT_EQ(parts.panInfoForm->height(), 0);
    EXPECT_FALSE(parts.zorkyprs1->GetActive());

    // isHidden() is used because the window is never shown: isVisible() would be false for every
    // part, and the last check could not tell L1VclLOne from the rest.
    EXPECT_TRUE(parts.KLineTwo->isHidden());
    EXPECT_TRUE(parts.L1VclLTwo->isHidden());
    EXPECT_TRUE(parts.L2Vcl1->isHidden());
    EXPECT_TRUE(parts.FStringgridL2Bot->isHidden());
    EXPECT_TRUE(parts.FCompositeTabs->isHidden());
    EXPECT_TRUE(parts.FTechIndexTabs->isHidden());
    EXPECT_TRUE(parts.FSGridIndustBid->isHidden());
    EXPECT_FALSE(parts.L1VclLOne->isHidden());
}

}  // namespace

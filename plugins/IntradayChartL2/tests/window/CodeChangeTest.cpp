// The chart window brought in line with a new security.
#include "WindowFixture.h"

#include "IntradayChartL2/window/CodeChange.h"
#include "IntradayChartL2/window/PricePanels.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace windowtest;

// Drives TCodeChange over the parts, data module and panels of the shared fixture; window answers
// its questions and records its requests.
class CodeChangeTest : public WindowTest {
protected:
    // The store and the data module get the code first, so both already hold the new security when
    // CodeNumChangeTo looks at them.
    void ChangeTo(int codeNum)
    {
        data.store->SetCurCodeNum(QString::number(codeNum));
        dm->ChangCodeNum(QString::number(codeNum), 0);
        change.CodeNumChangeTo(codeNum);
    }

    IntradayChartL2::TCodeChange change{parts, *dm, window, panels};
};

TEST_F(CodeChangeTest, TheSameCodeAgainKeepsThePanelsData)
{
    window.multKLine = true;
    parts.KLineOne->Active = true;
    ChangeTo(Pufa);
    // A marker put in by hand. It outlives a second change to Pufa and is cleared to 0 by the
    // change to PingAn, which shows that the panel is emptied for a new code and not at each call.
    parts.L1VclLOne->SetSaleTop10Price({10.5F});
    ChangeTo(Pufa);
    EXPECT_EQ(parts.L1VclLOne->GetSaleTop10Price()[0], 10.5F);
    ChangeTo(PingAn);
    EXPECT_EQ(parts.L1VclLOne->GetSaleTop10Price()[0], 0.0F);
    EXPECT_EQ(change.GetLastCodeNum(), PingAn);
}

TEST_F(CodeChangeTest, LowerGridDecimalsAndBigOrdersFollowTheMarketType)
{
    const struct {
        int codeNum;
        bool threeDecimals;
        bool numOneHuge;
    } cases[] = {{ShanghaiB, true, true}, {Pufa, false, true}, {Composite, false, false}};
    // The two settings are independent: ShanghaiB has three decimals and big orders, Pufa has big
    // orders alone, Composite has neither. The level-2 panel's not-available mark is the reverse
    // of the big-order setting.
    for (const auto& c : cases) {
        parts.L1VclLOne->SetIsL2(true);  // level-2 content on the level-1 panel
        ChangeTo(c.codeNum);
        EXPECT_EQ(parts.FStringgridL2Bot->GetPriceThreeDecimals(), c.threeDecimals) << c.codeNum;
        EXPECT_EQ(parts.FStringgridL2Bot->GetNumOneHugeActive(), c.numOneHuge) << c.codeNum;
        EXPECT_EQ(parts.L2Vcl1->GetNA(), !c.numOneHuge) << c.codeNum;
    }
}

TEST_F(CodeChangeTest, LinkageTabsBelongToTheCompositeIndexAlone)
{
    ChangeTo(Composite);
    // The repeated change must not add the two tabs again, hence the counts of one below.
    ChangeTo(Composite);
    const QStringList tabs = widgets.IndicatorTabs();
    EXPECT_EQ(tabs.count(QStringLiteral("联动系数")), 1);
    EXPECT_EQ(tabs.count(QStringLiteral("ICI")), 1);

    // ICI is made the active tab, so leaving the index removes the very tab in use. Another tab
    // has to take over, and the indicator pane must follow it to WVAD.
    widgets.Indicators().SetTabIndex(int(tabs.indexOf(QStringLiteral("ICI"))));
    ChangeTo(Pufa);
    EXPECT_FALSE(widgets.IndicatorTabs().contains(QStringLiteral("ICI")));
    EXPECT_FALSE(widgets.IndicatorTabs().contains(QStringLiteral("联动系数")));
    EXPECT_EQ(widgets.Indicators().GetActiveTab(), QStringLiteral("WVAD"));
    EXPECT_EQ(parts.TechVcl1->GetTechName(), QStringLiteral("WVAD"));
}

TEST_F(CodeChangeTest, LinkageTabsGoSilentlyWhileAnotherTabIsActive)
{
    int changes = 0;
    widgets.Indicators().OnChange = [&](QObject*, int, bool&) { ++changes; };
    ChangeTo(Composite);
    widgets.Indicators().SetTabIndex(0);
    // Building the tabs and choosing one may raise the event too, so the count starts again just
    // before the change under test.
    changes = 0;
    ChangeTo(Pufa);
    EXPECT_EQ(widgets.Indicators().GetActiveTab(), QStringLiteral("MACD"));
    EXPECT_EQ(changes, 1);  // run once for the current tab, not for the removals
}

// ChangeTo is not used here, because the level-2 flag has to be set after the data module changes
// its code and before CodeNumChangeTo reads it.
TEST_F(CodeChangeTest, TenLevelsSwitchToTheLevel2Panel)
{
    QuoteStore::IsLevel2Power = true;
    data.addresses->known << QStringLiteral("显示十档");
    data.store->SetCurCodeNum(QString::number(Pufa));
    dm->ChangCodeNum(QString::number(Pufa), 0);
    dm->SetIsLevle2(0, true);
    change.CodeNumChangeTo(Pufa);
    EXPECT_EQ(panels.GetCurPricePanel(), parts.L2Vcl1);
    // The level-2 panel is the one shown, and so the one the quotes fill.
    EXPECT_FALSE(parts.L2Vcl1->isHidden());
    EXPECT_TRUE(parts.L1VclLOne->isHidden());
    EXPECT_TRUE(parts.L1VclLOne->GetIsL2());
    EXPECT_TRUE(parts.L2Vcl1->GetIsL2());
    EXPECT_TRUE(parts.MinuteVcl1->IsL2);

    window.l2Display = false;  // no ten levels: back to level 1
    // The code is the same as before, yet the panel goes back to level 1, so the choice of panel
    // must not be skipped for an unchanged code.
    change.CodeNumChangeTo(Pufa);
    EXPECT_EQ(panels.GetCurPricePanel(), parts.L1VclLOne);
    EXPECT_FALSE(parts.MinuteVcl1->IsL2);
}

TEST_F(CodeChangeTest, IndexShowsTheIndustryAreaUnlessDockedOrCombined)
{
    // With 0 before, an index opens the area (2) and shows its grids. A value of 1 is kept and the
    // grids stay hidden. In the two-chart layout 2 falls back to 0.
    const struct {
        std::uint8_t before;
        bool multKLine;
        std::uint8_t after;
        bool gridsShown;
    } cases[] = {{0, false, 2, true}, {1, false, 1, false}, {2, true, 0, false}};
    for (const auto& c : cases) {
        GraphKit::GHideTradeAnaly = c.before;
        window.multKLine = c.multKLine;
        // Hidden by hand in each round, so a grid seen afterwards was shown by this change and not
        // by the one before.
        parts.FSGridIndustIdx->hide();
        ChangeTo(Composite);
        EXPECT_EQ(GraphKit::GHideTradeAnaly, c.after) << int(c.before);
        EXPECT_EQ(parts.FSGridIndustIdx->isVisibleTo(&widgets.host), c.gridsShown) << int(c.before);
    }
    ChangeTo(Pufa);
    EXPECT_EQ(GraphKit::GHideTradeAnaly, 0);
    EXPECT_FALSE(parts.FSGridIndustIdx->isVisibleTo(&widgets.host));
}

TEST_F(CodeChangeTest, SkipLocateStopsTheChangeOnce)
{
    parts.FSGridIndustIdx->show();
    GraphKit::GHideTradeAnaly = 1;
    // The flag works once: the first change clears it and makes no request, and the second change
    // to the same code goes through in full.
    change.SetSkipLocate(true);
    ChangeTo(Composite);
    EXPECT_FALSE(change.GetSkipLocate());
    EXPECT_FALSE(window.Asked(QStringLiteral("RefreshIndustIdxDetailData")));
    ChangeTo(Composite);
    EXPECT_TRUE(window.Asked(QStringLiteral("RefreshIndustIdxDetailData")));
    EXPECT_TRUE(window.Asked(FakeWindow::Timer("RunTimer", TWindowTimer::TmrIndustIdxRelaBid)));
}

// An index takes its tab from FMinTabIndex and a stock from FMinTabL1. Since 7 lies beyond the
// last tab, the stock falls back to tab 0.
TEST_F(CodeChangeTest, MinuteTabIsRestoredByKindWithinTheStrip)
{
    change.FMinTabIndex = 2;
    change.FMinTabL1 = 7;  // beyond the strip's tabs
    ChangeTo(Composite);
    EXPECT_EQ(parts.FTechIndexTabs->GetTabIndex(), 2);
    ChangeTo(Pufa);
    EXPECT_EQ(parts.FTechIndexTabs->GetTabIndex(), 0);
}

TEST_F(CodeChangeTest, InformationStripClosesOffTheMainlandMarkets)
{
    // The strip gets a height first, so there is something to close when HangSeng arrives.
    parts.panInfoForm->resize(100, 30);
    window.relaInfoPath = QStringLiteral("\\News\\600000.dat");
    ChangeTo(Pufa);
    EXPECT_TRUE(window.Asked(QStringLiteral("ReqRelaInfo()"))) << "the list, not an item keyed by the code";
    EXPECT_TRUE(window.Asked(QStringLiteral("StartRelaInfoDownload(\\News\\600000.dat)")));
    ChangeTo(HangSeng);
    EXPECT_TRUE(window.Asked(QStringLiteral("lblOpenInfoFormClick")));
}

TEST_F(CodeChangeTest, ChangeToIndexMakesItCurrentAndTellsThePages)
{
    // Called without a TCodeChange object: it works through the assigned services, making the code
    // current and sending one notice.
    IntradayChartL2::TCodeChange::ChangeToIndex(Composite);
    EXPECT_EQ(data.store->GetCurCodeNum().toInt(), Composite);
    EXPECT_EQ(data.addresses->notices, QStringList{QStringLiteral("|1|0")});
}

}  // namespace

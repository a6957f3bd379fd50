// The right side of the chart window: level switching and the panels' data.
#include "WindowFixture.h"

#include "IntradayChartL2/window/PanelData.h"
#include "IntradayChartL2/window/PricePanels.h"

#include "QuoteStore/quotes/BaseData.h"
#include "QuoteStore/quotes/MinuteData.h"
#include "ZorShare100/TradeTime.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace windowtest;

using PricePanelsTest = WindowTest;

// The related list is set on the level 2 panel alone, so finding it on the level 1 panel at the
// end shows that switching back carried it across. Both clicks work on the same window, and the
// checks after the second also cover what the first had turned on: the bottom grid is hidden again
// and the width is back to the level 1 value.
TEST_F(PricePanelsTest, Level2AndBackGivesTheLevel1ListTheLevel2Entries)
{
    const QStringList related{QStringLiteral("600000"), QStringLiteral("1000001")};
    parts.L2Vcl1->PricePanRela->SetRelaList(related);
    panels.FOnChangeToL2Click();
    EXPECT_EQ(panels.GetCurPricePanel(), parts.L2Vcl1);
    // isVisibleTo asks whether the grid would show if its host were shown, so the answer does not
    // depend on the host being on screen.
    EXPECT_TRUE(parts.FStringgridL2Bot->isVisibleTo(&widgets.host));
    EXPECT_EQ(parts.L2Vcl1->width(), ZorControl::TL1Vcl::L2Width);
    EXPECT_TRUE(parts.KLineOne->IsLevle2);

    panels.FOnChangeToL1Click();
    EXPECT_EQ(panels.GetCurPricePanel(), parts.L1VclLOne);
    EXPECT_EQ(parts.L1VclLOne->PricePanRela->GetRelaList(), related);
    EXPECT_FALSE(parts.L2Vcl1->isVisibleTo(&widgets.host));
    EXPECT_FALSE(parts.FStringgridL2Bot->isVisibleTo(&widgets.host));
    EXPECT_EQ(parts.L1VclLOne->width(), ZorControl::TL1Vcl::L1Width);
    EXPECT_FALSE(parts.MinuteVcl1->IsL2);
    // The record is not cleared between the clicks, so this is the total for the whole round trip.
    EXPECT_EQ(window.calls.count(QStringLiteral("RequestHQData")), 2);
}

// The rows run on one window without a reset. The second row ends on the level 2 panel, so the
// third also checks that the click returns to the level 1 panel.
TEST_F(PricePanelsTest, DockButtonShowsLevel2OnlyForALevel2CodeOfferingIt)
{
    // Held true for all rows, so the outcome depends on the code and the dock button alone.
    QuoteStore::IsLevel2Power = true;
    // A row gives two inputs and two results. The last one, a level 2 code whose buttons do not
    // offer level 2, stays on the level 1 panel but makes that panel show level 2 content.
    const struct {
        bool level2Code;
        bool offersLevel2;
        bool level2Panel;
        bool level2Content;
    } cases[] = {{false, true, false, false}, {true, true, true, false}, {true, false, false, true}};
    for (const auto& c : cases) {
        dm->SetIsLevle2(0, c.level2Code);
        parts.KLineOne->DockBtnType = c.offersLevel2 ? ZorControl::TDockBtnType{ZorControl::dbtL2} : ZorControl::TDockBtnType{};
        panels.FOnGraphDockBtnL1L2Click();
        EXPECT_EQ(panels.GetCurPricePanel() == parts.L2Vcl1, c.level2Panel) << c.level2Code << c.offersLevel2;
        // The level 1 panel's content flag is compared only where that panel is the expected one.
        if (!c.level2Panel) {
            EXPECT_EQ(parts.L1VclLOne->GetIsL2(), c.level2Content) << c.level2Code << c.offersLevel2;
        }
    }
}

// Hiding is done by width: the panel shrinks to 0, the minute chart then shows the dock buttons
// that can bring it back, and the window is asked to check its scroll bar.
TEST_F(PricePanelsTest, HiddenPanelComesBackThroughTheDockButtons)
{
    panels.FOnHideL1Click();
    EXPECT_EQ(parts.L1VclLOne->width(), 0);
    EXPECT_TRUE(parts.MinuteVcl1->GetShowDockBtn());
    EXPECT_TRUE(window.Asked(QStringLiteral("CheckScrollBar")));
}

class PanelDataTest : public PricePanelsTest {
protected:
    // Gives the stock count deals one second apart from 09:30:00, priced 10, 11, 12 and so on,
    // then puts the stock in slot 0. The time is a plain HHMMSS number, so a count above 60 would
    // run into values such as 93060 that are no time.
    void SetDeals(int count)
    {
        TDealDataList deals;
        for (int i = 0; i < count; ++i)
            deals.push_back({std::uint32_t(93000 + i), 10.0F + float(i), 100.0F, 1});
        data.store->GetStockData(Pufa)->SetDealData(deals);
        dm->ChangCodeNum(QString::number(Pufa), 0);
    }

    // Built with the second level 1 panel, while the tests ask on behalf of the first one and
    // expect the data of slot 0.
    IntradayChartL2::TPanelData panelData{*dm, *parts.L1VclLTwo};
};

TEST_F(PanelDataTest, DealsAreTheLastOnesInTimeOrder)
{
    SetDeals(3);
    // With three deals stored, asking for 2 drops the oldest and gives 11 and 12; asking for 5
    // gives the three there are, without padding.
    const struct {
        int count;
        std::vector<float> prices;
    } cases[] = {{0, {}}, {2, {11.0F, 12.0F}}, {5, {10.0F, 11.0F, 12.0F}}};
    for (const auto& c : cases) {
        TDealDataParams deals;
        panelData.FOnGetDealData(parts.L1VclLOne, c.count, false, deals);
        std::vector<float> prices;
        for (const TDealDataParam& deal : deals)
            prices.push_back(deal.Price);
        EXPECT_EQ(prices, c.prices) << c.count;
    }
}

// PreVolume is the volume figure of the minute before. Minute 3 therefore carries minute 2's 30,
// minute 2 carries 20, and minute 0, which has none before it, carries 0.
TEST_F(PanelDataTest, IndexMinutesAreTheLastOnesUpToTheCurrentMinute)
{
    const auto index = data.store->GetIndexData(Composite);
    // Room for 242 minutes with four of them filled: a request for 10 must end at the current
    // minute, not at the end of the array.
    auto minutes = std::make_shared<QuoteStore::TIndexMinuteData2>(242);
    for (int minute = 0; minute < 4; ++minute)
        minutes->SetMinData(minute, 3000.0F + float(minute), 0, 10.0F * float(minute + 1), 0, 0, 0);
    index->SetMinuteData(minutes);
    index->SetMoment(93300);  // minute 3
    dm->ChangCodeNum(QString::number(Composite), 0);
    // The expected rows hold only if 09:33 is offset 3 in the active trading hours, so the test
    // stops here when it is not.
    ASSERT_EQ(ZorShare100::GTradeTimeFactory().GetActiveTradeTime()->GetMomentOffset(93300), 3);

    const struct {
        int count;
        std::vector<float> prices;
        std::vector<float> previous;
    } cases[] = {{0, {}, {}}, {2, {3002, 3003}, {20, 30}}, {10, {3000, 3001, 3002, 3003}, {0, 10, 20, 30}}};
    for (const auto& c : cases) {
        TDealDataParams deals;
        panelData.FOnGetDealData(parts.L1VclLOne, c.count, true, deals);
        std::vector<float> prices, previous;
        for (const TDealDataParam& deal : deals) {
            prices.push_back(deal.Price);
            previous.push_back(deal.PreVolume);
        }
        EXPECT_EQ(prices, c.prices) << c.count;
        EXPECT_EQ(previous, c.previous) << c.count;
        // The row asking for 0 gives an empty list, on which back() must not be called.
        if (!deals.empty()) {
            EXPECT_EQ(deals.back().TimeText,
                      ZorShare100::ActiveSessionOrAShareDay(ZorShare100::GTradeTimeFactory2()).GetOffSetStr(3));
        }
    }
}

// No code is put in slot 0 here, so both the deal branch and the minute branch have to cope with
// an empty slot and leave the list empty.
TEST_F(PanelDataTest, ASlotWithoutASecurityHasNoDealsNorMinutes)
{
    for (const bool isIndex : {false, true}) {
        TDealDataParams deals;
        panelData.FOnGetDealData(parts.L1VclLOne, 5, isIndex, deals);
        EXPECT_TRUE(deals.empty()) << isIndex;
    }
}

// The data module keeps the total shares in ten thousands; the finance tab shows shares.
TEST_F(PanelDataTest, TheTotalSharesAreCountedInShares)
{
    // The cast gives null if the store made another kind of object, and the assertion stops the
    // test before the pointer is used.
    const auto stock = std::dynamic_pointer_cast<QuoteStore::TNStockData>(data.store->GetStockData(Pufa));
    ASSERT_TRUE(stock);
    QuoteStore::TAccountData account{};
    // The stored figure is 293,520,800,000,000. Without the four implied decimals it is
    // 29,352,080,000 shares, or 2,935,208 in ten thousands, and the finance tab has to come back
    // to the full number.
    account.TotalStockAmount = 29'352'080'000LL * 10'000;  // Currency: four implied decimals
    stock->GetAccountInfo().SetAccountData(account);
    dm->ChangCodeNum(QString::number(Pufa), 0);

    TUIFinacyList finance;
    panelData.FOnGetAccount(parts.L1VclLOne, finance);
    EXPECT_DOUBLE_EQ(finance.TotalShares, 29'352'080'000.0);
}

// The fields are filled beforehand to tell a cleared field from one left alone: PE goes to 0 and
// the report period is emptied, while EPS keeps its 1.
TEST_F(PanelDataTest, NoAccountInformationLeavesOnlyAnEmptyReport)
{
    dm->ChangCodeNum(QString::number(Composite), 0);
    TUIFinacyList finance;
    finance.PE = 5;
    finance.EPS = 1;
    finance.ReportPeriod = QStringLiteral("(年报)");
    panelData.FOnGetAccount(parts.L1VclLOne, finance);
    EXPECT_TRUE(finance.ReportPeriod.isEmpty());
    EXPECT_EQ(finance.PE, 0);
    EXPECT_EQ(finance.EPS, 1);
}

}  // namespace

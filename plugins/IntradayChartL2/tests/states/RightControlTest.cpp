// The right-pane state's panel figures.
#include "MinutePage.h"

#include "IntradayChartL2/states/RightControl.h"

#include "L2QuoteStore/streams/L2DealDataItems.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <gtest/gtest.h>

namespace {

using namespace statetest;

// The page for tests that need the Level-1 panel visible and a second one beside it. The base
// constructor has already made the centre when the second panel is entered in parts, so the centre
// has to look at this parts object and not at a copy taken earlier.
struct RightPage : MinutePage {
    RightPage()
    {
        parts.L1VclLTwo = &l1PanelTwo;
        // The Level-1 panel has to be shown: a test below leaves it hidden, and there its figures
        // are not filled.
        l1Panel.show();
    }

    TRightControl& right() const { return *centre->GetRightControlState(); }

    // Puts the quote in the store and the index in slot 0 of the module. It does not touch the
    // chart's own code, so the right-pane state has to find the security through the module. The
    // other quote fields stay zero.
    void showIndex(float totalBuy, float totalSell)
    {
        TLocadIndexNowData now{};
        now.PrevClose = 3000;
        now.NowPrice = 3010;
        now.TotalBuyVol = totalBuy;
        now.TotalSellVol = totalSell;
        now.UpNum = 7;
        now.SameNum = 2;
        now.DownNum = 5;
        data.store->GetIndexData(Composite)->SetNowData(now);
        module->ChangCodeNum(QString::number(Composite), 0);
    }

    ZorControl::TL1Vcl l1PanelTwo;
};

// One quote of an index and the figures the panel should show for it: the two order totals as
// given, then as shown, then the ratio and the difference worked out from them.
struct IndexTotalsCase {
    const char* name;
    float buy;
    float sell;
    float shownBuy;
    float shownSell;
    float ratio;
    float difference;
};

class RightIndexTotals : public ::testing::TestWithParam<IndexTotalsCase> {};

// Entry 7 of the two price areas holds the totals, buy on the left and sell on the right; entry 8
// holds the ratio on the left and the difference on the right.
TEST_P(RightIndexTotals, TheOrderRatioNeedsBothTotals)
{
    const IndexTotalsCase& c = GetParam();
    RightPage page;
    page.showIndex(c.buy, c.sell);
    page.right().UpdateData();
    const auto& left = page.l1Panel.GetNowPriceAreaLeft();
    const auto& right = page.l1Panel.GetNowPriceAreaRight();
    // Stops the test here if the area is too short, since entries 7 and 8 are read next.
    ASSERT_GE(left.size(), 9U);
    EXPECT_FLOAT_EQ(left[7], c.shownBuy);
    EXPECT_FLOAT_EQ(right[7], c.shownSell);
    EXPECT_FLOAT_EQ(left[8], c.ratio);
    EXPECT_FLOAT_EQ(right[8], c.difference);
    // The order is up, unchanged, down, as showIndex sets them.
    EXPECT_EQ(page.l1Panel.GetUpNumArea(), (std::vector<float>{7, 2, 5}));
}

// With 300 and 100 the ratio is (300 - 100) / (300 + 100) in percent, which is 50, and the
// difference of 200 is shown divided by 100, as 2. If one total is zero or negative, ratio and
// difference are both 0, but the other total is still shown.
INSTANTIATE_TEST_SUITE_P(Cases, RightIndexTotals,
                         ::testing::Values(IndexTotalsCase{"BothTotals", 300, 100, 300, 100, 50, 2},
                                           IndexTotalsCase{"NoSellTotal", 300, 0, 300, 0, 0, 0},
                                           IndexTotalsCase{"NegativeTotalShownAsZero", -5, 100, 0, 100, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RightControl, InTheCallAuctionWithoutASecondLevelTheFirstShowsZeros)
{
    RightPage page;
    TLocadStockNowData now{};
    now.PrevClose = 10;
    // Both sides carry the same price and the second level stays zero, which is the quote the call
    // auction case needs.
    now.SellPrice1 = 10.1F;
    now.SellVol1 = 500;
    now.BuyPrice1 = 10.1F;
    now.BuyVol1 = 400;
    page.data.store->GetStockData(Pufa)->SetNowData(now);
    page.module->ChangCodeNum(QString::number(Pufa), 0);

    // The same quote is drawn twice and only the last argument changes, so the zeros come from
    // that flag and not from missing data.
    page.right().UpdateData(TRightControl::AllParts, true);
    EXPECT_FLOAT_EQ(page.l1Panel.GetSaleTop10Price()[0], 0);
    EXPECT_FLOAT_EQ(page.l1Panel.GetBuyTop10Volum()[0], 0);

    page.right().UpdateData(TRightControl::AllParts, false);
    EXPECT_FLOAT_EQ(page.l1Panel.GetSaleTop10Price()[0], 10.1F);
    EXPECT_FLOAT_EQ(page.l1Panel.GetBuyTop10Volum()[0], 400);
    EXPECT_EQ(page.l1Panel.GetCodeNum(), ZorPlugInterface::CodeNumServices->GetCodeCNum(Pufa));
}

// The index flag belongs to the identity part and is set, while the counts from showIndex must not
// reach the panel, although the store holds them.
TEST(RightControl, OnlyTheIdentityPartLeavesTheFiguresAlone)
{
    RightPage page;
    page.showIndex(300, 100);
    page.right().UpdateData(TRightControl::IdentityPart, false);
    EXPECT_TRUE(page.l1Panel.GetIsIndex());
    EXPECT_NE(page.l1Panel.GetUpNumArea(), (std::vector<float>{7, 2, 5}));
}

TEST(RightControl, InTheTwoChartLayoutTheSecondPanelShowsSlotOne)
{
    RightPage page;
    // Set before the update, because the second panel is filled only in this layout in these
    // tests.
    page.centre->MultKLine = true;
    page.showIndex(300, 100);
    // Slot 0 holds the index, so the stock needs a slot of its own; the call returns that slot's
    // number.
    const int second = page.module->CreateNewCodeStaticData();
    page.module->ChangCodeNum(QString::number(PingAn), second);
    TLocadStockNowData now{};
    now.PrevClose = 12;
    now.SellPrice2 = 12.2F;
    page.data.store->GetStockData(PingAn)->SetNowData(now);
    // The mask names only the identity part, yet the second panel also gets its previous close and
    // its prices.
    page.right().UpdateData(TRightControl::IdentityPart, false);
    EXPECT_FLOAT_EQ(page.l1PanelTwo.GetPreClose(), 12);
    EXPECT_FLOAT_EQ(page.l1PanelTwo.GetSaleTop10Price()[1], 12.2F);
}

TEST(RightControl, InitDataSetsThePanelsUpAndClearsTheLowerGridForANewCode)
{
    RightPage page;
    page.module->ChangCodeNum(QString::number(PingAn), 0);
    // The window reports another code than the one in slot 0, so InitData meets a changed
    // security.
    page.window.lastCode = Pufa;
    page.right().InitData();
    EXPECT_EQ(page.window.calls, (QStringList{"SetAccuracyThree", "StopTmrIndustIdx"}));
    EXPECT_FALSE(page.l1Panel.GetIsMiniTitleFont());
}

}  // namespace

namespace {

using namespace statetest;

// Makes deals that can be told apart by their number: deal 3 has moment 93003, price 10.03 and
// volume 300. Numbers start at 1, so a moment of 0 is left to mark an empty row.
L2QuoteStore::TL2DealDataItemsArray Deals(int count)
{
    L2QuoteStore::TL2DealDataItemsArray deals;
    for (int i = 1; i <= count; ++i)
        deals.push_back({std::uint32_t(93000 + i), 10.0F + float(i) / 100, float(100 * i), 0, std::int8_t(i % 2),
                         std::int8_t(5), i});
    return deals;
}

// How many deals are merged and which of them the rows should then show.
struct TicksCase {
    int deals;
    int firstShown;  // the deal in row 0
    int filledRows;
};

class RightTicks : public ::testing::TestWithParam<TicksCase> {};

TEST_P(RightTicks, TheNewestDealsFillTheRowsTheNewestLast)
{
    MinutePage page(true);
    page.module->ChangCodeNum(QString::number(Pufa), 0);
    // The tests count on this rectangle giving the tick area ten rows; another height would change
    // the expected rows.
    page.l2Panel.SetCellRect(5, QRect(0, 100, 200, 190));
    const auto level2 = page.data.level2Stock(Pufa);
    ASSERT_TRUE(level2);
    level2->DealItems().MergeDeals(Deals(GetParam().deals));

    page.centre->GetRightControlState()->UpdateData(TRightControl::TicksPart, false);
    const TUIDealL2ListDynArray& rows = page.l2Panel.GetDealL2Lists();
    ASSERT_EQ(rows.size(), 10U);
    EXPECT_EQ(rows[0].Moment, 93000 + GetParam().firstShown);
    EXPECT_EQ(rows[std::size_t(GetParam().filledRows - 1)].Moment, 93000 + GetParam().deals);  // the newest
    // Rows beyond the last deal have to be blank and not repeat a deal.
    for (std::size_t row = std::size_t(GetParam().filledRows); row < rows.size(); ++row)
        EXPECT_EQ(rows[row].Moment, 0) << row;
    // The volume shown is that of the newest deal alone, not a sum: with 25 deals it is 2500.
    EXPECT_FLOAT_EQ(page.l2Panel.GetDeltaVol(), float(100 * GetParam().deals));
}

// Three deals fit, so row 0 holds deal 1 and seven rows stay empty. Of 25 deals only the last ten
// fit, so row 0 holds deal 25 - 10 + 1 = 16 and row 9 holds deal 25.
INSTANTIATE_TEST_SUITE_P(Deals, RightTicks, ::testing::Values(TicksCase{3, 1, 3}, TicksCase{25, 16, 10}));

// Order type 0 is an ordinary order: only big (1) and extra-big (2) deals get the mark.
TEST(RightControl, OnlyBigAndExtraBigTicksAreMarkedBig)
{
    MinutePage page(true);
    page.module->ChangCodeNum(QString::number(Pufa), 0);
    page.l2Panel.SetCellRect(5, QRect(0, 100, 200, 190));
    const auto level2 = page.data.level2Stock(Pufa);
    ASSERT_TRUE(level2);
    L2QuoteStore::TL2DealDataItemsArray deals = Deals(3);
    // Gives deals 0, 1 and 2 the order type of their own index. All three fit in the rows in that
    // order, so each row number below is also the order type.
    for (std::size_t i = 0; i < deals.size(); ++i)
        deals[i].Odertype = std::int8_t(i);
    level2->DealItems().MergeDeals(deals);

    page.centre->GetRightControlState()->UpdateData(TRightControl::TicksPart, false);
    const TUIDealL2ListDynArray& rows = page.l2Panel.GetDealL2Lists();
    ASSERT_GE(rows.size(), 3U);
    EXPECT_EQ(rows[0].BigOrder, 0);
    EXPECT_EQ(rows[1].BigOrder, 1);
    EXPECT_EQ(rows[2].BigOrder, 1);
}

// The tmrDelay refresh of a window showing level-2 quotes (mask 0x2AC).
TEST(RightControl, WithTheLevel1PanelHiddenTheLevel2PanelShowsTenLevels)
{
    // This is a plain MinutePage, which never calls show() on the Level-1 panel, so the panel
    // counts as hidden.
    MinutePage page(true);
    page.module->ChangCodeNum(QString::number(Pufa), 0);
    const auto level2 = page.data.level2Stock(Pufa);
    ASSERT_TRUE(level2);
    // The first level sits in the nested NowData and the tenth in the Level-2 record itself, so
    // checking both ends shows that the two sources are joined into one list.
    TL2LocadStockNowData now{};
    now.NowData.PrevClose = 10;
    now.NowData.BuyPrice1 = 9.99F;
    now.BuyPrice10 = 9.90F;
    now.NowData.SellPrice1 = 10.01F;
    now.SellPrice10 = 10.10F;
    level2->SetL2NowData(now);

    page.centre->GetRightControlState()->UpdateData(0x2AC, false);
    ASSERT_EQ(page.l2Panel.GetBuyTop10Price().size(), 10U);
    EXPECT_FLOAT_EQ(page.l2Panel.GetBuyTop10Price()[0], 9.99F);
    EXPECT_FLOAT_EQ(page.l2Panel.GetBuyTop10Price()[9], 9.90F);
    EXPECT_FLOAT_EQ(page.l2Panel.GetSaleTop10Price()[9], 10.10F);
    EXPECT_FLOAT_EQ(page.l2Panel.GetPreClose(), 10);
    EXPECT_FLOAT_EQ(page.l1Panel.GetPreClose(), 0);  // the hidden panel is left alone
}

TEST(RightControl, ASecurityThatIsNoShareShowsZeroMoneyFlow)
{
    MinutePage page(true);
    page.module->ChangCodeNum(QString::number(graphkittest::ShenzhenFund), 0);
    // Figures other than zero are put in first, so the zeros below prove that the panel was
    // cleared and not merely never filled.
    page.l2Panel.SetNowReal({1, 2, 3, 4, 5, 6, 7, 8});
    page.centre->GetRightControlState()->UpdateData(TRightControl::MoneyFlowPart, false);
    EXPECT_EQ(page.l2Panel.GetNowReal(), std::vector<float>(8, 0.0F));
}

}  // namespace

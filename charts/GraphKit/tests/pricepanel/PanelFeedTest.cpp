#include "GraphKit/pricepanel/PanelFeed.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using namespace GraphKit;

TUIDealL2List PanelDeal(std::int32_t moment, std::int32_t dealCount)
{
    TUIDealL2List d;
    d.Moment = moment;
    d.Price = 10;
    d.Volume = 500;
    d.DealCount = dealCount;
    return d;
}

std::size_t RowsShown(TPanelFeed& feed, const TUIDealL2ListDynArray& deals)
{
    return ZorControl::dealRows(deals, 100, 99, {}, feed.DealRowMemo()).size();
}

// Two panels fed the same deals in turn show the same rows: neither hides a row because the
// other drew it last.
TEST(PanelFeed, TwoPanelsFedTheSameDealsKeepTheirOwnRepeatMemo)
{
    const TUIDealL2ListDynArray first{PanelDeal(93000, 6), PanelDeal(93015, 7)};
    const TUIDealL2ListDynArray second{PanelDeal(93015, 7), PanelDeal(93020, 9)};
    TPanelFeed panelA;
    TPanelFeed panelB;

    EXPECT_EQ(RowsShown(panelA, first), 2u);
    EXPECT_EQ(RowsShown(panelB, first), 2u);
    // the repeated first row of the next update is left out by each panel for itself
    EXPECT_EQ(RowsShown(panelA, second), 1u);
    EXPECT_EQ(RowsShown(panelB, second), 1u);
    EXPECT_EQ(panelA.DealRowMemo().DealMoment, 93020);
    EXPECT_EQ(panelB.DealRowMemo().DealCnt, 9);
}

TEST(PanelFeed, ArraysAreSharedAndReadZeroPastTheirEnd)
{
    auto levels = std::make_shared<std::vector<float>>(std::vector<float>{10.5F, 10.4F});
    TPanelFeed feed;
    EXPECT_EQ(feed.BuyTop10Price(0), 0.0F);  // no array yet

    feed.SetBuyTop10Price(levels);
    (*levels)[0] = 10.6F;  // the owner's later change shows without setting the array again
    EXPECT_EQ(feed.BuyTop10Price(0), 10.6F);
    EXPECT_EQ(feed.BuyTop10Price(1), 10.4F);
    EXPECT_EQ(feed.BuyTop10Price(9), 0.0F);
    EXPECT_EQ(feed.SaleTop10Price(0), 0.0F);  // each array is its own
}

}  // namespace

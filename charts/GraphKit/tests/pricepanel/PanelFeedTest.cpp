/*
 * Checks what a panel feed keeps for itself, what it shares with the owner of the data and what it
 * derives from the code, the quote objects and the panel width. A TestPanelFeed stands in for a
 * panel: its width can be set and it counts the repaints asked for. Tests that set a code use the
 * PanelFeedCodes fixture, which assigns a table-backed code service to the global service before
 * the feed asks for classes. The others set the index mode directly where they need it, and do so
 * before handing over quote objects, because the mode decides which of them are used.
 */
#include "GraphKit/pricepanel/PanelFeed.h"

#include "PanelFeedSupport.h"
#include "CodeNumFakes.h"
#include "ServiceFakes.h"

#include "ZorControl/quote/panel/PanelDefaults.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <map>
#include <tuple>

namespace {

using namespace GraphKit;
using namespace PanelFeedSupport;

// Price and volume are fixed, so two deals differ only in moment and deal count, the two values
// the repeat memo holds.
TUIDealL2List PanelDeal(std::int32_t moment, std::int32_t dealCount)
{
    TUIDealL2List d;
    d.Moment = moment;
    d.Price = 10;
    d.Volume = 500;
    d.DealCount = dealCount;
    return d;
}

// Counts the rows and, as a side effect, moves the feed's memo on, since dealRows works on the
// feed's own memo. The order of calls in a test therefore matters.
std::size_t RowsShown(TestPanelFeed& feed, const TUIDealL2ListDynArray& deals)
{
    return ZorControl::dealRows(deals, 100, 99, {}, feed.DealRowMemo()).size();
}

// Two panels fed the same deals in turn show the same rows: neither hides a row because the
// other drew it last.
TEST(PanelFeed, TwoPanelsFedTheSameDealsKeepTheirOwnRepeatMemo)
{
    // The second list opens with the deal that ended the first, 93015 with count 7. After the
    // first list a panel's memo holds that deal, so one of the next two rows is dropped and the
    // memo moves on to 93020 with count 9.
    const TUIDealL2ListDynArray first{PanelDeal(93000, 6), PanelDeal(93015, 7)};
    const TUIDealL2ListDynArray second{PanelDeal(93015, 7), PanelDeal(93020, 9)};
    TestPanelFeed panelA;
    TestPanelFeed panelB;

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
    // Kept writable here while the feed holds the same vector, not a copy. An index past the two
    // entries, or a feed without an array, must read as 0 instead of touching memory outside the
    // vector.
    auto levels = std::make_shared<std::vector<float>>(std::vector<float>{10.5F, 10.4F});
    TestPanelFeed feed;
    EXPECT_EQ(feed.BuyTop10Price(0), 0.0F);  // no array yet

    feed.SetBuyTop10Price(levels);
    (*levels)[0] = 10.6F;  // the owner's later change shows without setting the array again
    EXPECT_EQ(feed.BuyTop10Price(0), 10.6F);
    EXPECT_EQ(feed.BuyTop10Price(1), 10.4F);
    EXPECT_EQ(feed.BuyTop10Price(9), 0.0F);
    EXPECT_EQ(feed.SaleTop10Price(0), 0.0F);  // each array is its own
}

// The code service answering from one table of codes: which classes each code is in.
class ClassifiedCodes : public servicefakes::NullCodeNumServices {
public:
    struct Entry {
        bool index = false;
        TCodeClass flags;
    };
    // Looking up a code with [] adds a default entry, so a code never entered, such as 1, is
    // answered as no index and in no class.
    std::map<int, Entry> codes;

    using NullCodeNumServices::IsAHCode;
    using NullCodeNumServices::IsBStock;
    using NullCodeNumServices::IsForiegnExchange;
    using NullCodeNumServices::IsFund;
    using NullCodeNumServices::IsFuture;
    using NullCodeNumServices::IsHCode;
    using NullCodeNumServices::IsHIndexCode;
    using NullCodeNumServices::IsIndex;
    using NullCodeNumServices::IsInternationalIndex;
    using NullCodeNumServices::IsSh;
    using NullCodeNumServices::IsSz;
    using NullCodeNumServices::IsWarrant;
    // An override hides every base overload of the same name; the using declarations above keep
    // those callable through this class.
    bool IsIndex(int code) override { return codes[code].index; }
    bool IsSh(int code) override { return codes[code].flags.IsSHCode; }
    bool IsSz(int code) override { return codes[code].flags.IsSZCode; }
    bool IsBStock(int code) override { return codes[code].flags.IsBStock; }
    bool IsAHCode(int code) override { return codes[code].flags.IsCurAH; }
    bool IsForiegnExchange(int code) override { return codes[code].flags.IsCurWH; }
    bool IsInternationalIndex(int code) override { return codes[code].flags.IsCurGJIndex; }
    bool IsHCode(int code) override { return codes[code].flags.IsCurHK; }
    bool IsHIndexCode(int code) override { return codes[code].flags.IsCurHkIndex; }
    bool IsWarrant(int code) override { return codes[code].flags.IsCurWarr; }
    bool IsFund(int code) override { return codes[code].flags.IsCurFund; }
    bool IsFuture(int code) override { return codes[code].flags.IsCurFutu; }
};

// Compares all eleven flags. A flag added to TCodeClass has to be added to both lists, or a
// difference in it goes unnoticed.
bool sameFlags(const TCodeClass& a, const TCodeClass& b)
{
    return std::tie(a.IsBStock, a.IsSHCode, a.IsSZCode, a.IsCurAH, a.IsCurWH, a.IsCurGJIndex, a.IsCurHK,
                    a.IsCurHkIndex, a.IsCurWarr, a.IsCurFund, a.IsCurFutu) ==
           std::tie(b.IsBStock, b.IsSHCode, b.IsSZCode, b.IsCurAH, b.IsCurWH, b.IsCurGJIndex, b.IsCurHK,
                    b.IsCurHkIndex, b.IsCurWarr, b.IsCurFund, b.IsCurFutu);
}

class PanelFeedCodes : public ::testing::Test {
protected:
    // Has to stay ahead of the next member, whose initialiser reads it: members are initialised in
    // the order of declaration. Each test gets a new fixture and so starts with an empty table of
    // codes.
    std::shared_ptr<ClassifiedCodes> service = std::make_shared<ClassifiedCodes>();
    servicefakes::Assigned<ZorPlugInterface::ICodeNumServices> assigned{ZorPlugInterface::CodeNumServices, service};
};

TEST_F(PanelFeedCodes, TheCodeSetsTheClassFlagsTheOtherMarketAndTheShortTabSet)
{
    struct Case {
        const char* security;
        bool index;
        TCodeClass flags;
        bool otherMarket;
        bool shortTabs;
    };
    // The short tab set goes with the other markets except for a future, which has the short set
    // without counting as another market.
    const Case cases[] = {
        {"Shanghai A share", false, {.IsSHCode = true}, false, false},
        {"Shenzhen B share", false, {.IsBStock = true, .IsSZCode = true}, false, false},
        {"Shanghai index", true, {.IsSHCode = true}, false, false},
        {"Shenzhen warrant", false, {.IsSZCode = true, .IsCurWarr = true}, false, false},
        {"Shanghai fund", false, {.IsSHCode = true, .IsCurFund = true}, false, false},
        {"A+H pair", false, {.IsCurAH = true}, true, true},
        {"foreign exchange", false, {.IsCurWH = true}, true, true},
        {"international index", true, {.IsCurGJIndex = true}, true, true},
        {"Hong Kong stock", false, {.IsCurHK = true}, true, true},
        {"Hong Kong index", true, {.IsCurHkIndex = true}, true, true},
        {"future", false, {.IsCurFutu = true}, false, true},
    };
    for (const Case& c : cases) {
        service->codes[600000] = {c.index, c.flags};
        TestPanelFeed feed;
        feed.SetCodeNum(1);  // an unclassified code first: the flags of the next code replace it wholly
        // Turned on beforehand, so the rows that expect the full tab set show that setting a code
        // also clears the short one.
        feed.SetIsAbbrTabCap(true);
        feed.SetCodeNum(600000);
        EXPECT_EQ(feed.CodeNum(), 600000) << c.security;
        EXPECT_EQ(feed.IsIndex(), c.index) << c.security;
        EXPECT_TRUE(sameFlags(feed.CodeClass(), c.flags)) << c.security;
        EXPECT_EQ(feed.IsOtherMarket(), c.otherMarket) << c.security;
        EXPECT_EQ(feed.IsAbbrTabCap(), c.shortTabs) << c.security;
    }
}

TEST_F(PanelFeedCodes, AFlagSetByHandChangesNeitherTheOtherMarketNorTheShortTabSet)
{
    TestPanelFeed feed;
    feed.SetCodeNum(600000);
    // The code has no class, so SetCodeNum left both derived settings off. The flag alone does not
    // work them out again, although a code classified as a Hong Kong stock turns both on.
    feed.SetIsCurHK(true);
    EXPECT_TRUE(feed.CodeClass().IsCurHK);
    EXPECT_FALSE(feed.IsOtherMarket());
    EXPECT_FALSE(feed.IsAbbrTabCap());
}

TEST_F(PanelFeedCodes, TheExplicitIndexFlagOfTheStockInfoWins)
{
    // The service calls this code an index while the caller passes false. The caller's value must
    // win for that one flag; the Shanghai flag still comes from the service.
    service->codes[1] = {true, {.IsSHCode = true}};
    TestPanelFeed feed;
    feed.SetStockInfo(1, QStringLiteral("上证指数"), false);
    EXPECT_FALSE(feed.IsIndex());
    EXPECT_EQ(feed.CodeName(), QStringLiteral("上证指数"));
    EXPECT_TRUE(feed.CodeClass().IsSHCode);
}

// The quote objects are taken only when the mode has what it needs; the previous close comes
// from the mode's quote object and a repaint follows a stock object.
TEST(PanelFeed, UpdateDataTakesTheQuoteObjectsTheModeNeeds)
{
    struct Case {
        const char* name;
        bool indexMode;
        bool withIndex;
        bool withStock;
        bool taken;
        float preClose;
        int repaints;
    };
    // Stock mode needs both objects, index mode only the index object. When a needed one is
    // missing nothing is taken, not even the object that was given: the previous close stays 0 and
    // no repaint follows. In index mode a stock object supplies no previous close but still causes
    // the repaint.
    const Case cases[] = {
        {"stock mode, both objects", false, true, true, true, 9.5F, 1},
        {"stock mode, no index object", false, false, true, false, 0, 0},
        {"stock mode, no stock object", false, true, false, false, 0, 0},
        {"index mode, index object only", true, true, false, true, 3100, 0},
        {"index mode, both objects", true, true, true, true, 3100, 1},
        {"index mode, no index object", true, false, true, false, 0, 0},
    };
    for (const Case& c : cases) {
        TestPanelFeed feed;
        feed.SetIsIndex(c.indexMode);
        const auto index = c.withIndex ? indexWith(3100) : nullptr;
        const auto stock = c.withStock ? stockWith(9.5F) : nullptr;
        feed.UpdateData(index, stock);
        EXPECT_EQ(feed.IndexData() != nullptr, c.taken && c.withIndex) << c.name;
        EXPECT_EQ(feed.HasModeQuote(), c.taken) << c.name;
        EXPECT_EQ(feed.PreClose(), c.preClose) << c.name;
        EXPECT_EQ(feed.repaints, c.repaints) << c.name;
    }
}

// A stock without deals restarts the repeat memo of the panel it is given to, and only that one.
TEST(PanelFeed, UpdateDataRestartsOnlyItsOwnPanelsRepeatMemo)
{
    struct Case {
        const char* name;
        int deals;
        bool restarted;
    };
    const Case cases[] = {{"a stock without deals", 0, true}, {"a stock with deals", 3, false}};
    for (const Case& c : cases) {
        TestPanelFeed updated;
        TestPanelFeed other;
        // The memo holds the deal count first, then the moment. Both feeds start with the same
        // values, so a reset that reached the other panel would show.
        updated.DealRowMemo() = {7, 93015};
        other.DealRowMemo() = {7, 93015};
        // With no deals the memo returns to 0 and 0; otherwise a deal of the new stock that
        // matched the old moment and count could be left out as a repeat.
        updated.UpdateData(indexWith(3100), stockWith(10, 0, c.deals));
        EXPECT_EQ(updated.DealRowMemo().DealCnt, c.restarted ? 0 : 7) << c.name;
        EXPECT_EQ(updated.DealRowMemo().DealMoment, c.restarted ? 0 : 93015) << c.name;
        EXPECT_EQ(other.DealRowMemo().DealCnt, 7) << c.name;
        EXPECT_EQ(other.DealRowMemo().DealMoment, 93015) << c.name;
    }
}

TEST(PanelFeed, UpdateIndexTakesTheIndexCloseInIndexModeOnly)
{
    TestPanelFeed stockPanel;
    stockPanel.SetPreClose(9.5F);
    // In stock mode the index object is stored, but its close of 3100 must not replace the stock's
    // 9.5, which the panel's prices are compared with.
    stockPanel.UpdateIndex(indexWith(3100));
    EXPECT_EQ(stockPanel.PreClose(), 9.5F);
    EXPECT_NE(stockPanel.IndexData(), nullptr);

    TestPanelFeed indexPanel;
    indexPanel.SetIsIndex(true);
    indexPanel.UpdateIndex(indexWith(3100));
    EXPECT_EQ(indexPanel.PreClose(), 3100.0F);
}

TEST(PanelFeed, DealRowsAndTheWishForMoreDealsFollowTheWidthAndTheStock)
{
    struct Case {
        const char* name;
        int width;
        bool indexMode;
        bool withStock;
        int deals;
        int rows;
        bool needDeals;
    };
    // Width 226 is the last narrow one with 11 rows; from 227 on there are 19. The wish for more
    // deals does not depend on that row count: 12 deals still ask for more although only 11 rows
    // fit, and 13 do not although 19 would. An index, or a panel without a stock object, never
    // asks.
    const Case cases[] = {
        {"narrow, 12 deals", 226, false, true, 12, 11, true},
        {"wide, 13 deals", 227, false, true, 13, 19, false},
        {"no deals", 390, false, true, 0, 19, true},
        {"no stock object", 390, false, false, 0, 19, false},
        {"an index", 226, true, true, 0, 11, false},
    };
    for (const Case& c : cases) {
        TestPanelFeed feed;
        feed.width = c.width;
        feed.SetIsIndex(c.indexMode);
        // Without a stock the feed is left untouched, which gives the case of a panel that has
        // received no quote objects.
        if (c.withStock)
            feed.UpdateData(indexWith(3100), stockWith(10, 0, c.deals));
        EXPECT_EQ(feed.GetDealRowCount(), c.rows) << c.name;
        EXPECT_EQ(feed.GetNeedDealData(), c.needDeals) << c.name;
    }
}

// Shares per hand by the market type of the current mode's quote object.
TEST(PanelFeed, TheRateFollowsTheMarketTypeOfTheModesQuoteObject)
{
    struct Case {
        bool indexMode;
        int stockType;
        int indexType;
        int rate;
    };
    // Where both types are given they would lead to different rates, so using the wrong object
    // shows. In {false, 13, 3, 1} the index's type 3 would give 10, and in {true, 0, 7, 1} the
    // stock's type 0 would give 100.
    const Case cases[] = {
        {false, 3, 0, 10}, {false, 4, 0, 1},  {false, 13, 3, 1},
        {false, 0, 3, 100}, {true, 3, 15, 1}, {true, 0, 7, 1},
    };
    for (const Case& c : cases) {
        TestPanelFeed feed;
        feed.SetIsIndex(c.indexMode);
        feed.UpdateData(indexWith(3100, c.indexType), stockWith(10, c.stockType));
        EXPECT_EQ(feed.GetRate(), c.rate) << c.indexMode << " " << c.stockType << " " << c.indexType;
    }
    TestPanelFeed withoutQuotes;
    // Without a quote object the rate is 1 rather than 0, so dividing shares by it stays defined.
    EXPECT_EQ(withoutQuotes.GetRate(), 1);
}

// Clearing drops the panel's values but leaves the owner's arrays as they are.
TEST(PanelFeed, ClearDataZeroesThePanelsValuesNotTheOwners)
{
    // One array is given to two setters. Clearing must make both getters read 0 while the vector
    // itself keeps its 10.5.
    const auto owners = std::make_shared<const std::vector<float>>(std::vector<float>{10.5F, 10.4F, 10.3F});
    TestPanelFeed feed;
    feed.SetSaleTop10Price(owners);
    feed.SetNowPriceAreaRight(owners);
    feed.SetNowPriceAreaLeftEx({1, 2, 1, 2.0F});
    feed.SetPreClose(10);
    feed.SetDeltaVol(500);

    feed.ClearData();
    EXPECT_EQ(feed.SaleTop10Price(0), 0.0F);
    EXPECT_EQ(feed.NowPriceAreaRight(2), 0.0F);
    EXPECT_EQ(feed.NowPriceAreaLeftEx().SellAvgTrend, 0);
    EXPECT_EQ(feed.NowPriceAreaLeftEx().BuyAvgTrend, 0.0F);
    EXPECT_EQ(feed.PreClose(), 0.0F);
    EXPECT_EQ(feed.DeltaVol(), 0.0F);
    EXPECT_EQ((*owners)[0], 10.5F);
}

TEST(PanelFeed, AnEmptyNoticeBringsBackTheDefault)
{
    TestPanelFeed feed;
    EXPECT_EQ(feed.InfoArea(), ZorControl::DefaultNoticeText());
    feed.SetInfoArea(QStringLiteral("公告"));
    EXPECT_EQ(feed.InfoArea(), QStringLiteral("公告"));
    // An empty text is not shown as an empty notice; it undoes the earlier one.
    feed.SetInfoArea({});
    EXPECT_EQ(feed.InfoArea(), ZorControl::DefaultNoticeText());
}

TEST(PanelFeed, TheLevelTwoHeaderMovesTheHideIconUp)
{
    TestPanelFeed feed;
    feed.SetIsL2(true);
    // The icon keeps its column and its size of 15 by 15. Only its top changes, 2 with the header
    // and 14 without, and turning the flag off moves it back.
    EXPECT_EQ(feed.HideRect(), QRect(4, 2, 15, 15));
    feed.SetIsL2(false);
    EXPECT_EQ(feed.HideRect(), QRect(4, 14, 15, 15));
}

// The large-deal list gets a length of its own; the owner's list stays as it was.
TEST(PanelFeed, ALengthForTheLargeDealsMakesThePanelsOwnList)
{
    TUIDealL2List deal;
    deal.Moment = 93000;
    const auto owners = std::make_shared<const TUIDealL2ListDynArray>(TUIDealL2ListDynArray{deal, deal});
    TestPanelFeed feed;
    feed.SetDealL2LargeLists(owners);
    EXPECT_EQ(feed.repaints, 1);

    // Growing from 2 to 3 keeps the existing deals and appends an empty one, whose moment is 0.
    // The owner's list is const and shared, so the longer list has to be a separate one.
    feed.SetDealL2LargeListsLength(3);
    ASSERT_EQ(feed.DealL2LargeLists().size(), 3u);
    EXPECT_EQ(feed.DealL2LargeLists()[1].Moment, 93000);
    EXPECT_EQ(feed.DealL2LargeLists()[2].Moment, 0);
    EXPECT_EQ(owners->size(), 2u);

    // A negative length is ignored and the list keeps its 3 entries. The ordinary deal list is
    // separate and stays empty throughout.
    feed.SetDealL2LargeListsLength(-1);
    EXPECT_EQ(feed.DealL2LargeLists().size(), 3u);
    EXPECT_TRUE(feed.DealL2Lists().empty());
}

// The popup opens 16 pixels below its icon; a panel far out keeps the point in range.
TEST(PanelFeed, RelaPointIsBelowTheIconAndHeldInRange)
{
    TestPanelFeed feed;
    feed.SetRelaRect(QRect(150, 4, 12, 12));
    // The panel's origin is added to the icon's corner: x is 10 + 150 = 160, and y is 20 + 4 + 16
    // = 40.
    EXPECT_EQ(feed.RelaPointFrom(QPoint(10, 20)), QPoint(160, 40));
    const int far = std::numeric_limits<int>::max();
    // Adding 150 to far - 5 would overflow an int, which is undefined in C++, so each coordinate
    // is held at the largest int.
    EXPECT_EQ(feed.RelaPointFrom(QPoint(far - 5, far)), QPoint(far, far));
}

}  // namespace

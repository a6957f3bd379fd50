// The funds-flow detail and history pages against the stand-in market,
// replaying a past trading day held at its close.
#include "QuoteStore/quotes/BaseData.h"

#include "FlowDetailTestSupport.h"

#include "../minutes/HeldReplay.h"
#include "LiveMarket.h"
#include "TestCodes.h"

#include "DataServer/market/MarketClock.h"
#include "DataServer/market/TradingCalendar.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <QDate>
#include <QHash>

namespace {

using namespace QuoteStore;
using ZorCommandKey::CKL2FUNDSFLOWHIS;
using ZorCommandKey::CKL2FUNDSFLOWHISRANGE;
using ZorCommandKey::CKL2GGFINADetail;

using quotestoretest::Shanghai;
using quotestoretest::Shenzhen;
// The page numbers only have to match between FlowPages and the calls in the tests.
constexpr int FundsFlowPage = 7;
constexpr int StatisticsPage = 8;
// Must be the date of the replayed day: the tests expect the last history day and the detail to
// carry it.
constexpr int RecDate = 20240614;

// Knows the two funds-flow pages by their numbers.
class FlowPages : public servicefakes::NullAddressServices {
public:
    QString GetAddressNameByNo(int addressNo) override
    {
        // A number not listed gives an empty name.
        return QHash<int, QString>{{FundsFlowPage, QStringLiteral("资金流向")},
                                   {StatisticsPage, QStringLiteral("区域资金统计")}}
            .value(addressNo);
    }
};

using quotestoretest::DatesOf;

class FlowDetailLiveTest : public QuoteStore::storetest::LiveMarket {
protected:
    void AdjustServer(dataserver::ServerConfig& config) override
    {
        // A clock that cannot be made leaves its reason in error. The assertion then returns from
        // this function, so the empty clock is never dereferenced.
        QString error;
        const auto clock = dataserver::MarketClock::replay(dataserver::TradingCalendar::shipped(),
                                                           storetest::ReplayedFriday.toString(Qt::ISODate), 1, &error,
                                                           QuoteStore::storetest::HeldAtClose());
        ASSERT_TRUE(clock) << error.toStdString();
        config.marketClock = *clock;
    }

    void SetUp() override
    {
        // The base class goes first, because the lines below need its store. The two stocks must
        // be added before a test asks for anything, as History uses the looked-up entry without a
        // check.
        LiveMarket::SetUp();
        Store().AddSecurity(10, Shanghai, QStringLiteral("PFYH"), QStringLiteral("浦发银行"));
        Store().AddSecurity(0, Shenzhen, QStringLiteral("PAYH"), QStringLiteral("平安银行"));
        Store().SetRecDate(RecDate);
    }

    IHisData2Ptr History(int codeNum) const { return Store().StockList.LookUp(codeNum)->GetHisData2(); }

    // A member, so the page names are in place before SetUp runs.
    servicefakes::Assigned<ZorPlugInterface::IAddressServices> pages_{ZorPlugInterface::AddressServices,
                                                                      std::make_shared<FlowPages>()};
};

TEST_F(FlowDetailLiveTest, TwentyDaysOfHistoryArriveOldestFirstEndingToday)
{
    Store().SendZjFlowsDayHisData(0, Shanghai, -1);
    // The reply arrives later, so each test waits for the notice before it reads the store.
    ASSERT_TRUE(WaitForNotice(CKL2GGFINADetail, Shanghai));
    const std::vector<std::int32_t> dates = DatesOf(History(Shanghai)->GetL2ZjFlowsHisItems());
    // Asserted, not merely expected, because back() needs a day to be there.
    ASSERT_EQ(dates.size(), 20u);
    EXPECT_TRUE(std::is_sorted(dates.begin(), dates.end()));
    EXPECT_EQ(dates.back(), RecDate);
    EXPECT_TRUE(History(Shanghai)->GetHaveL2ZjFlowsHis());

    // Asked again, the history is announced without a request.
    ForgetNotices();
    Store().SendZjFlowsDayHisData(0, Shanghai, -1);
    // There is no wait here: the notice must already have been sent when the call returns.
    EXPECT_EQ(NoticeCount(CKL2GGFINADetail, Shanghai), 1);
}

TEST_F(FlowDetailLiveTest, TheDaysFivePointsComeAStepApart)
{
    Store().SendZjFlowsMinHisData(0, Shenzhen, -1);
    ASSERT_TRUE(WaitForNotice(CKL2GGFINADetail, Shenzhen));
    const TStockOneFinaItems points = History(Shenzhen)->GetL2GGMinHisItems();
    ASSERT_TRUE(points);
    // Two sessions of two hours at five-minute steps: 24 points from 9:35 to 11:30 and 24 from
    // 13:05 to 15:00.
    ASSERT_EQ(points->size(), 48u);
    EXPECT_EQ(points->front().Moment, 93500u);
    EXPECT_EQ(points->back().Moment, 150000u);
    // The distance is taken on hhmmss numbers, not on seconds: 93500 to 94000 is 500, and 95500 to
    // 100000 is 4500.
    for (size_t i = 1; i < points->size(); ++i)
        EXPECT_GE((*points)[i].Moment, (*points)[i - 1].Moment + 420) << i;
}

TEST_F(FlowDetailLiveTest, APagesDetailComesOnItsOwnRoleAndFoldsIntoTheHistory)
{
    Store().SendZjFlowsDayHisData(0, Shanghai, -1);
    ASSERT_TRUE(WaitForNotice(CKL2GGFINADetail, Shanghai));
    // A copy, kept because the history it comes from is overwritten next.
    const TStockFinaItemnDay today = History(Shanghai)->GetL2ZjFlowsHisItems()->back();
    // Twenty blank days dated today replace the history, so amounts found in the last day
    // afterwards can only have come from the detail.
    History(Shanghai)->SetL2ZjFlowsHisItems(std::make_shared<const std::vector<TStockFinaItemnDay>>(
        std::vector<TStockFinaItemnDay>(20, TStockFinaItemnDay{RecDate, 0, 0, 0, 0, 0, 0, 0, 0, 0})));
    ForgetNotices();

    Store().SendZjFlowsNowRealData(FundsFlowPage, Shanghai, -1);
    ASSERT_TRUE(WaitForNotice(CKL2GGFINADetail, Shanghai));
    const TStockOneFinaItem detail = History(Shanghai)->GetL2GGNowRealItem();
    EXPECT_EQ(detail.Moment, std::uint32_t(RecDate));
    EXPECT_FLOAT_EQ(detail.BuyBigOrder, today.BuyBigOrder);
    // Guards against a false match, in which both sides are equal because both are zero.
    EXPECT_GT(detail.BuyMinOrder + detail.SelMinOrder, 0);
    EXPECT_FLOAT_EQ(History(Shanghai)->GetL2ZjFlowsHisItems()->back().BuyBigOrder, today.BuyBigOrder);
    Store().SendCloseZjFlowsData(FundsFlowPage, 0);
}

TEST_F(FlowDetailLiveTest, StatisticsOfAHundredDaysAndOfARange)
{
    // Both requests go out before the first wait. Their notices have different keys and
    // securities, so they cannot be mistaken for each other.
    Store().SendFundFlowStat(0, Shanghai, -1);
    Store().SendAreaFundStat(StatisticsPage, RecDate, 20240603, Shenzhen, -1);
    ASSERT_TRUE(WaitForNotice(CKL2FUNDSFLOWHIS, Shanghai));
    ASSERT_TRUE(WaitForNotice(CKL2FUNDSFLOWHISRANGE, Shenzhen));
    const auto hundred = DatesOf(History(Shanghai)->GetFundFlowHisItems());
    ASSERT_EQ(hundred.size(), 100u);
    EXPECT_EQ(hundred.back(), RecDate);
    // Nine trading days: the weekend of 8 and 9 June and the holiday on the 10th are left out. The
    // request names the later date first, yet the days come oldest first.
    EXPECT_EQ(DatesOf(History(Shenzhen)->GetAreaFundHisItems()),
              (std::vector<std::int32_t>{20240603, 20240604, 20240605, 20240606, 20240607, 20240611, 20240612,
                                         20240613, 20240614}));
}

TEST_F(FlowDetailLiveTest, AFixedIndexKeepsItsDayHistoryFivePointsAndDetail)
{
    constexpr int GrowthEnterprise = 399006;  // a fixed index of a hundred members
    const int serverType = Store().ConvertZORtoQPLMarketType(9);
    // The first argument chooses what is fetched: 2 the day history, 3 the detail and 1 the five
    // points. The day history has to come first, as it switches merging on and gives the detail a
    // day to replace.
    Store().SendZjFlowsDPFXHisData(2, GrowthEnterprise, serverType);
    ASSERT_TRUE(WaitForNotice(CKL2GGFINADetail, GrowthEnterprise));
    TFixIndexOneItem item = Store().GetL2FixIndexOne(GrowthEnterprise);
    EXPECT_EQ(DatesOf(item.DayItems).size(), 20u);
    EXPECT_TRUE(item.HaveDayItems);
    EXPECT_TRUE(item.NeedMerge);

    ForgetNotices();
    Store().SendZjFlowsDPFXHisData(3, GrowthEnterprise, serverType);
    ASSERT_TRUE(WaitForNotice(CKL2GGFINADetail, GrowthEnterprise));
    item = Store().GetL2FixIndexOne(GrowthEnterprise);
    EXPECT_EQ(item.NowItem.Moment, std::uint32_t(RecDate));
    // Today's day must now hold the detail's amounts, which shows that the merge took place.
    EXPECT_FLOAT_EQ(item.DayItems->back().SelLargeOrder, item.NowItem.SelLargeOrder);

    ForgetNotices();
    Store().SendZjFlowsDPFXHisData(1, GrowthEnterprise, serverType);
    ASSERT_TRUE(WaitForNotice(CKL2GGFINADetail, GrowthEnterprise));
    item = Store().GetL2FixIndexOne(GrowthEnterprise);
    // A missing series counts as 0 points, so the test fails here without following a null
    // pointer.
    EXPECT_EQ(item.MinItems ? item.MinItems->size() : 0u, 48u);
    // Asking for the five points switched the merging off again.
    EXPECT_FALSE(item.NeedMerge);
}

}  // namespace

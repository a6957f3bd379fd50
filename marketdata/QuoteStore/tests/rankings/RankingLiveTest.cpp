// The ranking requests against the stand-in market: each reaches its store
// or quote objects and posts its notice.
#include "QuoteStore/quotes/BaseData.h"
#include "QuoteStore/rankings/detail/RankingFeed.h"

#include "LiveMarket.h"
#include "TestCodes.h"

#include "DataServer/DataServer.h"
#include "DataServer/market/Market.h"
#include "DataServer/rankings/RankingServices.h"
#include "DataServer/services/AhService.h"
#include "DataServer/services/QuoteFeedService.h"

#include <limits>

namespace {

using namespace QuoteStore;
using ZorCommandKey::CKGridData;
using ZorCommandKey::CKINDUSTRYSORT;
using ZorCommandKey::CKInduGridData;
using ZorCommandKey::CKTypeSort;
using ZorCommandKey::CKUpSpeed;

using quotestoretest::Pufa;
constexpr int PufaBond = 110059;
using quotestoretest::ShenzhenComponent;
constexpr int ZteHongKong = 3000763;  // market type 33
// Marks a figure that no reply has written yet. Zero would not do, because a rise speed can really
// be 0.
constexpr std::int32_t Unset = std::numeric_limits<std::int32_t>::min();

class RankingLiveTest : public QuoteStore::storetest::LiveMarket {
protected:
    void SetUp() override
    {
        LiveMarket::SetUp();
        // Copies the server's securities into the store, so that the codes in its replies find an
        // object to fill.
        CallServer([this](dataserver::DataServer& server) {
            for (const dataserver::Security& security : server.market().universe().securities())
                Store().AddSecurity(security.marketType, security.codeNumber(), security.code, security.name,
                                    float(security.basePrice));
        });
        // Added by hand without a base price; a price above 0 later on must therefore come from a
        // reply.
        Store().AddSecurity(33, ZteHongKong, QStringLiteral("HK00763"), QStringLiteral("中兴通讯"));
    }

    float NowPrice(int codeNum) const { return Store().GetStockData(codeNum)->GetNowData().NowPrice; }

    // Whether the server holds a subscription item of a message for anyone.
    bool Held(const dataserver::MessageKey& key, const QString& item)
    {
        // The answer is returned straight after CallServer, so this relies on the lambda having
        // run by the time that call returns.
        bool held = false;
        CallServer([&](dataserver::DataServer& server) { held = !server.subscriptions().targets(key, item).empty(); });
        return held;
    }
};

TEST_F(RankingLiveTest, RiseSpeedsReachStocksAndIndexes)
{
    // Both figures are reset on both objects, so the test can tell which request wrote which one.
    for (const int codeNum : {Pufa, ShenzhenComponent}) {
        Store().LookUp(codeNum)->UpSpeed = Unset;
        Store().LookUp(codeNum)->InduUpSpeed = Unset;
    }
    // Each item is the market type followed by the six-digit code: 10 and 600000, then 9 and
    // 399001.
    Store().SendHQ_UpSpeedData(QStringLiteral("10600000,9399001"));
    ASSERT_TRUE(WaitForNotice(CKUpSpeed, 0));
    EXPECT_NE(Store().LookUp(Pufa)->UpSpeed, Unset);
    EXPECT_NE(Store().LookUp(ShenzhenComponent)->UpSpeed, Unset);

    // The first subscription's pushes post the same notice: wait for the value itself.
    Store().SendHQ_UpSpeedInduData(QStringLiteral("10600000"));
    EXPECT_TRUE(WaitUntil([this] { return Store().LookUp(Pufa)->InduUpSpeed != Unset; }));
    // The industry request named only the stock, so the index must keep its mark.
    EXPECT_EQ(Store().LookUp(ShenzhenComponent)->InduUpSpeed, Unset);
}

TEST_F(RankingLiveTest, ASortedPageFillsItsStocksInOrder)
{
    // Asks for 20 rows from position 1 in direction 2. Column 106 comes back as the last price,
    // highest first, which the loop checks between neighbours; equal prices are allowed.
    Store().SendHQ_TypeSort(0, QStringLiteral("106|200|201|1|20|2"));
    ASSERT_TRUE(WaitForNotice(CKTypeSort, -1));
    const std::vector<int> codeNums = Store().GetGridTypeSortCodeNumList();
    ASSERT_EQ(codeNums.size(), 20U);
    for (std::size_t i = 1; i < codeNums.size(); ++i)
        EXPECT_GE(NowPrice(codeNums[i - 1]), NowPrice(codeNums[i])) << i;
}

TEST_F(RankingLiveTest, AnIndustrySortPageIsKept)
{
    Store().SendIndustrySort(QStringLiteral("103|900|901|1|10|2"));
    ASSERT_TRUE(WaitForNotice(CKINDUSTRYSORT, 0));
    const auto page = Store().IndustrySortItems();
    ASSERT_EQ(page->size(), 10U);
    for (std::size_t i = 0; i < page->size(); ++i) {
        // Industry codes run from 888000 to 888999, so integer division by 1000 leaves 888.
        EXPECT_EQ((*page)[i].CodeNum / 1000, 888);
        if (i > 0) {
            EXPECT_GE((*page)[i - 1].DeltaPercent, (*page)[i].DeltaPercent);
        }
    }
}

TEST_F(RankingLiveTest, ABoardStockListBecomesTheGridTypeSortList)
{
    // Sent directly through the feed's roles. This reply posts no notice of its own, so the test
    // polls the list instead.
    Store().RankingFeed().Roles().Send(QStringLiteral("QPL_HQ_TypeStockList"), QStringLiteral("0|103|200|201|0|0|2"));
    ASSERT_TRUE(WaitUntil([this] { return !Store().GetGridTypeSortStockList().isEmpty(); }));
    const QStringList codes = Store().GetGridTypeSortStockList();
    EXPECT_GT(codes.size(), 100);
    EXPECT_TRUE(codes.contains(QStringLiteral("600000")));
}

TEST_F(RankingLiveTest, RelatedSecuritiesAndIndustryMembersFillTheirObjects)
{
    Store().SendHQ_RelaData(QStringLiteral("10600000"));
    ASSERT_TRUE(WaitForNotice(CKGridData, -1));
    // The bond is not named in the request; a price here shows that the reply brought in the
    // related security.
    EXPECT_GT(NowPrice(PufaBond), 0);

    Store().SendHQ_RelaInduData(QStringLiteral("10600000"));
    ASSERT_TRUE(WaitForNotice(CKInduGridData, -1));
    EXPECT_GT(NowPrice(Pufa), 0);
    // A reply that could not be read would leave a debug line with this text, even if the prices
    // above had been filled by other means.
    EXPECT_TRUE(DebugLines().filter(QStringLiteral("发生错误")).isEmpty()) << DebugLines().join(u'\n').toStdString();
}

TEST_F(RankingLiveTest, ABlockTypeGridIsKept)
{
    Store().SendDataList(QStringLiteral("10600000,0000001"));
    // The value 2 tells a block type grid from the other grid notices, which use -1.
    ASSERT_TRUE(WaitForNotice(CKGridData, 2));
    EXPECT_EQ(Store().BlockTypeGridData()->size(), 2U);
    EXPECT_GT(NowPrice(Pufa), 0);
}

TEST_F(RankingLiveTest, AShenzhenAHTypeListEndsTheOtherListsAndOutlivesTheSortedPagesEnd)
{
    const dataserver::MessageKey sortKey = dataserver::QuoteFeedService::sortKey();
    // The server's key for the page puts the direction before the position and count, so the
    // request's "1|20|2" is held as "2|1|20".
    const QString page = QStringLiteral("106|200|201|2|1|20");
    Store().SendHQ_TypeSort(0, QStringLiteral("106|200|201|1|20|2"));
    ASSERT_TRUE(WaitUntil([&] { return Held(sortKey, page); }));

    Store().SendHQ_AhType(0, QStringLiteral("33000763"), true);
    ASSERT_TRUE(WaitForNotice(CKGridData, -1));
    EXPECT_GT(NowPrice(ZteHongKong), 0);
    const dataserver::MessageKey shenzhenType{dataserver::AhService::serviceName(dataserver::AhService::Side::Shenzhen),
                                              dataserver::AhService::gridRows};
    // Asking for the AH type list ends the sorted page's subscription; the end reaches the server
    // on its own time, hence the wait.
    EXPECT_TRUE(WaitUntil([&] { return !Held(sortKey, page); }));
    EXPECT_TRUE(Held(shenzhenType, QStringLiteral("000763")));

    Store().UnsubHQ_TYPESORT();
    // Nothing visible marks the end of the unsubscription, so a later request serves as the
    // marker: once the server holds it, the earlier message should have been handled, and the AH
    // item can be checked as still held.
    Store().SendHQ_UpSpeedData(QStringLiteral("10600000"));  // a request after the ends, to wait for
    ASSERT_TRUE(WaitUntil([&] { return Held(dataserver::RankingServices::upSpeedKey(), QStringLiteral("600000")); }));
    EXPECT_TRUE(Held(shenzhenType, QStringLiteral("000763")));
}

}  // namespace

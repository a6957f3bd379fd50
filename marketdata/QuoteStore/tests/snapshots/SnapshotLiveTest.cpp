// Snapshots and grid rows from the stand-in market.
#include "QuoteStore/files/detail/SortData.h"
#include "QuoteStore/quotes/BaseData.h"
#include "QuoteStore/snapshots/detail/SnapshotRequests.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include "LiveMarket.h"
#include "TestCodes.h"

#include "DataServer/DataServer.h"
#include "DataServer/market/Market.h"

namespace {

using namespace QuoteStore;
using ZorCommandKey::CKGridData;
using ZorCommandKey::CKIndexData;
using ZorCommandKey::CKStockData;

using quotestoretest::Pufa;
using quotestoretest::PingAn;
using quotestoretest::Composite;

// Runs the store against a live server, so replies arrive some time after a request returns. The
// tests therefore send, wait for the notice or the changed value, and only then read the objects.
class SnapshotLiveTest : public QuoteStore::storetest::LiveMarket {
protected:
    void SetUp() override
    {
        // The base class sets up the server and the store that the following call uses.
        LiveMarket::SetUp();
        // The code tables the handshake registers, taken from the market itself.
        CallServer([this](dataserver::DataServer& server) {
            // The feed drops snapshots of codes it does not know, so the whole universe is
            // registered before a test subscribes.
            for (const dataserver::Security& security : server.market().universe().securities())
                Store().AddSecurity(security.marketType, security.codeNumber(), security.code, security.name,
                                    float(security.basePrice));
        });
    }

    // The code must be registered already, as the object is used without a null check.
    float NowPrice(int codeNum) const { return Store().GetStockData(codeNum)->GetNowData().NowPrice; }

    // A copy of every notice posted so far.
    static std::vector<std::pair<ZorCommandKey::TChangeKey, qint32>> RecordedNotices()
    {
        // Relies on the installed notice service being a RecordingNotices. The cast gives null for
        // another type.
        return std::dynamic_pointer_cast<QuoteStore::storetest::RecordingNotices>(
                   ZorPlugInterface::DownDataNoticeServices.get())
            ->notices();
    }
};

TEST_F(SnapshotLiveTest, SubscribedCodesUpdateTheirObjectsAndPostTheirNotices)
{
    // Each code is its market type followed by six digits: "10600000" is type 10 with 600000,
    // "0000001" is type 0 with 000001.
    Store().SendNowData(0, QStringLiteral("10600000,0000001"), -1, false);

    ASSERT_TRUE(WaitForNotice(CKStockData, Pufa));
    ASSERT_TRUE(WaitForNotice(CKStockData, PingAn));
    EXPECT_GT(NowPrice(Pufa), 0);
    EXPECT_GT(NowPrice(PingAn), 0);
    EXPECT_GT(Store().GetStockData(Pufa)->PrevClose, 0);
    // Only the subscribed codes are told; pushes go on, so the notices are read once.
    const auto notices = RecordedNotices();
    // Without this an empty list would pass the loop below unchecked.
    ASSERT_FALSE(notices.empty());
    for (const auto& [key, value] : notices)
        if (key == CKStockData) {
            EXPECT_TRUE(value == Pufa || value == PingAn) << value;
        }
    EXPECT_TRUE(DebugLines().filter(QStringLiteral("NowData")).isEmpty()) << DebugLines().join(u'\n').toStdString();
}

TEST_F(SnapshotLiveTest, IndexSubscriptionUpdatesTheIndex)
{
    Store().SendIdxNowData(0, QStringLiteral("19000001"));
    ASSERT_TRUE(WaitForNotice(CKIndexData, Composite));
    const TLocadIndexNowData now = Store().GetIndexData(Composite)->GetNowData();
    EXPECT_GT(+now.NowPrice, 0);
    // Any one of the counts may be zero at a given moment, so only their sum is tested.
    EXPECT_GT(int(now.UpNum) + int(now.DownNum) + int(now.SameNum), 0);
}

TEST_F(SnapshotLiveTest, MarketClockReachesTheMainIndexes)
{
    Store().SnapshotRequests().SendMoment(0);
    // The clock is checked by polling the objects themselves, until both main indexes have left
    // their initial 0.
    EXPECT_TRUE(WaitUntil([this] {
        return Store().GetIndexData(Composite)->GetMoment() != 0 && Store().GetIndexData(1399001)->GetMoment() != 0;
    }));
}

TEST_F(SnapshotLiveTest, GridListRowsReachTheObjects)
{
    Store().SendGridDataList(0, QStringLiteral("10600000,10600019,0000001"));
    ASSERT_TRUE(WaitForNotice(CKGridData, -1));
    ASSERT_TRUE(WaitForNotice(CKStockData, 1));
    EXPECT_GT(NowPrice(600019), 0);
    EXPECT_GT(NowPrice(PingAn), 0);

    Store().SetGridCodeNumList({Pufa, 600019, PingAn});
    const TRawGridData grid = Store().MakeGridData();
    ASSERT_EQ(grid.Line.size(), 3u);
    EXPECT_EQ(grid.Line[2][0], QStringLiteral("1000001"));
    EXPECT_FALSE(grid.Line[2][5].isEmpty());
}

TEST_F(SnapshotLiveTest, RankingFileFillsTheRankingTables)
{
    Store().SendStockChartData();
    ASSERT_TRUE(WaitForNotice(ZorCommandKey::CKSortData, -1));
    // Counts filled entries over all four tables; a code number of 0 marks an empty one.
    int ranked = 0;
    for (const char* kind : {"81", "82", "83", "84"})
        for (const TSortGroup& group : Store().GetSortData(QString::fromLatin1(kind))->Groups)
            for (const TSortEntry& entry : group.Entries)
                ranked += entry.CodeNum != 0 ? 1 : 0;
    EXPECT_GT(ranked, 0);
}

TEST_F(SnapshotLiveTest, QuotesFlowAgainAfterAServerRestart)
{
    Store().SendNowData(0, QStringLiteral("10600000"), -1, false);
    ASSERT_TRUE(WaitForNotice(CKStockData, Pufa));

    ASSERT_TRUE(RestartServer());

    // The framework subscribes again on its own, and new requests are answered.
    ForgetNotices();
    // The notices from before the restart have been forgotten, so this can only be met by a push
    // that came afterwards.
    EXPECT_TRUE(WaitForNotice(CKStockData, Pufa));
    Store().SendNowData(0, QStringLiteral("0000001"), -1, true);
    ASSERT_TRUE(WaitForNotice(CKStockData, PingAn));
    EXPECT_GT(NowPrice(PingAn), 0);
}

}  // namespace

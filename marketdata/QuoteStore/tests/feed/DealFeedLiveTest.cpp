// Deal requests against the stand-in market replaying a whole trading day.

#include "QuoteStore/feed/detail/DealFile.h"
#include "QuoteStore/files/LocalData.h"
#include "QuoteStore/quotes/BaseData.h"

#include "ReplayedDayMarket.h"
#include "TestCodes.h"

#include <gtest/gtest.h>

namespace {

using namespace QuoteStore;
using ZorCommandKey::CKStockData;

using quotestoretest::ShanghaiIndex;

// Adds an index to the replayed market so that stock and index requests can be compared.
class DealFeedLiveTest : public QuoteStore::storetest::ReplayedDayMarket {
protected:
    void SetUp() override
    {
        // The base class has to run first, because the index is added to the store it provides.
        ReplayedDayMarket::SetUp();
        Store().AddSecurity(19, ShanghaiIndex, QStringLiteral("000001"), QStringLiteral("上证指数"));
    }

    // Returns a copy, so a later reply cannot change the list while a test compares it.
    TDealDataList DealsOf(int codeNum) const { return *Store().GetStockData(codeNum)->GetDealData(); }
};

TEST_F(DealFeedLiveTest, TheLatestDealsReplaceTheListAndAreWrittenToTheDealFile)
{
    for (const auto& [codeNum, marketType] : {std::pair{Shanghai, 10}, std::pair{Shenzhen, 0}}) {
        Store().SendStockDealExData(codeNum, 50, -1);
        // The reply arrives asynchronously, so the deals may be read only after the notice. There
        // is no second wait for the file, which therefore has to be written before the notice is
        // seen.
        ASSERT_TRUE(WaitForNotice(CKStockData, codeNum)) << codeNum;
        const TDealDataList deals = DealsOf(codeNum);
        ASSERT_EQ(deals.size(), 50U) << codeNum;

        const std::optional<QString> path = DealFilePath(WorkDataFolder(), codeNum, marketType);
        ASSERT_TRUE(path);
        const std::optional<TDealFileContent> file = ReadStockDealData(*path);
        ASSERT_TRUE(file) << path->toStdString();
        EXPECT_EQ(file->CodeNum, codeNum);
        EXPECT_EQ(file->MarketType, marketType);
        ASSERT_EQ(file->Deals.size(), deals.size());
        // Comparing raw bytes requires prices and volumes to survive the file exactly, with no
        // rounding.
        EXPECT_EQ(std::memcmp(file->Deals.data(), deals.data(), deals.size() * sizeof(TDealDataItem)), 0);
    }
}

TEST_F(DealFeedLiveTest, AnIndexGetsNoDealsAndNoFile)
{
    // The replies of one role come in order: the stock's notice follows the index's reply.
    Store().SendStockDealExData(ShanghaiIndex, 10, -1);
    Store().SendStockDealExData(Shanghai, 10, -1);
    ASSERT_TRUE(WaitForNotice(CKStockData, Shanghai));
    // With the index's reply already handled, a count of 0 means that no notice was sent, not that
    // it is still on its way.
    EXPECT_EQ(NoticeCount(CKStockData, ShanghaiIndex), 0);
    EXPECT_TRUE(DealsOf(ShanghaiIndex).empty());
    EXPECT_FALSE(QFileInfo::exists(WorkDataFolder() + QStringLiteral("SecuData/Exchange/Sh/000001.dat2")));
}

}  // namespace

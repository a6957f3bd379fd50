// The level-2 data centre against the stand-in market replaying a whole
// trading day: one Shanghai and one Shenzhen stock.

#include "L2QuoteStore/files/L2LocatDBOper.h"
#include "L2QuoteStore/history/L2HisData2.h"
#include "L2QuoteStore/module/L2Feeds.h"
#include "L2QuoteStore/module/L2QuoteStore.h"
#include "L2QuoteStore/quotes/L2QuoteData.h"
#include "L2QuoteStore/wire/L2Requests.h"

#include "ReplayedDayMarket.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace L2QuoteStore;
using namespace ZorCommandKey;

// Each test asks the market for data and waits for the matching notice before it reads the
// objects, since replies arrive asynchronously.
class L2ModuleLiveTest : public QuoteStore::storetest::ReplayedDayMarket {
protected:
    static constexpr int ReplayedDay = 20240305;

    std::shared_ptr<QuoteStore::TQuoteStore> MakeStore() const override
    {
        const auto store = std::make_shared<TL2QuoteStore>();
        store->OpenLevel2();
        store->SetSysMaker(20);  // both exchanges
        // Sets the running day to the replayed one. The history test relies on it, because records
        // of the running day stay out of the file.
        store->SetRecDate(ReplayedDay);
        return store;
    }

    // The base fixture knows only the general store. The cast to a reference throws if MakeStore
    // did not supply the level-2 one.
    TL2QuoteStore& L2Store() const { return dynamic_cast<TL2QuoteStore&>(Store()); }
    TL2StockData& Stock(int codeNum) const
    {
        const auto stock = FindL2Stock(Store(), codeNum);
        EXPECT_TRUE(stock) << codeNum;
        return *stock;
    }
    static QString CodeText(int codeNum) { return QString::number(codeNum); }
};

TEST_F(L2ModuleLiveTest, NowDataTicksQueuesAndCancellationsArrive)
{
    for (const int codeNum : {Shanghai, Shenzhen}) {
        SCOPED_TRACE(codeNum);
        L2Store().L2Requests().SendL2NowData(CodeText(codeNum), -1);
        ASSERT_TRUE(WaitForNotice(CKL2StockNowData, codeNum));
        const TL2LocadStockNowData now = Stock(codeNum).GetL2NowData();
        // The record holds the code without the 1000000 added for Shenzhen: 1000002 would be kept
        // as 2, while 600000 is unchanged.
        EXPECT_EQ(+now.CodeNum, codeNum % 1000000) << "the record keeps the reply's code";
        EXPECT_GT(+now.NowData.NowPrice, 0);
        EXPECT_GT(+now.NowData.BuyPrice1, +now.BuyPrice10) << "ten bid levels, falling";
        EXPECT_GT(+now.BuyPrice10, 0);
        EXPECT_LT(+now.NowData.SellPrice1, +now.SellPrice10) << "ten ask levels, rising";

        L2Store().L2Requests().SendL2NowDataEx(CodeText(codeNum), -1, 0, 3, 50);
        ASSERT_TRUE(WaitForNotice(CKL2DealData, codeNum));
        ASSERT_TRUE(WaitForNotice(CKL2OrderQueueB, codeNum));
        ASSERT_TRUE(WaitForNotice(CKL2OrderQueueS, codeNum));
        EXPECT_FALSE(Stock(codeNum).DealItems().GetData()->empty());
        EXPECT_FALSE(Stock(codeNum).BuyOrderQueue().GetOrderList().empty());

        // The cancellation notice carries -1 and not a code, so one left over from the first stock
        // would end the second stock's wait too early.
        ForgetNotices();
        L2Store().L2Requests().SendL2NowDataEx(CodeText(codeNum), -1, 1, 0, 50);
        ASSERT_TRUE(WaitForNotice(CKL2LEAVEORDER, -1));
        EXPECT_FALSE(L2Store().Feeds().LeaveOrders().GetList().empty());
    }
}

TEST_F(L2ModuleLiveTest, TheDaysStatisticsUpdateTheObjects)
{
    for (const int codeNum : {Shanghai, Shenzhen}) {
        SCOPED_TRACE(codeNum);
        L2Store().SendParaOneL2Data(codeNum, -1);
        L2Store().SendHQ_DDerStatL2Data(codeNum, -1);
        // Both requests are already under way. The waits use different keys, one for each reply.
        ASSERT_TRUE(WaitForNotice(CKL2OREDERSTATL2, codeNum));
        ASSERT_TRUE(WaitForNotice(CKOREDERSTATL2, codeNum));
        const TL2ParaOneItem orders = Stock(codeNum).GetL2ParaOneItem();
        // Tests the sum, because a single category may well be zero on a given day.
        EXPECT_GT(orders.BuyBigOrder + orders.SelBigOrder + orders.BuyMinOrder + orders.SelMinOrder, 0);
        EXPECT_GT(+orders.DealCount, 0);
        const TL2DDEOneItem dde = Stock(codeNum).GetL2DDEParaOneItem();
        EXPECT_GT(dde.BuyCount + dde.SellCount, 0);
    }
}

TEST_F(L2ModuleLiveTest, AYearOfDDEHistoryArrivesIsSavedAndReadBack)
{
    for (const int codeNum : {Shanghai, Shenzhen}) {
        SCOPED_TRACE(codeNum);
        const std::shared_ptr<TL2HisData2> history = Stock(codeNum).L2HisData();
        L2Store().Feeds().History().SendHQ_DDEL2Data(codeNum, THistoryPeriod::Day, -1, true);
        // Fetches the history anew on each attempt, as the rows come in over time. If the wait
        // fails, the debug lines are printed to show why.
        ASSERT_TRUE(WaitUntil([&] { return history->GetL2DDEData(THistoryPeriod::Day)->size() >= 200; }))
            << DebugLines().join(u'\n').toStdString();
        // Taken before the save and used after it as the reference for what the file must contain.
        const TL2DDEItemsRef received = history->GetL2DDEData(THistoryPeriod::Day);
        // Starts at the second record to compare each with the one before. Strictly rising dates
        // also rule out two records for one day.
        for (std::size_t i = 1; i < received->size(); ++i)
            ASSERT_LT(+(*received)[i - 1].Date, +(*received)[i].Date) << "ascending, one record a day";

        Store().ManageCodeList(codeNum);
        L2Store().Feeds().History().SaveAndEmptyL2DDEHisData(codeNum);
        QuoteStore::THisDataInfoEX paging;
        Store().GetHisDataInfo(codeNum, false, paging);
        // Saving must clear the mark that asks for a save.
        EXPECT_FALSE(paging[QuoteStore::THisType::DDE].NeedSaveToFile);

        // A fresh reading of the file from its newest page.
        Store().ChangeHisDataInfo(codeNum, false, [](QuoteStore::THisDataInfoEX& info) { info = {}; });
        TL2DDEItems page;
        ASSERT_TRUE(FL2LocatDB->L2Files().LoadL2DDEDataFile(codeNum, page));
        ASSERT_FALSE(page.empty());
        // The running day is never written: the file ends at the newest earlier day.
        const auto newestWritten = std::find_if(received->rbegin(), received->rend(), [&](const TL2DDEItem& item) {
            return item.Date != Store().GetRecDate();
        });
        // Must hold before the iterator is used; it fails if the history has nothing but the
        // running day.
        ASSERT_NE(newestWritten, received->rend());
        // The page is ascending like the history, so its last record is the newest one written.
        EXPECT_EQ(+page.back().Date, +newestWritten->Date);
        EXPECT_EQ(+page.back().BuyBigOrder, +newestWritten->BuyBigOrder);
        EXPECT_EQ(+page.back().SellCount, +newestWritten->SellCount);
    }
}

}  // namespace

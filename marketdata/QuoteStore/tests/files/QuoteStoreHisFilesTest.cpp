/*
 * Runs TLocatDBOper over a real TQuoteStore, with TQuoteStoreHisFiles as the link between them.
 * The file states that the store changes must land in the stock or index object of the module,
 * where the module's own getters find them. The module also answers the store's code number
 * questions, so the securities have to be added to it before files are saved or loaded.
 */
#include "ServiceFakes.h"

#include "TestCodes.h"

#include "QuoteStore/files/LocatDBOper.h"
#include "QuoteStore/files/QuoteStoreHisFiles.h"
#include "QuoteStore/module/QuoteStore.h"
#include "QuoteStore/quotes/BaseData.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace QuoteStore;
using namespace ZorPlugInterface;

namespace {

using quotestoretest::HisFileStock;
using quotestoretest::HisFileIndex;

// All prices are alike because the tests check counts and states, not values. Dates rise as plain
// integers.
THisData flatSeries(int count)
{
    THisData items;
    for (int n = 0; n < count; ++n)
        items.push_back({20200101u + static_cast<std::uint32_t>(n), 1, 1, 1, 1, 1, 1});
    return items;
}

// The history files kept in the data module's quote objects.
class QuoteStoreHisFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        SysWorkDataPath.set(std::make_shared<servicefakes::FolderWorkPaths>(folder.path()));
        ASSERT_TRUE(module->AddSecurity(10, HisFileStock, QStringLiteral("600000"), QStringLiteral("浦发银行")));
        ASSERT_TRUE(module->AddSecurity(19, HisFileIndex, QStringLiteral("000001"), QStringLiteral("上证指数")));
        CodeNumServices.set(module);
    }
    void TearDown() override
    {
        CodeNumServices.reset();
        SysWorkDataPath.reset();
    }

    QTemporaryDir folder;
    std::shared_ptr<TQuoteStore> module = std::make_shared<TQuoteStore>();
    // Must follow module, because its initialiser dereferences that pointer.
    TLocatDBOper store{std::make_shared<TQuoteStoreHisFiles>(*module)};
};

TEST_F(QuoteStoreHisFilesTest, TheDayFileStateLivesInTheQuoteObject)
{
    ASSERT_EQ(store.SaveHisDataToFile(HisFileStock, flatSeries(300), false, 0), TDaySaveResult::Saved);
    THisData page;
    ASSERT_TRUE(store.LoadHisDataFile(HisFileStock, 10, page));
    EXPECT_EQ(page.size(), 250u);

    THisDataInfoEX info{};
    module->GetHisDataInfo(HisFileStock, false, info);
    // A page of 250 out of 300 bars leaves 50 unread.
    EXPECT_EQ(info[0].FileIndex, 50);
    EXPECT_TRUE(info[0].IsTheFirstLoad);
    EXPECT_EQ(info[0].FileLastDate, 20200101 + 299);
    module->GetHisDataInfo(HisFileIndex, true, info);
    // The index was not loaded, so its state still has the starting value of -1.
    EXPECT_EQ(info[0].FileIndex, -1);
}

TEST_F(QuoteStoreHisFilesTest, AnIndexFileFillsTheIndexObjectsContainer)
{
    THisDataInfo monthInfo{};
    monthInfo.UpToDate = true;
    module->GetIndexData(HisFileIndex)->GetHisData2()->SetMonthHisInfo(monthInfo);
    ASSERT_EQ(store.SaveHisDataToFile(HisFileIndex, flatSeries(3), false, 0), TDaySaveResult::Saved);
    // An index has a day file but no month file, so this save is refused.
    EXPECT_FALSE(store.SaveMonthHisDataFile(HisFileIndex, flatSeries(3)));

    ASSERT_TRUE(store.SaveMonthHisDataFile(HisFileStock, flatSeries(5)));
    // The file was written while the stock's UpToDate was false. Setting it to true now shows that
    // loading overwrites the container's state with the one in the file.
    module->GetStockData(HisFileStock)->GetHisData2()->SetMonthHisInfo(monthInfo);
    THisData month;
    ASSERT_TRUE(store.LoadHisMonthDataFile(HisFileStock, 10, month));
    EXPECT_EQ(month.size(), 5u);
    EXPECT_FALSE(module->GetStockData(HisFileStock)->GetHisData2()->GetMonthHisInfo().UpToDate);
}

}  // namespace

// The data module's day-history caches: queueing securities for saving and
// saving one through the local store.
#include "ModuleTestSupport.h"

#include "TestCodes.h"

#include "QuoteStore/files/LocatDBOper.h"
#include "QuoteStore/files/QuoteStoreHisFiles.h"
#include "QuoteStore/files/HisFiles.h"
#include "QuoteStore/quotes/BaseData.h"

#include "FileSizeLimit.h"
#include "ServiceFakes.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace QuoteStore {
namespace {

using quotestoretest::HisFileStock;

using storetest::PublishedModule;

// Copies the codes under ModuleLock and keeps the list's order, so a comparison with it checks the
// order of the entries as well as their presence.
std::vector<std::int32_t> CachedCodes(const TQuoteStore& store)
{
    std::lock_guard lock(store.ModuleLock);
    std::vector<std::int32_t> codes;
    for (const auto& entry : store.HisInfoList)
        codes.push_back(entry->GetCodeNo());
    return codes;
}

// ManageCodeList puts the codes of the entries already cached on the pending list before its own
// entry counts. Adding 600036 queues 600000; adding 1000001 queues 600000 again and then 600036.
// The pending list therefore holds three lines and keeps the duplicate.
TEST(HisSaveQueue, EachNewEntryQueuesEveryOlderOne)
{
    TQuoteStore store;
    store.ManageCodeList(600000);
    EXPECT_TRUE(store.TakePendingSaveCodes().isEmpty()) << "a first entry queues nothing";
    store.ManageCodeList(600036);
    store.ManageCodeList(1000001);
    EXPECT_EQ(store.TakePendingSaveCodes(), (QStringList{QStringLiteral("600000"), QStringLiteral("600000"),
                                                         QStringLiteral("600036")}));
    EXPECT_EQ(CachedCodes(store), (std::vector<std::int32_t>{600000, 600036, 1000001}));
    EXPECT_TRUE(store.HisInfoList.back()->GetIsTheFirstLoad()) << "a new entry starts initialised";
}

TEST(HisSaveQueue, GetindexFindsTheFirstEntryOfACode)
{
    TQuoteStore store;
    // Starts at 7 so that the check below proves a failed lookup writes -1 and does not leave the
    // caller's value alone.
    int index = 7;
    EXPECT_FALSE(store.Getindex(600000, index));
    EXPECT_EQ(index, -1);
    // 600000 is passed twice. The lookup still answers position 1, its earliest place, behind
    // 600036 at 0.
    for (int codeNum : {600036, 600000, 600000})
        store.ManageCodeList(codeNum);
    EXPECT_TRUE(store.Getindex(600000, index));
    EXPECT_EQ(index, 1);
    EXPECT_TRUE(store.Getindex(600036, index));
    EXPECT_EQ(index, 0);
    EXPECT_FALSE(store.Getindex(1, index));
    EXPECT_EQ(index, -1);
}

TEST(HisSaveQueue, InitMemDataEmptiesBoth)
{
    TQuoteStore store;
    store.ManageCodeList(600000);
    store.ManageCodeList(600036);
    store.InitMemData();
    EXPECT_TRUE(store.HisInfoList.empty());
    EXPECT_TRUE(store.TakePendingSaveCodes().isEmpty());
    // Queues nothing because no older entry is left. Had 600000 survived InitMemData, this call
    // would have queued it.
    store.ManageCodeList(600036);
    EXPECT_TRUE(store.TakePendingSaveCodes().isEmpty());
}

TEST(HisSaveQueue, TakingEmptiesTheListAndLaterAppendsStartItAnew)
{
    TQuoteStore store;
    // A direct append makes a pending line but no cached entry. That is why the next call, with
    // 600000, queues nothing, and the one after it queues just 600000.
    store.AppendPendingSaveCode(600036);
    store.ManageCodeList(600000);
    store.ManageCodeList(600036);
    EXPECT_EQ(store.TakePendingSaveCodes(), (QStringList{QStringLiteral("600036"), QStringLiteral("600000")}));
    EXPECT_TRUE(store.TakePendingSaveCodes().isEmpty());
    store.AppendPendingSaveCode(1000001);
    EXPECT_EQ(store.TakePendingSaveCodes(), QStringList{QStringLiteral("1000001")});
}

// A watch covers the lists of every store, made before it or after, until
// its handle goes.
TEST(HisSaveQueue, AWatchHearsTheAppendsOfEveryStoreWhileItsHandleLasts)
{
    TQuoteStore before;
    int appends = 0;
    // The callback holds appends by reference, so the counter is declared before the handle and
    // outlives it.
    auto watch = TQuoteStore::WatchPendingSaves([&appends] { ++appends; });
    TQuoteStore after;
    before.AppendPendingSaveCode(600000);
    after.AppendPendingSaveCode(600036);
    after.ManageCodeList(600000);
    after.ManageCodeList(1000001);
    // Two direct appends make two calls. The first ManageCodeList on this store finds no older
    // entry and adds none; the second queues 600000 and makes the third.
    EXPECT_EQ(appends, 3);
    watch.reset();
    after.AppendPendingSaveCode(600036);
    EXPECT_EQ(appends, 3) << "a call after the handle went";
}


// Two bars on successive days. The saved day file is later expected to hold exactly these two
// items.
THisData TwoDays()
{
    THisData bars(2);
    bars[0].Date = 20261210;
    bars[1].Date = 20261211;
    for (auto& bar : bars)
        bar.Close = 10;
    return bars;
}

// A module with one stock, a local store over a scratch work folder, and the
// module as the code services the store asks.
class SaveAndEmpty : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so the tests can rely on the folder and
    // the stock.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(module.store->AddSecurity(10, HisFileStock, QStringLiteral("600000"), QStringLiteral("浦发银行")));
    }

    QString dayFile() const { return folder.filePath(QStringLiteral("SecuData/Old/Sh/600000.Dat")); }
    // Takes the part before the items off the file size and divides by the size of one item. A
    // file that does not exist has size 0, so it cannot pass for two items.
    qint64 dayFileItems() const { return (QFileInfo(dayFile()).size() - DayFileItemsOffset) / HisItemSize; }
    // A day merge as a download makes it, queued through the module's hook.
    void mergeTwoDays()
    {
        const auto stock = module.store->GetStockData(HisFileStock);
        MergeHistoryData(*stock, TwoDays(), module.store->HisSaveQueue());
        // This is a copy of the stock's states, so the changed flag reaches the stock only through
        // SetHisDataInfo below.
        THisDataInfoEX info = stock->GetHisDataInfo();
        info[0].HaveLoadAllData = true;
        stock->SetHisDataInfo(info);
    }

    // The order of the members matters. The folder must exist before paths takes its name, and the
    // module before codes and files take its store. Destruction runs the other way, so the service
    // variables let go of the fakes before the module and the folder disappear.
    QTemporaryDir folder;
    PublishedModule module;
    servicefakes::Assigned<ZorPlugInterface::ISysWorkDataPath> paths{
        ZorPlugInterface::SysWorkDataPath, std::make_shared<servicefakes::FolderWorkPaths>(folder.path())};
    servicefakes::Assigned<ZorPlugInterface::ICodeNumServices> codes{ZorPlugInterface::CodeNumServices,
                                                                     module.store};
    // The file object works on the module's store by reference, so it must not be used after the
    // module is gone.
    servicefakes::Assigned<TLocatDBOper> files{
        FLocatDB, std::make_shared<TLocatDBOper>(std::make_shared<TQuoteStoreHisFiles>(*module.store))};
};

TEST_F(SaveAndEmpty, DayMergeQueuesTheSecurityAndTheSaveWritesAndDropsIt)
{
    mergeTwoDays();
    // Proves that the merge itself made the entry; otherwise the empty list at the end would show
    // nothing about the save.
    ASSERT_EQ(CachedCodes(*module.store), std::vector<std::int32_t>{HisFileStock});
    module.store->SaveAndEmptyHisData(HisFileStock);
    EXPECT_EQ(dayFileItems(), 2);
    EXPECT_TRUE(module.store->HisInfoList.empty());
}

TEST_F(SaveAndEmpty, CodeWithoutAPendingItemWritesAndRemovesNothing)
{
    mergeTwoDays();
    // Drops the entry the merge made while the stock itself stays in the module. An entry for the
    // neighbouring code is then added, to show that the save leaves other codes alone.
    module.store->InitMemData();
    module.store->ManageCodeList(HisFileStock + 1);
    module.store->SaveAndEmptyHisData(HisFileStock);
    EXPECT_FALSE(QFile::exists(dayFile()));
    EXPECT_EQ(CachedCodes(*module.store), std::vector<std::int32_t>{HisFileStock + 1});
}

// A security gone from the lists leaves no entry behind for ever.
TEST_F(SaveAndEmpty, UnknownCodeDropsItsEntry)
{
    // 600001 was not added as a security in SetUp, so there is no stock to save for it. Its entry
    // goes all the same, and the known stock's entry stays.
    module.store->ManageCodeList(600001);
    module.store->ManageCodeList(HisFileStock);
    module.store->SaveAndEmptyHisData(600001);
    EXPECT_EQ(CachedCodes(*module.store), std::vector<std::int32_t>{HisFileStock});
}

// On a full disk the save fails: it is logged, and the entry and a line for
// the saver stay, so that a later pass saves it.
TEST_F(SaveAndEmpty, AFailedSaveIsLoggedAndStaysQueued)
{
    const auto debug = std::make_shared<servicefakes::RecordingDebug>();
    servicefakes::Assigned<ZorPlugInterface::IDebugServers> debugServers{ZorPlugInterface::DebugServers, debug};
    mergeTwoDays();
    {
        // The limit stands where the items begin, which leaves no room for a bar. The inner block
        // ends it, so the save further down can succeed.
        const testsupport::FileSizeLimit fullDisk(DayFileItemsOffset);
        module.store->SaveAndEmptyHisData(HisFileStock);
    }
    EXPECT_EQ(CachedCodes(*module.store), std::vector<std::int32_t>{HisFileStock});
    // Taking the line also empties the pending list. The second save still works, so it depends on
    // the cached entry and not on a pending line.
    EXPECT_EQ(module.store->TakePendingSaveCodes(), QStringList{QString::number(HisFileStock)});
    ASSERT_EQ(debug->lines().size(), 1);
    EXPECT_TRUE(debug->lines().front().startsWith(
        QStringLiteral("QuoteStore.bpl->QuoteStoreUnit->SaveAndEmptyHisData 发生错误!")));

    module.store->SaveAndEmptyHisData(HisFileStock);
    EXPECT_EQ(dayFileItems(), 2);
    EXPECT_TRUE(module.store->HisInfoList.empty());
}

}  // namespace
}  // namespace QuoteStore

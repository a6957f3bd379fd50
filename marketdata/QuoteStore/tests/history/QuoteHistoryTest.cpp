/*
 * Tests how history bars are merged into one quote object and how its day bars are then saved to a
 * file. A test merges or sets bars in the fixture's TBaseData, then checks the held arrays, the
 * state info, the posted notices, the log lines or the day file in a temporary folder. The file
 * store reaches that same object through OneSecurity, so the state a save records is what the next
 * save finds. The service globals have to be set before the first merge and are reset after each
 * test.
 */
#include "QuoteStore/history/detail/QuoteHistory.h"

#include "TestCodes.h"

#include "QuoteStore/files/LocatDBOper.h"
#include "QuoteStore/files/HisFiles.h"
#include "QuoteStore/quotes/BaseData.h"

#include "HistoryTestSupport.h"
#include "CodeNumFakes.h"
#include "ServiceFakes.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/packages/NoticeBus.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

namespace QuoteStore {
namespace {

using quotestoretest::HisFileStock;

using namespace historytest;
using namespace ZorPlugInterface;

constexpr std::uint32_t HistoryToday = 20261214;

// Knows a single security: market type 10 for the test's code, the type SetUp also gives the
// object, and -1 for other codes.
class HistoryMarketCodes : public servicefakes::NullCodeNumServices {
public:
    int GetMarketType(int codeNum) override { return codeNum == HisFileStock ? 10 : -1; }
    bool IsIndex(int) override { return false; }
    int GetRecDate() override { return static_cast<int>(HistoryToday); }
    QString GetCurCodeNum() override { return QStringLiteral("600000"); }
};

// Keeps posted notices in order and with repeats, so the vector's size is the number of posts.
class HistoryNotices : public INoticeItems {
public:
    void Add(quint32, TChangeKey) override {}
    void Delete(quint32, TChangeKey) override {}
    void AddNotice(TChangeKey key, qint32 value) override { notices.emplace_back(key, value); }
    bool GetActive() override { return true; }
    void SetActive(bool) override {}

    std::vector<std::pair<TChangeKey, qint32>> notices;
};

// The file store sees the one quote object of the test.
class OneSecurity : public IHisFileSecurities {
public:
    explicit OneSecurity(TBaseData& object) : object_(object) {}
    // The code and the flag are ignored here and in the methods below: whichever security is asked
    // for, the answer comes from the one object.
    THisDataInfoEX GetHisDataInfo(int, bool) override { return object_.GetHisDataInfo(); }
    void ChangeHisDataInfo(int, bool, const std::function<void(THisDataInfoEX&)>& change) override
    {
        // The change runs on a local info and counts only once SetHisDataInfo hands it back.
        // Without that last call the state recorded by a save would be lost to the next one.
        THisDataInfoEX info = object_.GetHisDataInfo();
        change(info);
        object_.SetHisDataInfo(info);
    }
    IHisData2Ptr GetHisData(int, bool) override { return object_.GetHisData2(); }

private:
    // Held by reference, so the quote object has to outlive this adapter and the store that owns
    // it.
    TBaseData& object_;
};

class QuoteHistoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failure here skips the test body, whose file checks need the folder. TearDown still
        // runs.
        ASSERT_TRUE(folder.isValid());
        SysWorkDataPath.set(std::make_shared<servicefakes::FolderWorkPaths>(folder.path()));
        CodeNumServices.set(std::make_shared<HistoryMarketCodes>());
        DebugServers.set(debug);
        DownDataNoticeServices.set(notices);
        object.SetCodeNum(HisFileStock);
        object.SetMarketType(10);
    }
    void TearDown() override
    {
        // These globals outlive the fixture. Left set, they would lead the next test to a folder
        // that is already deleted.
        SysWorkDataPath.reset();
        CodeNumServices.reset();
        DebugServers.reset();
        DownDataNoticeServices.reset();
    }

    QString dayFile() const { return folder.filePath(QStringLiteral("SecuData/Old/Sh/600000.Dat")); }
    // Counts bars from the file size alone: three bars make DayFileItemsOffset + 3 * HisItemSize
    // bytes, which gives 3. The division drops a partial item at the end, and a missing file has
    // size 0, so the result is a count only when the file exists.
    qint64 dayFileItems() const { return (QFileInfo(dayFile()).size() - DayFileItemsOffset) / HisItemSize; }
    // Reads the date at the start of the first stored item as raw bytes. A NoOlderDataMark in it
    // is not taken off, and 0 means the file could not be opened or positioned.
    std::uint32_t firstFileDate() const
    {
        QFile file(dayFile());
        if (!file.open(QIODevice::ReadOnly) || !file.seek(DayFileItemsOffset))
            return 0;
        std::uint32_t date = 0;
        file.read(reinterpret_cast<char*>(&date), sizeof date);
        return date;
    }
    void queue(int codeNum) { cache.push_back(std::make_unique<TCodeHisDataInfo>(codeNum)); }
    // Puts the day state, which sits at index 0, into the wanted combination by hand, so a test
    // can choose between a whole write and an append without loading a file first.
    void setDayState(bool haveLoadAllData, bool needSave)
    {
        THisDataInfoEX info = object.GetHisDataInfo();
        info[0].HaveLoadAllData = haveLoadAllData;
        info[0].NeedSaveToFile = needSave;
        object.SetHisDataInfo(info);
    }

    QTemporaryDir folder;
    std::shared_ptr<servicefakes::RecordingDebug> debug = std::make_shared<servicefakes::RecordingDebug>();
    std::shared_ptr<HistoryNotices> notices = std::make_shared<HistoryNotices>();
    // Declared ahead of store, because store's adapter keeps a reference to it. Members are
    // destroyed in reverse order, so the reference stays valid for as long as the store lives.
    TBaseData object;
    TLocatDBOper store{std::make_shared<OneSecurity>(object)};
    THisInfoList cache;
    std::recursive_mutex moduleLock;
};

TEST_F(QuoteHistoryTest, DayMergePostsMarksTheStateAndQueuesTheSecurity)
{
    std::vector<std::int32_t> queued;
    MergeHistoryData(object, Bars({20261210, 20261211}), [&](std::int32_t codeNum) { queued.push_back(codeNum); });
    EXPECT_EQ(DatesOf(object.GetHisData2()->GetDayHisData()), (Dates{20261210, 20261211}));
    EXPECT_TRUE(object.GetHisDataInfo()[0].NeedSaveToFile);
    EXPECT_EQ(queued, (std::vector<std::int32_t>{HisFileStock}));
    // Has to be an ASSERT, since the lines after it index the vector.
    ASSERT_EQ(notices->notices.size(), 1u);
    EXPECT_EQ(notices->notices[0].first, ZorCommandKey::CKHisData);
    EXPECT_EQ(notices->notices[0].second, HisFileStock);
}

TEST_F(QuoteHistoryTest, EmptySeriesMergesNothing)
{
    bool queued = false;
    // Only the day merge takes a queue callback, so the other three periods are judged by the
    // missing notices.
    MergeHistoryData(object, {}, [&](std::int32_t) { queued = true; });
    MergeWeekHistoryData(object, {});
    MergeMonthHistoryData(object, {});
    MergeMinHistoryData(object, {});
    EXPECT_FALSE(queued);
    EXPECT_TRUE(notices->notices.empty());
    EXPECT_FALSE(object.GetHisDataInfo()[0].NeedSaveToFile);
}

TEST_F(QuoteHistoryTest, RepeatedDatesAreLoggedOnce)
{
    // A null callback is accepted and simply queues nothing.
    MergeHistoryData(object, Bars({20261211, 20261210, 20261210}), nullptr);
    ASSERT_EQ(debug->lines().size(), 1);
    // The new list is logged as it came, 11, 10, 10, while the old list already shows the merged
    // result 10, 11, sorted and without the repeat.
    EXPECT_EQ(debug->lines()[0],
              QStringLiteral("MergeHistoryData错误：600000|OldHisData:20261210,20261211,|"
                             "NewHisData:20261211,20261210,20261210,"));
}

TEST_F(QuoteHistoryTest, OrderingKeepsASingleMarkedItemAsItIs)
{
    // The mark is part of the number, so it has to survive when there is nothing to sort.
    EXPECT_EQ(DatesOf(ChangeHisDataOrder(Bars({NoOlderDataMark + 20261211}))), (Dates{NoOlderDataMark + 20261211}));
    EXPECT_EQ(DatesOf(ChangeHisDataOrder(Bars({20261211, 20261210, 20261210, 20261209}))),
              (Dates{20261209, 20261210, 20261211}));
    // One line for both calls together: the single item logs nothing, the list with the doubled 10
    // December does.
    EXPECT_EQ(debug->lines().size(), 1);
}

TEST_F(QuoteHistoryTest, PeriodMergesPostTheirChange)
{
    MergeWeekHistoryData(object, Bars({20261204, 20261211}));
    MergeMonthHistoryData(object, Bars({20261130}));
    // Minute bars carry month, day, hour and minute in the date field: 12111500 is 11 December,
    // 15:00.
    MergeMinHistoryData(object, Bars({12111500}));
    EXPECT_EQ(notices->notices.size(), 3u);
    EXPECT_EQ(object.GetHisData2()->GetWeekHisData().size(), 2u);
    EXPECT_EQ(object.GetHisData2()->GetMonthHisData().size(), 1u);
    EXPECT_EQ(object.GetHisData2()->GetPeriod(), THistoryPeriod::Min5);
}

TEST_F(QuoteHistoryTest, SaveWithoutACacheEntryWritesAndRemovesNothing)
{
    MergeHistoryData(object, Bars({20261210, 20261211}), nullptr);
    // The only entry belongs to another code, so the save finds none for this object. It must then
    // leave the unsaved bars unwritten and the foreign entry in place.
    queue(HisFileStock + 1);
    SaveAndEmptyHisData(object, cache, moduleLock, store);
    EXPECT_FALSE(QFile::exists(dayFile()));
    EXPECT_EQ(cache.size(), 1u);
}

TEST_F(QuoteHistoryTest, SaveWritesAnewWhenTheWholeFileIsInMemoryAndDropsOneEntry)
{
    // The mark is added to the oldest date. The merge moves it out of the bar, so memory shows
    // plain 20261209 while the file gets the marked value back.
    MergeHistoryData(object, Bars({NoOlderDataMark + 20261209, 20261210, 20261211}), nullptr);
    setDayState(true, true);
    queue(HisFileStock);
    // Queued twice on purpose of the check below: one save takes out one entry, not every entry of
    // the code.
    queue(HisFileStock);
    SaveAndEmptyHisData(object, cache, moduleLock, store);
    EXPECT_EQ(dayFileItems(), 3);
    EXPECT_EQ(firstFileDate(), NoOlderDataMark + 20261209);  // the file keeps the mark the container recorded
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(DatesOf(object.GetHisData2()->GetDayHisData())[0], 20261209u);
}

TEST_F(QuoteHistoryTest, SaveWithoutUnsavedItemsWritesNothing)
{
    // Set directly and not merged, so NeedSaveToFile stays off. The save then skips the file but
    // still drops the entry.
    object.GetHisData2()->SetDayHisData(Bars({20261210, 20261211}));
    queue(HisFileStock);
    SaveAndEmptyHisData(object, cache, moduleLock, store);
    EXPECT_FALSE(QFile::exists(dayFile()));
    EXPECT_TRUE(cache.empty());
}

TEST_F(QuoteHistoryTest, RepeatedAppendingSavesWriteEachDayOnce)
{
    MergeHistoryData(object, Bars({20261208, 20261209}), nullptr);
    setDayState(true, true);
    queue(HisFileStock);
    SaveAndEmptyHisData(object, cache, moduleLock, store);
    ASSERT_EQ(dayFileItems(), 2);

    // Later days arrive; memory no longer holds the whole file.
    MergeHistoryData(object, Bars({20261210, 20261211}), nullptr);
    setDayState(false, true);
    // Each save removes its entry, so every pass queues the security again. Writing the two new
    // days each time would give 6 items after the second pass and 8 after the third, instead of 4.
    for (int save = 0; save < 3; ++save) {
        queue(HisFileStock);
        SaveAndEmptyHisData(object, cache, moduleLock, store);
    }
    EXPECT_EQ(dayFileItems(), 4);
    EXPECT_EQ(object.GetHisDataInfo()[0].FileLastDate, 20261211);
    EXPECT_TRUE(cache.empty());
}

}  // namespace
}  // namespace QuoteStore

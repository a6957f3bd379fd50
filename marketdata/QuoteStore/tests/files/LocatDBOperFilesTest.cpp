/*
 * Exercises the file half of TLocatDBOper: day files that are read in pages and appended to, and
 * week, month and minute files that are written whole. The store writes below a temporary work
 * folder and asks the code number service for a code's market type, which decides the file's path
 * and whether such a file exists. Paging progress and period states are kept in a Securities
 * object instead of the store, so the tests clear that object to imitate a fresh start and then
 * compare it with the files.
 */
#include "CodeNumFakes.h"
#include "ServiceFakes.h"

#include "TestCodes.h"
#include "TestFiles.h"

#include "QuoteStore/files/LocatDBOper.h"
#include "QuoteStore/files/HisFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <map>
#include <utility>

#include <gtest/gtest.h>

using namespace QuoteStore;
using namespace ZorPlugInterface;

namespace {

using quotestoretest::HisFileStock;
using quotestoretest::HisFileIndex;

constexpr int AHCode = 3000005;    // market type 33
constexpr std::uint32_t Today = 20240110;

class MarketCodes : public servicefakes::NullCodeNumServices {
public:
    // Codes outside the map get -1, which is how the tests present a security that has no file
    // kind.
    int GetMarketType(int codeNum) override
    {
        const std::map<int, int> types{{HisFileStock, 10}, {HisFileIndex, 19}, {AHCode, 33}};
        const auto found = types.find(codeNum);
        return found == types.end() ? -1 : found->second;
    }
    bool IsIndex(int codeNum) override { return codeNum == HisFileIndex; }
    int GetRecDate() override { return static_cast<int>(Today); }
};

// Quote objects reduced to what the files keep in them.
class Securities : public IHisFileSecurities {
public:
    // Looking up a missing key inserts a default state. A test can therefore tell from an empty
    // map that the store did not ask for any state.
    THisDataInfoEX GetHisDataInfo(int codeNum, bool isIndex) override { return infos[{codeNum, isIndex}]; }
    void ChangeHisDataInfo(int codeNum, bool isIndex,
                           const std::function<void(THisDataInfoEX&)>& change) override
    {
        // The pending work runs before the state is looked up, so the change that follows sees
        // whatever that work left behind.
        runMeanwhile();
        change(infos[{codeNum, isIndex}]);
    }
    IHisData2Ptr GetHisData(int codeNum, bool isIndex) override
    {
        auto& container = containers[{codeNum, isIndex}];
        // A container is made on first request and shared afterwards. Clearing the map drops the
        // states set so far, and the next request starts with a new container.
        if (!container)
            container = std::make_shared<THisData2>();
        return container;
    }

    // What another thread does just before the next change of a state lands.
    void runMeanwhile()
    {
        // The work is taken out of the member before it is called. A store call made inside it
        // comes back to ChangeHisDataInfo, and would otherwise start the same work again without
        // end.
        if (auto work = std::exchange(meanwhile, nullptr))
            work();
    }

    std::map<std::pair<int, bool>, THisDataInfoEX> infos;
    std::map<std::pair<int, bool>, IHisData2Ptr> containers;
    std::function<void()> meanwhile;
};

// Dates are counted up as plain integers and do not follow the calendar: bar 599 of the default
// series has date 20200700. They do rise strictly, and the prices equal the bar's position, so a
// bar can be recognised by its values.
THisData risingSeries(int count, std::uint32_t firstDate = 20200101)
{
    THisData items;
    for (int n = 0; n < count; ++n) {
        const float value = static_cast<float>(n);
        items.push_back({firstDate + static_cast<std::uint32_t>(n), value, value, value, value, value, value});
    }
    return items;
}

class LocatDBOperFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // The store finds its folder, market types and log through these global services, so they
        // must be set before a test calls it and reset afterwards, or the next test would inherit
        // them.
        SysWorkDataPath.set(std::make_shared<servicefakes::FolderWorkPaths>(folder.path()));
        CodeNumServices.set(std::make_shared<MarketCodes>());
        DebugServers.set(debug);
    }
    void TearDown() override
    {
        SysWorkDataPath.reset();
        CodeNumServices.reset();
        DebugServers.reset();
    }

    QString path(const char* relative) const { return folder.filePath(QLatin1String(relative)); }
    // Element 0 is the state of the day file. Asking for a security without a state inserts a
    // default one.
    THisDataInfoEntry dayState(int codeNum, bool isIndex = false) { return securities->infos[{codeNum, isIndex}][0]; }

    QTemporaryDir folder;
    std::shared_ptr<servicefakes::RecordingDebug> debug = std::make_shared<servicefakes::RecordingDebug>();
    std::shared_ptr<Securities> securities = std::make_shared<Securities>();
    // Declared after securities because its initialiser copies that pointer; members are
    // initialised in order of declaration.
    TLocatDBOper store{securities};
};

TEST_F(LocatDBOperFilesTest, TheDayFileIsPagedThroughTheQuoteObjectsState)
{
    ASSERT_EQ(store.SaveHisDataToFile(HisFileStock, risingSeries(600), false, 0), TDaySaveResult::Saved);
    ASSERT_TRUE(QFile::exists(path("SecuData/Old/Sh/600000.Dat")));
    // Forgetting the state left by the save makes the first load begin from the file alone.
    securities->infos.clear();

    THisData page;
    std::vector<std::size_t> sizes;
    // The 600 bars come in pages of 250, 250 and 100. The fourth call finds nothing left and
    // returns false, which ends the loop with FileIndex at 0.
    while (store.LoadHisDataFile(HisFileStock, 0, page))
        sizes.push_back(page.size());
    EXPECT_EQ(sizes, (std::vector<std::size_t>{250, 250, 100}));
    EXPECT_TRUE(dayState(HisFileStock).HaveLoadAllData);
    EXPECT_EQ(dayState(HisFileStock).FileIndex, 0);
    EXPECT_EQ(dayState(HisFileStock).FileLastDate, 20200101 + 599);
}

TEST_F(LocatDBOperFilesTest, AnIndexKeepsItsStateInTheIndexObject)
{
    ASSERT_EQ(store.SaveHisDataToFile(HisFileIndex, risingSeries(3), false, 0), TDaySaveResult::Saved);
    EXPECT_TRUE(QFile::exists(path("SecuData/Old/Sh/000001.Dat")));
    THisData page;
    ASSERT_TRUE(store.LoadHisDataFile(HisFileIndex, 0, page));
    EXPECT_TRUE(dayState(HisFileIndex, true).HaveLoadAllData);
    EXPECT_FALSE(dayState(HisFileIndex, false).HaveLoadAllData);
}

// The series offered overlap what the file holds, and only later bars may be added: from 6 bars,
// the first append adds 2, its repetition adds none and the last adds 2. The file must end with
// exactly 10.
TEST_F(LocatDBOperFilesTest, RepeatedAppendsWriteEachDayOnce)
{
    const THisData history = risingSeries(10);
    ASSERT_EQ(store.SaveHisDataToFile(HisFileStock, THisData(history.begin(), history.begin() + 6), false, 0), TDaySaveResult::Saved);
    THisData page;
    ASSERT_TRUE(store.LoadHisDataFile(HisFileStock, 0, page));

    ASSERT_EQ(store.SaveHisDataToFile(HisFileStock, THisData(history.begin(), history.begin() + 8), true, 0), TDaySaveResult::Saved);
    ASSERT_EQ(store.SaveHisDataToFile(HisFileStock, THisData(history.begin(), history.begin() + 8), true, 0), TDaySaveResult::Saved);
    ASSERT_EQ(store.SaveHisDataToFile(HisFileStock, history, true, 0), TDaySaveResult::Saved);
    EXPECT_EQ(QFileInfo(path("SecuData/Old/Sh/600000.Dat")).size(), DayFileItemsOffset + 10 * HisItemSize);
    EXPECT_EQ(dayState(HisFileStock).FileLastDate, static_cast<std::int32_t>(history.back().Date));
}

// Covers a load that slips in between a save's work and the recording of its new last date. If the
// save wrote back a state it had read earlier, the page's progress would be lost and the same bars
// would be delivered twice.
TEST_F(LocatDBOperFilesTest, APageReadWhileASaveRecordsItsDateIsKept)
{
    ASSERT_EQ(store.SaveHisDataToFile(HisFileStock, risingSeries(300), false, 0), TDaySaveResult::Saved);
    securities->infos.clear();
    THisData page;
    securities->meanwhile = [&] { ASSERT_TRUE(store.LoadHisDataFile(HisFileStock, 0, page)); };
    ASSERT_EQ(store.SaveHisDataToFile(HisFileStock, risingSeries(301), true, 0), TDaySaveResult::Saved);
    EXPECT_EQ(page.size(), 250u);
    // The file now has 301 bars and the page took 250, so 51 are still to be read.
    EXPECT_EQ(dayState(HisFileStock).FileIndex, 51);
    EXPECT_EQ(dayState(HisFileStock).FileLastDate, 20200101 + 300);
}

TEST_F(LocatDBOperFilesTest, ADayFileThatCannotBeReadIsLoggedAndNotPassedOn)
{
    // A directory in place of the day file makes opening it fail while the path still exists,
    // which separates a read error from a missing file.
    ASSERT_TRUE(QDir().mkpath(path("SecuData/Old/Sh/600000.Dat")));
    THisData page;
    // Starts as true so that the later check for false proves the call returned a result of its
    // own.
    bool read = true;
    EXPECT_NO_THROW(read = store.LoadHisDataFile(HisFileStock, 0, page));
    EXPECT_FALSE(read);
    EXPECT_TRUE(page.empty());
    EXPECT_EQ(dayState(HisFileStock).FileIndex, -1);
    ASSERT_EQ(debug->lines().size(), 1);
    EXPECT_TRUE(debug->lines().first().startsWith(
        QStringLiteral("QuoteStore.bpl->LocatDBOperUnit->LoadHisDataFile 发生错误!错误信息:")));
}

TEST_F(LocatDBOperFilesTest, TodaysBarIsNeverStored)
{
    THisData items = risingSeries(4);
    // This date equals what GetRecDate reports. The save drops the bar and keeps the 4 before it;
    // when it is the sole bar, nothing remains and the file is left as it was.
    items.push_back({Today, 1, 1, 1, 1, 1, 1});
    ASSERT_EQ(store.SaveHisDataToFile(HisFileStock, items, false, 0), TDaySaveResult::Saved);
    EXPECT_EQ(QFileInfo(path("SecuData/Old/Sh/600000.Dat")).size(), DayFileItemsOffset + 4 * HisItemSize);
    EXPECT_EQ(store.SaveHisDataToFile(HisFileStock, {items.back()}, false, 0), TDaySaveResult::NothingToSave);
    EXPECT_EQ(QFileInfo(path("SecuData/Old/Sh/600000.Dat")).size(), DayFileItemsOffset + 4 * HisItemSize);
}

// Market type 33 has its own AH folder, and the code is written there by its last six digits:
// 3000005 becomes 000005. Period saves are refused before a Week folder is created.
TEST_F(LocatDBOperFilesTest, AnAHSecurityHasADayFileOnly)
{
    ASSERT_EQ(store.SaveHisDataToFile(AHCode, risingSeries(2), false, 0), TDaySaveResult::Saved);
    EXPECT_TRUE(QFile::exists(path("SecuData/Old/AH/000005.Dat")));
    EXPECT_FALSE(store.SaveWeekHisDataFile(AHCode, risingSeries(2)));
    EXPECT_FALSE(store.SaveMonthHisDataFile(AHCode, risingSeries(2)));
    EXPECT_FALSE(store.SaveMinHisDataFile(AHCode, risingSeries(2)));
    THisData items;
    EXPECT_FALSE(store.LoadHisWeekDataFile(AHCode, 33, items));
    EXPECT_FALSE(QFileInfo::exists(path("SecuData/Old/Week")));
}

TEST_F(LocatDBOperFilesTest, PeriodFilesCarryTheContainersState)
{
    THisDataInfo weekInfo{};
    weekInfo.NoOlderData = true;
    weekInfo.LoadYear = 2019;
    // The save takes the period's state from the container, not from an argument, so it has to be
    // set there first.
    securities->GetHisData(HisFileStock, false)->SetWeekHisInfo(weekInfo);
    ASSERT_TRUE(store.SaveWeekHisDataFile(HisFileStock, risingSeries(52)));
    ASSERT_TRUE(store.SaveMinHisDataFile(HisFileStock, risingSeries(48, 1051000)));
    EXPECT_EQ(QFileInfo(path("SecuData/Old/Week/Sh/600000.Dat")).size(), HisInfoSize + 52 * HisItemSize);

    // With the containers gone, the week state checked below can only have come out of the file,
    // whose HisInfoSize bytes precede the bars.
    securities->containers.clear();
    THisData week, minutes, month;
    ASSERT_TRUE(store.LoadHisWeekDataFile(HisFileStock, 10, week));
    ASSERT_TRUE(store.LoadMinHisDataFile(HisFileStock, 10, minutes));
    // No month file was saved, so this load fails although the week and minute files of the same
    // code exist.
    EXPECT_FALSE(store.LoadHisMonthDataFile(HisFileStock, 10, month));
    EXPECT_EQ(week.size(), 52u);
    EXPECT_EQ(minutes.front().Date, 1051000u);
    const THisDataInfo read = securities->GetHisData(HisFileStock, false)->GetWeekHisInfo();
    EXPECT_TRUE(read.NoOlderData);
    EXPECT_EQ(read.LoadYear, 2019);
}

// An empty series writes nothing, as a day file's does: the bars held stay.
TEST_F(LocatDBOperFilesTest, AnEmptySeriesLeavesAPeriodFileAsItWas)
{
    const QString weekFile = path("SecuData/Old/Week/Sh/600000.Dat");
    ASSERT_TRUE(store.SaveWeekHisDataFile(HisFileStock, risingSeries(3)));
    EXPECT_FALSE(store.SaveWeekHisDataFile(HisFileStock, {}));
    EXPECT_FALSE(store.SaveMonthHisDataFile(HisFileStock, {}));
    EXPECT_FALSE(store.SaveMinHisDataFile(HisFileStock, {}));
    EXPECT_EQ(QFileInfo(weekFile).size(), HisInfoSize + 3 * HisItemSize);
    EXPECT_FALSE(QFileInfo::exists(path("SecuData/Old/Month/Sh/600000.Dat")));
}

TEST_F(LocatDBOperFilesTest, ASecurityWithoutAFileKindIsRefused)
{
    THisData items;
    EXPECT_FALSE(store.LoadHisDataFile(1234567, 0, items));
    EXPECT_EQ(store.SaveHisDataToFile(1234567, risingSeries(3), false, 0), TDaySaveResult::NothingToSave);
    EXPECT_FALSE(store.LoadHisWeekDataFile(HisFileIndex, 19, items));
    // The refusals must come before any state is requested, since a request would have inserted an
    // entry here.
    EXPECT_TRUE(securities->infos.empty());
}

}  // namespace

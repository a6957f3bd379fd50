/*
 * Runs the store's handling of earlier days' minutes against a temporary work folder.
 * AddMultStockMinuteDate and AddMultIndexMinuteDate reserve the trading days before the record
 * date; the Receive methods take a reply or a downloaded file, put it in the reserved entry, save
 * the security's entries under SecuData/Old/MultDay and post CKHisReal. Stock and index days have
 * separate caches and file endings. A received day that cannot be read leaves cache, file and
 * notices alone and writes one log line.
 */
#include "QuoteStore/minutes/detail/MultDayStore.h"

#include "QuoteStore/quotes/BaseData.h"

#include "ModuleTestSupport.h"
#include "TestCodes.h"

#include "ZorCompresse100/CompressedStreams.h"
#include "classlib/ChinaClock.h"
#include "classlib/ClientDataSet.h"
#include "qpl/FieldSet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <future>
#include <limits>

namespace {

using namespace QuoteStore;
using QuoteStore::storetest::PublishedModule;
using TKind = TMultDayStore::TKind;
using TUse = TMultDayStore::TUse;

using quotestoretest::Shenzhen;
using quotestoretest::Shanghai;
using quotestoretest::ShanghaiIndex;
using quotestoretest::ShenzhenIndex;
using quotestoretest::AH;
constexpr int StoreToday = 20240614;
// Eleven days, oldest first. Before 20240614 the nine newest run from 20240613 back to 20240531,
// so 2024-05-30 falls outside the block.
const QStringList TradingDays{"2024-05-30", "2024-05-31", "2024-06-03", "2024-06-04", "2024-06-05",
                              "2024-06-06", "2024-06-07", "2024-06-11", "2024-06-12", "2024-06-13", "2024-06-14"};
constexpr int Newest = 20240613;
constexpr int Oldest = 20240531;

// The expected name depends on code number, market type and kind, and also on whether the file is
// to be loaded or saved.
struct TPathCase {
    int codeNum;
    int marketType;
    TKind kind;
    TUse use;
    const char* path;  // empty: no file
};

class MultDayFilePathTest : public ::testing::TestWithParam<TPathCase> {};

TEST_P(MultDayFilePathTest, FileOfASecurity)
{
    const TPathCase c = GetParam();
    QTemporaryDir dir;
    const auto path = TMultDayStore::FilePath(dir.path() + u'/', c.codeNum, c.marketType, c.kind, c.use);
    // The case without a file has to leave here, before the path is dereferenced.
    if (*c.path == '\0') {
        EXPECT_FALSE(path);
        return;
    }
    ASSERT_TRUE(path);
    EXPECT_EQ(*path, dir.filePath(QString::fromLatin1(c.path)));
}

// Code number 1399001 loses its leading 1 to become 399001, and code number 1 is padded to 000001.
// An index asked for as a stock has a save path but no load path, as 1399001 shows. Index files
// end in Dat2. A stock asked for as an index gets no file, nor does the type 30 security.
INSTANTIATE_TEST_SUITE_P(
    Securities, MultDayFilePathTest,
    ::testing::Values(TPathCase{1000001, 0, TKind::Stock, TUse::Load, "SecuData/Old/MultDay/Sz/000001.Dat"},
                      TPathCase{600000, 10, TKind::Stock, TUse::Save, "SecuData/Old/MultDay/Sh/600000.Dat"},
                      TPathCase{1399001, 9, TKind::Stock, TUse::Save, "SecuData/Old/MultDay/Sz/399001.Dat"},
                      TPathCase{1399001, 9, TKind::Stock, TUse::Load, ""},
                      TPathCase{1, 19, TKind::Stock, TUse::Load, ""},
                      TPathCase{1399001, 9, TKind::Index, TUse::Load, "SecuData/Old/MultDay/Sz/399001.Dat2"},
                      TPathCase{1, 19, TKind::Index, TUse::Save, "SecuData/Old/MultDay/Sh/000001.Dat2"},
                      TPathCase{600000, 10, TKind::Index, TUse::Save, ""},
                      TPathCase{3001398, 30, TKind::Stock, TUse::Save, ""}));

// Amount, UpCount and DownCount are optional for an index day, so this one reply serves both
// kinds. Security and date are passed to the store separately.
qpl::TDFieldSet PastDayReply(int entries, double price)
{
    qpl::TDFieldSet entry;
    entry.AddDecimal(QStringLiteral("Price"), price);
    entry.AddDecimal(QStringLiteral("AvePrice"), price);
    entry.AddUInt64(QStringLiteral("Volume"), 100);
    qpl::TDFieldSet reply;
    reply.AddSequence(QStringLiteral("HISDATE_MIN_LIST"),
                      qpl::TDSequence(std::vector<qpl::TDFieldSet>(static_cast<std::size_t>(entries), entry)));
    return reply;
}

template <typename TItem>
QByteArray DayFile(int closingBlockSize, int count, const TItem& item)
{
    // The head has 12 bytes; callers pass a closing block of 192 bytes for stocks and 51 for
    // indices.
    QByteArray content(12 + closingBlockSize, '\0');
    const std::vector<TItem> items(static_cast<std::size_t>(count), item);
    content.append(reinterpret_cast<const char*>(items.data()), static_cast<qsizetype>(items.size() * sizeof(TItem)));
    return ZorCompresse100::ZipStrm(content);
}

class MultDayStoreTest : public ::testing::Test {
protected:
    // Writes the trading-day list into the work folder before the store is set up, so the dates
    // are in place whenever the store reads them.
    void SetUp() override
    {
        classlib::ClientDataSet table;
        table.setFieldDefs({{QStringLiteral("TradingDay"), classlib::FieldType::String, 10}});
        for (const QString& day : TradingDays)
            table.appendRecord({day});
        const QString file = dir_.filePath(QStringLiteral("F9/CJ_JYRQ/DateList.dat"));
        QDir().mkpath(QFileInfo(file).path());
        // A failed assertion here makes gtest skip the test body, which could not work without the
        // dates.
        ASSERT_TRUE(table.saveToFile(file));
        store().InitDataArray();
        store().SetRecDate(StoreToday);
    }

    TQuoteStore& store() const { return *module_.store; }
    QString file(const char* relative) const { return dir_.filePath(QString::fromLatin1(relative)); }
    // Counts only CKHisReal notices for this code number, so notices of other kinds do not disturb
    // the tests.
    int hisRealNotices(int codeNum) const
    {
        int count = 0;
        for (const auto& [key, value] : module_.notices->notices())
            count += key == ZorCommandKey::CKHisReal && value == codeNum ? 1 : 0;
        return count;
    }

    // Declared first and so destroyed last: the folder outlives the store and the paths that point
    // into it.
    QTemporaryDir dir_;
    PublishedModule module_{{{0, Shenzhen, "000001"},
                             {10, Shanghai, "600000"},
                             {19, ShanghaiIndex, "000001"},
                             {9, ShenzhenIndex, "399001"},
                             {30, AH, "HK01398"}}};
    std::shared_ptr<servicefakes::RecordingDebug> debug_ = std::make_shared<servicefakes::RecordingDebug>();
    servicefakes::Assigned<ZorPlugInterface::IDebugServers> assignedDebug_{ZorPlugInterface::DebugServers, debug_};
    servicefakes::Assigned<ZorPlugInterface::ISysWorkDataPath> assignedPaths_{
        ZorPlugInterface::SysWorkDataPath, std::make_shared<servicefakes::FolderWorkPaths>(dir_.path())};
};

TEST_F(MultDayStoreTest, AddedDaysAreTheTradingDaysBeforeTheRecordDate)
{
    store().AddMultStockMinuteDate(Shanghai);
    const TMultDayStockData days = store().MultStockMinuteData();
    ASSERT_EQ(days.size(), 9U);
    EXPECT_EQ(days.front().Date, Newest);
    EXPECT_EQ(days.back().Date, Oldest);
    // Reserving stock days must leave the index cache untouched.
    EXPECT_TRUE(store().MultIndexMinuteData().empty());
}

TEST_F(MultDayStoreTest, MultDayDatesAreTheDaysReservedNewestFirst)
{
    store().AddMultStockMinuteDate(Shanghai);
    std::vector<int> reserved;
    for (const auto& day : store().MultStockMinuteData())
        reserved.push_back(day.Date);
    EXPECT_EQ(store().MultDayDates(), reserved);
}

TEST_F(MultDayStoreTest, ReadersBorrowTheCachesUnderTheModuleLock)
{
    store().AddMultStockMinuteDate(Shanghai);
    store().AddMultIndexMinuteDate(ShanghaiIndex);
    // The lock is tried from another thread because its holder cannot ask: try_lock by the owner
    // succeeds on a recursive mutex and is undefined on a plain one. The get() waits for the
    // answer, so the attempt ends inside the callback.
    const auto othersLockedOut = [this] {
        return std::async(std::launch::async, [this] {
                   const bool taken = store().ModuleLock.try_lock();
                   // A lock that was taken is given back by the same thread, or the store would
                   // stay locked for the calls that follow.
                   if (taken)
                       store().ModuleLock.unlock();
                   return !taken;
               }).get();
    };
    const TMultDayStockData* lent = nullptr;
    store().ReadMultStockMinuteData([&](const TMultDayStockData& days) {
        lent = &days;
        EXPECT_EQ(days.size(), 9U);
        EXPECT_TRUE(othersLockedOut());
    });
    // The same address as in the first call shows that the cache itself is lent. The kept pointer
    // is only compared, not read.
    store().ReadMultStockMinuteData([&](const TMultDayStockData& days) { EXPECT_EQ(&days, lent) << "no copy"; });
    store().ReadMultIndexMinuteData([&](const TMultDayIndexData& days) {
        EXPECT_EQ(days.front().CodeNum, ShanghaiIndex);
        EXPECT_TRUE(othersLockedOut());
    });
    // Once the callbacks have returned, the lock must be free again.
    EXPECT_FALSE(othersLockedOut());
}

TEST_F(MultDayStoreTest, WithoutARecordDateTheDaysAreThoseBeforeTodayInChina)
{
    // The clock stands at 13 June 2024 and a record date of 0 means none, so the newest day is 12
    // June.
    classlib::setChinaClock([] { return QDateTime(QDate(2024, 6, 13), QTime(10, 0), classlib::chinaZone()); });
    store().SetRecDate(0);
    store().AddMultStockMinuteDate(Shanghai);
    // The clock is set outside the fixture, so it is reset before the ASSERT below, which could
    // end the test early.
    classlib::setChinaClock({});

    const TMultDayStockData days = store().MultStockMinuteData();
    ASSERT_EQ(days.size(), 9U);
    EXPECT_EQ(days.front().Date, 20240612);
}

TEST_F(MultDayStoreTest, ACacheThatNoLongerHoldsTheSecurityKeepsItsSavedDays)
{
    store().AddMultStockMinuteDate(Shanghai);
    store().ReceiveQPLMultMinuteStockData(Shanghai, Newest, PastDayReply(242, 8.5));
    const QString path = file("SecuData/Old/MultDay/Sh/600000.Dat");
    // Nine entries of 6528 bytes. The size fits three 4-byte numbers and 543 slots of three
    // floats: 12 + 543 * 12 = 6528.
    ASSERT_EQ(QFileInfo(path).size(), 9 * 6528);

    // The cache now has no entries for Shanghai. Saving them would put an empty file in place of
    // the saved days, so the file must keep its size.
    store().SetMultMinuteStockDataLength(0);
    store().ReceiveQPLMultMinuteStockData(Shanghai, Newest, PastDayReply(242, 9));

    EXPECT_EQ(QFileInfo(path).size(), 9 * 6528);
}

TEST_F(MultDayStoreTest, ADownloadedDayWithAFigureNoQuoteHasChangesNothing)
{
    store().AddMultStockMinuteDate(Shanghai);
    // Each file has all 242 slots and only the average price is bad, so the refusal comes from the
    // figure and not from the length.
    for (const float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -1.0F})
        store().ReceiveMultMinuteStockData(Shanghai, Newest, DayFile(192, 242, TStockMinuteDataItem{7, bad, 7}));

    EXPECT_EQ(store().MultStockMinuteData().front().Loaded, 0);
    EXPECT_FALSE(QFileInfo::exists(file("SecuData/Old/MultDay/Sh/600000.Dat")));
    EXPECT_EQ(hisRealNotices(Shanghai), 0);
    EXPECT_EQ(debug_->lines().size(), 3);
}

TEST_F(MultDayStoreTest, AReceivedDayIsStoredSavedAndAnnounced)
{
    store().AddMultStockMinuteDate(Shanghai);
    store().ReceiveQPLMultMinuteStockData(Shanghai, Newest, PastDayReply(242, 8.5));

    const TMultDayStockData days = store().MultStockMinuteData();
    EXPECT_EQ(days.front().Loaded, 1);
    EXPECT_FLOAT_EQ(days.front().Items[241].Price, 8.5F);
    EXPECT_EQ(QFileInfo(file("SecuData/Old/MultDay/Sh/600000.Dat")).size(), 9 * 6528);
    EXPECT_EQ(hisRealNotices(Shanghai), 1);

    // A fresh cache of the same security takes the loaded day from the file.
    store().SetMultMinuteStockDataLength(0);
    // Reserving the days also loads the saved file, so no separate load call is made.
    store().AddMultStockMinuteDate(Shanghai);
    EXPECT_EQ(store().MultStockMinuteData().front().Loaded, 1);
    EXPECT_FLOAT_EQ(store().MultStockMinuteData().front().Items[0].Price, 8.5F);
}

TEST_F(MultDayStoreTest, ADayNotInTheCacheChangesNoEntryButRewritesTheFileAndAnnounces)
{
    store().AddMultStockMinuteDate(Shenzhen);
    // 20200101 is not among the reserved days, so no entry is filled. The nine entries are saved
    // all the same, unlike in a cache that holds none for the security.
    store().ReceiveQPLMultMinuteStockData(Shenzhen, 20200101, PastDayReply(10, 8));
    for (const auto& day : store().MultStockMinuteData())
        EXPECT_EQ(day.Loaded, 0);
    EXPECT_TRUE(QFileInfo(file("SecuData/Old/MultDay/Sz/000001.Dat")).isFile());
    EXPECT_EQ(hisRealNotices(Shenzhen), 1);
}

TEST_F(MultDayStoreTest, AnIndexDayOfMoreEntriesThanSlotsChangesNothingAndIsLoggedOnce)
{
    store().AddMultIndexMinuteDate(ShanghaiIndex);
    // The reply has 243 entries for 242 slots, so nothing is stored, saved or announced.
    store().ReceiveQPLMultMinuteIndexData(ShanghaiIndex, Newest, PastDayReply(243, 3000));

    EXPECT_EQ(store().MultIndexMinuteData().front().Loaded, 0);
    EXPECT_FALSE(QFileInfo::exists(file("SecuData/Old/MultDay/Sh/000001.Dat2")));
    EXPECT_EQ(hisRealNotices(ShanghaiIndex), 0);
    ASSERT_EQ(debug_->lines().size(), 1);
    EXPECT_TRUE(debug_->lines().front().startsWith(
        QStringLiteral("QuoteStore.bpl->QuoteStoreUnit->ReceiveMultMinuteIndexData 发生错误!错误信息:")));
}

TEST_F(MultDayStoreTest, ADayOfASecurityWithoutItsQuoteObjectIsDropped)
{
    // 600001 is not among the securities of module_. Days can be reserved for it, but a received
    // day is dropped without a notice, and so is one for code number 0.
    store().AddMultIndexMinuteDate(600001);
    store().ReceiveQPLMultMinuteIndexData(600001, Newest, PastDayReply(1, 3000));
    store().ReceiveQPLMultMinuteStockData(0, Newest, PastDayReply(1, 3000));
    EXPECT_EQ(store().MultIndexMinuteData().front().Loaded, 0);
    EXPECT_TRUE(module_.notices->notices().empty());
}

TEST_F(MultDayStoreTest, DownloadedDaysFillTheCacheAndAnUnreadableOneChangesNothing)
{
    store().AddMultStockMinuteDate(Shanghai);
    store().AddMultIndexMinuteDate(ShenzhenIndex);

    store().ReceiveMultMinuteStockData(Shanghai, Newest, DayFile(192, 242, TStockMinuteDataItem{7, 7, 7}));
    // Oldest is the last entry of the block, hence back() below, and DownCount is the sixth
    // figure, 5.
    store().ReceiveMultMinuteIndexData(ShenzhenIndex, Oldest,
                                       DayFile(51, 242, TIndexMinuteDataItem{9000, 1, 2, 3, 4, 5}));
    EXPECT_FLOAT_EQ(store().MultStockMinuteData().front().Items[241].Volume, 7);
    EXPECT_FLOAT_EQ(store().MultIndexMinuteData().back().Items[0].DownCount, 5);
    EXPECT_TRUE(QFileInfo(file("SecuData/Old/MultDay/Sz/399001.Dat2")).isFile());

    // Reads the saved bytes and closes the file before the bad days arrive. A failed open gives an
    // empty array, which would not match the file read afterwards.
    const QByteArray saved = [&] {
        QFile f(file("SecuData/Old/MultDay/Sh/600000.Dat"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    store().ReceiveMultMinuteStockData(Shanghai, Oldest, QByteArray("damaged"));
    // Properly compressed, but with only 200 of the 242 slots; it is refused just like the bytes
    // that are no compressed data.
    store().ReceiveMultMinuteStockData(Shanghai, Oldest, DayFile(192, 200, TStockMinuteDataItem{1, 1, 1}));
    EXPECT_EQ(store().MultStockMinuteData().back().Loaded, 0);
    QFile after(file("SecuData/Old/MultDay/Sh/600000.Dat"));
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), saved);
    EXPECT_EQ(debug_->lines().size(), 2);
}

TEST_F(MultDayStoreTest, ADamagedFileIsRefusedWholeAndLogged)
{
    const QString path = file("SecuData/Old/MultDay/Sh/600000.Dat");
    QDir().mkpath(QFileInfo(path).path());
    QFile damaged(path);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // One record's worth of bytes and five more, so the length is no multiple of 6528.
    damaged.write(QByteArray(6528 + 5, '\x01'));
    // Closing flushes the buffered bytes, so the store finds the full length on disk.
    damaged.close();

    store().AddMultStockMinuteDate(Shanghai);

    EXPECT_FALSE(store().LoadMultstockMinuteDate(Shanghai));
    EXPECT_EQ(store().MultStockMinuteData().front().Loaded, 0);
    // One line comes from the load that AddMultStockMinuteDate makes itself, the other from the
    // explicit call.
    EXPECT_EQ(debug_->lines().size(), 2);
    EXPECT_FALSE(store().LoadMultstockMinuteDate(Shenzhen));  // no file: nothing cached yet
}

TEST_F(MultDayStoreTest, InitEmptiesTheCacheOfTheCurrentMarketTypesKind)
{
    store().AddMultStockMinuteDate(Shanghai);
    store().AddMultIndexMinuteDate(ShanghaiIndex);
    // Type 19 is an index type, so the index cache is emptied and the nine stock days stay; type
    // 10 then empties the stock cache.
    store().SetCurMarketType(19);
    store().InitMultMinuteData();
    EXPECT_TRUE(store().MultIndexMinuteData().empty());
    EXPECT_EQ(store().MultStockMinuteData().size(), 9U);
    store().SetCurMarketType(10);
    store().InitMultMinuteData();
    EXPECT_TRUE(store().MultStockMinuteData().empty());
}

TEST_F(MultDayStoreTest, ADownloadedHongKongDayFillsTheHongKongArea)
{
    store().AddMultStockMinuteDate(AH);
    // The 301 slots go to items 242 to 542, behind the 242 slots of a mainland day. Item 241, the
    // last of those, is checked to be still zero.
    store().ReceiveAHMultMinuteStockData(AH, Newest, DayFile(192, 301, TStockMinuteDataItem{5.5F, 5, 1}));

    const TMultDayStockData days = store().MultStockMinuteData();
    const auto& day = days.front();
    EXPECT_EQ(day.Loaded, 1);
    EXPECT_FLOAT_EQ(day.Items[241].Price, 0);
    EXPECT_FLOAT_EQ(day.Items[242].Price, 5.5F);
    EXPECT_FLOAT_EQ(day.Items[542].Price, 5.5F);
    EXPECT_EQ(hisRealNotices(AH), 1);
}

}  // namespace

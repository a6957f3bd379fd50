/*
 * Covers the ranking tables of TAllSortData: choosing a table by its kind, clearing entries,
 * announcing a reset, and saving to and loading from a file of fixed size. Tables are reached by
 * index through GetSortDatas, which gives null outside the valid range. A load treats a missing
 * file as success and a file of the wrong size as an error that is logged, so the fixture supplies
 * both a temporary work folder and a recording log.
 */
#include "ServiceFakes.h"
#include "TestFiles.h"

#include "QuoteStore/files/detail/SortData.h"

#include "ZorPlugInterface/packages/NoticeBus.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <cstring>

#include <gtest/gtest.h>

using namespace QuoteStore;

namespace {

class SortDataTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    // Needs folder to be declared before it, since the path is read during initialisation.
    servicefakes::Assigned<ZorPlugInterface::ISysWorkDataPath> paths{
        ZorPlugInterface::SysWorkDataPath, std::make_shared<servicefakes::FolderWorkPaths>(folder.path())};
    std::shared_ptr<servicefakes::RecordingDebug> debug = std::make_shared<servicefakes::RecordingDebug>();
    servicefakes::Assigned<ZorPlugInterface::IDebugServers> debugAssigned{ZorPlugInterface::DebugServers, debug};

    // Gives the groups of all tables different values, 100 * t + g, so a mix-up of tables or
    // groups is visible: table 2, group 5 has 205.
    static void fill(TAllSortData& data)
    {
        for (int t = 0; t < TAllSortData::TableCount; ++t) {
            TSortTable& table = *data.GetSortDatas(t);
            for (int g = 0; g < 12; ++g) {
                TSortGroup& group = table.Groups[g];
                std::strcpy(group.GroupName, "group");
                group.GroupValue = 100 * t + g;
                for (int e = 0; e < 10; ++e)
                    group.Entries[e] = TSortEntry{1600000 + e, "name", e, 9.5f, -e};
            }
        }
    }
};

TEST(SortTableIndexTest, OnlyTheFourRankingKindsSelectATable)
{
    // The kind is matched as exact text. The neighbours 80 and 85, an empty string and a leading
    // blank all give -1.
    const std::vector<std::pair<QString, int>> cases{
        {QStringLiteral("81"), 0}, {QStringLiteral("82"), 1}, {QStringLiteral("83"), 2}, {QStringLiteral("84"), 3},
        {QStringLiteral("85"), -1}, {QStringLiteral("80"), -1}, {QString(), -1}, {QStringLiteral(" 81"), -1}};
    for (const auto& [kind, index] : cases)
        EXPECT_EQ(SortTableIndexOfKind(kind), index) << kind.toStdString();
}

TEST_F(SortDataTest, TablesStartZeroedAndOnlyFourExist)
{
    TAllSortData data;
    // The unary plus hands EXPECT_EQ a copied value. The macro takes its arguments by reference,
    // which the field of a packed structure cannot be bound to. Group 11 and entry 9 are the last
    // ones of a table.
    EXPECT_EQ(+data.GetSortDatas(0)->Groups[11].Entries[9].CodeNum, 0);
    EXPECT_NE(data.GetSortDatas(3), nullptr);
    EXPECT_EQ(data.GetSortDatas(4), nullptr);
    EXPECT_EQ(data.GetSortDatas(-1), nullptr);
}

TEST_F(SortDataTest, ClearingEmptiesEveryEntryAndKeepsTheGroups)
{
    TAllSortData data;
    fill(data);
    // Clearing works on entries alone; names and values of the groups must survive it.
    data.ClearEntries();
    for (int t = 0; t < TAllSortData::TableCount; ++t) {
        for (const TSortGroup& group : data.GetSortDatas(t)->Groups) {
            EXPECT_STREQ(group.GroupName, "group");
            for (const TSortEntry& entry : group.Entries) {
                EXPECT_EQ(+entry.CodeNum, 0);
                EXPECT_EQ(entry.CodeName[0], 0);
                // The OR of both integers is zero only if each of them is zero.
                EXPECT_EQ(entry.Value1 | entry.Value2, 0);
                EXPECT_EQ(+entry.PrevClose, 0.0f);
            }
        }
    }
    EXPECT_EQ(+data.GetSortDatas(2)->Groups[5].GroupValue, 205);
}

// Stores just the announcements made through AddNotice, in order of arrival; the other methods are
// there to satisfy the interface.
class RecordingNotices : public ZorPlugInterface::INoticeItems {
public:
    void Add(quint32, ZorCommandKey::TChangeKey) override {}
    void Delete(quint32, ZorCommandKey::TChangeKey) override {}
    void AddNotice(ZorCommandKey::TChangeKey key, qint32 value) override { notices.emplace_back(key, value); }
    bool GetActive() override { return true; }
    void SetActive(bool) override {}

    std::vector<std::pair<ZorCommandKey::TChangeKey, qint32>> notices;
};

TEST_F(SortDataTest, InitialisingEmptiesTheEntriesAndAnnouncesItOnce)
{
    auto notices = std::make_shared<RecordingNotices>();
    const servicefakes::Assigned<ZorPlugInterface::INoticeItems> assigned(ZorPlugInterface::DownDataNoticeServices,
                                                                          notices);
    // InitSortData is given the lock together with the tables. The test does not hold it at the
    // call.
    std::recursive_mutex moduleLock;
    TAllSortData data;
    fill(data);
    InitSortData(moduleLock, data);
    EXPECT_EQ(+data.GetSortDatas(3)->Groups[11].Entries[9].CodeNum, 0);
    EXPECT_STREQ(data.GetSortDatas(3)->Groups[11].GroupName, "group");
    ASSERT_EQ(notices->notices.size(), 1u);
    // One notice covers the whole reset, with -1 as its value, instead of one notice for each
    // table.
    EXPECT_EQ(notices->notices[0], std::make_pair(ZorCommandKey::CKSortData, -1));
}

TEST_F(SortDataTest, SavedFileHoldsTheFourTablesAndReadsBack)
{
    TAllSortData saved;
    fill(saved);
    ASSERT_TRUE(saved.SaveSortData());
    // That is 3288 bytes for each of the four tables. A change to the layout of a group or entry
    // changes this number and makes files saved earlier unreadable, because the size is checked on
    // loading.
    EXPECT_EQ(QFileInfo(saved.FileName()).size(), 13152);

    TAllSortData loaded;
    ASSERT_TRUE(loaded.LoadSortData());
    // Comparing FileSize bytes from table 0 onward covers all the tables, as they lie one after
    // another in memory.
    EXPECT_EQ(std::memcmp(loaded.GetSortDatas(0), saved.GetSortDatas(0), TAllSortData::FileSize), 0);
    EXPECT_TRUE(debug->lines().isEmpty());
}

TEST_F(SortDataTest, AFileOfAnotherSizeIsRefusedWholeAndLogged)
{
    TAllSortData saved;
    fill(saved);
    ASSERT_TRUE(saved.SaveSortData());
    const QByteArray good = testsupport::readFile(saved.FileName());
    // One byte too few, one too many, and an empty file. The empty file counts as damaged, unlike
    // a missing one, so the log receives three lines.
    for (const QByteArray& bad : {good.left(good.size() - 1), good + '\0', QByteArray()}) {
        testsupport::writeFile(saved.FileName(), bad);
        TAllSortData loaded;
        EXPECT_FALSE(loaded.LoadSortData());
        EXPECT_EQ(loaded.GetSortDatas(0)->Groups[0].GroupValue, 0);
    }
    ASSERT_EQ(debug->lines().size(), 3);
    EXPECT_TRUE(debug->lines().first().startsWith(
        QStringLiteral("QuoteStore.bpl->QuoteStoreUnit->LoadSortData  发生错误!错误信息:")));
}

TEST_F(SortDataTest, AMissingFileLeavesTheTables)
{
    TAllSortData data;
    fill(data);
    // A missing file is no error: the call returns true and the filled values stay, here 100 * 1 +
    // 1 = 101.
    EXPECT_TRUE(data.LoadSortData());
    EXPECT_EQ(+data.GetSortDatas(1)->Groups[1].GroupValue, 101);
}

}  // namespace

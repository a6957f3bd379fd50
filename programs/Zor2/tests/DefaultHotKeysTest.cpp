/*
 * Follows a text list of default hot keys from the file to the hot-key table: the list is read,
 * parsed into keys, address names and parameters, the names are given numbers, and a table without
 * rows is filled from the result. The seed tests share one process-wide hot-key manager and its
 * file on disk, so their fixture creates and frees the manager around each test. Freeing and
 * creating it again within a test stands for a restart, since the new manager has just the file to
 * go by.
 */
#include "host/DefaultHotKeys.h"

#include "host/AddressLists.h"
#include "host/AddressServicesImpl.h"
#include "TestFiles.h"

#include "ZorPlugInterface/ui/HotKeyManageUnit.h"
#include "ZorShare100/Folders.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using ZorPlugInterface::ssCtrl;
using ZorPlugInterface::ssShift;
using ZorPlugInterface::THotKeyItem;

constexpr std::uint16_t kF5 = 116;

// The host reads its lists (DefaultHotKeys.txt, StartPage.txt) at start: a pipe
// or a huge file in a list's place must not hold the start.
TEST(ListFiles, APipeOrAHugeFileReadsAsAnEmptyList)
{
    QTemporaryDir folder;
    const QString list = folder.filePath(QStringLiteral("DefaultHotKeys.txt"));
    testsupport::writeFile(list, "F5|分时走势|\n");
    EXPECT_EQ(host::ReadListFile(list), QStringLiteral("F5|分时走势|\n"));

    // A plain blocking open of a pipe that nobody writes to waits without end, so a reader that
    // lost its check would hang this test rather than fail the comparison.
    const QString pipe = folder.filePath(QStringLiteral("StartPage.txt"));
    testsupport::makePipe(pipe);
    EXPECT_EQ(host::ReadListFile(pipe), QString());

    // The content is 1,048,576 bytes of '#', which the parser would skip as a comment. The size
    // limit is therefore checked on the text read, before any parsing.
    const QString huge = folder.filePath(QStringLiteral("Huge.txt"));
    testsupport::writeFile(huge, QByteArray(1024 * 1024, '#'));
    EXPECT_EQ(host::ReadListFile(huge), QString());
}

TEST(DefaultHotKeysParse, ReadsKeysNamesAndParametersAndRejectsLinesWithoutEither)
{
    // The nine lines cover each outcome: one comment, one blank, three hot keys and four rejects.
    // Blanks around a field and the carriage return are dropped, so " 1 \r" gives the parameter
    // "1". A line may end after the name, as Shift+F5 does, but a fourth field rejects it.
    const host::DefaultHotKeyList list = host::ParseDefaultHotKeys(QStringLiteral(
        "# comment\n"
        "\n"
        "F5|分时走势|\n"
        "  Ctrl+1 | 均线分组设置 | 1 \r\n"
        "Shift+F5|K线走势\n"
        "Nokey|分时走势|\n"
        "F6||x\n"
        "F7\n"
        "F8|a|b|c\n"));
    // Stops here on a wrong count, because the checks below index the entries directly.
    ASSERT_EQ(list.hotKeys.size(), 3u);
    EXPECT_EQ(list.hotKeys[0].Key.Key, kF5);
    EXPECT_EQ(list.hotKeys[0].Key.Shift, 0);
    EXPECT_EQ(list.hotKeys[0].AddressName, u"分时走势");
    EXPECT_TRUE(list.hotKeys[0].Param.isEmpty());
    EXPECT_EQ(list.hotKeys[1].Key.Key, '1');
    EXPECT_EQ(list.hotKeys[1].Key.Shift, ssCtrl);
    EXPECT_EQ(list.hotKeys[1].AddressName, u"均线分组设置");
    EXPECT_EQ(list.hotKeys[1].Param, u"1");
    EXPECT_EQ(list.hotKeys[2].Key.Shift, ssShift);
    // Rejected lines are kept in list order; the comment and the blank line are not counted among
    // them.
    EXPECT_EQ(list.rejected,
              QStringList({QStringLiteral("Nokey|分时走势|"), QStringLiteral("F6||x"), QStringLiteral("F7"),
                           QStringLiteral("F8|a|b|c")}));
}

TEST(DefaultHotKeysParse, AMissingListGivesNoHotKeys)
{
    EXPECT_TRUE(host::ReadDefaultHotKeys(QStringLiteral("/nonexistent/DefaultHotKeys.txt")).hotKeys.empty());
}

class DefaultHotKeysSeed : public ::testing::Test {
protected:
    // The old file goes before the manager is created, so that each test starts from an empty
    // table.
    void SetUp() override
    {
        QFile::remove(ZorShare100::ProgramFileSavePath(QStringLiteral("ZorHotKeyList.Suc4")));
        ZorPlugInterface::CreateHotKeyManage();
    }
    // Freeing comes before the removal, so a file written as late as the free is removed too.
    void TearDown() override
    {
        ZorPlugInterface::FreeHotKeyManage();
        QFile::remove(ZorShare100::ProgramFileSavePath(QStringLiteral("ZorHotKeyList.Suc4")));
    }

    // Asks for the manager at each call, so it stays usable after a test has freed and recreated
    // it.
    static std::vector<std::pair<int, QString>> rows()
    {
        std::vector<std::pair<int, QString>> rows;
        for (const THotKeyItem& item : ZorPlugInterface::GetHotKeyManage()->HotKeyList())
            rows.emplace_back(item.AddressNo, item.ParamValue);
        return rows;
    }

    // F5 is listed twice on purpose: both entries must reach the table, in this order.
    const std::vector<host::DefaultHotKey> defaults =
        host::ParseDefaultHotKeys(QStringLiteral("F5|分时走势|\nF5|K线走势|\nCtrl+1|均线分组设置|1")).hotKeys;
};

TEST_F(DefaultHotKeysSeed, AnEmptyTableGetsTheDefaultsAtOnceAndKeepsThemInItsFile)
{
    host::AddressServicesImpl addresses;
    host::NumberDefaultAddresses(defaults, addresses);
    const int intraday = addresses.GetAddressNoByName(QStringLiteral("分时走势"));
    const int kLine = addresses.GetAddressNoByName(QStringLiteral("K线走势"));
    const int movingAverages = addresses.GetAddressNoByName(QStringLiteral("均线分组设置"));

    host::SeedEmptyHotKeyTable(defaults, addresses, *ZorPlugInterface::GetHotKeyManage());
    const std::vector<std::pair<int, QString>> expected{
        {intraday, QString()}, {kLine, QString()}, {movingAverages, QStringLiteral("1")}};
    EXPECT_EQ(rows(), expected);

    // The second manager can know the rows just from its file, which shows that seeding saved
    // them.
    ZorPlugInterface::FreeHotKeyManage();
    ZorPlugInterface::CreateHotKeyManage();
    EXPECT_EQ(rows(), expected);
}

TEST_F(DefaultHotKeysSeed, ATableWithRowsIsTheUsersAndStaysAsItIs)
{
    // 77 and "mine" match no default, so a row replaced or added by the seeding would show.
    ZorPlugInterface::GetHotKeyManage()->AddOneHotKeyToCds(kF5, 0, 77, QStringLiteral("mine"));
    ZorPlugInterface::FreeHotKeyManage();
    ZorPlugInterface::CreateHotKeyManage();

    host::AddressServicesImpl addresses;
    host::SeedEmptyHotKeyTable(defaults, addresses, *ZorPlugInterface::GetHotKeyManage());
    EXPECT_EQ(rows(), (std::vector<std::pair<int, QString>>{{77, QStringLiteral("mine")}}));
}

TEST(DefaultHotKeysNumbers, TheListedNamesGetTheSameNumbersAtEveryStart)
{
    const std::vector<host::DefaultHotKey> defaults =
        host::ParseDefaultHotKeys(QStringLiteral("F5|分时走势|\nF5|K线走势|")).hotKeys;
    // Each call makes new address services, as a start does, and asks for another name right after
    // the numbering. The two defaults must come out the same whichever name that was.
    const auto numbersAfterStart = [&](const QString& askedFirst) {
        host::AddressServicesImpl addresses;
        host::NumberDefaultAddresses(defaults, addresses);
        addresses.GetAddressNoByName(askedFirst);
        return std::pair{addresses.GetAddressNoByName(QStringLiteral("分时走势")),
                         addresses.GetAddressNoByName(QStringLiteral("K线走势"))};
    };
    EXPECT_EQ(numbersAfterStart(QStringLiteral("报价表")), numbersAfterStart(QStringLiteral("新闻")));
}

}  // namespace

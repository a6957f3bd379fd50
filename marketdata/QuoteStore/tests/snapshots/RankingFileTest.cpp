/*
 * Checks how the bytes of a ranking file become rows of the sort tables. RankingBytes builds a
 * file whose names and numbers follow from their position, so a wrong offset shows up as a wrong
 * value. The plain tests hand such bytes straight to ReadRankingFile. The fixture's tests send
 * them through the store's ReceiveStockChartData, then look at the tables, the saved file and the
 * recorded notices.
 */
#include "QuoteStore/files/detail/SortData.h"
#include "QuoteStore/snapshots/detail/RankingFile.h"

#include "QuoteStore/module/QuoteStore.h"
#include "QuoteStore/quotes/BaseData.h"

#include "ModuleTestSupport.h"
#include "SnapshotReplies.h"

#include "classlib/Gbk.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace QuoteStore;
using namespace QuoteStore::storetest;

// Overwrites four bytes in place and never grows the array, so offset + 4 must not pass its end.
void PutInt32(QByteArray& bytes, qsizetype offset, std::int32_t value)
{
    qToLittleEndian(value, bytes.data() + offset);
}

qsizetype GroupOffset(int table, int group)
{
    return (qsizetype(table) * TRankingFile::GroupCount + group) * TRankingFile::GroupSize;
}

// A file whose table t, group g is named "G<t><g>" with value 100 t + g, and
// whose every entry k names code number codeOf(k) with values k and -k.
QByteArray RankingBytes(const std::function<int(int)>& codeOf)
{
    QByteArray bytes(TRankingFile::FileSize, '\0');
    for (int t = 0; t < TRankingFile::TableCount; ++t) {
        for (int g = 0; g < TRankingFile::GroupCount; ++g) {
            const qsizetype at = GroupOffset(t, g);
            const QByteArray name = QStringLiteral("G%1%2").arg(t).arg(g).toLatin1();
            std::memcpy(bytes.data() + at, name.constData(), size_t(name.size()));
            PutInt32(bytes, at + 20, 100 * t + g);
            for (int k = 0; k < 10; ++k) {
                // An entry is 12 bytes: code number, first value, second value. The entries follow
                // the 20-byte name and the four-byte group value, so entry 9 starts at 24 + 12 * 9
                // = 132 within its group.
                PutInt32(bytes, at + 24 + 12 * k, codeOf(k));
                PutInt32(bytes, at + 28 + 12 * k, k);
                PutInt32(bytes, at + 32 + 12 * k, -k);
            }
        }
    }
    return bytes;
}

TEST(RankingFileTest, ReadsEveryGroupInOrder)
{
    const auto file = ReadRankingFile(RankingBytes([](int k) { return 600000 + k; }));
    ASSERT_TRUE(file);
    const TRankingGroup& group = file->Tables[2][7];
    EXPECT_TRUE(group.Name.startsWith("G27"));
    // The name keeps its full field width, padding included, which is why its text is compared by
    // prefix above.
    EXPECT_EQ(group.Name.size(), 20);
    EXPECT_EQ(group.Value, 207);
    EXPECT_EQ(group.Entries[9].CodeNum, 600009);
    EXPECT_EQ(group.Entries[9].Value1, 9);
    EXPECT_EQ(group.Entries[9].Value2, -9);
}

TEST(RankingFileTest, OtherSizesAreRefused)
{
    const QByteArray bytes = RankingBytes([](int) { return 0; });
    EXPECT_FALSE(ReadRankingFile(bytes.left(bytes.size() - 1)));
    EXPECT_FALSE(ReadRankingFile(bytes + '\0'));
    EXPECT_FALSE(ReadRankingFile({}));
}

class RankingTablesTest : public ::testing::Test {
protected:
    // Table 0 goes under the kind "81", so table 2 is "83". The entry is returned as a copy.
    TSortEntry entry(int table, int group, int k)
    {
        return module_.store->GetSortData(QString::number(81 + table))->Groups[group].Entries[k];
    }

    QTemporaryDir dir_;
    // Declared before module_, so the temporary folder is already the work path when the module is
    // built and stays so until it is destroyed.
    servicefakes::Assigned<ZorPlugInterface::ISysWorkDataPath> assignedPaths_{
        ZorPlugInterface::SysWorkDataPath, std::make_shared<servicefakes::FolderWorkPaths>(dir_.path())};
    PublishedModule module_{{{10, 600000, "PFYH"}}};
};

TEST_F(RankingTablesTest, KnownCodesFillTheirEntriesUnknownOnesKeepTheOldOnes)
{
    // The file holds no previous close. The entry takes it from the stock object, so it is set
    // before the file arrives.
    module_.store->GetStockData(600000)->SetPrevClose(9.5F);
    TSortTable* table = module_.store->GetSortData(QStringLiteral("83"));
    table->Groups[4].Entries[1].CodeNum = 42;

    // The module knows 600000 but not 601988, so entry 0 is filled and entry 1 must still hold the
    // 42 written above.
    module_.store->ReceiveStockChartData(RankingBytes([](int k) { return k == 0 ? 600000 : 601988; }));

    const TSortGroup& group = module_.store->GetSortData(QStringLiteral("83"))->Groups[4];
    EXPECT_STREQ(group.GroupName, "G24");
    EXPECT_EQ(+group.GroupValue, 204);
    const TSortEntry first = entry(2, 4, 0);
    EXPECT_EQ(+first.CodeNum, 600000);
    EXPECT_EQ(+first.Value1, 0);
    EXPECT_FLOAT_EQ(+first.PrevClose, 9.5F);
    // "名称600000" cut to its first eight GBK bytes.
    EXPECT_EQ(classlib::fromGbk(first.CodeName), QStringLiteral("名称6000"));
    EXPECT_EQ(+entry(2, 4, 1).CodeNum, 42);
    EXPECT_TRUE(QFile::exists(TAllSortData().FileName()));
    EXPECT_EQ(module_.notices->notices(),
              (std::vector<std::pair<ZorCommandKey::TChangeKey, qint32>>{{ZorCommandKey::CKSortData, -1}}));
}

TEST_F(RankingTablesTest, EmptyOrDamagedFileChangesNothing)
{
    module_.store->ReceiveStockChartData({});
    module_.store->ReceiveStockChartData(QByteArray(100, 'x'));
    EXPECT_EQ(+entry(0, 0, 0).CodeNum, 0);
    EXPECT_TRUE(module_.notices->notices().empty());
}

}  // namespace

/*
 * Tests how the ex-rights file, a client data set packet on disk, is read into one entry per
 * security code. Fixture tests write a file into a temporary directory, read it with ReadQuan and
 * compare the entries, the log lines or the exception, while a recorder sits in the global debug
 * service. Trouble is graded: a missing file gives an empty result, a bad row is skipped and
 * logged, and a damaged packet throws. The last test covers the separate mapping from a code's
 * text to its code number.
 */
#include "QuoteStore/exrights/detail/QuanFile.h"

#include "ServiceFakes.h"

#include "classlib/ClientDataSet.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace QuoteStore;
using classlib::FieldDef;
using classlib::FieldType;

// The columns as the data server writes them.
QList<FieldDef> serverColumns()
{
    // The rows in these tests are positional and follow this order, so moving a column means
    // changing each of them.
    return {{QStringLiteral("SecuCode"), FieldType::String, 6},
            {QStringLiteral("ExRightDate"), FieldType::Integer},
            {QStringLiteral("BonusShareRatio"), FieldType::Float},
            {QStringLiteral("TranAddShareRaio"), FieldType::Float},
            {QStringLiteral("CashDivi"), FieldType::Float},
            {QStringLiteral("ActualplaRatio"), FieldType::Float},
            {QStringLiteral("PlaPrice"), FieldType::Float}};
}

// Names and order stay the same, so a case differs from the server's layout in one column's type
// and nothing else. An unknown name changes nothing.
QList<FieldDef> withColumnType(const QString& name, FieldType type)
{
    QList<FieldDef> columns = serverColumns();
    for (FieldDef& column : columns) {
        if (column.name == name)
            column.type = type;
    }
    return columns;
}

class QuanFileTest : public testing::Test {
protected:
    // Nothing exists at this path until writeBytes has run, which the test for a missing file
    // relies on.
    QString fileName() const { return dir_.filePath(QStringLiteral("Config/QG.dat")); }

    classlib::ClientDataSet table(const QList<FieldDef>& columns, const std::vector<QVariantList>& rows) const
    {
        classlib::ClientDataSet table;
        // The columns have to be defined before the rows, whose values are matched to them by
        // position.
        table.setFieldDefs(columns);
        for (const QVariantList& row : rows)
            table.appendRecord(row);
        table.mergeChangeLog();
        return table;
    }

    void write(const classlib::ClientDataSet& table) const { writeBytes(table.saveToPacket()); }

    void writeBytes(const QByteArray& bytes) const
    {
        // The temporary directory starts out empty, and opening a file for writing does not create
        // its parent directory.
        QDir(dir_.path()).mkpath(QStringLiteral("Config"));
        QFile file(fileName());
        // WriteOnly discards earlier contents, so the loops below can reuse one path. The file is
        // closed when the local object goes out of scope, before a test reads it.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    QTemporaryDir dir_;
    // Has to stay declared before assigned_, whose initializer uses it, because members are built
    // in declaration order.
    std::shared_ptr<servicefakes::RecordingDebug> debug_ = std::make_shared<servicefakes::RecordingDebug>();
    servicefakes::Assigned<ZorPlugInterface::IDebugServers> assigned_{ZorPlugInterface::DebugServers, debug_};
};

// A missing file is an ordinary state and is not even logged. An empty file, by contrast, throws
// in the damaged-file test.
TEST_F(QuanFileTest, AMissingFileGivesNoEntries)
{
    EXPECT_TRUE(ReadQuan(fileName()).empty());
    EXPECT_TRUE(debug_->lines().isEmpty());
}

TEST_F(QuanFileTest, GivesEntriesByCodeDescendingEachNewestFirst)
{
    write(table(serverColumns(), {{"000001", 20220610, 1.0, 0.0, 0.2, 0.0, 0.0},
                                  {"600000", 20230605, 0.0, 3.0, 0.35, 2.0, 6.5},
                                  {"000001", 20240612, 0.0, 0.0, 0.25, 0.0, 0.0},
                                  {"000002", 20240701, 10.0, 0.0, 0.0, 0.0, 0.0},
                                  {"600000", 20240520, 0.0, 0.0, 0.5, 0.0, 0.0}}));
    // The rows went in mixed; codes come out descending and dates newest first, the order in which
    // the adjustment tests pass their events.
    const TQuan expected = {
        {QStringLiteral("600000"), {{0, 20240520, 0, 0, 0.5f, 0, 0}, {0, 20230605, 0, 3, 0.35f, 2, 6.5f}}},
        {QStringLiteral("000002"), {{0, 20240701, 10, 0, 0, 0, 0}}},
        {QStringLiteral("000001"), {{0, 20240612, 0, 0, 0.25f, 0, 0}, {0, 20220610, 1, 0, 0.2f, 0, 0}}},
    };
    EXPECT_EQ(ReadQuan(fileName()), expected);
}

TEST_F(QuanFileTest, TakesTheWindowsNameInAnyLetterCase)
{
    write(table(serverColumns(), {{"600000", 20240520, 0.0, 0.0, 0.5, 0.0, 0.0}}));
    // The file was written as Config/QG.dat. Backslashes and letter case both have to be resolved
    // by the reader where the file system does not do so.
    EXPECT_EQ(ReadQuan(dir_.path() + QStringLiteral("\\config\\qg.DAT")).size(), 1u);
}

TEST_F(QuanFileTest, OrdersRowsItselfWhateverIndexTheFileBrings)
{
    classlib::ClientDataSet written = table(serverColumns(), {{"000001", 20220610, 0.0, 0.0, 0.2, 0.0, 0.0},
                                                              {"000001", 20240612, 0.0, 0.0, 0.3, 0.0, 0.0},
                                                              {"600000", 20240520, 0.0, 0.0, 0.5, 0.0, 0.0}});
    written.addIndex({QStringLiteral("px"), {QStringLiteral("SecuCode"), QStringLiteral("ExRightDate")}});
    written.addIndex({QStringLiteral("byCash"), {QStringLiteral("CashDivi")}});
    // With byCash active the rows run by cash 0.2, 0.3, 0.5, the exact reverse of the order
    // expected from ReadQuan, so relying on the file's own index would fail here.
    written.setIndexName(QStringLiteral("byCash"));
    write(written);
    const TQuan quans = ReadQuan(fileName());
    ASSERT_EQ(quans.size(), 2u);
    EXPECT_EQ(quans[0].SecuCode, QStringLiteral("600000"));
    ASSERT_EQ(quans[1].Quans.size(), 2u);
    EXPECT_EQ(quans[1].Quans[0].QuanDate, 20240612u);
    EXPECT_EQ(quans[1].Quans[1].QuanDate, 20220610u);
}

TEST_F(QuanFileTest, SkipsAndLogsARowWithANumberOutOfRangeOrNoNumber)
{
    const double inf = std::numeric_limits<double>::infinity();
    // The numeric cases sit just past the target types: 3000000000 exceeds the 2147483647 of a
    // 32-bit int, and 1e39 exceeds the largest float, about 3.4e38. Text columns are allowed as
    // such, but their content has to parse, and 0,5 with a comma does not.
    const struct {
        const char* what;
        QList<FieldDef> columns;
        QVariantList badRow;
    } cases[] = {
        {"negative date", serverColumns(), {"600036", -20240101, 0.0, 0.0, 0.5, 0.0, 0.0}},
        {"date beyond Integer",
         withColumnType(QStringLiteral("ExRightDate"), FieldType::Int64),
         {"600036", qint64{3000000000}, 0.0, 0.0, 0.5, 0.0, 0.0}},
        {"cash beyond Single", serverColumns(), {"600036", 20240101, 0.0, 0.0, 1e39, 0.0, 0.0}},
        {"bonus not a number", serverColumns(), {"600036", 20240101, std::nan(""), 0.0, 0.0, 0.0, 0.0}},
        {"rights price infinite", serverColumns(), {"600036", 20240101, 0.0, 0.0, 0.0, 1.0, -inf}},
        {"date as text that is no number",
         withColumnType(QStringLiteral("ExRightDate"), FieldType::String),
         {"600036", "2024-01-01", 0.0, 0.0, 0.5, 0.0, 0.0}},
        {"cash as text that is no number",
         withColumnType(QStringLiteral("CashDivi"), FieldType::String),
         {"600036", "20240101", 0.0, 0.0, "0,5", 0.0, 0.0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The bad row stands between two good ones of the same code, which shows that skipping it
        // neither ends that code's entry nor loses the rows after it.
        std::vector<QVariantList> rows = {{"600036", 20230601, 0.0, 0.0, 0.4, 0.0, 0.0},
                                          c.badRow,
                                          {"600036", 20220601, 0.0, 0.0, 0.3, 0.0, 0.0},
                                          {"000001", 20230601, 0.0, 0.0, 0.2, 0.0, 0.0}};
        write(table(c.columns, rows));
        // The recorder is shared by all cases, so just the lines added after this point belong to
        // the current one.
        const qsizetype logged = debug_->lines().size();

        const TQuan quans = ReadQuan(fileName());

        const TQuan expected = {
            {QStringLiteral("600036"), {{0, 20230601, 0, 0, 0.4f, 0, 0}, {0, 20220601, 0, 0, 0.3f, 0, 0}}},
            {QStringLiteral("000001"), {{0, 20230601, 0, 0, 0.2f, 0, 0}}},
        };
        EXPECT_EQ(quans, expected);
        const QStringList lines = debug_->lines().mid(logged);
        ASSERT_EQ(lines.size(), 1);
        EXPECT_TRUE(lines[0].startsWith(QStringLiteral("QuoteStore.bpl->QuanFile->ReadQuan 发生错误!错误信息:")))
            << lines[0].toStdString();
        EXPECT_TRUE(lines[0].contains(QStringLiteral("600036"))) << lines[0].toStdString();
    }
}

// The date -1 disqualifies the one row of 600036. The code then disappears from the result instead
// of staying with an empty list.
TEST_F(QuanFileTest, ACodeWhoseEveryRowIsSkippedGivesNoEntry)
{
    write(table(serverColumns(), {{"600036", -1, 0.0, 0.0, 0.5, 0.0, 0.0},
                                  {"000001", 20230601, 0.0, 0.0, 0.2, 0.0, 0.0}}));
    const TQuan quans = ReadQuan(fileName());
    ASSERT_EQ(quans.size(), 1u);
    EXPECT_EQ(quans[0].SecuCode, QStringLiteral("000001"));
}

TEST_F(QuanFileTest, ADamagedFileIsRefusedWhole)
{
    const QByteArray packet = table(serverColumns(), {{"600000", 20240520, 0.0, 0.0, 0.5, 0.0, 0.0},
                                                      {"000001", 20240612, 0.0, 0.0, 0.3, 0.0, 0.0}})
                                  .saveToPacket();
    // Leaves out PlaPrice, the seventh column. The packet built from this is well formed, so its
    // refusal comes from the missing column and not from damaged bytes.
    const QList<FieldDef> withoutPrice = serverColumns().mid(0, 6);
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"not a packet", QByteArray("SecuCode,ExRightDate\n600000,20240520\n")},
        {"cut short", packet.left(packet.size() - 7)},
        {"trailing bytes", packet + QByteArray(5, '\0')},
        {"a column missing", table(withoutPrice, {{"600000", 20240520, 0.0, 0.0, 0.5, 0.0}}).saveToPacket()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(c.bytes);
        // Unlike a bad row, a bad packet gives no partial result, even where its first rows could
        // still be read.
        EXPECT_THROW(ReadQuan(fileName()), classlib::DataSetError);
    }
}

// 000001, 300750 and 399998 get 1000000 added, while 399999, 600000 and 900901 stay as they are.
// Zero gets no offset, so 000000 gives the same 0 as text that is no number. A leading blank is
// accepted here, whereas GetIntegratedCodeNum refuses it.
TEST(QuanFileCodeNum, GivesShenzhenCodesTheirOffset)
{
    const struct {
        const char* code;
        int codeNum;
    } cases[] = {
        {"000001", 1000001}, {"600000", 600000}, {"300750", 1300750}, {"399998", 1399998}, {"399999", 399999},
        {"900901", 900901},  {" 600000", 600000}, {"0", 0},         {"000000", 0},       {"", 0},
        {"60000A", 0},       {"-5", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(QuanFileCodeNum(QString::fromUtf8(c.code)), c.codeNum);
    }
}

}  // namespace

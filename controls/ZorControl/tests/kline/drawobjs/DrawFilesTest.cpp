/*
 * Checks how drawn items are loaded from and saved to one file per tool and security, below a
 * temporary folder. Tests write raw bytes, let the centre load them, and look at the item counts,
 * the result and the bytes written back. A file is a plain run of fixed-size records, so its
 * length alone tells whether it can be accepted. Loading and saving depend on the current code and
 * on AutoToFile, and a refused file fails the load without stopping the other tools.
 */
#include "ZorControl/kline/drawobjs/DrawCenter.h"
#include "ZorControl/kline/drawobjs/detail/DrawFiles.h"
#include "ZorControl/kline/drawobjs/detail/DrawRecords.h"
#include "ZorControl/kline/drawtools/DrawLineObj.h"

#include "DrawTestChart.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace ZorControl {
namespace {

struct TToolFile {
    const char* folder;
    int recordSize;
};

// The tests pick tools by position: 0 line, 1 gold line, 2 channel, 3 Gan line, 4 text. Keep the
// order when adding one.
const TToolFile ToolFiles[] = {{"DrawLineInfo", 24}, {"DrawGoldLineInfo", 36}, {"DrawPLineInfo", 36},
                               {"DrawGanLineInfo", 24}, {"DrawTextInfo", 276}};

class DrawFilesTest : public ::testing::Test {
protected:
    DrawFilesTest()
    {
        // The path mixes a forward slash with a trailing backslash on purpose of the checks:
        // pathOf uses forward slashes only, so the code has to bring both forms together.
        chart.info.DrawInfoPath = root.path() + QStringLiteral("/SecuData\\");
        chart.info.AutoToFile = true;
        chart.info.OnCodeNumChange = [this] { center.CodeNumChanged(); };
    }

    // The default code is also the one the chart starts with, which is why some tests load without
    // setting a code first.
    QString pathOf(const TToolFile& tool, int code = 600000) const
    {
        return root.path() + QStringLiteral("/SecuData/%1/%2.dat").arg(QLatin1String(tool.folder)).arg(code);
    }

    // Returns void because a fatal gtest assertion needs that. A failed open ends only this
    // helper, not the test that called it. The file is closed, and so flushed, when the QFile goes
    // out of scope.
    void write(const QString& path, const QByteArray& bytes) const
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // A file that can't be opened reads as empty, so tests that must tell a missing file from an
    // empty one use QFile::exists.
    static QByteArray read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The values differ from run to run and can form any bit pattern, including NaN prices and
    // negative indices.
    static QByteArray randomBytes(int size)
    {
        QByteArray bytes(size, Qt::Uninitialized);
        for (char& b : bytes)
            b = char(QRandomGenerator::global()->bounded(256));
        return bytes;
    }

    int countOf(TDrawingMode mode) const { return center.GetDrawObj(mode)->GetDataCount(); }

    // Declared first and so destroyed last: the folder outlives the centre and the chart.
    QTemporaryDir root;
    DrawTest::TDrawTestChart chart;
    TDrawCenter center{&chart.canvas, &chart.info};
};

TEST_F(DrawFilesTest, EveryToolsFileIsWrittenBackByteForByte)
{
    std::vector<QByteArray> contents;
    for (const auto& tool : ToolFiles) {
        contents.push_back(randomBytes(3 * tool.recordSize));
        write(pathOf(tool), contents.back());
    }
    ASSERT_TRUE(center.LoadData());
    // Three records for each of the five tools.
    EXPECT_EQ(center.GetDataCount(), 15);
    // With the originals gone, the comparison below can only succeed on files that SaveData wrote.
    for (const auto& tool : ToolFiles)
        QFile::remove(pathOf(tool));
    ASSERT_TRUE(center.SaveData());
    for (std::size_t i = 0; i < std::size(ToolFiles); ++i)
        EXPECT_EQ(read(pathOf(ToolFiles[i])), contents[i]) << ToolFiles[i].folder;
}

TEST_F(DrawFilesTest, RecordsAreStoredLittleEndianInFieldOrder)
{
    chart.info.SetCodeNum(600000);
    auto* line = static_cast<TDrawLineObj*>(center.GetDrawObj(TDrawingMode::dmLine));
    // Columns 14 and 19 are bars 100 and 101; rows 170 and 20 are prices 25 and 40.
    line->Add(14, 170, 19, 20, 0, 0);
    ASSERT_TRUE(center.SaveData());
    // Four 32-bit integers, 14, 19, 100 and 101, then two floats: 0x41C80000 is 25 and 0x42200000
    // is 40, each with its lowest byte first.
    const QByteArray expected = QByteArray::fromHex("0e000000" "13000000" "64000000" "65000000" "0000c841" "00002042");
    EXPECT_EQ(read(pathOf(ToolFiles[0])), expected);
}

TEST_F(DrawFilesTest, AFileOfPartRecordsIsRefusedWholeAndTheOtherToolsStillLoad)
{
    // Lengths of 49 and 71 bytes: one byte past two records and one byte short of three. The two
    // whole records at the front are not loaded either.
    for (int extra : {1, 23}) {
        write(pathOf(ToolFiles[0]), randomBytes(2 * 24 + extra));
        write(pathOf(ToolFiles[1]), randomBytes(2 * 36));
        EXPECT_FALSE(center.LoadData());
        EXPECT_EQ(countOf(TDrawingMode::dmLine), 0) << extra;
        // Still 2 in the second round, since a load replaces the list and does not append to it.
        EXPECT_EQ(countOf(TDrawingMode::dmGoldLine), 2) << extra;
    }
}

TEST_F(DrawFilesTest, ARefusedFileIsKeptUntilItemsAreSavedInItsPlace)
{
    const QByteArray damaged = randomBytes(2 * 24 + 5);
    write(pathOf(ToolFiles[0]), damaged);
    EXPECT_FALSE(center.LoadData());
    ASSERT_TRUE(center.SaveData());
    // With no items a save normally empties an existing file. After a refused load that would
    // destroy the only copy of the data, so the file stays as it was.
    EXPECT_EQ(read(pathOf(ToolFiles[0])), damaged);
    static_cast<TDrawLineObj*>(center.GetDrawObj(TDrawingMode::dmLine))->Add(14, 170, 19, 20, 0, 0);
    ASSERT_TRUE(center.SaveData());
    // One 24-byte record now stands in place of the 53 damaged bytes.
    EXPECT_EQ(read(pathOf(ToolFiles[0])).size(), 24);
}

TEST_F(DrawFilesTest, APipeInPlaceOfAFileIsRefusedWithoutBlocking)
{
    const QString path = pathOf(ToolFiles[0]);
    // Opening a pipe for reading normally waits for a writer, and there is none here, so a plain
    // open would hang the test.
    testsupport::makePipe(path);
    write(pathOf(ToolFiles[1]), randomBytes(36));
    EXPECT_FALSE(center.LoadData());
    EXPECT_EQ(countOf(TDrawingMode::dmLine), 0);
    EXPECT_EQ(countOf(TDrawingMode::dmGoldLine), 1);
}

TEST_F(DrawFilesTest, DamagedRecordsAreDrawnHitAndMovedAndErasedAgain)
{
    // Bars 105 and 150 are in view; the others lie far outside it or at the limits of int, where
    // adding a bar or scaling to pixels could overflow.
    const std::int32_t indices[] = {std::numeric_limits<int>::min(), -1, 105, 150, std::numeric_limits<int>::max()};
    const float prices[] = {-std::numeric_limits<float>::infinity(), -1e30F, -1e9F, 25, 1e9F,
                            std::numeric_limits<float>::quiet_NaN()};
    std::vector<TDrawLineData> lines;
    std::vector<TDrawPLineData> channels;
    std::vector<TDrawGoldLineData> golds;
    for (const std::int32_t n : indices) {
        for (const float p : prices) {
            // The bad index and price go into one end of the line and then into the other, so each
            // end is tried beside a usable one.
            lines.push_back({n, n, n, 120, p, 25});
            lines.push_back({n, n, 110, n, 25, p});
            channels.push_back({n, n, n, 110, 130, n, 25, 30, p});
            TDrawGoldLineData gold;
            std::fill(std::begin(gold.Prices), std::end(gold.Prices), p);
            gold.Prices[0] = 25;
            golds.push_back(gold);
        }
    }
    write(pathOf(ToolFiles[0]), DrawFiles::Encode(lines));
    write(pathOf(ToolFiles[1]), DrawFiles::Encode(golds));
    write(pathOf(ToolFiles[2]), DrawFiles::Encode(channels));
    // Gan lines are written from the line records, as both tools use 24 bytes per record.
    write(pathOf(ToolFiles[3]), DrawFiles::Encode(lines));
    write(pathOf(ToolFiles[4]), randomBytes(20 * 276));
    ASSERT_TRUE(center.LoadData());
    const QImage before = chart.canvas.copy();
    center.Draw();
    // A grid of 15 rows and 20 columns over the chart. Every round runs a hit test, a press, a
    // small drag and a release, so items get selected, moved and deselected many times.
    for (int y = 25; y < 320; y += 20) {
        for (int x = 15; x < 410; x += 20) {
            QString mode;
            center.HasSelectedObject(x, y, mode);
            center.MouseDown(Qt::LeftButton, Qt::LeftButton, x, y);
            center.MouseMove(Qt::LeftButton, x + 7, y - 5);
            center.MouseUp(Qt::LeftButton, {}, x + 7, y - 5);
        }
    }
    // Erases whatever the 300 rounds left on the canvas. It matches only if every step removed
    // exactly the pixels that an earlier one had drawn, also for items with NaN or infinite
    // prices.
    center.Draw();
    EXPECT_EQ(chart.canvas, before);
}

TEST_F(DrawFilesTest, AnOverlargeFileIsRefused)
{
    write(pathOf(ToolFiles[0]), QByteArray(DrawFiles::MaxFileBytes + 24, '\0'));
    EXPECT_FALSE(center.LoadData());
    EXPECT_EQ(center.GetDataCount(), 0);
}

TEST_F(DrawFilesTest, LoadingReplacesEveryListAndAnEmptyFileGivesAnEmptyEntry)
{
    chart.info.SetCodeNum(600001);
    // Never saved, so the load below discards it together with the entry of 600001.
    static_cast<TDrawLineObj*>(center.GetDrawObj(TDrawingMode::dmLine))->Add(14, 170, 19, 20, 0, 0);
    chart.info.SetCodeNum(600000);
    write(pathOf(ToolFiles[0]), {});
    ASSERT_TRUE(center.LoadData());
    const auto* line = center.GetDrawObj(TDrawingMode::dmLine);
    EXPECT_EQ(line->GetTotalData(), 1);
    EXPECT_EQ(line->GetCodeNumAtPos(0), 600000);
    // A position past the last entry gives -1.
    EXPECT_EQ(line->GetCodeNumAtPos(1), -1);
    EXPECT_EQ(line->CodeIndex(), 0);
    EXPECT_EQ(line->GetDataCount(), 0);
}

TEST_F(DrawFilesTest, ANonPositiveCodeLoadsNoEntryAndSavesNothing)
{
    // A code of zero or less has no file name. Loading and saving then succeed without doing
    // anything, and not even the folder is created.
    for (int code : {0, -5}) {
        chart.info.SetCodeNum(code);
        ASSERT_TRUE(center.LoadData());
        EXPECT_EQ(center.GetDrawObj(TDrawingMode::dmText)->GetTotalData(), 0);
        EXPECT_TRUE(center.GetDrawObj(TDrawingMode::dmText)->GetRecFileName().isEmpty());
        ASSERT_TRUE(center.SaveData());
    }
    EXPECT_FALSE(QDir(root.path() + QStringLiteral("/SecuData")).exists());
}

TEST_F(DrawFilesTest, SavingNoItemsEmptiesAnExistingFileAndCreatesNone)
{
    write(pathOf(ToolFiles[2]), randomBytes(36));
    // Setting the code does not load the file. If it did, the save would write the 36 bytes back
    // instead of emptying the file.
    chart.info.SetCodeNum(600000);
    ASSERT_TRUE(center.SaveData());
    EXPECT_TRUE(QFile::exists(pathOf(ToolFiles[2])));
    EXPECT_EQ(QFileInfo(pathOf(ToolFiles[2])).size(), 0);
    EXPECT_FALSE(QFile::exists(pathOf(ToolFiles[0])));
}

TEST_F(DrawFilesTest, NothingIsReadOrWrittenWithoutAutoToFile)
{
    write(pathOf(ToolFiles[0]), randomBytes(24));
    chart.info.AutoToFile = false;
    ASSERT_TRUE(center.LoadData());
    EXPECT_EQ(center.GetDataCount(), 0);
    ASSERT_TRUE(center.SaveData());
    EXPECT_EQ(QFileInfo(pathOf(ToolFiles[0])).size(), 24);
}

TEST_F(DrawFilesTest, TheFilePathIsBuiltUnderTheDrawingFolder)
{
    chart.info.SetCodeNum(600000);
    EXPECT_EQ(center.GetDrawObj(TDrawingMode::dmGanLine)->GetRecFileName(), pathOf(ToolFiles[3]));
    // An empty base folder gives no path at all, so nothing can end up relative to the working
    // directory.
    EXPECT_FALSE(DrawFiles::FilePath(QString(), QStringLiteral("DrawLineInfo"), 1));
}

TEST_F(DrawFilesTest, ALinkedToolFolderIsNotWrittenThrough)
{
    QTemporaryDir elsewhere;
    QDir().mkpath(root.path() + QStringLiteral("/SecuData"));
    // The link takes the place of the line tool's own folder. The save has to fail, and the link's
    // target has to stay empty.
    ASSERT_TRUE(QFile::link(elsewhere.path(), root.path() + QStringLiteral("/SecuData/DrawLineInfo")));
    chart.info.SetCodeNum(600000);
    static_cast<TDrawLineObj*>(center.GetDrawObj(TDrawingMode::dmLine))->Add(14, 170, 19, 20, 0, 0);
    EXPECT_FALSE(center.SaveData());
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
}

}  // namespace
}  // namespace ZorControl

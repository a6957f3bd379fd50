/*
 * Checks text logs that put each new record at the top of a file in the program's data folder and
 * cut old lines from the bottom. The fixture starts each test with that folder removed and the
 * China clock stopped, so files can be compared line by line. Further tests cover the flag that
 * silences module errors, saves that fail, and several threads writing at once.
 */
#include "FileSizeLimit.h"

#include "ZorShare100/TextLogs.h"

#include "classlib/ChinaClock.h"
#include "classlib/DelphiFormat.h"
#include "classlib/Paths.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QStringList>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <thread>
#include <vector>

namespace ZorShare100 {
namespace {

// The fixture's clock shows this same moment; the two have to change together.
const QString kTime = QStringLiteral("2024-03-05 09:30:15");

QString logPath(const QString& name)
{
    return classlib::zorSoftFolder() + u'/' + name;
}

// A file that cannot be opened gives an empty list, so a log that was never written reads as
// having no lines.
QStringList logLines(const QString& name)
{
    QFile file(logPath(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    // Splitting "a\n" gives "a" and an empty string; the latter is not a line of the log.
    lines.removeLast();  // after the final line break
    return lines;
}

// Builds an old log with "old 1" on top, so the numbers show which end was cut.
void writeLines(const QString& name, qsizetype count)
{
    QStringList lines;
    for (qsizetype i = 1; i <= count; ++i)
        lines << QStringLiteral("old %1").arg(i);
    // SetUp removed the folder, and opening a file does not create it.
    QDir().mkpath(classlib::zorSoftFolder());
    QFile file(logPath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write((lines.join(u'\n') + u'\n').toUtf8());
}

class TextLogsTest : public testing::Test {
protected:
    void SetUp() override
    {
        QDir(classlib::zorSoftFolder()).removeRecursively();
        classlib::setChinaClock([] {
            return QDateTime(QDate(2024, 3, 5), QTime(9, 30, 15), QTimeZone(8 * 3600));
        });
    }
    // Clock and flag are global, so they are reset here even when a test stops early at a fatal
    // check.
    void TearDown() override
    {
        classlib::setChinaClock({});
        ModuleErrorLogLock = false;
    }
};

struct RecordCase {
    const char* what;
    std::function<void()> write;
    QString file;
    QStringList record;
};

// Error records end with an empty line, while TestLog and ProcLog add just the text. With a module
// name, the exception's class name stands without the "[ExceptionClassName]" label.
TEST_F(TextLogsTest, WritesEachRecordInItsLayout)
{
    const std::runtime_error failure("连接中断");
    const classlib::ConvertError badDate("'2024-13-01' is not a valid date");
    const RecordCase cases[] = {
        {"ErrorLog text", [] { ErrorLog(QStringLiteral("行情服务器无应答")); }, "ErrorLog.txt",
         {"[Error]", "行情服务器无应答", "[Time]", kTime, ""}},
        {"ErrorLog exception", [&] { ErrorLog(failure); }, "ErrorLog.txt",
         {"[ExceptionClassName]", "std::runtime_error", "[Message]", "连接中断", "[Time]", kTime, ""}},
        {"ModuleErrorLog text", [] { ModuleErrorLog(QStringLiteral("订阅失败"), QStringLiteral("QuoteStore")); },
         "ErrorLog.txt", {"[ModuleName]", "QuoteStore", "[Error]", "订阅失败", "[Time]", kTime, ""}},
        {"ModuleErrorLog exception", [&] { ModuleErrorLog(badDate, QStringLiteral("GraphKit")); }, "ErrorLog.txt",
         {"[ModuleName]", "GraphKit", "classlib::ConvertError", "[Message]", "'2024-13-01' is not a valid date",
          "[Time]", kTime, ""}},
        {"TestLog", [] { TestLog(QStringLiteral("测试 1")); }, "TestLog.txt", {"测试 1"}},
        {"ProcLog", [] { ProcLog(QStringLiteral("步骤 2")); }, "ProcLog.txt", {"步骤 2"}},
    };
    for (const auto& [what, write, file, record] : cases) {
        SCOPED_TRACE(what);
        // Several cases share ErrorLog.txt; removing it leaves just the record under test.
        QFile::remove(logPath(file));
        write();
        EXPECT_EQ(logLines(file), record);
    }
}

TEST_F(TextLogsTest, PutsTheNewestRecordFirst)
{
    ErrorLog(QStringLiteral("first"));
    ErrorLog(QStringLiteral("second"));
    const QStringList lines = logLines("ErrorLog.txt");
    // Two records of five lines each, so the newer text is at index 1 and the older at 5 + 1 = 6.
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines[1], "second");
    EXPECT_EQ(lines[6], "first");
}

struct TrimCase {
    const char* file;
    std::function<void()> write;
    qsizetype linesBefore;
    QStringList record;
    // Counts old lines alone, without the new record.
    qsizetype linesKept;
};

// The cap applies to the old lines before the record goes in, so a file may end up longer than the
// cap: 8003 lines are cut to 8000, and the five-line record makes 8005. The caps are 8000 for
// ErrorLog.txt and 5000 for the other two; a log at or below its cap keeps its lines.
TEST_F(TextLogsTest, KeepsTheNewestLinesUpToTheCapBeforeInserting)
{
    const TrimCase cases[] = {
        {"ErrorLog.txt", [] { ErrorLog(QStringLiteral("满了")); }, 8003, {"[Error]", "满了", "[Time]", kTime, ""}, 8000},
        {"ErrorLog.txt", [] { ErrorLog(QStringLiteral("未满")); }, 7999, {"[Error]", "未满", "[Time]", kTime, ""}, 7999},
        {"TestLog.txt", [] { TestLog(QStringLiteral("满了")); }, 5002, {"满了"}, 5000},
        {"ProcLog.txt", [] { ProcLog(QStringLiteral("满了")); }, 5001, {"满了"}, 5000},
        {"ProcLog.txt", [] { ProcLog(QStringLiteral("刚好")); }, 5000, {"刚好"}, 5000},
    };
    for (const auto& [file, write, linesBefore, record, linesKept] : cases) {
        SCOPED_TRACE(testing::Message() << file << " with " << linesBefore << " lines");
        writeLines(file, linesBefore);
        write();
        const QStringList lines = logLines(file);
        ASSERT_EQ(lines.size(), record.size() + linesKept);
        EXPECT_EQ(lines.mid(0, record.size()), record);
        // The old lines follow the record directly and the cut is at the bottom.
        EXPECT_EQ(lines[record.size()], "old 1");
        EXPECT_EQ(lines.last(), QStringLiteral("old %1").arg(linesKept));
    }
}

TEST_F(TextLogsTest, ModuleErrorLogWritesNothingWhileLocked)
{
    ModuleErrorLogLock = true;
    ModuleErrorLog(QStringLiteral("re-entered"), QStringLiteral("QuoteStore"));
    EXPECT_TRUE(logLines("ErrorLog.txt").isEmpty());

    // The exception form has no guard.
    ModuleErrorLog(std::runtime_error("still logged"), QStringLiteral("QuoteStore"));
    // Index 3 follows "[ModuleName]", the module and the class name. In the text form below, the
    // same index holds the message. value() gives an empty string if the list is too short, so a
    // missing record fails the comparison without an invalid access.
    EXPECT_EQ(logLines("ErrorLog.txt").value(3), "[Message]");

    ModuleErrorLogLock = false;
    ModuleErrorLog(QStringLiteral("logged"), QStringLiteral("QuoteStore"));
    EXPECT_EQ(logLines("ErrorLog.txt").value(3), "logged");
    EXPECT_FALSE(ModuleErrorLogLock);
}

TEST_F(TextLogsTest, ModuleErrorLogUnlocksWhenTheFileCannotBeWritten)
{
    QDir().mkpath(logPath("ErrorLog.txt"));  // a folder where the file should be
    EXPECT_THROW(ModuleErrorLog(QStringLiteral("lost"), QStringLiteral("QuoteStore")), std::runtime_error);
    // If the flag stayed set after the exception, later text records would be silently dropped.
    EXPECT_FALSE(ModuleErrorLogLock);
}

TEST_F(TextLogsTest, RecordThatCannotBeSavedKeepsTheOldLog)
{
    // These 300 lines take 2292 bytes, so a new file with the record added cannot fit within 1024.
    writeLines("TestLog.txt", 300);
    {
        // The block ends the limit before the log is read back.
        const testsupport::FileSizeLimit fullDisk(1024);
        EXPECT_THROW(TestLog(QStringLiteral("lost")), std::runtime_error);
    }
    const QStringList lines = logLines("TestLog.txt");
    ASSERT_EQ(lines.size(), 300);
    EXPECT_EQ(lines.first(), "old 1");
}

TEST_F(TextLogsTest, KeepsTheRecordsOfConcurrentThreads)
{
    constexpr int kThreads = 4;
    constexpr int kRecordsPerThread = 50;
    QSet<QString> expected;
    std::vector<std::thread> writers;
    // Each thread writes 50 distinct texts, 200 in total and well below the cap, so a text that is
    // missing afterwards was lost between threads and not trimmed.
    for (int t = 0; t < kThreads; ++t) {
        for (int r = 0; r < kRecordsPerThread; ++r)
            expected << QStringLiteral("thread %1 record %2").arg(t).arg(r);
        writers.emplace_back([t] {
            for (int r = 0; r < kRecordsPerThread; ++r)
                TestLog(QStringLiteral("thread %1 record %2").arg(t).arg(r));
        });
    }
    for (std::thread& writer : writers)
        writer.join();

    const QStringList lines = logLines("TestLog.txt");
    // Compared as sets because the order between threads is not fixed.
    EXPECT_EQ(QSet<QString>(lines.begin(), lines.end()), expected);
}

}  // namespace
}  // namespace ZorShare100

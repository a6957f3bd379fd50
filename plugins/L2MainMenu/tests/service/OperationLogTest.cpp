// The operation log: its lines, its file in the product's log folder and the
// dated file it is put aside in once it has grown too long.
#include "MenuWindowFixture.h"

#include "classlib/ChinaClock.h"

#include <QDir>
#include <QTemporaryDir>

namespace menutesting {
namespace {

// Gives a marker line when the file cannot be opened, so that a missing file does not look like an
// empty one.
QStringList FileLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("<unreadable>")};
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    // Each line ends in a line feed, so the split leaves an empty piece after the last one.
    // Without this the lists would be one longer than the log.
    lines.removeLast();
    return lines;
}

// Every line is different, so a lost, doubled or misplaced line shows up. The Chinese characters
// also test that the file is UTF-8.
QStringList Numbered(int count)
{
    QStringList lines;
    for (int line = 1; line <= count; ++line)
        lines << QStringLiteral("第%1行").arg(line);
    return lines;
}

// Tests the log alone, without a window, in a temporary folder of its own and under a clock that
// stands still.
class OperationLogFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Time stamps and the name of the dated file both come from this clock, so the tests can
        // spell them out.
        classlib::setChinaClock([] { return QDateTime(QDate(2026, 3, 2), QTime(9, 30, 5), classlib::chinaZone()); });
    }
    // Takes the fixed clock away again, as it would otherwise stay set for the tests that follow.
    void TearDown() override { classlib::setChinaClock({}); }

    TOperationLog Filled(int lines) const
    {
        TOperationLog log(folder());
        for (const QString& line : Numbered(lines))
            log.Add(line);
        return log;
    }
    // The slash belongs to the folder, because the file name is put directly behind it.
    QString folder() const { return work.path() + u'/'; }
    QString dated() const { return folder() + QStringLiteral("2026-03-02MainMenuDo.log"); }

    QTemporaryDir work;
};

TEST_F(OperationLogFile, UpToTheLimitTheLogIsSavedAndLoadedAgain)
{
    // Exactly the limit still counts as short enough; the next test goes one line beyond it.
    Filled(TOperationLog::kMaxLines).Save();

    EXPECT_EQ(FileLines(folder() + QStringLiteral("MainMenuDo.log")), Numbered(TOperationLog::kMaxLines));
    EXPECT_FALSE(QFile::exists(dated()));
    TOperationLog next(folder());
    next.Load();
    EXPECT_EQ(next.Lines(), Numbered(TOperationLog::kMaxLines));
}

TEST_F(OperationLogFile, BeyondTheLimitTheLogGoesToTheDatedFile)
{
    // Leaves an ordinary log file behind, so that the check below can show that it is removed when
    // the longer log is put aside.
    Filled(3).Save();
    Filled(TOperationLog::kMaxLines + 1).Save();

    EXPECT_FALSE(QFile::exists(folder() + QStringLiteral("MainMenuDo.log")));
    // All lines are there, the one beyond the limit included, and the three of the earlier file
    // are not mixed in.
    EXPECT_EQ(FileLines(dated()), Numbered(TOperationLog::kMaxLines + 1));
}

TEST_F(OperationLogFile, AFileThatCannotBeReadGivesALineThatSaysSo)
{
    // A folder with the log's name exists but cannot be read as a file, which forces the failure
    // on any platform.
    ASSERT_TRUE(QDir(work.path()).mkdir(QStringLiteral("MainMenuDo.log")));
    TOperationLog log(folder());
    log.Load();
    EXPECT_EQ(log.Lines(), QStringList{QStringLiteral("2026-03-02 09:30:05->加载日志文件失败->") + folder()
                                       + QStringLiteral("MainMenuDo.log")});
}

TEST_F(OperationLogFile, WithoutAFolderTheLogStaysInMemory)
{
    TOperationLog log{QString()};
    log.Load();
    log.AddStamped(QStringLiteral("x"));
    log.Save();
    // The one line is the one added here: loading without a folder does not count as a failure and
    // reports nothing.
    EXPECT_EQ(log.Lines(), QStringList{QStringLiteral("2026-03-02 09:30:05->x")});
}

using OperationLogTest = MenuWindowTest;

TEST_F(OperationLogTest, AnEditLogsItsStartItsFindsItsRecordAndItsEnd)
{
    const QStringList lines = window->OperationLog().Lines();
    // SetUp() removed the old file, so a new window has just its opening line. The comparison
    // below skips that line, and loading the base menu adds none.
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^开始加载!\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}$"))
                    .match(lines.front())
                    .hasMatch());
    LoadBaseMenu();

    window->MainMenuAdd(QStringLiteral("股票|我的股票"), QStringLiteral("银行"), QStringLiteral("分类报价"),
                        QStringLiteral("银行"), 1, true);
    window->MainMenuDel(QStringLiteral("无"), false);

    // Adding first searches for the new item itself, and that miss is the good case, as it shows
    // the caption is free. Then the group is found, and the record is written and stored before
    // success is logged. The deletion fails at its search and writes no record.
    EXPECT_EQ(Messages(window->OperationLog().Lines()).mid(1),
              (QStringList{QStringLiteral("MainMenuAdd，参数:股票|我的股票,银行,分类报价,银行,1,True"),
                           QStringLiteral("MainMenuFind，参数:股票|我的股票|银行"),
                           QStringLiteral("MainMenuFind失败，参数:股票|我的股票|银行(银行)"),
                           QStringLiteral("MainMenuFind，参数:股票|我的股票"),
                           QStringLiteral("MainMenuFind成功，参数:股票|我的股票"),
                           QStringLiteral("WriteMainMenu，参数:Add"),
                           QStringLiteral("SaveMenuDataMeta，保存菜单数据"),
                           QStringLiteral("MainMenuAdd成功，参数:股票|我的股票,银行,分类报价,银行,1,True"),
                           QStringLiteral("MainMenuDel，参数:无,False"),
                           QStringLiteral("MainMenuFind，参数:无"),
                           QStringLiteral("MainMenuFind失败，参数:无(无)"),
                           QStringLiteral("MainMenuDel失败，参数:无,False")}));
}

TEST_F(OperationLogTest, AReplayedRecordAndARebuildAreLogged)
{
    StoreJournal({{"AddMenu", "自选", "自选", 1}});
    LoadBaseMenu();
    // Remembers the length so that only lines from the end of loading are compared.
    const int before = int(window->OperationLog().Lines().size());

    window->OnEndLoadMenu();

    const QStringList messages = Messages(window->OperationLog().Lines().mid(before));
    // The replay runs the ordinary edit with saving off, hence the False, so a record that is read
    // is not written as a new one. The rebuild comes after it; lines beyond the fifth are left
    // open.
    EXPECT_EQ(messages.mid(0, 5), (QStringList{QStringLiteral("ReadMainMenu，参数:AddMenu"),
                                               QStringLiteral("MainMenuAddMenu，参数:自选,False"),
                                               QStringLiteral("MainMenuAddMenu成功，参数:自选,False"),
                                               QStringLiteral("ReadMainMenu成功，参数:AddMenu"),
                                               QStringLiteral(" 重新加载菜单")}));
}

TEST_F(OperationLogTest, TheLogGoesToTheProductsLogFolderAndIsContinuedAtTheNextStart)
{
    window->MainMenuDel(QStringLiteral("无"), false);
    // Copied now, because Open() destroys this window together with its log.
    const QStringList first = window->OperationLog().Lines();

    Open();

    // The file holds the lines of the first window only. The second window's opening line is still
    // in memory, which is why its list is one longer.
    EXPECT_EQ(FileLines(LogFile()), first);
    const QStringList continued = window->OperationLog().Lines();
    ASSERT_EQ(continued.size(), first.size() + 1);
    EXPECT_EQ(continued.mid(0, first.size()), first);
    EXPECT_TRUE(continued.last().startsWith(QStringLiteral("开始加载!")));
}

}  // namespace
}  // namespace menutesting

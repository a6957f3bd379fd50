/*
 * Checks the rules behind the user's board list: which entries are shown, which names are reserved
 * or refused, how many boards may exist, and how the list is read from and written to its file.
 * The row, name and limit checks work on lists built in memory by Boards. The limit reader and the
 * list file tests use a temporary folder, so every run starts without a file. Each file written by
 * a test is closed by the end of its scope before the code under test opens it.
 */
#include "SectorQuotes/boardlist/BoardLimits.h"
#include "SectorQuotes/boardlist/BoardNames.h"
#include "SectorQuotes/boardlist/BoardRows.h"
#include "SectorQuotes/tabs/UserModules.h"
#include "classlib/Gbk.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace SectorQuotes;

// Each entry is a pair of name and stored value. The value equals the name except for "我的自选",
// which is stored as "OptionalStock".
TDefineModuleList Boards(const QStringList& names)
{
    TDefineModuleList list;
    for (const QString& name : names)
        list.push_back({name, name == u"我的自选" ? QStringLiteral("OptionalStock") : name});
    return list;
}

// Rows count only the entries shown, while entries count all of them, so each hidden entry shifts
// the rows after it by one. In the first case the hidden name stands at entry 2, so row 2 is entry
// 3 and row 3 is entry 4. The fourth case hides entries 2 and 4, which puts row 3 at entry 5. Both
// directions are checked, since an edit made with an unconverted row would hit the wrong board.
TEST(BoardRowsTest, RowsMapToTheEntriesTheyShowWhereverTheHiddenOneStands)
{
    struct Case {
        QStringList names;
        std::vector<int> entries;  // of rows 0, 1, ...
    };
    const std::vector<Case> cases{
        {{"我的自选", "我的持仓", "最新关注", "A", "B"}, {0, 1, 3, 4}},
        {{"最新关注", "我的自选", "我的持仓", "A"}, {1, 2, 3}},
        {{"我的自选", "我的持仓", "A", "B", "最新关注"}, {0, 1, 2, 3}},
        {{"我的自选", "A", "最新关注", "B", "最新关注", "C"}, {0, 1, 3, 5}},
        {{"我的自选", "我的持仓", "A"}, {0, 1, 2}},
        {{}, {}}};
    for (const Case& c : cases) {
        const TDefineModuleList list = Boards(c.names);
        const QString label = c.names.join(u',');
        QStringList shown;
        for (int row = 0; row < static_cast<int>(c.entries.size()); ++row) {
            EXPECT_EQ(EntryOfRow(list, row), c.entries[row]) << label.toStdString() << " row " << row;
            EXPECT_EQ(RowOfEntry(list, c.entries[row]), row) << label.toStdString();
            shown << c.names[c.entries[row]];
        }
        EXPECT_EQ(ShownBoardNames(list), shown) << label.toStdString();
        // A row past the last one shown, or a negative one, has no entry and gives -1.
        EXPECT_EQ(EntryOfRow(list, static_cast<int>(c.entries.size())), -1) << label.toStdString();
        EXPECT_EQ(EntryOfRow(list, -1), -1);
        // A hidden entry has no row in the other direction either. Cases without the hidden name
        // skip this check.
        const int hidden = static_cast<int>(c.names.indexOf(HiddenBoardName));
        if (hidden >= 0) {
            EXPECT_EQ(RowOfEntry(list, hidden), -1) << label.toStdString();
        }
    }
}

// Reserved names match exactly and with case: "level-2选股" and "我的自选1" stay free for the user.
TEST(BoardRowsTest, ReservedNames)
{
    for (const char* name : {"我的自选", "巡航眸-蓄势", "巡航眸-冲关", "巡航眸-联动", "领潮者", "聚焦汇", "琨玥榜",
                             "最新关注", "我的股票", "我的持仓", "Level-2选股"})
        EXPECT_TRUE(IsReservedBoardName(QString::fromUtf8(name))) << name;
    for (const char* name : {"A", "我的自选1", "level-2选股", ""})
        EXPECT_FALSE(IsReservedBoardName(QString::fromUtf8(name))) << name;
}

TEST(BoardLimitsTest, WebInfoGivesTheLimitsAndTheDefaultsOtherwise)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("WebInfo.txt"));
    // Writes the text to the file and returns the limits read back, code count first. A null
    // pointer stands for a missing file, while a pointer to an empty array gives a file of zero
    // bytes. The old file is removed first so that no case sees the text of the one before.
    const auto limits = [&file](const QByteArray* text) {
        QFile::remove(file);
        if (text) {
            QFile out(file);
            out.open(QIODevice::WriteOnly);
            out.write(*text);
        }
        const TBoardLimits read = TBoardLimits::Read(file);
        return std::pair{read.CodeCount, read.BKCount};
    };
    const QByteArray both = "[CodeCount]\r\ncount=50\r\n[BKCount]\r\ncount=5\r\n";
    const QByteArray noNumbers = "[CodeCount]\r\ncount=many\r\n[BKCount]\r\ncount=x\r\n";
    const QByteArray empty;
    // Missing, unreadable and absent numbers all fall back to 200 codes and 20 boards.
    EXPECT_EQ(limits(nullptr), std::pair(200, 20));
    EXPECT_EQ(limits(&both), std::pair(50, 5));
    EXPECT_EQ(limits(&noNumbers), std::pair(200, 20));
    EXPECT_EQ(limits(&empty), std::pair(200, 20));
    EXPECT_EQ(TBoardLimits::Read(QString()).BKCount, 20);
}

// The limit is reached at equality: with a limit of 3, two boards leave room for another and three
// do not. More boards than the limit, as an older list may hold, also count as reached.
TEST(BoardLimitsTest, TheNewBoardLimitCountsTheBoardsShown)
{
    const TBoardLimits limits{200, 3};
    EXPECT_FALSE(limits.IsBKCount(0));
    EXPECT_FALSE(limits.IsBKCount(2));
    EXPECT_TRUE(limits.IsBKCount(3));
    EXPECT_TRUE(limits.IsBKCount(4));
    EXPECT_FALSE(TBoardLimits{}.IsBKCount(0));
}

// The index is the entry being renamed, counted from 0 with the hidden one included, or -1 for a
// new board. It exempts only that entry from the duplicate check: "Alpha" may keep its name at
// index 3, but "板块" at index 3 collides with entry 4. Duplicates are found without regard to case,
// and the hidden name is taken too. Length is measured in GBK bytes, so ten Chinese characters
// make 20 and fit, and one more letter makes 21. A name of spaces counts as empty and not as one
// with forbidden characters.
TEST(BoardNamesTest, NamesAreRefusedWithTheirMessage)
{
    const TDefineModuleList list = Boards({"我的自选", "我的持仓", "最新关注", "Alpha", "板块"});
    const QString empty = QStringLiteral("请输入板块名称");
    const QString tooLong = QStringLiteral("板块名称最多20个字符");
    const QString taken = QStringLiteral("重复的板块名称，请重新命名");
    const QString unsafe = QStringLiteral("板块名称中不能包含 \\ / : * ? \" < > | = , 空格 .. 等字符");
    struct Case {
        const char* name;
        int index;
        std::optional<QString> refusal;
    };
    // The characters ; and [ are refused only at the start, where an ini file would read a comment
    // or a section. Literals with a hex escape are split, because a following letter such as b
    // would otherwise be read as another hex digit.
    const std::vector<Case> cases{
        {"新板块", -1, std::nullopt},
        {"一二三四五六七八九十", -1, std::nullopt},         // 20 GBK bytes
        {"一二三四五六七八九十a", -1, tooLong},             // 21
        {"abcdefghijklmnopqrst", -1, std::nullopt},
        {"abcdefghijklmnopqrstu", -1, tooLong},
        {"", -1, empty},
        {"   ", -1, empty},
        {"Alpha", -1, taken},
        {"alpha", -1, taken},
        {"Alpha", 3, std::nullopt},                         // its own name
        {"板块", 3, taken},
        {"最新关注", -1, taken},
        {"a,b", -1, unsafe},
        {"a b", -1, unsafe},
        {"a\\b", -1, unsafe},
        {"a/b", -1, unsafe},
        {"..", -1, unsafe},
        {"a..b", -1, unsafe},
        {"a:b", -1, unsafe},
        {"a|b", -1, unsafe},
        {"a=b", -1, unsafe},
        {";ab", -1, unsafe},
        {"[ab", -1, unsafe},
        {"a;b[", -1, std::nullopt},
        {"a\tb", -1, unsafe},
        {"a\x7f" "b", -1, unsafe},
        {"a*b", -1, unsafe},
        {"a?b", -1, unsafe},
        {"a<b>", -1, unsafe},
        {"a\"b", -1, unsafe},
        {"\xe3\x80\x80" "ab", -1, unsafe},                  // a leading full-width space
        {"a.b", -1, std::nullopt},
        {"Level-2板块", -1, std::nullopt}};
    for (const Case& c : cases)
        EXPECT_EQ(BoardNameRefusal(QString::fromUtf8(c.name), list, c.index), c.refusal) << c.name << " " << c.index;
}

// Only the ASCII comma and space give the hint; the full-width comma and the backspace do not.
TEST(BoardNamesTest, CommaAndSpaceKeysShowTheHint)
{
    EXPECT_TRUE(IsBoardNameHintKey(u','));
    EXPECT_TRUE(IsBoardNameHintKey(u' '));
    for (QChar key : {u'a', u'，', u'\b', u'1'})
        EXPECT_FALSE(IsBoardNameHintKey(key)) << int(key.unicode());
}

// The old entry is gone after the write, while the other section still yields its key "pick". An
// empty path makes the write fail.
TEST(BoardListFileTest, WritingReplacesTheListAndKeepsTheOtherSections)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("DefineModule_New.ini"));
    {
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        out.write("[DefineModuleList]\nold=old\n[L2NowPick]\npick=1\n");
    }
    const TDefineModuleList list = Boards({"我的自选", "我的持仓", "最新关注", "新板块"});
    ASSERT_TRUE(WriteDefineModuleList(file, list));
    EXPECT_EQ(ReadDefineModuleList(file), list);
    EXPECT_EQ(ReadL2PickModuleName(file), QStringLiteral("pick"));
    EXPECT_FALSE(WriteDefineModuleList(QString(), list));
}

// One GBK line in a UTF-8 list file leaves the other board names readable,
// and a save does not write over what could not be read.
TEST(BoardListFileTest, AGbkLineInAUtf8ListKeepsTheOtherNamesAndTheFile)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("DefineModule_New.ini"));
    // The middle line is GBK between two UTF-8 lines, so no single encoding fits the whole file
    // and each line has to be decoded on its own.
    const QByteArray bytes = QStringLiteral("[DefineModuleList]\n我的自选=OptionalStock\n").toUtf8()
                             + classlib::toGbk(u"旧板块=old\n") + QStringLiteral("新板块=new\n").toUtf8();
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    const TDefineModuleList list = ReadDefineModuleList(file);
    EXPECT_EQ(list, (TDefineModuleList{{QStringLiteral("我的自选"), QStringLiteral("OptionalStock")},
                                       {QStringLiteral("旧板块"), QStringLiteral("old")},
                                       {QStringLiteral("新板块"), QStringLiteral("new")}}));
    // The list read back looks complete, yet the write is refused. The byte comparison below shows
    // that the refusal happens before the file is touched.
    EXPECT_FALSE(WriteDefineModuleList(file, list));
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_EQ(in.readAll(), bytes);
}

}  // namespace

/*
 * Tests the board list dialog, its name dialog and the list edits behind them against a real ini
 * file in a temporary folder and fake services. The fixture writes a list of six boards, one of
 * which the dialog hides, so list rows and file entries are numbered differently. Tests call the
 * click handlers directly, then compare the file, the rows and what the fakes recorded. Message
 * boxes are replaced by a callback that notes the text and returns a preset answer.
 */
#include "SectorQuotes/boardlist/BoardListEdits.h"
#include "SectorQuotes/boardlist/DefineBKDialog.h"
#include "SectorQuotes/boardlist/DefineModuleDialog.h"

#include "BoardEditFakes.h"
#include "MessageBoxFakes.h"
#include "CodeNumFakes.h"
#include "ServiceFakes.h"
#include "mystocks/MyStockFakes.h"

#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace SectorQuotes;
using boardlisttest::NameNext;
using boardlisttest::RecordingMenus;

// Counts the calls that report a closed popup.
struct CountingHost : servicefakes::NullPlugSystemInfo {
    void AfterPopupClosed() override { ++closed; }
    int closed = 0;
};

struct CurrentCode : servicefakes::NullCodeNumServices {
    QString GetCurCodeNum() override { return current; }
    // The codes "1" and "399001" get market types of their own, and every other text gets 1, even
    // an empty one.
    int GetMarketType(const QString& code) override { return code == u"1" ? 19 : code == u"399001" ? 9 : 1; }
    QString current = QStringLiteral("600000");
};

// Presses a key with its text in a widget.
void Type(QWidget& widget, QChar key)
{
    // Qt's key codes for letters equal the upper-case ASCII values, so 'a' is sent as 0x41. A
    // character outside ASCII gets code 0 and is known only by its text.
    const int code = key.unicode() < 128 ? key.toUpper().unicode() : 0;
    QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, QString(key));
    // sendEvent delivers at once, so the widget has handled the key when this returns.
    QCoreApplication::sendEvent(&widget, &press);
}

class BoardDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Entry 2, 最新关注, is the one the dialog hides. Entries 0 and 1 are therefore rows 0 and 1,
        // while A, 领潮者 and B, entries 3 to 5, show as rows 2 to 4.
        WriteFile(ListFile(), "[DefineModuleList]\n我的自选=OptionalStock\n我的持仓=MyHold\n最新关注=Recent\n"
                              "A=a\n领潮者=lcz\nB=b\n");
        // A limit of 20 stays well above the six entries, so a new board is allowed unless a test
        // rewrites this file.
        WriteFile(WebInfo(), "[BKCount]\ncount=20\n");
        groups.lines["a"] = {"1000001;;"};
    }

    QString ListFile() const { return folder.filePath(QStringLiteral("DefineModule_New.ini")); }
    QString WebInfo() const { return folder.filePath(QStringLiteral("WebInfo.txt")); }
    static void WriteFile(const QString& path, const QByteArray& text)
    {
        // WriteOnly truncates, so a second call replaces the whole content. The file is flushed
        // and closed when the local QFile goes out of scope.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    TDefineBKSetup DialogSetup()
    {
        // The setup points into the fixture and its callbacks capture it, so a dialog must not
        // outlive the test.
        return {ListFile(), WebInfo(), &groups, &codes, [this] { ++menusRebuilt; },
                [this](const QString& text, int buttons, int) {
                    messages << text;
                    // Only a box asked with buttons equal to 1 gets the test's chosen answer; any
                    // other box gets 1.
                    return buttons == 1 ? answer : 1;
                }};
    }
    QStringList Rows(const TFrmDefineBK& dialog) const
    {
        QStringList rows;
        for (int row = 0; row < dialog.lstDefine().count(); ++row)
            rows << dialog.lstDefine().item(row)->text();
        return rows;
    }
    void Select(TFrmDefineBK& dialog, int row) const
    {
        // Setting the row in code sends no click, so the handler that updates the buttons is
        // called by hand.
        dialog.lstDefine().setCurrentRow(row);
        dialog.lstDefineClick();
    }

    QTemporaryDir folder;
    mystockfakes::FakeMyStockServices groups;
    CurrentCode codes;
    // The fakes are declared ahead of the Assigned members built from them, because members are
    // initialised in declaration order.
    std::shared_ptr<RecordingMenus> menus = std::make_shared<RecordingMenus>();
    servicefakes::Assigned<ZorPlugInterface::IManuServices> assignedMenus{ZorPlugInterface::MenuServices, menus};
    std::shared_ptr<servicefakes::RecordingAddressServices> addresses =
        std::make_shared<servicefakes::RecordingAddressServices>();
    servicefakes::Assigned<ZorPlugInterface::IAddressServices> assignedAddresses{ZorPlugInterface::AddressServices,
                                                                                 addresses};
    int menusRebuilt = 0;
    // With 1 a deletion goes ahead; with 2 it is declined.
    int answer = 1;
    QStringList messages;
};

TEST_F(BoardDialogsTest, TheRowsLeaveOutTheHiddenEntryAndReservedRowsCannotBeEdited)
{
    TFrmDefineBK dialog(DialogSetup());
    dialog.FormShow();
    EXPECT_EQ(Rows(dialog), (QStringList{"我的自选", "我的持仓", "A", "领潮者", "B"}));
    EXPECT_EQ(dialog.lstDefine().currentRow(), 0);
    EXPECT_FALSE(dialog.btnDel().isEnabled());
    EXPECT_TRUE(dialog.btnNew().isEnabled());
    // Rows 0, 1 and 3 are reserved, and only A and B can be edited. The order switches the buttons
    // on and off more than once, so a state left over from the previous row would show.
    const std::vector<std::pair<int, bool>> cases{{2, true}, {3, false}, {1, false}, {4, true}, {0, false}};
    for (const auto& [row, editable] : cases) {
        Select(dialog, row);
        EXPECT_EQ(dialog.btnDel().isEnabled(), editable) << row;
        EXPECT_EQ(dialog.btnChange().isEnabled(), editable) << row;
    }
    dialog.lstDefine().clearSelection();
    dialog.lstDefineClick();
    EXPECT_FALSE(dialog.btnChange().isEnabled());
}

TEST_F(BoardDialogsTest, ConfirmPutsTheCurrentSecurityFirstInTheSelectedRowsBoard)
{
    TFrmDefineBK dialog(DialogSetup());
    dialog.FormShow();
    Select(dialog, 2);
    dialog.btnOKClick();
    // Row 2 is A, whose group is "a"; the current code goes in ahead of the stock already there.
    EXPECT_EQ(groups.lines["a"], (QStringList{"600000;;", "1000001;;"}));
    EXPECT_EQ(groups.saved, QStringList{"a+send"});
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(BoardDialogsTest, RowsStandForTheEntriesTheyShowWhereverTheHiddenEntryStands)
{
    // With the hidden entry first, every row is one less than its entry: A is row 1 but entry 2. A
    // dialog that used the row as the entry number would rename 我的自选 here.
    WriteFile(ListFile(), "[DefineModuleList]\n最新关注=Recent\n我的自选=OptionalStock\nA=a\nB=b\n");
    TFrmDefineBK dialog(DialogSetup());
    dialog.FormShow();
    EXPECT_EQ(Rows(dialog), (QStringList{"我的自选", "A", "B"}));
    Select(dialog, 1);
    NameNext(QStringLiteral("A2"));
    dialog.btnChangeClick();
    EXPECT_EQ(ReadDefineModuleList(ListFile()).at(2), (TDefineModule{"A2", "a"}));
    Select(dialog, 2);
    dialog.btnDelClick();
    EXPECT_EQ(groups.deleted, QStringList{"b"});
    EXPECT_EQ(ReadDefineModuleList(ListFile()).size(), 3u);
    Select(dialog, 1);
    dialog.btnOKClick();
    // The renamed board still files into group "a", as a rename leaves the group alone.
    EXPECT_EQ(groups.lines["a"].first(), QStringLiteral("600000;;"));
}

TEST_F(BoardDialogsTest, TheHostHearsWhenTheDialogIsGone)
{
    const auto host = std::make_shared<CountingHost>();
    servicefakes::Assigned<ZorPlugInterface::IPlugSystemInfo> assigned{ZorPlugInterface::PlugSystemInfo, host};
    {
        TFrmDefineBK dialog(DialogSetup());
        // show() fills the rows without a direct call to FormShow.
        dialog.show();
        EXPECT_EQ(Rows(dialog).size(), 5);
        dialog.reject();
        // Closing alone does not notify the host; the call comes when the dialog is destroyed at
        // the end of the inner scope.
        EXPECT_EQ(host->closed, 0);
    }
    EXPECT_EQ(host->closed, 1);
}

TEST_F(BoardDialogsTest, ConfirmFilesNothingForAKnownStockAnIndexOrNoCode)
{
    // "1000001" is already in group "a", and the next two have market types of their own. The
    // empty text and "abc" get the same type as an ordinary stock, so something other than the
    // type has to stop them.
    for (const char* current : {"1000001", "1", "399001", "", "abc"}) {
        codes.current = QString::fromUtf8(current);
        TFrmDefineBK dialog(DialogSetup());
        dialog.FormShow();
        Select(dialog, 2);
        dialog.btnOKClick();
        EXPECT_TRUE(groups.saved.isEmpty()) << current;
        // The dialog still closes as accepted although nothing was filed.
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << current;
    }
}

TEST_F(BoardDialogsTest, ANewBoardIsAppendedWrittenAndAddedToBothMenus)
{
    TFrmDefineBK dialog(DialogSetup());
    dialog.FormShow();
    // The name has to be arranged before the click, because the click runs the name dialog to its
    // end.
    NameNext(QStringLiteral("科技"));
    dialog.btnNewClick();
    EXPECT_EQ(Rows(dialog).last(), QStringLiteral("科技"));
    EXPECT_EQ(dialog.lstDefine().currentRow(), 5);
    // A new board uses its name as its group too.
    EXPECT_EQ(ReadDefineModuleList(ListFile()).back(), (TDefineModule{"科技", "科技"}));
    // The two menu paths differ in more than their first part: the second ends in a full-width
    // space, which has to stay for the comparison to match.
    EXPECT_EQ(menus->calls, (QStringList{"add 股票|我的股票 科技 分类报价 科技 0 1",
                                         "add 我的专区|我的股票　 科技 分类报价 科技 0 1"}));
    EXPECT_EQ(menusRebuilt, 1);
    EXPECT_EQ(dialog.frmDefineModule().windowTitle(), QStringLiteral("新建板块"));
}

TEST_F(BoardDialogsTest, ADuplicateNameKeepsTheNameDialogOpen)
{
    TFrmDefineBK dialog(DialogSetup());
    dialog.FormShow();
    // The callback runs while btnNewClick is still waiting on the modal name dialog, so it is
    // registered first. Its closing reject() is what lets the click return.
    messageboxfakes::WhenModal([this](QWidget& modal) {
        auto& names = dynamic_cast<TfrmDefineModule&>(modal);
        names.edtModuleName().setText(QStringLiteral("A"));
        names.btnOKClick();
        EXPECT_EQ(messages, QStringList{"重复的板块名称，请重新命名"});
        EXPECT_TRUE(names.isVisible());
        names.reject();
    });
    dialog.btnNewClick();
    // The file still holds its six entries, so the refused name was not written.
    EXPECT_EQ(ReadDefineModuleList(ListFile()).size(), 6u);
    EXPECT_TRUE(menus->calls.isEmpty());
}

TEST_F(BoardDialogsTest, RenamingKeepsTheShortNameAndMovesTheMenuItems)
{
    TFrmDefineBK dialog(DialogSetup());
    dialog.FormShow();
    // Row 4 is B, the last entry of the file, hence back() below.
    Select(dialog, 4);
    NameNext(QStringLiteral("B2"));
    dialog.btnChangeClick();
    EXPECT_EQ(ReadDefineModuleList(ListFile()).back(), (TDefineModule{"B2", "b"}));
    EXPECT_EQ(Rows(dialog).at(4), QStringLiteral("B2"));
    EXPECT_EQ(dialog.lstDefine().currentRow(), 4);
    EXPECT_EQ(menus->calls, (QStringList{"mod 股票|我的股票|B B2 分类报价 B2 0 1",
                                         "mod 我的专区|我的股票　|B B2 分类报价 B2 0 1"}));
    Select(dialog, 2);
    // A board's own name does not count as a duplicate, so this rename goes through and leaves
    // entry 3 as it was.
    NameNext(QStringLiteral("A"));  // its own name
    dialog.btnChangeClick();
    EXPECT_EQ(ReadDefineModuleList(ListFile()).at(3), (TDefineModule{"A", "a"}));
}

TEST_F(BoardDialogsTest, RenameNeedsASelectedRowOtherThanTheFirst)
{
    TFrmDefineBK dialog(DialogSetup());
    dialog.FormShow();
    dialog.btnChangeClick();
    // Clearing the selection leaves Qt's current row in place, so the second message shows that
    // the dialog goes by the selection and not by the current row.
    dialog.lstDefine().clearSelection();
    dialog.btnChangeClick();
    EXPECT_EQ(messages, (QStringList{"该板块或者分类是系统保留内容，不能修改。", "请选中要修改的类别！"}));
}

TEST_F(BoardDialogsTest, DeletingRemovesTheEntryItsGroupAndMenuItemsAfterTheQuestion)
{
    addresses->current = QStringLiteral("分类报价");
    TFrmDefineBK dialog(DialogSetup());
    dialog.FormShow();
    Select(dialog, 2);
    // The first click is declined and must leave all six entries; the same row is still selected
    // for the second click.
    answer = 2;
    dialog.btnDelClick();
    EXPECT_EQ(ReadDefineModuleList(ListFile()).size(), 6u);
    answer = 1;
    dialog.btnDelClick();
    EXPECT_EQ(messages, (QStringList{"确定删除所选板块吗？", "确定删除所选板块吗？"}));
    EXPECT_EQ(groups.deleted, QStringList{"a"});
    EXPECT_EQ(Rows(dialog), (QStringList{"我的自选", "我的持仓", "领潮者", "B"}));
    EXPECT_EQ(dialog.lstDefine().currentRow(), 0);
    // With A gone, 领潮者 moves from entry 4 to entry 3; the hidden entry 2 is still in the file.
    EXPECT_EQ(ReadDefineModuleList(ListFile()).at(3).ModuleName, QStringLiteral("领潮者"));
    EXPECT_EQ(menus->calls, (QStringList{"del 股票|我的股票|A 1", "del 我的专区|我的股票　|A 1"}));
    // With the quote page as the current address, the deletion also moves on to the first board,
    // matching the row now selected.
    EXPECT_EQ(addresses->entered, QStringList{"分类报价|我的自选"});
    dialog.lstDefine().clearSelection();
    dialog.btnDelClick();
    EXPECT_EQ(messages.last(), QStringLiteral("选中要删除的类别！"));
}

TEST_F(BoardDialogsTest, NewBoardFollowsTheLimitAndTheDefaultWithoutWebInfo)
{
    // Five rows are on show at a limit of 6, so one more board is allowed, and the sixth row
    // switches the button off.
    WriteFile(WebInfo(), "[BKCount]\ncount=6\n");
    TFrmDefineBK dialog(DialogSetup());
    dialog.FormShow();
    EXPECT_TRUE(dialog.btnNew().isEnabled());
    NameNext(QStringLiteral("C"));
    dialog.btnNewClick();
    EXPECT_FALSE(dialog.btnNew().isEnabled());
    QFile::remove(WebInfo());
    // Showing the form again reads the limit afresh. Without the file the default applies, which
    // leaves room beyond the boards now listed.
    dialog.FormShow();
    EXPECT_TRUE(dialog.btnNew().isEnabled());
}

TEST(DefineModuleDialogTest, CommaAndSpaceShowTheHintAndAreDropped)
{
    TfrmDefineModule dialog([](const QString&, int, int) { return 1; });
    // isVisible() is true only while the parent is shown as well, so the hint label could not be
    // tested on a hidden dialog.
    dialog.show();
    EXPECT_FALSE(dialog.Label1().isVisible());
    dialog.edtModuleName().setFocus();
    Type(dialog.edtModuleName(), u'a');
    Type(dialog.edtModuleName(), u',');
    EXPECT_TRUE(dialog.Label1().isVisible());
    Type(dialog.edtModuleName(), u' ');
    EXPECT_TRUE(dialog.Label1().isVisible());
    // The next accepted character hides the hint again.
    Type(dialog.edtModuleName(), u'b');
    EXPECT_FALSE(dialog.Label1().isVisible());
    EXPECT_EQ(dialog.edtModuleName().text(), QStringLiteral("ab"));
    // Of these four the short name keeps only the letter and the digit.
    for (QChar key : {u'x', u'-', u'7', u'中'})
        Type(dialog.ectShortName(), key);
    EXPECT_EQ(dialog.ectShortName().text(), QStringLiteral("x7"));
}

TEST(DefineModuleDialogTest, OkChecksTheNameAgainstTheListAndCancelAborts)
{
    QStringList messages;
    TfrmDefineModule dialog([&messages](const QString& text, int, int) {
        messages << text;
        return 1;
    });
    const TDefineModuleList list{{"我的自选", "OptionalStock"}, {"A", "a"}};
    // Index 1 marks A as the entry being renamed, so A itself is accepted further down while 我的自选
    // is refused as a duplicate.
    dialog.iniData(list, 1);
    // Eleven characters are refused under a limit of 20, so a Chinese one counts for more than
    // one; at two each, this name comes to 21.
    dialog.edtModuleName().setText(QStringLiteral("一二三四五六七八九十a"));
    dialog.btnOKClick();
    dialog.edtModuleName().setText(QStringLiteral("我的自选"));
    dialog.btnOKClick();
    EXPECT_EQ(messages, (QStringList{"板块名称最多20个字符", "重复的板块名称，请重新命名"}));
    EXPECT_EQ(dialog.result(), 0);
    dialog.edtModuleName().setText(QStringLiteral("A"));
    dialog.btnOKClick();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The cancel button is picked as the second push button among the children, so this line
    // depends on the order in which the dialog creates them.
    dialog.findChildren<QPushButton*>().at(1)->click();
    EXPECT_EQ(dialog.result(), TfrmDefineModule::AbortResult);
}

// A stop between the two steps of a deletion (a killed terminal) leaves a
// group file nobody lists, never a listed board without its file.
TEST(BoardListEditsTest, ABoardLeavesTheListBeforeItsGroupFileGoes)
{
    QTemporaryDir folder;
    const QString listFile = folder.filePath(QStringLiteral("DefineModule_New.ini"));
    ASSERT_TRUE(WriteDefineModuleList(listFile, {{QStringLiteral("A"), QStringLiteral("a")},
                                                 {QStringLiteral("B"), QStringLiteral("b")}}));
    // Reads the list file at the moment the group is deleted. If the group went first, A would
    // still be listed in that snapshot.
    struct ListWatchingGroups : mystockfakes::FakeMyStockServices {
        QString listFile;
        TDefineModuleList listedAtDeletion;
        bool DeleteGroup(const QString& group) override
        {
            listedAtDeletion = ReadDefineModuleList(listFile);
            return FakeMyStockServices::DeleteGroup(group);
        }
    } groups;
    groups.listFile = listFile;
    TBoardListEdits edits(listFile, groups);
    // Loads the list from the file first, as DeleteBoard takes a position in it.
    edits.GetDefineModuleList();
    edits.DeleteBoard(0);
    EXPECT_EQ(groups.deleted, QStringList{"a"});
    EXPECT_EQ(groups.listedAtDeletion, (TDefineModuleList{{QStringLiteral("B"), QStringLiteral("b")}}));
}

TEST(BoardListEditsTest, EditsOutOfRangeChangeNothing)
{
    QTemporaryDir folder;
    mystockfakes::FakeMyStockServices groups;
    TBoardListEdits edits(folder.filePath(QStringLiteral("DefineModule_New.ini")), groups);
    edits.GetDefineModuleList();
    // The file was never created, so the list is empty: 0 is already one past its end, and -1 lies
    // before its start.
    edits.RenameBoard(0, QStringLiteral("x"));
    edits.DeleteBoard(-1);
    EXPECT_TRUE(edits.List().empty());
    EXPECT_TRUE(groups.deleted.isEmpty());
}

}  // namespace

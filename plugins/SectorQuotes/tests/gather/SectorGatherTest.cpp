/*
 * Drives the stock-picking dialog and its group list through their click handlers and checks the
 * lists, the messages and what gets saved. The groups, codes and range tables are in-memory fakes
 * owned by the fixture, while the group list and the index list are real files in a temporary
 * folder. Message boxes end in a callback that records the text and returns the fixture's answer,
 * so a test sets the answer before the click that asks. Fakes and files that shape the opening
 * contents are changed before the dialog is built. Two derived fixtures add the group name dialog
 * and the board tree; the last test reads the range tables from a database instead.
 */
#include "SectorQuotes/gather/IndexCodes.h"
#include "SectorQuotes/gather/SectorGatherDialog.h"

#include "MessageBoxFakes.h"
#include "ServiceFakes.h"
#include "TemplateDatabases.h"
#include "ThemeFakes.h"
#include "boardlist/BoardListFakes.h"
#include "mystocks/MyStockFakes.h"

#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace SectorQuotes;
using boardlisttest::Range;

QStringList GatherTexts(const QListWidget& list)
{
    QStringList texts;
    for (int row = 0; row < list.count(); ++row)
        texts << list.item(row)->text();
    return texts;
}

// Cuts each row to its first six characters. That is the whole code for a mainland stock, but a
// Hong Kong row "HK00700" comes out as "HK0070", and tests have to look for that shortened form.
QStringList GatherCodes(const QListWidget& list)
{
    QStringList codes;
    for (int row = 0; row < list.count(); ++row)
        codes << list.item(row)->text().left(6);
    return codes;
}

// Replaces the selection with the given rows and makes the first of them current. With an empty
// list the selection is cleared and the current row stays where it was.
void GatherSelectRows(QListWidget& list, std::initializer_list<int> rows)
{
    list.clearSelection();
    for (int row : rows)
        list.item(row)->setSelected(true);
    // The Current flag alone neither selects nor clears, so the several rows selected above stay
    // selected. The default form of setCurrentRow could change the selection.
    if (rows.size() > 0)
        list.setCurrentRow(*rows.begin(), QItemSelectionModel::Current);
}

class SectorGatherTest : public ::testing::Test {
protected:
    // Code numbers carry the market in front of six digits: 1000001 is shown as 000001, 1399001 as
    // 399001 and 3000700 as HK00700, while Shanghai's numbers have no prefix, so its index 000001
    // is plain 1. Two entries therefore show the same code 000001.
    void SetUp() override
    {
        // The file names three groups only; the my-stocks entry is not in it, because the dialog
        // puts that one in front itself.
        WriteFile(ListFile(), "[DefineModuleList]\nA=a\n领潮者=lcz\nB=b\n");
        WriteFile(IndexFile(), "<Root><Type ID=\"1\"><S Code=\"1399001\"/><S Code=\"1\"/></Type>"
                               "<Type ID=\"2\"><S Code=\"1399006\"/></Type></Root>");
        codes.names = {{"600000", "浦发银行"}, {"600036", "招商银行"}, {"601600", "中国铝业"},
                       {"1000001", "平安银行"}, {"1399001", "深证成指"}, {"1", "上证指数"}, {"3000700", "腾讯"}};
        codes.allStocks = {600000, 600036, 601600, 1000001, 1399001, 1, 3000700};
        // A stored group has one line per stock, the code number followed by two semicolons.
        // "OptionalStock" is the my-stocks group and "a" belongs to the group A of the list file.
        groups.lines["OptionalStock"] = {"600036;;"};
        groups.lines["a"] = {"600000;;", "1000001;;"};
    }

    QString ListFile() const { return folder.filePath(QStringLiteral("DefineModule_New.ini")); }
    QString IndexFile() const { return folder.filePath(QStringLiteral("Index.XML")); }
    static void WriteFile(const QString& path, const QByteArray& text)
    {
        QFile file(path);
        // ASSERT_TRUE leaves only this function, which must return void for it; SetUp carries on
        // after a failure here.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    TSectorGatherSetup GatherSetup()
    {
        // The setup holds pointers to the fixture's fakes, and the callback captures the fixture
        // itself, so a dialog must not outlive the test. The answer is read when the question
        // comes up, which lets a test change it between two clicks.
        return {ListFile(), IndexFile(), &groups, &codes, &tables, false, [this](const QString& text, int, int) {
                    messages << text;
                    return answer;
                }};
    }
    // The dialog in my-stocks mode with every stock in the pick list.
    std::unique_ptr<TfmSectorGather> MyStocks()
    {
        auto dialog = std::make_unique<TfmSectorGather>(GatherSetup());
        dialog->ShowXX(true);
        return dialog;
    }
    // Picks the rows of the stock page's list and adds them.
    static void Add(TfmSectorGather& dialog, std::initializer_list<int> rows)
    {
        GatherSelectRows(dialog.lbxStocks(), rows);
        dialog.sbtnAddStockClick();
    }
    // Gives the first matching row, or -1 if there is none. As 000001 stands for two entries, this
    // finds Ping An, which is listed first; RowNamed() reaches the index.
    static int RowOf(const QListWidget& list, const QString& code)
    {
        return static_cast<int>(GatherCodes(list).indexOf(code));
    }
    // Finds a row by the end of its text, which is the name. An unknown name yields the row count,
    // not -1, and no item exists at that row.
    static int RowNamed(const QListWidget& list, const QString& name)
    {
        const QStringList texts = GatherTexts(list);
        const auto row = std::ranges::find_if(texts, [&name](const QString& text) { return text.endsWith(name); });
        return static_cast<int>(row - texts.begin());
    }

    QTemporaryDir folder;
    mystockfakes::FakeMyStockServices groups;
    boardlisttest::FakeCodes codes;
    boardlisttest::FakeRangeTables tables;
    // Button results as the tests use them: 1 is OK, 2 Cancel, 6 Yes and 7 No. OK is the default,
    // so a question that a test does not prepare for is agreed to.
    int answer = 1;
    QStringList messages;
};

TEST_F(SectorGatherTest, TheModesShowTheirPagesAndCaptions)
{
    TfmSectorGather dialog(GatherSetup());
    dialog.ShowXX(false);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("模块分类设置"));
    EXPECT_EQ(dialog.PageIndex(), TPageIndex::Bk);
    EXPECT_FALSE(dialog.lstDefine().isHidden());
    EXPECT_FALSE(dialog.Label3().isHidden());
    EXPECT_EQ(dialog.lbxSectorContent().geometry().topLeft(), QPoint(12, 191));

    // The stock page's button switches to my-stocks mode.
    dialog.SetPagePos(TPageIndex::Gp);
    // Choosing the stock page alone changes the mode; ShowXX(true) is not called here.
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("自选设置"));
    EXPECT_EQ(dialog.PageControl1().currentIndex(), 0);
    EXPECT_TRUE(dialog.lstDefine().isHidden());
    EXPECT_TRUE(dialog.Label3().isHidden());
    // With the group list hidden, the content list moves up to its place and grows to a height of
    // 320, keeping its width.
    EXPECT_EQ(dialog.lbxSectorContent().geometry(),
              QRect(dialog.lstDefine().pos(), QSize(dialog.lbxSectorContent().width(), 320)));
    EXPECT_EQ(GatherCodes(dialog.lbxSectorContent()), QStringList{"600036"});
}

// The active page's button takes the On picture and the selected colour, the other one the Off
// pair, and a page change swaps them. Theme colours hold red in the low byte, so 0x0000FF has to
// come out as #ff0000.
TEST_F(SectorGatherTest, ThePageButtonsShowTheThemesPicturesAndColours)
{
    const auto theme = std::make_shared<themefakes::FakeTheme>();
    theme->images->sizes = {{QStringLiteral("Page_BtnOn"), QSize(100, 28)}, {QStringLiteral("Page_BtnOFF"), QSize(90, 28)}};
    theme->colors->colors = {{QStringLiteral("Tab_SelTxtColor"), 0x0000FF}, {QStringLiteral("Tab_UnSelTxtColor"), 0xFF0000}};
    palettehub::ColorThemeServices.set(theme);
    auto dialog = MyStocks();
    // The theme service is global, so it is reset before the first check and cannot reach other
    // tests. The page change further down still shows the theme's picture and colour, so the
    // dialog has to keep them.
    palettehub::ColorThemeServices.set(nullptr);
    EXPECT_EQ(dialog->imggp().pixmap().size(), QSize(100, 28));
    EXPECT_EQ(dialog->imgbk().pixmap().size(), QSize(90, 28));
    EXPECT_TRUE(dialog->Lbl_GP().styleSheet().contains(QStringLiteral("#ff0000")));
    EXPECT_TRUE(dialog->Lbl_BK().styleSheet().contains(QStringLiteral("#0000ff")));
    dialog->SetPagePos(TPageIndex::Bk);
    EXPECT_EQ(dialog->imgbk().pixmap().size(), QSize(100, 28));
    EXPECT_TRUE(dialog->Lbl_BK().styleSheet().contains(QStringLiteral("#ff0000")));
}

// The digits may stand anywhere in the code: 601600 is kept because "600" begins at its fourth
// digit. Taking back the last digit leaves "60", which the same three codes hold.
TEST_F(SectorGatherTest, TypingSixHundredKeepsTheCodesThatHoldIt)
{
    auto dialog = MyStocks();
    ASSERT_EQ(dialog->lbxStocks().count(), 7);
    dialog->SpeedButton1Click(QStringLiteral("600"));
    EXPECT_EQ(GatherCodes(dialog->lbxStocks()), (QStringList{"600000", "600036", "601600"}));
    EXPECT_EQ(dialog->memKeyCode().cursorPosition(), 3);
    dialog->SpeedButton13Click();
    EXPECT_EQ(dialog->memKeyCode().text(), QStringLiteral("60"));
    EXPECT_EQ(GatherCodes(dialog->lbxStocks()), (QStringList{"600000", "600036", "601600"}));
}

TEST_F(SectorGatherTest, TheCodeFieldTakesDigitsAndBackspaceOnly)
{
    auto dialog = MyStocks();
    for (QChar key : QStringLiteral("6a0 ,0")) {
        // The key number is 0 and only the text is filled in, so the field has to judge each press
        // by its character. Of "6a0 ,0" the digits 6, 0 and 0 get through.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(key));
        QCoreApplication::sendEvent(&dialog->memKeyCode(), &press);
    }
    EXPECT_EQ(dialog->memKeyCode().text(), QStringLiteral("600"));
}

TEST_F(SectorGatherTest, AddingACodeTwiceKeepsOneRowAndMakesItCurrent)
{
    auto dialog = MyStocks();
    const int pingAn = RowOf(dialog->lbxStocks(), QStringLiteral("000001"));
    Add(*dialog, {pingAn});
    EXPECT_EQ(GatherCodes(dialog->lbxSectorContent()), (QStringList{"600036", "000001"}));
    EXPECT_TRUE(dialog->ContentChanged());
    // The current row is moved away first; otherwise it would already be 1, and the check below
    // could not show that adding the duplicate made its row current.
    dialog->lbxSectorContent().setCurrentRow(0);
    Add(*dialog, {pingAn});
    EXPECT_EQ(GatherCodes(dialog->lbxSectorContent()), (QStringList{"600036", "000001"}));
    EXPECT_EQ(dialog->lbxSectorContent().currentRow(), 1);
}

TEST_F(SectorGatherTest, AddWithoutAPickAsks)
{
    auto dialog = MyStocks();
    // Clears any pick the dialog may have made while opening, so the add really starts with
    // nothing selected.
    dialog->lbxStocks().clearSelection();
    dialog->sbtnAddStockClick();
    EXPECT_EQ(messages, QStringList{"请选中要添加的股票！"});
    EXPECT_FALSE(dialog->ContentChanged());
}

// One add with three picks: the refused index is reported by its shown code and skipped, and the
// other picks are still added.
TEST_F(SectorGatherTest, ListedIndicesInTheShenzhenRangeAreRefused)
{
    auto dialog = MyStocks();
    const QListWidget& picks = dialog->lbxStocks();
    // 1399001 lies in the protected range; Shanghai's index 000001 (code
    // number 1) is listed too but lies below it and is taken.
    Add(*dialog, {RowOf(picks, QStringLiteral("399001")), RowOf(picks, QStringLiteral("000001")),
                  RowNamed(picks, QStringLiteral("上证指数"))});
    EXPECT_EQ(messages, QStringList{"指数[399001]不能添加到自选股中！"});
    // Counted by name, because the codes of Ping An and the Shanghai index are both 000001 and
    // could not be told apart.
    EXPECT_EQ(GatherTexts(dialog->lbxSectorContent()).filter(QStringLiteral("上证指数")).size(), 1);
    EXPECT_EQ(GatherTexts(dialog->lbxSectorContent()).filter(QStringLiteral("深证成指")).size(), 0);
}

// A code is protected only if it is listed and lies in the range. 1 is listed but outside the
// range, and the three unlisted numbers are refused as well. A file that does not exist gives an
// empty list and no error.
TEST_F(SectorGatherTest, IndexRangeAndFile)
{
    const TIndexCodes index = TIndexCodes::LoadIndex(IndexFile());
    const std::vector<std::pair<int, bool>> cases{
        {1399001, true}, {1399006, true}, {1, false}, {1300000, false}, {3000000, false}, {1000001, false}};
    for (const auto& [codeNum, protects] : cases)
        EXPECT_EQ(index.Protects(codeNum), protects) << codeNum;
    EXPECT_TRUE(TIndexCodes::LoadIndex(folder.filePath(QStringLiteral("missing.XML"))).IsEmpty());
}

TEST_F(SectorGatherTest, WithoutIndexFileEveryCodeIsTaken)
{
    // Removed before the dialog is built, since the dialog gets only the path. With no list to
    // check against, 399001 is added without a message.
    QFile::remove(IndexFile());
    auto dialog = MyStocks();
    Add(*dialog, {RowOf(dialog->lbxStocks(), QStringLiteral("399001"))});
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(GatherCodes(dialog->lbxSectorContent()), (QStringList{"600036", "399001"}));
}

// The name starts in the same column for both kinds of code. In the content list six digits and
// four blanks make 10, as do the seven characters of HK00700 and three blanks; the pick list is
// one blank wider, 7 and 4.
TEST_F(SectorGatherTest, HongKongCodesShowFiveDigitsAndOneBlankLess)
{
    auto dialog = MyStocks();
    // The shortened code is right here, because RowOf() compares only six characters.
    const int row = RowOf(dialog->lbxStocks(), QStringLiteral("HK0070"));
    EXPECT_EQ(dialog->lbxStocks().item(row)->text(), QStringLiteral("HK00700    腾讯"));
    Add(*dialog, {row});
    EXPECT_EQ(GatherTexts(dialog->lbxSectorContent()),
              (QStringList{QStringLiteral("600036    招商银行"), QStringLiteral("HK00700   腾讯")}));
}

TEST_F(SectorGatherTest, RemovingAndMovingRows)
{
    groups.lines["OptionalStock"] = {"600000;;", "600036;;", "601600;;", "1000001;;"};
    // Built after the group's lines were replaced, so the content list opens with these four
    // stocks.
    auto dialog = MyStocks();
    QListWidget& content = dialog->lbxSectorContent();

    dialog->sbtnSectorContentDownClick();  // no current row
    EXPECT_FALSE(dialog->ContentChanged());
    content.setCurrentRow(1);
    dialog->sbtnSectorContentUpClick();
    EXPECT_EQ(GatherCodes(content), (QStringList{"600036", "600000", "601600", "000001"}));
    EXPECT_EQ(content.currentRow(), 0);
    dialog->sbtnSectorContentUpClick();  // the first row stays
    EXPECT_EQ(content.currentRow(), 0);
    dialog->sbtnSectorContentDownClick();
    EXPECT_EQ(GatherCodes(content), (QStringList{"600000", "600036", "601600", "000001"}));
    // The two moves differ: after Up the current row goes along with the moved stock, but after
    // Down it stays at 0, which now holds 600000 and not the moved 600036.
    EXPECT_EQ(content.currentRow(), 0);
    EXPECT_TRUE(content.item(0)->isSelected());

    // Both selected rows go at once. The current row 2 no longer exists afterwards, so the last
    // remaining row, 1, becomes current and selected.
    GatherSelectRows(content, {2, 3});
    dialog->sbtnDelStockClick();
    EXPECT_EQ(GatherCodes(content), (QStringList{"600000", "600036"}));
    EXPECT_EQ(content.currentRow(), 1);  // moved to the last row
    EXPECT_TRUE(content.item(1)->isSelected());

    content.setCurrentRow(-1);
    dialog->sbtnDelStockClick();
    EXPECT_EQ(messages, QStringList{"请选中要删除的股票！"});
}

// The Shanghai index can be added to the list on screen, but it is left out when the group is
// written. OK saves at once with the send option, clears the changed flag and accepts the dialog.
TEST_F(SectorGatherTest, OkWritesTheGroupWithoutIndicesAndSendsIt)
{
    auto dialog = MyStocks();
    Add(*dialog, {RowOf(dialog->lbxStocks(), QStringLiteral("601600"))});
    Add(*dialog, {RowNamed(dialog->lbxStocks(), QStringLiteral("上证指数"))});
    dialog->Button3Click();
    EXPECT_EQ(groups.lines["OptionalStock"], (QStringList{"600036;;", "601600;;"}));  // market type 19 left out
    EXPECT_EQ(groups.saved, QStringList{"OptionalStock+send"});
    EXPECT_FALSE(dialog->ContentChanged());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

// Leaving an edited group asks first. The save must go to the group whose stocks are on screen,
// here "a", before the newly chosen group replaces them.
TEST_F(SectorGatherTest, ChangingTheGroupAsksAndSavesTheGroupShown)
{
    TfmSectorGather dialog(GatherSetup());
    dialog.ShowXX(false);
    dialog.lstDefine().setCurrentRow(1);
    EXPECT_EQ(GatherCodes(dialog.lbxSectorContent()), (QStringList{"600000", "000001"}));
    EXPECT_TRUE(dialog.btnDel().isEnabled());
    dialog.lbxSectorContent().setCurrentRow(0);
    dialog.sbtnDelStockClick();

    answer = 1;  // OK: save
    dialog.lstDefine().setCurrentRow(0);
    EXPECT_EQ(messages, QStringList{"当前内容已改变，要保存吗？"});
    EXPECT_EQ(groups.lines["a"], QStringList{"1000001;;"});
    EXPECT_EQ(GatherCodes(dialog.lbxSectorContent()), QStringList{"600036"});
    // The first entry is my stocks, which cannot be deleted, so the button is switched off again.
    EXPECT_FALSE(dialog.btnDel().isEnabled());

    dialog.lbxSectorContent().setCurrentRow(0);
    dialog.sbtnDelStockClick();
    answer = 2;  // Cancel: drop the edits
    dialog.lstDefine().setCurrentRow(2);
    // The stored line is still there although the row was deleted on screen: Cancel means the edit
    // is thrown away and the switch goes ahead.
    EXPECT_EQ(groups.lines["OptionalStock"], QStringList{"600036;;"});
    EXPECT_FALSE(dialog.ContentChanged());
    EXPECT_FALSE(dialog.btnChange().isEnabled());  // 领潮者 is filled elsewhere
}

// Closing offers three ways out: 2 keeps the dialog open, 6 saves and closes, 7 closes without
// saving. This differs from a group change, where 2 drops the edits and goes on.
TEST_F(SectorGatherTest, ClosingWithChangesAsksYesNoCancel)
{
    struct Case {
        int answer;
        bool closed;
        QStringList saved;
    };
    for (const Case& test : {Case{2, false, {}}, Case{6, true, {"OptionalStock+send"}}, Case{7, true, {}}}) {
        // The group fake is shared by all rounds, so the saves of the round before have to be
        // cleared.
        groups.saved.clear();
        auto dialog = MyStocks();
        // The dialog must be shown, or isVisible() would be false from the start and say nothing
        // about closing.
        dialog->show();
        Add(*dialog, {RowOf(dialog->lbxStocks(), QStringLiteral("601600"))});
        answer = test.answer;
        dialog->reject();
        EXPECT_EQ(dialog->isVisible(), !test.closed) << test.answer;
        EXPECT_EQ(groups.saved, test.saved) << test.answer;
    }
}

// Starts the dialog in group mode and prepares the name dialog that the add and rename buttons
// open.
class GroupListTest : public SectorGatherTest {
protected:
    std::unique_ptr<TfmSectorGather> Modules()
    {
        auto dialog = std::make_unique<TfmSectorGather>(GatherSetup());
        dialog->ShowXX(false);
        return dialog;
    }
    static QStringList Names(const TDefineModuleList& list)
    {
        QStringList names;
        for (const TDefineModule& entry : list)
            names << entry.ModuleName + u'=' + entry.ShortName;
        return names;
    }
    // Types name into the name dialog of the next modal run and presses OK;
    // a refused name leaves the dialog open, and it is cancelled.
    void NameNext(const QString& name)
    {
        // Must be called before the click, because the click blocks in the modal run and only this
        // hook can act inside it. If the name is refused the dialog stays visible, and without
        // reject() the run would not end. The cast to a reference throws if some other dialog
        // comes up.
        messageboxfakes::WhenModal([name](QWidget& modal) {
            auto& names = dynamic_cast<TfrmDefineModule&>(modal);
            names.edtModuleName().setText(name);
            names.btnOKClick();
            if (names.isVisible())
                names.reject();
        });
    }
    // Reads the file afresh on each call, so a check sees what the dialog has written so far. If
    // the file cannot be opened the text is empty.
    QString FileText() const
    {
        QFile file(ListFile());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
};

TEST_F(GroupListTest, TheFirstEntryIsMyStocks)
{
    auto dialog = Modules();
    EXPECT_EQ(Names(dialog->DefineModuleList()), (QStringList{"自选股=OptionalStock", "A=a", "领潮者=lcz", "B=b"}));
    EXPECT_EQ(GatherTexts(dialog->lstDefine()), (QStringList{"自选股", "A", "领潮者", "B"}));
    EXPECT_EQ(dialog->lstDefine().currentRow(), 0);
}

// The name typed in also becomes the short name, hence 新组 on both sides of the equals sign. The
// list file is written right away, without waiting for OK.
TEST_F(GroupListTest, ANewGroupIsAppendedSelectedAndSaved)
{
    auto dialog = Modules();
    NameNext(QStringLiteral("新组"));
    dialog->btnAddClick();
    EXPECT_EQ(dialog->frmDefineModule().windowTitle(), QStringLiteral("新建板块"));
    EXPECT_EQ(Names(dialog->DefineModuleList()).last(), QStringLiteral("新组=新组"));
    EXPECT_EQ(dialog->lstDefine().currentRow(), 4);
    EXPECT_TRUE(FileText().contains(QStringLiteral("新组")));
    EXPECT_TRUE(groups.saved.isEmpty());  // no group file yet
}

// The short name of a new group equals its name, so path characters and ".." are turned down, as
// are "=" and a leading ";", which mean something in the list file. A name already in use and one
// of blanks only are refused too, each with one message.
TEST_F(GroupListTest, NamesThatWouldLeaveTheFolderOrBreakTheFileAreRefused)
{
    for (const char* name : {"a/b", "..", "x\\y", "a=b", ";x", "自选股", "   "}) {
        // A new dialog for each name, so that one round's list and current row cannot affect the
        // next.
        auto dialog = Modules();
        messages.clear();
        NameNext(QString::fromUtf8(name));
        dialog->btnAddClick();
        EXPECT_EQ(dialog->DefineModuleList().size(), 4U) << name;
        EXPECT_EQ(messages.size(), 1) << name;
    }
}

// The stocks are stored under the short name. Keeping "a" while A becomes 甲 is what lets the
// renamed group still show 600000 and 000001.
TEST_F(GroupListTest, RenamingKeepsTheShortName)
{
    auto dialog = Modules();
    dialog->lstDefine().setCurrentRow(0);
    dialog->btnChangeClick();
    EXPECT_EQ(messages, QStringList{"该板块或者分类是系统保留内容，不能修改。"});

    dialog->lstDefine().setCurrentRow(1);
    NameNext(QStringLiteral("甲"));
    dialog->btnChangeClick();
    EXPECT_EQ(dialog->frmDefineModule().windowTitle(), QStringLiteral("板块改名"));
    EXPECT_EQ(Names(dialog->DefineModuleList()), (QStringList{"自选股=OptionalStock", "甲=a", "领潮者=lcz", "B=b"}));
    EXPECT_EQ(dialog->lstDefine().currentRow(), 1);
    EXPECT_EQ(GatherCodes(dialog->lbxSectorContent()), (QStringList{"600000", "000001"}));
}

// Three attempts in a row: my stocks is refused outright, the last group survives a Cancel, and OK
// then removes it from the list, the list file and the stored groups. With the last row gone, the
// selection goes to the first.
TEST_F(GroupListTest, DeletingAsksRemovesTheGroupFileAndTheLastSelectsTheFirst)
{
    auto dialog = Modules();
    dialog->lstDefine().setCurrentRow(0);
    dialog->btnDelClick();
    dialog->lstDefine().setCurrentRow(3);
    answer = 2;
    dialog->btnDelClick();
    EXPECT_EQ(dialog->DefineModuleList().size(), 4U);

    answer = 1;
    dialog->btnDelClick();
    EXPECT_EQ(messages, (QStringList{"该板块或者分类是系统保留内容，不能删除。", "确认要删除吗？", "确认要删除吗？"}));
    EXPECT_EQ(groups.deleted, QStringList{"b"});
    EXPECT_EQ(Names(dialog->DefineModuleList()), (QStringList{"自选股=OptionalStock", "A=a", "领潮者=lcz"}));
    EXPECT_EQ(dialog->lstDefine().currentRow(), 0);
    EXPECT_FALSE(FileText().contains(QStringLiteral("B=b")));
}

// Deleting selects another row, which for an edited group would normally bring up the save
// question. Only the delete question may appear here, because saving would bring the deleted group
// back.
TEST_F(GroupListTest, UnsavedContentsOfADeletedGroupAreNotWrittenBack)
{
    auto dialog = Modules();
    dialog->lstDefine().setCurrentRow(1);
    dialog->lbxSectorContent().setCurrentRow(0);
    dialog->sbtnDelStockClick();
    dialog->btnDelClick();
    EXPECT_EQ(messages, QStringList{"确认要删除吗？"});
    EXPECT_FALSE(groups.lines.contains(QStringLiteral("a")));
    EXPECT_EQ(dialog->lstDefine().currentRow(), 1);  // now 领潮者
}

// Fills the fake tables with three levels: top ranges, their sub ranges, and the boards of each
// sub range. Some rows are there only to be filtered out, such as 1100, 1200 and 1400 at the top
// and 110 and 1301 below.
class SectorTreeTest : public SectorGatherTest {
protected:
    void SetUp() override
    {
        SectorGatherTest::SetUp();
        tables.tops = {Range("1000", "我的股票"), Range("1100", "自选"), Range("1200", "AH沪"),
                       Range("900", "其他"),     Range("1300", "港股"), Range("1400", "期货")};
        tables.subs["900"] = {Range("905", "行业"), Range("110", "隐藏"), Range("906", "概念")};
        tables.subs["1300"] = {Range("1301", "港股主板"), Range("1201", "AH深")};
        tables.boards["905"] = {Range("N12", "保险"), Range("N01", "银行")};
        tables.boards["906"] = {Range("7", "新能源")};
        // The stocks of a board are keyed by sub range and board id together, as "905/N12".
        codes.boards["905/N12"] = {"600036"};
        codes.boards["905/N01"] = {"600000"};
        codes.boards["906/7"] = {"601600"};
    }
    // Walks the tree depth first and adds one blank per level, so a plain list of strings shows
    // both order and nesting.
    static void Describe(const QTreeWidgetItem& item, QStringList& out, const QString& indent = {})
    {
        out << indent + item.text(0);
        for (int child = 0; child < item.childCount(); ++child)
            Describe(*item.child(child), out, indent + u' ');
    }
    static QStringList Describe(const QTreeWidget& tree)
    {
        QStringList out;
        for (int root = 0; root < tree.topLevelItemCount(); ++root)
            Describe(*tree.topLevelItem(root), out);
        return out;
    }
};

// Of the six top rows only 1000, 900 and 1300 reach the tree. Under 1300 only 1201 is kept,
// although 1200 itself is dropped at the top. The kind box leaves out 我的股票 as well and starts with
// an entry for all stocks.
TEST_F(SectorTreeTest, TheTreeAndTheKindBoxComeFromTheTypeListRows)
{
    TfmSectorGather dialog(GatherSetup());
    EXPECT_EQ(Describe(dialog.tvSectorSelect()),
              (QStringList{"我的股票", "其他", " 行业", "  保险", "  银行", " 概念", "  新能源", "港股", " AH深"}));
    QStringList kinds;
    for (int item = 0; item < dialog.cbxStocks().count(); ++item)
        kinds << dialog.cbxStocks().itemText(item);
    EXPECT_EQ(kinds, (QStringList{"所有股票", "其他", "港股"}));
}

TEST_F(SectorTreeTest, KindNineHundredListsTheBoardsOfItsGroups)
{
    auto dialog = MyStocks();
    dialog->cbxStocks().setCurrentIndex(1);
    // The order follows the tables, not the codes: range 905 comes first with N12 and then N01,
    // followed by range 906.
    EXPECT_EQ(GatherCodes(dialog->lbxStocks()), (QStringList{"600036", "600000", "601600"}));
    dialog->cbxStocks().setCurrentIndex(0);
    EXPECT_EQ(dialog->lbxStocks().count(), 7);
}

TEST_F(SectorTreeTest, ABoardOfTheTreeFillsTheSecondPickList)
{
    TfmSectorGather dialog(GatherSetup());
    dialog.ShowXX(false);
    // Root 1 is 其他, its first child 行业, and that one's first child the board 保险, which holds
    // 600036.
    QTreeWidgetItem* insurance = dialog.tvSectorSelect().topLevelItem(1)->child(0)->child(0);
    dialog.tvSectorSelect().setCurrentItem(insurance);
    EXPECT_EQ(GatherTexts(dialog.lbxStocks2()), QStringList{"600036     招商银行"});
    dialog.tvSectorSelect().setCurrentItem(dialog.tvSectorSelect().topLevelItem(0));
    EXPECT_EQ(GatherTexts(dialog.lbxStocks2()), QStringList{"600036     招商银行"});  // my stocks
    dialog.lbxStocks2().item(0)->setSelected(true);
    dialog.lstDefine().setCurrentRow(1);
    // Picked again after the group change, so the add does not depend on whether the change keeps
    // the earlier pick.
    dialog.lbxStocks2().item(0)->setSelected(true);
    dialog.sbtnAddStockClick();
    EXPECT_EQ(GatherCodes(dialog.lbxSectorContent()), (QStringList{"600000", "000001", "600036"}));
}

// Runs the range tables against a copy of the database template. A row's MAINTYPEID is its
// parent's SUBTYPEID, and "0" marks the top level, so the three calls follow the chain 0, 900,
// 905.
TEST(TypeListRangeTablesTest, EveryLevelFromTheKindListThroughBoundQueries)
{
    QTemporaryDir folder;
    ZorPlugInterface::TZorDatabaseProcPools pools;
    const auto database = testsupport::openTemplateCopy(pools, testsupport::TemplateDatabase::UserData,
                                                        folder.filePath(QStringLiteral("UserData.Suc2")), 1);
    ASSERT_TRUE(database);
    // Makes the copy the user data service for as long as this object lives; the tables take no
    // database argument.
    servicefakes::Assigned<ZorPlugInterface::IZORDatabaseProc> assigned{ZorPlugInterface::UserDataServices, database};
    // The template may bring rows of its own, so the table is emptied and the results hold only
    // what is inserted below.
    database->ExecSQL(QStringLiteral("delete from MAINCODETYPELIST"));
    const auto insert = [&database](int xh, const char* main, const char* sub, const char* name) {
        database->ExecSQL(QStringLiteral("insert into MAINCODETYPELIST (XH, MAINTYPEID, SUBTYPEID, TYPENAME) "
                                         "values (?, ?, ?, ?)"),
                          {xh, QString::fromUtf8(main), QString::fromUtf8(sub), QString::fromUtf8(name)});
    };
    // The row with XH 2 goes in before the one with XH 1, so a result in order of insertion would
    // fail the first check.
    insert(2, "0", "900", "其他");
    insert(1, "0", "1000", "我的股票");
    insert(3, "900", "905", "行业");
    // Distinct XH values: the boards follow them, not the order of insertion.
    insert(5, "905", "N12", "保险");
    insert(4, "905", "N01", "银行");

    TLocalRangeTables tables(TLocalRangeTables::TRangeTable::MainCodeTypeList);
    const auto names = boardlisttest::RowNames;
    EXPECT_EQ(names(tables.TopRanges()), (QStringList{"1000=我的股票", "900=其他"}));
    EXPECT_EQ(names(tables.SubRanges(QStringLiteral("900"))), QStringList{"905=行业"});
    EXPECT_EQ(names(tables.RangeBoards(QStringLiteral("905"))), (QStringList{"N01=银行", "N12=保险"}));
    // The whole text is compared as one value. No row has it as its MAINTYPEID, so the query
    // succeeds and returns no rows.
    EXPECT_TRUE(tables.SubRanges(QStringLiteral("' or '1'='1")).value().empty());
}

}  // namespace

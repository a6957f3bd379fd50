/*
 * Runs the board editing dialog as a user would, against fakes for the stock groups, stock codes,
 * menus, address bar, theme and keyboard wizard. SetUp writes the board list and the limits into a
 * temporary folder and fills the fakes; Open or OpenShown then builds the dialog from them, so a
 * test changes files and lines before opening. Message boxes are callbacks that record the text
 * and take the next entry of answers. Results are read from the grid, the saved lines, the
 * recorded calls and the list file.
 */
#include "SectorQuotes/boardlist/PageButtons.h"
#include "SectorQuotes/mystockeditor/GridInplaceEditor.h"
#include "SectorQuotes/mystockeditor/SectorContentGrid.h"
#include "SectorQuotes/mystockeditor/SectorGatherExDialog.h"

#include "ServiceFakes.h"
#include "TestFiles.h"
#include "ThemeFakes.h"
#include "boardlist/BoardEditFakes.h"
#include "boardlist/BoardListFakes.h"
#include "mystocks/MyStockFakes.h"

#include "ZorPlugInterface/ui/ZorMessageBox.h"

#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <optional>

namespace {

using namespace SectorQuotes;
using boardlisttest::NameNext;
namespace box = ZorPlugInterface::ZorMessageBox;

// Rows in the dialog's list, not in the file: 最新关注 stands third in the file but is hidden, so A
// moves up from index 3 to 2 and B from 4 to 3.
constexpr int GatherExRowOfA = 2;
constexpr int GatherExRowOfB = 3;

// Previous closes and market types by code number; saving fails on demand.
struct GatherExGroups : mystockfakes::FakeMyStockServices {
    bool SaveGroupLines(const QString& group, const QStringList& value) override
    {
        // A refused save returns before the base class is reached, so the stored lines and the
        // record of saves stay as they were.
        return !failSaving && FakeMyStockServices::SaveGroupLines(group, value);
    }
    double PrevClose(const QString& codeNum) override { return closes.value(codeNum); }
    // -1 is the answer for a code number that has no market type set.
    int MarketType(const QString& codeNum) override { return marketTypes.value(codeNum, -1); }

    QHash<QString, double> closes;
    QHash<QString, int> marketTypes;
    bool failSaving = false;
};

// Every switch of the keyboard wizard.
struct GatherExKeys : servicefakes::RecordingKeyCodes {
    void SetKeyEnabled(bool enabled) override { switches << enabled; }
    QList<bool> switches;
};

QStringList GatherExColumn(const TSectorContentGrid& grid, int col)
{
    QStringList cells;
    for (int row = 0; row < grid.GetRowCount(); ++row)
        cells << grid.GetCells(col, row);
    return cells;
}

// A left press and release on a cell of the grid, as the mouse gives them.
void GatherExPress(TSectorContentGrid& grid, int col, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QPointF at = grid.CellRect(col, row).center();
    // A hidden column has an empty cell rectangle, and a press at its centre would not reach the
    // column meant. The fatal check leaves just this helper; the calling test goes on and fails
    // afterwards.
    ASSERT_FALSE(grid.CellRect(col, row).isEmpty()) << col << ',' << row;
    const QPointF global = grid.viewport()->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, modifiers);
    QCoreApplication::sendEvent(grid.viewport(), &press);
    // In a release the button let go is no longer among the held ones, hence Qt::NoButton as the
    // second button argument.
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, modifiers);
    QCoreApplication::sendEvent(grid.viewport(), &release);
}

// Brings a hidden column on screen, beside the code column.
void GatherExReveal(TSectorContentGrid& grid, int col)
{
    // Code and name share the whole width, so the name column is narrowed first; otherwise the
    // revealed column would lie past the right edge, where no press can hit it.
    grid.SetColWidths(ccName, 40);
    grid.SetColWidths(col, 40);
}

void GatherExKey(QWidget& widget, int key, const QString& text = {}, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(&widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(&widget, &release);
}

// Types digits, ".", Backspace ("\b") and Enter ("\r").
void GatherExType(QWidget& widget, const QString& keys)
{
    for (QChar key : keys) {
        // Qt's key codes for digits and the point equal their character codes. Backspace and Enter
        // have codes of their own and need translating.
        const int code = key == u'\b' ? int(Qt::Key_Backspace) : key == u'\r' ? int(Qt::Key_Return) : key.unicode();
        GatherExKey(widget, code, QString(key));
    }
}

// The dialog is handed pointers to the fixture's fakes and callbacks that capture this, so it must
// be gone before the fixture is. The tests keep it in a local variable, which sees to that.
class SectorGatherExTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::writeFile(ListFile(), "[DefineModuleList]\n我的自选=OptionalStock\n我的持仓=MyHold\n最新关注=Recent\n"
                                           "A=a\nB=b\n");
        testsupport::writeFile(WebInfoFile(), "[CodeCount]\ncount=200\n");
        codes.names = {{"600000", "浦发银行"}, {"600036", "招商银行"}, {"1000001", "平安银行"}, {"3000700", "腾讯控股"}};
        codes.allStocks = {600000, 600036, 1000001, 3000700};
        // 31.456 has a third decimal so that the rounding to 31.46 can be seen when the stock is
        // added.
        groups.closes = {{"600000", 9.5}, {"600036", 31.456}, {"1000001", 11}, {"3000700", 420.1}};
        groups.marketTypes = {{"600036", 1}, {"1000001", 2}};
        // The three groups differ in their first stock, which lets a test tell from the first row
        // which board was loaded. MyHold gets no lines and so opens empty.
        groups.lines["OptionalStock"] = {"600036;30;", "1000001;10;"};
        groups.lines["a"] = {"600000;9.50;", "1000001;10.00;"};
        groups.lines["b"] = {"3000700;400;"};
    }

    QString ListFile() const { return folder.filePath(QStringLiteral("DefineModule_New.ini")); }
    QString WebInfoFile() const { return folder.filePath(QStringLiteral("WebInfo.txt")); }
    TSectorGatherExSetup DialogSetup()
    {
        return {ListFile(),
                WebInfoFile(),
                &groups,
                &codes,
                &tables,
                false,
                [this](const QString& text, const QString& caption, int, int) {
                    // Recorded as caption:text, or the bare text when there is no caption; the
                    // expected messages in the tests follow this form.
                    messages << (caption.isEmpty() ? text : caption + u':' + text);
                    // With no answer queued the box is answered with OK, so a test queues answers
                    // just where another one is needed.
                    if (answers.empty())
                        return box::idOk;
                    const int answer = answers.front();
                    answers.pop_front();
                    return answer;
                },
                [this](const QString& mark) {
                    editedMarks << mark;
                    // An empty optional stands for a cancelled mark dialog, a value for the text
                    // confirmed with OK.
                    return markAnswer;
                },
                [this] { ++boardsChanged; }};
    }
    // The dialog on the stocks page with the board named caption.
    std::unique_ptr<TfmSectorGatherEx> Open(const QString& caption = QStringLiteral("A"))
    {
        auto dialog = std::make_unique<TfmSectorGatherEx>(DialogSetup());
        // The caption goes in before ShowXX, which brings up the board it names.
        dialog->FTabCaption = caption;
        dialog->ShowXX(true);
        return dialog;
    }
    // Open, shown and active, so that the grid has its size and the editor the focus.
    std::unique_ptr<TfmSectorGatherEx> OpenShown(const QString& caption = QStringLiteral("A"))
    {
        auto dialog = Open(caption);
        dialog->show();
        dialog->activateWindow();
        // Lets the pending show, layout and activation events run. Without them the cells may have
        // no final size to press on and the editor may not get the focus.
        QApplication::processEvents();
        return dialog;
    }
    // Picks the stocks of the pick list and presses ">>".
    static void Add(TfmSectorGatherEx& dialog, std::initializer_list<int> codeNums)
    {
        QListWidget& list = dialog.lbxStocks();
        list.clearSelection();
        // Sets the selection of each row anew by the code number kept in Qt::UserRole. An empty
        // list of numbers leaves nothing selected, which is how the test without a pick uses it.
        for (int row = 0; row < list.count(); ++row)
            list.item(row)->setSelected(std::ranges::find(codeNums, list.item(row)->data(Qt::UserRole).toInt()) !=
                                        codeNums.end());
        dialog.sbtnAddStockClick();
    }
    // The editor opened on a row's price, emptied.
    static QLineEdit& EditPrice(TfmSectorGatherEx& dialog, int row)
    {
        dialog.InplaceEditor().Open(ccPrice, row);
        QLineEdit& edit = dialog.InplaceEditor().FInplaceEdit();
        // Sends one Backspace for each character of the text, four for "9.50", so the editor is
        // emptied by keys and not by setText.
        GatherExType(edit, QString(edit.text().size(), u'\b'));
        return edit;
    }
    static QStringList Codes(const TfmSectorGatherEx& dialog) { return GatherExColumn(dialog.StringGrid1(), ccCode); }
    static void SelectBoardRow(TfmSectorGatherEx& dialog, int row)
    {
        dialog.lstDefine().setCurrentRow(row);
        // The handler is called outright so that the page follows the new row before the next step
        // of the test.
        dialog.lstDefineChange();
    }

    QTemporaryDir folder;
    GatherExGroups groups;
    boardlisttest::FakeCodes codes;
    boardlisttest::FakeRangeTables tables;
    // Members are built in the order they are declared, and each Assigned takes the pointer above
    // it. Swapping such a pair would assign a pointer that does not exist yet.
    std::shared_ptr<boardlisttest::RecordingMenus> menus = std::make_shared<boardlisttest::RecordingMenus>();
    servicefakes::Assigned<ZorPlugInterface::IManuServices> assignedMenus{ZorPlugInterface::MenuServices, menus};
    std::shared_ptr<servicefakes::RecordingAddressServices> addresses =
        std::make_shared<servicefakes::RecordingAddressServices>();
    servicefakes::Assigned<ZorPlugInterface::IAddressServices> assignedAddresses{ZorPlugInterface::AddressServices,
                                                                                 addresses};
    std::shared_ptr<GatherExKeys> keys = std::make_shared<GatherExKeys>();
    servicefakes::Assigned<ZorPlugInterface::IKeyCodeServices> assignedKeys{ZorPlugInterface::KeyCodeServices, keys};
    QStringList messages;
    // Answers for the coming message boxes, taken from the front, one per box.
    std::deque<int> answers;
    QStringList editedMarks;
    std::optional<QString> markAnswer;
    int boardsChanged = 0;
};

TEST_F(SectorGatherExTest, TheBoardNamedByTheOpenerIsShownWhereverTheHiddenEntryStands)
{
    struct Case {
        const char* list;
        const char* caption;
        int row;
        const char* firstCode;
    };
    // The row expected is the one after hiding 最新关注: in the second list A is third in the file but
    // second in the box, so 1. A name that is unknown, or that of the hidden entry itself, falls
    // back to row 0.
    const Case cases[] = {
        {"我的自选=OptionalStock\n我的持仓=MyHold\n最新关注=Recent\nA=a\nB=b\n", "B", 3, "HK00700"},
        {"最新关注=Recent\n我的自选=OptionalStock\nA=a\nB=b\n", "A", 1, "600000"},
        {"我的自选=OptionalStock\nA=a\nB=b\n最新关注=Recent\n", "B", 2, "HK00700"},
        {"我的自选=OptionalStock\nA=a\n最新关注=Recent\n", "不存在", 0, "600036"},
        {"我的自选=OptionalStock\nA=a\n最新关注=Recent\n", "最新关注", 0, "600036"},
    };
    for (const Case& c : cases) {
        testsupport::writeFile(ListFile(), QByteArray("[DefineModuleList]\n") + c.list);
        const auto dialog = Open(QString::fromUtf8(c.caption));
        EXPECT_EQ(dialog->ComboBox1().findText(QStringLiteral("最新关注")), -1) << c.list;
        EXPECT_EQ(dialog->ComboBox1().currentIndex(), c.row) << c.list;
        EXPECT_EQ(Codes(*dialog).value(0), QString::fromUtf8(c.firstCode)) << c.list;
    }
}

TEST_F(SectorGatherExTest, LoadedLinesFillTheSixColumnsAndLinesWithoutACodeAreSkipped)
{
    // One line per edge case: a code that is no number, a mark longer than three characters, an
    // empty price, and a padded code with a price that is no number. The first is dropped; a price
    // that is missing or unreadable shows as 0.00.
    groups.lines["a"] = {"abc;1;x", "600000;12.3;长期持有的好股票", "3000700;;短", " 1000001 ;none;"};
    const auto dialog = Open();
    const TSectorContentGrid& grid = dialog->StringGrid1();
    ASSERT_EQ(grid.GetRowCount(), 3);
    EXPECT_EQ(grid.RowCells(0), (QStringList{"600000", "浦发银行", "12.30", "长期持...", "600000", "长期持有的好股票"}));
    EXPECT_EQ(grid.RowCells(1), (QStringList{"HK00700", "腾讯控股", "0.00", "短", "3000700", "短"}));
    EXPECT_EQ(grid.RowCells(2), (QStringList{"000001", "平安银行", "0.00", "", "1000001", ""}));
    // Filling the grid from the stored lines does not count as a change, or closing an untouched
    // board would ask to save.
    EXPECT_FALSE(dialog->ContentChanged());

    // New rows go below the loaded ones instead of over a blank first row;
    // a padded code is still known as present.
    Add(*dialog, {600036, 1000001});
    EXPECT_EQ(Codes(*dialog), (QStringList{"600000", "HK00700", "000001", "600036"}));
    EXPECT_EQ(messages, QStringList{"提示:平安银行在组合里已经存在"});
}

TEST_F(SectorGatherExTest, AMarkHoldingTheSeparatorIsKeptWholeAndSavedAsRead)
{
    // The line has three separators. The first two end the code and the price, and the rest, with
    // its own separator, belongs to the mark.
    groups.lines["a"] = {"600000;9.50;甲;乙"};
    const auto dialog = OpenShown();
    EXPECT_EQ(dialog->StringGrid1().GetCells(ccMark, 0), QStringLiteral("甲;乙"));
    dialog->Button3Click();
    EXPECT_EQ(groups.lines["a"], QStringList{"600000;9.50;甲;乙"});
}

TEST_F(SectorGatherExTest, AddingWithoutAPickSaysSoAndChangesNothing)
{
    const auto dialog = Open();
    Add(*dialog, {});
    EXPECT_EQ(messages, QStringList{"请选中要添加的股票！"});
    EXPECT_EQ(Codes(*dialog), (QStringList{"600000", "000001"}));
    EXPECT_FALSE(dialog->ContentChanged());
}

TEST_F(SectorGatherExTest, AddingAppendsTheNewStocksWithTheirPreviousCloseAndNamesThoseAlreadyThere)
{
    const auto dialog = Open();
    Add(*dialog, {600000, 600036, 1000001, 3000700});
    const TSectorContentGrid& grid = dialog->StringGrid1();
    ASSERT_EQ(grid.GetRowCount(), 4);
    // The price is the previous close with two decimals, 31.456 becoming 31.46. The first column
    // shows the code as users know it, the fifth keeps the number it is looked up by.
    EXPECT_EQ(grid.RowCells(2), (QStringList{"600036", "招商银行", "31.46", "", "600036", ""}));
    EXPECT_EQ(grid.RowCells(3), (QStringList{"HK00700", "腾讯控股", "420.10", "", "3000700", ""}));
    EXPECT_EQ(grid.RowCells(0)[ccPrice], QStringLiteral("9.50"));
    // The last stock added becomes the current row, here 3.
    EXPECT_EQ(grid.GetRow(), 3);
    // Stocks already on the board are named together in one message, and the new ones are added
    // all the same.
    EXPECT_EQ(messages, QStringList{"提示:浦发银行,平安银行在组合里已经存在"});
    EXPECT_TRUE(dialog->ContentChanged());
}

TEST_F(SectorGatherExTest, TheStockLimitCountsTheStocksHeldAndThePicks)
{
    testsupport::writeFile(WebInfoFile(), "[CodeCount]\ncount=2\n");
    const auto dialog = Open(QStringLiteral("我的持仓"));
    ASSERT_FALSE(dialog->StringGrid1().GetIshaveData());
    // Three picks against a limit of 2 are refused as a whole; no part of them is added.
    Add(*dialog, {600000, 600036, 1000001});
    EXPECT_FALSE(dialog->StringGrid1().GetIshaveData());
    // Two picks reach the limit exactly and go in. The blank row of the empty grid is not counted,
    // or this would make three.
    Add(*dialog, {600000, 600036});
    EXPECT_EQ(Codes(*dialog), (QStringList{"600000", "600036"}));
    // Two held and one picked make three, so this is refused as well.
    Add(*dialog, {3000700});
    EXPECT_EQ(Codes(*dialog), (QStringList{"600000", "600036"}));
    EXPECT_EQ(messages, (QStringList{"保存到我的股票:股票数目不能超过2只", "保存到我的股票:股票数目不能超过2只"}));
}

TEST_F(SectorGatherExTest, TheStockLimitComesFromWebInfoWith200ByDefault)
{
    const std::pair<const char*, int> cases[] = {{"[CodeCount]\ncount=7\n", 7}, {"[CodeCount]\ncount=abc\n", 200},
                                                 {"[BKCount]\ncount=5\n", 200}, {nullptr, 200}};
    for (const auto& [text, limit] : cases) {
        // The file of SetUp or of the round before has to go, otherwise the last case, which has
        // no file, would still read an old limit.
        QFile::remove(WebInfoFile());
        if (text)
            testsupport::writeFile(WebInfoFile(), text);
        EXPECT_EQ(Open()->CodeNumCount(), limit) << (text ? text : "no file");
    }
}

TEST_F(SectorGatherExTest, RemovingEveryRowByRangeOrCtrlPicksLeavesAnEmptyGridThatSavesNoLines)
{
    for (const bool byCtrlPicks : {false, true}) {
        groups.lines["a"] = {"600000;;", "600036;;", "1000001;;"};
        const auto dialog = OpenShown();
        TSectorContentGrid& grid = dialog->StringGrid1();
        if (byCtrlPicks) {
            // Picked out of order on purpose: the removal must hit the right rows whatever the
            // order of the clicks.
            for (int row : {2, 0, 1})
                GatherExPress(grid, ccCode, row, Qt::ControlModifier);
        } else {
            GatherExPress(grid, ccName, 0);
            // Shift extends the selection from row 0 to row 2, so the row between them goes too.
            GatherExPress(grid, ccName, 2, Qt::ShiftModifier);
        }
        dialog->sbtnDelStockClick();
        EXPECT_FALSE(grid.GetIshaveData()) << byCtrlPicks;
        EXPECT_EQ(grid.GetRowCount(), 1) << byCtrlPicks;
        EXPECT_TRUE(grid.CtrlPicks().empty()) << byCtrlPicks;
        dialog->Button3Click();
        EXPECT_EQ(groups.lines["a"], QStringList()) << byCtrlPicks;
        // An emptied board is still saved, with no lines. takeLast also clears the record for the
        // second round.
        EXPECT_EQ(groups.saved.takeLast(), QStringLiteral("a")) << byCtrlPicks;
    }
}

TEST_F(SectorGatherExTest, CtrlPicksRemoveJustThePickedRowsAndASecondCtrlClickUnpicks)
{
    groups.lines["a"] = {"600000;;", "600036;;", "1000001;;", "3000700;;"};
    const auto dialog = OpenShown();
    TSectorContentGrid& grid = dialog->StringGrid1();
    // Row 3 is clicked twice and drops out again, leaving 1 and 0 in the order they were picked.
    for (int row : {3, 1, 0, 3})
        GatherExPress(grid, ccName, row, Qt::ControlModifier);
    EXPECT_EQ(grid.CtrlPicks(), (std::vector<int>{1, 0}));
    dialog->sbtnDelStockClick();
    EXPECT_EQ(Codes(*dialog), (QStringList{"000001", "HK00700"}));
    // The removed stocks are listed from the lowest row upwards, row 1 before row 0. Removing in
    // that order keeps the indexes of the rows still to go valid.
    EXPECT_EQ(dialog->DelMyStock(), (QStringList{"600036", "600000"}));

    // A plain click drops the picks: the selected row goes.
    GatherExPress(grid, ccCode, 0, Qt::ControlModifier);
    GatherExPress(grid, ccCode, 1);
    dialog->sbtnDelStockClick();
    EXPECT_EQ(Codes(*dialog), QStringList{"000001"});
}

TEST_F(SectorGatherExTest, MyStocksTellTheServerOfTheStocksRemovedButNotReAdded)
{
    const auto dialog = OpenShown(QStringLiteral("我的自选"));
    TSectorContentGrid& grid = dialog->StringGrid1();
    GatherExPress(grid, ccCode, 0);
    dialog->sbtnDelStockClick();
    // Adding the stock again takes it off the list of removals, so the server is told nothing
    // about it.
    Add(*dialog, {600036});
    EXPECT_TRUE(dialog->DelMyStock().isEmpty());
    dialog->Button3Click();
    // The stock comes back as a new row: at the end, and with the previous close 31.46 in place of
    // its old price of 30.
    EXPECT_EQ(groups.lines["OptionalStock"], (QStringList{"1000001;10.00;", "600036;31.46;"}));
    EXPECT_TRUE(groups.server.isEmpty());

    // The successful save has closed the dialog, and the presses below need visible cells.
    dialog->show();
    for (int row : {0, 1})
        GatherExPress(grid, ccCode, row, Qt::ControlModifier);
    dialog->sbtnDelStockClick();
    dialog->Button3Click();
    // The code and the market type are those of the removed stock, lowest row first. Once they
    // have been sent the list of removals is empty, so a later save cannot send them twice.
    EXPECT_EQ(groups.server, (QStringList{"delete 8001,600036,1,1", "delete 8001,000001,2,1"}));
    EXPECT_TRUE(dialog->DelMyStock().isEmpty());
    EXPECT_EQ(groups.lines["OptionalStock"], QStringList());
}

// The server names a Hong Kong stock "HK00700"; a removal it is told of must
// first be saved here, so that a refused save leaves both lists as they were.
TEST_F(SectorGatherExTest, MyStocksTellTheServerOfARemovalOnlyOnceSavedAndInItsCodes)
{
    groups.lines["OptionalStock"] = {"3000700;400;", "1000001;10;"};
    // SetUp gives this stock no market type, so one is set here to be found again in the server's
    // line.
    groups.marketTypes["3000700"] = 30;
    const auto dialog = OpenShown(QStringLiteral("我的自选"));
    TSectorContentGrid& grid = dialog->StringGrid1();
    for (int row : {0, 1})
        GatherExPress(grid, ccCode, row, Qt::ControlModifier);
    dialog->sbtnDelStockClick();

    groups.failSaving = true;
    dialog->Button3Click();
    EXPECT_TRUE(groups.server.isEmpty()) << "the save was refused";

    groups.failSaving = false;
    // The removals survived the refused save, so the second try still tells the server of both.
    dialog->Button3Click();
    EXPECT_EQ(groups.server, (QStringList{"delete 8001,000001,2,1", "delete 8001,HK00700,30,1"}));
    EXPECT_EQ(groups.lines["OptionalStock"], QStringList());
}

// Without the page pictures the page labels and the hints stand on the
// theme's background, which their light colours were chosen for.
TEST_F(SectorGatherExTest, PageLabelsAndHintsStandOnTheThemesBackground)
{
    const auto theme = std::make_shared<themefakes::FakeTheme>();
    theme->colors->colors = {{QStringLiteral("Jr_BGCorlor"), 0x000000},
                             {QStringLiteral("Tab_SelTxtColor"), 0x00FFFF},
                             {QStringLiteral("Tab_UnSelTxtColor"), 0xC0C0C0},
                             {QStringLiteral("Text_Normal"), 0xC0C0C0}};
    // The theme is set globally, so it is taken back right after the dialog has opened, before any
    // check can end the test and leave it to the next one.
    palettehub::ColorThemeServices.set(theme);
    const auto dialog = OpenShown();
    palettehub::ColorThemeServices.set(nullptr);

    QImage shot(dialog->size(), QImage::Format_RGB32);
    // The whole dialog is drawn, since the question is what shows behind the labels and that
    // belongs to the widgets beneath them.
    dialog->render(&shot);
    for (const QWidget* label : std::initializer_list<const QWidget*>{&dialog->PageButtons().Lbl_GP(),
                                                                      &dialog->PageButtons().Lbl_BK()}) {
        // A point just inside the label's corner, in the coordinates of the dialog picture.
        const QPoint corner = label->mapTo(dialog.get(), QPoint(3, 3));
        EXPECT_EQ(shot.pixelColor(corner), QColor(Qt::black)) << label->geometry().x();
    }
    EXPECT_EQ(shot.pixelColor(dialog->Label3().mapTo(dialog.get(), QPoint(0, 0))), QColor(Qt::black)) << "the hint";
}

TEST_F(SectorGatherExTest, MovingRowsChangesTheBoardEvenWhenNothingMoved)
{
    struct Case {
        int current;
        bool up;
        const char* order;
    };
    // The first row cannot go up, nor the last one down, and the order stays; the board counts as
    // changed even so.
    const Case cases[] = {{1, true, "000001,600000"}, {0, true, "600000,000001"}, {1, false, "600000,000001"},
                          {0, false, "000001,600000"}};
    for (const Case& c : cases) {
        const auto dialog = Open();
        dialog->StringGrid1().SetRow(c.current);
        dialog->MoveGridRow(c.up);
        EXPECT_EQ(Codes(*dialog).join(u','), QString::fromUtf8(c.order)) << c.current << c.up;
        EXPECT_TRUE(dialog->ContentChanged()) << c.current << c.up;
    }
}

// The arrow buttons leave the focus in the editor: its text goes into its
// own stock's cell before the rows change.
TEST_F(SectorGatherExTest, ChangingTheRowsCommitsTheOpenEditorToItsOwnStock)
{
    struct Case {
        const char* action;
        std::function<void(TfmSectorGatherEx&)> act;
        const char* prices;  // by code, after the editor lost the focus
    };
    // 600000 starts in row 0 and gets the price 5. After "down" it stands in row 1, and its price
    // has to be there with it and not in the row it left.
    const Case cases[] = {
        {"down", [](TfmSectorGatherEx& dialog) { dialog.MoveGridRow(false); }, "000001=10.00,600000=5"},
        {"add", [](TfmSectorGatherEx& dialog) { Add(dialog, {600036}); }, "600000=5,000001=10.00,600036=31.46"},
    };
    for (const Case& c : cases) {
        const auto dialog = OpenShown();
        GatherExType(EditPrice(*dialog, 0), QStringLiteral("5"));
        c.act(*dialog);
        // Takes the focus from the editor after the rows have changed. An editor still open at
        // this point would write its text into whatever stock now stands in its old row.
        dialog->StringGrid1().setFocus();
        QStringList prices;
        for (int row = 0; row < dialog->StringGrid1().GetRowCount(); ++row)
            prices << dialog->StringGrid1().GetCells(ccCode, row) + u'=' + dialog->StringGrid1().GetCells(ccPrice, row);
        EXPECT_EQ(prices.join(u','), QString::fromUtf8(c.prices)) << c.action;
        EXPECT_EQ(dialog->InplaceEditor().Col(), -1) << c.action;
    }
}

TEST_F(SectorGatherExTest, OpeningAgainWhileItShowsLeavesTheShowingDialogAlone)
{
    fmSectorGatherEx = new TfmSectorGatherEx(DialogSetup());
    std::optional<bool> nested;
    // Queued before the call to Open, because that call does not return until the dialog closes.
    // The function then runs inside the dialog's event loop, tries to open a second time and ends
    // the dialog.
    QMetaObject::invokeMethod(
        fmSectorGatherEx,
        [&nested] {
            nested = TfmSectorGatherEx::Open(QStringLiteral("B"));
            fmSectorGatherEx->reject();
        },
        Qt::QueuedConnection);
    // False because the dialog was rejected. The nested call gives false too, as it finds the
    // dialog already showing, and after the outer call the global pointer is null again.
    EXPECT_FALSE(TfmSectorGatherEx::Open(QStringLiteral("A")));
    EXPECT_EQ(nested, false);
    EXPECT_EQ(fmSectorGatherEx, nullptr);
}

TEST_F(SectorGatherExTest, ClosingAChangedBoardAsksAndCancelKeepsTheDialogOpen)
{
    struct Case {
        int answer;
        bool open;
        QStringList saved;
    };
    // Cancel keeps the dialog open with its changes, No closes and drops them, Yes saves board a
    // and closes.
    const Case cases[] = {{box::idCancel, true, {}}, {box::idNo, false, {}}, {box::idYes, false, {"a"}}};
    for (const Case& c : cases) {
        messages.clear();
        groups.saved.clear();
        const auto dialog = OpenShown();
        // Moving the first row up leaves the order alone but marks the board as changed, which is
        // all that is needed for the question.
        dialog->MoveGridRow(true);
        answers = {c.answer};
        dialog->reject();
        EXPECT_EQ(messages, QStringList{"当前内容已改变，要保存吗？"}) << c.answer;
        EXPECT_EQ(dialog->isVisible(), c.open) << c.answer;
        EXPECT_EQ(groups.saved, c.saved) << c.answer;
        EXPECT_EQ(dialog->ContentChanged(), c.open) << c.answer;
    }
}

TEST_F(SectorGatherExTest, OkOnTheBoardsPageStillAsksAboutChangedStocks)
{
    const auto dialog = OpenShown();
    Add(*dialog, {600036});
    dialog->SetPagePos(TPageIndex::Bk);
    // No drops the added stock, yet the dialog still closes as accepted, since OK was pressed.
    answers = {box::idNo};
    dialog->Button3Click();
    EXPECT_EQ(messages, QStringList{"当前内容已改变，要保存吗？"});
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(groups.saved.isEmpty());
}

TEST_F(SectorGatherExTest, SavingTheShownBoardEntersTheQuoteWindowAgainWithItsName)
{
    struct Case {
        bool byOk;  // else by closing with "Yes"
        const char* address;
        QStringList entered;
    };
    // With the address 分类报价 the window is entered again with the board's name after either way of
    // saving. With 大盘导航 this happens on OK alone and with ZXG as the name; with 个股资料 it does not
    // happen.
    const Case cases[] = {{true, "分类报价", {"分类报价|A"}},
                          {true, "大盘导航", {"大盘导航|ZXG"}},
                          {true, "个股资料", {}},
                          {false, "分类报价", {"分类报价|A"}},
                          {false, "大盘导航", {}}};
    for (const Case& c : cases) {
        addresses->entered.clear();
        addresses->current = QString::fromUtf8(c.address);
        const auto dialog = OpenShown();
        Add(*dialog, {600036});
        answers = {box::idYes};
        c.byOk ? dialog->Button3Click() : dialog->reject();
        EXPECT_EQ(groups.lines["a"].last(), QStringLiteral("600036;31.46;")) << c.address;
        EXPECT_EQ(addresses->entered, c.entered) << c.byOk << c.address;
        EXPECT_FALSE(dialog->isVisible()) << c.byOk << c.address;
    }
}

TEST_F(SectorGatherExTest, AFailedSaveKeepsTheDialogOpenAndTheChanges)
{
    groups.failSaving = true;
    const auto dialog = OpenShown();
    Add(*dialog, {600036});
    // OK goes straight to the save, without a question. The second attempt, by closing, asks first
    // and needs the queued Yes; a refused save keeps the dialog open both times.
    dialog->Button3Click();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->ContentChanged());
    answers = {box::idYes};
    dialog->reject();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(Codes(*dialog), (QStringList{"600000", "000001", "600036"}));
}

TEST_F(SectorGatherExTest, SwitchingBoardsAsksToSaveTheChangesToTheBoardTheyWereMadeIn)
{
    // This question is answered with OK or Cancel, unlike the Yes, No and Cancel of closing.
    // Cancel gives up the changes here and does not stop the switch.
    for (const int answer : {box::idOk, box::idCancel}) {
        groups.saved.clear();
        groups.server.clear();
        // The round answered with OK shortens the stored board to one line, so the lines are put
        // back for each round.
        groups.lines["a"] = {"600000;9.50;", "1000001;10.00;"};
        const auto dialog = OpenShown();
        GatherExPress(dialog->StringGrid1(), ccCode, 0);
        dialog->sbtnDelStockClick();
        answers = {answer};
        dialog->ComboBox1().setCurrentIndex(0);
        EXPECT_EQ(messages.takeLast(), QStringLiteral("当前内容已改变，要保存吗？")) << answer;
        // The stocks of 我的自选, the board at index 0: the switch has happened after either answer.
        EXPECT_EQ(Codes(*dialog), (QStringList{"600036", "000001"})) << answer;
        EXPECT_FALSE(dialog->ContentChanged()) << answer;
        EXPECT_TRUE(dialog->DelMyStock().isEmpty()) << answer;
        EXPECT_EQ(groups.saved, answer == box::idOk ? QStringList{"a"} : QStringList()) << answer;
        // One line is left if the removal was saved, two if it was given up.
        EXPECT_EQ(groups.lines["a"].size(), answer == box::idOk ? 1 : 2) << answer;
        // What left another board is not taken off the server's my stocks.
        dialog->Button3Click();
        EXPECT_TRUE(groups.server.isEmpty()) << answer;
    }
}

TEST_F(SectorGatherExTest, ASwitchWhoseSaveFailsStaysOnTheBoardWithItsChanges)
{
    groups.lines["a"] = {"600000;9.50;", "1000001;10.00;"};
    const auto dialog = OpenShown();
    const int shown = dialog->ComboBox1().currentIndex();
    GatherExPress(dialog->StringGrid1(), ccCode, 0);
    dialog->sbtnDelStockClick();
    groups.failSaving = true;
    answers = {box::idOk};
    dialog->ComboBox1().setCurrentIndex(0);
    // The box goes back to the board whose changes could not be saved, so the name shown and the
    // rows in the grid still belong together.
    EXPECT_EQ(dialog->ComboBox1().currentIndex(), shown);
    EXPECT_EQ(Codes(*dialog), (QStringList{"000001"}));
    EXPECT_TRUE(dialog->ContentChanged());
}

TEST_F(SectorGatherExTest, APressOnTheMarkColumnEditsTheWholeMarkAndChangesTheBoardEvenOnCancel)
{
    groups.lines["a"] = {"600000;9.50;旧", "1000001;10.00;"};
    const std::pair<std::optional<QString>, const char*> cases[] = {{QStringLiteral("长期持有的好股票"), "长期持..."},
                                                                     {std::nullopt, "旧"}};
    for (const auto& [answer, shown] : cases) {
        markAnswer = answer;
        editedMarks.clear();
        const auto dialog = OpenShown();
        TSectorContentGrid& grid = dialog->StringGrid1();
        // The column has no width in normal use, so it must be made visible before it can be
        // pressed.
        GatherExReveal(grid, ccShownMark);
        GatherExPress(grid, ccShownMark, 0);
        // The mark dialog gets the full mark from the hidden column, not the shortened text of the
        // cell that was pressed.
        EXPECT_EQ(editedMarks, QStringList{"旧"});
        // On cancel the old mark stays in the cell, though the board counts as changed in either
        // case.
        EXPECT_EQ(grid.GetCells(ccMark, 0), answer.value_or(QStringLiteral("旧")));
        EXPECT_EQ(grid.GetCells(ccShownMark, 0), QString::fromUtf8(shown));
        EXPECT_EQ(dialog->InplaceEditor().Col(), -1);
        EXPECT_TRUE(dialog->ContentChanged());
    }
}

TEST_F(SectorGatherExTest, APressOnThePriceColumnOpensTheEditorThere)
{
    const auto dialog = OpenShown();
    TSectorContentGrid& grid = dialog->StringGrid1();
    GatherExReveal(grid, ccPrice);
    GatherExPress(grid, ccPrice, 1);
    EXPECT_EQ(dialog->InplaceEditor().Col(), ccPrice);
    EXPECT_EQ(dialog->InplaceEditor().Row(), 1);
    EXPECT_EQ(dialog->InplaceEditor().FInplaceEdit().text(), QStringLiteral("10.00"));
    // A press on a column that cannot be edited closes the editor; a column of -1 means it is on
    // no cell.
    GatherExPress(grid, ccCode, 0);
    EXPECT_EQ(dialog->InplaceEditor().Col(), -1);
    EXPECT_FALSE(dialog->InplaceEditor().FInplaceEdit().isVisible());
}

TEST_F(SectorGatherExTest, AWheelTurnOverTheGridCommitsAndClosesTheEditor)
{
    const auto dialog = OpenShown();
    const TGridInplaceEditor& editor = dialog->InplaceEditor();
    GatherExType(EditPrice(*dialog, 1), QStringLiteral("5"));
    TSectorContentGrid& grid = dialog->StringGrid1();
    const QPointF at = grid.CellRect(ccCode, 0).center();
    // One notch towards the user, sent to the grid and not to the editor. Scrolling would move the
    // cell away from under the editor, so the text has to be in its cell before that.
    QWheelEvent turn(at, grid.viewport()->mapToGlobal(at), {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(grid.viewport(), &turn);
    EXPECT_EQ(grid.GetCells(ccPrice, 1), QStringLiteral("5"));
    EXPECT_EQ(editor.Col(), -1);
    EXPECT_FALSE(editor.FInplaceEdit().isVisible());
}

TEST_F(SectorGatherExTest, TheTypedPriceGoesIntoTheCellOnEnterAndTheEditorMovesToTheMark)
{
    const auto dialog = OpenShown();
    QLineEdit& edit = EditPrice(*dialog, 0);
    // The third decimal and the letter are refused.
    GatherExType(edit, QStringLiteral("12.34a5"));
    EXPECT_EQ(edit.text(), QStringLiteral("12.34"));
    // Enter commits the text and moves on to the mark in the same row, where the editor stays
    // open.
    GatherExType(edit, QStringLiteral("\r"));
    EXPECT_EQ(dialog->StringGrid1().GetCells(ccPrice, 0), QStringLiteral("12.34"));
    EXPECT_EQ(dialog->InplaceEditor().Col(), ccShownMark);
    EXPECT_EQ(dialog->InplaceEditor().Row(), 0);

    // An arrow commits too.
    GatherExKey(edit, Qt::Key_Tab);
    GatherExType(edit, QStringLiteral("\b\b\b\b\b8"));
    GatherExKey(edit, Qt::Key_Up);
    EXPECT_EQ(dialog->StringGrid1().GetCells(ccPrice, 1), QStringLiteral("8"));
    EXPECT_EQ(dialog->InplaceEditor().Row(), 0);
}

TEST_F(SectorGatherExTest, TheSeventhCharacterOfAPriceIsRefused)
{
    const auto dialog = OpenShown();
    QLineEdit& edit = EditPrice(*dialog, 0);
    GatherExType(edit, QStringLiteral("100.00"));
    // With the caret in front, the limit of two decimals does not apply, so it is the length of
    // six characters that refuses the 5.
    GatherExKey(edit, Qt::Key_Home);
    GatherExType(edit, QStringLiteral("5"));
    EXPECT_EQ(edit.text(), QStringLiteral("100.00"));
}

TEST_F(SectorGatherExTest, TabAndTheArrowsMoveTheEditorBetweenThePriceAndMarkCells)
{
    struct Case {
        int col, row;
        int key;
        int toCol, toRow;
    };
    // Tab runs price, mark, then the price of the next row, and Backtab the same way back. At the
    // first price and the last mark the editor stays where it is, as do the arrows at the top and
    // bottom row.
    const Case cases[] = {
        {ccPrice, 0, Qt::Key_Tab, ccShownMark, 0},     {ccPrice, 1, Qt::Key_Backtab, ccShownMark, 0},
        {ccPrice, 0, Qt::Key_Backtab, ccPrice, 0},     {ccShownMark, 0, Qt::Key_Tab, ccPrice, 1},
        {ccShownMark, 1, Qt::Key_Tab, ccShownMark, 1}, {ccShownMark, 1, Qt::Key_Backtab, ccPrice, 1},
        {ccPrice, 1, Qt::Key_Up, ccPrice, 0},          {ccPrice, 0, Qt::Key_Up, ccPrice, 0},
        {ccPrice, 0, Qt::Key_Down, ccPrice, 1},        {ccPrice, 1, Qt::Key_Down, ccPrice, 1},
    };
    for (const Case& c : cases) {
        const auto dialog = OpenShown();
        TGridInplaceEditor& editor = dialog->InplaceEditor();
        editor.Open(c.col, c.row);
        GatherExKey(editor.FInplaceEdit(), c.key);
        EXPECT_EQ(editor.Col(), c.toCol) << c.col << ',' << c.row << ' ' << c.key;
        EXPECT_EQ(editor.Row(), c.toRow) << c.col << ',' << c.row << ' ' << c.key;
        EXPECT_TRUE(editor.FInplaceEdit().isVisible()) << c.col << ',' << c.row << ' ' << c.key;
    }
}

TEST_F(SectorGatherExTest, TheKeyboardWizardIsOffWhileTheEditorHasTheFocus)
{
    const auto dialog = OpenShown();
    ASSERT_TRUE(dialog->isActiveWindow());
    // Opening and activating the dialog may switch the wizard already; those switches are dropped
    // so that the list starts with the editor's own.
    keys->switches.clear();
    GatherExType(EditPrice(*dialog, 0), QStringLiteral("8"));
    // One switch for gaining the focus; the typing adds none.
    EXPECT_EQ(keys->switches, QList<bool>{false});
    dialog->StringGrid1().setFocus();
    EXPECT_EQ(keys->switches, (QList<bool>{false, true}));
    // Leaving commits.
    EXPECT_EQ(dialog->StringGrid1().GetCells(ccPrice, 0), QStringLiteral("8"));
}

TEST_F(SectorGatherExTest, ANewBoardIsAppendedShownAndAddedToBothMenus)
{
    // The limit is 5 boards. Four are shown, as the hidden entry does not count, so adding is
    // possible; the fifth one disables the button below.
    testsupport::writeFile(WebInfoFile(), "[BKCount]\ncount=5\n");
    const auto dialog = OpenShown();
    dialog->SetPagePos(TPageIndex::Bk);
    EXPECT_TRUE(dialog->btnAdd().isEnabled());
    // The name has to be ready before the click, which asks for it in a dialog of its own.
    NameNext(QStringLiteral("科技"));
    dialog->btnAddClick();
    // A new board uses its caption as its short name too.
    EXPECT_EQ(ReadDefineModuleList(ListFile()).back(), (TDefineModule{"科技", "科技"}));
    EXPECT_EQ(dialog->lstDefine().count(), 5);
    EXPECT_EQ(dialog->lstDefine().currentRow(), 4);
    EXPECT_EQ(dialog->ComboBox1().itemText(4), QStringLiteral("科技"));
    // The board goes into two menus. The second menu's path has a full-width space after 我的股票,
    // which must be kept when these strings are edited.
    EXPECT_EQ(menus->calls, (QStringList{"add 股票|我的股票 科技 分类报价 科技 0 1",
                                         "add 我的专区|我的股票　 科技 分类报价 科技 0 1"}));
    EXPECT_EQ(dialog->frmDefineModule().windowTitle(), QStringLiteral("新建板块"));
    EXPECT_FALSE(dialog->btnAdd().isEnabled());
    EXPECT_EQ(boardsChanged, 1);
}

TEST_F(SectorGatherExTest, RenamingKeepsTheShortNameAndChangesTheMenuItems)
{
    const auto dialog = OpenShown();
    dialog->SetPagePos(TPageIndex::Bk);
    SelectBoardRow(*dialog, GatherExRowOfB);
    NameNext(QStringLiteral("B2"));
    dialog->btnChangeClick();
    // The stocks are stored under the short name b. As that stays, the renamed board keeps them,
    // and no group has to be deleted.
    EXPECT_EQ(ReadDefineModuleList(ListFile()).back(), (TDefineModule{"B2", "b"}));
    EXPECT_EQ(dialog->lstDefine().item(GatherExRowOfB)->text(), QStringLiteral("B2"));
    EXPECT_EQ(dialog->lstDefine().currentRow(), GatherExRowOfB);
    EXPECT_EQ(dialog->frmDefineModule().windowTitle(), QStringLiteral("板块改名"));
    EXPECT_EQ(menus->calls, (QStringList{"mod 股票|我的股票|B B2 分类报价 B2 0 1",
                                         "mod 我的专区|我的股票　|B B2 分类报价 B2 0 1"}));
    EXPECT_TRUE(groups.deleted.isEmpty());
    EXPECT_EQ(boardsChanged, 1);
}

TEST_F(SectorGatherExTest, DeletingAsksThenRemovesTheGroupTheEntryAndTheMenuItems)
{
    const auto dialog = OpenShown(QStringLiteral("B"));
    dialog->SetPagePos(TPageIndex::Bk);
    SelectBoardRow(*dialog, GatherExRowOfA);
    // One answer for two clicks: the first deletion is cancelled, the second finds the queue empty
    // and gets OK.
    answers = {box::idCancel};
    dialog->btnDelClick();
    // All five entries of the file are counted, the hidden one among them.
    EXPECT_EQ(ReadDefineModuleList(ListFile()).size(), 5u);
    dialog->btnDelClick();
    EXPECT_EQ(messages, (QStringList{"确认要删除吗？", "确认要删除吗？"}));
    EXPECT_EQ(groups.deleted, QStringList{"a"});
    EXPECT_EQ(ReadDefineModuleList(ListFile()).back(), (TDefineModule{"B", "b"}));
    EXPECT_EQ(dialog->lstDefine().count(), 3);
    EXPECT_EQ(dialog->lstDefine().currentRow(), 0);
    EXPECT_EQ(menus->calls, (QStringList{"del 股票|我的股票|A 1", "del 我的专区|我的股票　|A 1"}));
    EXPECT_EQ(boardsChanged, 1);
}

TEST_F(SectorGatherExTest, TheFirstRowAndNoRowCannotBeRenamedOrDeleted)
{
    const auto dialog = OpenShown();
    dialog->SetPagePos(TPageIndex::Bk);
    SelectBoardRow(*dialog, 0);
    EXPECT_FALSE(dialog->btnChange().isEnabled());
    // The button is disabled, so the handlers are called directly to show that they refuse the
    // first row by themselves.
    dialog->btnChangeClick();
    dialog->btnDelClick();
    // In Qt this clears the selection but not the current row. The handlers then ask for a pick
    // instead of naming the row reserved, so they go by the selection.
    dialog->lstDefine().clearSelection();
    dialog->btnChangeClick();
    dialog->btnDelClick();
    EXPECT_EQ(messages, (QStringList{"该板块或者分类是系统保留内容，不能修改。", "该板块或者分类是系统保留内容，不能删除。",
                                     "请选中要修改的类别！", "请选中要删除的类别！"}));
    EXPECT_EQ(ReadDefineModuleList(ListFile()).size(), 5u);
    EXPECT_TRUE(menus->calls.isEmpty());
}

TEST_F(SectorGatherExTest, DeletingTheLoadedBoardDropsItsUnsavedStocks)
{
    const auto dialog = OpenShown(QStringLiteral("B"));
    Add(*dialog, {600036});
    dialog->SetPagePos(TPageIndex::Bk);
    SelectBoardRow(*dialog, GatherExRowOfB);
    dialog->btnDelClick();
    // Just the question about deleting appears, none about saving the added stock. Saving would
    // write lines for a group that has just been deleted.
    EXPECT_EQ(messages, QStringList{"确认要删除吗？"});
    EXPECT_EQ(groups.deleted, QStringList{"b"});
    EXPECT_EQ(groups.lines.count("b"), 0u);
    EXPECT_FALSE(groups.saved.contains(QStringLiteral("b")));
    EXPECT_FALSE(dialog->ContentChanged());
    // With its board gone the grid goes back to the first board, 我的自选.
    EXPECT_EQ(Codes(*dialog), (QStringList{"600036", "000001"}));
}

}  // namespace

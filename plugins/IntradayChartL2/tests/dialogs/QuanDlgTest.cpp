// The fixed-date ex-rights dialogs: the date box, the chosen date and method,
// and the records table with its cells.
#include "IntradayChartL2/dialogs/QuanInfoDlg.h"
#include "IntradayChartL2/dialogs/QuanRecords.h"
#include "IntradayChartL2/dialogs/QuanSetDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using namespace IntradayChartL2;

// The bonus is fixed at 1.5, so a test of the cells has one non-zero value at hand, while cash and
// rights price stay zero unless given.
TQuanDataItem QuanRecord(std::uint32_t date, float cash = 0, float rightsPrice = 0)
{
    TQuanDataItem record;
    record.QuanDate = date;
    record.QuanBonus = 1.5F;
    record.QuanCash = cash;
    record.QuanRightsPrice = rightsPrice;
    return record;
}

// The dates ascend, and the tests below rely on the first one being offered when no date is
// preset.
const TQuanData QuanThreeRecords{QuanRecord(20200605), QuanRecord(20210710), QuanRecord(20220815)};

TEST(QuanRecordsTest, DateTextsAndTheChosenDate)
{
    EXPECT_EQ(QuanDateText(20200605), QStringLiteral("2020年6月5日"));
    // Without records the text stays empty even though a date is given. With records, date 0
    // selects the first record, and a date that matches none is still shown as it is.
    EXPECT_EQ(QuanInitialDateText({}, 20200605), QString());
    EXPECT_EQ(QuanInitialDateText(QuanThreeRecords, 0), QStringLiteral("2020年6月5日"));
    EXPECT_EQ(QuanInitialDateText(QuanThreeRecords, 20190101), QStringLiteral("2019年1月1日"));
    // A text that matches a record yields that record's date, and the 5 passed as the previous
    // date is discarded. In the next line no record matches, so the previous date is returned.
    EXPECT_EQ(QuanChosenDate(QuanThreeRecords, QStringLiteral("2021年7月10日"), 5), 20210710);
    EXPECT_EQ(QuanChosenDate(QuanThreeRecords, QStringLiteral("2019年1月1日"), 20190101), 20190101);
}

TEST(QuanRecordsTest, RecordCellsRightAlignNonZeroValuesAndDashZeros)
{
    // Values are padded on the left, the bonus with two decimals and the cash with four, and a
    // zero becomes a dash. 0.125 is exact in binary, so its text does not depend on rounding.
    EXPECT_EQ(QuanRecordCells(QuanRecord(20200605, 0.125F, 0)),
              (QStringList{"2020-06-05", "    1.50", "    -", "  0.1250", "    -", "    -"}));
}

// The dialog as the chart window opens it, answered by answer once it is modal.
template <typename TDialog, typename Answer>
int ExecAnswered(TDialog& dialog, Answer answer)
{
    // exec blocks until the dialog closes, so the answer has to be queued before it. The zero
    // timer fires once the dialog's own event loop runs, when the dialog is the active modal
    // widget.
    QTimer::singleShot(0, [answer] { answer(*dynamic_cast<TDialog*>(QApplication::activeModalWidget())); });
    return dialog.exec();
}

TEST(QuanSetDlgTest, WithoutRecordsTheBoxStaysEmptyAndOkKeepsTheDate)
{
    TfmQuanSet dialog;
    dialog.FQuanDate = 20190101;
    dialog.FQuanMethod = TfmQuanSet::MethodDown;
    EXPECT_EQ(ExecAnswered(dialog, [](TfmQuanSet& shown) {
                  EXPECT_TRUE(shown.cbb1->currentText().isEmpty());
                  EXPECT_TRUE(shown.rb1RightRestore->isChecked());
                  shown.btn1->click();
              }),
              QDialog::Accepted);
    // The empty box matches no record, so OK leaves the preset date alone instead of clearing it.
    EXPECT_EQ(dialog.FQuanDate, 20190101);
    EXPECT_EQ(dialog.FQuanMethod, TfmQuanSet::MethodDown);
}

TEST(QuanSetDlgTest, AnUnknownPresetIsShownAndKeptAndTheMethodFollowsTheButtons)
{
    TfmQuanSet dialog;
    dialog.SetQuanData(QuanThreeRecords);
    dialog.FQuanDate = 20190101;
    ExecAnswered(dialog, [](TfmQuanSet& shown) {
        EXPECT_EQ(shown.cbb1->currentText(), QStringLiteral("2019年1月1日"));
        // The preset is shown as text but not added to the list, which still has the three
        // records.
        EXPECT_EQ(shown.cbb1->count(), 3);
        shown.btn1->click();
    });
    EXPECT_EQ(dialog.FQuanDate, 20190101);
    // No method was set and no button touched, so this is the method of the button that is checked
    // by default.
    EXPECT_EQ(dialog.FQuanMethod, TfmQuanSet::MethodUp);
}

class QuanHistoryTest : public ::testing::Test {
protected:
    QuanHistoryTest()
    {
        dialog.SetQuanData(QuanThreeRecords);
        // Supplies the stock on request, with the same three records as the dialog itself, so a
        // row in the table corresponds to an entry in the date box.
        dialog.CurrentStock = [] { return TQuanStock{QStringLiteral("浦发银行"), 1600000, QuanThreeRecords}; };
        dialog.show();
    }
    TfmQuanSet dialog;
};

TEST_F(QuanHistoryTest, ConfirmingTheThirdRowTakesItsDate)
{
    // Replaces the way the table is run, so the test can answer it while lblHistoryClick waits for
    // the result.
    dialog.ShowQuanInfo = [](TfmQuanInfo& table) {
        return ExecAnswered(table, [](TfmQuanInfo& shown) {
            // The code 1600000 is displayed without its leading digit, as 600000.
            EXPECT_EQ(shown.lblCodeName->text(), QStringLiteral("浦发银行[600000]"));
            EXPECT_EQ(shown.gridQuanInfo->rowCount(), 3);
            EXPECT_EQ(shown.SelRow(), 1);
            // cellClicked counts rows from 0, so row 2 is the third record, 20220815. SelRow was
            // already 1 before any click.
            emit shown.gridQuanInfo->cellClicked(2, 0);
            shown.btnOK->click();
        });
    };
    dialog.lblHistoryClick();
    EXPECT_EQ(dialog.cbb1->currentText(), QStringLiteral("2022年8月15日"));
}

TEST_F(QuanHistoryTest, AnyKeyClosesTheTableWithoutAChoice)
{
    dialog.ShowQuanInfo = [](TfmQuanInfo& table) {
        return ExecAnswered(table, [](TfmQuanInfo& shown) {
            // A row is picked first, so the unchanged date at the end proves that closing by key
            // discards the selection rather than that none was made.
            emit shown.gridQuanInfo->cellClicked(2, 0);
            QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
            // The key goes to the grid, not to the window, so the table must also react to keys
            // that reach its child.
            QApplication::sendEvent(shown.gridQuanInfo, &key);
        });
    };
    dialog.lblHistoryClick();
    EXPECT_EQ(dialog.cbb1->currentText(), QStringLiteral("2020年6月5日"));
}

}  // namespace

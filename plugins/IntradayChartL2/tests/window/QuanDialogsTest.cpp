// The window's ex-rights dialogs: the fixed-date dialog's preset and the
// chart's method and date after OK; the records table of a double-clicked
// ex-rights marker.
#include "WindowFixture.h"

#include "IntradayChartL2/dialogs/QuanInfoDlg.h"
#include "IntradayChartL2/dialogs/QuanSetDlg.h"
#include "IntradayChartL2/window/QuanDialogs.h"

#include "QuoteStore/quotes/BaseData.h"
#include "ZorControl/kline/vcl/KLineVcl.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace {

using namespace IntradayChartL2;
using windowtest::Pufa;

// The date is a yyyymmdd number and is what the tests tell the records apart by.
TQuanDataItem QuanRecordOn(std::uint32_t date)
{
    TQuanDataItem record;
    record.QuanDate = date;
    record.QuanBonus = 1;
    return record;
}

// Three different colours, so a dialog given the wrong one of them fails the label check.
const TQuanDialogColours Colours{QColor(1, 2, 3), QColor(4, 5, 6), QColor(7, 8, 9)};

// The stock has two records in date order, and the tests rely on their positions: 0 is 20200605
// and 1 is 20210710.
class QuanDialogsTest : public ::testing::Test {
protected:
    QuanDialogsTest()
    {
        data.store->GetNStockData(Pufa)->SetQuan({QuanRecordOn(20200605), QuanRecordOn(20210710)});
        chart.Data.SetCodeNum(Pufa);
    }

    windowtest::DataCentre data;
    QWidget owner;
    // A child of owner and declared after it, so it is destroyed first and leaves its parent. In
    // the other order owner would delete a child that is also a member.
    ZorControl::TKLineVcl chart{&owner};
    // Plays the user. It is looked up each time a dialog runs, so a test can replace it after the
    // fixture is built, but it must be set before a dialog opens because calling an empty function
    // throws.
    std::function<int(QDialog&)> answer;
    TQuanDialogs dialogs{owner, [this](QDialog& dialog) { return answer(dialog); }};
};

// The dialog first has to show the chart's fixed date and backward direction. The answer then
// picks the other date and the other direction, so both values on the chart must change after OK.
TEST_F(QuanDialogsTest, FixedDateDialogStartsFromTheChartAndSetsItOnOk)
{
    chart.Data.SetUseQuanDate(20210710);
    chart.Data.SetUseQuanMethod(ZorControl::quanFixedBackward);
    answer = [](QDialog& dialog) {
        // A cast to a reference throws if another kind of dialog was opened, so the wrong dialog
        // cannot pass unnoticed.
        auto& set = dynamic_cast<TfmQuanSet&>(dialog);
        EXPECT_EQ(set.FQuanDate, 20210710);
        EXPECT_EQ(set.FQuanMethod, TfmQuanSet::MethodDown);
        EXPECT_EQ(set.GetLabelColor(), Colours.Label);
        set.show();
        // Entry 0 is the older record, which is where the 20200605 expected on the chart comes
        // from.
        set.cbb1->setCurrentIndex(0);
        set.rb1LeftRestory->setChecked(true);
        set.btn1->click();
        return set.result();
    };
    dialogs.FixedQuan(chart.Data, Colours);
    EXPECT_EQ(chart.Data.UseQuanDate, 20200605);
    EXPECT_EQ(chart.Data.GetUseQuanMethod(), int(ZorControl::quanFixedForward));
}

TEST_F(QuanDialogsTest, OnlyAFixedDateMethodPresetsTheDirectionAndCancelChangesNothing)
{
    // The chart has a fixed date in all four rows, yet the two methods without a fixed date leave
    // the dialog's direction empty.
    const struct {
        int method;
        QString preset;
    } cases[] = {{ZorControl::quanForward, {}},
                 {ZorControl::quanBackward, {}},
                 {ZorControl::quanFixedForward, TfmQuanSet::MethodUp},
                 {ZorControl::quanFixedBackward, TfmQuanSet::MethodDown}};
    for (const auto& c : cases) {
        chart.Data.SetUseQuanDate(20200605);
        chart.Data.SetUseQuanMethod(c.method);
        QString preset;
        // Captures this round's preset by reference, so the answer has to be set anew in each
        // round.
        answer = [&preset](QDialog& dialog) {
            preset = dynamic_cast<TfmQuanSet&>(dialog).FQuanMethod;
            return int(QDialog::Rejected);
        };
        dialogs.FixedQuan(chart.Data, Colours);
        EXPECT_EQ(preset, c.preset) << c.method;
        EXPECT_EQ(chart.Data.GetUseQuanMethod(), c.method);
        EXPECT_EQ(chart.Data.UseQuanDate, 20200605);
    }
}

TEST_F(QuanDialogsTest, RecordsTableShowsTheStockWithTheDoubleClickedRecordChosen)
{
    // The checks inside the answer run only if a dialog opens, so the count proves that the first
    // call opened one. It also shows that the second, for a code with no records set here, opened
    // none.
    int shown = 0;
    answer = [&shown](QDialog& dialog) {
        auto& table = dynamic_cast<TfmQuanInfo&>(dialog);
        table.show();
        EXPECT_EQ(table.gridQuanInfo->rowCount(), 2);
        // Row 1 is the record index passed to QuanRecords, counted from 0.
        EXPECT_EQ(table.gridQuanInfo->currentRow(), 1);
        EXPECT_EQ(table.GetLabelColor(), Colours.Label);
        ++shown;
        return int(QDialog::Accepted);
    };
    dialogs.QuanRecords(Pufa, 1, Colours);
    dialogs.QuanRecords(999999, 0, Colours);
    EXPECT_EQ(shown, 1);
}

}  // namespace

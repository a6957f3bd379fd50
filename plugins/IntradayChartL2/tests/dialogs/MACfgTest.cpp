// The moving-average dialog: opening a group, live edits of the five groups,
// "确定" and "放弃" with the period address.
#include "TechParamStore.h"

#include "IntradayChartL2/dialogs/MACfgDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

using IntradayChartL2::TfmMACfg;

// Stands in for the chart and records what the dialog tells it, in order. Comparing the whole list
// therefore also shows that no extra notification was sent.
class FakeMAChart : public IntradayChartL2::IMACfgChart {
public:
    void ChangePMAGroup(int n) override { groups.push_back(n); }
    void EnterPeriodAddress(const QString& text) override { periods.append(text); }

    std::vector<int> groups;
    QStringList periods;
};

class MACfgTest : public testsupport::TechParamStoreTest {
protected:
    std::unique_ptr<TfmMACfg> Open(const QString& name)
    {
        auto dialog = std::make_unique<TfmMACfg>(*store, chart, 1);
        dialog->SetTechName(name);
        return dialog;
    }
    std::vector<int> Shown(const TfmMACfg& dialog)
    {
        std::vector<int> values;
        for (const QSpinBox* edit : dialog.edtPMA)
            values.push_back(edit->value());
        return values;
    }
    FakeMAChart chart;
};

TEST_F(MACfgTest, OpeningShowsTheNamedGroupItsPeriodAndItsName)
{
    // An empty name opens the first group. The period index comes from the stored attribute: D
    // gives 0, W gives 1 and M gives 2, while MA4 with an empty attribute falls back to 0.
    const struct {
        const char* name;
        int group;
        int period;
        const char* groupName;
    } cases[] = {{"", 0, 0, "短线"}, {"MA3", 2, 1, "长线"}, {"MA4", 3, 0, ""}, {"MA5", 4, 2, ""}};
    for (const auto& c : cases) {
        const auto dialog = Open(QString::fromUtf8(c.name));
        EXPECT_EQ(dialog->comboMAGroup->currentIndex(), c.group) << c.name;
        EXPECT_EQ(dialog->comboMAPeriod->currentIndex(), c.period) << c.name;
        EXPECT_EQ(dialog->edtMAGroupName->text(), QString::fromUtf8(c.groupName)) << c.name;
    }
    // Filling the widgets must not count as editing: the chart hears nothing and the stored
    // lengths stay as written.
    EXPECT_TRUE(chart.groups.empty());
    EXPECT_EQ(Values(store->GetParamData("MA1")), (std::vector<int>{5, 10, 20, 30, 60, 90, 120}));
}

TEST_F(MACfgTest, AGroupWithFewerLengthsLeavesTheLastFieldsAsTheyWere)
{
    const auto dialog = Open(QStringLiteral("MA1"));
    // MA1 has seven lengths and MA2 five. The switch fills the first five boxes with 5, 10, 20,
    // 30, 60, and the last two still show 90 and 120 from MA1.
    dialog->comboMAGroup->setCurrentIndex(1);
    EXPECT_EQ(Shown(*dialog), (std::vector<int>{5, 10, 20, 30, 60, 90, 120}));
    dialog->edtPMA[1]->setValue(13);
    EXPECT_EQ(Values(store->GetParamData("MA2")), (std::vector<int>{5, 13, 20, 30, 60}));
    // The chart gets the group number counted from 1, so combo index 1 is reported as 2. The
    // single entry also shows that switching groups alone sent nothing.
    EXPECT_EQ(chart.groups, std::vector<int>{2});
    // Box 6 lies beyond the five lengths of MA2, so its edit is dropped and must not lengthen the
    // stored list.
    dialog->edtPMA[6]->setValue(99);
    EXPECT_EQ(Values(store->GetParamData("MA2")), (std::vector<int>{5, 13, 20, 30, 60}));
}

TEST_F(MACfgTest, TheGroupNameIsCutToTenAndAnEmptyNameBecomesTheDefaultOne)
{
    const auto dialog = Open(QStringLiteral("MA1"));
    dialog->edtMAGroupName->setText(QStringLiteral("ABCDEFGHIJKL"));
    // The twelve letters are cut to ten on their way into the store, without waiting for the field
    // to lose focus.
    EXPECT_EQ(store->GetParamData("MA1").ShowLabels.front().Title, QStringLiteral("ABCDEFGHIJ"));
    dialog->edtMAGroupName->clear();
    // The default name is filled in when the field is left. The dialog is not shown in this test,
    // so the focus event is sent by hand.
    QFocusEvent leave(QEvent::FocusOut);
    QApplication::sendEvent(dialog->edtMAGroupName, &leave);
    EXPECT_EQ(store->GetParamData("MA1").ShowLabels.front().Title, QStringLiteral("缺省"));
}

TEST_F(MACfgTest, OkSavesAndEntersTheChosenPeriod)
{
    const auto dialog = Open(QStringLiteral("MA1"));
    dialog->comboMAPeriod->setCurrentIndex(2);
    dialog->sbtnBaseOk->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // A new TTechParam on the same database reads the saved rows, so this fails if OK changed only
    // the shared store in memory.
    EXPECT_EQ(GraphKit::TTechParam(database).GetParamData("MA1").CoorAttr, QStringLiteral("M"));
    // The chart receives the period as index plus one: index 2 is stored as M and entered as "3".
    EXPECT_EQ(chart.periods, QStringList{"3"});
}

TEST_F(MACfgTest, ClosingByTheFrameAbandonsLikeTheAbandonButton)
{
    const auto dialog = Open(QStringLiteral("MA2"));
    dialog->comboMAPeriod->setCurrentIndex(1);
    dialog->edtPMA[0]->setValue(7);
    // The dialog is shown first so that close acts on a visible window, as it does when the user
    // closes it by the frame.
    dialog->show();
    dialog->close();
    EXPECT_EQ(store->GetParamData("MA2"), store->GetDefaultParamData("MA2"));
    // MA2 was opened with D, index 0, so abandoning enters "1" for the original period and not "2"
    // for the index chosen in between.
    EXPECT_EQ(chart.periods, QStringList{"1"});
    EXPECT_TRUE(dialog->isHidden());
}

TEST_F(MACfgTest, DefaultsBringBackTheSystemGroup)
{
    // The user and system rows of MA2 start out equal, so the edit to 7 is what makes the return
    // to the system value 5 visible.
    const auto dialog = Open(QStringLiteral("MA2"));
    dialog->edtPMA[0]->setValue(7);
    dialog->sbtnBaseDefault->click();
    EXPECT_EQ(dialog->edtPMA[0]->value(), 5);
    EXPECT_EQ(Values(store->GetParamData("MA2")), (std::vector<int>{5, 10, 20, 30, 60}));
}

}  // namespace

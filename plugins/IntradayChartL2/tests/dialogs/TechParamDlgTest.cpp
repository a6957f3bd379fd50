// The indicator parameter dialog's widgets, shown modally as the chart opens it.
#include "TechParamStore.h"

#include "IntradayChartL2/dialogs/TechParamCharts.h"
#include "IntradayChartL2/dialogs/TechParamDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

namespace {

using IntradayChartL2::TfmTechParam;

// Remembers the indicator shown in the pane and ignores the repaint and volume notifications,
// which these widget tests do not examine.
class PaneCharts : public IntradayChartL2::ITechParamCharts {
public:
    QString ShownTechName() const override { return shown; }
    void SetTechName(const QString& name) override { shown = name; }
    void RepaintTech() override {}
    void ChangeVMAGroup() override {}

    QString shown = QStringLiteral("KDJ");
};

class TechParamDlgTest : public testsupport::TechParamStoreTest {
protected:
    // Shows the dialog modally; answer runs once it is up.
    template <typename Answer>
    int Exec(TfmTechParam& dialog, Answer answer)
    {
        // Queued before exec because exec does not return until the dialog closes. The reference
        // stays valid since the dialog outlives the call, and the answer is copied into the
        // timer's lambda.
        QTimer::singleShot(0, [&dialog, answer] { answer(dialog); });
        return dialog.exec();
    }
    PaneCharts charts;
};

TEST_F(TechParamDlgTest, ClosingByTheTitleBarRestoresTheValuesAndTheIndicator)
{
    TfmTechParam dialog(*store, &charts);
    dialog.SetTechName(QStringLiteral("KDJ"));
    EXPECT_EQ(Exec(dialog, [](TfmTechParam& shown) {
                  // The recommended 9 is the system's first value for KDJ, the parameter selected
                  // at opening.
                  EXPECT_EQ(shown.lblComments->text(), QStringLiteral("最大:999, 推荐:9"));
                  shown.edtTechValue->setValue(1000);
                  // Both KDJ and MACD are edited before closing, so restoring just the indicator
                  // on display would leave KDJ changed.
                  shown.comboTechName->setCurrentText(QStringLiteral("MACD"));
                  shown.edtTechValue->setValue(30);
                  shown.close();
              }),
              QDialog::Rejected);
    EXPECT_EQ(Values(store->GetParamData("KDJ")), (std::vector<int>{9, 3, 3}));
    EXPECT_EQ(Values(store->GetParamData("MACD")), (std::vector<int>{12, 26, 9}));
    // Choosing MACD moved the pane to it, and closing must bring back the one shown at opening as
    // well as the values.
    EXPECT_EQ(charts.shown, QStringLiteral("KDJ"));
}

TEST_F(TechParamDlgTest, TheSpinBoxCapsAtTheMaximumAndOkSaves)
{
    TfmTechParam dialog(*store, &charts);
    dialog.SetTechName(QStringLiteral("KDJ"));
    Exec(dialog, [](TfmTechParam& shown) {
        // Index 1 selects the second value of KDJ, so 1000 is capped to 999 there and the saved
        // list becomes 9, 999, 3.
        shown.comboTechParamList->setCurrentIndex(1);
        shown.edtTechValue->setValue(1000);
        shown.sbtnBaseOk->click();
    });
    EXPECT_EQ(SavedValues("KDJ"), (std::vector<int>{9, 999, 3}));
}

TEST_F(TechParamDlgTest, VolumeModeDisablesTheNameBoxAndBigOrdersTheValueBox)
{
    TfmTechParam dialog(*store, &charts);
    // The same dialog object is switched from volume mode to a big-order indicator, so the name
    // box must be enabled again and not just left in its first state.
    dialog.SetTechName(QStringLiteral("VOLMA"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("成交量均线参数设定"));
    EXPECT_FALSE(dialog.comboTechName->isEnabled());
    dialog.SetTechName(QStringLiteral("大单买入"));
    EXPECT_TRUE(dialog.comboTechName->isEnabled());
    EXPECT_FALSE(dialog.comboTechParamList->isEnabled());
    EXPECT_FALSE(dialog.edtTechValue->isEnabled());
}

TEST(BaseL2DlgTest, EscClicksAbandonAndTheSizeKeepsItsMinimum)
{
    IntradayChartL2::TfmBaseL2Dlg dialog;
    int abandons = 0;
    // Esc has to go through the button's click, so that whatever is connected to the button runs,
    // and exactly once.
    QObject::connect(dialog.sbtnBaseAbandon, &QPushButton::clicked, [&abandons] { ++abandons; });
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&dialog, &escape);
    EXPECT_EQ(abandons, 1);
    // A request below the minimum is raised in both directions: 100 by 100 becomes 210 by 150.
    dialog.resize(100, 100);
    EXPECT_EQ(dialog.size(), QSize(210, 150));
}

// There is no expectation here. The test passes when the call returns with null arguments and
// without waiting in a modal dialog.
TEST(TechParamShowTest, NothingIsShownForICI) { TfmTechParam::ShowX(nullptr, nullptr, QStringLiteral("ICI")); }

}  // namespace

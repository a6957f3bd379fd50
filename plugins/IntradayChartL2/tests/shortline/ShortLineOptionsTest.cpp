// The short-line options dialog: its controls from the settings and back.
#include "IntradayChartL2/shortline/ShortLineKinds.h"
#include "IntradayChartL2/shortline/ShortLineOptions.h"

#include "ServiceFakes.h"
#include "palettehub/ParamServices.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using namespace IntradayChartL2;

// Drives the options dialog against a parameter store in a temporary folder, in both directions:
// stored values into the controls, and confirmed choices back into the store. The fixture installs
// that store as the user parameter service, since ShowX and EnabledShortLineKinds take no store
// argument. ShowX blocks until the dialog closes, so tests that call it first queue a zero-delay
// timer whose callback runs inside the dialog's event loop and clicks the buttons.
class ShortLineOptionsTest : public ::testing::Test {
protected:
    // Has to stay above params, whose initializer asks it for the file path.
    QTemporaryDir folder;
    std::shared_ptr<palettehub::TParamServices> params =
        std::make_shared<palettehub::TParamServices>(folder.filePath(QStringLiteral("User.Suc4")));
    servicefakes::Assigned<palettehub::IPlugInParamServices> userParams_{ZorPlugInterface::UserParamServices, params};
};

TEST_F(ShortLineOptionsTest, ControlsFollowTheSettingsAndOnlyStocksShow)
{
    params->SetMemParamValue(ShortLineSection, ShortLineKindParam(5), QStringLiteral("1"));
    params->SetMemParamValue(ShortLineSection, QStringLiteral("股票"), QStringLiteral("1"));
    params->SetMemParamValue(ShortLineSection, QStringLiteral("自定义内容"), QStringLiteral("B"));
    TfmShortLineOpt form;
    form.LoadSettings({QStringLiteral(" A "), QString(), QStringLiteral("B")});
    // Three names go in but the empty one gets no entry, which leaves two.
    EXPECT_EQ(form.cbb1->count(), 2);
    EXPECT_EQ(form.cbb1->currentText(), QStringLiteral("B"));
    // The check boxes count from 0 and the kinds from 1, so kind 5 is CheckBox[4].
    EXPECT_TRUE(form.CheckBox[4]->isChecked());
    EXPECT_FALSE(form.CheckBox[0]->isChecked());
    EXPECT_TRUE(form.chk[0]->isChecked());
    // isHidden is used because the form is never shown: isVisible would be false for every
    // control, hidden on purpose or not.
    EXPECT_FALSE(form.chk[0]->isHidden());
    EXPECT_TRUE(form.chk[1]->isHidden());
    EXPECT_TRUE(form.cbb1->isHidden());
    EXPECT_EQ(form.size(), QSize(255, 313));
}

TEST_F(ShortLineOptionsTest, ConfirmedChoicesAreSaved)
{
    QTimer::singleShot(0, [] {
        auto* form = dynamic_cast<TfmShortLineOpt*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        form->CheckBox[0]->setChecked(true);
        form->CheckBox[5]->setChecked(false);
        form->Button1->click();
    });
    params->SetMemParamValue(ShortLineSection, ShortLineKindParam(6), QStringLiteral("1"));
    EXPECT_TRUE(TfmShortLineOpt::ShowX());
    // Kind 6 was on at the start. The callback ticks kind 1 and clears kind 6 (CheckBox[5]), so
    // exactly kind 1 is left.
    EXPECT_EQ(EnabledShortLineKinds(), TShortLineKinds().set(1));
}

// With no kind chosen "确定" tells so and the dialog stays open.
TEST_F(ShortLineOptionsTest, OkNeedsOneKind)
{
    bool stayedOpen = false;
    QTimer::singleShot(0, [&] {
        auto* form = dynamic_cast<TfmShortLineOpt*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        // Queued before the click because the click opens a modal message that blocks until it is
        // closed. By then the message, not the form, is the active modal widget.
        QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
        form->Button1->click();
        stayedOpen = form->isVisible();
        // Closes the dialog after its visibility was read; without this ShowX would not return.
        form->Button2->click();
    });
    EXPECT_FALSE(TfmShortLineOpt::ShowX());
    EXPECT_TRUE(stayedOpen);
}

TEST_F(ShortLineOptionsTest, CancelKeepsTheSettings)
{
    QTimer::singleShot(0, [] {
        auto* form = dynamic_cast<TfmShortLineOpt*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        form->CheckBox[0]->setChecked(true);
        form->Button2->click();
    });
    EXPECT_FALSE(TfmShortLineOpt::ShowX());
    EXPECT_EQ(EnabledShortLineKinds(), TShortLineKinds());
}

}  // namespace

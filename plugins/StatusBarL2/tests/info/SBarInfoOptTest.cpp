// The information settings dialog: what it shows, what OK saves and Cancel
// does not, and the hidden message centre.
#include "StatusBarL2/info/SBarInfoOpt.h"

#include "StatusBarL2/buttons/MiscPageControl.h"
#include "StatusBarL2/buttons/SpeedSlider.h"
#include "StatusBarL2/tests/info/UserParamsFolder.h"

#include "ThemeFakes.h"
#include "ZorControl/general/tabs/KvtTabSet.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace StatusBarL2 {
namespace {

// Checks a settings dialog both as an object filled by LoadSettings and as a modal dialog run by
// ShowInfoOptions. For the modal runs a queued callback plays the user: it changes controls and
// presses a button, and the result is then read from the raw store. The fixture holds a new store
// folder for each test and collects the seconds reported whenever the dialog loads.
class InfoOptions : public ::testing::Test {
protected:
    // Runs the dialog modally; the user's part acts on it once it is up.
    bool runDialog(const std::function<void(TfmSBarInfoOpt&)>& user)
    {
        // Queued before the dialog opens, because ShowInfoOptions does not return until it is
        // closed; the timer fires inside the dialog's own event loop. The user's part has to press
        // OK or Cancel, or the call would not come back.
        QTimer::singleShot(0, [user] {
            auto* dialog = dynamic_cast<TfmSBarInfoOpt*>(QApplication::activeModalWidget());
            // Ends just this callback on failure, not the test.
            ASSERT_NE(dialog, nullptr);
            user(*dialog);
        });
        // Returns true for OK and false for Cancel; the callback receives the closing delay as
        // read from the store.
        return ShowInfoOptions([this](int seconds) { timeoutRead.push_back(seconds); });
    }
    QString stored(const char* section, const char* name) const
    {
        return folder.Params().GetParamValue(QString::fromUtf8(section), QString::fromUtf8(name));
    }

    statusbartest::UserParamsFolder folder;
    std::vector<int> timeoutRead;
};

TEST_F(InfoOptions, ShowsTheDefaultsOfAnEmptyStore)
{
    TfmSBarInfoOpt dialog;
    dialog.LoadSettings();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("资讯设置"));
    EXPECT_EQ(dialog.size(), QSize(339, 422));
    // With nothing stored the dialog starts from its own default of 85, not from the 75 used for
    // the bar.
    EXPECT_EQ(dialog.SpeedBar->GetVolume(), 85);
    EXPECT_EQ(dialog.Edit1->text(), QStringLiteral("5"));
    EXPECT_FALSE(dialog.AutoCloseBox->isChecked());
    EXPECT_TRUE(dialog.OkButton->isDefault());
    EXPECT_EQ(dialog.SpeedBar->GetMargin(), 18);
    EXPECT_EQ(dialog.SpeedBar->GetMarginEdge(), 3);
    EXPECT_EQ(dialog.SpeedBar->pos(), QPoint(20, 45));
    // The background's width plus a margin of 18 on both sides.
    EXPECT_EQ(dialog.SpeedBar->width(), dialog.SpeedBar->GetBackground().width() + 36);
    EXPECT_EQ(dialog.Panel1->GetTabs(), (QStringList{QStringLiteral("走马灯"), QStringLiteral("消息中心")}));
    EXPECT_EQ(dialog.KvtTabSet1->GetTabs().Count(), 2);
}

TEST_F(InfoOptions, OkSavesTheSecondsAsTypedAndTheNextOpeningReadsFive)
{
    const bool confirmed = runDialog([](TfmSBarInfoOpt& dialog) {
        dialog.Edit1->setText(QStringLiteral("abc"));
        dialog.SpeedBar->SetVolume(60);
        dialog.AutoCloseBox->setChecked(true);
        dialog.DailyFocusBox->setChecked(true);
        dialog.NoPopupsBox->setChecked(true);
        dialog.OkButton->click();
    });
    EXPECT_TRUE(confirmed);
    // The stored text is what was typed, even though it is no number.
    EXPECT_EQ(stored("消息窗口显示设置", "消息窗口自动关闭延时"), QStringLiteral("abc"));
    EXPECT_EQ(stored("走马灯和消息中心设置", "文字滚动速度"), QStringLiteral("60"));
    EXPECT_EQ(stored("消息项目设置", "消息窗口自动关闭"), QStringLiteral("1"));
    EXPECT_EQ(stored("中心消息项目设置", "每日焦点"), QStringLiteral("1"));
    EXPECT_EQ(stored("中心消息项目设置", "实时解盘"), QStringLiteral("0"));
    EXPECT_EQ(stored("中心消息项目设置", "所有栏目都不弹出"), QStringLiteral("1"));

    // The second run reads through a newly opened store, and its Cancel leaves the saved values
    // alone.
    folder.Reopen();
    TSBarInfoSettings shown;
    runDialog([&shown](TfmSBarInfoOpt& dialog) {
        // Taken before the click, while the dialog is still open.
        shown = dialog.Settings();
        dialog.CancelButton->click();
    });
    // The dialog shows the seconds that apply, not the stored abc, which cannot be read as a
    // number and gives 5.
    EXPECT_EQ(shown.CloseDelay, QStringLiteral("5"));
    EXPECT_EQ(shown.ScrollSpeed, 60);
    EXPECT_TRUE(shown.AutoClose);
    EXPECT_TRUE(shown.DailyFocus);
    EXPECT_TRUE(shown.NoPopups);
    // One report for each opening: first 5 for the empty store, then 5 for the unreadable text.
    EXPECT_EQ(timeoutRead, (std::vector<int>{5, 5}));
}

TEST_F(InfoOptions, CancelSavesNothing)
{
    const bool confirmed = runDialog([](TfmSBarInfoOpt& dialog) {
        dialog.Edit1->setText(QStringLiteral("9"));
        dialog.SpeedBar->SetVolume(10);
        dialog.CancelButton->click();
    });
    EXPECT_FALSE(confirmed);
    // Checks that the entries do not exist at all, so Cancel has not written defaults either.
    EXPECT_FALSE(folder.Params().IsExists(QStringLiteral("消息窗口显示设置"), QStringLiteral("消息窗口自动关闭延时")));
    EXPECT_FALSE(folder.Params().IsExists(QStringLiteral("走马灯和消息中心设置"), QStringLiteral("文字滚动速度")));
}

TEST_F(InfoOptions, ConfirmingOnceGivesTheBarTheDialogsSpeed)
{
    EXPECT_EQ(ReadScrollSpeed(BarScrollSpeedDefault), 75);
    EXPECT_TRUE(runDialog([](TfmSBarInfoOpt& dialog) { dialog.OkButton->click(); }));
    // OK saves the values shown even if none was touched. The entry now exists with the dialog's
    // 85, so the default of 75 passed here no longer counts.
    EXPECT_EQ(ReadScrollSpeed(BarScrollSpeedDefault), 85);
    EXPECT_EQ(stored("消息窗口显示设置", "消息窗口自动关闭延时"), QStringLiteral("5"));
}

TEST_F(InfoOptions, ShowsTheStoredSecondsWithinTheirRange)
{
    folder.Params().SetParamValue(QStringLiteral("消息窗口显示设置"), QStringLiteral("消息窗口自动关闭延时"),
                                  QStringLiteral("45"), false);
    TfmSBarInfoOpt dialog;
    // 0 lies outside the 1 to 20 seconds that can be reported, so it would show that the callback
    // did not run.
    int read = 0;
    dialog.LoadSettings([&read](int seconds) { read = seconds; });
    // The stored 45 is brought down to 20, and the report and the edit field agree on it.
    EXPECT_EQ(read, 20);
    EXPECT_EQ(dialog.Edit1->text(), QStringLiteral("20"));
}

TEST_F(InfoOptions, ATabShowsItsPage)
{
    TfmSBarInfoOpt dialog;
    // Goes to the second page and back, so that neither check can pass merely because a page was
    // current from the start.
    dialog.KvtTabSet1->SetTabIndex(1);
    EXPECT_EQ(dialog.PageControl1->currentIndex(), 1);
    dialog.KvtTabSet1->SetTabIndex(0);
    EXPECT_EQ(dialog.PageControl1->currentIndex(), 0);
}

TEST_F(InfoOptions, WithoutTheMessageCentreHidesItsTabAndTheNoPopupsBox)
{
    folder.WriteWebInfo("[MessCenter]\nMessCenter=0\n");
    TfmSBarInfoOpt hidden;
    EXPECT_FALSE(hidden.KvtTabSet1->GetVisibles(1));
    // isHidden tells whether the box itself was hidden; isVisible would be false in any case, as
    // the dialog is not shown here.
    EXPECT_TRUE(hidden.NoPopupsBox->isHidden());

    folder.WriteWebInfo("[MessCenter]\nMessCenter=1\n");
    // The setting is taken when a dialog is built, so the changed file is checked with a new one.
    TfmSBarInfoOpt shown;
    EXPECT_TRUE(shown.KvtTabSet1->GetVisibles(1));
    EXPECT_FALSE(shown.NoPopupsBox->isHidden());
}

TEST_F(InfoOptions, TakesTheThemeWhenShown)
{
    const auto theme = std::make_shared<themefakes::FakeTheme>();
    // The colours hold red in the lowest byte: 0x0000FF is pure red, and 0x102030 has red 0x30,
    // green 0x20 and blue 0x10.
    theme->colors->colors = {{QStringLiteral("Jr_BGCorlor"), 0x102030}, {QStringLiteral("dealheader"), 0x0000FF}};
    theme->images->sizes = {{QStringLiteral("Page_BtnOn"), QSize(98, 30)},
                            {QStringLiteral("Page_BtnOFF"), QSize(98, 30)}};
    palettehub::ColorThemeServices.set(theme);
    TfmSBarInfoOpt dialog;
    dialog.show();
    // The theme is withdrawn straight after showing, so later tests do not see it and the values
    // below must have been taken by then.
    palettehub::ColorThemeServices.reset();
    EXPECT_EQ(dialog.Panel1->GetColor(), 0x102030u);
    EXPECT_EQ(dialog.Panel1->ActiveFontColor, 0x0000FFu);
    // The tab takes the size of the theme's picture, 98 by 30.
    EXPECT_EQ(dialog.KvtTabSet1->GetGlaphSel().size(), QSize(98, 30));
    // QColor takes red first, so the bytes of 0x102030 appear here in reverse order.
    EXPECT_EQ(dialog.PageControl1->widget(0)->palette().color(QPalette::Window), QColor(0x30, 0x20, 0x10));
    EXPECT_TRUE(theme->images->requested.contains(QStringLiteral("Page_BtnOFF")));
}

}  // namespace
}  // namespace StatusBarL2

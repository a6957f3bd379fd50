/*
 * Drives the plain message box through its public calls and checks both what the user sees and
 * what the caller gets back. Each box test hands WithBox a call that shows the box and an answer
 * that inspects the form, then ends it by a click, a key or closing; the call's result is compared
 * afterwards. The fixture's fake theme is shared state: tests change its colours and pictures
 * before the call, because the form is examined only once it is shown. An answer has to end the
 * box, since the result is read after that.
 */
#include "MessageBoxFakes.h"

#include "ZorPlugInterface/ui/ZorMessageBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

// A namespace of its own keeps the box's names to this file.
namespace messageboxtest {

using namespace ZorPlugInterface::ZorMessageBox;
using messageboxfakes::kPictureSize;
using messageboxfakes::kProductName;

namespace {

using PlainBoxTest = messageboxfakes::MessageBoxTest;

// Names a button by its role, so a table row can refer to it before any form exists.
enum class Which { Ok, No, Cancel };

// Turns a role from a table into the button of the form now shown. Cancel is served by the default
// branch, so a value added to Which needs its own case or it would be taken for Cancel.
QPushButton* ButtonOf(TFrmZorMsgBox& form, Which which)
{
    switch (which) {
    case Which::Ok:
        return form.Btn_Ok;
    case Which::No:
        return form.Btn_No;
    default:
        return form.Btn_Cancel;
    }
}

// Runs call while answer handles the plain box it shows.
template <typename Call>
auto WithBox(Call call, std::function<void(TFrmZorMsgBox&)> answer)
{
    // The std::function parameter fixes the form class, so tests can pass bare lambdas and let
    // them convert.
    return messageboxfakes::WithBox(call, std::move(answer));
}

// One visible button: its caption, its left edge and the number the box returns once it is
// pressed.
struct ShownButton {
    Which which;
    QString caption;
    int left;
    int result;
};

// A role missing from shown is expected to be hidden, so each row must list its visible buttons
// completely.
struct ButtonsCase {
    int buttons;
    int formWidth;
    std::vector<ShownButton> shown;
};

TEST_F(PlainBoxTest, ButtonsArePlacedCaptionedAndAnsweredAsTheirValueSays)
{
    // Buttons are 88 wide. A lone one is centred: (260 - 88) / 2 = 86. Several share the width
    // left after 20 at either side: two give gaps of (260 - 176 - 40) / 3 = 14, so they start at
    // 20 + 14 = 34 and 34 + 88 + 14 = 136. Three need the wider form: (348 - 264 - 40) / 4 = 11,
    // giving 31, 130 and 229.
    const ButtonsCase cases[] = {
        {0, 260, {{Which::Ok, "确定", 86, 1}}},
        {1, 260, {{Which::Ok, "确定", 34, 1}, {Which::Cancel, "取消", 136, 2}}},
        {2, 260, {{Which::Ok, "确定", 86, 1}}},
        {3, 348, {{Which::Ok, "是", 31, 6}, {Which::No, "否", 130, 7}, {Which::Cancel, "取消", 229, 2}}},
        {4, 260, {{Which::Ok, "是", 34, 6}, {Which::No, "否", 136, 7}}},
        {5, 260, {{Which::Ok, "确定", 86, 1}}},
    };
    for (const ButtonsCase& c : cases) {
        // A click ends the box, so each visible button needs a box of its own; the layout is
        // checked again each time.
        for (const ShownButton& pressed : c.shown) {
            SCOPED_TRACE(testing::Message() << "buttons " << c.buttons << ", pressing " << qPrintable(pressed.caption));
            const int result = WithBox([&] { return Zor_MessageBox(QStringLiteral("好"), QStringLiteral("标题"), c.buttons, 0); },
                                       [&](TFrmZorMsgBox& form) {
                                           EXPECT_EQ(form.size(), QSize(c.formWidth, 120));
                                           EXPECT_EQ(form.Lbl_Show->pos(), QPoint(20, 30));
                                           for (Which which : {Which::Ok, Which::No, Which::Cancel}) {
                                               QPushButton* button = ButtonOf(form, which);
                                               // The search compares only the role. An end iterator
                                               // means the button must be hidden, and it has to be
                                               // ruled out before shown is dereferenced below.
                                               const auto shown = std::ranges::find(c.shown, which, &ShownButton::which);
                                               EXPECT_EQ(button->isHidden(), shown == c.shown.end());
                                               if (shown == c.shown.end())
                                                   continue;
                                               EXPECT_EQ(button->text(), shown->caption);
                                               EXPECT_EQ(button->geometry(), QRect(shown->left, 82, 88, 26));
                                           }
                                           ButtonOf(form, pressed.which)->click();
                                       });
            EXPECT_EQ(result, pressed.result);
        }
    }
}

TEST_F(PlainBoxTest, AnEmptyCaptionShowsTheProductName)
{
    // A null QString and an empty one must behave alike; only a caption with characters replaces
    // the product name.
    const struct {
        QString caption;
        QString title;
    } cases[] = {{QString(), kProductName}, {QStringLiteral(""), kProductName}, {QStringLiteral("提示"), "提示"}};
    for (const auto& testCase : cases) {
        const auto& caption = testCase.caption;
        const auto& title = testCase.title;
        SCOPED_TRACE(qPrintable(title));
        WithBox([&] { return Zor_MessageBox(QStringLiteral("好"), caption, 0, 0); },
                [&](TFrmZorMsgBox& form) {
                    EXPECT_EQ(form.windowTitle(), title);
                    form.Btn_Ok->click();
                });
    }
}

struct IconCase {
    int icon;
    QString picture;  // empty: none asked for, picture hidden
    // The picture decides how far right the text starts; without an icon it stays at 20.
    int labelLeft;
};

TEST_F(PlainBoxTest, IconValuesChooseThePictureAndMoveTheLabel)
{
    // The value 64 is the odd one: no picture is requested or shown, yet the label moves to 74,
    // the same place it takes beside an empty image area.
    const IconCase cases[] = {
        {0, "", 20},           {16, "MsgBoxErr", 54},  {32, "MsgBoxQues", 54},
        {48, "MsgBoxWar", 54}, {128, "MsgBoxInfo", 54}, {64, "", 74},
    };
    for (const IconCase& c : cases) {
        SCOPED_TRACE(c.icon);
        // The list of requested pictures grows over the whole test, so names from the previous row
        // must go before the next box.
        theme->images->requested.clear();
        WithBox([&] { return Zor_MessageBox(QStringLiteral("好"), QString(), 0, c.icon); },
                [&](TFrmZorMsgBox& form) {
                    EXPECT_EQ(form.Img_Show->isHidden(), c.picture.isEmpty());
                    if (!c.picture.isEmpty()) {
                        EXPECT_EQ(form.Img_Show->geometry(), QRect(QPoint(12, 12), kPictureSize));
                    }
                    EXPECT_EQ(form.Lbl_Show->x(), c.labelLeft);
                    form.Btn_Ok->click();
                });
        EXPECT_EQ(theme->images->requested, c.picture.isEmpty() ? QStringList() : QStringList{c.picture});
    }
}

TEST_F(PlainBoxTest, APictureTheThemeLacksLeavesTheImageAreaEmpty)
{
    // With no sizes the fake theme has no picture to give. The image area then stays visible at 52
    // by 52, and the label starts at 12 + 52 + 10 = 74 instead of 54.
    theme->images->sizes.clear();
    WithBox([] { return Zor_MessageBox(QStringLiteral("好"), QString(), 0, mbIconError); },
            [](TFrmZorMsgBox& form) {
                EXPECT_FALSE(form.Img_Show->isHidden());
                EXPECT_EQ(form.Img_Show->geometry(), QRect(12, 12, 52, 52));
                EXPECT_EQ(form.Lbl_Show->x(), 74);
                form.Btn_Ok->click();
            });
}

TEST_F(PlainBoxTest, ThePictureAndTheTextColourComeFromTheTheme)
{
    // Theme colours hold blue in the high byte and red in the low one, the reverse of Qt's own RGB
    // order.
    theme->colors->colors.insert(QStringLiteral("MsgBoxFont"), 0x00FF0000);  // blue
    theme->images->pictureColor = Qt::green;
    WithBox([] { return Zor_MessageBox(QStringLiteral("好"), QString(), 0, mbIconInfo); },
            [](TFrmZorMsgBox& form) {
                EXPECT_EQ(form.Lbl_Show->palette().color(QPalette::WindowText), QColor(Qt::blue));
                // The picture starts at (12, 12), so the point (20, 20) lies inside it and shows
                // its colour rather than the form's background.
                EXPECT_EQ(form.grab().toImage().pixelColor(20, 20), QColor(Qt::green));
                form.Btn_Ok->click();
            });
}

TEST_F(PlainBoxTest, WithoutThemeTheLabelKeepsItsColourAndNoPictureShows)
{
    // The theme must be gone before the call, because the box is built and coloured inside it.
    palettehub::ColorThemeServices.reset();
    // A fresh label supplies the platform's default colour, so the test does not depend on a fixed
    // value.
    const QColor standard = QLabel().palette().color(QPalette::WindowText);
    WithBox([] { return Zor_MessageBox(QStringLiteral("好"), QString(), 0, mbIconWarning); },
            [&](TFrmZorMsgBox& form) {
                EXPECT_EQ(form.Lbl_Show->palette().color(QPalette::WindowText), standard);
                EXPECT_TRUE(form.Img_Show->pixmap().isNull());
                EXPECT_EQ(form.Lbl_Show->x(), 74);
                form.Btn_Ok->click();
            });
}

TEST_F(PlainBoxTest, ALongTextWidensTheFormAndTheButtonsFollow)
{
    // 120 wide letters are meant to outgrow both fixed form widths, 260 and 348.
    const QString text(120, u'W');
    WithBox([&] { return Zor_MessageBox(text, QString(), 1, 0); },
            [](TFrmZorMsgBox& form) {
                const int width = form.Lbl_Show->x() + form.Lbl_Show->width() + 20;
                // If the text were too narrow the form would keep a fixed width and the sums below
                // would prove nothing, so the test stops here.
                ASSERT_GT(width, 348);
                EXPECT_EQ(form.width(), width);
                // This is the two-button rule of the fixed form applied to the measured width,
                // with the same whole-number division. A width of 816 would give gaps of 200 and
                // an Ok button at 220.
                const int gap = (width - 2 * 88 - 40) / 3;
                EXPECT_EQ(form.Btn_Ok->x(), gap + 20);
                EXPECT_EQ(form.Btn_Cancel->x(), gap + 20 + 88 + gap);
                form.Btn_Ok->click();
            });
}

TEST_F(PlainBoxTest, ClosingGivesZeroAndEscapeLeavesTheBoxOpen)
{
    const int result = WithBox([] { return Zor_MessageBox(QStringLiteral("好"), QString(), 3, 0); },
                               [](TFrmZorMsgBox& form) {
                                   // The key goes to the form itself, where a standard QDialog
                                   // would react by closing. Visibility is checked before close(),
                                   // so the zero below can come only from closing.
                                   QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                                   QApplication::sendEvent(&form, &escape);
                                   EXPECT_TRUE(form.isVisible());
                                   form.close();
                               });
    EXPECT_EQ(result, 0);
}

TEST_F(PlainBoxTest, EnterPressesTheFocusedButtonOkFirst)
{
    // With buttons 3 the Ok button stands for yes, so having no chosen focus must give idYes.
    const struct {
        std::optional<Which> focused;
        int result;
    } cases[] = {{std::nullopt, idYes}, {Which::No, idNo}, {Which::Cancel, idCancel}};
    for (const auto& testCase : cases) {
        const auto& focused = testCase.focused;
        const auto& expected = testCase.result;
        SCOPED_TRACE(expected);
        const int result = WithBox([] { return Zor_MessageBox(QStringLiteral("好"), QString(), 3, 0); },
                                   [&](TFrmZorMsgBox& form) {
                                       // Qt gives keyboard focus only within the active window, so
                                       // this has to precede setFocus().
                                       QApplication::setActiveWindow(&form);
                                       if (focused)
                                           ButtonOf(form, *focused)->setFocus();
                                       // Enter is sent to the form, not to the button, so the form
                                       // must find the focused button itself.
                                       QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                                       QApplication::sendEvent(&form, &enter);
                                   });
        EXPECT_EQ(result, expected);
    }
}

TEST_F(PlainBoxTest, MessageBoxOkIsTrueForOkOnly)
{
    // Closing returns neither idOk nor idYes and so has to count as a refusal, like Cancel.
    const struct {
        const char* what;
        std::function<void(TFrmZorMsgBox&)> answer;
        bool confirmed;
    } cases[] = {
        {"ok", [](TFrmZorMsgBox& form) { form.Btn_Ok->click(); }, true},
        {"cancel", [](TFrmZorMsgBox& form) { form.Btn_Cancel->click(); }, false},
        {"close", [](TFrmZorMsgBox& form) { form.close(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        theme->images->requested.clear();
        const bool confirmed = WithBox([] { return Zor_MessageBoxOk(QStringLiteral("继续?"), QString()); },
                                       [&](TFrmZorMsgBox& form) {
                                           EXPECT_EQ(form.Btn_Ok->text(), QStringLiteral("确定"));
                                           EXPECT_FALSE(form.Btn_Cancel->isHidden());
                                           c.answer(form);
                                       });
        EXPECT_EQ(confirmed, c.confirmed);
        EXPECT_EQ(theme->images->requested, QStringList{QStringLiteral("MsgBoxInfo")});
    }
}

TEST(IsConfirmedTest, OkAndYesConfirm)
{
    // Zero, the result of a closed box, must not confirm.
    const struct {
        int result;
        bool confirmed;
    } cases[] = {{0, false}, {idOk, true}, {idCancel, false}, {idYes, true}, {idNo, false}};
    for (const auto& [result, confirmed] : cases) {
        SCOPED_TRACE(result);
        EXPECT_EQ(IsConfirmed(result), confirmed);
    }
}

TEST_F(PlainBoxTest, ShowMessageShowsOneOkButtonWithoutPicture)
{
    // The expectations sit inside the answer and would pass unnoticed if no box came up; this flag
    // proves that one did.
    bool shown = false;
    WithBox(
        [] {
            Zor_ShowMessage(QStringLiteral("完成"), QStringLiteral("提示"));
            return 0;
        },
        [&](TFrmZorMsgBox& form) {
            shown = true;
            EXPECT_EQ(form.Lbl_Show->text(), QStringLiteral("完成"));
            EXPECT_TRUE(form.Img_Show->isHidden());
            EXPECT_TRUE(form.Btn_No->isHidden());
            EXPECT_TRUE(form.Btn_Cancel->isHidden());
            form.Btn_Ok->click();
        });
    EXPECT_TRUE(shown);
}

}  // namespace

}  // namespace messageboxtest

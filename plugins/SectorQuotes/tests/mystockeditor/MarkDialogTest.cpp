/*
 * Opens the mark dialog both ways: through EditMark, with a callback that plays the user while the
 * dialog is up, and directly as a TfrmEdit whose colours are read from pictures and palettes. The
 * first way checks what text comes back, the second how the theme's colours reach the frame and
 * the memo. Theme colours have to be set before the dialog is built.
 */
#include "SectorQuotes/mystockeditor/MarkDialog.h"

#include "MessageBoxFakes.h"

#include <QFrame>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using namespace SectorQuotes;

class MarkDialogTest : public messageboxfakes::MessageBoxTest {
protected:
    // Runs EditMark while answer handles the dialog it shows.
    static std::optional<QString> Edit(const QString& mark, std::function<void(TfrmEdit&)> answer)
    {
        // mark is captured by reference, which holds because WithBox returns the result of
        // EditMark and so has run it before Edit returns.
        return messageboxfakes::WithBox<TfrmEdit>([&mark] { return TfrmEdit::EditMark(nullptr, mark); },
                                                  std::move(answer));
    }
};

TEST_F(MarkDialogTest, OkGivesTheMemoAsStored)
{
    QString caption, shown;
    bool typing = false;
    const std::optional<QString> mark = Edit(QStringLiteral("旧标记"), [&](TfrmEdit& dialog) {
        caption = dialog.windowTitle();
        shown = dialog.Memo1().toPlainText();
        typing = dialog.focusWidget() == &dialog.Memo1();
        dialog.Memo1().setPlainText(QStringLiteral("突破;加仓\n观察"));
        dialog.OkButton().click();
    });
    EXPECT_EQ(caption, messageboxfakes::kProductName + QStringLiteral("-编辑标记"));
    EXPECT_EQ(shown, QStringLiteral("旧标记"));
    EXPECT_TRUE(typing);
    // The half-width semicolon comes back full-width and the line break as a space, so the mark
    // fits into a line whose fields are split by semicolons.
    EXPECT_EQ(mark, QStringLiteral("突破；加仓 观察"));
}

TEST_F(MarkDialogTest, CancelGivesNothing)
{
    const std::optional<QString> mark = Edit(QStringLiteral("旧标记"), [](TfrmEdit& dialog) {
        dialog.Memo1().setPlainText(QStringLiteral("新标记"));
        dialog.CancelButton().click();
    });
    EXPECT_FALSE(mark.has_value());
}

TEST_F(MarkDialogTest, TheFrameAndMemoTakeTheThemeColours)
{
    // Three different channels per colour make a swapped red and blue show up: pen becomes
    // 0x332211 as a theme colour.
    const QColor pen(0x11, 0x22, 0x33), brush(0x44, 0x55, 0x66), font(0xEE, 0xDD, 0xCC);
    // Theme colours are $00BBGGRR.
    const auto themeColor = [](const QColor& color) { return color.red() | color.green() << 8 | color.blue() << 16; };
    theme->colors->colors = {{QStringLiteral("Jr_XGLineColor"), themeColor(pen)},
                             {QStringLiteral("Jr_BGCorlor"), themeColor(brush)},
                             {QStringLiteral("JR_TitleFontColor"), themeColor(font)}};
    TfrmEdit dialog;
    dialog.show();
    const QImage frame = dialog.Shape1().grab().toImage();
    const QImage memo = dialog.Memo1().viewport()->grab().toImage();
    EXPECT_EQ(frame.pixelColor(0, 0), pen);
    // The memo is empty, so its middle pixel is background and not part of a letter.
    EXPECT_EQ(memo.pixelColor(memo.width() / 2, memo.height() / 2), brush);
    EXPECT_EQ(dialog.Memo1().palette().color(QPalette::Text), font);
}

TEST_F(MarkDialogTest, ATitleFontAsDarkAsTheBackgroundReadsLight)
{
    // 0x101010 on black could hardly be read, so the light grey 0xC0C0C0 is expected in its place.
    theme->colors->colors = {{QStringLiteral("Jr_BGCorlor"), 0}, {QStringLiteral("JR_TitleFontColor"), 0x101010}};
    TfrmEdit dialog;
    dialog.show();
    EXPECT_EQ(dialog.Memo1().palette().color(QPalette::Text), QColor(0xC0, 0xC0, 0xC0));
}

TEST_F(MarkDialogTest, WithoutThemeColoursTheMemoKeepsItsOwn)
{
    // An untouched memo supplies the expected colours, which keeps the test independent of the
    // platform's palette.
    QPlainTextEdit plain;
    plain.show();
    TfrmEdit dialog;
    dialog.show();
    EXPECT_EQ(dialog.Memo1().palette().color(QPalette::Base), plain.palette().color(QPalette::Base));
    EXPECT_EQ(dialog.Memo1().palette().color(QPalette::Text), plain.palette().color(QPalette::Text));
}

}  // namespace

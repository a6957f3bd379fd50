/*
 * Lets the user edit a mark in a modal memo and hands back the text in its stored form. EditMark
 * builds the dialog, fills the memo, runs it and converts the result only if it was accepted.
 * Title, colours and focus are set at each show, so they follow the settings in force at that
 * moment.
 */
#include "SectorQuotes/mystockeditor/MarkDialog.h"

#include "SectorQuotes/boardlist/EditorLook.h"
#include "SectorQuotes/mystockeditor/MarkTexts.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <QFrame>
#include <QPlainTextEdit>
#include <QPushButton>

namespace SectorQuotes {

namespace {

QPushButton* MarkDialogButton(QWidget* parent, const QString& caption, int left)
{
    auto* button = new QPushButton(caption, parent);
    // With lefts of 268 and 353 the buttons are 10 pixels apart, and the second ends at 428, flush
    // with the frame's right edge (12 + 416).
    button->setGeometry(left, 198, 75, 25);
    return button;
}

}  // namespace

TfrmEdit::TfrmEdit(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    , Shape1_(new QFrame(this))
    , Memo1_(new QPlainTextEdit(Shape1_))
    , ok_(MarkDialogButton(this, QStringLiteral("确定"), 268))
    , cancel_(MarkDialogButton(this, QStringLiteral("取消"), 353))
{
    setFixedSize(440, 235);
    // LoadColors selects the frame by this name, so its border rule does not reach the memo
    // inside; the two must match.
    Shape1_->setObjectName(QStringLiteral("Shape1"));
    Shape1_->setGeometry(12, 12, 416, 174);
    // The frame draws the border, so the memo sits just inside it.
    Memo1_->setGeometry(Shape1_->rect().adjusted(1, 1, -1, -1));
    Memo1_->setFrameShape(QFrame::NoFrame);
    Memo1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<QString> TfrmEdit::EditMark(QWidget* parent, const QString& mark)
{
    TfrmEdit dialog(parent);
    dialog.Memo1().setPlainText(mark);
    // Cancelling gives nullopt, whereas accepting an emptied memo gives an empty string, so
    // callers can tell a removed mark from no change.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return StoredMark(dialog.Memo1().toPlainText());
}

void TfrmEdit::showEvent(QShowEvent* event)
{
    setWindowTitle(ZorPlugInterface::MainParamValue(QStringLiteral("产品名称")) + QStringLiteral("-编辑标记"));
    LoadColors();
    Memo1_->setFocus();
    QDialog::showEvent(event);
}

void TfrmEdit::LoadColors()
{
    const QString background = StyleProperty(QStringLiteral("background"), ThemeColorName("Jr_BGCorlor"));
    Shape1_->setStyleSheet(QStringLiteral("#Shape1 { %1 %2 }")
                               .arg(background, BorderProperty(ThemeColorName("Jr_XGLineColor"))));
    Memo1_->setStyleSheet(
        QStringLiteral("QPlainTextEdit { %1 %2 }")
            .arg(background, StyleProperty(QStringLiteral("color"), ReadableTextColorName("JR_TitleFontColor", "Jr_BGCorlor"))));
}

}  // namespace SectorQuotes

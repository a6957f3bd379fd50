/*
 * Lays out the shared form of the settings dialogs: four buttons in one column, a fixed-size frame
 * and a font. It connects no clicks itself; a derived dialog does that and may move or hide the
 * buttons.
 */
#include "IntradayChartL2/dialogs/BaseL2Dlg.h"

#include "IntradayChartL2/dialogs/detail/DialogLooks.h"

#include <QPushButton>

namespace IntradayChartL2 {
namespace {

QPushButton* BaseDlgButton(QWidget* parent, const QString& text, int top)
{
    auto* button = new QPushButton(text, parent);
    button->setGeometry(130, top, 66, 26);
    // A button in a QDialog is auto-default unless told otherwise, and Enter in an input field
    // would then click it.
    button->setAutoDefault(false);
    return button;
}

}  // namespace

TfmBaseL2Dlg::TfmBaseL2Dlg(QWidget* parent)
    : QDialog(parent)
    , sbtnBaseAbandon(BaseDlgButton(this, QStringLiteral("放弃"), 29))
    , sbtnBaseOk(BaseDlgButton(this, QStringLiteral("确定"), 57))
    , sbtnBaseCancel(BaseDlgButton(this, QStringLiteral("取消"), 89))
    , sbtnBaseDefault(BaseDlgButton(this, QStringLiteral("缺省"), 123))
{
    setWindowTitle(QStringLiteral("fmBaseL2Dlg"));
    setFont(DialogFont(QStringLiteral("宋体"), 12));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setMinimumSize(210, 150);
    resize(237, 163);
}

// Reached by Esc and by the title bar's close button.
void TfmBaseL2Dlg::reject() { sbtnBaseAbandon->click(); }

}  // namespace IntradayChartL2

/*
 * Puts widgets around TTechParamEditor, which holds the state and does the work. Choosing an
 * indicator refills the parameter box, choosing a parameter refills the value box, and a typed
 * value goes straight to the editor. Filling a box makes it emit the same signals as a user's
 * choice, so filling_ mutes the handlers meanwhile and the next stage is then called by hand.
 */
#include "IntradayChartL2/dialogs/TechParamDlg.h"

#include "GraphKit/techparam/TechParam.h"
#include "IntradayChartL2/dialogs/TechParamChartsVcl.h"
#include "IntradayChartL2/dialogs/detail/DialogLooks.h"
#include "IntradayChartL2/parts/detail/FormGuard.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include <optional>

namespace IntradayChartL2 {

TfmTechParam::TfmTechParam(GraphKit::TTechParam& store, ITechParamCharts* charts, QWidget* parent)
    : TfmBaseL2Dlg(parent)
    , comboTechName(new QComboBox(this))
    , comboTechParamList(new QComboBox(this))
    , edtTechValue(new QSpinBox(this))
    , lblComments(new QLabel(this))
    , editor_(store, charts)
{
    resize(296, 134);
    comboTechName->setGeometry(34, 16, 93, 20);
    comboTechName->installEventFilter(this);
    comboTechParamList->setGeometry(133, 16, 125, 20);
    edtTechValue->setGeometry(34, 46, 66, 20);
    // The minimum is 1, so the 0 the editor returns when there is no parameter appears as 1 in the
    // disabled box.
    edtTechValue->setRange(1, TTechParamEditor::MaxValue);
    lblComments->move(107, 50);
    SetThemeTextColor(*lblComments, "Text_Normal");
    sbtnBaseDefault->move(34, 91);
    sbtnBaseOk->move(113, 91);
    sbtnBaseAbandon->move(192, 91);
    sbtnBaseCancel->hide();

    connect(comboTechName, &QComboBox::currentIndexChanged, this, [this] {
        if (!nameKeyDown_)
            comboTechNameChange();
    });
    connect(comboTechParamList, &QComboBox::currentIndexChanged, this, [this] { comboTechParamListChange(); });
    connect(edtTechValue, &QSpinBox::valueChanged, this, [this](int value) { edtTechValueChange(value); });
    connect(sbtnBaseOk, &QPushButton::clicked, this, [this] { sbtnBaseOkClick(); });
    connect(sbtnBaseAbandon, &QPushButton::clicked, this, [this] { sbtnBaseAbandonClick(); });
    connect(sbtnBaseDefault, &QPushButton::clicked, this, [this] { sbtnBaseDefaultClick(); });
}

TfmTechParam::~TfmTechParam() { NotifyPopupClosed(); }

void TfmTechParam::ShowX(ZorControl::TTechVcl* techVcl, ZorControl::TKLineVcl* kLineVcl, const QString& techName)
{
    if (techName == QStringLiteral("ICI"))
        return;
    std::optional<TTechParamChartsVcl> charts;
    // A K-line chart without an indicator pane gives no charts at all, and the editor then offers
    // no parameters.
    if (techVcl)
        charts.emplace(techVcl, kLineVcl);
    // The editor keeps the pointer to charts, so charts is declared first and outlives the dialog.
    TfmTechParam dialog(GraphKit::CreateTechParam(), charts ? &*charts : nullptr);
    dialog.SetTechName(techName);
    dialog.exec();
}

void TfmTechParam::SetTechName(const QString& name)
{
    // The caption and the name list depend on the mode the editor sets here, so this call comes
    // first.
    editor_.SetTechName(name);
    setWindowTitle(editor_.Caption());
    FillTechParamsIntoListBox();
}

void TfmTechParam::FillTechParamsIntoListBox()
{
    // clear() and addItems() move the current index. Unmuted, those changes would choose
    // indicators the user never picked and switch the pane to them.
    filling_ = true;
    comboTechName->clear();
    comboTechName->addItems(editor_.TechNames());
    comboTechName->setEnabled(editor_.TechNames().size() != 1);
    // A name missing from the list gives index -1, which leaves the box without a selection.
    comboTechName->setCurrentIndex(int(editor_.TechNames().indexOf(editor_.CurTechName())));
    filling_ = false;
    ShowEditor();
}

// Fills the parameter box from the editor's current indicator.
void TfmTechParam::ShowEditor()
{
    filling_ = true;
    const QStringList titles = editor_.ParamTitles();
    comboTechParamList->clear();
    comboTechParamList->addItems(titles);
    comboTechParamList->setEnabled(!titles.isEmpty());
    filling_ = false;
    // The box's signal was muted, so the value and comment are refreshed here. Without titles the
    // index is -1: the value box is disabled and the comment cleared.
    comboTechParamListChange();
}

void TfmTechParam::comboTechNameChange()
{
    if (filling_)
        return;
    editor_.ChooseTech(comboTechName->currentText());
    ShowEditor();
}

void TfmTechParam::comboTechParamListChange()
{
    if (filling_)
        return;
    const int index = comboTechParamList->currentIndex();
    // Without the flag, showing a stored value would count as an edit and be written back to the
    // store.
    filling_ = true;
    edtTechValue->setValue(editor_.ParamValue(index));
    edtTechValue->setEnabled(index >= 0);
    filling_ = false;
    lblComments->setText(editor_.Comment(index));
    lblComments->adjustSize();
}

void TfmTechParam::edtTechValueChange(int value)
{
    if (!filling_)
        editor_.SetParamValue(comboTechParamList->currentIndex(), value);
}

void TfmTechParam::sbtnBaseOkClick()
{
    detail::RunFormGuarded("sbtnBaseOkClick", [this] { editor_.Save(); });
    accept();
}

void TfmTechParam::sbtnBaseAbandonClick()
{
    editor_.Abandon();
    done(QDialog::Rejected);
}

void TfmTechParam::sbtnBaseDefaultClick()
{
    // The editor reloads its data, so all boxes are filled again to show the default values.
    editor_.RestoreDefaults();
    FillTechParamsIntoListBox();
}

// Up and Down choose the next name at once; typed letters only move in the box.
bool TfmTechParam::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sees the press before the box does, so the index change that the key causes
    // already finds the flag set and is ignored. The choice is then made on release, for Up and
    // Down only.
    if (watched == comboTechName && event->type() == QEvent::KeyPress)
        nameKeyDown_ = true;
    if (watched == comboTechName && event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down)
            comboTechNameChange();
        nameKeyDown_ = false;
    }
    return TfmBaseL2Dlg::eventFilter(watched, event);
}

}  // namespace IntradayChartL2

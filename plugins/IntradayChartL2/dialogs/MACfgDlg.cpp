/*
 * Puts the moving-average editor behind widgets: a change of period, name or length goes straight
 * to editor_, which stores it. Filling runs the other way, through LocatePMA and
 * comboMAGroupChange, with filling_ set so that the controls' signals are not taken for edits.
 * Confirming saves and abandoning brings the backup back. SetTechName has to run before the dialog
 * is shown, as in ShowX, because the constructor leaves the controls unfilled.
 */
#include "IntradayChartL2/dialogs/MACfgDlg.h"

#include "GraphKit/techparam/TechParam.h"
#include "IntradayChartL2/dialogs/detail/DialogLooks.h"
#include "IntradayChartL2/parts/detail/FormGuard.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace IntradayChartL2 {
namespace {

// Top left corners of the seven length boxes, four in the upper row and three in the lower.
constexpr std::array<QPoint, TfmMACfg::LengthCount> MACfgLengthPlaces{
    {{33, 66}, {108, 66}, {185, 66}, {261, 66}, {33, 103}, {108, 103}, {185, 103}}};

QLabel* MACfgLabel(QWidget* parent, const QString& text, QPoint place)
{
    auto* label = new QLabel(text, parent);
    label->move(place);
    SetThemeTextColor(*label, "Text_Normal");
    return label;
}

}  // namespace

TfmMACfg::TfmMACfg(GraphKit::TTechParam& store, IMACfgChart& chart, int priorPeriod, QWidget* parent)
    : TfmBaseL2Dlg(parent)
    , comboMAGroup(new QComboBox(this))
    , comboMAPeriod(new QComboBox(this))
    , edtMAGroupName(new QLineEdit(this))
    , editor_(store, chart, priorPeriod)
{
    setWindowTitle(QStringLiteral("均线系统参数设置"));
    resize(332, 185);
    comboMAGroup->setGeometry(6, 15, 100, 22);
    comboMAGroup->addItems({QStringLiteral("第一组"), QStringLiteral("第二组"), QStringLiteral("第三组"),
                            QStringLiteral("第四组"), QStringLiteral("第五组")});
    MACfgLabel(this, QStringLiteral("周期"), {112, 20});
    comboMAPeriod->setGeometry(141, 15, 58, 22);
    comboMAPeriod->addItems({QStringLiteral("日线"), QStringLiteral("周线"), QStringLiteral("月线")});
    MACfgLabel(this, QStringLiteral("名称"), {204, 20});
    edtMAGroupName->setGeometry(232, 16, 86, 20);
    edtMAGroupName->installEventFilter(this);
    auto* separator = new QFrame(this);
    separator->setGeometry(4, 43, 324, 2);
    SetThemeBackground(*separator, "JR_K_JXGL");
    for (int i = 0; i < LengthCount; ++i) {
        const QPoint place = MACfgLengthPlaces[std::size_t(i)];
        // The label sits 12 to the left of its box and 3 below the box's top, so the box at (33,
        // 66) has its label at (21, 69).
        MACfgLabel(this, QStringLiteral("%1:").arg(i + 1), place - QPoint(12, -3));
        QSpinBox* edit = edtPMA[std::size_t(i)] = new QSpinBox(this);
        edit->setGeometry(place.x(), place.y(), 50, 20);
        edit->setRange(0, 999);
        connect(edit, &QSpinBox::valueChanged, this, [this, i](int value) {
            if (!filling_)
                editor_.ChangePMAValue(i, value);
        });
    }
    sbtnBaseDefault->move(51, 140);
    sbtnBaseOk->move(132, 140);
    sbtnBaseAbandon->move(214, 140);
    sbtnBaseCancel->hide();

    connect(comboMAGroup, &QComboBox::currentIndexChanged, this, [this] {
        if (!filling_)
            comboMAGroupChange();
    });
    connect(comboMAPeriod, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!filling_)
            editor_.SetPeriod(index);
    });
    connect(edtMAGroupName, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!filling_)
            editor_.SetGroupName(text);
    });
    connect(sbtnBaseOk, &QPushButton::clicked, this, [this] {
        detail::RunFormGuarded("sbtnBaseOkClick", [this] { editor_.Save(comboMAPeriod->currentIndex()); });
        accept();
    });
    connect(sbtnBaseAbandon, &QPushButton::clicked, this, [this] {
        editor_.Abandon();
        // This must be done() and not reject(): reject() clicks this same button and would lead
        // back here.
        done(QDialog::Rejected);
    });
    connect(sbtnBaseDefault, &QPushButton::clicked, this, [this] { sbtnBaseDefaultClick(); });
}

TfmMACfg::~TfmMACfg() { NotifyPopupClosed(); }

bool TfmMACfg::ShowX(IMACfgChart& chart, int priorPeriod, const QString& name)
{
    TfmMACfg dialog(GraphKit::CreateTechParam(), chart, priorPeriod);
    dialog.SetTechName(name);
    return dialog.exec() == QDialog::Accepted;
}

void TfmMACfg::SetTechName(const QString& name)
{
    editor_.SetTechName(name);
    LocatePMA();
}

void TfmMACfg::LocatePMA()
{
    filling_ = true;
    comboMAGroup->setCurrentIndex(editor_.Group() - 1);
    // Called by hand because the combo box's signal is ignored while filling_ is set, and does not
    // come at all when the index stays the same.
    comboMAGroupChange();
    filling_ = false;
}

// Shows the chosen group; the filled controls write nothing back.
void TfmMACfg::comboMAGroupChange()
{
    // The earlier value is put back at the end, since LocatePMA calls this with the flag already
    // set and must find it still set afterwards.
    const bool wasFilling = std::exchange(filling_, true);
    editor_.ChooseGroup(comboMAGroup->currentIndex());
    // A period letter outside the known three gives no index, and the box then keeps the period it
    // showed before.
    if (const std::optional<int> period = editor_.PeriodIndex())
        comboMAPeriod->setCurrentIndex(*period);
    edtMAGroupName->setText(editor_.GroupName());
    const std::vector<int> lengths = editor_.Lengths();
    // Stops at the shorter of the two lists, so a group with fewer or more than seven lengths
    // stays within both.
    for (std::size_t i = 0; i < lengths.size() && i < edtPMA.size(); ++i)
        edtPMA[i]->setValue(lengths[i]);
    filling_ = wasFilling;
}

void TfmMACfg::sbtnBaseDefaultClick()
{
    editor_.RestoreDefaults();
    // The editor has already reloaded its group from the defaults; this brings the controls in
    // line without writing anything back.
    LocatePMA();
}

// An emptied name becomes "缺省" when the field is left.
bool TfmMACfg::eventFilter(QObject* watched, QEvent* event)
{
    // Setting the text here fires textChanged with filling_ clear, so the substitute name is
    // stored like a typed one.
    if (watched == edtMAGroupName && event->type() == QEvent::FocusOut && edtMAGroupName->text().trimmed().isEmpty())
        edtMAGroupName->setText(QStringLiteral("缺省"));
    return TfmBaseL2Dlg::eventFilter(watched, event);
}

}  // namespace IntradayChartL2

/*
 * Asks for a board name in a modal dialog and lets it close with OK only once BoardNameRefusal
 * accepts the text. Execute fills the fields, hands the list and index to iniData and waits in
 * exec; after a true result the caller reads the name from the field. The event filter reacts to
 * single typed characters, while the check on OK judges the whole text and so also covers pasted
 * text. The message function is passed in, so the caller decides how messages are shown.
 */
#include "SectorQuotes/boardlist/DefineModuleDialog.h"

#include "SectorQuotes/boardlist/BoardNames.h"
#include "SectorQuotes/boardlist/EditorLook.h"
#include "ZorPlugInterface/ui/ZorMessageBox.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace SectorQuotes {

namespace {

QLabel* DefineModuleLabel(QWidget* parent, const QString& text, QRect geometry)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(geometry);
    return label;
}

// Gives a null character for other events and for keys without text, such as the arrows, which the
// filter then leaves alone.
QChar DefineModuleKeyChar(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return {};
    const QString text = static_cast<const QKeyEvent*>(event)->text();
    return text.size() == 1 ? text.front() : QChar();
}

}  // namespace

TBoardMessage ZorBoardMessage()
{
    return [](const QString& text, int buttons, int icon) {
        return ZorPlugInterface::ZorMessageBox::Zor_MessageBox(text, QString(), buttons, icon);
    };
}

// Judges the row number alone, not the board's name, and has already told the user when it returns
// false.
bool BoardRowEditable(int row, const QString& verb, const TBoardMessage& message)
{
    namespace box = ZorPlugInterface::ZorMessageBox;
    if (row < 0) {
        message(QStringLiteral("请选中要") + verb + QStringLiteral("的类别！"), box::mbOk, box::mbIconInfo);
        return false;
    }
    if (row == 0) {
        message(QStringLiteral("该板块或者分类是系统保留内容，不能") + verb + u'。', box::mbOk, box::mbIconWarning);
        return false;
    }
    return true;
}

TfrmDefineModule::TfrmDefineModule(TBoardMessage message, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    , message_(std::move(message))
    , edtModuleName_(new QLineEdit(this))
    , ectShortName_(new QLineEdit(this))
    , Label1_(DefineModuleLabel(this, QStringLiteral("名称中不能包含“，”和空格"), {96, 40, 200, 16}))
    , Label3_(DefineModuleLabel(this, QStringLiteral("板块名称："), {24, 19, 72, 16}))
    , Label4_(DefineModuleLabel(this, QStringLiteral("板块简称："), {24, 63, 72, 16}))
{
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(13);
    setFont(font);
    setFixedSize(311, 145);
    edtModuleName_->setGeometry(96, 16, 190, 21);
    // The short name is the board's name; its row is kept but not shown.
    ectShortName_->setGeometry(96, 60, 190, 21);
    ectShortName_->setToolTip(QStringLiteral("提示:简称只能输入字符或数字!"));
    for (QWidget* hidden : std::initializer_list<QWidget*>{Label4_, ectShortName_})
        hidden->hide();
    Label1_->setStyleSheet(QStringLiteral("color: red"));
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    ok->setGeometry(64, 104, 75, 25);
    cancel->setGeometry(172, 104, 75, 25);
    connect(ok, &QPushButton::clicked, this, [this] { btnOKClick(); });
    // Cancel ends with 3 and Escape with Rejected; Execute counts both as not accepted.
    connect(cancel, &QPushButton::clicked, this, [this] { done(AbortResult); });
    // The filter sees each key before the field does, so a refused character never appears in it.
    edtModuleName_->installEventFilter(this);
    ectShortName_->installEventFilter(this);
}

bool TfrmDefineModule::Execute(const QString& caption, const TDefineModule& board, const TDefineModuleList& list,
                               int index)
{
    setWindowTitle(caption);
    edtModuleName_->setText(board.ModuleName);
    ectShortName_->setText(board.ShortName);
    // Must come before exec, since btnOKClick reads the list and index set here.
    iniData(list, index);
    return exec() == QDialog::Accepted;
}

void TfrmDefineModule::iniData(const TDefineModuleList& list, int index)
{
    // The pointer is not cleared when the dialog closes, so a later use needs a list that is still
    // alive or a new call.
    FDefineModuleList = &list;
    FIndex = index;
}

void TfrmDefineModule::btnOKClick()
{
    // Stands in when no list was set: the duplicate check then finds nothing, and the other rules
    // still apply.
    static const TDefineModuleList none;
    const std::optional<QString> refusal =
        BoardNameRefusal(edtModuleName_->text(), FDefineModuleList ? *FDefineModuleList : none, FIndex);
    if (refusal) {
        message_(*refusal, ZorPlugInterface::ZorMessageBox::mbOk, ZorPlugInterface::ZorMessageBox::mbIconInfo);
        // Leaving without done keeps the dialog open with the typed text for correction.
        return;
    }
    done(QDialog::Accepted);
}

void TfrmDefineModule::showEvent(QShowEvent* event)
{
    // The dialog object is reused, so a hint left from the last time has to be hidden again.
    Label1_->hide();
    ChangeColor();
    QDialog::showEvent(event);
}

bool TfrmDefineModule::eventFilter(QObject* watched, QEvent* event)
{
    const QChar key = DefineModuleKeyChar(event);
    if (key.isNull())
        return QDialog::eventFilter(watched, event);
    if (watched == edtModuleName_)
        return NameKeyPress(key);
    // The two helpers answer in opposite senses: NameKeyPress is true for a key to drop,
    // ShortNameKeyPress for one to keep, hence the negation.
    if (watched == ectShortName_)
        return !ShortNameKeyPress(key);
    return QDialog::eventFilter(watched, event);
}

void TfrmDefineModule::ChangeColor()
{
    const QString color = ThemeColorName("JR_TitleFontColor");
    // Without a theme colour the labels keep the one they have.
    if (color.isEmpty())
        return;
    const QString sheet = QStringLiteral("color: %1").arg(color);
    Label3_->setStyleSheet(sheet);
    Label4_->setStyleSheet(sheet);
}

// True when the key is dropped.
bool TfrmDefineModule::NameKeyPress(QChar key)
{
    const bool refused = IsBoardNameHintKey(key);
    // The next accepted key hides the hint again: typing "a,b" shows it at the comma, hides it at
    // "b" and leaves "ab".
    Label1_->setVisible(refused);
    return refused;
}

bool TfrmDefineModule::ShortNameKeyPress(QChar key)
{
    // Backspace arrives as a character too and would be swallowed if it were not listed.
    return key == u'\b' || (key >= u'0' && key <= u'9') || (key >= u'A' && key <= u'Z') || (key >= u'a' && key <= u'z');
}

}  // namespace SectorQuotes

/*
 * Shows a modal message box in the plain style and holds the form code that the wrapping style
 * builds on. Text, caption, button set and icon go through Prepare, which sizes and arranges the
 * form, and then Execute centres it, runs the modal loop and returns a result number. A click
 * handler copies the number stored for its button into FResult and closes the form, which ends the
 * loop. Prepare has to run before Execute, because it also assigns those numbers. The picture and
 * the text colour come from the current theme when there is one.
 */
#include "ZorPlugInterface/ui/ZorMessageBox.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include "classlib/gui/ApplicationGui.h"

#include "palettehub/ColorThemeInterface.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace ZorPlugInterface::ZorMessageBox {

namespace {

const QRect kImageDesign(12, 12, 52, 52);
// The 30 from the top lasts; Prepare replaces the left position with LabelLeft.
const QPoint kLabelDesign(78, 30);
constexpr int kButtonWidth = 88;
constexpr int kButtonHeight = 26;
constexpr int kFormFontPixels = 11;
constexpr int kImageToLabel = 10;

// Pixels rather than points keep the text in step with the fixed pixel geometry of the form.
QFont DesignFont(int pixels)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(pixels);
    return font;
}

QString ProductName()
{
    return MainParamValue(QStringLiteral("产品名称"));
}

QString IconPictureName(int icon)
{
    switch (icon) {
    case mbIconError:
        return QStringLiteral("MsgBoxErr");
    case mbIconQuestion:
        return QStringLiteral("MsgBoxQues");
    case mbIconWarning:
        return QStringLiteral("MsgBoxWar");
    case mbIconInfo:
        return QStringLiteral("MsgBoxInfo");
    default:
        return {};
    }
}

// A picture the theme lacks or cannot decode leaves the image empty.
void LoadThemePicture(const QString& name, QLabel& image)
{
    const auto themes = palettehub::ColorThemeServices.get();
    const auto images = themes ? themes->GetCurImageSet() : nullptr;
    if (!images)
        return;
    // A runtime_error is absorbed so that a picture problem does not stop the message; other
    // exceptions reach the caller.
    try {
        images->LoadImage(name, image);
    } catch (const std::runtime_error&) {
    }
}

// Lower limit for the form width, so that the gaps in ArrangeButtons stay positive. With a margin
// of 20, three buttons take 3 * 88 + 40 = 304, and 348 leaves 44 for four gaps of 11. An unlisted
// value sets no limit here.
int ButtonMinimumWidth(int buttons)
{
    switch (buttons) {
    case mbOk:
        return 152;
    case mbOkCancel:
    case mbYesNo:
        return 250;
    case mbYesNoCancel:
        return 348;
    default:
        return 0;
    }
}

QPushButton* MakeButton(QWidget* form, int left, int top)
{
    auto* button = new QPushButton(form);
    button->setGeometry(left, top, kButtonWidth, kButtonHeight);
    button->setAutoDefault(true);
    return button;
}

}  // namespace

struct TZorMsgBoxForm::TButtonChoice {
    QPushButton* button;
    QString caption;
    int result;
};

// The derived class creates the label and so chooses its type; setParent hands it to the form,
// which deletes it with its other children.
TZorMsgBoxForm::TZorMsgBoxForm(const TMsgBoxDesign& design, QLabel* label)
    : Lbl_Show(label), FDesign(design)
{
    setFont(DesignFont(kFormFontPixels));
    setFixedSize(design.clientSize);

    Lbl_Show->setParent(this);
    Lbl_Show->move(kLabelDesign);
    Lbl_Show->setFont(DesignFont(design.labelFontPixels));
    Lbl_Show->setTextFormat(Qt::PlainText);

    Img_Show = new QLabel(this);
    Img_Show->setGeometry(kImageDesign);

    // Created in tab order.
    Btn_Ok = MakeButton(this, 40, design.buttonTop);
    // The left positions last until ArrangeButtons moves the buttons; it keeps their tops.
    Btn_Cancel = MakeButton(this, 238, design.buttonTop);
    Btn_No = MakeButton(this, 138, design.buttonTop);
    connect(Btn_Ok, &QPushButton::clicked, this, [this] { Btn_OkClick(); });
    connect(Btn_No, &QPushButton::clicked, this, [this] { Btn_NoClick(); });
    connect(Btn_Cancel, &QPushButton::clicked, this, [this] { Btn_CancelClick(); });
}

// The order matters: the picture's size decides where the label starts, the label's place and
// width decide the form width, and ArrangeButtons spreads the buttons over that final width.
void TZorMsgBoxForm::Prepare(const QString& text, const QString& caption, int buttons, int icon)
{
    setWindowTitle(caption.isEmpty() ? ProductName() : caption);
    ShowIcon(icon);
    ApplyThemeFontColor(*Lbl_Show, FDesign.fontColorName);
    Lbl_Show->move(LabelLeft(icon), Lbl_Show->y());
    ShowText(text);
    setFixedWidth(std::max({Lbl_Show->x() + Lbl_Show->width() + FDesign.margin, ButtonMinimumWidth(buttons),
                            FDesign.minimumWidth}));
    ArrangeButtons(buttons);
}

// FResult starts at 0 and the button handlers alone change it, so closing by the title bar returns
// 0. The free functions build a new form per message, so no earlier result carries over.
int TZorMsgBoxForm::Execute()
{
    Centre();
    exec();
    return FResult;
}

void TZorMsgBoxForm::keyPressEvent(QKeyEvent* event)
{
    // No button is the cancel button: Escape leaves the box open.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TZorMsgBoxForm::ApplyThemeFontColor(QLabel& label, const QString& colorName)
{
    const auto themes = palettehub::ColorThemeServices.get();
    const auto colors = themes ? themes->GetCurColorSet() : nullptr;
    if (!colors)
        return;
    const palettehub::TColor color = colors->GetColor(colorName);
    if (color == palettehub::MissingColor)
        return;
    // WindowText is the role a label draws its text with by default; the other colours of the
    // palette are kept.
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, palettehub::toQColor(color));
    label.setPalette(palette);
}

void TZorMsgBoxForm::ShowIcon(int icon)
{
    const QString picture = IconPictureName(icon);
    if (picture.isEmpty()) {
        // The hidden label keeps its design size of 52 by 52, which LabelLeft still reads.
        Img_Show->hide();
        return;
    }
    LoadThemePicture(picture, *Img_Show);
    const QPixmap pixmap = Img_Show->pixmap();
    if (!pixmap.isNull())
        Img_Show->resize(pixmap.size());
}

// With a picture 52 wide the text starts at 12 + 52 + 10 = 74; without an icon it starts at the
// margin.
int TZorMsgBoxForm::LabelLeft(int icon) const
{
    // Also beside a hidden picture: only 0 means "no icon".
    return icon != 0 ? Img_Show->x() + Img_Show->width() + kImageToLabel : FDesign.margin;
}

// Spreads the buttons evenly between the margins. OK and Cancel on a form 260 wide leave 260 - 176
// - 40 = 44, so each of the three gaps is 14, OK goes to 34 and Cancel to 34 + 88 + 14 = 136.
// Pixels lost in the division stay at the right.
void TZorMsgBoxForm::ArrangeButtons(int buttons)
{
    const QString ok = QStringLiteral("确定");
    const QString cancel = QStringLiteral("取消");
    std::vector<TButtonChoice> shown;
    switch (buttons) {
    case mbOkCancel:
        shown = {{Btn_Ok, ok, idOk}, {Btn_Cancel, cancel, idCancel}};
        break;
    case mbYesNoCancel:
        shown = {{Btn_Ok, FDesign.yesCaption, idYes}, {Btn_No, FDesign.noCaption, idNo}, {Btn_Cancel, cancel, idCancel}};
        break;
    case mbYesNo:
        shown = {{Btn_Ok, FDesign.yesCaption, idYes}, {Btn_No, FDesign.noCaption, idNo}};
        break;
    // An unlisted value also gets the single OK button, so the box can be answered.
    default:
        shown = {{Btn_Ok, ok, idOk}};
        break;
    }

    // Children that are not hidden explicitly would appear together with the form. Btn_Ok is part
    // of each set and needs no hiding.
    Btn_No->hide();
    Btn_Cancel->hide();
    int buttonsWidth = 0;
    for (const TButtonChoice& choice : shown)
        buttonsWidth += choice.button->width();
    const int count = int(shown.size());
    const int gap = (width() - buttonsWidth - 2 * FDesign.margin) / (count + 1);
    int left = FDesign.margin + gap;
    // The same button can stand for different answers: for mbYesNo, Btn_Ok shows the yes caption
    // and FOkResult becomes 6 instead of 1.
    for (const TButtonChoice& choice : shown) {
        choice.button->move(left, choice.button->y());
        choice.button->setText(choice.caption);
        choice.button->show();
        (choice.button == Btn_Ok ? FOkResult : choice.button == Btn_No ? FNoResult : FCancelResult) = choice.result;
        left += choice.button->width() + gap;
    }
}

void TZorMsgBoxForm::Centre()
{
    // Without a visible main form the box falls back to the primary screen's free area.
    const QWidget* mainForm = FDesign.centreOnMainForm ? classlib::Application::mainForm() : nullptr;
    if (mainForm && mainForm->isVisible()) {
        move(mainForm->frameGeometry().center() - rect().center());
        return;
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// Closing ends exec(), after which Execute returns FResult; the dialog's own result code is not
// used.
void TZorMsgBoxForm::Btn_OkClick()
{
    FResult = FOkResult;
    close();
}

void TZorMsgBoxForm::Btn_NoClick()
{
    FResult = FNoResult;
    close();
}

void TZorMsgBoxForm::Btn_CancelClick()
{
    FResult = FCancelResult;
    close();
}

TFrmZorMsgBox::TFrmZorMsgBox()
    : TZorMsgBoxForm({.clientSize = {345, 120},
                      .buttonTop = 82,
                      .labelFontPixels = 12,
                      .margin = 20,
                      .minimumWidth = 260,
                      .yesCaption = QStringLiteral("是"),
                      .noCaption = QStringLiteral("否"),
                      .fontColorName = QStringLiteral("MsgBoxFont"),
                      .centreOnMainForm = true},
                     new QLabel)
{
}

// The label must have its real width here, because Prepare computes the form width from it next.
void TFrmZorMsgBox::ShowText(const QString& text)
{
    Lbl_Show->setText(text);
    Lbl_Show->adjustSize();
}

int Zor_MessageBox(const QString& text, const QString& caption, int buttons, int icon)
{
    TFrmZorMsgBox form;
    form.Prepare(text, caption, buttons, icon);
    return form.Execute();
}

// Cancel and closing without a button both give false.
bool Zor_MessageBoxOk(const QString& text, const QString& caption)
{
    return IsConfirmed(Zor_MessageBox(text, caption, mbOkCancel, mbIconInfo));
}

void Zor_ShowMessage(const QString& text, const QString& caption)
{
    Zor_MessageBox(text, caption, mbOk, 0);
}

bool IsConfirmed(int result)
{
    return result == idOk || result == idYes;
}

}  // namespace ZorPlugInterface::ZorMessageBox

/*
 * Runs the phone panel as a small state machine: FMode decides which request Send makes, FState
 * which step FollowUp offers. OpenSignUp or OpenReset shows the input and sets the mode; Send
 * swaps the input for the waiting view and hands the number to FRequests, whose answer returns
 * through OnRegisterAnswer or OnPasswordAnswer. FSignUpLock, set by a successful sign-up and
 * cleared by the timer, holds back Send in both modes.
 */
#include "L1Login/frame/PhonePanel.h"

#include "L1Login/datamodule/LoginTexts.h"
#include "L1Login/frame/EditLook.h"
#include "L1Login/frame/HotLabel.h"
#include "L1Login/frame/HoverTable.h"
#include "L1Login/frame/LoginSkin.h"
#include "L1Login/frame/OneShotTimer.h"
#include "L1Login/frame/PhoneRequests.h"
#include "L1Login/frame/WrappedLabel.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

#include <algorithm>

namespace L1Login {
namespace {

constexpr QPoint PanelPlace(16, 251);
constexpr QSize PanelSize(297, 82);
constexpr int InfoGap = 10;
constexpr int WaitingInfoTop = 15;
constexpr int InfoAboveFollowUp = 20;

const QString PhoneHint = QStringLiteral("请输入手机号码");
const QString SendPicture = QStringLiteral("LoginGetUser.png");
const QString ConfirmPicture = QStringLiteral("LoginUsrCfg.png");

}  // namespace

bool LooksLikePhone(const QString& text)
{
    const QString phone = text.trimmed();
    // A size above 10 means at least 11 characters. The range test takes ASCII digits alone, where
    // QChar::isDigit would also accept the digits of other scripts.
    return phone.size() > 10 && phone.startsWith(u'1')
           && std::ranges::all_of(phone, [](QChar c) { return c >= u'0' && c <= u'9'; });
}

TPhonePanel::TPhonePanel(QWidget* parent, THost host, TPromptTexts texts, std::unique_ptr<IPhoneRequests> requests,
                         std::unique_ptr<IOneShotTimer> lockTimer)
    : QWidget(parent), FHost(std::move(host)), FTexts(std::move(texts)), FRequests(std::move(requests)),
      tmr1(std::move(lockTimer))
{
    setObjectName(QStringLiteral("rzpnlRegster"));
    setGeometry(QRect(PanelPlace, PanelSize));
    hide();
    // The controls come before the handlers below, which write to the information label and the
    // buttons.
    CreateControls();
    tmr1->SetOnTimeout([this] { EndSignUpLock(); });
    FRequests->SetAnswerHandlers([this](std::optional<int> code) { OnRegisterAnswer(code); },
                                 [this](std::optional<int> code, const std::optional<QString>& message) {
                                     OnPasswordAnswer(code, message);
                                 });
}

TPhonePanel::~TPhonePanel() = default;

void TPhonePanel::CreateControls()
{
    lblInfo = new TWrappedLabel(this, "lblInfo", QRect(11, 45, 277, 33));
    imgRGClose = new THotLabel(this, "imgRGClose", QRect(278, 3, 16, 16));
    imgPhoneN = new QLabel(this);
    imgPhoneN->setObjectName(QStringLiteral("imgPhoneN"));
    imgPhoneN->setGeometry(11, 12, 128, 22);
    edtPhoneN = MakeFrameEdit(this, "edtPhoneN", QRect(17, 15, 116, 16));
    edtPhoneN->setMaxLength(MaxPhoneLength);
    // Key presses pass through eventFilter to PhoneKey before the edit sees them.
    edtPhoneN->installEventFilter(this);
    phoneLook_ = new TEditLook(*edtPhoneN, *imgPhoneN, PhoneHint);
    imgGetUser = new THotLabel(this, "imgGetUser", QRect(150, 11, 72, 24));
    imgGetOK = new THotLabel(this, "imgGetOK", QRect(214, 54, 72, 24));
    imgGetOK->hide();

    imgRGClose->onClick = [this](THotLabel&) { ClosePanel(); };
    imgGetUser->onClick = [this](THotLabel&) { Send(); };
    imgGetOK->onClick = [this](THotLabel&) { FollowUp(); };
    for (THotLabel* image : {imgRGClose, imgGetUser, imgGetOK})
        ConnectHover(*image);
}

void TPhonePanel::ConnectHover(THotLabel& image)
{
    // The pictures are looked up when the mouse moves, not when the handler is connected, so they
    // follow the mode and state of that moment. Without an entry the button keeps its picture.
    const auto show = [this](THotLabel& sender, bool over) {
        if (const auto look = HoverPictures(sender.objectName(), sender.Tag(), FMode, FState))
            LoadSkinPicture(sender, over ? look->over : look->left);
    };
    image.onEnter = [show](THotLabel& sender) { show(sender, true); };
    image.onLeave = [show](THotLabel& sender) { show(sender, false); };
}

void TPhonePanel::ApplySkin()
{
    LoadSkinImage(FBackground, QStringLiteral("LoginUsrBG.bmp"));
    LoadSkinPicture(*imgRGClose, QStringLiteral("RG_CloseN.png"));
    ShowAtRest();
}

void TPhonePanel::ShowAtRest()
{
    phoneLook_->Show(false);
    LoadSkinPicture(*imgGetUser, SendPicture);
    LoadSkinPicture(*imgGetOK, ConfirmPicture);
}

QList<QWidget*> TPhonePanel::ClickableControls() const
{
    return {imgRGClose, imgGetUser, imgGetOK};
}

// Undoes ShowWaiting: the edit and the send button return, the follow-up button goes, and the
// label moves back below the edit.
void TPhonePanel::ShowInput(TMode mode, const QString& info, const QString& sendPicture)
{
    move(PanelPlace);
    imgGetOK->hide();
    imgGetUser->show();
    imgPhoneN->show();
    edtPhoneN->show();
    // bottom() is the last row inside the edit, hence the 1: an edit at top 15 with height 16 has
    // bottom 30, which puts the label at 41.
    lblInfo->move(lblInfo->x(), edtPhoneN->geometry().bottom() + 1 + InfoGap);
    ShowInfo(info);
    show();
    LoadSkinPicture(*imgGetUser, sendPicture);
    FMode = mode;
}

void TPhonePanel::OpenSignUp()
{
    phoneLook_->ShowHint();
    FHost.setLoginDefault(false);
    ShowInput(SignUpMode, FTexts.cpRegInfo, SendPicture);
}

void TPhonePanel::OpenReset()
{
    const QString account = FHost.accountText();
    if (LooksLikePhone(account))
        edtPhoneN->setText(account.trimmed());
    else
        phoneLook_->ShowHint();
    FHost.setLoginDefault(true);
    ShowInput(ResetMode, FTexts.cpGetNewPWD, ConfirmPicture);
}

void TPhonePanel::Send()
{
    // Tested before the mode, so the lock that a sign-up leaves also holds back a password
    // request.
    if (FSignUpLock) {
        ShowInfo(FTexts.cpReTryInfo);
        return;
    }
    const QString phone = phoneLook_->Text();
    // Only an empty number stops here; a wrong length or an unknown number comes back from the
    // service as an error code.
    if (phone.isEmpty()) {
        ShowInfo(QStringLiteral("请输入正确的手机号码！"));
        return;
    }
    // The waiting view and its text must precede the request: they reset FState and the label, and
    // would wipe out an answer delivered during the call.
    ShowWaiting();
    if (FMode == SignUpMode) {
        ShowInfo(FTexts.cpRegWaitStr);
        FRequests->SendQPLRegister(phone, ProductId, AdvertisementId,
                                   TMachineReport::Current().Text(SignUpReportPrefix()));
    } else if (FMode == ResetMode) {
        ShowInfo(FTexts.cpGetPwdWaitStr);
        FRequests->GetPassword(phone, PasswordMode);
    }
}

void TPhonePanel::ShowWaiting()
{
    LoadSkinPicture(*imgGetOK, ConfirmPicture);
    imgGetOK->show();
    imgGetUser->hide();
    imgPhoneN->hide();
    edtPhoneN->hide();
    // The last argument is a height: with the button at 54 it is 34, so the label runs from 15 to
    // 49 and ends 5 pixels above the button.
    lblInfo->setGeometry(lblInfo->x(), WaitingInfoTop, lblInfo->width(), imgGetOK->y() - InfoAboveFollowUp);
    FState = NoState;
}

void TPhonePanel::OnRegisterAnswer(std::optional<int> errorCode)
{
    FState = NoState;
    // An answer without a code counts as -1 and lands in default, which leaves the text on show
    // unchanged.
    switch (errorCode.value_or(-1)) {
        case 2000:
            ShowInfo(GetErrorDes(2000, QStringLiteral("手机号码长度不正确。")));
            FState = WrongLength;
            return;
        case 1376269:
            // FollowUp reads this state to move on to the reset with the same number.
            FState = HasAccount;
            ShowInfo(FTexts.cpFindPw);
            LoadSkinPicture(*imgGetOK, QStringLiteral("FindPwdN.png"));
            return;
        case 0:
            FSignUpLock = true;
            // Start also restarts a running timer, so the lock is counted from the latest success.
            tmr1->Start(SignUpLockMs);
            ShowInfo(FTexts.cpOkInfo);
            return;
        default:
            FSignUpLock = false;
            return;
    }
}

void TPhonePanel::OnPasswordAnswer(std::optional<int> errCode, const std::optional<QString>& errMsg)
{
    FState = NoState;
    // A missing code becomes -1, which matches no branch below: the text stays as it is.
    const int code = errCode.value_or(-1);
    if (code == 103) {
        // Reopening comes first because OpenReset writes its own prompt into the label; the error
        // text must replace that prompt, not be replaced by it.
        ReopenResetKeepingPhone();
        ShowInfo(GetErrorDes(103, QStringLiteral("手机号码不存在，请重新输入。")));
        FState = NotRegistered;
    } else if (code == 101) {
        ReopenResetKeepingPhone();
        ShowInfo(GetErrorDes(101, QStringLiteral("用户名非法,只能为手机号码")));
    } else if (code > 0) {
        ShowInfo(GetErrorDes(code, errMsg.value_or(QString())));
    } else if (code == 0) {
        ShowInfo(FTexts.cpHvGetNewPWD);
    }
}

void TPhonePanel::FollowUp()
{
    // The panel closes in every case; the two states below open it again, and any other leaves it
    // closed with the login button as default.
    hide();
    FHost.setLoginDefault(true);
    if (FState == HasAccount)
        ReopenResetKeepingPhone();
    else if (FState == WrongLength)
        OpenSignUp();
}

void TPhonePanel::ClosePanel()
{
    hide();
    FHost.setLoginDefault(true);
}

void TPhonePanel::ReopenResetKeepingPhone()
{
    // Saved before OpenReset, which overwrites the edit with the account's number or the hint.
    const QString phone = edtPhoneN->text();
    OpenReset();
    edtPhoneN->setText(phone);
}

void TPhonePanel::EndSignUpLock()
{
    tmr1->Stop();
    FSignUpLock = false;
}

void TPhonePanel::ShowInfo(const QString& text)
{
    lblInfo->setText(text);
}

QString TPhonePanel::InfoText() const
{
    return lblInfo->text();
}

QLabel& TPhonePanel::InfoLabel() const
{
    return *lblInfo;
}

void TPhonePanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(rect(), FBackground);
}

bool TPhonePanel::eventFilter(QObject* watched, QEvent* event)
{
    // True swallows the key press; false lets the edit handle it.
    if (watched == edtPhoneN && event->type() == QEvent::KeyPress)
        return PhoneKey(static_cast<const QKeyEvent&>(*event));
    return QWidget::eventFilter(watched, event);
}

// Digits and Backspace only, up to MaxPhoneLength characters; Enter sends.
bool TPhonePanel::PhoneKey(const QKeyEvent& key)
{
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
        Send();
        return true;
    }
    const bool full = edtPhoneN->text().size() >= MaxPhoneLength;
    if (key.key() == Qt::Key_Backspace) {
        // The text is about to get shorter, so the prompt replaces a length message that may still
        // be showing.
        if (full)
            ShowInfo(FTexts.cpRegInfo);
        return false;
    }
    // Keys without text, such as the arrows, go to the edit. Delete is named because it can carry
    // a control character as text, which the digit test would refuse.
    if (key.text().isEmpty() || key.key() == Qt::Key_Delete)
        return false;
    if (full) {
        ShowInfo(QStringLiteral("长度不能超过20！"));
        return true;
    }
    const QChar typed = key.text().front();
    // True refuses the key: "7" gives false and is typed, "a" gives true, and so does a key press
    // that brings several characters at once.
    return typed < u'0' || typed > u'9' || key.text().size() != 1;
}

}  // namespace L1Login

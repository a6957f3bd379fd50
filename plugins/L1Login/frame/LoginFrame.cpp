/*
 * Builds the login frame's controls, dresses them from the skin and theme, and turns clicks and
 * Enter into logins. A click goes from a label's handler to one of the click methods, which fill
 * the login data module and start it through RunDisabled. FEnabled is the shared switch: the
 * labels stay enabled as widgets, and their handlers look at it instead. Messages and running
 * logins let events through, so a handler can be entered while another is still on the stack.
 * RunDisabled and Timer1Timer therefore ask the data module whether a login is running before they
 * go on.
 */
#include "L1Login/frame/LoginFrame.h"

#include "L1Login/datamodule/LoginDM.h"
#include "L1Login/datamodule/LoginTexts.h"
#include "L1Login/frame/AppKeyHook.h"
#include "L1Login/frame/EditLook.h"
#include "L1Login/frame/HotLabel.h"
#include "L1Login/frame/HoverTable.h"
#include "L1Login/frame/LoginSkin.h"
#include "L1Login/frame/OneShotTimer.h"
#include "L1Login/frame/PhonePanel.h"
#include "L1Login/frame/PhoneRequests.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QWindow>

namespace L1Login {

// The frame's background, the top and bottom skin pictures; dragging it
// moves the login window.
class TTopPanel : public QWidget {
public:
    TTopPanel(QWidget* parent, const QImage& top, const QImage& bottom) : QWidget(parent), top_(top), bottom_(bottom)
    {
        setObjectName(QStringLiteral("pnl_Top"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawImage(0, 0, top_);
        // The bottom picture starts where the top one ends; while no top picture is loaded its
        // height is 0 and the bottom one is drawn from the upper edge.
        painter.drawImage(0, top_.height(), bottom_);
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        // There is no handle until the window has been created natively. The window system carries
        // on the drag from here.
        if (QWindow* window = this->window()->windowHandle())
            window->startSystemMove();
    }

private:
    // References to the frame's own bitmaps: a picture loaded into them later appears at the next
    // repaint, without telling the panel.
    const QImage& top_;
    const QImage& bottom_;
};

namespace {

const QString UserNameHint = QStringLiteral("请输入您的用户名");
const QString LabelColour = QStringLiteral("LoginShowInfo");

// The status line shows texts from outside (the init list's descriptions): as written, never as markup.
QLabel* makeLabel(QWidget* parent, const char* name, QPoint place, const QString& text)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->move(place);
    // The size must fit the text now, since neighbours are placed by this label's geometry.
    label->adjustSize();
    return label;
}

// The login-type code as a number; 0 when it is none.
int loginTypeNumber(const QString& code)
{
    // "4" gives 4; a code that does not parse gives 0, which Timer1Timer treats as an account
    // login.
    bool number = false;
    const int value = code.toInt(&number);
    return number ? value : 0;
}

}  // namespace

TLoginFrm::TLoginFrm(TParts parts) : Timer1(std::move(parts.rememberedLoginTimer))
{
    // Parts the caller left out are filled in here, before the phone panel takes over two of them.
    if (!Timer1)
        Timer1 = MakeOneShotTimer();
    if (!parts.signUpLockTimer)
        parts.signUpLockTimer = MakeOneShotTimer();
    if (!parts.phoneRequests)
        parts.phoneRequests = MakeQplPhoneRequests();
    setObjectName(QStringLiteral("LoginFrm"));
    setFixedSize(FrameSize);
    // Its own font, so that the login window's larger one does not reach the
    // labels, which are sized to their texts when made.
    QFont frameFont(QStringLiteral("宋体"));
    frameFont.setPixelSize(12);
    setFont(frameFont);
    const TDMLogin& login = CreateDMLogin();
    // The phone panel needs pnl_Top as its parent, and its callbacks use the user name edit and
    // the login button, so the controls come first.
    CreateControls();
    rzpnlRegster = new TPhonePanel(
        pnl_Top,
        {[this] { return Edt_UserName->text(); }, [this](bool isDefault) { Btn_Login->setDefault(isDefault); }},
        login.Texts(), std::move(parts.phoneRequests), std::move(parts.signUpLockTimer));
    ConnectHandlers();
    lblRegister->setVisible(CanRegister());
    ShowRemembered();
    // Has to precede MakeSkin, which picks each external button's picture by whether the button is
    // enabled.
    ShowExternalButtons();
    MakeSkin();
    if (const auto loginServices = ZorPlugInterface::ZorLoginServices.get())
        loginServices->SetWinSize(width(), height());
    DisplayMessage(QStringLiteral("等待用户登录"), true);
    // Made last: DisplayMessage above processes pending events, and the hook's handlers should see
    // none before the frame is complete.
    new TAppKeyHook([this] { EnterPressed(); }, [this] { WindowShown(); }, this);
}

TLoginFrm::~TLoginFrm()
{
    FreeDMLogin();
}

void TLoginFrm::CreateControls()
{
    // Both bitmaps are still empty here; MakeSkin fills them.
    pnl_Top = new TTopPanel(this, FTopBitmap, FBottomBitmap);
    pnl_Top->setGeometry(rect());
    Img_Close = MakeImage("Img_Close", QRect(599, 0, 32, 22));
    lblUser = makeLabel(pnl_Top, "lblUser", {16, 263}, QStringLiteral("账      号"));
    lblPWD = makeLabel(pnl_Top, "lblPWD", {16, 294}, QStringLiteral("密      码"));
    for (QLabel* label : {lblUser, lblPWD}) {
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        // Bold text is wider than the plain text makeLabel measured.
        label->adjustSize();
    }
    // The background pictures are made before the edits because later siblings lie on top. Each
    // edit is inset by 6 pixels at both sides: the picture spans 73 to 201, the edit 79 to 195.
    Img_UserName = MakeImage("Img_UserName", QRect(73, 260, 128, 22));
    Img_Password = MakeImage("Img_Password", QRect(73, 289, 128, 22));
    Edt_UserName = MakeFrameEdit(pnl_Top, "Edt_UserName", QRect(79, 263, 116, 16));
    Edt_Password = MakeFrameEdit(pnl_Top, "Edt_Password", QRect(79, 294, 116, 14));
    Edt_Password->setEchoMode(QLineEdit::Password);
    Edt_Password->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    userLook_ = new TEditLook(*Edt_UserName, *Img_UserName, UserNameHint);
    passwordLook_ = new TEditLook(*Edt_Password, *Img_Password);
    Img_Login = MakeImage("Img_Login", QRect(208, 258, 80, 28));
    Img_Cancle = MakeImage("Img_Cancle", QRect(208, 289, 80, 28));
    Chk_RemPWord = new QCheckBox(pnl_Top);
    Chk_RemPWord->setObjectName(QStringLiteral("Chk_RemPWord"));
    Chk_RemPWord->setGeometry(344, 322, 15, 15);
    // Starts at the right edge of the check box (344 + 15), which has no text of its own; a click
    // on this label toggles the box. The zero size is replaced by MakeLink's adjustSize.
    Lbl_RemPass = MakeLink("Lbl_RemPass", QRect(359, 322, 0, 0), QStringLiteral("记住密码"));
    Lbl_NetSet2 = MakeLink("Lbl_NetSet2", QRect(436, 322, 0, 0), QStringLiteral("通信设置"));
    // QRect::right() is the last pixel inside, so one more is the first free one: a label 48 wide
    // at 436 ends at 483 and the arrows start at 484.
    Lbl_NetSet = MakeLink("Lbl_NetSet", QRect(Lbl_NetSet2->geometry().right() + 1, 322, 0, 0), QStringLiteral(">>"));
    Lbl_NetSet->hide();
    imgFreeLogin = MakeImage("imgFreeLogin", QRect(467, 270, 140, 40));
    lblFreeLogin = makeLabel(pnl_Top, "lblFreeLogin", {345, 279}, QStringLiteral("无需注册，免费使用"));
    lblRegister = MakeLink("lblRegister", QRect(514, 322, 0, 0), QStringLiteral("免费注册"));
    lbl2 = MakeLink("lbl2", QRect(lblRegister->geometry().right() + 1, 322, 0, 0), QStringLiteral(">>"));
    lbl2->hide();
    Img_Login2 = MakeImage("Img_Login2", QRect(16, 323, 88, 22));
    Img_Login3 = MakeImage("Img_Login3", QRect(108, 323, 88, 22));
    Img_Login4 = MakeImage("Img_Login4", QRect(200, 323, 88, 22));
    // The tag is the page number passed to OtherLogin, and it also completes the names of the
    // button's pictures.
    Img_Login2->SetTag(1);
    Img_Login3->SetTag(2);
    Img_Login4->SetTag(3);
    DisplayLB = makeLabel(pnl_Top, "DisplayLB", {359, 345}, QString());
    // The same place as DisplayLB only until the first DisplayMessage, which moves the dots behind
    // the text.
    DisplayLB1 = makeLabel(pnl_Top, "DisplayLB1", {359, 345}, QStringLiteral("····"));
    Lbl_Help = makeLabel(pnl_Top, "Lbl_Help", {570, 345}, QStringLiteral("帮助"));
    Lbl_Help->hide();
    Btn_Login = new QPushButton(QStringLiteral("登录"), pnl_Top);
    Btn_Login->setObjectName(QStringLiteral("Btn_Login"));
    Btn_Login->hide();
    Btn_Login->setDefault(true);
}

THotLabel* TLoginFrm::MakeImage(const char* name, const QRect& geometry)
{
    return new THotLabel(pnl_Top, name, geometry);
}

THotLabel* TLoginFrm::MakeLink(const char* name, const QRect& geometry, const QString& text)
{
    auto* link = new THotLabel(pnl_Top, name, geometry, text);
    link->adjustSize();
    return link;
}

void TLoginFrm::ConnectHandlers()
{
    // Wraps an action so that FEnabled is read at the moment of the click, not when the handler is
    // connected.
    const auto whileEnabled = [this](auto action) {
        return [this, action](THotLabel&) {
            if (FEnabled)
                action();
        };
    };
    Img_Close->onClick = whileEnabled([this] { CloseWindow(); });
    for (THotLabel* image : {Img_Login, Img_Login2, Img_Login3, Img_Login4})
        image->onClick = [this](THotLabel& sender) { Img_LoginClick(sender); };
    imgFreeLogin->onClick = [this](THotLabel&) { imgFreeLoginClick(); };
    Img_Cancle->onClick = [this](THotLabel&) { DoGetPassword(); };
    Lbl_RemPass->onClick = whileEnabled([this] { Chk_RemPWord->toggle(); });
    const auto proxySettings = whileEnabled([] {
        if (const auto addresses = ZorPlugInterface::AddressServices.get())
            addresses->EnterAddressByName(QStringLiteral("代理设置"), QString());
    });
    Lbl_NetSet->onClick = proxySettings;
    Lbl_NetSet2->onClick = proxySettings;
    lblRegister->onClick = [this](THotLabel&) { lblRegisterClick(); };
    lbl2->onClick = lblRegister->onClick;
    QObject::connect(Btn_Login, &QPushButton::clicked, this, [this] { Btn_LoginClick(); });
    Timer1->SetOnTimeout([this] { Timer1Timer(); });

    for (THotLabel* image : {Img_Close, Img_Login, Img_Login2, Img_Login3, Img_Login4, Img_Cancle, imgFreeLogin})
        ConnectHover(*image);
    // This label alone keeps reacting to the pointer while the frame is disabled.
    ConnectColourHover(*Lbl_RemPass, true);
    for (THotLabel* label : {Lbl_NetSet, Lbl_NetSet2, lblRegister, lbl2})
        ConnectColourHover(*label, false);
}

void TLoginFrm::ConnectHover(THotLabel& image)
{
    const auto show = [this](THotLabel& sender, bool over) {
        if (!FEnabled)
            return;
        // Asked anew at each event, because the phone panel's mode and state change what its
        // buttons show.
        const auto look = HoverPictures(sender.objectName(), sender.Tag(), PhonePanel().Mode(), PhonePanel().State());
        if (look)
            LoadSkinPicture(sender, over ? look->over : look->left);
    };
    // Each handler holds its own copy of show, so nothing refers to this method's locals after it
    // returns.
    image.onEnter = [show](THotLabel& sender) { show(sender, true); };
    image.onLeave = [show](THotLabel& sender) { show(sender, false); };
}

void TLoginFrm::ConnectColourHover(THotLabel& label, bool whateverEnabled)
{
    const auto show = [this, whateverEnabled](THotLabel& sender, bool over) {
        if (!FEnabled && !whateverEnabled)
            return;
        if (const auto look = HoverColours(sender.objectName()))
            SetTextColour(sender, over ? look->over : look->left);
    };
    label.onEnter = [show](THotLabel& sender) { show(sender, true); };
    label.onLeave = [show](THotLabel& sender) { show(sender, false); };
}

void TLoginFrm::ShowRemembered()
{
    const TDMLogin& login = CreateDMLogin();
    Edt_UserName->setText(login.UserName());
    // The hint goes in only after the name has been set, and Text() later reads it back as no
    // name.
    if (login.UserName().isEmpty())
        userLook_->ShowHint();
    Edt_Password->setText(login.PassWord());
    Chk_RemPWord->setChecked(login.RemPass());
}

void TLoginFrm::ShowExternalButtons()
{
    for (THotLabel* image : {Img_Login2, Img_Login3, Img_Login4}) {
        image->setVisible(OtherLoginVisible(image->Tag()));
        image->setEnabled(OtherLoginEnabled(image->Tag()));
    }
}

void TLoginFrm::MakeSkin()
{
    // Without a product number, 2 is used; it has no picture of its own, so the common
    // "LoginTop.jpg" is loaded. FProductNo is not set here: with product 7, the first
    // DisplayMessage sees 7 against 0 and loads the picture again.
    LoadTopPicture(UserProductNo(2));
    LoadSkinImage(FBottomBitmap, QStringLiteral("LoginBtm.jpg"));
    LoadSkinPicture(*Img_Close, QStringLiteral("Login_CloseN.png"));
    LoadSkinPicture(*Img_UserName, QStringLiteral("Login_EditNo.jpg"));
    LoadSkinPicture(*Img_Password, QStringLiteral("Login_EditNo.jpg"));
    LoadSkinPicture(*imgFreeLogin, QStringLiteral("LoginFree.png"));
    LoadSkinPicture(*Img_Login, QStringLiteral("LoginNormal.png"));
    LoadSkinPicture(*Img_Cancle, QStringLiteral("LoginNorma02.png"));
    for (THotLabel* image : {Img_Login2, Img_Login3, Img_Login4})
        ShowExternalButtonAtRest(*image);
    rzpnlRegster->ApplySkin();
    userLook_->Show(false);
    passwordLook_->Show(false);
    for (QWidget* label : ColouredLabels())
        SetTextColour(*label, LabelColour);
    // The panel draws the two bitmaps itself, so loading them does not repaint it.
    pnl_Top->update();
}

void TLoginFrm::ShowExternalButtonAtRest(THotLabel& image)
{
    const QString tag = QString::number(image.Tag());
    LoadSkinPicture(image, image.isEnabled() ? QStringLiteral("Ktlv_LoginNormal%1.png").arg(tag)
                                             : QStringLiteral("LoginUnAvailable%1.png").arg(tag));
}

void TLoginFrm::LoadTopPicture(int productNo)
{
    const TTopPicture top = TopPicture(productNo);
    LoadSkinImage(FTopBitmap, top.file, top.fallback);
}

QList<QWidget*> TLoginFrm::ColouredLabels() const
{
    return {Lbl_RemPass, lblUser, lblPWD, lblFreeLogin, Lbl_NetSet, Lbl_NetSet2, DisplayLB, DisplayLB1, lbl2, lblRegister};
}

QList<QWidget*> TLoginFrm::ClickableControls() const
{
    QList<QWidget*> controls{Img_Close, Img_Login, Img_Login2, Img_Login3, Img_Login4, imgFreeLogin, Img_Cancle,
                             Lbl_RemPass, Lbl_NetSet, Lbl_NetSet2, lblRegister, lbl2};
    return controls + rzpnlRegster->ClickableControls();
}

void TLoginFrm::DisplayMessage(const QString& text, bool dots)
{
    // The product number may become known or change after the frame is made, so each message looks
    // again. Passing the shown number as the default makes a missing one count as no change.
    if (const int productNo = UserProductNo(FProductNo); productNo != FProductNo) {
        FProductNo = productNo;
        LoadTopPicture(productNo);
        pnl_Top->update();
    }
    DisplayLB->setText(text);
    DisplayLB->adjustSize();
    // Painted at once, so that the text is visible even if the caller goes straight on with long
    // work.
    DisplayLB->repaint();
    DisplayLB1->setVisible(dots);
    // Leaves a gap of one pixel between the text and the dots.
    DisplayLB1->move(DisplayLB->geometry().right() + 2, DisplayLB->y());
    // Clicks, keys and timers waiting in the queue run inside this call, so callers must expect
    // the frame's state to have changed when it returns.
    QCoreApplication::processEvents();
}

void TLoginFrm::SetAllButton(bool enabled)
{
    FEnabled = enabled;
    // Only the edits and the phone panel are disabled as widgets. The pictures and links merely
    // get another cursor, which leaves the external buttons' own enabled state, set by
    // ShowExternalButtons, untouched.
    for (QWidget* control : {static_cast<QWidget*>(Edt_UserName), static_cast<QWidget*>(Edt_Password),
                             static_cast<QWidget*>(rzpnlRegster)})
        control->setEnabled(enabled);
    for (QWidget* control : ClickableControls())
        control->setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (enabled)
        return;
    // Hover handlers of pictures do nothing while FEnabled is false, so a picture lit at this
    // moment would stay lit after the pointer left; the resting pictures are put back here.
    LoadSkinPicture(*Img_UserName, QStringLiteral("Login_EditNo.jpg"));
    LoadSkinPicture(*Img_Password, QStringLiteral("Login_EditNo.jpg"));
    LoadSkinPicture(*Img_Login, QStringLiteral("LoginNormal.png"));
    LoadSkinPicture(*Img_Cancle, QStringLiteral("LoginNorma02.png"));
    LoadSkinPicture(*imgFreeLogin, QStringLiteral("LoginFree.png"));
    userLook_->Show(false);
    passwordLook_->Show(false);
    rzpnlRegster->ShowAtRest();
}

// Disables the controls but never gives them back: that is up to run, which either calls
// SetAllButton(true) when its login returns or leaves it to a later event.
template <typename Run>
void TLoginFrm::RunDisabled(Run run)
{
    // A second start while a login runs (its waits let clicks through) is ignored.
    TDMLogin& login = CreateDMLogin();
    if (login.IsLoggingIn())
        return;
    SetAllButton(false);
    run(login);
}

void TLoginFrm::Btn_LoginClick()
{
    RunDisabled([this](TDMLogin& login) {
        // Text() rather than the edit's raw text, or the hint would be sent as a user name.
        login.SetUserName(userLook_->Text());
        login.SetPassWord(Edt_Password->text().trimmed());
        login.SetRemPass(Chk_RemPWord->isChecked());
        // Undoes the 1 that an earlier login without an account may have left in the data module.
        login.SetFreeUser(0);
        login.SetLoginType(AccountLoginType);
        login.Login();
        SetAllButton(true);
    });
}

void TLoginFrm::imgFreeLoginClick()
{
    if (!FEnabled)
        return;
    RunDisabled([this](TDMLogin& login) {
        // The user name and password in the data module are left as they are.
        login.SetFreeUser(1);
        login.SetLoginType(QStringLiteral("-1"));
        login.Login();
        SetAllButton(true);
    });
}

// The frame stays disabled until the external-account window closes and gives the controls back.
void TLoginFrm::ExternalLoginClick(int tag)
{
    if (!FEnabled)
        return;
    RunDisabled([tag](TDMLogin& login) { login.OtherLogin(tag); });
}

void TLoginFrm::Img_LoginClick(THotLabel& image)
{
    // The four login pictures share this handler; any but Img_Login is told apart by its tag.
    if (&image == Img_Login)
        Btn_LoginClick();
    else
        ExternalLoginClick(image.Tag());
}

void TLoginFrm::LoginClick()
{
    // The frame stays disabled during the delay until Timer1Timer enables it again.
    Timer1->Start(RememberedLoginDelayMs);
    SetAllButton(false);
}

void TLoginFrm::Timer1Timer()
{
    Timer1->Stop();
    // A login started within the delay (Enter) is the only one, and keeps the controls until it ends.
    const TDMLogin& login = CreateDMLogin();
    if (login.IsLoggingIn())
        return;
    // Needed before the choice below, since ExternalLoginClick does nothing while the frame is
    // disabled.
    SetAllButton(true);
    const int type = loginTypeNumber(login.LoginType());
    // Types up to 2 are account logins, and the external pages follow: 3, 4 and 5 open pages 1, 2
    // and 3. From 6 on nothing starts and the frame just stays enabled.
    if (type <= 2)
        Btn_LoginClick();
    else if (type <= 2 + ExternalPages)
        ExternalLoginClick(type - 2);
}

void TLoginFrm::lblRegisterClick()
{
    if (FEnabled)
        rzpnlRegster->OpenSignUp();
}

void TLoginFrm::DoGetPassword()
{
    if (FEnabled)
        rzpnlRegster->OpenReset();
}

// While the phone panel has the focus, Enter belongs to its edit, which sends the panel.
void TLoginFrm::EnterPressed()
{
    // Null when no widget of the application has the focus; Enter then starts the account login.
    const QWidget* focus = QApplication::focusWidget();
    if (focus && rzpnlRegster->isAncestorOf(focus))
        return;
    Btn_LoginClick();
}

void TLoginFrm::WindowShown()
{
    const TDMLogin& login = CreateDMLogin();
    // The focus moves only when a name is remembered without its password, the one thing left to
    // type.
    if (login.UserName().isEmpty() || !login.PassWord().isEmpty())
        return;
    Edt_Password->setFocus();
    // Set directly because the focus event that would do it arrives only once the window is
    // active.
    passwordLook_->Show(true);
}

void TLoginFrm::CloseWindow()
{
    // Queued, so the click handler of the close picture has returned before the window closes and
    // anything that closing destroys goes away.
    QMetaObject::invokeMethod(window(), &QWidget::close, Qt::QueuedConnection);
}

}  // namespace L1Login

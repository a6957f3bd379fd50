#include "ZorPlugInterface/login/LoginWindow.h"

#include "ZorPlugInterface/detail/ParamSections.h"
#include "ZorPlugInterface/login/LoginForm.h"
#include "ZorPlugInterface/login/SecretParams.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include "ZorShare100/EventTypes.h"
#include "classlib/Application.h"
#include "classlib/gui/ApplicationGui.h"
#include "palettehub/ColorThemeInterface.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainterPath>
#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <QWindow>

#include <initializer_list>

namespace ZorPlugInterface {
namespace {

constexpr QSize ClientSize(440, 324);
constexpr int CornerDiameter = 32;
// Posted to the window when it is first shown.
constexpr auto FirstShownEvent = ZorShare100::eventType(ZorShare100::ZorEvent::LoginWindowShown);

TLoginWL* currentWindow = nullptr;

// A control of the window, named as the window's code calls it.
template <typename Control, typename... Text>
Control* control(QWidget* parent, const char* name, const QRect& geometry, const Text&... text)
{
    auto* created = new Control(text..., parent);
    created->setObjectName(QLatin1String(name));
    created->setGeometry(geometry);
    return created;
}

int styleNumber()
{
    const auto params = ParamServices.get();
    if (!params)
        return 0;
    return params->GetParamValueDef(QStringLiteral("主系统"), QStringLiteral("登录界面样式"), QStringLiteral("0"))
        .trimmed()
        .toInt();
}

QRegion roundedRegion(const QRect& rect)
{
    QPainterPath path;
    path.addRoundedRect(rect, CornerDiameter / 2.0, CornerDiameter / 2.0);
    return QRegion(path.toFillPolygon().toPolygon());
}

void loadBackground(QLabel& background)
{
    const auto theme = palettehub::ColorThemeServices.get();
    const auto images = theme ? theme->GetCurImageSet() : nullptr;
    if (!images)
        return;
    try {
        images->LoadImage(QStringLiteral("LoginInForm"), background);
    } catch (const std::exception& error) {
        WriteDebug(QStringLiteral("登录窗口背景图片无法显示: ") + QString::fromUtf8(error.what()));
    }
}

}  // namespace

TLoginWL::TLoginWL()
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("登录"));
    setFont(QFont(QStringLiteral("宋体"), 12));
    setFixedSize(ClientSize);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    CreateControls();
    currentWindow = this;
    CreateDMLoginForm();
    FStyleNo = styleNumber();
}

TLoginWL::~TLoginWL()
{
    if (const auto drive = ZorLoginPlugDrive.get())
        drive->ClearFrame();
    FreeDMLoginForm();
    currentWindow = nullptr;
}

void TLoginWL::CreateControls()
{
    Img_Back = control<QLabel>(this, "Img_Back", rect());
    Img_Back->installEventFilter(this);
    DisplayLB = control<QLabel>(this, "DisplayLB", QRect(26, 304, 400, 18));
    lblUser = control<QLabel>(this, "lblUser", QRect(70, 150, 86, 24), QStringLiteral("账      号"));
    lblPWD = control<QLabel>(this, "lblPWD", QRect(70, 185, 86, 24), QStringLiteral("密      码"));
    Edt_UserName = control<QLineEdit>(this, "Edt_UserName", QRect(160, 150, 200, 24));
    Edt_Password = control<QLineEdit>(this, "Edt_Password", QRect(160, 185, 200, 24));
    Edt_Password->setEchoMode(QLineEdit::Password);
    Edt_Password->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    Chk_RemPass = control<QCheckBox>(this, "Chk_RemPass", QRect(160, 218, 120, 20));
    Chk_RemPass->setText(QStringLiteral("记住密码"));
    Chk_RemPass->setChecked(true);
    Btn_SetNet = control<QPushButton>(this, "Btn_SetNet", QRect(26, 250, 100, 30), QStringLiteral("网络设置"));
    Btn_Login = control<QPushButton>(this, "Btn_Login", QRect(160, 250, 90, 30), QStringLiteral("登录"));
    Btn_Login->setDefault(true);
    Btn_Cancel = control<QPushButton>(this, "Btn_Cancel", QRect(270, 250, 90, 30), QStringLiteral("取消"));
    connect(Btn_Login, &QPushButton::clicked, this, &QDialog::accept);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(Btn_SetNet, &QPushButton::clicked, this, [] {
        if (const auto addresses = AddressServices.get())
            addresses->EnterAddressByName(QStringLiteral("代理设置"), QString());
    });
}

void TLoginWL::PrepareCurForm()
{
    if (ZorLoginPlugDrive)
        PrepareFrame();
    else
        PrepareOwnEdits();
    ApplyStyle();
}

void TLoginWL::PrepareFrame()
{
    if (QWidget* frame = ZorLoginPlugDrive->MakeFrame()) {
        frame->setParent(this);
        frame->setGeometry(rect());
        frame->show();
    }
    Img_Back->hide();
}

void TLoginWL::PrepareOwnEdits()
{
    loadBackground(*Img_Back);
    if (const auto params = UserParamServices.get()) {
        Edt_UserName->setText(params->GetParamValue(loginSection(), QStringLiteral("用户名")));
        Edt_Password->setText(ReadSecretParam(*params, loginSection(), QStringLiteral("密码")));
        Chk_RemPass->setChecked(params->GetParamValue(loginSection(), QStringLiteral("是否记住密码")) == u"1");
    }
    DisplayMessage(QStringLiteral("等待用户登录..."), 0, 0);
}

void TLoginWL::ApplyStyle()
{
    switch (FStyleNo) {
        case 1:
            // The system draws the border and caption outside the client area,
            // so the client keeps its size.
            setWindowFlags(Qt::Dialog);
            return;
        case 2:
            break;
        case 3:
            clearMask();
            break;
        default:
            setMask(roundedRegion(rect()));
            break;
    }
    FTag = SkinDisabledTag;
}

void TLoginWL::SetAllButton(bool enabled)
{
    for (QWidget* control : std::initializer_list<QWidget*>{Btn_SetNet, Btn_Login, Btn_Cancel, Chk_RemPass})
        control->setEnabled(enabled);
}

void TLoginWL::DisplayMessage(const QString& text, std::int32_t max, std::int32_t pos)
{
    const QString shown = LoginInfoText(text, max, pos);
    if (const auto drive = ZorLoginPlugDrive.get()) {
        drive->DisplayLabel(shown);
        return;
    }
    DisplayLB->setText(shown);
    classlib::Application::processMessages();
}

void TLoginWL::AutoLogin()
{
    if (const auto drive = ZorLoginPlugDrive.get())
        drive->AutoLogin();
}

void TLoginWL::HideApplication(bool hide)
{
    if (!hide)
        return;
    if (QWidget* mainForm = classlib::Application::mainForm())
        mainForm->hide();
}

QString TLoginWL::UserNameText() const
{
    return Edt_UserName->text().trimmed();
}

QString TLoginWL::PasswordText() const
{
    return Edt_Password->text().trimmed();
}

void TLoginWL::done(int result)
{
    if (result == Accepted && !ZorLoginPlugDrive && !CloseQuery())
        return;
    QDialog::done(result);
}

bool TLoginWL::CloseQuery()
{
    const auto login = ZorLoginServices.get();
    if (!login)
        return false;
    SetAllButton(false);
    const bool canClose = login->QPLLoginCheck() && login->DownLoadFiles();
    SetAllButton(true);
    if (canClose)
        RememberOwnAccount();
    return canClose;
}

// The next login window offers the account that logged in, and its password
// (encrypted) only when the user asked for that.
void TLoginWL::RememberOwnAccount()
{
    const auto params = UserParamServices.get();
    if (!params)
        return;
    const bool rememberPassword = Chk_RemPass->isChecked();
    params->SetParamValue(loginSection(), QStringLiteral("用户名"), UserNameText(), false);
    params->SetParamValue(loginSection(), QStringLiteral("是否记住密码"), rememberPassword ? QStringLiteral("1") : QStringLiteral("0"),
                          false);
    WriteSecretParam(*params, loginSection(), QStringLiteral("密码"), rememberPassword ? PasswordText() : QString(), true);
}

void TLoginWL::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!FFirstShow)
        QCoreApplication::postEvent(this, new QEvent(FirstShownEvent));
}

bool TLoginWL::event(QEvent* event)
{
    if (event->type() == FirstShownEvent) {
        FFirstShow = true;
        WriteDebug(QStringLiteral("Login window shown"));
        return true;
    }
    return QDialog::event(event);
}

// The window is dragged by its background.
bool TLoginWL::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Img_Back && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (QWindow* window = windowHandle())
            window->startSystemMove();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

TLoginWL* LoginWL()
{
    return currentWindow;
}

}  // namespace ZorPlugInterface

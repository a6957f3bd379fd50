/*
 * Hosts the login package's frame in a frameless dialog. Construction registers the window and
 * creates the login module; PrepareCurForm then fits the window to the frame and applies the
 * configured style. Destruction lets the package clear its frame before the module is freed.
 */
#include "ZorPlugInterface/login/LoginWindow.h"

#include "ZorPlugInterface/login/LoginForm.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include "ZorShare100/EventTypes.h"
#include "classlib/Application.h"
#include "classlib/gui/ApplicationGui.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainterPath>
#include <QRegion>
#include <QScreen>

namespace ZorPlugInterface {
namespace {

// Size until a frame is inserted; PrepareFrame then replaces it with the frame's own.
constexpr QSize ClientSize(440, 324);
constexpr int CornerDiameter = 32;
// Posted to the window when it is first shown.
constexpr auto FirstShownEvent = ZorShare100::eventType(ZorShare100::ZorEvent::LoginWindowShown);

TLoginWL* currentWindow = nullptr;

// A missing or non-numeric parameter gives 0, which ApplyStyle treats as the rounded default.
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

}  // namespace

TLoginWL::TLoginWL()
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("登录"));
    setFont(QFont(QStringLiteral("宋体"), 12));
    setFixedSize(ClientSize);
    CentreOnScreen();
    // Registered before the login module is created, so that its SetWinSize can already find the
    // window.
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

void TLoginWL::PrepareCurForm()
{
    // The frame goes first: the rounded mask is cut from rect(), which must have its final size.
    PrepareFrame();
    ApplyStyle();
}

// The frame sets the window to its size through the login service when it is
// made; a frame made earlier, for the silent attempt, finds no window then.
void TLoginWL::PrepareFrame()
{
    const auto drive = ZorLoginPlugDrive.get();
    QWidget* frame = drive ? drive->MakeFrame() : nullptr;
    if (!frame)
        return;
    frame->setParent(this);
    frame->move(0, 0);
    setFixedSize(frame->size());
    // setParent hides a widget, so the frame has to be shown again explicitly.
    frame->show();
    CentreOnScreen();
}

void TLoginWL::CentreOnScreen()
{
    // With 1920 x 1040 available and a 440 x 324 window, the centres (959, 519) and (219, 161)
    // give the position (740, 358).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TLoginWL::ApplyStyle()
{
    switch (FStyleNo) {
        case 1:
            // The system draws the border and caption outside the client area,
            // so the client keeps its size.
            setWindowFlags(Qt::Dialog);
            // Leaves before the tag is set, so this style alone does not get SkinDisabledTag.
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

void TLoginWL::AutoLogin()
{
    if (const auto drive = ZorLoginPlugDrive.get())
        drive->AutoLogin();
}

void TLoginWL::HideApplication(bool hide)
{
    // False does not bring the main form back; it leaves it as it is.
    if (!hide)
        return;
    if (QWidget* mainForm = classlib::Application::mainForm())
        mainForm->hide();
}

void TLoginWL::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Posted, not sent, so it is handled after the show event has been processed. FFirstShow turns
    // true on handling, and later shows post nothing.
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

TLoginWL* LoginWL()
{
    return currentWindow;
}

}  // namespace ZorPlugInterface

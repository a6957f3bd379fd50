#include "L1Login/otherlogin/OtherLogin.h"

#include "L1Login/datamodule/LoginDM.h"
#include "L1Login/otherlogin/LoginAnswer.h"
#include "L1Login/otherlogin/OtherWindowsDisabled.h"

#include "ZorControl/general/web/PageCommands.h"
#include "ZorControl/general/web/WebBrowser.h"
#include "ZorControl/general/web/WebSafety.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include "ZorShare100/LogRedaction.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QVBoxLayout>

#include <utility>

namespace L1Login {
namespace {

constexpr Qt::WindowFlags DialogFlags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                                        Qt::WindowStaysOnTopHint;

class TOtherLoginWindowOnDemand : public IOtherLoginWindow {
public:
    void Prepare(const TOtherLoginPage& page) override { form().Prepare(page); }
    void Navigate(const QString& address, TLoginEvent onLogin, TChangeUrlEvent onChangeUrl) override
    {
        form().Navigate(address, std::move(onLogin), std::move(onChangeUrl));
    }
    void ShowAt(const QRect& geometry) override { form().ShowAt(geometry); }
    bool ShowModal() override { return form().ShowModal(); }

private:
    TfrmOtherLogin& form()
    {
        if (!form_)
            form_ = std::make_unique<TfrmOtherLogin>();
        return *form_;
    }

    std::unique_ptr<TfrmOtherLogin> form_;
};

}  // namespace

TfrmOtherLogin::TfrmOtherLogin(std::unique_ptr<ZorControl::IWebView> view)
    : QWidget(nullptr, DialogFlags), WebBrowserAdvertising(new ZorControl::TWebBrowser(this, std::move(view)))
{
    setWindowTitle(QStringLiteral("第三方登陆"));
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_QuitOnClose, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(WebBrowserAdvertising);
    resize(ClientSize);
    WebBrowserAdvertising->SetOnBeforeNavigate([this](const QUrl& url) { return BeforeNavigate(url); });
}

TfrmOtherLogin::~TfrmOtherLogin() = default;

void TfrmOtherLogin::Prepare(const TOtherLoginPage& page)
{
    FPage = page;
    setWindowTitle(page.title);
}

void TfrmOtherLogin::Navigate(const QString& address, TLoginEvent onLogin, TChangeUrlEvent onChangeUrl)
{
    WebBrowserAdvertising->Navigate(address);
    FWaiting = true;
    FResult = false;
    FOnLogin = std::move(onLogin);
    FOnChangeUrl = std::move(onChangeUrl);
}

void TfrmOtherLogin::ShowAt(const QRect& geometry)
{
    if (!FModalLoop)
        return;
    setFixedSize(geometry.size());
    setGeometry(geometry);
    show();
    raise();
    activateWindow();
}

// The window takes no size until the page or the time-out shows it; the other
// windows wait meanwhile as under any modal window.
bool TfrmOtherLogin::ShowModal()
{
    if (FModalLoop)
        return false;
    QEventLoop loop;
    FModalLoop = &loop;
    {
        const TOtherWindowsDisabled others(this);
        loop.exec(QEventLoop::DialogExec);
    }
    // A page left behind answers no more, and its scripts go with it: the
    // window is kept for the next call.
    FWaiting = false;
    hide();
    WebBrowserAdvertising->Navigate(QStringLiteral("about:blank"));
    return FResult;
}

void TfrmOtherLogin::closeEvent(QCloseEvent* event)
{
    EndModal();
    QWidget::closeEvent(event);
}

// Ends the modal call once, however the window closes; nothing commands the
// window after that.
void TfrmOtherLogin::EndModal()
{
    if (!FModalLoop)
        return;
    std::exchange(FModalLoop, nullptr)->quit();
    FormClose();
}

// The login frame gets its controls back, unless the page's login still runs:
// the window gives them back when that login ends (AfterLogin).
void TfrmOtherLogin::FormClose()
{
    const TDMLogin* login = DMLogin();
    if (!login || login->IsLoggingIn())
        return;
    if (const auto drive = ZorPlugInterface::ZorLoginPlugDrive.get())
        drive->AfterCloseSetButton(true);
}

bool TfrmOtherLogin::BeforeNavigate(const QUrl& url)
{
    const QString address = ZorControl::PageAddressText(url);
    ZorPlugInterface::WriteDebug(QStringLiteral("打开网页-->") + ZorShare100::RedactUrlSecrets(address));
    const TOtherLoginCommand command = OtherLoginCommandOf(address);
    if (command == TOtherLoginCommand::None)
        return true;
    if (!IsFromTrustedPage()) {
        ZorPlugInterface::WriteDebug(
            QStringLiteral("L1Login: a command of a page whose host is not allowed is ignored: %1 (page %2)")
                .arg(ZorShare100::RedactUrlSecrets(address),
                     ZorShare100::RedactUrlSecrets(WebBrowserAdvertising->GetUrl())));
        return false;
    }
    switch (command) {
    case TOtherLoginCommand::Login:
        if (FWaiting)
            TakeLoginAnswer(address);
        return true;
    case TOtherLoginCommand::Close:
        if (FModalLoop)
            CloseCommand();
        return false;
    case TOtherLoginCommand::Open:
        if (FModalLoop)
            OpenCommand();
        return false;
    case TOtherLoginCommand::None:
        break;
    }
    return true;
}

// The page shown in the window (not a frame inside it, not the address it
// opens) must come from the login address's host or an allowed one.
bool TfrmOtherLogin::IsFromTrustedPage() const
{
    QStringList hosts = ZorControl::ReadAllowedWebHosts();
    if (const QString loginHost = QUrl::fromUserInput(FPage.loginUrl).host(); !loginHost.isEmpty())
        hosts << loginHost;
    return ZorControl::IsAllowedWebHost(WebBrowserAdvertising->View().url(), hosts);
}

// The page answers once: the flags change first, so that an answer arriving
// while this one's login waits is ignored too.
void TfrmOtherLogin::TakeLoginAnswer(const QString& address)
{
    FWaiting = false;
    FResult = true;
    if (DMLogin())
        ChangeUrl();
    FAnswer = LoginAnswerOf(address).value_or(TOtherLoginAnswer());
    const bool modal = FModalLoop != nullptr;
    if (FOnLogin)
        FOnLogin(FAnswer);
    AfterLogin(modal && !FModalLoop);
}

// A window closed while the login ran left the frame's controls to it, and
// the login has ended now. A window the page never showed stays open, its
// time-out stopped by the answer: it shows itself, so that the user can close
// it and the modal call ends.
void TfrmOtherLogin::AfterLogin(bool closedMeanwhile)
{
    if (closedMeanwhile)
        FormClose();
    else if (FModalLoop && !isVisible())
        ShowAt(OtherLoginGeometry(FPage));
}

// A hidden window may get no close event (one that was shown before does not
// under some platforms): the modal call ends here too.
void TfrmOtherLogin::CloseCommand()
{
    ChangeUrl();
    close();
    EndModal();
}

void TfrmOtherLogin::OpenCommand()
{
    ChangeUrl();
    ShowAt(OtherLoginGeometry(FPage));
}

void TfrmOtherLogin::ChangeUrl()
{
    if (FOnChangeUrl)
        FOnChangeUrl();
}

std::shared_ptr<IOtherLoginWindow> MakeOtherLoginWindow()
{
    return std::make_shared<TOtherLoginWindowOnDemand>();
}

}  // namespace L1Login

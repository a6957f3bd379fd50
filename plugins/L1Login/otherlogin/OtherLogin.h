#pragma once

#include "L1Login/datamodule/OtherLoginWindow.h"

#include "ZorControl/general/web/WebView.h"

#include <QWidget>

#include <memory>

class QEventLoop;

namespace ZorControl {
class TWebBrowser;
}

namespace L1Login {

// The external-account login window: it shows a page of another site, opened
// modally and invisible until the page shows it (or the data module's time
// runs out). The page answers through command addresses: the login answer,
// which the window hands to the login once; closing the window; showing it at
// the page's configured size. Only a page of the configured login address's
// host, or of a host of the web allow-list, may command it. Every address the
// page opens is logged, its secrets hidden.
class TfrmOtherLogin : public QWidget, public IOtherLoginWindow {
public:
    static constexpr QSize ClientSize{570, 410};

    // view: the web view to use; MakeWebView's when none is given.
    explicit TfrmOtherLogin(std::unique_ptr<ZorControl::IWebView> view = nullptr);
    ~TfrmOtherLogin() override;

    void Prepare(const TOtherLoginPage& page) override;
    void Navigate(const QString& address, TLoginEvent onLogin, TChangeUrlEvent onChangeUrl) override;
    void ShowAt(const QRect& geometry) override;
    bool ShowModal() override;

    // A page was opened and has not answered yet.
    bool Waiting() const { return FWaiting; }
    // The page answered.
    bool Result() const { return FResult; }
    const TOtherLoginAnswer& Answer() const { return FAnswer; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool BeforeNavigate(const QUrl& url);
    bool IsFromTrustedPage() const;
    void TakeLoginAnswer(const QString& address);
    void AfterLogin(bool closedMeanwhile);
    void CloseCommand();
    void OpenCommand();
    void ChangeUrl();
    void EndModal();
    void FormClose();

    ZorControl::TWebBrowser* WebBrowserAdvertising;
    TOtherLoginPage FPage;
    TLoginEvent FOnLogin;
    TChangeUrlEvent FOnChangeUrl;
    bool FWaiting = false;
    bool FResult = false;
    TOtherLoginAnswer FAnswer;
    // The modal call's loop while it runs and the window is not closed.
    QEventLoop* FModalLoop = nullptr;
};

// The package's external-account window, made at its first use: its browser
// starts the web engine, which logins without an external account never need.
std::shared_ptr<IOtherLoginWindow> MakeOtherLoginWindow();

}  // namespace L1Login

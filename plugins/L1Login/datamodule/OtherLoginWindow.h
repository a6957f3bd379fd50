#pragma once

#include <QRect>
#include <QString>

#include <functional>
#include <memory>

namespace L1Login {

// What an external-account page hands back when the user has logged in there.
struct TOtherLoginAnswer {
    QString accessToken;
    QString nickname;
    QString loginType;
    QString uin;
    QString ticket;
};

// The window that shows an external-account login page.
class IOtherLoginWindow {
public:
    using TLoginEvent = std::function<void(const TOtherLoginAnswer& answer)>;
    using TChangeUrlEvent = std::function<void()>;

    virtual ~IOtherLoginWindow() = default;
    // Takes the caption and stays invisible (no size) until ShowAt.
    virtual void Prepare(const QString& title) = 0;
    // Opens the address, waiting for an answer with none yet; onLogin runs when
    // the page answers, onChangeUrl when the page shows the window itself.
    virtual void Navigate(const QString& address, TLoginEvent onLogin, TChangeUrlEvent onChangeUrl) = 0;
    virtual void ShowAt(const QRect& geometry) = 0;
    // Shows the window modally; true when the page delivered a login answer.
    virtual bool ShowModal() = 0;
};

// The stand-in until the external-account window exists: it logs the address
// (its secrets hidden) and closes at once without an answer, giving the login
// frame its controls back.
std::shared_ptr<IOtherLoginWindow> MakeLoggingOtherLoginWindow();

}  // namespace L1Login

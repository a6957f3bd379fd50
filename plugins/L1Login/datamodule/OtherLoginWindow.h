#pragma once

#include "L1Login/datamodule/LoginFiles.h"

#include <QRect>
#include <QString>

#include <functional>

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
    // Takes the page's title as caption, its size for when the page shows the
    // window and its address's host as one whose pages may command the
    // window; stays invisible until shown.
    virtual void Prepare(const TOtherLoginPage& page) = 0;
    // Opens the address, waiting for an answer with none yet; onLogin runs when
    // the page answers, onChangeUrl when the page shows or closes the window
    // itself.
    virtual void Navigate(const QString& address, TLoginEvent onLogin, TChangeUrlEvent onChangeUrl) = 0;
    // Shows the window at the geometry while its modal call runs.
    virtual void ShowAt(const QRect& geometry) = 0;
    // Opens the window modally, invisible until shown; true when the page
    // delivered a login answer.
    virtual bool ShowModal() = 0;
};

// Where the window of the page shows: the page's size, centred on the desktop.
QRect OtherLoginGeometry(const TOtherLoginPage& page);

}  // namespace L1Login

#pragma once

#include "qpl_export.h"

#include "qpl/Component.h"
#include "qpl/ComponentLink.h"
#include "qpl/CreatorThread.h"
#include "qpl/FieldSet.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <mutex>

namespace qpl {

// The login and logout messages (service "LOGIN", message APPMessageID, type
// "Logon") on the connection's own channel. The answer to Login, and a logout
// the server pushes (the account was logged in elsewhere), raise their events
// on the thread that created the component, which must process events.
class QPL_EXPORT TQPLLogin : public TQPLCComponent {
public:
    using TAuthBackEvent = std::function<void(TQPLCComponent* sender, const TDMessage& msg)>;
    using TLogoutEvent = std::function<void(TQPLCComponent* sender)>;

    TQPLLogin();
    ~TQPLLogin() override;

    // password and machineDigest as the request carries them (digests, or a ticket).
    void Login(const QString& userName, const QString& password, bool isFreeUser, const QString& version,
               const QString& machineDigest);
    void Logout();
    // The user name of the last Login; empty after Logout.
    QString GetUserName() const;

    void SetQPLOnAuthBackEven(TAuthBackEvent handler) { onAuthBack_ = std::move(handler); }
    void SetQPLOnLogoutEven(TLogoutEvent handler) { onLogout_ = std::move(handler); }

    int GetIsFreeUser() const { return isFreeUser_; }
    void SetIsFreeUser(int value) { isFreeUser_ = value; }
    const QString& GetInstallVer() const { return installVer_; }
    void SetInstallVer(const QString& version) { installVer_ = version; }

private:
    void receive(Frame frame);
    void send(TDMessage fields);

    int isFreeUser_ = 0;
    QString installVer_;
    TAuthBackEvent onAuthBack_;
    TLogoutEvent onLogout_;
    mutable std::mutex mutex_;
    QString userName_;
    std::uint64_t loginSequence_ = 0;
    CreatorThread events_;
    ComponentLink link_;  // last: goes first, before anything its handlers use
};

}  // namespace qpl

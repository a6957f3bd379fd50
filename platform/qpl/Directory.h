#pragma once

#include "qpl_export.h"

#include "qpl/AccountRequest.h"
#include "qpl/Component.h"
#include "qpl/ComponentLink.h"

#include <QList>
#include <QString>

#include <mutex>

namespace qpl {

struct TQPLUrl {
    QString Name;
    QString Url;
    bool operator==(const TQPLUrl&) const = default;
};

// The account-services component. It asks the directory service (service
// "DIRSVC", message 1) for the base addresses of a URL type and keeps those it
// gets back; a failed or unanswered request (LogonTimeout seconds) keeps the
// addresses it had and is logged. GetPassword asks the account service
// (message APPMessageID, set by the caller) for a new password by SMS; its
// answer, with "ErrCode" and "ErrMsg" when the server gave them, raises
// QPLOnRegBackEven on the thread that created the component.
class QPL_EXPORT TQPLOthers : public TQPLCComponent {
public:
    using TRegBackEvent = AccountRequest::TAnswerEvent;

    TQPLOthers();
    ~TQPLOthers() override;

    // Returns at once.
    void SetUrlTypeAsyn(const QString& dirServerName, const QString& urlType);
    QList<TQPLUrl> GetUrls() const;
    // The address of that name; empty when the service gave none.
    QString GetUrl(const QString& name) const;

    // Returns at once. The mode is the framework's (callers pass 10); the
    // account service needs only the phone number.
    void GetPassword(const QString& phone, int mode);
    void SetQPLOnRegBackEven(TRegBackEvent handler) { passwordRequest_.setOnAnswer(std::move(handler)); }

    int GetLogonTimeout() const { return logonTimeout_; }
    void SetLogonTimeout(int seconds) { logonTimeout_ = seconds; }

private:
    void receive(const Frame& frame);

    int logonTimeout_ = 10;
    mutable std::mutex mutex_;
    QList<TQPLUrl> urls_;
    AccountRequest passwordRequest_;
    ComponentLink link_;  // last: goes first, before anything its handlers use
};

}  // namespace qpl

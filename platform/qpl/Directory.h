#pragma once

#include "qpl_export.h"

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

// The directory-service component: asks the directory service (service
// "DIRSVC", message 1) for the base addresses of a URL type and keeps those it
// gets back. A failed or unanswered request (LogonTimeout seconds) keeps the
// addresses it had and is logged.
class QPL_EXPORT TQPLOthers : public TQPLCComponent {
public:
    TQPLOthers();
    ~TQPLOthers() override;

    // Returns at once.
    void SetUrlTypeAsyn(const QString& dirServerName, const QString& urlType);
    QList<TQPLUrl> GetUrls() const;
    // The address of that name; empty when the service gave none.
    QString GetUrl(const QString& name) const;

    int GetLogonTimeout() const { return logonTimeout_; }
    void SetLogonTimeout(int seconds) { logonTimeout_ = seconds; }

private:
    void receive(const Frame& frame);

    int logonTimeout_ = 10;
    mutable std::mutex mutex_;
    QList<TQPLUrl> urls_;
    ComponentLink link_;  // last: goes first, before anything its handlers use
};

}  // namespace qpl

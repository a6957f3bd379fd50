#pragma once

#include "ZorControl_export.h"

#include "classlib/DelphiFormat.h"

#include <QHash>
#include <QList>
#include <QObject>
#include "ZorControl/general/events/Events.h"

#include <functional>
#include <initializer_list>

// What every unit of the data-model framework shares: its error routine and two
// small notification helpers. The names WriteError and TCallBackEvent are taken
// by the grids' helpers too, hence the namespace of their own.
namespace ZorControl::DMCommon {

// Formats the text ("%s", "%d", ... as the class library's Format) and writes it
// as one debug line; raises nothing. A format that does not fit its arguments
// writes the bare format.
ZORCONTROL_EXPORT void WriteError(const char* format, std::initializer_list<classlib::FormatArg> args = {});

// The kind of call back a server hands to its clients.
using TCallBackEvent = std::function<void(int callBackType)>;

}  // namespace ZorControl::DMCommon

namespace ZorControl {

using TFreeNotificationEvent = std::function<void(QObject* component)>;

// Tells its handler when a watched component is destroyed.
class ZORCONTROL_EXPORT TFreeNotification : public QObject {
public:
    explicit TFreeNotification(QObject* owner = nullptr) : QObject(owner) {}

    void Add(QObject* component);
    void Remove(QObject* component);

    TFreeNotificationEvent OnFreeNotification;

private:
    QHash<QObject*, QMetaObject::Connection> watches_;
};

class TCallBackClient;

// Calls back its clients in the order they joined. A destroyed client leaves
// by itself. Main thread only.
class ZORCONTROL_EXPORT TCallBackServer : public QObject {
public:
    explicit TCallBackServer(QObject* owner = nullptr) : QObject(owner) {}
    ~TCallBackServer() override;

    // The client's index; a client already present is not added again.
    int Add(TCallBackClient* client);
    void Remove(TCallBackClient* client);
    void DoCallBack(int callBackType);
    int GetCount() const { return int(clients_.size()); }

private:
    QList<TCallBackClient*> clients_;
};

class ZORCONTROL_EXPORT TCallBackClient : public QObject {
public:
    explicit TCallBackClient(QObject* owner = nullptr) : QObject(owner) {}
    ~TCallBackClient() override;

    TCallBackServer* GetServer() const { return server_; }
    // Leaves the old server and joins the new one.
    void SetServer(TCallBackServer* server);

    DMCommon::TCallBackEvent OnCallBack;

private:
    friend class TCallBackServer;
    TCallBackServer* server_ = nullptr;
};

}  // namespace ZorControl

/*
 * Writes the data model's error reports and keeps links between objects valid when one of them
 * goes away. TFreeNotification turns the destruction of a watched object into an event. A callback
 * server and its clients point at each other, and both destructors undo that link, so either side
 * may go first.
 */
#include "ZorControl/general/datamodel/detail/DMCommon.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <QLoggingCategory>

namespace ZorControl::DMCommon {

namespace {
Q_LOGGING_CATEGORY(dataModelLog, "zor.control.datamodel")
}

void WriteError(const char* format, std::initializer_list<classlib::FormatArg> args)
{
    QString text;
    try {
        text = classlib::format(QString::fromUtf8(format), args);
    } catch (const classlib::ConvertError&) {
        // A template that does not fit its arguments is still reported, as its raw text.
        text = QString::fromUtf8(format);
    }
    // The debugger output of the design is the framework's logging category.
    qCDebug(dataModelLog).noquote() << text;
    ZorPlugInterface::WriteDebug(text);
}

}  // namespace ZorControl::DMCommon

namespace ZorControl {

void TFreeNotification::Add(QObject* component)
{
    if (!component || watches_.contains(component))
        return;
    // The watch is dropped before the event fires, so a handler finds the object already
    // forgotten. By then the object is in its QObject destructor and only its address is of use.
    watches_.insert(component, connect(component, &QObject::destroyed, this, [this](QObject* gone) {
                        watches_.remove(gone);
                        fireEvent(OnFreeNotification, gone);
                    }));
}

void TFreeNotification::Remove(QObject* component)
{
    disconnect(watches_.take(component));
}

TCallBackServer::~TCallBackServer()
{
    // Clears the pointer directly: SetServer() would change clients_ during the loop.
    for (TCallBackClient* client : std::as_const(clients_))
        client->server_ = nullptr;
}

int TCallBackServer::Add(TCallBackClient* client)
{
    const auto index = clients_.indexOf(client);
    if (index >= 0)
        return int(index);
    clients_.append(client);
    return int(clients_.size() - 1);
}

void TCallBackServer::Remove(TCallBackClient* client)
{
    clients_.removeAll(client);
}

void TCallBackServer::DoCallBack(int callBackType)
{
    // A handler may make clients leave or join.
    const auto clients = clients_;
    // The loop runs over the copy but checks the live list, so a client that left during this
    // round is skipped and one that joined waits for the next.
    for (TCallBackClient* client : clients)
        if (clients_.contains(client))
            fireEvent(client->OnCallBack, callBackType);
}

TCallBackClient::~TCallBackClient()
{
    SetServer(nullptr);
}

void TCallBackClient::SetServer(TCallBackServer* server)
{
    if (server_)
        server_->Remove(this);
    server_ = server;
    if (server_)
        server_->Add(this);
}

}  // namespace ZorControl

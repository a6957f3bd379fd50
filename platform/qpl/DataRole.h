#pragma once

#include "qpl_export.h"

#include "qpl/Component.h"
#include "qpl/ComponentLink.h"
#include "qpl/FieldSet.h"

#include <QString>

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

namespace qpl {

class Dispatcher;

// One server message. SendCommand hands its parameter text to the parameter
// event, which writes the request fields; the request goes to the service
// SVCNameValue with the message id APPMessageID and the type name
// AppMessageTypeName, on the role's own channel. Replies and publications of
// that channel come back through the end-of-update event.
//
// Both events run on the dispatcher of the role's thread group (BPThreadName;
// roles with the same name share one, unnamed roles the default one), so the
// replies of one role are handled one after the other, in order. A request
// unanswered after SVCTimeOut seconds (0: no limit) is dropped and logged.
//
// A request whose fields hold "CommandType" is a subscription command: 0 adds
// the entries of its sequences, 1 removes them, unless every command of the
// role subscribes (SetCommandsSubscribe); Unsubscribe clears the role's
// subscription. Active subscriptions are sent again after a reconnect, and a
// subscription command left unanswered is sent again after a pause that grows
// with every try, until a try is answered or the subscription ends.
class QPL_EXPORT TQPLAsynDataDownRole : public TQPLCComponent {
public:
    // Fills msg from params; handled (or an exception) means nothing is sent.
    using TAPPParamEvent = std::function<void(TDMessage& msg, const QString& params, bool& handled)>;
    using TEndDataUpdateEvent = std::function<void(TQPLCComponent* sender, const TDMessage& msg)>;

    TQPLAsynDataDownRole();
    ~TQPLAsynDataDownRole() override;

    // Returns at once, from any thread; the wait flag is the framework's and
    // callers pass false.
    void SendCommand(const QString& params, bool wait = false);
    // Ends the role's subscription; the argument is the framework's and callers pass 0.
    // A role that has sent nothing since it was created or last unsubscribed
    // holds no subscription, and sends nothing.
    void Unsubscribe(int mode);
    // A stopped role drops the commands sent to it; its subscriptions, their
    // publications and Unsubscribe go on.
    void SetStopped(bool value) { stopped_ = value; }
    bool GetStopped() const { return stopped_; }

    void SetOnAPPParamEvent(TAPPParamEvent handler) { onAppParam_ = std::move(handler); }
    void SetOnEndDataUpdate(TEndDataUpdateEvent handler) { onEndDataUpdate_ = std::move(handler); }
    bool HasOnEndDataUpdate() const { return static_cast<bool>(onEndDataUpdate_); }

    const QString& GetSVCName() const { return svcName_; }
    void SetSVCName(const QString& name) { svcName_ = name; }
    const QString& GetSVCNameValue() const { return service_; }
    void SetSVCNameValue(const QString& service) { service_ = service; }
    int GetSVCTimeOut() const { return timeoutSeconds_; }
    void SetSVCTimeOut(int seconds) { timeoutSeconds_ = seconds; }
    const QString& GetAPPMessageType() const { return appMessageType_; }
    void SetAPPMessageType(const QString& type) { appMessageType_ = type; }
    const QString& GetAppMessageTypeName() const { return typeName_; }
    void SetAppMessageTypeName(const QString& name) { typeName_ = name; }
    int GetSVCMessageID() const { return svcMessageId_; }
    void SetSVCMessageID(int id) { svcMessageId_ = id; }
    bool GetIsUnsubscribe() const { return isUnsubscribe_; }
    void SetIsUnsubscribe(bool value) { isUnsubscribe_ = value; }
    const QString& GetBPThreadName() const { return threadName_; }
    void SetBPThreadName(const QString& name);
    // For a message whose command types mean something of their own and all
    // subscribe: the role's commands are kept as subscriptions whatever their
    // "CommandType".
    bool GetCommandsSubscribe() const { return commandsSubscribe_; }
    void SetCommandsSubscribe(bool value) { commandsSubscribe_ = value; }

protected:
    // The event hooks; by default they raise the events.
    virtual void DoAppParamEvent(TDMessage& msg, const QString& params, bool& handled);
    virtual void DoEndDataUpdate(TQPLCComponent* sender, const TDMessage& msg);
    // A subclass that overrides the hooks calls this first in its destructor,
    // so that no hook runs while it is being destroyed.
    void StopEvents();

private:
    void buildAndSend(const QString& params);
    void receive(Frame frame);
    void handleInbox();
    Frame frameOf(FrameKind kind, TDMessage fields) const;
    QString owner() const;

    QString svcName_;
    QString service_;
    int timeoutSeconds_ = 10;
    QString appMessageType_;
    QString typeName_;
    int svcMessageId_ = 0;
    bool isUnsubscribe_ = false;
    std::atomic<bool> commandsSubscribe_ = false;
    std::atomic<bool> stopped_ = false;
    // Whether a request went out since the last Unsubscribe; the dispatcher's
    // tasks read and write it, and a change of thread group may move them.
    std::atomic<bool> sentSinceUnsubscribe_ = false;
    QString threadName_;
    Dispatcher* dispatcher_;
    TAPPParamEvent onAppParam_;
    TEndDataUpdateEvent onEndDataUpdate_;
    // Messages waiting for the dispatcher. One task handles all that wait,
    // and messages that come meanwhile post no other, so a burst costs the
    // dispatcher's thread few wake-ups instead of one per message.
    std::mutex inboxMutex_;
    std::vector<TDMessage> inbox_;
    bool inboxPosted_ = false;  // a handleInbox is to run, or running
    ComponentLink link_;  // last: goes first, before anything its handlers use
};

}  // namespace qpl

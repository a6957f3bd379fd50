#include "qpl/DataRole.h"

#include "qpl/Framework.h"
#include "qpl/Subscriptions.h"

#include <utility>

namespace qpl {

TQPLAsynDataDownRole::TQPLAsynDataDownRole()
    : dispatcher_(&Framework::instance().dispatchers().group(QString())),
      link_(ComponentLink::newChannel(), [this](Frame frame) { receive(std::move(frame)); }, nullptr)
{
}

TQPLAsynDataDownRole::~TQPLAsynDataDownRole()
{
    StopEvents();
}

void TQPLAsynDataDownRole::StopEvents()
{
    link_.detach();
}

void TQPLAsynDataDownRole::SetBPThreadName(const QString& name)
{
    threadName_ = name;
    dispatcher_ = &Framework::instance().dispatchers().group(name);
}

void TQPLAsynDataDownRole::SendCommand(const QString& params, bool /*wait*/)
{
    if (stopped_)
        return;
    link_.post(*dispatcher_, [this, params] { buildAndSend(params); });
}

void TQPLAsynDataDownRole::Unsubscribe(int /*mode*/)
{
    // Through the dispatcher, so that it follows the commands sent before it.
    link_.post(*dispatcher_, [this] {
        if (sentSinceUnsubscribe_.exchange(false))
            link_.send(frameOf(FrameKind::Unsubscribe, {}), 0, owner());
    });
}

void TQPLAsynDataDownRole::buildAndSend(const QString& params)
{
    TDMessage msg;
    bool handled = false;
    const bool filled = runLogged(Framework::instance().log(), owner() + QStringLiteral(" parameter event"),
                                  [&] { DoAppParamEvent(msg, params, handled); });
    if (!filled || handled)
        return;
    std::optional<std::uint32_t> bookedCommand;
    if (commandsSubscribe_)
        bookedCommand = static_cast<std::uint32_t>(SubscriptionCommand::AddItems);
    sentSinceUnsubscribe_ = true;
    link_.send(frameOf(FrameKind::Request, std::move(msg)), timeoutSeconds_ * 1000, owner(), bookedCommand);
}

// Waking the dispatcher costs more than handling a message: a task takes
// every message waiting, and messages that come meanwhile post no other.
// What came meanwhile is taken by a task posted after the batch, so that a
// role under a steady stream takes turns with the other tasks of its thread.
void TQPLAsynDataDownRole::receive(Frame frame)
{
    {
        std::lock_guard lock(inboxMutex_);
        inbox_.push_back(std::move(frame.fields));
        if (std::exchange(inboxPosted_, true))
            return;
    }
    link_.post(*dispatcher_, [this] { handleInbox(); });
}

void TQPLAsynDataDownRole::handleInbox()
{
    std::vector<TDMessage> messages;
    {
        std::lock_guard lock(inboxMutex_);
        messages.swap(inbox_);
    }
    const QString event = owner() + QStringLiteral(" end-of-update event");
    for (const TDMessage& msg : messages)
        runLogged(Framework::instance().log(), event, [&] { DoEndDataUpdate(this, msg); });
    {
        std::lock_guard lock(inboxMutex_);
        if (inbox_.empty()) {
            inboxPosted_ = false;
            return;
        }
    }
    link_.post(*dispatcher_, [this] { handleInbox(); });
}

Frame TQPLAsynDataDownRole::frameOf(FrameKind kind, TDMessage fields) const
{
    return Frame{kind, 0, 0, service_, static_cast<std::uint32_t>(GetAPPMessageID()), typeName_, std::move(fields)};
}

QString TQPLAsynDataDownRole::owner() const
{
    return GetComponentName().isEmpty() ? typeName_ : GetComponentName();
}

void TQPLAsynDataDownRole::DoAppParamEvent(TDMessage& msg, const QString& params, bool& handled)
{
    if (onAppParam_)
        onAppParam_(msg, params, handled);
}

void TQPLAsynDataDownRole::DoEndDataUpdate(TQPLCComponent* sender, const TDMessage& msg)
{
    if (onEndDataUpdate_)
        onEndDataUpdate_(sender, msg);
}

}  // namespace qpl

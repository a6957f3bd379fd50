#pragma once

#include "dataserver_export.h"

#include "DataServer/MessageKey.h"

#include "qpl/Wire.h"

#include <QHash>
#include <QStringList>

#include <functional>
#include <optional>

namespace dataserver {

class Session;

// Sends a reply that a handler put off. It may be called on any thread, once,
// while the server lives (a service that keeps workers waits for them before it
// goes); the reply goes out on the server's thread, and nowhere when the
// connection has gone meanwhile.
using DeferredReply = std::function<void(qpl::TDFieldSet fields)>;

// A request as a handler sees it. A request whose fields hold "CommandType" is
// a subscription command of its channel: the handler names the items it is
// about, and once the handler has answered without error, command type 0 adds
// them to the channel's set and 1 removes them.
class DATASERVER_EXPORT Request {
public:
    explicit Request(const qpl::Frame& frame, std::function<DeferredReply(const Request&)> deferrer = {})
        : frame_(frame), deferrer_(std::move(deferrer))
    {
    }

    const qpl::Frame& frame() const { return frame_; }
    const qpl::TDFieldSet& fields() const { return frame_.fields; }
    bool isSubscriptionCommand() const { return frame_.fields.IsHasField(QStringLiteral("CommandType")); }

    void nameItems(QStringList itemKeys) { items_ = std::move(itemKeys); }
    const QStringList& namedItems() const { return items_; }
    // For a message whose "CommandType" values mean something of their own:
    // the command type (0 add, 1 remove) to apply to the channel instead.
    void applyAsCommand(std::uint32_t commandType) { appliedCommand_ = commandType; }
    std::uint32_t appliedCommand() const
    {
        return appliedCommand_.value_or(frame_.fields.GetUInt32(QStringLiteral("CommandType")));
    }

    // For a handler whose work must not hold up the server's thread: what it
    // returns is not sent, the function returned here sends the reply later.
    // The session's following requests wait until then. A subscription
    // command names its items first: added items join the channel at once and
    // leave it again when the reply is an error; removed ones leave it when
    // the reply goes out without error.
    DeferredReply defer()
    {
        DeferredReply reply = deferrer_(*this);  // may refuse the request first
        deferred_ = true;
        return reply;
    }
    bool isDeferred() const { return deferred_; }

private:
    const qpl::Frame& frame_;
    std::function<DeferredReply(const Request&)> deferrer_;
    QStringList items_;
    std::optional<std::uint32_t> appliedCommand_;
    bool deferred_ = false;
};

// Answers one kind of request with the reply's fields, or defers the reply.
// Replies carry "ErrCode" (0 = success) unless the message fixes other fields;
// a handler refuses a request with refuse() (ResultCode.h), and may throw
// qpl::FieldError for a request that lacks a field it needs.
using Handler = std::function<qpl::TDFieldSet(Session& session, Request& request)>;

// What make, a handler or the work of a deferred reply, answers; for what it
// throws the error reply: a Refusal's, 400 for a qpl::FieldError, 500 for
// anything else, described in failure. The one place a refusal is caught.
DATASERVER_EXPORT qpl::TDFieldSet answerOf(const std::function<qpl::TDFieldSet()>& make, QString* failure = nullptr);

enum class Access {
    LoggedIn,  // sessions that have not logged in are answered 401
    Anyone,
};

// The server's handlers by service and message id. Services register theirs
// when they are set up; registering a key again replaces its handler.
class DATASERVER_EXPORT HandlerRegistry {
public:
    struct Entry {
        Handler handler;
        Access access = Access::LoggedIn;
    };

    void registerHandler(const MessageKey& key, Handler handler, Access access = Access::LoggedIn);
    const Entry* find(const MessageKey& key) const;

private:
    QHash<MessageKey, Entry> entries_;
};

}  // namespace dataserver

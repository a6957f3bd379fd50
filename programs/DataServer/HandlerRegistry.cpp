/*
 * Turns what a handler throws into an error reply, and keeps the handlers in a table that is
 * searched by message key.
 */
#include "DataServer/HandlerRegistry.h"

#include "DataServer/ResultCode.h"

namespace dataserver {

qpl::TDFieldSet answerOf(const std::function<qpl::TDFieldSet()>& make, QString* failure)
{
    try {
        return make();
    } catch (const Refusal& refusal) {
        qpl::TDFieldSet reply = errorReply(refusal.code, refusal.message);
        // The refusal's own details follow the fields of the error reply.
        for (int i = 0; i < refusal.details.FieldCount(); ++i)
            reply.addFieldOf(refusal.details, i);
        return reply;
    } catch (const qpl::FieldError& e) {
        return errorReply(ResultCode::BadRequest, QStringLiteral("bad request: %1").arg(QString::fromUtf8(e.what())));
    } catch (const std::exception& e) {
        // Only this branch writes failure, so a caller can tell a server error from a refused or
        // malformed request.
        const QString what = QString::fromUtf8(e.what());
        if (failure)
            *failure = what;
        return errorReply(ResultCode::ServerError, QStringLiteral("server error: %1").arg(what));
    }
}

void HandlerRegistry::registerHandler(const MessageKey& key, Handler handler, Access access)
{
    entries_.insert(key, Entry{std::move(handler), access});
}

const HandlerRegistry::Entry* HandlerRegistry::find(const MessageKey& key) const
{
    // The result points into the table, so it must not be kept across a later registration.
    const auto found = entries_.constFind(key);
    return found == entries_.constEnd() ? nullptr : &*found;
}

}  // namespace dataserver

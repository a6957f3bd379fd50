/*
 * Keeps the faults a test has set and hands them out when asked, applying none itself. Reply
 * faults are kept by message key, and setting a key again replaces its earlier value; the frame
 * limit and the login code are single values.
 */
#include "DataServer/FaultInjection.h"

namespace dataserver {

void FaultInjection::setErrorReply(const MessageKey& key, ErrorReply reply)
{
    errorReplies_.insert(key, std::move(reply));
}

void FaultInjection::setMissingFields(const MessageKey& key, QStringList fieldNames)
{
    missingFields_.insert(key, std::move(fieldNames));
}

void FaultInjection::setReplyDelay(const MessageKey& key, std::chrono::milliseconds delay)
{
    delays_.insert(key, delay);
}

void FaultInjection::setDropAfterFrames(int frames)
{
    // A negative count becomes 0, which turns the drop off.
    dropAfterFrames_ = std::max(frames, 0);
}

void FaultInjection::setRefuseLogins(std::uint32_t resultCode)
{
    refuseLogins_ = resultCode;
}

void FaultInjection::clear()
{
    *this = FaultInjection();
}

std::optional<ErrorReply> FaultInjection::errorReply(const MessageKey& key) const
{
    // The empty optional tells an unset key from a set reply whose code is 0.
    const auto found = errorReplies_.constFind(key);
    if (found == errorReplies_.constEnd())
        return std::nullopt;
    return *found;
}

QStringList FaultInjection::missingFields(const MessageKey& key) const
{
    return missingFields_.value(key);
}

std::chrono::milliseconds FaultInjection::replyDelay(const MessageKey& key) const
{
    return delays_.value(key, std::chrono::milliseconds(0));
}

}  // namespace dataserver

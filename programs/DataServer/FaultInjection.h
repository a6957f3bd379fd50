#pragma once

#include "dataserver_export.h"

#include "DataServer/MessageKey.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdint>
#include <optional>

// Ways for tests to make the server fail on purpose, per service and message
// id: an error reply instead of the handler's, reply fields left out, a reply
// held back; and per connection: dropped after a number of frames. Logins may
// be refused with a result code.
namespace dataserver {

struct ErrorReply {
    std::uint32_t code = 0;
    QString message;
    bool operator==(const ErrorReply&) const = default;
};

class DATASERVER_EXPORT FaultInjection {
public:
    void setErrorReply(const MessageKey& key, ErrorReply reply);
    void setMissingFields(const MessageKey& key, QStringList fieldNames);
    void setReplyDelay(const MessageKey& key, std::chrono::milliseconds delay);
    // A connection is closed, unanswered, when its n-th frame arrives; 0 never.
    void setDropAfterFrames(int frames);
    // Logins are answered with this result code; 0 accepts them.
    void setRefuseLogins(std::uint32_t resultCode);
    void clear();

    std::optional<ErrorReply> errorReply(const MessageKey& key) const;
    QStringList missingFields(const MessageKey& key) const;
    std::chrono::milliseconds replyDelay(const MessageKey& key) const;
    int dropAfterFrames() const { return dropAfterFrames_; }
    std::uint32_t refuseLogins() const { return refuseLogins_; }

private:
    QHash<MessageKey, ErrorReply> errorReplies_;
    QHash<MessageKey, QStringList> missingFields_;
    QHash<MessageKey, std::chrono::milliseconds> delays_;
    int dropAfterFrames_ = 0;
    std::uint32_t refuseLogins_ = 0;
};

}  // namespace dataserver

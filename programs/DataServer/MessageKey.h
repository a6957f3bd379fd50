#pragma once

#include <QHashFunctions>
#include <QString>

#include <cstdint>

namespace dataserver {

// What a request asks for: a service name and a message id.
struct MessageKey {
    QString service;
    std::uint32_t messageId = 0;

    bool operator==(const MessageKey&) const = default;
    QString text() const { return service + u'/' + QString::number(messageId); }
};

inline size_t qHash(const MessageKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.service, key.messageId);
}

}  // namespace dataserver

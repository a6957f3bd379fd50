#pragma once

#include "dataserver_export.h"

#include "DataServer/MessageKey.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace dataserver {

// One subscribed channel of one session.
struct ChannelKey {
    std::uint64_t session = 0;
    std::uint32_t channel = 0;
    bool operator==(const ChannelKey&) const = default;
};

inline size_t qHash(const ChannelKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.session, key.channel);
}

// Where a publication goes, and the message type name its channel asked with.
struct PublishTarget {
    ChannelKey channel;
    QString typeName;
};

// The items each (session, channel) is subscribed to, with the service,
// message id and type name of its subscription, and the reverse index that
// finds the channels of a published item. A channel holds at most a given
// number of items, and the channels of one session together another.
class DATASERVER_EXPORT Subscriptions {
public:
    Subscriptions(int mostItemsPerChannel, int mostItemsPerSession)
        : mostItemsPerChannel_(mostItemsPerChannel), mostItemsPerSession_(mostItemsPerSession)
    {
    }

    // A channel subscribed before to another service or message id starts
    // afresh. False, adding none, when the channel or its session would hold
    // more items than allowed.
    bool add(const ChannelKey& channel, const MessageKey& message, const QString& typeName, const QStringList& items);
    int mostItemsPerChannel() const { return mostItemsPerChannel_; }
    int mostItemsPerSession() const { return mostItemsPerSession_; }
    void remove(const ChannelKey& channel, const QStringList& items);
    void clearChannel(const ChannelKey& channel);
    void clearSession(std::uint64_t session);

    std::vector<PublishTarget> targets(const MessageKey& message, const QString& item) const;
    QStringList items(const ChannelKey& channel) const;
    bool holds(const ChannelKey& channel, const MessageKey& message, const QString& item) const;
    // The items one session holds of a message, over all its channels.
    qsizetype itemCount(std::uint64_t session, const MessageKey& message) const;
    // The items of every session's channels together.
    qsizetype totalItemCount() const;

private:
    struct ChannelSet {
        MessageKey message;
        QString typeName;
        QSet<QString> items;
    };
    struct ItemKey {
        MessageKey message;
        QString item;
        bool operator==(const ItemKey&) const = default;
    };
    friend size_t qHash(const ItemKey& key, size_t seed) { return qHashMulti(seed, key.message, key.item); }

    void unindex(const ChannelKey& channel, const MessageKey& message, const QString& item);

    int mostItemsPerChannel_;
    int mostItemsPerSession_;
    QHash<ChannelKey, ChannelSet> channels_;
    // The items of each session's channels, counted together.
    QHash<std::uint64_t, qsizetype> sessionItems_;
    QHash<ItemKey, QSet<ChannelKey>> index_;
};

}  // namespace dataserver

#pragma once

#include "dataserver_export.h"

#include "DataServer/Subscriptions.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace dataserver {

// Which named securities of each channel hold a pushed item that several of
// them share (the industry of several named stocks), so that the item leaves
// the channel only with the last of them. What a channel no longer holds,
// because it was cleared or its subscription refused, is forgotten.
class DATASERVER_EXPORT SharedItemHolders {
public:
    struct Holding {
        QString item;
        qint32 holder = 0;  // the named security's code number
    };
    // Whether the channel holds the item now.
    using Holds = std::function<bool(const ChannelKey& channel, const QString& item)>;

    // Records holders that a command adds, once the channel took their items:
    // an add refused for want of room holds nothing.
    void hold(const ChannelKey& channel, const std::vector<Holding>& holdings, const Holds& holds);
    // Takes holders away; returns the items left without any, which leave the channel.
    QStringList release(const ChannelKey& channel, const std::vector<Holding>& holdings);
    // Forgets the items channels no longer hold.
    void prune(const Holds& holds);

private:
    QHash<ChannelKey, QHash<QString, QSet<qint32>>> holders_;
};

}  // namespace dataserver

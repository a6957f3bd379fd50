#pragma once

#include "dataserver_export.h"

#include "DataServer/MessageKey.h"
#include "DataServer/SharedCap.h"
#include "DataServer/Subscriptions.h"

#include "qpl/FieldSet.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

namespace dataserver {

class DataServer;
struct MarketMoment;

// The subscribed items of one message whose answer the server makes again
// each push round: an item is published when its answer differs from what its
// subscribers were last sent, and forgotten once nobody holds it. Runs on the
// server's thread.
class DATASERVER_EXPORT PushedItems {
public:
    // The item's answer at a moment; nothing when there is none to publish.
    using Maker = std::function<std::optional<qpl::TDFieldSet>(const MarketMoment& moment)>;

    // Items kept at once, over all clients and for each.
    static constexpr SharedCap cap{50'000, 20'000, 1'000};

    // The server must outlive the items.
    PushedItems(DataServer& server, MessageKey key) : server_(server), key_(std::move(key)) {}

    // Keeps an item that its subscriber was just sent, once admits() let it
    // subscribe; an item kept already stays as it is (its subscribers had its
    // last answer).
    void keep(const QString& item, Maker make, const qpl::TDFieldSet& sent);
    // Whether channel may hold items besides what it and its client hold;
    // items it holds already and items kept for others count only once.
    bool admits(const ChannelKey& channel, const QStringList& items) const;
    bool contains(const QString& item) const { return items_.contains(item); }
    qsizetype size() const { return items_.size(); }

    // Publishes every held item whose answer changed; forgets the others.
    void round(const MarketMoment& moment);

private:
    struct Item {
        Maker make;
        qpl::TDFieldSet published;
    };

    DataServer& server_;
    MessageKey key_;
    QHash<QString, Item> items_;
};

}  // namespace dataserver

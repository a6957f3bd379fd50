#pragma once

#include "dataserver_export.h"

#include "DataServer/MessageKey.h"
#include "DataServer/SharedCap.h"
#include "DataServer/Subscriptions.h"
#include "DataServer/market/MarketClock.h"

#include "qpl/FieldSet.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QThreadPool>
#include <QTime>
#include <QTimer>

#include <functional>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

namespace dataserver {

class DataServer;
class Request;

// The pushes of the subscribed items of some messages: every round the items
// a channel still holds are made again on a worker, one round at a time, and
// each is published on the server's thread when it differs from what its
// subscribers were last sent. Items no channel holds are forgotten; a new
// trading day starts every item afresh. An item's Make gets the span it is
// due: a whole item (Kind::Whole) answers where the market stands at
// span.moment; a span item (Kind::Span) what came in (after, upTo] of the
// moment's trading day, and publishes what came since its last push.
//
// Use, on the server's thread, with workers that end before the pushes:
//   ItemPushes pushes_{server, clock, workers_, ItemPushes::Due::MinuteMoved};
//   // a subscription handler, once the request names its items:
//   const auto spans = pushes_.keep(key, {{item, make}}, moment);  // when it adds items
//   pushes_.answer(request, channel, key, [=] {
//       // on a worker: the reply over the items' spans, and what it sent of each
//       return ItemPushes::Answer{reply, {{item, fields}}};
//   });
// A kept item's span ends where its pushes have reached, so that a new
// subscriber's reply and the next push meet; its first answer is what its
// subscribers were last sent, and later answers (to other subscribers) leave
// that alone. An item is pushed once its first answer is in.
class DATASERVER_EXPORT ItemPushes {
public:
    enum class Due {
        EveryInterval,
        MinuteMoved,  // and every interval of the call auction, whose figures move within a minute
    };
    enum class Kind { Whole, Span };
    struct Span {
        MarketMoment moment;
        QTime after;  // span items only, of moment.tradingDay
        QTime upTo;
    };
    // An item's fields over its span, made on a worker; no fields or an error
    // reply publish nothing.
    using Make = std::function<qpl::TDFieldSet(const Span& span)>;
    struct Kept {
        QString item;
        Make make;
    };
    // What a subscriber was sent of an item: in the reply, or (a code list's
    // codes after the first) published to its channel right after it.
    struct Sent {
        QString item;
        qpl::TDFieldSet fields;
        bool inReply = true;
    };
    struct Answer {
        qpl::TDFieldSet reply;
        std::vector<Sent> sent;
    };

    // Items kept at once of a message, over all clients and for each, unless a user sets its own.
    static constexpr SharedCap cap{50'000, 20'000, 1'000};

    // Rounds start every push interval. The server must outlive the pushes,
    // the workers must end before them.
    ItemPushes(DataServer& server, const MarketClock& clock, QThreadPool& workers, Due due, Kind kind = Kind::Whole);

    ItemPushes(const ItemPushes&) = delete;
    ItemPushes& operator=(const ItemPushes&) = delete;

    // Keeps the items a request adds; returns each one's span for its reply:
    // up to the moment for a new item, up to where the pushes reached for a
    // kept span item.
    std::vector<Span> keep(const MessageKey& key, const std::vector<Kept>& items, const MarketMoment& moment);
    // Defers the request's reply to make, run on a worker; what it sent of
    // the items the request adds is recorded on the server's thread after.
    void answer(Request& request, const ChannelKey& channel, const MessageKey& key, std::function<Answer()> make);
    // Whether channel may add items besides what it holds, under the cap;
    // items it holds already and items kept for others count only once.
    bool admits(const MessageKey& key, const ChannelKey& channel, const QStringList& items,
                const SharedCap& limit = cap) const;
    // A request about one whole item, all of it: refuses one that adds it
    // past the cap, names the item, keeps it when the request adds it and
    // answers with what make makes of the clock's moment, on a worker; an
    // unsubscription is answered at once with head, nothing made.
    qpl::TDFieldSet subscribeOne(Request& request, const ChannelKey& channel, const MessageKey& key,
                                 const Kept& item, const qpl::TDFieldSet& head, const SharedCap& limit = cap);
    // Refuses (refuseTooManyItems) a request that adds items past the cap,
    // before it names them.
    void checkRoom(const Request& request, const ChannelKey& channel, const MessageKey& key, const QStringList& items,
                   const SharedCap& limit = cap) const;
    qsizetype size(const MessageKey& key) const;

    void round();

private:
    struct Item {
        Make make;
        QDate day;
        QTime reached;  // span items: the time of day their pushes reached
        qpl::TDFieldSet published;
        QDateTime publishedAt;  // whole items: the moment the published fields were made for
        bool answered = false;
    };
    struct Push {
        MessageKey key;
        QString item;
        Make make;
        Span span;
        qpl::TDFieldSet fields;
    };
    struct KeyOrder {
        bool operator()(const MessageKey& a, const MessageKey& b) const
        {
            return std::tie(a.service, a.messageId) < std::tie(b.service, b.messageId);
        }
    };
    // Ordered, so that every run pushes in the same order.
    using Items = std::map<MessageKey, std::map<QString, Item>, KeyOrder>;

    bool due(const MarketMoment& moment);
    std::vector<Push> collect(const MarketMoment& moment);
    // What the subscribers of the items were sent: the rounds push from there.
    void answered(const MessageKey& key, const std::vector<Sent>& sent, const QDateTime& madeAt);
    // The items a reply did not hold to its channel, and those a push made later
    // than the reply reached the channel with before it.
    void sendRest(const MessageKey& key, const ChannelKey& channel, const std::vector<Sent>& sent,
                  const QDateTime& madeAt);
    void publish(const std::vector<Push>& pushes);
    // A new trading day starts the item afresh.
    static void startDay(Item& item, QDate day);
    Item* find(const MessageKey& key, const QString& item);

    DataServer& server_;
    const MarketClock& clock_;
    QThreadPool& workers_;
    const Due due_;
    const Kind kind_;
    Items items_;
    std::optional<std::tuple<QDate, SessionPhase, std::optional<int>>> lastPosition_;
    bool roundInWork_ = false;
    QTimer timer_;  // lives on the server's thread: the workers post to it
};

}  // namespace dataserver

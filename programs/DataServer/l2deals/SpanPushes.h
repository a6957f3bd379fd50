#pragma once

#include "DataServer/DataServer.h"
#include "DataServer/MessageKey.h"
#include "DataServer/market/MarketClock.h"

#include "qpl/FieldSet.h"

#include <QDate>
#include <QString>
#include <QThreadPool>
#include <QTime>
#include <QTimer>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

namespace dataserver {

// The pushes of subscribed items that publish what came since their last
// push: for every item of a message, what it is about (Subject), its trading
// day and the time of that day its pushes have reached. Every push interval
// the items still subscribed are due the span from there to as far as the
// clock's moment shows (minuteReached); their fields are made on a worker
// and published on the server's thread, each span once. A new trading day
// starts an item afresh from the start of the day. Lives on the server's
// thread.
template <class Subject>
class SpanPushes {
public:
    // What one item is due to push: what came after one time of its day, up to another.
    struct Span {
        MessageKey key;
        QString item;
        Subject subject;
        QDate day;
        QTime after;
        QTime upTo;
    };
    struct Push {
        Span span;
        qpl::TDFieldSet fields;  // none: nothing to publish
    };
    // Fills in the pushes' fields, on a worker.
    using MakePushes = std::function<void(std::vector<Push>& pushes)>;

    // The server must outlive the pushes, the workers must end before them.
    SpanPushes(DataServer& server, const MarketClock& clock, QThreadPool& workers, MakePushes make)
        : server_(server), clock_(clock), workers_(workers), make_(std::move(make))
    {
        timer_.callOnTimeout([this] { round(); });
        timer_.start(server_.config().pushInterval);
    }

    // Starts an item's pushes after upTo of day, unless they run already.
    void watch(const MessageKey& key, const QString& item, Subject subject, QDate day, QTime upTo)
    {
        reached_.try_emplace({key.service, key.messageId, item}, Reached{std::move(subject), day, upTo});
    }

    void round()
    {
        if (roundInWork_)
            return;
        const MarketMoment moment = clock_.now();
        std::vector<Push> pushes;
        if (moment.tradingDay.isValid())
            pushes = due(moment.tradingDay, minuteReached(moment));
        else
            reached_.clear();
        if (pushes.empty())
            return;
        roundInWork_ = true;
        workers_.start([this, pushes = std::move(pushes)]() mutable {
            make_(pushes);
            QMetaObject::invokeMethod(&timer_, [this, pushes = std::move(pushes)] { publish(pushes); },
                                      Qt::QueuedConnection);
        });
    }

private:
    struct Reached {
        Subject subject;
        QDate day;
        QTime upTo;
    };

    // Forgets the items no channel holds any more.
    std::vector<Push> due(QDate onShow, QTime upTo)
    {
        std::vector<Push> pushes;
        for (auto it = reached_.begin(); it != reached_.end();) {
            const auto& [service, messageId, item] = it->first;
            const MessageKey key{service, messageId};
            Reached& reached = it->second;
            if (server_.subscriptions().targets(key, item).empty()) {
                it = reached_.erase(it);
                continue;
            }
            if (reached.day != onShow)
                reached = {reached.subject, onShow, QTime(0, 0)};
            if (upTo > reached.upTo)
                pushes.push_back({Span{key, item, reached.subject, onShow, reached.upTo, upTo}, {}});
            reached.upTo = std::max(reached.upTo, upTo);
            ++it;
        }
        return pushes;
    }

    void publish(const std::vector<Push>& pushes)
    {
        roundInWork_ = false;
        for (const Push& push : pushes)
            if (push.fields.FieldCount() > 0)
                server_.publish(push.span.key.service, push.span.key.messageId, push.span.item, push.fields);
    }

    DataServer& server_;
    const MarketClock& clock_;
    QThreadPool& workers_;
    MakePushes make_;
    // Ordered, so that every run pushes in the same order.
    std::map<std::tuple<QString, std::uint32_t, QString>, Reached> reached_;
    bool roundInWork_ = false;
    QTimer timer_;  // lives on the server's thread: the workers post their pushes to it
};

}  // namespace dataserver

#pragma once

#include "DataServer/MessageKey.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <algorithm>
#include <cstdint>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

namespace dataserver {

// How far the pushes of each subscribed item have gone: for every item of a
// message, what it is about (Subject), its trading day and the time of that
// day its pushes have reached, so that each push round sends what came since
// the last, once. Lives on the server's thread.
template <class Subject>
class PushedSpans {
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

    // Starts an item's pushes after upTo of day, unless they run already.
    void watch(const MessageKey& key, const QString& item, Subject subject, QDate day, QTime upTo)
    {
        spans_.try_emplace({key.service, key.messageId, item}, Reached{std::move(subject), day, upTo});
    }

    // The spans due up to upTo of the day on show, in the order of their keys
    // and items, for the items isHeld(key, item) still holds; the others are
    // forgotten, all of them outside the calendar. A new trading day starts
    // an item afresh from the start of the day.
    template <class IsHeld>
    std::vector<Span> due(QDate onShow, QTime upTo, IsHeld isHeld)
    {
        std::vector<Span> spans;
        for (auto it = spans_.begin(); it != spans_.end();) {
            const auto& [service, messageId, item] = it->first;
            const MessageKey key{service, messageId};
            Reached& reached = it->second;
            if (!onShow.isValid() || !isHeld(key, item)) {
                it = spans_.erase(it);
                continue;
            }
            if (reached.day != onShow)
                reached = {reached.subject, onShow, QTime(0, 0)};
            if (upTo > reached.upTo)
                spans.push_back({key, item, reached.subject, onShow, reached.upTo, upTo});
            reached.upTo = std::max(reached.upTo, upTo);
            ++it;
        }
        return spans;
    }

    std::size_t size() const { return spans_.size(); }

private:
    struct Reached {
        Subject subject;
        QDate day;
        QTime upTo;
    };

    std::map<std::tuple<QString, std::uint32_t, QString>, Reached> spans_;
};

}  // namespace dataserver

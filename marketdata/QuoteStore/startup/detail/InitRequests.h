#pragma once

#include "QuoteStore_export.h"

#include <QString>
#include <QStringList>

#include <mutex>
#include <optional>

namespace QuoteStore {

// Kinds of initialisation request: one digit each.
enum TInitRequestKind : int {
    BaseInitRequest = 0,   // rebuild the quote objects from the local tables
    FullCheckRequest = 1,  // compare the trading dates and rebuild when they differ
};

// The initialisation requests waiting, oldest first. A request is the kind's
// digit followed by a sequence number (1 to 10000, then 1 again) that only
// keeps the texts apart. Any thread may push and pump.
class QUOTESTORE_EXPORT TInitRequests {
public:
    // Appends a request and returns its text.
    QString Push(int kind);
    // Takes the oldest request and gives its kind, read from its first
    // character (0 when that is no digit); nothing when none waits.
    std::optional<int> Pump();
    QStringList Waiting() const;

private:
    static constexpr int LastSequence = 10000;

    mutable std::mutex mutex_;
    QStringList requests_;
    int sequence_ = 0;
};

}  // namespace QuoteStore

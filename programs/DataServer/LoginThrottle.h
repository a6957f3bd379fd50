#pragma once

#include "dataserver_export.h"

#include <QHash>
#include <QString>

#include <chrono>

namespace dataserver {

// Slows down password guessing. Every failed login from an address makes the
// next attempt from that address wait: the first delay after one failure,
// twice as long after each further failure, up to the longest delay. The
// failures of an account name hold the next attempt of that name the same
// way, but only from addresses that have failed themselves: guessers cannot
// lock the account's owner out from a clean address. While an attempt is
// being checked, the next one of its name from a failed address waits as if
// it had failed, and the next one from its address waits as its address's
// failures so far say, so that parallel guessers are checked one at a time.
// A successful login clears its name's failures, not its address's. Names are
// keyed as they are sent, whether an account of that name exists or not, so
// that the throttle tells nobody which names exist.
class DATASERVER_EXPORT LoginThrottle {
public:
    using Clock = std::chrono::steady_clock;

    struct Settings {
        // Zero turns the throttle off.
        std::chrono::milliseconds firstDelay{500};
        std::chrono::milliseconds longestDelay{8000};
        // A name or address is forgotten once it has not been tried for this long.
        std::chrono::milliseconds forgetAfter{std::chrono::minutes(15)};
        // Names, and addresses, kept at most; beyond, the one tried longest ago goes.
        qsizetype capacity = 10000;
    };

    explicit LoginThrottle(Settings settings);

    // How long an attempt must wait before it is checked; zero when it may be checked now.
    std::chrono::milliseconds wait(const QString& name, const QString& address, Clock::time_point now) const;
    // An attempt that no longer has to wait is being checked.
    void begin(const QString& name, const QString& address, Clock::time_point now);
    void failed(const QString& name, const QString& address, Clock::time_point now);
    void succeeded(const QString& name);

    // The failures counted against a name or an address.
    int nameFailures(const QString& name, Clock::time_point now) const;
    int addressFailures(const QString& address, Clock::time_point now) const;
    qsizetype namesKept() const { return names_.size(); }
    qsizetype addressesKept() const { return addresses_.size(); }

    // How long the next attempt waits after failures in a row.
    std::chrono::milliseconds delayAfter(int failures) const;

private:
    struct Record {
        int failures = 0;
        Clock::time_point lastTried;
        // The next attempt is not checked before.
        Clock::time_point gate;
    };
    using Records = QHash<QString, Record>;

    bool isForgotten(const Record& record, Clock::time_point now) const;
    std::chrono::milliseconds waitFor(const Records& records, const QString& key, Clock::time_point now) const;
    int failuresOf(const Records& records, const QString& key, Clock::time_point now) const;
    // The key's record, a new one when it has none or has been forgotten.
    Record& touch(Records& records, const QString& key, Clock::time_point now);
    void fail(Records& records, const QString& key, Clock::time_point now);
    void makeRoom(Records& records, Clock::time_point now);

    Settings settings_;
    Records names_;
    Records addresses_;
};

}  // namespace dataserver

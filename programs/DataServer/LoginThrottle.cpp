/*
 * Keeps one table of failure records by name and one by address, and turns them into waiting
 * times. A caller asks wait first, calls begin once that gives zero, then reports the result
 * through failed or succeeded. The caller passes in the time, so no clock is read here, and the
 * tables have no lock, so calls must not overlap.
 */
#include "DataServer/LoginThrottle.h"

#include <algorithm>

namespace dataserver {

using std::chrono::milliseconds;

LoginThrottle::LoginThrottle(Settings settings) : settings_(settings) {}

milliseconds LoginThrottle::wait(const QString& name, const QString& address, Clock::time_point now) const
{
    // An address without remembered failures skips the name's gate as well, which keeps the
    // account's owner from being held up by others' failures.
    if (failuresOf(addresses_, address, now) == 0)
        return milliseconds(0);
    return std::max(waitFor(names_, name, now), waitFor(addresses_, address, now));
}

void LoginThrottle::begin(const QString& name, const QString& address, Clock::time_point now)
{
    Record& tried = touch(names_, name, now);
    // Counts the attempt as failed in advance: after two failures the gate is set as for three.
    // Taking the later time means a gate is never moved forward.
    tried.gate = std::max(tried.gate, now + delayAfter(tried.failures + 1));
    // Looked up without touch, so that starting a check neither creates an address record nor
    // prolongs one.
    const auto from = addresses_.find(address);
    if (from != addresses_.end() && !isForgotten(*from, now))
        from->gate = std::max(from->gate, now + delayAfter(from->failures));
}

void LoginThrottle::failed(const QString& name, const QString& address, Clock::time_point now)
{
    fail(names_, name, now);
    fail(addresses_, address, now);
}

void LoginThrottle::succeeded(const QString& name)
{
    names_.remove(name);
}

int LoginThrottle::nameFailures(const QString& name, Clock::time_point now) const
{
    return failuresOf(names_, name, now);
}

int LoginThrottle::addressFailures(const QString& address, Clock::time_point now) const
{
    return failuresOf(addresses_, address, now);
}

milliseconds LoginThrottle::delayAfter(int failures) const
{
    if (failures <= 0)
        return milliseconds(0);
    // Doubling stops at the longest delay long before the count could overflow a shift.
    const int doublings = std::min(failures - 1, 30);
    const milliseconds grown = settings_.firstDelay * (std::int64_t(1) << doublings);
    // With the default settings the delays run 500, 1000, 2000, 4000 and 8000 ms, and a sixth
    // failure's 16000 is cut to 8000. A longest delay set below the first one gives way to the
    // first.
    return std::min(grown, std::max(settings_.longestDelay, settings_.firstDelay));
}

bool LoginThrottle::isForgotten(const Record& record, Clock::time_point now) const
{
    return record.lastTried + settings_.forgetAfter <= now;
}

milliseconds LoginThrottle::waitFor(const Records& records, const QString& key, Clock::time_point now) const
{
    const auto found = records.constFind(key);
    if (found == records.constEnd() || isForgotten(*found, now) || found->gate <= now)
        return milliseconds(0);
    // Rounded up, since a remainder of 0.2 ms cut to zero would let the attempt in early.
    return std::chrono::ceil<milliseconds>(found->gate - now);
}

int LoginThrottle::failuresOf(const Records& records, const QString& key, Clock::time_point now) const
{
    const auto found = records.constFind(key);
    return found == records.constEnd() || isForgotten(*found, now) ? 0 : found->failures;
}

LoginThrottle::Record& LoginThrottle::touch(Records& records, const QString& key, Clock::time_point now)
{
    auto found = records.find(key);
    if (found == records.end()) {
        // Room is made before the insertion, so the new record cannot be the one evicted.
        makeRoom(records, now);
        found = records.insert(key, Record{});
    } else if (isForgotten(*found, now)) {
        *found = Record{};
    }
    found->lastTried = now;
    return *found;
}

void LoginThrottle::fail(Records& records, const QString& key, Clock::time_point now)
{
    Record& record = touch(records, key, now);
    ++record.failures;
    record.gate = std::max(record.gate, now + delayAfter(record.failures));
}

void LoginThrottle::makeRoom(Records& records, Clock::time_point now)
{
    if (records.size() < settings_.capacity)
        return;
    records.removeIf([&](const auto& entry) { return isForgotten(entry.value(), now); });
    // The check for an empty table matters with a capacity of zero, where there would be no oldest
    // record to erase.
    if (records.size() < settings_.capacity || records.isEmpty())
        return;
    const auto oldest = std::min_element(records.cbegin(), records.cend(), [](const Record& a, const Record& b) {
        return a.lastTried < b.lastTried;
    });
    records.erase(oldest);
}

}  // namespace dataserver

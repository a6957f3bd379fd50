/*
 * Passes signals from the replies to the chart window through a list and a set of keys, both
 * guarded by one mutex. Append filters by wanted kind, drops what is already waiting and starts
 * the timer; Take hands over the list and empties both. The two containers must be changed
 * together, or a signal would be refused although it is not waiting.
 */
#include "IntradayChartL2/shortline/ShortLineQueue.h"

#include <QHashFunctions>
#include <QMetaObject>
#include <QTimer>


namespace IntradayChartL2 {

std::size_t TShortLineQueue::THash::operator()(const TKey& key) const
{
    return qHashMulti(0, key.CodeNum, key.Time, key.Odertype, key.TraCount, std::int32_t(key.MarketType));
}

TShortLineQueue::TKey TShortLineQueue::KeyOf(const TL2ShortTrvItemEx& signal)
{
    return {signal.Time, signal.CodeNum, signal.Odertype, signal.TraCount, signal.MarketType};
}

void TShortLineQueue::SetWanted(TShortLineKinds kinds)
{
    std::lock_guard guard(lock_);
    // Affects later Append calls only; signals already waiting stay, whatever their kind.
    wanted_ = kinds;
}

TShortLineKinds TShortLineQueue::Wanted() const
{
    std::lock_guard guard(lock_);
    return wanted_;
}

void TShortLineQueue::SetTimer(QTimer* timer)
{
    std::lock_guard guard(lock_);
    timer_ = timer;
}

bool TShortLineQueue::Append(const TL2ShortTrvListEx& received)
{
    std::lock_guard guard(lock_);
    if (!timer_)
        return false;
    bool appended = false;
    for (const TL2ShortTrvItemEx& signal : received) {
        // The range test comes first because indexing a bitset<7> out of range is undefined: an
        // order type of 0, 7 or below zero is dropped without touching wanted_.
        const bool wanted = signal.Odertype > 0 && signal.Odertype <= ShortLineKindCount && wanted_[std::size_t(signal.Odertype)];
        if (wanted && waitingKeys_.insert(KeyOf(signal)).second) {
            waiting_.push_back(signal);
            appended = true;
        }
    }
    // Posted under the lock, so that a window that clears the timer never gets
    // a call after; the timer's own thread starts it.
    if (appended)
        QMetaObject::invokeMethod(timer_, qOverload<>(&QTimer::start), Qt::QueuedConnection);
    return appended;
}

TL2ShortTrvListEx TShortLineQueue::Take()
{
    std::lock_guard guard(lock_);
    // A signal received again after this is queued again; TShortLineList::Merge drops it if it is
    // already listed.
    waitingKeys_.clear();
    return std::exchange(waiting_, {});
}

void TShortLineQueue::Clear()
{
    std::lock_guard guard(lock_);
    waitingKeys_.clear();
    waiting_.clear();
}

TShortLineQueue& ShortLineQueue()
{
    static TShortLineQueue queue;
    return queue;
}

}  // namespace IntradayChartL2

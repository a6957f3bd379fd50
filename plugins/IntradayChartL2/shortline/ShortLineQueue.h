#pragma once

#include "IntradayChartL2/shortline/ShortLineKinds.h"

#include "sharedtypes/Structure.h"

#include <mutex>
#include <unordered_set>

class QTimer;

namespace IntradayChartL2 {

// The short-line signals received and not yet taken by the chart window
// (L2ShortTrvItem under Lock). Replies append on the framework's thread; the
// window's timer takes them on the main thread. The replies only ever start
// that timer, by a queued call on its thread, so a reply appending nothing
// cannot hold back signals still waiting.
class TShortLineQueue {
public:
    // The kinds a reply's signals are taken for.
    void SetWanted(TShortLineKinds kinds);
    TShortLineKinds Wanted() const;

    // The window's one-shot timer tmrShortTrv; while none is set (no window)
    // replies change nothing.
    void SetTimer(QTimer* timer);

    // Queues the signals of wanted kinds that are not waiting yet; true when
    // one was queued, and then the timer is started.
    bool Append(const TL2ShortTrvListEx& received);
    // The waiting signals in arrival order; the queue is left empty.
    TL2ShortTrvListEx Take();
    void Clear();

private:
    struct TKey {
        std::int32_t Time, CodeNum, Odertype, TraCount;
        std::uint8_t MarketType;
        bool operator==(const TKey&) const = default;
    };
    struct THash {
        std::size_t operator()(const TKey& key) const;
    };
    static TKey KeyOf(const TL2ShortTrvItemEx& signal);

    mutable std::mutex lock_;
    TShortLineKinds wanted_;
    QTimer* timer_ = nullptr;
    TL2ShortTrvListEx waiting_;
    std::unordered_set<TKey, THash> waitingKeys_;
};

// The queue of the package's short-line role.
TShortLineQueue& ShortLineQueue();

}  // namespace IntradayChartL2

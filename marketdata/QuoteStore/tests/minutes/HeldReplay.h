#pragma once

#include "DataServer/market/MarketClock.h"

#include <atomic>
#include <chrono>
#include <memory>

namespace QuoteStore::storetest {

// A time source for MarketClock::replay that holds the replayed day at its
// close: the replay starts at the first reading, every later one lies a day on.
inline dataserver::MarketClock::MonotonicSource HeldAtClose()
{
    return [started = std::make_shared<std::atomic_bool>(false)] {
        return started->exchange(true) ? std::chrono::milliseconds(std::chrono::hours(24))
                                       : std::chrono::milliseconds(0);
    };
}

}  // namespace QuoteStore::storetest

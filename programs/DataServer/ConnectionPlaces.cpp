/*
 * Counts the places taken in all and by each address, granting one only while both the total and
 * the shared cap allow it.
 */
#include "DataServer/ConnectionPlaces.h"

#include <algorithm>

namespace dataserver {

// A total of 100 with 16 per address makes the cap 75, 16 and 2.
ConnectionPlaces::ConnectionPlaces(int total, int perAddress)
    : total_(total), cap_{total - total / 4, perAddress, std::max(1, perAddress / 8)}
{
}

ConnectionPlaces::Outcome ConnectionPlaces::take(const QString& address)
{
    if (taken_ >= total_)
        return Outcome::PortFull;
    int& held = held_[address];
    if (!cap_.admits(taken_, held, 1)) {
        // The lookup above inserted a zero entry; held_ keeps only addresses with places.
        if (held == 0)
            held_.remove(address);
        return Outcome::AddressFull;
    }
    ++held;
    ++taken_;
    return Outcome::Taken;
}

void ConnectionPlaces::give(const QString& address)
{
    const auto held = held_.find(address);
    if (held == held_.end())
        return;
    --taken_;
    if (--*held == 0)
        held_.erase(held);
}

}  // namespace dataserver

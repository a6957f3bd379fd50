#pragma once

#include "sharedtypes/Structure.h"

// Deal lists for the tests of deal rows and of the lists that draw them.
namespace deallists {

inline TUIDealL2List deal(std::int32_t moment, float price = 10, float volume = 500, std::int32_t dealCount = 0)
{
    TUIDealL2List d;
    d.Moment = moment;
    d.Price = price;
    d.Volume = volume;
    d.DealCount = dealCount;
    return d;
}

// Deals at consecutive seconds from 09:30:00, each with its own deal count.
inline TUIDealL2ListDynArray seconds(int count)
{
    TUIDealL2ListDynArray list;
    for (int i = 0; i < count; ++i)
        list.push_back(deal(93000 + i % 60 + i / 60 * 100, 10, 500, i + 1));
    return list;
}

}  // namespace deallists

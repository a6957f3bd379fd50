#pragma once

#include "dataserver_export.h"

#include "DataServer/market/SeededDraws.h"
#include "DataServer/market/level2/Level2OrderType.h"

#include <QtGlobal>

namespace dataserver {

// The side an order is on, as the level-2 feeds write it.
enum class OrderSide : quint32 { Buy = 1, Sell = 2 };

// The lots (of 100 shares) of one order: mostly a few lots, now and then some
// hundreds, rarely thousands.
template <typename Draws>
qint64 drawOrderLots(Draws& draws)
{
    const quint64 size = draws.below(100);
    if (size < 60)
        return draws.within(1, 10);
    if (size < 85)
        return draws.within(11, 50);
    if (size < 95)
        return draws.within(51, 300);
    if (size < 99)
        return draws.within(301, 2000);
    return draws.within(2001, 10000);
}

}  // namespace dataserver

#pragma once

#include "dataserver_export.h"

#include "DataServer/market/SeededDraws.h"

#include <QtGlobal>

namespace dataserver {

// The order types of the level-2 feeds, by an order's amount on the money
// flow's size classes: small and medium orders are ordinary, large orders big,
// extra-large orders extra big.
enum class Level2OrderType : quint32 { Ordinary = 0, Big = 1, ExtraBig = 2 };

DATASERVER_EXPORT Level2OrderType level2OrderTypeOf(double orderAmount);
inline bool isBigOrder(Level2OrderType type)
{
    return type != Level2OrderType::Ordinary;
}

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

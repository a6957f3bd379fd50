#pragma once

#include "dataserver_export.h"

#include <QtGlobal>

namespace dataserver {

// The order types of the level-2 feeds, by an order's amount on the money
// flow's size classes: small and medium orders are ordinary, large orders big,
// extra-large orders extra big.
enum class Level2OrderType : quint32 { Ordinary = 0, Big = 1, ExtraBig = 2 };

// The order type of an order of the given amount (yuan).
DATASERVER_EXPORT Level2OrderType level2OrderTypeOf(double orderAmount);

inline bool isBigOrder(Level2OrderType type)
{
    return type != Level2OrderType::Ordinary;
}

}  // namespace dataserver

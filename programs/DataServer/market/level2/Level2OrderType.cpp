/*
 * Maps an order's amount to its level-2 type through orderSizeOf; sizes other than large and extra
 * large count as ordinary.
 */
#include "DataServer/market/level2/Level2OrderType.h"

#include "DataServer/moneyflow/MoneyFlow.h"

namespace dataserver {

Level2OrderType level2OrderTypeOf(double orderAmount)
{
    switch (orderSizeOf(orderAmount)) {
        case OrderSize::Large:
            return Level2OrderType::Big;
        case OrderSize::ExtraLarge:
            return Level2OrderType::ExtraBig;
        default:
            return Level2OrderType::Ordinary;
    }
}

}  // namespace dataserver
